#pragma once
// Gathering the movements: the ten sources of the year in their order, each row with its entry
// values. Private to the engine.
#include "books/stock/movement_rows.h"

#include <functional>

namespace zop::store {
class Connection;
}

namespace zop::books::stock::detail {

struct Gathering {
    store::Connection& c;
    int param;
    CodePage cp;
    QString file; // the table being made, for the errors that name it
    const TempColumns& columns;
    Articles& articles;
    AllRows& rows;
    std::function<void(int step)> progress;
};

// The article list, deleted rows being gone: group and whether stocked.
void loadArticles(store::Connection& c, Articles& articles, CodePage cp);
// The sources are read side by side, each on a connection of its own; their rows stand in the order
// of the steps all the same. A code missing from the article list is added as it is met.
void gather(const Gathering& g);

// Whether the rows of an article reach the pass; the rows dropped at the end that cannot be logged
// (those of articles that are not stocked) are left out at once.
bool reachesPass(const Article& a, int param);
// Whether the rows of an article stay in the table.
bool stays(const Article& a, int param);

} // namespace zop::books::stock::detail
