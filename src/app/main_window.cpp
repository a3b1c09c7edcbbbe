#include "app/main_window.h"

#include "app/catalogue.h"
#include "app/edit_pads.h"
#include "app/main_menu.h"
#include "app/main_toolbar.h"
#include "app/navigation.h"
#include "app/own_keys.h"
#include "books/station.h"
#include "core/errhand.h"
#include "ui/icons.h"
#include "ui/notice.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>
#include <QShortcut>
#include <QStatusBar>

namespace zop::app {

MainWindow::MainWindow(books::Station& station, Catalogue& catalogue)
    : station_(station)
    , catalogue_(catalogue)
    , area_(new QMdiArea(this))
    , end_([](int code) { QCoreApplication::exit(code); }) {
    setObjectName(QStringLiteral("zop"));
    setWindowTitle(QStringLiteral("Zop"));
    setWindowIcon(ui::icon(QStringLiteral("zop")));
    area_->setBackground(QColor(0xa0, 0xa0, 0xa0));
    area_->setObjectName(QStringLiteral("area"));
    // A maximised window (a chart) that closes leaves the one under it as it was, not maximised.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(area_);
    catalogue_.setArea(area_);
    statusBar()->setObjectName(QStringLiteral("status"));
    // A field's status-bar text shows while it has the focus, in whichever window it stands; a
    // notice standing there is read first.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && !ui::noticeStands(*statusBar())) statusBar()->showMessage(now->statusTip());
    });
    // A shut-down of the system asks the same question as the close box.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& m) {
        if (ending_ || !m.allowsInteraction()) return;
        if (!mayQuit()) m.cancel();
        m.release();
    });
}

// The windows go after this; none of them is to give the bar back then.
MainWindow::~MainWindow() {
    disconnect(giveBack_);
}

void MainWindow::setTitle(const QString& company, const QString& database) {
    QString title = QStringLiteral("Zop ") + company.trimmed();
    if (!database.isEmpty()) title += QStringLiteral(" (") + database + u')';
    setWindowTitle(title);
}

namespace {

// Empties the bar; the pads it made go with their entries and connections. Later, since one of
// them may be the menu whose entry is running now.
void emptyBar(QMenuBar& bar) {
    bar.clear();
    for (QMenu* pad : bar.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        pad->setParent(nullptr);
        pad->deleteLater();
    }
}

} // namespace

void MainWindow::buildPads() {
    MenuActions actions;
    actions.open = [this](const QString& name) {
        if (name == QLatin1String("pomoc"))
            help();
        else
            open(name);
    };
    actions.konec = [this] { close(); };
    emptyBar(*menuBar());
    buildMainMenu(*menuBar(), catalogue_, actions);
}

void MainWindow::buildMenuBar() {
    buildPads();
    addEditPads(*menuBar(), *tool_, *area_);
}

void MainWindow::lendMenuBar(QWidget& borrower, const QList<QMenu*>& pads, bool editPads) {
    emptyBar(*menuBar());
    for (QMenu* pad : pads)
        menuBar()->addMenu(pad);
    if (editPads) addEditPads(*menuBar(), *tool_, *area_);
    borrower_ = &borrower;
    disconnect(giveBack_);
    giveBack_ = connect(&borrower, &QObject::destroyed, this, [this] { buildMenuBar(); });
}

void MainWindow::buildMenus() {
    buildPads();
    // "Orodja" underlines d, and its key is Alt+O.
    auto* orodja = new QShortcut(QKeySequence(QStringLiteral("Alt+O")), this);
    connect(orodja, &QShortcut::activated, this, [this] {
        for (QAction* a : menuBar()->actions())
            if (a->objectName() == QLatin1String("Orodja") && a->isEnabled()) menuBar()->setActiveAction(a);
    });
    new OwnKeysFirst(*area_, *menuBar(), this);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, &MainWindow::help);
    auto* console = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12), this);
    console->setContext(Qt::ApplicationShortcut);
    connect(console, &QShortcut::activated, this, &MainWindow::console);

    toolbar_ = new MainToolbar(
        catalogue_, [this](const QString& name) { open(name); }, [this] { till(); }, this);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    tool_ = new Navigation(*area_, this);
    addToolBar(Qt::TopToolBarArea, tool_);
    addEditPads(*menuBar(), *tool_, *area_);
    // A picker's "+" opens its code list through the catalogue too, at the same levels.
    station_.openWindow = [this](const QString& name) { open(name); };
    station_.openWith = [this](const QString& name, const QString& argument) { open(name, argument); };
    station_.mayOpenWindow = [this](const QString& name) { return catalogue_.mayOpen(name); };
}

void MainWindow::open(const QString& name, const QString& argument) {
    try {
        catalogue_.open(name, argument);
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
    }
}

QString MainWindow::activeName() const {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
        QMdiSubWindow* sub = area_->activeSubWindow();
        w = sub ? sub->widget() : nullptr;
    }
    return w && !w->objectName().isEmpty() ? w->objectName() : objectName();
}

void MainWindow::help() {
    if (catalogue_.mayOpen(QStringLiteral("pomoc"))) open(QStringLiteral("pomoc"), activeName());
}

void MainWindow::console() {
    if (!catalogue_.built(QStringLiteral("command_prompt"))) return;
    try {
        catalogue_.open(QStringLiteral("command_prompt"), activeName(), Catalogue::Gate::Everyone);
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
    }
}

void MainWindow::till() {
    // The key Ctrl+B, as the till's menu entry has it: what the entry would do, only while it may.
    for (QAction* a : menuBar()->findChildren<QAction*>())
        if (a->shortcut() == QKeySequence(QStringLiteral("Ctrl+B")) && a->isEnabled()) return a->trigger();
}

bool MainWindow::mayQuit() {
    return station_.prompter().yes(QStringLiteral("Opozorilo"), QStringLiteral("Res želiš končati delo ?"),
                                   Answer::No, Icon::Warning);
}

void MainWindow::endRun(int code) {
    ending_ = true;
    end_(code);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!ending_ && !mayQuit()) return e->ignore();
    // No window is asked about what it holds: the run ends with every window closed.
    e->accept();
    if (!ending_) endRun(0);
}

} // namespace zop::app
