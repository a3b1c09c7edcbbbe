// zop: takes no argument and reads no settings from the environment; it starts in the current
// folder, where it looks for PODA.DBF (./run starts it in the installation).
#include "app/application.h"
#include "app/shell.h"
#include "app/version.h"
#include "app/windows.h"
#include "core/errhand.h"
#include "store/sqlite.h"
#include "ui/dialogs.h"
#include "ui/icons.h"

#include <QDir>
#include <QStatusBar>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace zop;
    if (!app::hasDisplay()) {
        std::fputs("Ni zaslona: Zop potrebuje grafično okolje (zaslon X ali Wayland).\n", stderr);
        return 1;
    }
    app::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("Zop"));
    application.setApplicationVersion(app::programVersion());
    application.setWindowIcon(ui::icon(QStringLiteral("zop")));
    application.setQuitOnLastWindowClosed(false); // the run ends through its own question
    ui::DialogPrompter prompter;
    app::Shell shell(prompter, QDir::currentPath(), app::provideWindows);
    // A busy store is waited for without limit, visibly, with the windows repainting.
    store::setWaitHook([&shell](const QString& file) {
        if (shell.hasWindow())
            shell.window().statusBar()->showMessage(
                QStringLiteral("Čakam na %1 ...").arg(QDir::toNativeSeparators(file)), 500);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    });
    if (std::optional<int> ended = shell.start()) return *ended;
    application.setErrorHandler([&prompter](const Error& e) { ERRHAND(prompter, e); });
    return application.exec();
}
