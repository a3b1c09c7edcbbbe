// The article window, driven by keys over a fresh installation with two articles and four groups.
#include "books/console/firm.h"
#include "books/masterdata/articles.h"
#include "books/schema/columns.h"
#include "report/report.h"
#include "store/cursor.h"
#include "store/row.h"
#include "support/windows.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/mover.h"
#include "ui/preview_print.h"
#include "ui/review_grid.h"
#include "windows/masterdata/picture_frame.h"
#include "windows/masterdata/siarti.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace zop::windows::masterdata {
namespace {

using testing::enter;
using ui::Op;
namespace col = zop::col;

// Drives one article window through keys, clicks and commands, then compares three views of an
// article: the window's fields, the cursor w->rows() with its held edits, and the table read over
// SQL. SetUp() gives both articles a tax number and a group, and open() shows the window once a
// test has prepared its own rows. An edit normally reaches the table only with Op::Save. Answers
// to message boxes and dialogs are queued in prompts before the step that raises them. The price
// list bounds are also tested alone, without a window.
class Articles : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        // Discounts are stored in hundredths: 1000 for group A reads back as 10, and 500 for AB as
        // 5.
        c->exec("INSERT INTO sifranti.grup (sif_gr, naz_gr, popust_gr) VALUES ('A', 'Hrana', 1000), "
                "('AB', 'Pijače', 500), ('B', 'Gospodinjstvo', 0), ('B1', 'Šivanje', 0)");
        // A1 and A2 already exist and are only updated. A1 is made a stocked article, which the
        // test of the locked prices relies on.
        c->exec("UPDATE sifranti.arti SET sif_da = '1', sif_gr = 'A', em_ar = 'KOS', skl_ar = 1 WHERE sif_ar "
                "= 'A1'");
        c->exec("UPDATE sifranti.arti SET sif_da = '2', sif_gr = 'B1', em_ar = 'KOS' WHERE sif_ar = 'A2'");
    }
    // Kept out of SetUp() so that a test can first change rows or station bounds the window reads
    // when it opens. The window must be active, or the checks on QApplication::focusWidget() would
    // not hold.
    void open() {
        w = std::make_unique<Siarti>(*station);
        w->resize(1100, 560);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    // Goes through the code box, not the cursor, so an unknown code raises the question about
    // adding a record. Queue its answer first.
    void find(const QString& code) { enter(&w->codeBox().box(), code); }
    // A field by its column, on the page shown.
    template <class T = QWidget> T* field(const char* name) {
        // Searches the current page only, because a column such as sif_gr has a field on more than
        // one page. After a page change the field must be fetched again. The result is null when
        // that page has no such name or the type T differs.
        return w->pages().currentWidget()->findChild<T*>(QString::fromLatin1(name));
    }
    // Reads the table, not the cursor, so a held edit does not show here. Numbers come back as
    // unscaled integers: a price of 90 is "9000", a stock of 7.5 is "7500".
    QString stored(const QString& code, const char* column) {
        return one(QStringLiteral("SELECT %1 FROM sifranti.arti WHERE sif_ar = '%2'")
                       .arg(QLatin1String(column), code)
                       .toUtf8());
    }
    void shoot(const char* name) {
        // Without ZOP_SHOTS no picture is taken and the tests run the same. Pending events are
        // handled before the grab so that the picture shows the latest state.
        QString dir = qEnvironmentVariable("ZOP_SHOTS");
        if (dir.isEmpty()) return;
        QApplication::processEvents();
        w->grab().save(QDir(dir).filePath(QString::fromUtf8(name) + ".png"));
    }
    // Null until open() has run. As a member of the derived class it is destroyed before the
    // members of FirmTest.
    std::unique_ptr<Siarti> w;
};

