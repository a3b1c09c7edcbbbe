#pragma once
// "Brisanje neaktivnih artiklov": a stocked article that has not moved in the open year and is not
// offered in the web catalogue becomes inactive, and on request every inactive article goes.
#include <cstdint>

namespace zop::store {
class Connection;
}

namespace zop::books::transfers {

struct Sweep {
    std::int64_t inactive = 0; // marked so, deleted ones included
    std::int64_t deleted = 0;
};

// One transaction, decided from the documents as they stand in it: an article is active exactly
// when it is not stocked, is offered in the web catalogue, or has a movement of the stock engine
// (proformas, orders and service orders are none). With `deleteInactive` the inactive ones are
// deleted from the article list, else they stay, marked.
Sweep sweepInactiveArticles(store::Connection& c, bool deleteInactive);

} // namespace zop::books::transfers
