// The small code lists, driven by keys over a fresh installation.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/mover.h"
#include "ui/preview.h"
#include "ui/preview_print.h"
#include "ui/review_grid.h"
#include "windows/masterdata/code_list_fixture.h"
#include "windows/masterdata/siobre.h"
#include "windows/masterdata/small_lists.h"

#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace zop::windows::masterdata {
namespace {

using namespace test;
using ui::Op;
namespace col = zop::col;

class SmallLists : public CodeListTest {
protected:
    // "Izpis": what the preview shows, printed from it into a PDF and read back; empty when no
    // preview opened.
    QString printed(ui::CodeListWindow& w) {
        const QString pdf = dir.filePath("izpis.pdf");
        QFile::remove(pdf);
        const ui::PrintDialog saved = station->printDialog;
        station->printDialog = [&](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        QTimer closer; // dies with this call, so it never closes a later preview
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<ui::PreviewDialog*>(QApplication::activeModalWidget())) {
                d->print();
                d->reject();
            }
        });
        closer.start(0);
        w.printButton()->click();
        station->printDialog = saved;
        if (!QFile::exists(pdf)) return {};
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        text.waitForFinished();
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    void choose(ui::Mpmover& mover, const QStringList& codes) {
        for (const QString& code : codes)
            mover.lstSource().findItems(code, Qt::MatchExactly).value(0)->setSelected(true);
        mover.addSelected();
    }
};

// A list whose layout is shipped nowhere.
class Unshipped : public ui::CodeListWindow {
public:
    explicit Unshipped(books::Station& s)
        : CodeListWindow(s, QStringLiteral("sistm"), tables::stm, QStringLiteral("sif_sm")) {
        text("Šifra", col::sif_sm);
        reviewWith({{"Šifra", col::sif_sm}});
        printsWith("NIKJER");
        opened();
    }
};

