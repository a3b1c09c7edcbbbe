#include "windows/sales/naloiz.h"

#include "ui/preview_print.h"

#include <QPushButton>

namespace zop::windows::sales {

using Kind = books::ArBounds::Kind;

// The article bounds compare the product's code; an order without materials has no row.
Naloiz::Naloiz(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    setObjectName(QStringLiteral("naloiz"));
    prints({{QStringLiteral("NALOIZDO"), QStringLiteral("NALOIZDO")}});
    uses({Kind::Article, Kind::CostCentre, Kind::User, Kind::Number, Kind::Date});
    // No chart of work orders.
    if (QPushButton* chart = button(QStringLiteral("Graf po mesecih"))) chart->setEnabled(false);
}

void Naloiz::natisni() {
    ui::choosePrinter(station().printDialog, this);
    pregled();
}

} // namespace zop::windows::sales
