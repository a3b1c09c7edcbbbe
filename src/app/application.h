#pragma once
// The application object: the last net under every event. A failure that a window let through is
// shown by the error handler there, and the run goes on; the operation it interrupted has been
// abandoned, and the store's transactions rolled back as the failure left them.
#include <QApplication>
#include <functional>

namespace zop {
class Error;
}

namespace zop::app {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    void setErrorHandler(std::function<void(const Error&)> handler) { handler_ = std::move(handler); }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(const Error&)> handler_;
};

// Whether a display is there to show windows on; the program says so and ends when there is none.
bool hasDisplay();

} // namespace zop::app
