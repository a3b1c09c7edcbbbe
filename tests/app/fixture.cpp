/*
 * Builds an installation in the test's temporary directory and, on request, a live main window
 * over it. SetUp() creates the installation and adds the clerk and the manager, the two settings
 * helpers work on the PODA table in the root, and mainWindow() stacks installation, connection,
 * station, catalogue and window, each made from earlier ones. The factories that provideAll()
 * registers write the names of what they make into a shared list, so a test can tell which windows
 * came up and in what order.
 */
#include "app/fixture.h"

#include <QAction>
#include <QMenu>

#include "app/version.h"
#include "books/schema/columns.h"
#include "books/setup/installation.h"
#include "core/password.h"
#include "dbf/table.h"
#include "store/cursor.h"
#include "store/sqlite_table.h"
#include "store/workspace.h"
#include "tables.h"
#include "ui/boxes.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QVBoxLayout>

namespace zop::app::test {

CountersWindow::CountersWindow(books::Station& station, const QString& name)
    : ZopForm(station, name) {
    store::Cursor& counters = workspace().open(tables::stev).orderBy(QStringLiteral("sif_tip"));
    setActiveTable(counters);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&field<ui::TextBox>(ui::Binding::column(counters, col::sif_tip)));
    layout->addWidget(&field<ui::NumberBox>(ui::Binding::column(counters, col::sif_dok)));
    counters.first();
    refresh();
    enatoolbar();
}

bool CountersWindow::save() {
    bool ok = bool(workspace().save());
    // After a failed save enatoolbar() is not called, so what distoolbar() did in uredi() stays in
    // force.
    if (ok) enatoolbar();
    return ok;
}

bool CountersWindow::undo() {
    workspace().undo();
    refresh();
    enatoolbar();
    return true;
}

void Installed::SetUp() {
    books::setup::Options o;
    o.password = QString::fromUtf8(administrator.password);
    o.year = QStringLiteral("2026");
    o.version = programVersion();
    books::setup::createInstallation(root(), o);
    store::Connection codes(root() + QStringLiteral("/common/sifranti.dbc"));
    store::SqliteTable users(codes, QStringLiteral("main"), QStringLiteral("upor"), &tables::upor);
    // The administrator is left out here because its password already went to createInstallation()
    // above.
    for (const TestUser& u : {clerk, manager}) {
        store::Row r = users.blank(QDate(2026, 1, 5));
        r.set(col::sif_up, u.code);
        r.set(col::naz_up, u.name);
        r.set(col::ges_up, hashPassword(QString::fromUtf8(u.password)));
        r.set(col::sto_up, Decimal(u.level));
        users.insert(r);
    }
}

QString Installed::setting(const char* column) const {
    dbf::Table t = dbf::Table::open(poda());
    dbf::Record r = t.read(1);
    const dbf::Field& f = r.field(r.indexOf(QString::fromLatin1(column)));
    // As stored: the raw field, not the trimmed text.
    QByteArray raw;
    {
        QFile file(poda());
        file.open(QIODevice::ReadOnly);
        QByteArray all = file.readAll();
        // Bytes 8 and 9 of a DBF file give the header's length, low byte first: 0x41 0x01 is 65 +
        // 256 = 321. The quint8 casts keep a byte above 127 from turning negative. Record 1 starts
        // right after the header, so no record index enters the position below.
        int header = int(quint8(all[8])) | int(quint8(all[9])) << 8;
        raw = all.mid(header + f.offset, f.width);
    }
    return QString::fromLatin1(raw);
}

void Installed::setSetting(const char* column, const QString& value) const {
    dbf::Table t = dbf::Table::open(poda());
    dbf::Record r = t.read(1);
    r.set(QString::fromLatin1(column), value);
    t.write(r);
}

// The login and the factories come before buildMenus(), because an entry's state depends on the
// user's level and on its window having a factory. A test that calls this again resets `window`
// first, since the assignments replace the objects the old window was built on.
MainWindow& Installed::mainWindow(int level, bool built, void (*provide)(Catalogue&)) {
    installation = std::make_unique<store::Installation>(root());
    connection = installation->connect(data());
    station = std::make_unique<books::Station>(*installation, data(), *connection, *prompter);
    station->logIn({QStringLiteral("9"), QStringLiteral("TEST"), level});
    catalogue = std::make_unique<Catalogue>(*station);
    if (built) provideAll(*catalogue, opened);
    if (provide) provide(*catalogue);
    window = std::make_unique<MainWindow>(*station, *catalogue);
    window->setEnding([this](int code) { ended = code; });
    window->buildMenus();
    window->resize(1200, 700);
    showActive(*window);
    return *window;
}

void provideAll(Catalogue& catalogue, QStringList& opened) {
    static const QStringList documents{"prev",   "naro",   "pred",   "doba",   "racu", "siarti",
                                       "sipart", "sidavk", "sivalu", "siupor", "zace", "nive"};
    for (const Entry& e : catalogue.entries()) {
        QString name = e.name;
        // `opened` is captured by reference and must outlive the catalogue; `name` is copied
        // because it ends with the loop's turn.
        catalogue.provide(name, [&opened, name](books::Station& s, const QString&) -> QWidget* {
            opened << name;
            if (documents.contains(name)) return new CountersWindow(s, name);
            auto* w = new QWidget;
            w->setObjectName(name);
            return w;
        });
    }
}

void showActive(QWidget& w) {
    w.show();
    w.activateWindow(); // the focus asked of the window system too: a bare X server gives it then
    QApplication::setActiveWindow(&w);
    // A failed ASSERT returns from this function only, so the caller runs on with the failure
    // recorded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Searches depth first and tests an action before its own menu, so "Proizvodnja" finds the pad and
// not the drop-down of that name inside it. A text that stands in several menus gives the first in
// menu order.
QAction* entry(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions) {
        if (a->text().remove(u'&').section(u'\t', 0, 0) == text) return a;
        if (a->menu())
            if (QAction* found = entry(a->menu()->actions(), text)) return found;
    }
    return nullptr;
}

} // namespace zop::app::test
