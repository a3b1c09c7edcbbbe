/*
 * Configures four reports over the retail journal. Each class is just a constructor that hands its
 * name, caption and print names to FilterReport or DateRangeReport, and the base classes do the
 * running.
 */
#include "windows/retail/retail_reports.h"

#include "books/schema/tables.h"

namespace zop::windows::retail {

using Bound = books::ArBounds::Kind;

Maloiz::Maloiz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    setObjectName(QStringLiteral("maloiz"));
    setWindowTitle(QStringLiteral("Izbira vnosa"));
    // The entries go by position: articles, partners, documents. The empty pair holds the second
    // place; without it MALOIZDO would move up into the place for partners.
    prints({{QStringLiteral("MALOIZAR"), QStringLiteral("MALOIZAR")},
            {}, // by partners: the journal has none
            {QStringLiteral("MALOIZDO"), QStringLiteral("MALOIZDO")}});
    uses({Bound::Article, Bound::CostCentre, Bound::User, Bound::Number, Bound::Date, Bound::Group});
    charts({&tables::malodnev});
}

Maloprom::Maloprom(books::Station& station, QWidget* parent)
    : DateRangeReport(station, QStringLiteral("maloprom"), QStringLiteral("Izpis prometa po stopnjah"),
                      parent) {
    prints(QStringLiteral("MALOPROM"), QStringLiteral("MALOPROM"));
}

Malopopu::Malopopu(books::Station& station, QWidget* parent)
    : DateRangeReport(station, QStringLiteral("malopopu"), QStringLiteral("Izpis popustov po paragonih"),
                      parent) {
    prints(QStringLiteral("MALOPOPU"), QStringLiteral("MALOPOPU"));
    // Set for this report alone; the other two date range reports here leave closing as the base
    // class has it.
    closedByItsButtonsOnly();
}

Maloizka::Maloizka(books::Station& station, QWidget* parent)
    : DateRangeReport(station, QStringLiteral("maloizka"), QStringLiteral("Izpis prometa po karticah"),
                      parent) {
    prints(QStringLiteral("MALOIZKA"), QStringLiteral("MALOIZKA"));
}

} // namespace zop::windows::retail
