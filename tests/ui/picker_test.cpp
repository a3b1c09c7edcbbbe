// The pickers on real code lists: orders, search by typing, the scroll bar, the code handed back,
// the keys they bind while open, and 200,000 articles read a few pages at a time.
#include "lookup_fixture.h"
#include "support/keys.h"
#include "ui/picker.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>

namespace zop::ui::test {
namespace {

QString cell(const store::Row* r, TextCol key) {
    return r ? (*r)[key] : QStringLiteral("<none>");
}

// Tests drive a picker in one of two ways: open() shows it and returns at once, so keys can be
// sent from the test body, while Picker::choose() runs it modally and needs whenModal() to act
// inside it.
class PickerTest : public LookupTest {
protected:
    void partner(const char* code, const char* name, const char* town) {
        add(tables::part, [&](store::Row& r) {
            r.set(col::sif_pp, code);
            r.set(col::naz_pp, name);
            r.set(col::kraj_pp, town);
        });
    }
    void account(const char* code, const char* name, const char* synthetic) {
        add(tables::kopl, [&](store::Row& r) {
            r.set(col::sif_kon, code);
            r.set(col::naz_kon, name);
            r.set(col::sif_skon, synthetic);
        });
    }
    // Returns void because the ASSERT macros need that. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    static void open(Picker& p) {
        p.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    }
    // The picker's grid() is the panel with the search box, scroll bar and row window; the panel's
    // own grid() is the table view, which is where grid keys have to be sent.
    static QTableView& grid(Picker& p) { return p.grid().grid(); }
    static QLineEdit& search(Picker& p) { return p.grid().search(); }
};

TEST_F(PickerTest, TwoHundredThousandArticlesAreBrowsedAPageAtATime) {
    // As the checks below show, article n has the code n in seven digits and the name "Artikel"
    // with n in six, and the numbers ending in 0 are inactive. That leaves 180,000 articles to
    // list.
    manyArticles(200000);
    Isci_ar p(*st);
    open(p);
    RowWindow& rows = p.grid().rows();
    EXPECT_EQ(cell(rows.currentRow(), col::naz_ar), QStringLiteral("Artikel 000001")); // 000000 is inactive
    EXPECT_GE(rows.capacity(), 10);
    EXPECT_EQ(p.grid().scrollBar().value(), 0);

    // Typing positions on the first name that is the text or follows it.
    testing::type(&search(p), QStringLiteral("artikel 1234"));
    EXPECT_EQ(search(p).text(), QStringLiteral("ARTIKEL 1234"));
    EXPECT_EQ(cell(rows.currentRow(), col::naz_ar), QStringLiteral("Artikel 123401"));
    // 123401 of 200000 is 0.617, and the tolerance lets the bar show an estimated place.
    EXPECT_NEAR(p.grid().scrollBar().value() / double(p.grid().scrollBar().maximum()), 0.617, 0.03);

    // F6: code order, the same article current, the search box naming the order.
    QTest::keyClick(&grid(p), Qt::Key_F6);
    EXPECT_EQ(cell(rows.currentRow(), col::sif_ar), QStringLiteral("0123401"));
    EXPECT_EQ(search(p).statusTip(), QStringLiteral("Iskanje po šifri"));
    EXPECT_TRUE(search(p).hasFocus());
    // The first code from "01" on is 0100000, again an inactive one, so 0100001 becomes current.
    testing::type(&search(p), QStringLiteral("01"));
    EXPECT_EQ(cell(rows.currentRow(), col::sif_ar), QStringLiteral("0100001"));

    QTest::keyClick(&search(p), Qt::Key_Down);
    EXPECT_TRUE(grid(p).hasFocus());
    QTest::keyClick(&grid(p), Qt::Key_PageDown);
    QTest::keyClick(&grid(p), Qt::Key_PageDown);
    // A page moves capacity() - 1 rows. The formula turns the k-th active article after 100001
    // into its number, each block of ten holding nine. With a capacity of 10, k is 18, and 100000
    // + 10 * 2 + 1 + 0 = 100021.
    int k = 2 * (rows.capacity() - 1); // two pages on, counting active articles only, nine in ten
    EXPECT_EQ(cell(rows.currentRow(), col::sif_ar).toInt(), 100000 + 10 * (k / 9) + 1 + k % 9);
    QTest::keyClick(&grid(p), Qt::Key_End);
    EXPECT_EQ(cell(rows.currentRow(), col::sif_ar), QStringLiteral("0199999"));
    EXPECT_EQ(p.grid().scrollBar().value(), p.grid().scrollBar().maximum());
    QTest::keyClick(&grid(p), Qt::Key_Up);
    EXPECT_EQ(cell(rows.currentRow(), col::sif_ar), QStringLiteral("0199998"));

    // The scroll bar's thumb dragged half way: the middle of the list, found by key.
    rows.seekFraction(0.5);
    int middle = cell(rows.currentRow(), col::sif_ar).toInt();
    EXPECT_NEAR(middle, 100000, 10000);
    rows.seekFraction(0.25);
    EXPECT_NEAR(cell(rows.currentRow(), col::sif_ar).toInt(), 50000, 10000);

    // The count covers everything so far: opening, two searches, the change of order, the paging,
    // the jump to the end and both seeks.
    EXPECT_LT(rows.rowsRead(), 1500) << "a few pages, never the list";

    // Nor does the store walk the list to find a page: fifty searches all over it take a moment.
    QTest::keyClick(&grid(p), Qt::Key_F5);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 50; ++i)
        rows.seek(QStringLiteral("ARTIKEL %1").arg(i * 3989 % 200000, 6, 10, QLatin1Char('0')));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(cell(rows.currentRow(), col::naz_ar), QStringLiteral("Artikel 195461"));
    QTest::keyClick(&grid(p), Qt::Key_Return);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(st->sifra, cell(rows.currentRow(), col::sif_ar));
}

