// The lookup controls driven by keys: the code check of each list, the weighed article's scale
// label, the picker's code taken back, the window states, and a scanner's bursts.
#include "lookup_fixture.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "support/keys.h"
#include "ui/form.h"
#include "ui/lookup.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

namespace zop::ui::test {
namespace {

using books::CodeList;
using books::Hit;

Decimal d(const char* s) {
    return Decimal::mustParse(s);
}

// A line as small as it gets: the code, then the quantity.
class LineWindow : public QWidget {
public:
    LineWindow(books::Station& s, CodeList list)
        : ws(s.connection(), s.today()) {
        code = new Lookup(s, list, ws, Binding::text(sifra, 13), this);
        code->valid([this](const Hit& h) {
            seen.push_back({h.how, std::get<QString>(*sifra), h.table.atEnd()});
            if (h.how == Hit::Weighed) weight = books::scaleQuantity(h.code, h.table[col::mpcena_ar]);
            return answer;
        });
        qty = new NumberBox(Binding::number(quantity, 19, 3), this);
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(code);
        layout->addWidget(qty);
    }
    QWidget* focus() const { return QApplication::focusWidget(); }

    struct Seen {
        Hit::How how;
        QString bound; // the bound value as the hook saw it
        bool onNoRow;
    };
    store::Workspace ws;
    std::shared_ptr<store::Value> sifra = std::make_shared<store::Value>(),
                                  quantity = std::make_shared<store::Value>();
    Lookup* code;
    NumberBox* qty;
    std::vector<Seen> seen;
    bool answer = true;
    Decimal weight;
};

class LookupControlTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        article("4006381333931", "Mleko");
        article("5901234123457", "Kruh");
        article("2100050", "Sir na tehtnico", [](store::Row& r) {
            r.set(col::vnos_teze, true);
            r.set(col::mpcena_ar, d("100.00"));
            r.set(col::min_ar, d("5"));
        });
        article("2200070", "Vijak", [](store::Row& r) { r.set(col::min_ar, d("5")); });
        // A weighed article whose code an older program let grow past seven characters.
        article("23000901", "Salama", [](store::Row& r) { r.set(col::vnos_teze, true); });
        article("LOW1", "Malo na zalogi", [](store::Row& r) {
            r.set(col::sta_ar, d("8.5"));
            r.set(col::min_ar, d("10"));
        });
        article("OK1", "Dovolj na zalogi", [](store::Row& r) {
            r.set(col::sta_ar, d("9"));
            r.set(col::min_ar, d("10"));
        });
        add(tables::part, [](store::Row& r) {
            r.set(col::sif_pp, "DOB1");
            r.set(col::naz_pp, "Dobavitelj");
        });
        add(tables::kopl, [](store::Row& r) {
            r.set(col::sif_kon, "1200");
            r.set(col::naz_kon, "Kupci");
        });
    }
};

QString warned(const char* code, const char* name) {
    return QString::fromUtf8(code).leftJustified(13) + ' ' + QString::fromUtf8(name).leftJustified(30) +
           QStringLiteral(" Zaloga manjša od minimalne !");
}