TEST_F(Articles, TheCodeBoxFindsOrCreatesAndUndoRemovesTheNewArticle) {
    station->bounds().sif_ar1 = QStringLiteral("A1"); // set earlier in a report filter
    open();
    // The bound belongs to the station and outlives any one window, so opening has to clear it.
    // The comparison is trimmed, so a value of blanks counts as empty too.
    EXPECT_EQ(station->bounds().sif_ar1.trimmed(), QString());
    EXPECT_EQ(w->windowTitle(), "Čaj zeleni"); // the first by name, in the Slovenian alphabet
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(w->codeBox().box().isEnabled()); // the browse state finds
    EXPECT_FALSE(field("naz_ar")->isEnabled());
    EXPECT_FALSE(w->supplies(Op::Tisk));
    find("A2");
    EXPECT_EQ(w->windowTitle(), "Šivanka");

    // The same unknown code is refused first and accepted next. No must leave neither a new row
    // nor the previous article on show.
    prompts.expect("Želiš dodati zapis ?", Answer::No, "Dodajanje");
    find("N1");
    EXPECT_TRUE(w->rows().atEnd()); // no article is current
    EXPECT_EQ(field<QLineEdit>("naz_ar")->text(), QString());

    prompts.expect("Želiš dodati zapis ?", Answer::Yes, "Dodajanje");
    find("N1");
    EXPECT_EQ(prompts.last().icon, Icon::Question);
    ASSERT_TRUE(w->editing());
    // While a new article is being added its own code box is off, but the web code box still
    // works, so the user can move to another article with the new one unsaved.
    EXPECT_FALSE(w->codeBox().box().isEnabled());
    EXPECT_TRUE(w->webCodeBox().box().isEnabled());
    EXPECT_FALSE(w->review().isEnabled());
    EXPECT_EQ(w->rows()[col::sif_ar], "N1");
    EXPECT_TRUE(w->rows()[col::skl_ar]); // a new article starts stocked and active
    EXPECT_TRUE(w->rows()[col::veljaven_ar]);
    EXPECT_TRUE(w->rows()[col::prenos_ce]);
    shoot("siarti_vnos");

    prompts.expect("Šifra tarifne številke je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_EQ(prompts.last().icon, Icon::Stop);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(QApplication::focusWidget(), field("sif_da"));

    // Both counts matter: Undo has to take the added row out of the cursor, and the refused Save
    // must have left the table at its two articles.
    w->run(Op::Undo);
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(w->review().isEnabled());
    EXPECT_FALSE(w->codeBox().box().isEnabled()); // until the next New
    EXPECT_EQ(w->rows().count(), 2);
    EXPECT_EQ(one("SELECT count(*) FROM sifranti.arti"), "2");
    // New by itself adds no row and starts no edit. It only opens the code box; the edit begins
    // once a code is entered and the question is answered with Yes.
    w->run(Op::New);
    EXPECT_TRUE(w->codeBox().box().isEnabled());
    EXPECT_FALSE(w->editing());
    EXPECT_TRUE(prompts.done());
}

// After New a code typed or scanned replaces the shown article's code, not joins it.
TEST_F(Articles, ACodeTypedAfterNewReplacesTheShownOne) {
    open();
    find("A2");
    w->run(Op::New);
    QLineEdit& box = w->codeBox().box();
    EXPECT_EQ(QApplication::focusWidget(), &box);
    // The box was last used for A2. If the old text stayed, the lookup would get something like
    // "A2N12", and the new row would not carry "N12".
    testing::type(&box, QStringLiteral("N12"));
    prompts.expect("Želiš dodati zapis ?", Answer::Yes, "Dodajanje");
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_TRUE(w->editing());
    EXPECT_EQ(w->rows()[col::sif_ar], "N12");
    EXPECT_TRUE(prompts.done());
}

TEST_F(Articles, SaveChecksEveryHeldArticleInOrder) {
    // A weighed article passes with a code of 7 characters and fails with 8. X7 breaks all three
    // rules at once and must report the code length, which shows that this check comes before
    // those for tax number and group.
    struct Case {
        const char *code, *tax, *group;
        bool weighed;
        const char* refused; // null: saved
    } cases[] = {
        {"1234567", "1", "A", true, nullptr},
        {"12345678", "1", "A", true, "Šifra artikla z vnosom teže mora biti dolga 7 znakov"},
        {"X9", "", "A", false, "Šifra tarifne številke je obvezen podatek"},
        {"X8", "1", "", false, "Šifra grupe je obvezen podatek"},
        {"X7", "", "", true, "Šifra artikla z vnosom teže mora biti dolga 7 znakov"}, // the order
    };
    open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        // Undo at the end of a refused case leaves the code box off, so each round needs New
        // before a code can be typed.
        w->run(Op::New);
        prompts.expect("Želiš dodati zapis ?", Answer::Yes);
        find(k.code);
        // Sets the columns in the held row directly, without keys in the fields, so the case's
        // values are what Save gets to check.
        w->rows().edit([&](store::Row& r) {
            r.set(col::sif_da, QString::fromUtf8(k.tax));
            r.set(col::sif_gr, QString::fromUtf8(k.group));
            r.set(col::vnos_teze, k.weighed);
        });
        if (k.refused) prompts.expect(QString::fromUtf8(k.refused), Answer::Ok, "Napaka");
        w->run(Op::Save);
        // A refusal keeps the edit state and leaves no row in the table; a success ends the edit
        // and leaves exactly one.
        EXPECT_EQ(w->editing(), k.refused != nullptr);
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM sifranti.arti WHERE sif_ar = '%1'")
                          .arg(k.code)
                          .toUtf8()),
                  k.refused ? "0" : "1");
        // A refused row stays among the held ones. Without Undo the next Save would check it again
        // and report this case's fault instead of its own.
        if (k.refused) w->run(Op::Undo);
    }

    // An article left for another one through a code box is checked too, and shown when refused.
    w->run(Op::New);
    prompts.expect("Želiš dodati zapis ?", Answer::Yes);
    find("X6");
    // The web code box is used because the code box is off during an addition. X6 stays held,
    // without a tax number, while A1 becomes current.
    enter(&w->webCodeBox().box(), "A1");
    EXPECT_EQ(w->windowTitle(), "Čaj zeleni");
    prompts.expect("Šifra tarifne številke je obvezen podatek", Answer::Ok);
    // The current A1 has its tax number, so the refusal comes from the held X6. Save moves the
    // cursor back to it, to let the user mend the field that gets the focus.
    w->run(Op::Save);
    EXPECT_EQ(w->rows()[col::sif_ar], "X6");
    EXPECT_EQ(QApplication::focusWidget(), field("sif_da"));
    EXPECT_TRUE(prompts.done());
}

