// The groups, the bills of materials and the correction tool, driven by keys over a fresh installation.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "support/keys.h"
#include "support/shots.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/mover.h"
#include "ui/preview_print.h"
#include "windows/masterdata/siartigg.h"
#include "windows/masterdata/siartisest.h"
#include "windows/masterdata/sigrup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zop::windows::masterdata {
namespace {

using ui::Op;
namespace col = zop::col;

void showActive(QWidget& w) {
    w.resize(900, 520);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

using testing::shoot;

class Groups : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        // Group 1: an ordinary article of 200.00, one on special offer, one stocked with stock; A1 and
        // A2 of the fixture stay without a group.
        c->exec(
            "INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_gr, sif_da, mpcena_ar, popust_ar, webcena_ar, "
            "akcija_ar, skl_ar, sta_ar, sta_nab, povcena_ar) VALUES "
            "('G1', 'Lonec', '1', '1', 20000, 500, 19000, 0, 0, 0, 0, 0), "
            "('G2', 'Ponev', '1', '1', 10000, 500, 7000, 1, 0, 0, 0, 0), "
            "('G3', 'Krožnik', '1', '1', 11900, 0, 11900, 0, 1, 5000, 5000, 800), "
            "('H1', 'Žlica', '2', '1', 500, 0, 500, 0, 0, 0, 0, 0)");
    }
    void enter(const QString& text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        testing::type(w, text);
        QTest::keyClick(w, Qt::Key_Return);
    }
    void retype(QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        enter(text);
    }
    QStringList rows(const char* sql) {
        QStringList out;
        store::Statement st = c->prepare(sql);
        while (st.step())
            out << st.text(0);
        return out;
    }
    QStringList web() {
        return rows("SELECT sif_ar || ' ' || popust_ar || ' ' || webcena_ar || ' ' || pcena_ar FROM arti "
                    "WHERE sif_gr <> '' ORDER BY sif_ar");
    }
};