TEST_F(PickerTest, PartnersAreFoundByNameInTheSlovenianOrderAndHandedBack) {
    partner("P1", "Žito", "Ljubljana");
    partner("P2", "Kovinar", "Celje");
    partner("P3", "KOLINSKA", "Ljubljana");
    partner("P4", "Čebelar", "Koper");
    partner("P5", "Cvetličarna", "Maribor");
    {
        // The inner block destroys this picker before the second one is made, since both hand
        // their code back through the same `st->sifra`. Ten blanks there mean that nothing is
        // chosen.
        Isci_pp p(*st);
        EXPECT_EQ(st->sifra, QString(10, ' '));
        open(p);
        RowWindow& rows = p.grid().rows();
        std::vector<QString> names;
        for (const store::Row& r : rows.window())
            names.push_back(r[col::naz_pp]);
        // Č is a letter of its own after C, so Cvetličarna precedes Čebelar although v comes after
        // e, and Ž stands last. Plain code point order would put Čebelar behind Kovinar. Capitals
        // make no difference to KOLINSKA's place.
        EXPECT_EQ(names, (std::vector<QString>{"Cvetličarna", "Čebelar", "KOLINSKA", "Kovinar", "Žito"}));
        testing::type(&search(p), QStringLiteral("KO"));
        EXPECT_EQ(cell(rows.currentRow(), col::naz_pp), QStringLiteral("KOLINSKA"));
        search(p).clear();
        // Žito sorts before "žu" because i comes before u, and it is the last name, so the search
        // runs off the end and there is no current row.
        testing::type(&search(p), QStringLiteral("žu"));
        EXPECT_EQ(rows.currentRow(), nullptr) << "no name follows: past the last row";
        // Sent to the picker itself and not to its grid, at a moment when no row is current:
        // changing the order has to work from there too.
        QTest::keyClick(&p, Qt::Key_F8);
        EXPECT_EQ(search(p).statusTip(), QStringLiteral("Iskanje po kraju"));
        // Two partners are in Ljubljana, so only the town is checked and not which of them comes
        // first.
        testing::type(&search(p), QStringLiteral("Lj"));
        EXPECT_EQ(cell(rows.currentRow(), col::kraj_pp), QStringLiteral("Ljubljana"));
        p.close(); // the close box chooses nothing
        EXPECT_EQ(st->sifra, QString(10, ' '));
    }
    Isci_pp p(*st);
    open(p);
    testing::type(&search(p), QStringLiteral("ČE"));
    // Choosing takes two Returns, one in the search box and one in the grid. The code comes back
    // as "P4", without being padded to ten places.
    QTest::keyClick(&search(p), Qt::Key_Return);
    QTest::keyClick(&grid(p), Qt::Key_Return);
    EXPECT_EQ(st->sifra, QStringLiteral("P4"));
}