TEST_F(Articles, AStockedArticlesPricesRefuseTheCursorAndARetailPriceDerivesNothing) {
    open(); // on Čaj zeleni, stocked
    w->run(Op::Uredi);
    auto* retail = field<ui::NumberBox>("mpcena_ar");
    auto* net = field<ui::NumberBox>("pcena_ar");
    // The prices are closed by their focus policy, so that is what is compared here, not
    // isEnabled().
    for (QWidget* price : {static_cast<QWidget*>(retail), static_cast<QWidget*>(net)})
        EXPECT_EQ(price->focusPolicy(), Qt::NoFocus);
    auto* stocked = field<QCheckBox>("skl_ar");
    stocked->setFocus();
    QTest::keyClick(stocked, Qt::Key_Space); // cleared in the same edit: enterable at once
    EXPECT_EQ(retail->focusPolicy(), Qt::StrongFocus);
    // The net price is still the 12.50 the article came with and the web price still zero, so
    // entering a retail price calculates neither of them.
    enter(retail, "200");
    EXPECT_EQ(w->rows()[col::mpcena_ar], Decimal(200));
    EXPECT_EQ(w->rows()[col::pcena_ar], *Decimal::parse("12.50"));
    EXPECT_TRUE(w->rows()[col::webcena_ar].isZero());
    w->run(Op::Save);
    EXPECT_EQ(stored("A1", "skl_ar"), "0");
    EXPECT_EQ(stored("A1", "sta_ar"), "10500"); // the live stock stays as it was
    EXPECT_EQ(stored("A1", "mpcena_ar"), "20000");
    EXPECT_TRUE(prompts.done());
}

