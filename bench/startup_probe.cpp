// startup-probe FOLDER: one start of the real program in FOLDER, in a process of its own, up to the
// login window; it prints "login" then and ends. zop-bench times it from the launch.
#include "app/login.h"
#include "app/shell.h"
#include "app/windows.h"
#include "core/prompt.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

class NoQuestions final : public zop::Prompter {
public:
    zop::Reply ask(const zop::Prompt& p) override {
        std::fprintf(stderr, "the start asked: %s\n", qPrintable(p.text));
        std::exit(2);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) return 2;
    NoQuestions prompter;
    QTimer watch;
    watch.callOnTimeout([] {
        auto* login = dynamic_cast<zop::app::Login*>(QApplication::activeModalWidget());
        if (!login || !login->isVisible()) return;
        std::puts("login");
        std::fflush(stdout);
        login->reject();
    });
    watch.start(0);
    zop::app::Shell shell(prompter, QString::fromLocal8Bit(argv[1]), zop::app::provideWindows);
    return shell.start() == 0 ? 0 : 1;
}
