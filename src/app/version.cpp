/*
 * Hands out ZOP_VERSION, which must expand to a string literal.
 */
#include "app/version.h"

namespace zop::app {

QString programVersion() {
    return QStringLiteral(ZOP_VERSION);
}

} // namespace zop::app
