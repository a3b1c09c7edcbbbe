// The company-data and settings windows, driven by keys and clicks: every change is in PODA.DBF
// as soon as the clerk leaves the control, as another station reads the file.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "store/dbf_table.h"
#include "store/ddl.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "support/expected_prompts.h"
#include "support/keys.h"
#include "ui/boxes.h"
#include "ui/lookup.h"
#include "ui/option_group.h"
#include "windows/shell/nastavitev.h"
#include "windows/shell/poda.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Lives in the global namespace because that is where QString is, and googletest finds PrintTo by
// argument-dependent lookup. Without it a failed comparison would print the string character by
// character instead of as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zop::windows::shell {
namespace {

namespace col = zop::col;

// Each test gets a fresh temporary folder with a one-row PODA.DBF and a chart of accounts holding
// the single account 1200. The tests work through the windows and check through stored(), which
// opens the file again, so a value that only reached the window's own memory fails.
class SettingsTest : public ::testing::Test {
protected:
    // The order counts: the DBF file has to exist before it is opened for the first row, the
    // database has to be attached under the name sifranti before kopl is created in it, and the
    // station comes last because it is handed the finished connection.
    void SetUp() override {
        store::createFreeTable(poda(), tables::poda);
        store::DbfTable t(poda(), &tables::poda);
        store::Row r = t.blank(QDate(2026, 3, 2));
        r.set(col::naz_po, "Trgovina Lipa");
        r.set(col::pot_zop, "2026");
        // The only row of the table, so it is record 1, the number that stored() and set() read.
        // Columns not set here keep the blank row's defaults; the option group test counts on
        // nacin_pro starting as 1.
        t.insert(r);
        c = std::make_unique<store::Connection>(dir.filePath("zop.dbc"), store::Connection::Open::Create);
        c->attach(dir.filePath("sifranti.dbc"), "sifranti", store::Connection::Open::Create);
        store::createTable(*c, "sifranti", tables::kopl);
        store::SqliteTable accounts(*c, tables::kopl);
        store::Row a = accounts.blank(QDate(2026, 3, 2));
        // The only code in the chart. Tests type 1200 when they need a known account and 9999 when
        // they need an unknown one.
        a.set(col::sif_kon, "1200");
        a.set(col::naz_kon, "Kupci v državi");
        accounts.insert(a);
        station = std::make_unique<books::Station>(installation, dir.filePath("2026"), *c, prompts);
    }
    QString poda() const { return dir.filePath("PODA.DBF"); }
    // The row as another station reads it: the file opened anew.
    store::Row stored() const { return *store::DbfTable(poda(), &tables::poda).read(1); }
    template <class T> T stored(Col<T> key) const { return stored()[key]; }
    // Writes to the file directly, past any window. A test calls it before it builds the window
    // that is to show the value.
    void set(auto key, auto value) {
        store::DbfTable t(poda(), &tables::poda);
        store::Row r = *t.read(1);
        r.set(key, value);
        t.update(r);
    }