TEST_F(LookupControlTest, AnArticleCodeIsCheckedFoundWeighedOrLetThrough) {
    enum Goes { Stays, Next, Pick };
    struct Case {
        const char* typed;
        bool dodaj;
        const char* message; // "Zadnja številka mora biti ..." or none
        std::optional<Hit::How> hook;
        const char* boxAfter;
        Goes focus;
        QString warning;
    } cases[] = {
        {"4006381333931", false, nullptr, Hit::Found, "4006381333931", Next, {}},
        {"4006381333932", false, "Zadnja številka mora biti 1", {}, "4006381333932", Stays, {}},
        // Twelve characters, or thirteen with a leading blank: no check digit. Not in the list, and
        // the article found by seven characters is not weighed: "..." is next.
        {"400638133393", false, nullptr, {}, "400638133393", Pick, {}},
        {" 400638133393", false, nullptr, {}, " 400638133393", Pick, {}},
        // Letters weigh 0, and a letter in the 13th place reads as the digit 0.
        {"ABCDEFGHIJKL0", false, nullptr, {}, "ABCDEFGHIJKL0", Pick, {}},
        {"400638133393A", false, "Zadnja številka mora biti 1", {}, "400638133393A", Stays, {}},
        // A scale label of the weighed article: the hook sees it whole, the box keeps seven.
        {"2100050005005", false, nullptr, Hit::Weighed, "2100050", Next, {}},
        // The box takes the code of the article found, whatever its length.
        {"2300090005007", false, nullptr, Hit::Weighed, "23000901", Next, {}},
        // The same label of an article not weighed: kept whole, and that article's stock is read.
        {"2200070005006", false, nullptr, {}, "2200070005006", Pick, warned("2200070", "Vijak")},
        {"NEW1", true, nullptr, Hit::NotFound, "NEW1", Next, {}},
        {"LOW1", false, nullptr, Hit::Found, "LOW1", Next, warned("LOW1", "Malo na zalogi")},
        {"OK1", false, nullptr, Hit::Found, "OK1", Next, {}},
        {"", false, nullptr, {}, "", Pick, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        LineWindow w(*st, CodeList::Articles);
        w.code->dodaj(k.dodaj);
        showActive(w);
        w.code->box().setFocus();
        testing::type(&w.code->box(), QString::fromUtf8(k.typed));
        if (k.message) prompts.expect(QString::fromUtf8(k.message), Answer::Ok, QStringLiteral("Napaka"));
        QTest::keyClick(&w.code->box(), Qt::Key_Return);
        EXPECT_TRUE(prompts.done());
        EXPECT_EQ(w.code->box().text(), QString::fromUtf8(k.boxAfter));
        QWidget* expected = k.focus == Stays  ? static_cast<QWidget*>(&w.code->box())
                            : k.focus == Next ? static_cast<QWidget*>(w.qty)
                                              : static_cast<QWidget*>(&w.code->button());
        EXPECT_EQ(w.focus(), expected);
        ASSERT_EQ(w.seen.size(), k.hook ? 1u : 0u);
        if (k.hook) {
            EXPECT_EQ(w.seen[0].how, *k.hook);
            EXPECT_EQ(w.seen[0].bound, QString::fromUtf8(k.typed));
            EXPECT_EQ(w.seen[0].onNoRow, *k.hook == Hit::NotFound);
        }
        EXPECT_EQ(w.code->box().statusTip(), k.warning);
    }
}

TEST_F(LookupControlTest, TheWeighedArticlesQuantityComesFromTheLabel) {
    LineWindow w(*st, CodeList::Articles);
    showActive(w);
    w.code->box().setFocus();
    testing::type(&w.code->box(), QStringLiteral("2100050005005"));
    QTest::keyClick(&w.code->box(), Qt::Key_Return);
    EXPECT_EQ(w.weight, d("0.5")); // 500 / (100.00 x 10)
    EXPECT_EQ(std::get<QString>(*w.sifra), QStringLiteral("2100050"));
    EXPECT_EQ(books::scaleQuantity(QStringLiteral("2100050012340"), d("0")), d("0"));
}

TEST_F(LookupControlTest, AHookThatRefusesKeepsTheFocusAndMakesThePickerNext) {
    LineWindow w(*st, CodeList::Articles);
    w.answer = false;
    showActive(w);
    w.code->box().setFocus();
    testing::type(&w.code->box(), QStringLiteral("4006381333931"));
    QTest::keyClick(&w.code->box(), Qt::Key_Return);
    EXPECT_TRUE(w.code->box().hasFocus());
    w.answer = true;
    QTest::keyClick(&w.code->box(), Qt::Key_Tab); // accepted now, and the button is no stop again
    EXPECT_EQ(w.focus(), w.qty);
}

TEST_F(LookupControlTest, PartnerAndAccountCodesAreLetThroughOrHandedToTheHook) {
    struct Case {
        CodeList list;
        const char* typed;
        bool dodaj;
        std::optional<Hit::How> hook;
        bool pickNext;
    } cases[] = {
        {CodeList::Partners, "DOB1", false, Hit::Found, false},
        {CodeList::Partners, "NEZNAN", false, {}, true}, // accepted without a message, Tab goes to "..."
        {CodeList::Partners, "NOV", true, Hit::NotFound, false},
        {CodeList::Accounts, "1200", false, Hit::Found, false},
        {CodeList::Accounts, "9999", false, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        LineWindow w(*st, k.list);
        w.code->dodaj(k.dodaj);
        showActive(w);
        w.code->box().setFocus();
        testing::type(&w.code->box(), QString::fromUtf8(k.typed));
        QTest::keyClick(&w.code->box(), Qt::Key_Tab);
        EXPECT_EQ(w.focus(), k.pickNext ? static_cast<QWidget*>(&w.code->button()) : w.qty);
        ASSERT_EQ(w.seen.size(), k.hook ? 1u : 0u);
        if (k.hook) {
            EXPECT_EQ(w.seen[0].onNoRow, *k.hook == Hit::NotFound);
        }
    }
}

TEST_F(LookupControlTest, TheBoxTypesCapitalsAndSelectsItsCodeOnEntry) {
    LineWindow w(*st, CodeList::Articles);
    showActive(w);
    w.code->box().setFocus();
    testing::type(&w.code->box(), QStringLiteral("low1"));
    EXPECT_EQ(w.code->box().text(), QStringLiteral("LOW1"));
    QTest::keyClick(&w.code->box(), Qt::Key_Return);
    QTest::keyClick(w.qty, Qt::Key_Backtab);
    EXPECT_TRUE(w.code->box().hasFocus());
    EXPECT_EQ(w.code->box().selectedText(), QStringLiteral("LOW1"));
    testing::type(&w.code->box(), QStringLiteral("12345678901234567"));
    EXPECT_EQ(w.code->box().text().size(), 13);
    LineWindow accounts(*st, CodeList::Accounts);
    EXPECT_EQ(accounts.code->box().maxLength(), 10);
}

TEST_F(LookupControlTest, ThePickersCodeGoesIntoTheBoxAndIsCheckedAtOnce) {
    LineWindow w(*st, CodeList::Articles);
    showActive(w);
    w.code->box().setFocus();
    whenModal([](QWidget& picker) {
        EXPECT_EQ(picker.objectName(), QStringLiteral("isci_ar"));
        auto* search = picker.findChild<QLineEdit*>(QStringLiteral("search"));
        testing::type(search, QStringLiteral("mal"));
        QTest::keyClick(search, Qt::Key_Down); // into the grid, which stands on "Malo na zalogi"
        QTest::keyClick(picker.findChild<QTableView*>(QStringLiteral("grid")), Qt::Key_Return);
    });
    QTest::mouseClick(&w.code->button(), Qt::LeftButton);
    EXPECT_EQ(w.code->box().text(), QStringLiteral("LOW1"));
    ASSERT_EQ(w.seen.size(), 1u);
    EXPECT_EQ(w.seen[0].how, Hit::Found);
    EXPECT_EQ(w.code->box().statusTip(), warned("LOW1", "Malo na zalogi"));
    EXPECT_EQ(w.focusWidget(), &w.code->box()); // it has the focus once the window is active again

    // Closed with its close box, the picker leaves blanks, which empty the box.
    whenModal([](QWidget& picker) { picker.close(); });
    QTest::mouseClick(&w.code->button(), Qt::LeftButton);
    EXPECT_EQ(w.code->box().text(), QString());
    EXPECT_EQ(st->sifra, QString(13, ' '));
    EXPECT_EQ(w.focusWidget(), &w.code->box());
}

TEST_F(LookupControlTest, ArticleAndPartnerControlsFollowTheWindowsStatesAndTheAccountsDoNot) {
    struct Form : ZopForm {
        Form(books::Station& s)
            : ZopForm(s, QStringLiteral("test")) {
            auto* layout = new QHBoxLayout(this);
            for (auto make : {&isci_ar, &isci_pp, &isci_kon}) {
                controls.push_back(&make(*this, Binding::text(std::make_shared<store::Value>(), 13), this));
                layout->addWidget(controls.back());
            }
        }
        void uredi() override { distoolbar(); }
        std::vector<Lookup*> controls;
    } form(*st);
    showActive(form);
    form.enatoolbar();
    auto enabled = [&] {
        std::vector<bool> on;
        for (Lookup* l : form.controls)
            on.push_back(l->box().isEnabled() && l->button().isEnabled());
        return on;
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true}));
    form.run(Op::Uredi);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
}

