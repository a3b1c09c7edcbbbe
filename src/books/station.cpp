#include "books/station.h"

#include "core/error.h"

namespace zop::books {

store::Connection& Station::connection() const {
    if (!connection_) throw Error(ErrorCode::General, QStringLiteral("Podatkovne baze še niso odprte"));
    return *connection_;
}

} // namespace zop::books