    // Looks the widget up by object name and type together, so a widget of another class under the
    // same name counts as missing. EXPECT is used because the fatal ASSERT macros cannot stand in
    // a function that returns a value; the null pointer goes back to the caller.
    template <class W = QWidget> static W* find(QWidget& window, const QString& name) {
        auto* w = window.findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // Keyboard focus exists only in the active window, so hasFocus() and focusWidget() mean
    // nothing until this wait succeeds. The ASSERT ends this helper only; the test that called it
    // goes on.
    static void show(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Replaces what the field holds, as a clerk does on entering it, and leaves it with `key`.
    static void retype(QWidget* field, const QString& text, Qt::Key key = Qt::Key_Return) {
        // The field is emptied explicitly with Ctrl+A and Delete, so the result does not depend on
        // whether entering it selected its text. With an empty `text` the field is simply left
        // empty. The value is written on leaving, so the last key is part of every change.
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        testing::type(field, text);
        QTest::keyClick(field, key);
    }
    // The widgets the Tab key visits from `first`, in order, by name.
    static QStringList tabOrder(QWidget& window, const QString& first, int count) {
        QStringList names;
        find(window, first)->setFocus(Qt::TabFocusReason);
        // The name is noted before Tab is pressed, so the list begins with `first` itself and
        // `count` includes it: a count of 3 gives the start and the two stops after it.
        for (int i = 0; i < count; ++i) {
            QWidget* w = QApplication::focusWidget();
            names << (w ? w->objectName() : QString());
            QTest::keyClick(w, Qt::Key_Tab);
        }
        return names;
    }

    // The order of these members matters. `installation` is built from the folder's path, and
    // destruction runs in reverse: the station goes before the prompts and the connection it was
    // given, and the folder is removed last, after the connection has been destroyed.
    QTemporaryDir dir;
    store::Installation installation{dir.path()};
    std::unique_ptr<store::Connection> c;
    testing::ExpectedPrompts prompts;
    std::unique_ptr<books::Station> station;
};

TEST_F(SettingsTest, CompanyDataIsWrittenAsEachFieldIsLeft) {
    Poda w(*station);
    show(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Nastavitev "));
    EXPECT_TRUE(w.isModal());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(find<ui::TextBox>(w, "naz_po")->text(), QStringLiteral("Trgovina Lipa"));
    // `typed` is what the clerk enters and `shown` what the box holds after it is left. Boxes cut
    // to their width: davcna_st keeps the first 13 characters, sif_kol 3 and zr1_po 2. The amount
    // is not cut but filled up to two decimals, so 1.234.567,8 becomes 1.234.567,80.
    struct Case {
        const char* field;
        QString typed;
        QString shown;
    } cases[] = {
        {"naz_po", QStringLiteral("Čebelica d.o.o."), QStringLiteral("Čebelica d.o.o.")},
        {"naz_po3", QStringLiteral("PE Šiška"), QStringLiteral("PE Šiška")},
        {"kraj_po", QStringLiteral("Ljubljana"), QStringLiteral("Ljubljana")},
        {"davcna_st", QStringLiteral("SI1234567890123456"), QStringLiteral("SI12345678901")}, // 13 taken
        {"sif_kol", QStringLiteral("abcd"), QStringLiteral("abc")},
        {"zr1_po", QStringLiteral("567"), QStringLiteral("56")},
        {"nicle", QStringLiteral("-1"), QStringLiteral("-1")},
        {"kapital", QStringLiteral("1.234.567,8"), QStringLiteral("1.234.567,80")},
    };
    for (const Case& k : cases) {
        auto* box = find<QLineEdit>(w, k.field);
        retype(box, k.typed);
        // Compared only after Enter, because the amount gets its final form when the field is
        // left.
        EXPECT_EQ(box->text(), k.shown) << k.field;
        EXPECT_FALSE(box->hasFocus()) << k.field; // Enter left it
    }
    // Read once after all the fields were left, so it also shows that writing a later field does
    // not undo an earlier one. naz_po, the first one written, has to survive seven more writes.
    store::Row r = stored();
    EXPECT_EQ(r[col::naz_po], QStringLiteral("Čebelica d.o.o."));
    EXPECT_EQ(r[col::naz_po3], QStringLiteral("PE Šiška"));
    EXPECT_EQ(r[col::kraj_po], QStringLiteral("Ljubljana"));
    EXPECT_EQ(r[col::davcna_st], QStringLiteral("SI12345678901"));
    EXPECT_EQ(r[col::sif_kol], QStringLiteral("abc")); // stored as typed, no capitals
    EXPECT_EQ(r[col::zr1_po], QStringLiteral("56"));
    EXPECT_EQ(r[col::nicle], Decimal(-1));
    EXPECT_EQ(r[col::kapital], Decimal::mustParse("1234567.80"));

    // Entering a field selects what it holds, so typing replaces it.
    auto* name = find<QLineEdit>(w, "naz_po");
    name->setFocus(Qt::TabFocusReason);
    // The typing below depends on this: type() is called without clearing the field, so "Lipa"
    // would be mixed with the old name if nothing were selected.
    EXPECT_EQ(name->selectedText(), name->text());
    testing::type(name, QStringLiteral("Lipa"));
    // Closing the window keeps what was typed in the field that had the focus.
    w.close();
    // No Enter or Tab was sent after typing, so the value can only have been written by the
    // closing of the window.
    EXPECT_EQ(stored(col::naz_po), QStringLiteral("Lipa"));
}

TEST_F(SettingsTest, AnOlderLongerTaxNumberStaysWholeUntilANewOneIsTyped) {
    set(col::davcna_st, QStringLiteral("SI 12345678 (staro)")); // 19 characters, from before
    Poda w(*station);
    show(w);
    auto* tax = find<QLineEdit>(w, "davcna_st");
    // The box shows the first 13 of the 19 characters, so from here on the box and the file differ
    // although nobody has changed anything.
    EXPECT_EQ(tax->text(), QStringLiteral("SI 12345678 (")); // the window takes 13
    tax->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tax, Qt::Key_Return);
    // Passing through the field must not write. If leaving it stored the text of the box, the 19
    // characters would be cut to "SI 12345678 (" just by pressing Enter.
    EXPECT_EQ(stored(col::davcna_st), QStringLiteral("SI 12345678 (staro)"));
    retype(tax, QStringLiteral("SI12345678"));
    EXPECT_EQ(stored(col::davcna_st), QStringLiteral("SI12345678"));
}

TEST_F(SettingsTest, APathIsStoredAsTheInstallationResolvesItAndATooLongOneIsRefused) {
    Poda w(*station);
    show(w);
    auto* zop = find<ui::MemoBox>(w, "pot_zop");
    // Inside the installation a path is kept relative; Enter leaves the box instead of breaking the line.
    retype(zop, dir.filePath("2027") + '/');
    // The absolute path under the temporary folder loses the installation's part, and its closing
    // slash stays.
    EXPECT_EQ(stored(col::pot_zop), QStringLiteral("2027/"));
    EXPECT_FALSE(zop->hasFocus());
    // A backslash is turned into a slash, and no closing slash is added to a path typed without
    // one.
    retype(zop, QStringLiteral("arhiv\\2025"));
    EXPECT_EQ(stored(col::pot_zop), QStringLiteral("arhiv/2025"));
    EXPECT_EQ(zop->toPlainText(), QStringLiteral("arhiv/2025")); // shown as stored
    // Outside it, a path of 80 characters does not fit the column of 70: refused whole, not cut.
    QString far = QStringLiteral("/srv/") + QString(75, QLatin1Char('x'));
    // The answer has to be queued before the path is typed, because the message comes up while
    // retype() is still leaving the box.
    prompts.expect(QStringLiteral("je predolga za stolpec pot_zop"), Answer::Ok, QStringLiteral("Napaka"));
    retype(zop, far);
    // After a refusal the clerk is kept in the box, and both the box and the file go back to the
    // last accepted path. The 80 characters typed are gone.
    EXPECT_TRUE(zop->hasFocus());
    EXPECT_EQ(stored(col::pot_zop), QStringLiteral("arhiv/2025"));
    EXPECT_EQ(zop->toPlainText(), QStringLiteral("arhiv/2025"));
    // An emptied path is stored empty, not as the installation's folder.
    retype(zop, QString());
    EXPECT_EQ(stored(col::pot_zop), QString());
    // Confirms that the queued message was really asked for; a refusal without a message would
    // otherwise pass the checks above.
    EXPECT_TRUE(prompts.done());
}

TEST_F(SettingsTest, TwoStationsEachKeepTheirOwnChangesAndTheLastWriteOfAColumnWins) {
    books::SettingsRecord a(poda()), b(poda()); // both read the row before either writes
    // The column numbers are taken from `a` but used with `b` as well, which works because both
    // records are opened on the same file.
    int name = a.indexOf(QStringLiteral("naz_po")), mail = a.indexOf(QStringLiteral("email"));
    a.write(name, QStringLiteral("Postaja A"));
    b.write(mail, QStringLiteral("b@lipa.si"));
    // Checked after B's write to another column. B still holds the old "Trgovina Lipa", so writing
    // its whole row would have put that name back; the test requires that only the written column
    // changes.
    EXPECT_EQ(stored(col::naz_po), QStringLiteral("Postaja A"));
    EXPECT_EQ(stored(col::email), QStringLiteral("b@lipa.si"));
    b.write(name, QStringLiteral("Postaja B")); // B never saw A's name: no conflict, B's write wins
    EXPECT_EQ(stored(col::naz_po), QStringLiteral("Postaja B"));
    EXPECT_EQ(stored(col::email), QStringLiteral("b@lipa.si"));
}

TEST_F(SettingsTest, SettingsAreWrittenAtOnceFromTheirControls) {
    station->logIn({QStringLiteral("1"), QStringLiteral("Admin"), 5});
    Nastavitev w(*station);
    show(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Nastavitev"));
    EXPECT_FALSE(w.isModal());

    auto* account = find<QLineEdit>(w, "racu_kon1");
    retype(account, QStringLiteral("1200kupci"));
    // Unlike sif_kol in the company window, which keeps small letters, an account code is turned
    // into capitals in the box, and the file gets the same capitals.
    EXPECT_EQ(account->text(), QStringLiteral("1200KUPCI")); // capitals as typed
    EXPECT_EQ(stored(col::racu_kon1), QStringLiteral("1200KUPCI"));
    retype(find(w, "pos_displa"), QStringLiteral("2"));
    EXPECT_EQ(stored(col::pos_displa), Decimal(2));
    retype(find(w, "pot_ulb"), QStringLiteral("ulb\\"));
    EXPECT_EQ(stored(col::pot_ulb), QStringLiteral("ulb/"));

    struct Check {
        const char* box;
        BoolCol column;
    } checks[] = {{"prenos_jt", col::prenos_jt}, {"prenosa_jt", col::prenosa_jt},
                  {"prenos_ir", col::prenos_ir}, {"zop_minus", col::zop_minus},
                  {"zop_check", col::zop_check}, {"zop_trak", col::zop_trak}};
    // Each box starts unchecked, so the space key has to store true and the click after it false.
    // That covers the keyboard and the mouse, and both directions of the change.
    for (const Check& k : checks) {
        auto* box = find<QCheckBox>(w, k.box);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_TRUE(stored(k.column)) << k.box;
        // Clicks 8 pixels from the left edge, on the box's own mark. The default point is the
        // middle of the widget, which in a wide check box can lie beyond its text, where a click
        // does nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_FALSE(stored(k.column)) << k.box;
    }
}

TEST_F(SettingsTest, EveryLedgerAccountIsALookupOfTheChartOfAccounts) {
    Nastavitev w(*station);
    show(w);
    QStringList accounts;
    // Three stems with the numbers 1 to 6 give 18 names, prev_kon1 to nalo_kon6.
    for (const char* stem : {"prev_kon", "racu_kon", "nalo_kon"})
        for (int n = 1; n <= 6; ++n)
            accounts << QString::fromLatin1(stem) + QString::number(n);
    for (const QString& a : accounts) {
        auto* box = find<QLineEdit>(w, a);
        // The object name belongs to the inner line edit, and the lookup that joins it with its
        // "..." button is the parent. The ASSERT stops the test before a null lookup is used on
        // the next line.
        auto* lookup = dynamic_cast<ui::Lookup*>(box->parentWidget());
        ASSERT_TRUE(lookup) << a.toStdString();
        EXPECT_EQ(lookup->list(), books::CodeList::Accounts);
    }
    // A code the chart lacks is stored as typed, and Tab goes on to "..."; one it has, to the next.
    auto* nalo1 = find<QLineEdit>(w, "nalo_kon1");
    auto* nalo2 = find<QLineEdit>(w, "nalo_kon2");
    retype(nalo1, QStringLiteral("9999"), Qt::Key_Tab);
    EXPECT_EQ(stored(col::nalo_kon1), QStringLiteral("9999"));
    // An unknown code leaves the clerk at the button that opens the picker; the known 1200 below
    // skips it and lands in nalo_kon2.
    EXPECT_EQ(QApplication::focusWidget(), &dynamic_cast<ui::Lookup*>(nalo1->parentWidget())->button());
    retype(nalo1, QStringLiteral("1200"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), nalo2);
    // "..." chooses in the account picker and writes its code into the column.
    ui::Lookup& racu5 = *dynamic_cast<ui::Lookup*>(find<QLineEdit>(w, "racu_kon5")->parentWidget());
    // pick() does not return until the picker is closed, so the keys that work the picker have to
    // be scheduled before the call. The timer fires inside the dialog's own event loop.
    QTimer::singleShot(50, [] {
        QWidget* picker = QApplication::activeModalWidget();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->objectName(), QStringLiteral("isci_kon"));
        QTest::keyClick(picker->focusWidget(), Qt::Key_Down); // into the grid, on the one account
        // The focus widget is asked for again because the Down key has just moved the focus from
        // the search field to the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    racu5.pick();
    EXPECT_EQ(stored(col::racu_kon5), QStringLiteral("1200"));
    EXPECT_EQ(racu5.box().text(), QStringLiteral("1200"));
}

TEST_F(SettingsTest, TheModeOfTradeIsOneOptionGroup) {
    Nastavitev w(*station);
    show(w);
    auto* retail = find<QRadioButton>(w, "nacin_pro_1");
    auto* wholesale = find<QRadioButton>(w, "nacin_pro_2");
    EXPECT_TRUE(retail->isChecked()); // a new table's default
    QTest::mouseClick(wholesale, Qt::LeftButton);
    EXPECT_EQ(stored(col::nacin_pro), Decimal(2));
    EXPECT_FALSE(retail->isChecked());
    wholesale->setFocus(Qt::TabFocusReason);
    // In the group an arrow key moves and chooses in one step, so the file changes without a click
    // or the space key.
    QTest::keyClick(wholesale, Qt::Key_Left);
    EXPECT_TRUE(retail->isChecked());
    EXPECT_EQ(stored(col::nacin_pro), Decimal(1));
    // Enter leaves the group for the next control, not for the other option.
    QTest::keyClick(retail, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("pos_displa"));

    // Neither 1 nor 2 stored (an older table): neither option shows chosen, and the group is still
    // one stop in the tab order.
    set(col::nacin_pro, Decimal(0));
    // The first window is still open and took its value earlier; a second one is built so that the
    // 0 just put in the file is read.
    Nastavitev older(*station);
    show(older);
    EXPECT_FALSE(find<QRadioButton>(older, "nacin_pro_1")->isChecked());
    EXPECT_FALSE(find<QRadioButton>(older, "nacin_pro_2")->isChecked());
    EXPECT_EQ(tabOrder(older, "prenos_ir", 3), QStringList({"prenos_ir", "pot_common", "pot_common_izberi"}));
    // Starts where the list above ended. Tab enters the group at nacin_pro_1 and the next Tab goes
    // to pos_displa, so nacin_pro_2 is never a stop of its own even when no option is chosen.
    EXPECT_EQ(tabOrder(older, "pot_common_izberi", 3),
              QStringList({"pot_common_izberi", "nacin_pro_1", "pos_displa"}));
    EXPECT_EQ(stored(col::nacin_pro), Decimal(0)); // looking is not choosing
}

TEST_F(SettingsTest, ThePrinterAndFolderButtonsWriteTheDialogsChoice) {
    Nastavitev w(*station);
    show(w);
    auto* printer = find<QPushButton>(w, "pos_print_izberi");
    auto* shown = find<QLineEdit>(w, "pos_print");
    // The queued answer stands in for the clerk's choice and has to be there before the click,
    // which asks for the dialog at once.
    prompts.expectDialog(Prompt::Printer, QStringLiteral("Epson TM-T20"));
    QTest::mouseClick(printer, Qt::LeftButton);
    EXPECT_EQ(stored(col::pos_print), QStringLiteral("Epson TM-T20"));
    EXPECT_EQ(shown->text(), QStringLiteral("Epson TM-T20"));
    prompts.expectDialog(Prompt::Printer, {}); // cancelled: receipts go to the default printer
    QTest::mouseClick(printer, Qt::LeftButton);
    EXPECT_EQ(prompts.last().start, QStringLiteral("Epson TM-T20")); // the dialog starts at the one chosen
    // Cancelling is not the same as changing nothing: it clears the printer chosen before, in the
    // file and in the box.
    EXPECT_EQ(stored(col::pos_print), QString());
    EXPECT_EQ(shown->text(), QString());

    auto* common = find<QPushButton>(w, "pot_common_izberi");
    prompts.expectDialog(Prompt::Folder, dir.filePath("common"));
    QTest::mouseClick(common, Qt::LeftButton);
    // The dialog gives an absolute folder without a closing slash; what is stored is relative to
    // the installation and ends in one.
    EXPECT_EQ(stored(col::pot_common), QStringLiteral("common/"));
    EXPECT_EQ(find<ui::MemoBox>(w, "pot_common")->toPlainText(), QStringLiteral("common/"));
    prompts.expectDialog(Prompt::Folder, {});
    QTest::mouseClick(common, Qt::LeftButton);
    // The stored "common/" is turned back into the full path for the dialog to start at.
    // Cancelling then clears the column, as it does for the printer.
    EXPECT_EQ(prompts.last().start, dir.filePath("common"));
    EXPECT_EQ(stored(col::pot_common), QString());
}

TEST_F(SettingsTest, TheTabOrderFollowsTheEye) {
    Poda company(*station);
    show(company);
    EXPECT_EQ(
        tabOrder(company, "naz_po", 32),
        QStringList({"naz_po",  "naz_po1",   "naz_po2",    "naz_po3",    "nas_po",    "nas_po1", "nas_po2",
                     "nas_po3", "posta_po",  "kraj_po",    "direktor_p", "tel_st",    "fax_st",  "www",
                     "email",   "davcna_st", "maticna_sr", "srg_st",     "st_vlozka", "sodisce", "kapital",
                     "zr_po",   "zr1_po",    "zr2_po",     "placa_kluc", "sif_dej",   "sif_kol", "nicle",
                     "pot_zop", "pot_ulb",   "pot_jt",     "pot_common"}));
    // The company window is modal and would keep the keyboard from the next window. The object
    // itself lives until the end of the test, so it has to be closed here.
    company.close();

    // Accounts the chart holds: "..." is no stop after them.
    QStringList accounts;
    {
        // The inner block ends the table's life before the settings window opens the same file.
        store::DbfTable t(poda(), &tables::poda);
        store::Row r = *t.read(1);
        for (const char* stem : {"prev_kon", "racu_kon", "nalo_kon"})
            for (int n = 1; n <= 6; ++n) {
                accounts << QString::fromLatin1(stem) + QString::number(n);
                // The column names are put together at run time, so the column is found by name in
                // the row's layout instead of through the constants in col.
                r.setValue(r.layout()->indexOf(accounts.back()), QStringLiteral("1200"));
            }
        t.update(r);
    }
    Nastavitev settings(*station);
    show(settings);
    EXPECT_EQ(tabOrder(settings, "prev_kon1", 18), accounts);
    // Begins at the last account, so the two lists join. The 17th stop is prev_kon1 again, which
    // shows that the order closes into a circle. For the receipt printer only the button is a
    // stop, not the box that shows its name.
    EXPECT_EQ(
        tabOrder(settings, "nalo_kon6", 17),
        QStringList({"nalo_kon6", "pot_jt", "pot_jt_izberi", "prenos_jt", "prenosa_jt", "pot_ulb",
                     "pot_ulb_izberi", "prenos_ir", "pot_common", "pot_common_izberi", "nacin_pro_1",
                     "pos_displa", "pos_print_izberi", "zop_minus", "zop_check", "zop_trak", "prev_kon1"}));
}

} // namespace
} // namespace zop::windows::shell
