#pragma once
// Bills of materials: the articles a component is chosen from.
#include <QString>
#include <vector>

namespace zop::store {
class Connection;
struct SavePlan;
} // namespace zop::store

namespace zop::books {

struct ArticleCopy {
    QString code, name, ean, group, unit;
};

// The view "kopija arti" of the program database, read afresh, in its own order.
std::vector<ArticleCopy> articleCopies(store::Connection& c);

// The article's flag, then its components, in one Save.
store::SavePlan billPlan();

} // namespace zop::books