TEST_F(PickerTest, HeadingsAndKeysOrderEachList) {
    // The three accounts sort differently by code and by name: 1200 is first by code, but 1600,
    // Dobavitelji, would be first by name. That is how the check on the opening row tells the two
    // orders apart.
    account("1200", "Kupci", "120");
    account("1600", "Dobavitelji v državi", "160");
    account("1205", "Kupci v tujini", "121");
    Isci_kon p(*st);
    open(p);
    RowWindow& rows = p.grid().rows();
    EXPECT_EQ(search(p).statusTip(), QStringLiteral("Iskanje po nazivu")); // as it opens, in account order
    EXPECT_EQ(cell(rows.currentRow(), col::sif_kon), QStringLiteral("1200"));
    QTest::keyClick(&grid(p), Qt::Key_F7);
    EXPECT_EQ(search(p).statusTip(), QStringLiteral("Iskanje po sintetičnem kontu"));
    testing::type(&search(p), QStringLiteral("121"));
    EXPECT_EQ(cell(rows.currentRow(), col::sif_kon), QStringLiteral("1205"));
    // A heading's click is the same; a heading with no order does nothing.
    QHeaderView* header = grid(p).horizontalHeader();
    // Header clicks go to the header's viewport, and sectionViewportPosition() gives the section's
    // left edge there, so 5 pixels further lies inside it. Section 1 is the account's name.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(rows.order(), QStringLiteral("naz_kon"));
    // Section 3 has no order of its own, so the name order from the click before must survive.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, 5));
    EXPECT_EQ(rows.order(), QStringLiteral("naz_kon"));
    EXPECT_EQ(grid(p).model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Sintetični konto - F7"));
}

TEST_F(PickerTest, TheFourSortOperationsAreTheFourKeyedHeadings) {
    struct Case {
        // click() counts from 1 and the vector from 0, so click(1) must give orders[0]. Accounts
        // have three orders, the other two lists four. The pickers are not shown here, so click()
        // has to work on a hidden one.
        books::CodeList list;
        std::vector<const char*> orders; // click1, click2, ...
    } cases[] = {
        {books::CodeList::Partners, {"naz_pp", "sif_pp", "nas_pp", "kraj_pp"}},
        {books::CodeList::Articles, {"naz_ar", "sif_ar", "sif_gr", "mpcena_ar"}},
        {books::CodeList::Accounts, {"sif_kon", "naz_kon", "sif_skon"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Picker> p = Picker::make(*st, c.list, nullptr);
        for (size_t n = 0; n < c.orders.size(); ++n) {
            p->click(int(n) + 1);
            EXPECT_EQ(p->grid().rows().order(), QString::fromLatin1(c.orders[n])) << "click" << n + 1;
        }
    }
}

TEST_F(PickerTest, AnEmptyListGivesBlanksWhicheverWayItCloses) {
    for (auto list : {books::CodeList::Partners, books::CodeList::Articles, books::CodeList::Accounts}) {
        // The blanks are as many as the list's `compared` width, so the expected value differs
        // from list to list.
        int width = books::codeList(list).compared;
        // Return is pressed on a grid with no rows, so accepting must cope with having no current
        // row.
        for (bool enter : {true, false}) {
            st->sifra = QString(width, ' ');
            auto p = Picker::make(*st, list, nullptr);
            open(*p);
            if (enter)
                QTest::keyClick(&grid(*p), Qt::Key_Return);
            else
                p->close();
            EXPECT_EQ(st->sifra, QString(width, ' ')) << width << enter;
        }
    }
}

TEST_F(PickerTest, AnInactiveArticleIsNotListed) {
    // article() makes an active article unless the callback says otherwise, so A1 is the one row
    // expected.
    article("A1", "Aktiven");
    article("A2", "Neaktiven", [](store::Row& r) { r.set(col::veljaven_ar, false); });
    Isci_ar p(*st);
    open(p);
    EXPECT_EQ(p.grid().rows().window().size(), 1u);
}

TEST_F(PickerTest, ItsKeysLiveAsLongAsThePickerAndActFromAWindowOpenedAboveIt) {
    account("1200", "Kupci", "120");
    QWidget main;
    int consoles = 0;
    // An application-wide key owned by the main window. It has to work again once the picker is
    // gone, which the end of the test checks.
    auto* console = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12), &main);
    console->setContext(Qt::ApplicationShortcut);
    QObject::connect(console, &QShortcut::activated, [&] { ++consoles; });
    showActive(main);

    QString opened;
    QWidget* above = nullptr;
    st->openWindow = [&](const QString& name) {
        opened = name;
        // The new window is made a child of the modal picker, because Qt blocks input to windows
        // outside a modal dialog's own family.
        above = new QWidget(QApplication::activeModalWidget(), Qt::Window);
        above->show();
        QApplication::setActiveWindow(above);
    };
    // "+" is off while the code list's window is not built or the user's level does not reach it.
    st->mayOpenWindow = [](const QString&) { return false; };
    EXPECT_FALSE(Picker::make(*st, books::CodeList::Accounts, nullptr)->grid().plus().isEnabled());
    // Only this one name is allowed, so "+" can be enabled only if the picker asks about exactly
    // the window it will open.
    st->mayOpenWindow = [](const QString& name) { return name == QLatin1String("sikopl"); };
    QString order;
    // choose() does not return until the picker closes, so what happens inside it must be set up
    // beforehand.
    whenModal([&](QWidget& picker) {
        auto* p = static_cast<Picker*>(&picker);
        p->grid().plus().click();
        QTest::keyClick(above, Qt::Key_F6); // sorts the picker beneath
        order = p->grid().rows().order();
        // The window above goes first, since the picker is its parent and would otherwise destroy
        // it.
        delete above;
        p->close();
    });
    Picker::choose(*st, books::CodeList::Accounts, &main);
    EXPECT_EQ(opened, QStringLiteral("sikopl"));
    EXPECT_EQ(order, QStringLiteral("naz_kon"));

    main.activateWindow();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // The picker's keys must not stay behind on the main window. A leftover duplicate of Ctrl+F12
    // would make the shortcut ambiguous, and Qt then does not emit activated(), so a count of
    // exactly 1 covers that as well.
    for (QShortcut* s : main.findChildren<QShortcut*>())
        EXPECT_NE(s->key(), QKeySequence(Qt::Key_F5));
    QTest::keyClick(&main, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(consoles, 1);
}

TEST_F(PickerTest, KeysTypedBeforeTheArticlePickerOpenedAreDroppedAndThePartnerPickerKeepsThem) {
    for (auto list : {books::CodeList::Articles, books::CodeList::Partners}) {
        QLineEdit target;
        showActive(target);
        for (QChar ch : QStringLiteral("AB")) {
            // The keys are posted and not sent, so they wait in the queue while the picker is
            // built, like keys typed ahead. processEvents() then delivers whatever the picker
            // left: "AB" for partners, nothing for articles.
            QCoreApplication::postEvent(&target,
                                        new QKeyEvent(QEvent::KeyPress, ch.unicode(), Qt::NoModifier, ch));
            QCoreApplication::postEvent(&target,
                                        new QKeyEvent(QEvent::KeyRelease, ch.unicode(), Qt::NoModifier, ch));
        }
        auto p = Picker::make(*st, list, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(target.text(), list == books::CodeList::Partners ? QStringLiteral("AB") : QString());
    }
}

TEST_F(PickerTest, ThePickerFitsTheScreenAndShowsEveryColumn) {
    manyArticles(300);
    article("SLIKA", "Artikel s sliko", [](store::Row& r) { r.set(col::slika_ar, "slike/a.jpg"); });
    partner("KOL", "Kolinska d.d.", "Ljubljana");
    partner("ZIT", "Žito d.d.", "Ljubljana");
    account("1200", "Kupci v državi", "120");
    for (auto list : {books::CodeList::Partners, books::CodeList::Articles, books::CodeList::Accounts}) {
        auto p = Picker::make(*st, list, nullptr);
        open(*p);
        EXPECT_LE(p->frameGeometry().width(), 1366);
        EXPECT_LE(p->frameGeometry().height(), 768);
        // length() is the sum of the column widths. Keeping it within the viewport means that no
        // column needs sideways scrolling.
        EXPECT_LE(grid(*p).horizontalHeader()->length(), grid(*p).viewport()->width())
            << p->objectName().toStdString();
        if (!qEnvironmentVariableIsEmpty("ZOP_SHOTS"))
            p->grab().save(qEnvironmentVariable("ZOP_SHOTS") + '/' + p->objectName() + ".png");
    }
}

} // namespace
} // namespace zop::ui::test
