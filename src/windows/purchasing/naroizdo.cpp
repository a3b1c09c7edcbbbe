#include "windows/purchasing/naroizdo.h"

#include "books/purchasing/orders.h"

namespace zop::windows::purchasing {

using Kind = books::ArBounds::Kind;

// Orders carry no cost centre, and their lines no user: those bounds would pass no row.
Naroizdo::Naroizdo(books::Station& station, QWidget* parent)
    : FilterReport(station, parent) {
    setObjectName(QStringLiteral("naroizdo"));
    prints({{QStringLiteral("naroiz"), QStringLiteral("NAROIZ"), {"sif_dok", "zop_vrstica"}}});
    uses({Kind::Partner, Kind::Article, Kind::Number, Kind::Date, Kind::Group});
    charts([this](const books::Filter& filter) {
        return books::purchasing::openOrderMonths(this->station().connection(), filter);
    });
}

} // namespace zop::windows::purchasing