TEST_F(Articles, TheGroupListGivesItsDiscountAndTheWebPriceFollowsUnlessOnOffer) {
    // In hundredths this is a price of 100, a discount of 3 and a matching web price of 97, so the
    // values 10 and 90 expected below can only come from the group.
    c->exec(
        "UPDATE sifranti.arti SET mpcena_ar = 10000, popust_ar = 300, webcena_ar = 9700 WHERE sif_ar = 'A1'");
    open();
    w->run(Op::Uredi);
    auto* group = field<ui::ListBox>("sif_gr");
    group->setFocus();
    QTest::keyClick(group, Qt::Key_Tab); // passed through, the group unchanged
    // Leaving the list takes over the discount of group A, 10, and the web price becomes 100 less
    // 10 percent, 90.
    EXPECT_EQ(w->rows()[col::popust_ar], Decimal(10));
    EXPECT_EQ(w->rows()[col::webcena_ar], Decimal(90));

    w->pages().setCurrentIndex(1);
    field<QCheckBox>("akcija_ar")->setChecked(true);
    enter(field("webcena_ar"), "75");
    // The list on this page is a different widget from the one used above, though both carry the
    // name sif_gr.
    auto* webGroup = field<ui::ListBox>("sif_gr");
    webGroup->setFocus();
    webGroup->setCurrentIndex(webGroup->findText("AB"));
    QTest::keyClick(webGroup, Qt::Key_Tab);
    // AB brings its discount of 5, which would make the web price 95, and the 20 typed below would
    // make it 80. With akcija_ar checked the typed 75 survives both.
    EXPECT_EQ(w->rows()[col::popust_ar], Decimal(5));
    EXPECT_EQ(w->rows()[col::webcena_ar], Decimal(75)); // on offer: typed by hand, kept
    enter(field("popust_ar"), "20");
    EXPECT_EQ(w->rows()[col::webcena_ar], Decimal(75));
    // Once the offer is off, entering a discount calculates again: 100 less 10 percent is 90. The
    // group stays AB, although the typed discount is no longer the group's 5.
    field<QCheckBox>("akcija_ar")->setChecked(false);
    enter(field("popust_ar"), "10");
    EXPECT_EQ(w->rows()[col::webcena_ar], Decimal(90));
    shoot("siarti_internet");
    w->run(Op::Save);
    EXPECT_EQ(stored("A1", "sif_gr"), "AB");
    EXPECT_EQ(stored("A1", "webcena_ar"), "9000");
    EXPECT_TRUE(prompts.done());
}

TEST_F(Articles, ASaleElsewhereWhileEditingIsKeptAndALeftArticleIsWrittenToo) {
    open();
    w->run(Op::Uredi);
    enter(field("naz_ar"), "ČAJ ZELENI VELIKI");
    find("A2"); // a code box still finds while editing
    enter(field("ean_ar"), "3830000000017");
    // Meanwhile another station sells 3 of the first and receives 2 of the second.
    auto other = installation->connect(data());
    // Changes the table behind the window's back, in a column the window has not edited. A1 goes
    // from 10500 to 7500.
    other->exec("UPDATE sifranti.arti SET sta_ar = sta_ar - 3000 WHERE sif_ar = 'A1'");
    other->exec(
        "UPDATE sifranti.arti SET sta_ar = sta_ar + 2000, sta_nab = sta_nab + 2000 WHERE sif_ar = 'A2'");
    // Save has to write just the edited columns of each held row. Writing whole rows would put
    // A1's old stock of 10500 back and lose the sale.
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(stored("A1", "naz_ar"), "ČAJ ZELENI VELIKI");
    EXPECT_EQ(stored("A1", "sta_ar"), "7500");
    EXPECT_EQ(stored("A2", "ean_ar"), "3830000000017");
    EXPECT_EQ(stored("A2", "sta_ar"), "2000");
    EXPECT_EQ(field<QLineEdit>("sta_ar")->text(), "2,000"); // read again after Save

    // Another station's change of a column typed here too refuses the Save and keeps the edit.
    w->run(Op::Uredi);
    enter(field("ean_ar"), "3830000000024");
    // This time both sides changed ean_ar, so neither value may silently replace the other. The
    // stock changes above raised no refusal because that column was not edited here.
    other->exec("UPDATE sifranti.arti SET ean_ar = '999' WHERE sif_ar = 'A2'");
    prompts.expect("Artikel A2: podatek ean_ar je medtem spremenila druga postaja. Nič ni shranjeno.",
                   Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(stored("A2", "ean_ar"), "999");
    w->run(Op::Undo);
    EXPECT_TRUE(prompts.done());
}

TEST_F(Articles, PicturesAndColourWaitForSaveAndACancelledDialogChangesNothing) {
    QDir(data()).mkpath("slike");
    QImage(8, 8, QImage::Format_RGB32).save(data() + "/slike/caj.png");
    // Has the name of a picture but holds plain text, so it can be opened as a file but not
    // decoded as an image.
    QFile broken(data() + "/slike/pokvarjena.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("ni slika");
    broken.close();
    open();
    w->pages().setCurrentIndex(1);
    prompts.expectDialog(Prompt::OpenFile, data() + "/slike/caj.png");
    QTest::mouseClick(&w->smallPicture(), Qt::LeftButton); // in the browse state too
    EXPECT_EQ(prompts.last().title, "Poišči sliko");
    // The full path chosen in the dialog is held relative to the data folder and with a backslash.
    // The frame showing the picture proves that this form is resolved back to the file.
    EXPECT_EQ(w->rows()[col::slika_ar], "slike\\caj.png"); // as the correction tool and "+" write it
    EXPECT_TRUE(w->smallPicture().showsPicture());
    // An empty answer stands for a cancelled dialog, which must keep the earlier path and not
    // clear it.
    prompts.expectDialog(Prompt::OpenFile, {});
    QTest::mouseClick(&w->smallPicture(), Qt::LeftButton);
    EXPECT_EQ(w->rows()[col::slika_ar], "slike\\caj.png");

    prompts.expectDialog(Prompt::Colour, "#00ff00"); // c = 65280
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "Izberi barvo") QTest::mouseClick(b, Qt::LeftButton);
    // 65280 is 255 times 256, so only the middle byte is set: green 255, red and blue 0.
    EXPECT_EQ(w->rows()[col::barva_ar_r], Decimal(0));
    EXPECT_EQ(w->rows()[col::barva_ar_g], Decimal(255));
    EXPECT_EQ(w->rows()[col::barva_ar_b], Decimal(0));
    EXPECT_TRUE(w->colourPatch().styleSheet().contains("rgb(0, 255, 0)"));
    EXPECT_EQ(stored("A1", "slika_ar"), ""); // held until Save

    // The picture and colour were chosen before this edit began. They must survive the change to
    // the edit state and be written by its Save.
    w->run(Op::Uredi);
    prompts.expectDialog(Prompt::Colour, {});
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "Izberi barvo") QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(w->rows()[col::barva_ar_g], Decimal(255));
    w->run(Op::Save);
    EXPECT_EQ(stored("A1", "slika_ar"), "slike\\caj.png");
    EXPECT_EQ(stored("A1", "barva_ar_g"), "255");

    // A missing, an unreadable and a foreign drive's picture show an empty frame.
    for (const char* path : {"slike/ni.png", "slike/pokvarjena.png", "x:\\slike\\caj.png"}) {
        // Only the large picture's column is changed, directly in the table. The small one keeps
        // its good path and must still show, so one failing frame does not affect the other.
        c->exec(QStringLiteral("UPDATE sifranti.arti SET slika_arv = '%1' WHERE sif_ar = 'A1'")
                    .arg(path)
                    .toStdString());
        // Goes to the first article so that the window takes up the path just written; without
        // this step the frame could still reflect the previous one.
        w->run(Op::First);
        EXPECT_FALSE(w->largePicture().showsPicture()) << path;
        EXPECT_TRUE(w->smallPicture().showsPicture());
    }
    shoot("siarti_internet_slike");
    EXPECT_TRUE(prompts.done());
}