// The till's cycle: code, quantity, code. A code scanned into the quantity field (a number over
// 1,000,000) adds the line before it and is taken as the next code there and then.
class TillWindow : public LineWindow {
public:
    TillWindow(books::Station& s)
        : LineWindow(s, CodeList::Articles) {
        code->valid([this](const Hit& h) {
            *quantity =
                h.how == Hit::Weighed ? books::scaleQuantity(h.code, h.table[col::mpcena_ar]) : Decimal(1);
            qty->load();
            return true;
        });
        qty->onLeave([this] {
            Decimal q = std::get<Decimal>(*quantity);
            if (q > Decimal(1000000)) {
                lines.push_back({code->code(), Decimal(1)});
                code->enter(QString::fromStdString(q.toString(0)));
                return false; // the new code's check has put the focus back here
            }
            lines.push_back({code->code(), q});
            return true;
        });
    }
    std::vector<std::pair<QString, Decimal>> lines;
};

TEST_F(LookupControlTest, AScannersBurstsLandWholeInTheRightFields) {
    TillWindow w(*st);
    showActive(w);
    w.code->box().setFocus();
    // Three codes and the Enter that confirms the last quantity, with no pause anywhere.
    scan(w, QStringLiteral("4006381333931\r5901234123457\r2100050005005\r\r"));
    using Line = std::pair<QString, Decimal>;
    EXPECT_EQ(w.lines, (std::vector<Line>{{QStringLiteral("4006381333931"), d("1")},
                                          {QStringLiteral("5901234123457"), d("1")},
                                          {QStringLiteral("2100050"), d("0.5")}}));
    EXPECT_TRUE(w.code->box().hasFocus());

    // A code the list lacks leaves "..." next; the next scan still lands whole in the box.
    scan(w, QStringLiteral("9999999999994\r5901234123457\r"));
    EXPECT_EQ(w.code->box().text(), QStringLiteral("5901234123457"));
    EXPECT_EQ(w.focus(), w.qty);
    EXPECT_EQ(w.qty->text(), QStringLiteral("1,000"));
}

TEST_F(LookupControlTest, TheCheckSeesArticlesHeldInTheWindowsWorkspace) {
    LineWindow w(*st, CodeList::Articles);
    store::Cursor& mine = w.ws.open(tables::arti).orderBy(QStringLiteral("sif_ar"));
    mine.append([](store::Row& r) { r.set(col::sif_ar, "NOVI1"); });
    ASSERT_TRUE(mine.find(QStringLiteral("OK1")));
    mine.remove(); // held: deleted for this window only
    showActive(w);
    for (const char* code : {"NOVI1", "OK1"}) {
        w.code->box().setFocus();
        w.code->box().clear();
        testing::type(&w.code->box(), QString::fromUtf8(code));
        QTest::keyClick(&w.code->box(), Qt::Key_Return);
    }
    ASSERT_EQ(w.seen.size(), 1u);
    EXPECT_EQ(w.seen[0].bound, QStringLiteral("NOVI1"));
}

} // namespace
} // namespace zop::ui::test
