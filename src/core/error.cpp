/*
 * Stores the failure's parts; what() gets the message as UTF-8, while message() keeps the original
 * QString.
 */
#include "core/error.h"

namespace zop {

Error::Error(ErrorCode code, const QString& message, const QString& attempted, const QString& table,
             std::source_location where)
    : std::runtime_error(message.toStdString())
    , code_(code)
    , message_(message)
    , attempted_(attempted)
    , table_(table)
    , where_(where) {}

} // namespace zop