TEST_F(Articles, IzpisiChoosesByNameAndPrintsNothingWhenNothingIsChosen) {
    // A3 shares its name with A2 but is stocked, with a minimum of 5.000 and 1.000 in stock, so
    // the report must show 4,000 missing.
    c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, sif_gr, min_ar, sta_ar, skl_ar) "
            "VALUES ('A3', 'Šivanka', '2', 'B1', 5000, 1000, 1)");
    open();
    // Turns any call of the print dialog into a test failure, which is how the click with nothing
    // chosen is checked.
    station->printDialog = [](QPrinter&, QWidget*) -> bool {
        ADD_FAILURE() << "no print dialog expected";
        return false;
    };
    w->pages().setCurrentIndex(3);
    ASSERT_EQ(w->pages().tabText(3), "Izpisi");
    EXPECT_EQ(w->mover()->lstSource().count(), 3);
    EXPECT_EQ(w->mover()->lstSource().item(0)->text(), "Čaj zeleni");
    w->printButton("Izpis minimalne zaloge")->click(); // nothing chosen: no dialog
    // Only one of the two equal names is selected, yet chosenRows() returns both articles, because
    // the choice is matched by name and not by code.
    w->mover()->lstSource().item(1)->setSelected(true);
    w->mover()->addSelected();
    std::vector<store::Row> chosen = w->chosenRows();
    ASSERT_EQ(chosen.size(), 2u); // both articles of that name
    QString minimum = w->reportOf("ARTIMINI", chosen, report::Medium::Text).text();
    EXPECT_TRUE(minimum.contains("A3")) << minimum.toStdString();
    EXPECT_FALSE(minimum.contains("A2")); // not stocked
    EXPECT_TRUE(minimum.contains("4,000"));
    shoot("siarti_izpisi");
    EXPECT_TRUE(prompts.done());
}

