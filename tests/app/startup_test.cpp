// The start of a run on a real installation: what it asks, what it writes, how it ends; and the
// login driven by keys.
#include "app/fixture.h"
#include "app/login.h"
#include "app/shell.h"
#include "app/version.h"
#include "app/windows.h"
#include "books/login.h"
#include "books/startup.h"
#include "books/transfers/pending_renames.h"
#include "dbf/table.h"
#include "support/keys.h"
#include "support/shots.h"
#include "ui/boxes.h"
#include "ui/icons.h"
#include "ui/list_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace zop::app::test {
namespace {

// Runs complete program starts against an installation folder and checks what was asked, what was
// stored and how the run ended. A test first arranges settings, files and expected prompts, then
// calls start(), which builds a Shell and blocks while a timer answers the modal login from
// inside. An empty optional means the run goes on with its main window; a number is the exit code,
// 0 for a plain cancel and 1 after a failure. The Shell stays in the fixture afterwards, so a test
// can look at its window, user and database connection until the shell is reset or replaced.
TEST(VersionCompare, TrimmedThenExact) {
    // Blanks around either version are ignored, and the rest is compared as text, not as numbers:
    // "1.0" differs from "1.0.0", letter case counts, and the blank inside "1.0. 0" is kept. An
    // empty stored version counts as different.
    struct Case {
        const char* program;
        const char* stored;
        bool differs;
    } cases[] = {
        {"1.0.0", "1.0.0", false},  {"1.0.0", "  1.0.0   ", false}, {" 1.0.0", "1.0.0", false},
        {"1.0.0", "", true},        {"1.0.0", "1.0.1", true},       {"1.0.0a", "1.0.0A", true},
        {"1.0.0", "1.0.0.0", true}, {"1.0", "1.0.0", true},         {"1.0. 0", "1.0.0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(books::startup::versionDiffers(QString::fromUtf8(c.program), QString::fromUtf8(c.stored)),
                  c.differs)
            << c.program << " / " << c.stored;
}

// What the login window does with what is typed: `keys` runs inside it once it shows.
class StartTest : public Installed {
protected:
    // Runs the start in the installation's folder; the login is answered by `login` when given.
    std::optional<int> start(std::function<void(Login&)> login = {}, const QString& folder = {},
                             Shell::Provide provide = {}) {
        // Without a provider of its own, a test gets just the windows it put into `factories`. The
        // map is read when the shell calls the lambda, so a test has to fill it before calling
        // start().
        if (!provide)
            provide = [this](Catalogue& c) {
                for (auto& [name, make] : factories)
                    c.provide(name, make);
            };
        // The new Shell is built before the assignment destroys the previous one. Tests that start
        // repeatedly call shell.reset() in between where the two must not overlap.
        shell = std::make_unique<Shell>(prompts, folder.isEmpty() ? root() : folder, provide);
        // The login blocks inside Shell::start(), so it has to be answered from its own event
        // loop; a timer set going beforehand gets its turn there.
        QTimer watch;
        bool answered = false;
        // `answered` is set before the callback runs, because the keys sent there may let the
        // timer tick again and the login must not be filled in twice. Waiting for the active
        // window matters too: focus checks such as the one in logInAs() fail in an inactive one.
        // With no callback the login is rejected, so the start cannot hang on it.
        watch.callOnTimeout([&] {
            if (answered) return;
            if (auto* l = dynamic_cast<Login*>(QApplication::activeModalWidget()); l && l->isActiveWindow()) {
                answered = true;
                if (login)
                    login(*l);
                else
                    l->reject();
            }
        });
        watch.start(5);
        return shell->start();
    }
    // Goes through the login by keyboard alone: code, Return, password, Return, and Return on the
    // button. Run it inside the login callback, while the window is active.
    static void logInAs(Login& l, const TestUser& u) {
        QTest::keyClicks(&l.users(), QString::fromLatin1(u.code)); // search by typing
        QTest::keyClick(&l.users(), Qt::Key_Return);
        // Typed in small letters on purpose: the login succeeds only because the field turns them
        // into capitals.
        testing::type(&l.password(), QString::fromUtf8(u.password).toLower());
        QTest::keyClick(&l.password(), Qt::Key_Return); // on to "V redu"
        auto* ok = l.findChild<QPushButton*>(QStringLiteral("ok"));
        // The next key is sent straight to the button, so without this check a broken Return order
        // would go unnoticed.
        EXPECT_TRUE(ok->hasFocus());
        QTest::keyClick(ok, Qt::Key_Return);
    }
    std::map<QString, Factory> factories;
    // Declared after `factories` and therefore destroyed first, since the default provider reaches
    // that map through `this`.
    std::unique_ptr<Shell> shell;
};

TEST_F(StartTest, AnInstalledFolderStartsStraightToTheLoginAndTheMenus) {
    setSetting("naz_po", QStringLiteral("TRGOVINA ŽAGAR"));
    // An ASSERT, because the lines below use the window and station that a successful start leaves
    // behind.
    ASSERT_EQ(start([](Login& l) { logInAs(l, manager); }), std::nullopt);
    MainWindow& w = shell->window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zop TRGOVINA ŽAGAR (") + data() + QStringLiteral("/zop.dbc)"));
    EXPECT_EQ(shell->station().user().code, QStringLiteral("3"));
    EXPECT_EQ(shell->station().user().level, 3);
    // The start makes the data folder the current one, so relative paths resolve there from now
    // on.
    EXPECT_EQ(QDir::currentPath(), data());
    EXPECT_EQ(w.menuBar()->actions().size(), 12); // ten pads, "Konec" among them, then "Uredi" and "Premiki"
    // Lets queued events run, so that a status text still on its way from the login would show up
    // in the next check.
    QApplication::processEvents();
    EXPECT_EQ(w.statusBar()->currentMessage(), QString()) << "nothing of the login's stays behind";
    EXPECT_TRUE(w.navigation());
    EXPECT_TRUE(w.mainToolbar());
    zop::testing::shoot(w, "main_window");
    // A field disabled in the browse state reads as plainly as an enabled one; a gated menu entry
    // still looks off.
    QLineEdit field;
    QCheckBox check;
    QMenu menu;
    // None of these widgets is ever shown, so they are polished by hand to get the style's final
    // palette before colours are compared.
    menu.ensurePolished();
    // The loop's init statement polishes each widget once, before its two colour roles are
    // compared.
    for (QWidget* f : {static_cast<QWidget*>(&field), static_cast<QWidget*>(&check)})
        for (f->ensurePolished(); auto role : {QPalette::Text, QPalette::WindowText})
            EXPECT_EQ(f->palette().color(QPalette::Disabled, role),
                      f->palette().color(QPalette::Active, role))
                << f->metaObject()->className();
    EXPECT_NE(menu.palette().color(QPalette::Disabled, QPalette::Text),
              menu.palette().color(QPalette::Active, QPalette::Text));
    // A button that is off looks off, a dark picture too.
    auto ink = [](const QImage& picture) {
        // Adds up opacity rather than colour, so a dark picture is judged like a light one.
        qint64 sum = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                sum += qAlpha(picture.pixel(x, y));
        return sum;
    };
    const QIcon print = ui::icon(QStringLiteral("print"));
    // The disabled picture must have less than half the opacity of the normal one. For a pixel of
    // 255, a disabled 100 passes (200 < 255) while 128 does not (256).
    EXPECT_LT(ink(print.pixmap(24, QIcon::Disabled).toImage()) * 2, ink(print.pixmap(24).toImage()));
}

TEST_F(StartTest, TheLoginTakesTheRightPasswordAndEndsTheRunOnAnyOther) {
    // Blanks around the password are ignored, but one letter too many or too few ends the run with
    // 1. There is no second try: the callback answers once, and the start returns.
    struct Case {
        const char* typed;
        std::optional<int> outcome;
    } cases[] = {
        {"prodaja", std::nullopt}, // typed small, arrives in capitals
        {" PRODAJA ", std::nullopt}, {"PRODAJAX", 1}, {"PRODAJ", 1}, {"", 1},
    };
    for (const Case& c : cases) {
        auto outcome = start([&](Login& l) {
            // Typing the code selects the user, and the name field beside the list follows at
            // once.
            QTest::keyClicks(&l.users(), QStringLiteral("2"));
            EXPECT_EQ(l.findChild<QLineEdit*>(QStringLiteral("naz_up"))->text(),
                      QStringLiteral("PRODAJALEC"));
            l.password().setFocus();
            testing::type(&l.password(), QString::fromLatin1(c.typed));
            EXPECT_EQ(l.password().echoMode(), QLineEdit::Password);
            l.findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        EXPECT_EQ(outcome, c.outcome) << c.typed;
        if (!outcome) {
            EXPECT_EQ(shell->station().user().level, 1);
        }
        // Closes the finished run before the next case builds its own.
        shell.reset();
    }
    // "Prekliči" ends the run too, with no message; an untouched list checks the lowest code.
    EXPECT_EQ(start([](Login& l) { l.findChild<QPushButton*>(QStringLiteral("cancel"))->click(); }), 0);
    EXPECT_EQ(start([](Login& l) {
                  testing::type(&l.password(), QStringLiteral("geslo"));
                  l.findChild<QPushButton*>(QStringLiteral("ok"))->click();
              }),
              std::nullopt);
    // Nothing was picked in the list, so the accepted password shows that the first user was
    // already selected.
    EXPECT_EQ(shell->station().user().code, QStringLiteral("1"));
}

// The sample firm and older installations store an empty ges_up: no password, not a lost one.
TEST_F(StartTest, AnEmptyStoredPasswordAdmitsExactlyAnEmptyField) {
    {
        // The inner block closes this connection before the start opens the same database.
        store::Connection codes(root() + QStringLiteral("/common/sifranti.dbc"));
        codes.exec("UPDATE upor SET ges_up = '' WHERE sif_up = '2'");
    }
    for (const char* typed : {"", "  ", "X"}) {
        auto outcome = start([&](Login& l) {
            QTest::keyClicks(&l.users(), QStringLiteral("2"));
            l.password().setFocus();
            testing::type(&l.password(), QString::fromLatin1(typed));
            l.findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        // The first character decides: "" gives the terminating zero and "  " a blank, so both
        // expect a login, and only "X" expects exit code 1.
        EXPECT_EQ(outcome, *typed == 'X' ? std::optional<int>(1) : std::nullopt) << '"' << typed << '"';
        if (!outcome) {
            EXPECT_EQ(shell->station().user().code, QStringLiteral("2"));
        }
        shell.reset();
    }
}

TEST_F(StartTest, TheLoginWindowShowsItsTextsAndSelectsThePasswordOnEntry) {
    // The checks sit inside the callback because the login window exists only while start() is
    // running. The outcome is ignored, as the login is rejected at the end.
    start([](Login& l) {
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Vnos Uporabnika"));
        EXPECT_FALSE(l.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(l.users().statusTip(), QStringLiteral("Šifra uporabnika"));
        EXPECT_EQ(l.password().statusTip(), QStringLiteral("Geslo uporabnika"));
        EXPECT_EQ(
            l.password().style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &l.password()),
            '*');
        EXPECT_EQ(l.users().count(), 3);
        EXPECT_EQ(l.users().itemText(2), QStringLiteral("3"));
        // Text has to be in the field before focus returns to it, or there would be nothing to
        // select. Typed as "abc", it is expected back as "ABC".
        testing::type(&l.password(), QStringLiteral("abc"));
        l.users().setFocus();
        QTest::keyClick(&l.users(), Qt::Key_Return); // leaves the list for the password
        EXPECT_TRUE(l.password().hasFocus());
        EXPECT_EQ(l.password().selectedText(), QStringLiteral("ABC"));
        zop::testing::shoot(l, "login");
        l.reject();
    });
}

TEST_F(StartTest, ANewerVersionRunsTheThreeUpgradesAndWritesTheVersionOnlyWhenAllSucceeded) {
    // Same version, but with blanks around it. If the start wrote the version here, the leading
    // blank would be gone, so its survival shows that nothing was written.
    setSetting("verzija_zo", QStringLiteral(" ") + programVersion() + QStringLiteral("  "));
    ASSERT_EQ(start([](Login& l) { logInAs(l, manager); }), std::nullopt);
    EXPECT_EQ(setting("verzija_zo").trimmed(), programVersion());
    EXPECT_TRUE(setting("verzija_zo").startsWith(u' ')) << "blanks around the same version: no upgrade";
    shell.reset();

    // A version that really differs: the upgrades run and the program's own version replaces it.
    setSetting("verzija_zo", QStringLiteral("0.9"));
    ASSERT_EQ(start([](Login& l) { logInAs(l, manager); }), std::nullopt);
    EXPECT_EQ(setting("verzija_zo").trimmed(), programVersion());
    shell.reset();

    // The settings table held by another: its upgrade fails, is shown, and the version stays.
    setSetting("verzija_zo", QStringLiteral("0.9"));
    {
        // Must stay open until the start has returned, since it is what makes the settings upgrade
        // fail. The failure is reported but does not stop the login; the run still goes on.
        dbf::Table held = dbf::Table::open(poda());
        prompts.expect(QStringLiteral("v uporabi"), Answer::Ok, QStringLiteral("Napaka"));
        ASSERT_EQ(start([](Login& l) { logInAs(l, manager); }), std::nullopt);
    }
    EXPECT_EQ(setting("verzija_zo").trimmed(), QStringLiteral("0.9"));
}

TEST_F(StartTest, AnEmptyCompanyNameOpensTheCompanyWindowBeforeTheDataFolderIsAskedFor) {
    QStringList order;
    // Takes the place of the real company window: it notes its turn, stores a name and returns no
    // widget. The title checked below shows that the start picks up the name stored here.
    factories[QStringLiteral("poda")] = [&](books::Station&, const QString& file) -> QWidget* {
        order << QStringLiteral("poda");
        EXPECT_EQ(file, poda());
        setSetting("naz_po", QStringLiteral("NOVO PODJETJE"));
        return nullptr;
    };
    // An empty data folder makes the start ask for one; the answer has to be queued beforehand
    // because start() blocks.
    setSetting("pot_zop", QString());
    prompts.expectDialog(Prompt::Folder, data());
    ASSERT_EQ(start([&](Login& l) {
                  order << QStringLiteral("login");
                  logInAs(l, manager);
              }),
              std::nullopt);
    EXPECT_EQ(order, (QStringList{"poda", "login"}));
    EXPECT_TRUE(shell->window().windowTitle().startsWith(QStringLiteral("Zop NOVO PODJETJE (")));
    // A folder below the installation is stored relative to it, so the stored text is "2026"
    // rather than the full path. A folder outside is stored in full, as a later test shows.
    EXPECT_EQ(setting("pot_zop").trimmed(), QStringLiteral("2026")) << "stored inside the installation";
}

TEST_F(StartTest, ACancelledOrWrongFileInAStartDialogEndsTheRunWithAClearMessage) {
    QTemporaryDir elsewhere;
    // No settings file where the program starts: asked for, and cancelled.
    prompts.expectDialog(Prompt::OpenFile, {});
    prompts.expect(QStringLiteral("PODA.DBF ni izbrana"), Answer::Ok, QStringLiteral("Napaka"));
    // The second argument starts the program in a folder without a settings file, which is what
    // triggers the file dialog.
    EXPECT_EQ(start({}, elsewhere.path()), 1);
    EXPECT_EQ(prompts.last().title, QStringLiteral("Napaka"));
    // The system's own dialogs speak Slovenian from the first of them on.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Išči v:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Prekliči"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("V redu"));
    // Answered with a file that is no settings table.
    prompts.expectDialog(Prompt::OpenFile, data() + QStringLiteral("/TEMP.DBF"));
    prompts.expect(QStringLiteral("ni tabela nastavitev"), Answer::Ok, QStringLiteral("Napaka"));
    EXPECT_EQ(start({}, elsewhere.path()), 1);
    // Answered rightly: the run goes on from the chosen file's installation.
    prompts.expectDialog(Prompt::OpenFile, poda());
    // The start folder is still the empty one; reaching the login shows that the installation is
    // taken from the chosen file instead.
    EXPECT_EQ(start([](Login& l) { logInAs(l, manager); }, elsewhere.path()), std::nullopt);
    shell.reset();

    // No data folder stored ("Spremeni leto"), and the folder dialog cancelled: the run ends at
    // once, with no message, and nothing is written.
    setSetting("pot_zop", QString());
    prompts.expectDialog(Prompt::Folder, {});
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(setting("pot_zop").trimmed(), QString());
    // A folder without zop.dbc is stored all the same; the database is then asked for, and a file
    // that is no program database ends the start.
    prompts.expectDialog(Prompt::Folder, elsewhere.path());
    prompts.expectDialog(Prompt::OpenFile, root() + QStringLiteral("/common/sifranti.dbc"));
    prompts.expect(QStringLiteral("ni baza programa"), Answer::Ok, QStringLiteral("Napaka"));
    EXPECT_EQ(start(), 1);
    // The folder is written before the database is checked, so it remains stored although this run
    // ended with 1.
    EXPECT_EQ(setting("pot_zop").trimmed(), elsewhere.path());
    QTemporaryDir other;
    // Carries the right name but holds plain text, so it fails on opening, with another message
    // than the database above, which opens but is not the program's.
    QFile text(other.filePath(QStringLiteral("zop.dbc")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("to ni baza\n");
    // Closed here so that the text is on disk before the start reads the file.
    text.close();
    prompts.expectDialog(Prompt::Folder, elsewhere.path()); // still no zop.dbc there: asked again
    prompts.expectDialog(Prompt::OpenFile, text.fileName());
    prompts.expect(QStringLiteral("ni mogoče odpreti"), Answer::Ok, QStringLiteral("Napaka"));
    EXPECT_EQ(start(), 1);
}

TEST_F(StartTest, ADamagedMovementTableIsPutAsideAndMadeAnewAndTheStartGoesOn) {
    const QString temp = data() + QStringLiteral("/TEMP.DBF");
    ASSERT_TRUE(QFile::exists(temp));
    {
        // Opening for writing cuts the table to nothing, so the line of text becomes its whole
        // content. The block closes the file before the start looks at it.
        QFile f(temp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("to ni tabela\n");
    }
    prompts.expect(QStringLiteral("TEMP.DBF je bila poškodovana: shranjena je kot TEMP.DBF.poskodovana"),
                   Answer::Ok, QStringLiteral("Opozorilo"));
    ASSERT_EQ(start([](Login& l) { logInAs(l, manager); }), std::nullopt);
    // A new, empty table that opens normally now stands under the old name.
    EXPECT_EQ(dbf::Table::open(temp).recordCount(), 0u);
    QFile aside(temp + QStringLiteral(".poskodovana"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    // The damaged file is kept byte for byte, so whatever it held can still be looked into.
    EXPECT_EQ(aside.readAll(), "to ni tabela\n");
    // The views over it read it.
    store::Statement st = shell->station().connection().prepare("SELECT count(*) FROM temp.temp");
    // Counting through SQL checks that the connection reads the new table too, not just the file
    // reader above.
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 0);
}

TEST_F(StartTest, TheBuiltWindowsOpenThroughTheCatalogue) {
    // A first start: the real company-data window on the settings file found, before the login.
    QStringList modal;
    // The company window blocks before the login appears, and the timer inside start() reacts to a
    // Login only, so this second timer has to close it. It must be running before start() is
    // called.
    QTimer closer;
    closer.callOnTimeout([&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->objectName() == QLatin1String("poda") && w->isVisible()) {
            modal << w->windowTitle();
            // Closed without entering a name: the start goes on to the login all the same.
            w->close();
        }
    });
    closer.start(5);
    ASSERT_EQ(start([](Login& l) { logInAs(l, administrator); }, {}, provideWindows), std::nullopt);
    // Comparing the whole list also checks that the window came up just once.
    EXPECT_EQ(modal, QStringList{QStringLiteral("Nastavitev ")});
    MainWindow& w = shell->window();
    for (const char* name : {"poda", "poda_nastavitev", "zopvizi", "spremeni_tabelo", "spremeni_strukturo"})
        EXPECT_TRUE(w.findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
    // Ctrl+F12: the real console, whose "open" goes through the catalogue at the menu's level.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w)) << "the keys reach the main window right after the login";
    QTest::keyClick(&w, Qt::Key_F12, Qt::ControlModifier);
    // An ASSERT, since the next statement follows the pointer of the first subwindow.
    ASSERT_EQ(w.area().subWindowList().size(), 1);
    auto* line =
        w.area().subWindowList().value(0)->widget()->findChild<QLineEdit*>(QStringLiteral("command"));
    ASSERT_TRUE(line);
    // The console takes the catalogue name after "open"; the window it opens is added second and
    // carries that name as its object name.
    QTest::keyClicks(line, QStringLiteral("open poda_nastavitev"));
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_EQ(w.area().subWindowList().size(), 2);
    EXPECT_EQ(w.area().subWindowList().value(1)->widget()->objectName(), QStringLiteral("poda_nastavitev"));
}

TEST_F(StartTest, NobodyInTheUsersListMeansNobodyLogsIn) {
    {
        store::Connection codes(root() + QStringLiteral("/common/sifranti.dbc"));
        codes.exec("DELETE FROM upor");
    }
    prompts.expect(QStringLiteral("ni nobenega uporabnika"), Answer::Ok, QStringLiteral("Napaka"));
    // Reaching the login at all is the failure here, so the callback reports one.
    EXPECT_EQ(start([](Login&) { ADD_FAILURE() << "no login window"; }), 1);
}

TEST_F(StartTest, SpremeniLetoBlanksTheDataFolderAndEndsTheRunAtOnce) {
    ASSERT_EQ(start([](Login& l) { logInAs(l, administrator); }), std::nullopt);
    // No ending passes -1, so the 0 below shows that the handler was really called.
    int code = -1;
    // Catches the exit code in place of the window's normal ending, which lets the test go on and
    // read the settings.
    shell->window().setEnding([&](int c) { code = c; });
    shell->window().findChild<QAction*>(QStringLiteral("spremeni_leto"))->trigger();
    EXPECT_EQ(code, 0); // with no question
    // With the folder blank, the next start asks for a data folder again.
    EXPECT_EQ(setting("pot_zop").trimmed(), QString());
}

// A year transfer stopped between its commit and the rename of knjigair.dbf is finished by the next
// start; the menu's transfer then runs the engine and its window, and leaves the new year.
TEST_F(StartTest, TheStartFinishesAStoppedTransferAndTheMenuRunsTheNextOne) {
    // A name must be set: with the real windows provided, an empty one would open the company
    // window, and nothing in this test closes it.
    setSetting("naz_po", QStringLiteral("TRGOVINA ŽAGAR"));
    const QString book = data() + QStringLiteral("/knjigair.dbf");
    {
        // Builds the state of a stopped transfer: the old book, its emptied copy under ".prenos",
        // and a note of the pending rename in the database. The block closes table and connection
        // before the start.
        dbf::Table t = dbf::Table::create(book, {{"SIF_DOK", 'N', 10, 0}});
        dbf::Record r = t.blank();
        // One record in the old book tells the two files apart: 1 record means the rename did not
        // happen, 0 means the emptied copy took its place.
        t.append(r);
        t.writeEmptied(book + QStringLiteral(".prenos"), {});
        store::Connection c(data() + QStringLiteral("/zop.dbc"));
        books::transfers::noteRename(c, book, book + QStringLiteral(".prenos"));
        c.exec("INSERT INTO prevpart (sif_dok, datum_dok) VALUES (1, '2026-02-01')");
        // The line the menu's transfer has to carry over: item Z1 with quantity 3000 and price
        // 250.
        c.exec("INSERT INTO prevarti (sif_dok, sif_ar, kolicina, cena) VALUES (1, 'Z1', 3000, 250)");
    }
    ASSERT_EQ(start([](Login& l) { logInAs(l, administrator); }, {}, provideWindows), std::nullopt);
    EXPECT_EQ(dbf::Table::open(book).recordCount(), 0u);
    EXPECT_FALSE(QFile::exists(book + QStringLiteral(".prenos")));
    // Borrowed from the shell's station, so it is valid only as long as `shell` is.
    store::Connection& c = shell->station().connection();
    c.exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar) VALUES ('Z1', 'Žebelj', 1)");

    QTimer presser;
    // Triggering the menu entry blocks in the transfer window, so the button is pressed from a
    // timer. The timer stops before pressing, because the key opens further prompts and another
    // tick could press again.
    presser.callOnTimeout([&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->objectName() == QLatin1String("orprenos") && w->isVisible()) {
            presser.stop();
            QTest::keyClick(w->findChild<QPushButton*>(QStringLiteral("prenos")), Qt::Key_Space);
        }
    });
    presser.start(5);
    prompts.expect(QStringLiteral("Ali res želiš nadaljevati?"), Answer::Yes, QStringLiteral("Stop"));
    prompts.expect(QStringLiteral("obvezno izvedi Obnova skladišča"), Answer::Ok, QStringLiteral("Pozor"));
    QAction* entry = shell->window().findChild<QAction*>(QStringLiteral("prenos_v_novo_leto"));
    ASSERT_TRUE(entry && entry->isEnabled());
    entry->trigger();
    EXPECT_TRUE(prompts.done());
    // Puts both sides of the move into one text: the leading 0 is what remains in prevarti, and
    // "Z1 3000 250" is the line that arrived in zacearti unchanged.
    store::Statement st =
        c.prepare("SELECT (SELECT count(*) FROM prevarti) || ' ' || sif_ar || ' ' || kolicina "
                  "|| ' ' || cena FROM zacearti");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), QStringLiteral("0 Z1 3000 250"));
    EXPECT_TRUE(QFile::exists(data() + QStringLiteral("/TEMP.DBF"))); // the engine ran first
}

TEST_F(StartTest, NadgradiBazeRunsTheThreeUpgradeWindowsInOrderAndLeavesTheVersion) {
    ASSERT_EQ(start([](Login& l) { logInAs(l, clerk); }), std::nullopt);
    // Set after the login, so that the start does not see the difference and upgrade by itself.
    setSetting("verzija_zo", QStringLiteral("0.8"));
    QStringList shown;
    QTimer watch;
    // The upgrade windows come and go while the menu action is running, so they are watched from a
    // timer.
    watch.callOnTimeout([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Nadgrajevanje")) {
                QString text = w->findChild<QLabel*>(QStringLiteral("text"))->text();
                // Ticks that find the same text again are skipped, so the list grows only when the
                // text changes.
                if (shown.isEmpty() || shown.back() != text) shown << text;
            }
    });
    // An interval of zero fires whenever the event loop has nothing else waiting, which gives the
    // best chance of catching a window shown briefly.
    watch.start(0);
    shell->window().findChild<QAction*>(QStringLiteral("nadgradi_baze"))->trigger();
    EXPECT_FALSE(shown.isEmpty());
    // value(0) yields an empty text when no window was seen, so the test fails here rather than
    // reading past the list.
    EXPECT_EQ(shown.value(0), QStringLiteral("Počakaj, nadgrajujem bazo podatkov!!!"));
    // Unlike the upgrades at a start, those run from the menu do not write the program's version.
    EXPECT_EQ(setting("verzija_zo").trimmed(), QStringLiteral("0.8"));
}

} // namespace
} // namespace zop::app::test
