#pragma once
// "Obnova skladišča": the live stock fields of every article set afresh from every document line
// of the open year. A line counts whether or not its header still exists; a code missing from the
// article list changes nothing; service orders, customer orders, proformas and supplier orders are
// not read.
#include <functional>

namespace zop::store {
class Connection;
}

namespace zop::books::stock {

// One transaction over the year's database (main) and the code lists (sifranti): a rebuild that
// does not reach its end leaves the fields as they were. `progress` hears 1 to 12 as it goes.
void rebuild(store::Connection& c, const std::function<void(int step)>& progress = {});

} // namespace zop::books::stock
