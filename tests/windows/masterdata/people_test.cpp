// The partners, the users and the chart of accounts, driven by keys over a fresh installation.
#include "books/console/firm.h"
#include "books/login.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/password.h"
#include "report/layout.h"
#include "report/report.h"
#include "store/cursor.h"
#include "store/table.h"
#include "support/keys.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/boxes.h"
#include "ui/child_window.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/mover.h"
#include "ui/preview_print.h"
#include "ui/review_grid.h"
#include "windows/masterdata/accounts.h"
#include "windows/masterdata/partners.h"
#include "windows/masterdata/users.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace zop::windows::masterdata {
namespace {

using ui::Op;
namespace col = zop::col;

void showActive(QWidget& w) {
    w.resize(1100, 640);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

using testing::shoot;

// The next modal window (a preview) is closed as soon as it shows.
void closeNextModal() {
    QTimer::singleShot(0, [] {
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
}

class People : public books::test::FirmTest {
protected:
    void enter(const QString& text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        testing::type(w, text);
        QTest::keyClick(w, Qt::Key_Return);
    }
    // Clears the code box and types a code into it, leaving with Enter.
    void code(ui::Lookup& l, const QString& text) {
        l.box().setFocus();
        l.box().clear();
        enter(text);
    }
    void choose(ui::ListBox& list, int index) {
        list.setFocus();
        list.setCurrentIndex(index);
        QTest::keyClick(&list, Qt::Key_Return);
    }
    QStringList column(const char* sql) {
        QStringList out;
        store::Statement st = c->prepare(sql);
        while (st.step())
            out << st.text(0).trimmed();
        return out;
    }
};

// ---- Partners

TEST_F(People, NewProposesTheHighestLeadingNumberPlusOne) {
    struct Case {
        const char* inserted;
        const char* proposed;
    };
    for (const Case& k : {Case{"", "1"}, Case{"('1'), ('2'), ('17A'), ('ABC')", "18"}}) {
        c->exec("DELETE FROM sifranti.part");
        if (*k.inserted) c->exec(("INSERT INTO sifranti.part (sif_pp) VALUES " + std::string(k.inserted)));
        Sipart w(*station);
        showActive(w);
        w.run(Op::New);
        EXPECT_FALSE(w.editing()) << k.inserted; // the row comes when the proposal is confirmed
        EXPECT_EQ(w.codeBox().box().text(), k.proposed) << k.inserted;
        EXPECT_EQ(w.codeBox().box().cursorPosition(), 0);
        EXPECT_FALSE(w.codeBox().box().hasSelectedText());
        EXPECT_EQ(QApplication::focusWidget(), &w.codeBox().box());
    }
}

// The proposal stands as it is shown, yet a code typed or scanned after New replaces it; a key that
// moves the caret first keeps it.
TEST_F(People, ACodeTypedAfterNewReplacesTheProposal) {
    c->exec("INSERT INTO sifranti.part (sif_pp) VALUES ('1'), ('2')");
    for (auto [move, shown] : {std::pair{Qt::Key_unknown, "25"}, std::pair{Qt::Key_End, "325"}}) {
        Sipart w(*station);
        showActive(w);
        w.run(Op::New);
        if (move != Qt::Key_unknown) QTest::keyClick(&w.codeBox().box(), move);
        testing::type(&w.codeBox().box(), QStringLiteral("25"));
        EXPECT_EQ(w.codeBox().box().text(), QString::fromLatin1(shown));
        w.codeBox().box().clear(); // nothing to add when the window closes
    }
}

TEST_F(People, APartnerIsFoundOrAddedByItsCodeAndEveryChangeIsWrittenAtOnce) {
    c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, sif_va, tip_pp) VALUES ('5', 'Kovač d.o.o.', '30', "
            "'131')");
    Sipart w(*station);
    showActive(w);
    EXPECT_EQ(w.windowTitle(), "Kovač d.o.o.");
    EXPECT_EQ(w.findChild<ui::ListBox*>("tip_pp")->currentText(), "Enote lokalne države");
    EXPECT_TRUE(w.codeBox().isEnabled());
    EXPECT_TRUE(w.review().isEnabled());

    // A code the list lacks, answered No: nothing added, no partner shown.
    prompts.expect("Želiš dodati zapis ?", Answer::No, "Dodajanje");
    code(w.codeBox(), "77");
    EXPECT_TRUE(w.rows().atEnd());
    EXPECT_EQ(column("SELECT count(*) FROM sifranti.part"), QStringList{"1"});
    // An existing code: shown without a question.
    code(w.codeBox(), "5");
    EXPECT_EQ(w.rows()[col::naz_pp], "Kovač d.o.o.");

    // Yes: the partner is stored there and then, and the window edits it with the code box off.
    prompts.expect("Želiš dodati zapis ?", Answer::Yes, "Dodajanje");
    code(w.codeBox(), "k9");
    EXPECT_TRUE(w.editing());
    EXPECT_FALSE(w.codeBox().isEnabled());
    EXPECT_FALSE(w.review().isEnabled());
    EXPECT_EQ(column("SELECT sif_pp FROM sifranti.part ORDER BY sif_pp"), QStringList({"5", "K9"}));
    enter("Breza");
    EXPECT_EQ(column("SELECT naz_pp FROM sifranti.part WHERE sif_pp = 'K9'"), QStringList{"Breza"});

    // The payment term is required; "Kopiraj" fills the payer block from the supplier's.
    prompts.expect("Šifra valute je obvezna", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<ui::ListBox*>("sif_va"));
    choose(*w.findChild<ui::ListBox*>("sif_va"), 0);
    w.copyButton().click();
    EXPECT_EQ(column("SELECT naz_pl_pp || '|' || sif_va FROM sifranti.part WHERE sif_pp = 'K9'"),
              QStringList{"Breza|30"});
    w.run(Op::Save);
    EXPECT_FALSE(w.editing());
    EXPECT_TRUE(w.codeBox().isEnabled());
    EXPECT_TRUE(w.review().isEnabled());

    // Undo takes nothing back: the partner and its changes stay.
    w.run(Op::Uredi);
    EXPECT_FALSE(w.codeBox().isEnabled());
    w.findChild<QWidget*>("naz_pp")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    enter("Breza d.d.");
    w.run(Op::Undo);
    EXPECT_EQ(column("SELECT naz_pp FROM sifranti.part WHERE sif_pp = 'K9'"), QStringList{"Breza d.d."});
    EXPECT_TRUE(w.codeBox().isEnabled());
    EXPECT_TRUE(prompts.done());
    shoot(w, "sipart");
}

// As the main window opens it: every field of "Vnos" stands at its full height, not squeezed to
// what the page asked for before all its fields were there.
TEST_F(People, InTheMainWindowThePartnersFieldsStandAtTheirFullHeight) {
    c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, sif_va) VALUES ('1', 'Žaga Mlin', '30')");
    testing::MainArea shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.main));
    QMdiArea* area = shown.area;
    auto* w = new Sipart(*station);
    ui::showChild(*area, w);
    QApplication::processEvents();
    int looked = 0;
    for (QLineEdit* e : w->pages().widget(0)->findChildren<QLineEdit*>()) {
        if (!e->isVisible()) continue;
        ++looked;
        EXPECT_GE(e->height(), e->sizeHint().height()) << e->objectName().toStdString();
    }
    EXPECT_GT(looked, 20);
    shoot(*w, "sipart_glavno_okno");
}