TEST(PriceListBounds, GroupBoundsCompareOverTheirOwnLength) {
    struct Case {
        // The four values are the lower and upper article code, then the lower and upper group. An
        // empty bound sets no limit and trailing blanks do not count. An upper group "A" lets AB
        // pass, because AB is compared over one character only; "B" to "B" likewise takes in B1.
        books::PriceListBounds bounds;
        const char* passes; // the groups, of A AB B B1 C
    } cases[] = {
        {{}, "A AB B B1 C"},
        {{"", "", "", "A"}, "A AB"},
        {{"", "", "", "B1  "}, "A AB B B1"},
        {{"", "", "AB", ""}, "AB B B1 C"},
        {{"", "", "B", "B"}, "B B1"},
        {{"A2", "", "", ""}, "AB B B1 C"}, // article codes: A1 A2 B1 B2 C1, in that order
        {{"", "B1           ", "", ""}, "A AB B"},
    };
    // Codes and groups are paired by position, so a case that bounds article codes is also read
    // off by its groups: from A2 on, the groups AB, B, B1 and C remain.
    const char* groups[] = {"A", "AB", "B", "B1", "C"};
    const char* codes[] = {"A1", "A2", "B1", "B2", "C1"};
    // inPriceList() is given rows with only these two columns, so the case needs neither a
    // database nor a window.
    auto layout = std::make_shared<store::Layout>(
        QStringLiteral("arti"),
        std::vector<store::Column>{{"sif_ar", Kind::Char, 13, 0}, {"sif_gr", Kind::Char, 4, 0}});
    for (const Case& k : cases) {
        QStringList passed;
        for (int i = 0; i < 5; ++i) {
            store::Row r(layout, i + 1, {QString::fromLatin1(codes[i]), QString::fromLatin1(groups[i])});
            if (books::inPriceList(r, k.bounds)) passed << groups[i];
        }
        EXPECT_EQ(passed.join(' '), k.passes)
            << k.bounds.group1.toStdString() << ".." << k.bounds.group2.toStdString();
    }
}

TEST_F(Articles, CenikBoundsMakeTheArticleCurrentAndTheListsSelectAlike) {
    open();
    w->pages().setCurrentIndex(4);
    ASSERT_EQ(w->pages().tabText(4), "Cenik");
    // One entry has three effects: the article becomes current, the bound is kept in the station,
    // and the price list shrinks to A2, as A1 lies below it.
    enter(&w->lowerBound().box(), "A2");
    EXPECT_EQ(w->windowTitle(), "Šivanka"); // a bound chosen makes it current
    EXPECT_EQ(station->bounds().sif_ar1, "A2");
    ASSERT_EQ(w->priceListRows().size(), 1u);
    enter(&w->lowerBound().box(), "");
    w->upperGroup().setFocus();
    // Setting the text alone does not stand for an entry; the Tab that follows leaves the field.
    // With "A" as upper group A1 remains, since A2 is in B1.
    w->upperGroup().setEditText("A");
    QTest::keyClick(&w->upperGroup(), Qt::Key_Tab);
    std::vector<store::Row> rows = w->priceListRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][col::sif_ar], "A1");
    // The group bound is emptied again so that both price lists below contain both articles.
    w->upperGroup().setEditText("");
    QTest::keyClick(&w->upperGroup(), Qt::Key_Tab);
    // Both reports get rows chosen by the same bounds and differ in layout: the retail list shows
    // 15,25 and 1,21, the wholesale list 12,50 and 0,99.
    QString retail = w->reportOf("CENIK_E", w->priceListRows(), report::Medium::Text).text();
    QString wholesale = w->reportOf("CENIK_EV", w->priceListRows(), report::Medium::Text).text();
    for (const char* expected : {"Maloprodajni cenik", "A  Hrana", "B1  Šivanje", "15,25", "1,21"})
        EXPECT_TRUE(retail.contains(QString::fromUtf8(expected))) << expected << "\n" << retail.toStdString();
    for (const char* expected : {"Veleprodajni cenik", "12,50", "0,99"})
        EXPECT_TRUE(wholesale.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                     << wholesale.toStdString();
    shoot("siarti_cenik");
    w->pages().setCurrentIndex(2);
    EXPECT_EQ(w->review().view().model()->rowCount(), 2);
    shoot("siarti_pregled");
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::masterdata
