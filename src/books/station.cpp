/*
 * Hands out what a Station holds: the open connection, or an Error before there is one, and the
 * folders searched for files.
 */
#include "books/station.h"

#include "core/error.h"
#include "store/installation.h"

namespace zop::books {

store::Connection& Station::connection() const {
    if (!connection_) throw Error(ErrorCode::General, QStringLiteral("Podatkovne baze še niso odprte"));
    return *connection_;
}

QStringList Station::layoutFolders() const {
    QStringList out;
    if (!dataFolder_.isEmpty()) out << installation_.resolve(dataFolder_);
    out += searchPath_;
    // A null QString equals an empty one, so empty entries given to setSearchPath() go too.
    out.removeAll(QString());
    return out;
}

void Station::defaultSearchPath() {
    searchPath_ = {installation_.folder(), installation_.resolve(QStringLiteral("common"))};
}

} // namespace zop::books