TEST_F(People, EnvelopesAreMarkedInTheGridAndPrintedForTheMarkedPartnersOnly) {
    c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp, sif_va, izbira_pp) VALUES "
            "('1', 'Žaga Mlin', 'Cesta 1', 4000, 'Kranj', '30', 1), ('2', 'Žaga Mlin', 'Pot 2', 1000, "
            "'Ljubljana', '30', 0), ('3', 'Čebelar', 'Trg 3', 3000, 'Celje', '30', 1)");
    Sipart w(*station);
    showActive(w);
    w.run(Op::Uredi); // the envelope page follows the edit state
    w.pages().setCurrentIndex(3);
    const int account = 5;
    auto marks = [&] { return column("SELECT sif_pp FROM sifranti.part WHERE izbira_pp ORDER BY sif_pp"); };
    w.envelopes().horizontalHeader()->sectionClicked(account);
    EXPECT_EQ(marks(), QStringList{"2"});
    w.envelopes().horizontalHeader()->sectionClicked(account);
    EXPECT_EQ(marks(), QStringList({"1", "3"}));
    shoot(w, "sipart_kuverte");

    // "Tisk": the layout chosen in the dialog, one envelope per marked partner.
    const QString pdf = dir.filePath("kuverte.pdf");
    station->printDialog = [pdf](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    prompts.expectDialog(Prompt::OpenFile, QDir(report::Finder::shipped()).filePath("kuverta.frx"));
    w.printEnvelopes(true);
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(printed.count(QChar('\f')), 2);
    EXPECT_TRUE(printed.contains("4000 KRANJ") && printed.contains("3000 CELJE")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("LJUBLJANA"));

    // The print page offers names and follows the two states; a name two partners share prints both.
    w.run(Op::Undo);
    w.pages().setCurrentIndex(2);
    EXPECT_FALSE(w.printButton()->isEnabled());
    w.run(Op::Uredi);
    EXPECT_TRUE(w.printButton()->isEnabled());
    EXPECT_EQ(w.mover()->lstSource().count(), 3);
    EXPECT_EQ(w.mover()->lstSource().item(0)->text(), "Žaga Mlin");
    w.mover()->lstSource().item(0)->setSelected(true);
    w.mover()->addSelected();
    closeNextModal();
    w.printButton()->click();

    // Ordered by name on the envelope page, a code typed still finds its partner.
    w.pages().setCurrentIndex(3);
    w.envelopes().horizontalHeader()->sectionClicked(1);
    w.run(Op::Undo);
    w.pages().setCurrentIndex(0);
    showActive(w); // the preview had the focus
    code(w.codeBox(), "3");
    EXPECT_EQ(w.windowTitle(), "Čebelar");
    EXPECT_TRUE(prompts.done());
}

