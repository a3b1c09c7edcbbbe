/*
 * Turns an exception from a step into a recorded failure; Error is caught first for its own
 * message text.
 */
#include "books/schema/upgrade_steps.h"

#include "core/error.h"

namespace zop::books::schema {

void Steps::run(const QString& name, const std::function<void()>& step) {
    try {
        step();
    } catch (const Error& e) {
        fail(name, e.message());
    } catch (const std::exception& e) {
        fail(name, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace zop::books::schema
