/*
 * Runs each event under a catch, so an exception that leaves a window's code reaches the installed
 * handler as an Error, and tells from the environment whether a display exists.
 */
#include "app/application.h"

#include "app/mapping.h"
#include "core/error.h"

#include <cstdio>

namespace zop::app {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    keepWindowsMapped(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& e) {
        // Until main has installed a handler, the failure travels on.
        if (!handler_) throw;
        handler_(e);
    } catch (const std::exception& e) {
        if (!handler_) throw;
        handler_(Error(ErrorCode::General, QString::fromLocal8Bit(e.what())));
    }
    // The event counts as handled.
    return true;
}

bool hasDisplay() {
    // Only the platform's own choice: the program itself takes nothing from the environment.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace zop::app