TEST_F(Groups, AGroupsDiscountGoesIntoItsArticlesWithTheGroupsRowOrNotAtAll) {
    Sigrup w(*station);
    showActive(w);
    auto* discount = w.findChild<QWidget*>(QStringLiteral("popust_gr"));
    ASSERT_NE(discount, nullptr);

    // 25 % into group 1: the offer keeps its web price; 200.00 becomes 150.00.
    w.run(Op::Uredi);
    EXPECT_FALSE(w.keyField()->widget()->isEnabled());
    retype(discount, "25");
    prompts.expect("Spremenim popust za internet za vse artikle?", Answer::Yes, "Pozor");
    w.run(Op::Save);
    EXPECT_EQ(prompts.last().icon, Icon::Stop);
    EXPECT_FALSE(w.editing());
    const QStringList pushed{"G1 2500 15000 0", "G2 2500 7000 0", "G3 2500 8925 0", "H1 0 500 0"};
    EXPECT_EQ(web(), pushed);

    // A new group whose code is taken: the group is refused, and so is the push it asked for.
    w.run(Op::New);
    prompts.expect("Šifra je prazna", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_EQ(QApplication::focusWidget(), w.keyField()->widget());
    enter("1");
    enter("Posoda");
    retype(discount, "40");
    prompts.expect("Spremenim popust za internet za vse artikle?", Answer::Yes)
        .expect("Šifra že obstaja", Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(web(), pushed);

    // Mended to a code of its own, and No: the articles stay, the pushed discounts did not linger.
    retype(w.keyField()->widget(), "posoda"); // capitals, four of them
    prompts.expect("Spremenim popust za internet za vse artikle?", Answer::No);
    w.run(Op::Save);
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(rows("SELECT sif_gr || ' ' || popust_gr FROM grup ORDER BY sif_gr"),
              QStringList({"1 2500", "POSO 4000"}));
    EXPECT_EQ(web(), pushed);
    EXPECT_TRUE(prompts.done());
    shoot(w, "sigrup");
}

TEST_F(Groups, TheGroupListAsksForItsLayoutEachTimeAndPrintsOnlyTheChosenGroups) {
    Sigrup w(*station);
    showActive(w);
    w.pages().setCurrentIndex(2);
    ASSERT_NE(w.printButton(QStringLiteral("Pregled")), nullptr);
    w.printButton(QStringLiteral("Pregled"))->click(); // nothing chosen: no dialog
    w.mover()->addAll();
    prompts.expectDialog(Prompt::OpenFile, {}); // cancelled: nothing printed
    w.printButton(QStringLiteral("Pregled"))->click();
    EXPECT_TRUE(prompts.done());
    shoot(w, "sigrup_izpisi");
}

// The component dialog, answered while it is open.
void inDialog(std::function<void(Sestvnos&)> act) {
    QTimer::singleShot(0, [act] {
        auto* d = dynamic_cast<Sestvnos*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

TEST_F(Groups, AComponentIsAddedThroughItsDialogAndGoesWithTheArticlesFlagOrNotAtAll) {
    Siartisest w(*station);
    showActive(w);
    // Opened in the browse state: the code box, the grid and the prints work, Dodaj does not.
    EXPECT_TRUE(w.codeBox().isEnabled());
    EXPECT_TRUE(w.tiskButton().isEnabled());
    EXPECT_TRUE(w.grid().isEnabled());
    EXPECT_TRUE(w.grid().horizontalHeader()->isEnabled()); // the headings go with their grid
    EXPECT_FALSE(w.dodaj().isEnabled());
    EXPECT_TRUE(w.codeBox().enter("NI")); // not in the list: no article, nothing made
    EXPECT_TRUE(w.articles().atEnd());
    EXPECT_EQ(w.grid().model()->rowCount(), 0);
    EXPECT_EQ(one("SELECT count(*) FROM arti"), "6");
    EXPECT_TRUE(w.codeBox().enter("G1"));
    EXPECT_EQ(w.windowTitle(), "Lonec");
    w.run(Op::Uredi);

    // Closed by its close box: nothing added. Then the two refusals, then 0.5 of G2.
    inDialog([](Sestvnos& d) { d.reject(); });
    w.dodaj().click();
    EXPECT_EQ(w.grid().model()->rowCount(), 0);
    EXPECT_FALSE(w.articles()[col::sestavljen]);
    prompts.expect("Vnesi artikel", Answer::Ok, "Napaka").expect("Vnesi količino", Answer::Ok, "Napaka");
    inDialog([](Sestvnos& d) {
        d.zapisi().click();
        d.article().setFocus();
        d.article().setCurrentIndex(d.article().findText("G2", Qt::MatchStartsWith));
        emit d.article().activated(d.article().currentIndex());
        EXPECT_EQ(d.name().text().trimmed(), "Ponev");
        d.zapisi().click();
        EXPECT_EQ(d.focusWidget(), &d.quantity());
        d.quantity().selectAll();
        testing::type(&d.quantity(), "0.5");
        d.zapisi().click();
    });
    w.dodaj().click();
    EXPECT_EQ(w.grid().model()->rowCount(), 1);
    EXPECT_TRUE(w.articles()[col::sestavljen]);

    // Undo: neither the component nor the flag.
    w.run(Op::Undo);
    EXPECT_EQ(one("SELECT count(*) FROM sest"), "0");
    EXPECT_FALSE(w.articles()[col::sestavljen]);
    EXPECT_TRUE(prompts.done());
}

// The editor holds the article table whole: the toolbar's delete of an article waits for Save, Undo
// brings it back, and a deletion still held is asked about when the window closes.
TEST_F(Groups, ADeletedArticleWaitsForSaveAndUndoBringsItBack) {
    logIn(3);
    auto stored = [&] { return one("SELECT count(*) FROM arti"); };
    Siartisest w(*station);
    showActive(w);
    w.run(Op::Uredi);
    w.run(Op::Undo); // Delete comes with the first Save or Undo
    const std::int64_t shown = w.articles().count();
    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
    w.run(Op::Delete);
    EXPECT_EQ(w.articles().count(), shown - 1);
    EXPECT_EQ(stored(), "6"); // not written yet
    w.run(Op::Undo);
    EXPECT_EQ(w.articles().count(), shown);
    EXPECT_EQ(stored(), "6");

    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
    w.run(Op::Delete);
    ASSERT_TRUE(w.enabled(Op::Save));
    w.run(Op::Save);
    EXPECT_EQ(stored(), "5");

    prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
    w.run(Op::Delete);
    prompts.expect("Shranim podatke ?", Answer::Yes, "Izhod iz vnosa");
    EXPECT_TRUE(w.close());
    EXPECT_EQ(stored(), "4");
    EXPECT_TRUE(prompts.done());
}

TEST_F(Groups, ABillRefusedByAnotherStationsChangeIsSaidAndStaysToBeSavedAgain) {
    Siartisest w(*station);
    showActive(w);
    EXPECT_TRUE(w.codeBox().enter("G1"));
    w.run(Op::Uredi);
    inDialog([](Sestvnos& d) {
        d.article().setCurrentIndex(d.article().findText("H1", Qt::MatchStartsWith));
        emit d.article().activated(d.article().currentIndex());
        d.quantity().selectAll();
        testing::type(&d.quantity(), "2");
        d.zapisi().click();
    });
    w.dodaj().click();
    // Meanwhile another station marks the article composite by hand.
    c->exec("UPDATE arti SET sestavljen = 1 WHERE sif_ar = 'G1'");
    prompts.expect("Artikel G1: podatek sestavljen je medtem spremenila druga postaja. Nič ni shranjeno.",
                   Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(w.grid().model()->rowCount(), 1);
    EXPECT_EQ(one("SELECT count(*) FROM sest"), "0");
    shoot(w, "siartisest");

    // The same change held again over what is stored now: saved, the component with it.
    w.run(Op::Undo);
    w.run(Op::Uredi);
    inDialog([](Sestvnos& d) {
        d.article().setCurrentIndex(d.article().findText("H1", Qt::MatchStartsWith));
        emit d.article().activated(d.article().currentIndex());
        d.quantity().selectAll();
        testing::type(&d.quantity(), "2");
        d.zapisi().click();
    });
    w.dodaj().click();
    w.run(Op::Save);
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(rows("SELECT sif_ss || ' ' || sif_ar || ' ' || naz_ar || ' ' || kolicina FROM sest"),
              QStringList({"G1 H1 Žlica 2000"}));
    // A component another station changed meanwhile is named by both articles.
    w.run(Op::Uredi);
    w.grid().selectRow(0);
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w.brisi().click();
    c->exec("UPDATE sest SET kolicina = 3000");
    prompts.expect("Artikel G1, sestavina H1: podatek kolicina je medtem spremenila druga postaja. "
                   "Nič ni shranjeno.",
                   Answer::Ok, "Napaka");
    w.run(Op::Save);
    EXPECT_TRUE(w.editing());
    w.run(Op::Undo);
    // Deleting the last component leaves the article composite.
    w.run(Op::Uredi);
    w.grid().selectRow(0);
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w.brisi().click();
    w.run(Op::Save);
    EXPECT_EQ(one("SELECT count(*) || ' ' || (SELECT sestavljen FROM arti WHERE sif_ar = 'G1') FROM sest"),
              "0 1");
    EXPECT_TRUE(prompts.done());
}

// "Tisk" prints the current article's bill only, each under its article's name.
TEST_F(Groups, TiskPrintsTheCurrentArticlesBillOnly) {
    c->exec(
        "INSERT INTO sifranti.sest (sif_ss, sif_ar, naz_ar, kolicina) VALUES ('G1', 'H1', 'Žlica', 2000), "
        "('G2', 'H1', 'Žlica', 250)");
    Siartisest w(*station);
    showActive(w);
    EXPECT_TRUE(w.codeBox().enter("G2"));
    const QString pdf = dir.filePath("sest.pdf");
    station->printDialog = [pdf](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    w.tiskButton().click();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Ponev")) << printed.toStdString(); // the header, from the article
    EXPECT_TRUE(printed.contains("0,250"));
    EXPECT_FALSE(printed.contains("Lonec"));
    EXPECT_TRUE(prompts.done());
}

TEST_F(Groups, TheCorrectionToolRepricesWhatIsTypedAndPushesTheGroupsDiscount) {
    Siartigg w(*station);
    showActive(w);
    auto* model = w.grid().model();
    auto cell = [&](const QString& code, int column) {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString().trimmed() == code) return model->index(r, column);
        return QModelIndex();
    };
    enum { Sifra, Naziv, Grupa, Mpc, Popust, Web, Cenik, Akcija, Slika, PlusSlika, SlikaV, PlusV, Zaloga };
    EXPECT_EQ(model->rowCount(), 6); // every article until a group is chosen
    w.chooseGroup(0);
    EXPECT_EQ(model->rowCount(), 3);

    // A stocked article with stock: its retail and web prices refuse the cursor, its discount does not
    // and reprices from the unchanged retail price (119.00 at 19 %).
    EXPECT_FALSE(model->flags(cell("G3", Mpc)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(cell("G3", Web)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->setData(cell("G3", Popust), "10", Qt::EditRole));
    EXPECT_EQ(one("SELECT webcena_ar || ' ' || pcena_ar FROM arti WHERE sif_ar = 'G3'"), "10710 10000");
    // An offer's web price follows a typed retail price too.
    EXPECT_TRUE(model->setData(cell("G2", Mpc), "119", Qt::EditRole));
    EXPECT_EQ(one("SELECT webcena_ar || ' ' || pcena_ar FROM arti WHERE sif_ar = 'G2'"), "11305 10000");
    // Stock typed: the quantity alone.
    EXPECT_TRUE(model->setData(cell("G3", Zaloga), "12", Qt::EditRole));
    EXPECT_EQ(one("SELECT sta_ar || ' ' || sta_nab || ' ' || povcena_ar FROM arti WHERE sif_ar = 'G3'"),
              "12000 5000 800");

    // The push: every article of the group, the offer's web price kept, the net prices anew.
    c->exec("UPDATE arti SET pcena_ar = 1 WHERE sif_gr = '1'");
    w.discount().setFocus();
    QTest::keyClick(&w.discount(), Qt::Key_A, Qt::ControlModifier);
    prompts.expect("Spremenim popust za internet za vse artikle?", Answer::Yes, "Pozor");
    enter("20");
    EXPECT_EQ(web(), QStringList(
                         {"G1 2000 16000 16807", "G2 2000 11305 10000", "G3 2000 9520 10000", "H1 0 500 0"}));
    // "+": the fixed picture names; a cancelled picture dialog changes nothing.
    QTest::mouseClick(w.grid().viewport(), Qt::LeftButton, {},
                      w.grid().visualRect(cell("G1", PlusSlika)).center());
    prompts.expectDialog(Prompt::OpenFile, {});
    QTest::mouseClick(w.grid().viewport(), Qt::LeftButton, {},
                      w.grid().visualRect(cell("G1", SlikaV)).center());
    EXPECT_EQ(one("SELECT slika_ar || '|' || slika_arv FROM arti WHERE sif_ar = 'G1'"), "SLIKE\\G1.gif|");
    w.showAll();
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_TRUE(prompts.done());
    shoot(w, "siartigg");
}

} // namespace
} // namespace zop::windows::masterdata