TEST_F(SmallLists, ANewTaxRateIsRequiredUniqueAndStoredAsTyped) {
    Sidavk w(*station);
    showActive(w);
    EXPECT_EQ(w.rows()[col::sif_da].trimmed(), "1"); // the first code
    EXPECT_FALSE(w.keyField()->widget()->isEnabled());
    EXPECT_FALSE(w.supplies(Op::Tisk));

    // New, then Undo: the list stays as it was.
    w.run(Op::New);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(QApplication::focusWidget(), w.keyField()->widget());
    w.run(Op::Undo);
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(w.rows().count(), 3);

    // Empty code, then a code that exists: refused, the edit state and the held row stay.
    w.run(Op::New);
    prompts.expect("Šifra Tarifne številke je obvezen podatek", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_EQ(prompts.last().icon, Icon::Stop);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(QApplication::focusWidget(), w.keyField()->widget());
    enter("BREZ");
    enter("NIČ");
    enter("0");
    prompts.expect("Šifra že obstaja", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(rows("SELECT sif_da FROM davk ORDER BY sif_da"), QStringList({"1", "2", "BREZ"}));

    // Mended to a lower-case code: stored as typed, not the "BREZ" the hand-overs know.
    w.keyField()->widget()->setFocus();
    QTest::keyClick(w.keyField()->widget(), Qt::Key_A, Qt::ControlModifier);
    enter("brez");
    w.run(Op::Save);
    EXPECT_FALSE(w.editing());
    EXPECT_FALSE(w.keyField()->widget()->isEnabled());
    EXPECT_EQ(rows("SELECT sif_da FROM davk ORDER BY sif_da"), QStringList({"1", "2", "BREZ", "brez"}));
    EXPECT_EQ(rows("SELECT naz_da || ' ' || stopnja_da FROM davk WHERE sif_da = 'brez'"),
              QStringList({"NIČ 0"}));

    // Uredi changes the name, never the code.
    w.run(Op::Uredi);
    EXPECT_FALSE(w.keyField()->widget()->isEnabled());
    w.run(Op::Undo);
    EXPECT_TRUE(prompts.done());
    shootPages(w, "sidavk");
}

// Save, Undo and Delete stay off at opening for every level; a level-3 user gets Delete after the
// first Save or Undo.
TEST_F(SmallLists, AListOpensWithSaveUndoAndDeleteOff) {
    for (int level : {3, 5}) {
        logIn(level);
        Sidavk w(*station);
        showActive(w);
        for (Op op : {Op::Save, Op::Undo, Op::Delete})
            EXPECT_FALSE(w.enabled(op)) << level << ' ' << int(op);
        EXPECT_TRUE(w.enabled(Op::Uredi));
        EXPECT_TRUE(w.enabled(Op::New));
        EXPECT_FALSE(w.keyField()->widget()->isEnabled());
        w.run(Op::Uredi);
        w.run(Op::Undo);
        EXPECT_TRUE(w.enabled(Op::Undo));
        EXPECT_EQ(w.enabled(Op::Delete), level == 3) << level;
    }
}

// A deletion waits for the next Save: Undo brings the row back; Save, or Yes when the window
// closes, writes it.
TEST_F(SmallLists, ADeletedRowWaitsForSaveAndUndoBringsItBack) {
    logIn(3);
    auto codes = [&] { return rows("SELECT sif_da FROM davk ORDER BY sif_da"); };
    const QStringList all = codes();
    ASSERT_EQ(all, QStringList({"1", "2", "BREZ"}));
    Sidavk w(*station);
    showActive(w);
    w.run(Op::Uredi);
    w.run(Op::Undo);
    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
    w.run(Op::Delete);
    EXPECT_EQ(w.rows()[col::sif_da].trimmed(), "2");
    EXPECT_EQ(codes(), all); // not written yet
    w.run(Op::Undo);
    EXPECT_EQ(w.rows().count(), 3);
    EXPECT_EQ(codes(), all);
    w.run(Op::First);

    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
    w.run(Op::Delete);
    ASSERT_TRUE(w.enabled(Op::Save));
    w.run(Op::Save);
    EXPECT_EQ(codes(), QStringList({"2", "BREZ"}));

    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
    w.run(Op::Delete);
    prompts.expect("Shranim podatke ?", Answer::Yes, "Izhod iz vnosa");
    EXPECT_TRUE(w.close());
    EXPECT_EQ(codes(), QStringList({"BREZ"}));
    EXPECT_TRUE(prompts.done());
}

TEST_F(SmallLists, OnlyThePaymentTermsNameTurnsToCapitalsAndTheReviewShowsEveryRow) {
    Sivalu w(*station);
    showActive(w);
    EXPECT_EQ(w.windowTitle(), "Šifrant valute");
    w.run(Op::New);
    enter("k15");
    enter("kratka");
    enter("15");
    w.run(Op::Save);
    EXPECT_EQ(rows("SELECT sif_va || '|' || naz_va || '|' || dni_va FROM valu ORDER BY sif_va"),
              QStringList({"30|30 DNI|30", "k15|KRATKA|15"}));
    w.pages().setCurrentIndex(1); // the review reads its rows when it is shown
    EXPECT_EQ(w.review().view().model()->rowCount(), 2);
    EXPECT_EQ(w.review().view().model()->headerData(2, Qt::Horizontal).toString(), "Valuta dni");
    shootPages(w, "sivalu");

    // A currency's code stays as typed too; its rate keeps ten decimals.
    Sideen d(*station);
    showActive(d);
    d.run(Op::New);
    enter("usd");
    enter("1.242,7490000001");
    d.run(Op::Save);
    EXPECT_EQ(rows("SELECT sif_de FROM deen ORDER BY sif_de"), QStringList({"EUR", "SIT", "usd"}));
    EXPECT_EQ(d.rows()[col::tecaj_de], Decimal::mustParse("1242.7490000001"));
    // The review shows the rate whole, its ten decimals and all.
    d.pages().setCurrentIndex(1);
    QTableView& review = d.review().view();
    const QString rate = review.model()->data(review.model()->index(2, 1)).toString();
    EXPECT_GE(review.columnWidth(1), review.fontMetrics().horizontalAdvance(rate) + 6) << rate.toStdString();
    shootPages(d, "sideen");
}

// The review chooses the current row, in the edit state too; Save writes every held row, so a new
// row left there without its code refuses it and is shown.
TEST_F(SmallLists, ARowLeftThroughTheReviewWithoutItsCodeRefusesTheSave) {
    Sivalu w(*station);
    showActive(w);
    w.run(Op::New);
    w.pages().setCurrentIndex(1);
    ui::ReviewGrid& review = w.review();
    // The new row, without a code, stands first; the stored one after it.
    QTest::keyClick(&review.view(), Qt::Key_Home);
    QTest::keyClick(&review.view(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(w.rows()[col::sif_va], "30");

    prompts.expect("Šifra je obvezna", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_TRUE(w.editing());
    EXPECT_TRUE(w.rows().isAdded()); // the row that lacks it is shown
    EXPECT_EQ(w.pages().currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w.keyField()->widget());
    EXPECT_EQ(rows("SELECT count(*) FROM valu"), QStringList{"1"});
    w.run(Op::Undo);
    EXPECT_TRUE(prompts.done());
}

TEST_F(SmallLists, CardsAreNumberedByTheWindowAndTheHighestFreedCodeComesBack) {
    logIn(3); // deleting needs level 3
    Sikart w(*station);
    showActive(w);
    EXPECT_EQ(w.mover(), nullptr); // no page "Izpisi"
    EXPECT_EQ(w.pages().count(), 2);
    for (const char* name : {"VISA", "MASTERCARD"}) {
        w.run(Op::New);
        prompts.expect("Ime je obvezno", Answer::Ok, "Napaka");
        w.run(Op::Save); // the name is required
        EXPECT_EQ(QApplication::focusWidget(), w.keyField()->widget());
        enter(name);
        w.run(Op::Save);
    }
    EXPECT_EQ(rows("SELECT kartica_vr || ' ' || kartica_ime FROM malokart ORDER BY kartica_vr"),
              QStringList({"1 VISA", "2 MASTERCARD"}));
    w.run(Op::Last);
    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes);
    w.run(Op::Delete);
    w.run(Op::New);
    EXPECT_EQ(w.rows()[col::kartica_vr], Decimal(2));
    // The name can be changed in the edit state, the code never.
    enter("AMEX");
    w.run(Op::Save);
    w.run(Op::Uredi);
    EXPECT_TRUE(w.keyField()->widget()->isEnabled());
    w.run(Op::Undo);
    EXPECT_TRUE(prompts.done());
    shootPages(w, "sikart");
}

TEST_F(SmallLists, IzpisFillsTheChooserEachTimeAndPrintsOnlyWhatWasChosen) {
    Sistm w(*station);
    showActive(w);
    w.run(Op::New);
    enter("2");
    enter("Skladišče");
    w.run(Op::Save);
    w.pages().setCurrentIndex(2);
    ASSERT_NE(w.mover(), nullptr);
    EXPECT_EQ(w.mover()->lstSource().count(), 2);
    w.mover()->addAll();
    w.pages().setCurrentIndex(0);
    w.pages().setCurrentIndex(2); // shown again: emptied and filled anew
    EXPECT_EQ(w.mover()->lstSelected().count(), 0);
    EXPECT_EQ(w.mover()->lstSource().count(), 2);
    w.printButton()->click(); // nothing chosen: nothing happens, nothing is said
    EXPECT_TRUE(prompts.done());
    shootPages(w, "sistm");
}

TEST_F(SmallLists, IzpisPrintsExactlyTheChosenRowsInCodeOrder) {
    Sidavk w(*station);
    showActive(w);
    w.pages().setCurrentIndex(2);
    choose(*w.mover(), {"BREZ", "1"});
    const QString text = printed(w);
    EXPECT_TRUE(text.contains("Tarifne številke"));
    EXPECT_LT(text.indexOf("DDV 19 %"), text.indexOf("Brez DDV"));
    EXPECT_NE(text.indexOf("DDV 19 %"), -1);
    EXPECT_FALSE(text.contains("DDV 8 %"));
    EXPECT_TRUE(text.contains("Število tarifnih številk: 2"));
    EXPECT_TRUE(prompts.done());
}

TEST_F(SmallLists, ALayoutThatIsNowhereIsAskedForAndNoAnswerPrintsNothing) {
    Unshipped w(*station);
    showActive(w);
    w.pages().setCurrentIndex(2);
    w.mover()->addAll();
    prompts.expectDialog(Prompt::OpenFile, QString());
    EXPECT_EQ(printed(w), ""); // cancelled: nothing shown, nothing said
    EXPECT_EQ(prompts.last().title, " Poročilo");

    const QString mine = dir.filePath("moja.frx");
    QFile f(mine);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("title = \"Moja mesta\"\ncolumns = [{ title = \"Naziv\", value = \"naz_sm\" }]\n");
    f.close();
    prompts.expectDialog(Prompt::OpenFile, mine);
    const QString text = printed(w);
    EXPECT_TRUE(text.contains("Moja mesta"));
    EXPECT_TRUE(text.contains("Trgovina"));
    EXPECT_TRUE(prompts.done());
}

// Another station changes the row being edited: the refusal is said, the edit state and what was
// typed stay, and Undo shows the other station's value.
TEST_F(SmallLists, ARefusedWriteIsSaidAndTheEditStateStays) {
    c->exec("INSERT INTO malokart (kartica_vr, kartica_ime) VALUES (1, 'VISA')");
    c->exec("INSERT INTO sifranti.obre (datum_obr, realna, vrsta) VALUES ('2026-01-01', 1000, 365)");
    c->exec("INSERT OR REPLACE INTO stm (sif_sm, naz_sm) VALUES ('1', 'Trgovina')");
    struct Case {
        std::function<ui::CodeListWindow*()> open;
        const char *field, *typed, *kept, *other, *stored;
        const char* said = "druga postaja";
    };
    const Case cases[] = {
        {[&] { return new Sikart(*station); }, "kartica_ime", "VISA ELECTRON", "VISA ELECTRON",
         "UPDATE malokart SET kartica_ime = 'MAESTRO'", "MAESTRO"},
        {[&] { return new Siobre(*station); }, "realna", "5", "5,000",
         "UPDATE sifranti.obre SET realna = 7000", "7,000"},
        // A list that refuses a taken code says a change as a change, by the row's code.
        {[&] { return new Sidavk(*station); }, "naz_da", "DDV", "DDV",
         "UPDATE sifranti.davk SET naz_da = 'drugi'", "drugi",
         "Podatek naz_da zapisa s šifro 1 je medtem spremenila druga postaja. Nič ni shranjeno."},
        {[&] { return new Sistm(*station); }, "naz_sm", "Skladišče", "Skladišče",
         "UPDATE stm SET naz_sm = 'Blagajna'", "Blagajna",
         "Podatek naz_sm zapisa s šifro 1 je medtem spremenila druga postaja. Nič ni shranjeno."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        std::unique_ptr<ui::CodeListWindow> w(k.open());
        showActive(*w);
        w->run(Op::Uredi);
        auto* field = w->findChild<QLineEdit*>(k.field);
        field->setFocus();
        retype(k.typed);
        c->exec(k.other);
        prompts.expect(QString::fromUtf8(k.said), Answer::Ok, "Napaka");
        w->run(Op::Save);
        EXPECT_TRUE(w->editing());
        EXPECT_EQ(field->text().trimmed(), k.kept);
        w->run(Op::Undo);
        EXPECT_EQ(field->text().trimmed(), k.stored);
        EXPECT_TRUE(prompts.done());
    }
}

} // namespace
} // namespace zop::windows::masterdata
