#include "windows/retail/retail_reports.h"

#include "books/schema/tables.h"

namespace zop::windows::retail {

using Bound = books::ArBounds::Kind;

Maloiz::Maloiz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    setObjectName(QStringLiteral("maloiz"));
    setWindowTitle(QStringLiteral("Izbira vnosa"));
    prints({{QStringLiteral("MALOIZAR"), QStringLiteral("SELECT * FROM MALOIZAR")},
            {}, // by partners: the journal has none
            {QStringLiteral("MALOIZDO"), QStringLiteral("SELECT * FROM malodnev ORDER BY sif_dok, rowid")}});
    uses({Bound::Article, Bound::CostCentre, Bound::User, Bound::Number, Bound::Date, Bound::Group});
    charts({&tables::malodnev});
}

Maloprom::Maloprom(books::Station& station, QWidget* parent)
    : DateRangeReport(station, QStringLiteral("maloprom"), QStringLiteral("Izpis prometa po stopnjah"),
                      parent) {
    prints(QStringLiteral("MALOPROM"), QStringLiteral("SELECT * FROM malodnev ORDER BY rowid"));
}

Malopopu::Malopopu(books::Station& station, QWidget* parent)
    : DateRangeReport(station, QStringLiteral("malopopu"), QStringLiteral("Izpis popustov po paragonih"),
                      parent) {
    prints(QStringLiteral("MALOPOPU"),
           QStringLiteral("SELECT j.* FROM malodnev j JOIN sifranti.arti a ON a.sif_ar = j.sif_ar "
                          "WHERE j.rabat <> 0 AND a.skl_ar <> 0 ORDER BY j.rowid"));
    closedByItsButtonsOnly();
}

Maloizka::Maloizka(books::Station& station, QWidget* parent)
    : DateRangeReport(station, QStringLiteral("maloizka"), QStringLiteral("Izpis prometa po karticah"),
                      parent) {
    prints(QStringLiteral("MALOIZKA"), QStringLiteral("SELECT * FROM MALOIZKA"));
}

} // namespace zop::windows::retail
