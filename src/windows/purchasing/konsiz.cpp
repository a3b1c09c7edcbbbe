/*
 * Sets up the consignment report: three prints that share KONSIZDO and differ in their ordering
 * columns, and two tables for the charts.
 */
#include "windows/purchasing/konsiz.h"

#include "books/schema/tables.h"
#include "books/schema/views.h"

namespace zop::windows::purchasing {

Konsiz::Konsiz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    setObjectName(QStringLiteral("konsiz"));
    const QString lines = QStringLiteral("KONSIZDO");
    const QString line = QLatin1String(books::schema::lineIdentity); // a receipt's lines in their order
    // sif_dok stands before the line identity, so an article's or partner's lines stay together by
    // document.
    prints({{QStringLiteral("konsizar"), lines, {QStringLiteral("sif_ar"), QStringLiteral("sif_dok"), line}},
            {QStringLiteral("konsizpp"), lines, {QStringLiteral("sif_pp"), QStringLiteral("sif_dok"), line}},
            {QStringLiteral("konsizdo"), lines, {QStringLiteral("sif_dok"), line}}});
    charts({&tables::konsarti, &tables::konspart});
}

} // namespace zop::windows::purchasing