// ---- Users

TEST_F(People, AUserKeepsOnlyTheHashOfTheUpperCasedPasswordAndAnUntouchedFieldKeepsIt) {
    Siupor w(*station);
    showActive(w);
    EXPECT_TRUE(w.windowTitle().isEmpty());
    w.run(Op::New);
    w.run(Op::Undo);
    EXPECT_EQ(column("SELECT count(*) FROM sifranti.upor"), QStringList{"2"});

    w.run(Op::New);
    prompts.expect("Šifra uporabnika je obvezen podatek", Answer::Ok, "Napaka");
    w.run(Op::Save);
    enter("ab");
    enter("mojca");
    enter("tajno");
    EXPECT_TRUE(w.passwordBox().text() == "TAJNO");
    choose(*w.findChild<ui::ListBox*>("sto_up"), 3);
    w.run(Op::Save);
    EXPECT_FALSE(w.editing());
    EXPECT_TRUE(w.passwordBox().text().isEmpty()); // never the stored one
    const QString hash = one("SELECT ges_up FROM sifranti.upor WHERE sif_up = 'AB'");
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_EQ(one("SELECT naz_up || ' ' || sto_up FROM sifranti.upor WHERE sif_up = 'AB'"), "MOJCA 5");
    for (const char* typed : {"tajno", "TAJNO", "TaJnO"})
        EXPECT_TRUE(books::login::check(*station, "AB", typed).has_value()) << typed;
    EXPECT_FALSE(books::login::check(*station, "AB", "tajna").has_value());

    // Editing the name alone keeps the password; a level the list lacks stays as stored.
    c->exec("UPDATE sifranti.upor SET sto_up = 4 WHERE sif_up = 'AB'");
    w.rows().refresh();
    w.refresh();
    EXPECT_EQ(w.findChild<ui::ListBox*>("sto_up")->currentIndex(), -1);
    w.run(Op::Uredi);
    EXPECT_FALSE(w.keyField()->widget()->isEnabled());
    w.findChild<QWidget*>("naz_up")->setFocus();
    enter("MOJCA K");
    w.passwordBox().setFocus();
    QTest::keyClick(&w.passwordBox(), Qt::Key_Return);
    w.findChild<ui::ListBox*>("sto_up")->setFocus();
    QTest::keyClick(w.findChild<ui::ListBox*>("sto_up"), Qt::Key_Return);
    w.run(Op::Save);
    EXPECT_EQ(one("SELECT ges_up FROM sifranti.upor WHERE sif_up = 'AB'"), hash);
    EXPECT_EQ(one("SELECT naz_up || ' ' || sto_up FROM sifranti.upor WHERE sif_up = 'AB'"), "MOJCA K 4");

    // A code that exists is refused.
    w.run(Op::New);
    enter("ab");
    prompts.expect("Šifra že obstaja", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_TRUE(w.editing());
    w.run(Op::Undo);
    EXPECT_TRUE(prompts.done());
    shoot(w, "siupor");
}

TEST_F(People, TheUserListPrintsNamesAndLevelsAndNeverAPassword) {
    auto upor = installation->open(*c, data(), tables::upor);
    report::RowVector rows(upor->select({}), upor->layout());
    report::Input in;
    in.rows = &rows;
    report::Report r(report::loadLayout("UPOR", report::Finder()), in, report::Medium::Text);
    const QString text = r.text();
    EXPECT_TRUE(text.contains("Prodajalka") && text.contains("Prodajalec")) << text.toStdString();
    EXPECT_FALSE(text.contains("argon")) << text.toStdString();
}

// ---- Chart of accounts

class Accounts : public People {
protected:
    void SetUp() override {
        People::SetUp();
        c->exec("INSERT INTO sifranti.kopl (sif_kon, naz_kon, sif_skon) VALUES ('1200', 'KUPCI', '120'), "
                "('7600', 'PRIHODKI', '760')");
    }
};

TEST_F(Accounts, AnAccountIsFoundOrAddedAndEveryHeldAccountIsCheckedOnSave) {
    Sikopl w(*station);
    showActive(w);
    EXPECT_TRUE(w.missing().isEmpty());
    EXPECT_EQ(w.windowTitle(), "KUPCI");
    EXPECT_TRUE(w.accountBox().isEnabled()); // in the browse state too
    code(w.accountBox(), "7600");
    EXPECT_EQ(w.windowTitle(), "PRIHODKI");

    // An empty code confirmed with Yes: refused on Save, dropped by Undo.
    prompts.expect("Želiš dodati zapis ?", Answer::Yes, "Dodajanje");
    code(w.accountBox(), "");
    EXPECT_TRUE(w.editing());
    prompts.expect("Šifra Konta je obvezen podatek", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_EQ(QApplication::focusWidget(), &w.accountBox().box());
    w.run(Op::Undo);
    EXPECT_EQ(w.rows().count(), 2);

    // A new account without a synthetic one, left for another account: Save goes back to it.
    prompts.expect("Želiš dodati zapis ?", Answer::Yes, "Dodajanje");
    code(w.accountBox(), "2600");
    enter("vstopni ddv");
    code(w.accountBox(), "1200");
    EXPECT_EQ(w.windowTitle(), "KUPCI");
    prompts.expect("Šifra Sintetičnega konta je obvezen podatek", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_EQ(w.windowTitle(), "VSTOPNI DDV");
    EXPECT_EQ(QApplication::focusWidget(), &w.syntheticList());
    const int at = w.syntheticList().findText("260");
    ASSERT_GE(at, 0);
    choose(w.syntheticList(), at);
    w.run(Op::Save);
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(
        column("SELECT sif_kon || ' ' || naz_kon || ' ' || sif_skon FROM sifranti.kopl ORDER BY sif_kon"),
        QStringList({"1200 KUPCI 120", "2600 VSTOPNI DDV 260", "7600 PRIHODKI 760"}));

    shoot(w, "sikopl");
    // The print page offers the codes.
    w.pages().setCurrentIndex(2);
    EXPECT_EQ(w.mover()->lstSource().item(1)->text(), "2600");
    EXPECT_TRUE(prompts.done());
}

TEST_F(Accounts, WithoutTheLedgerTheChartOpensSaysWhatIsMissingAndCanBeRead) {
    c.reset();
    ASSERT_TRUE(QFile::remove(installation->jt()));
    c = installation->connect(data());
    books::Station without(*installation, data(), *c, prompts);
    without.logIn({"1", "Test", 5});
    Sikopl w(without);
    showActive(w);
    EXPECT_TRUE(w.missing().contains("jt.dbc")) << w.missing().toStdString();
    EXPECT_EQ(w.syntheticList().currentText(), "120"); // the stored code, as it is
    shoot(w, "sikopl_brez_glavne_knjige");
    w.run(Op::Next);
    EXPECT_EQ(w.windowTitle(), "PRIHODKI");
    EXPECT_EQ(w.review().view().model()->rowCount(), 2);
    w.pages().setCurrentIndex(2);
    w.mover()->addAll();
    closeNextModal();
    w.printButton()->click();
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::masterdata
