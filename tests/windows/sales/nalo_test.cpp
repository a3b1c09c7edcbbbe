// The work order over a fresh installation: a product with a bill of three materials, the materials
// in stock at their average prices, driven by keys where the clerk types and by the toolbar.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/workspace.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/option_group.h"
#include "ui/print_choice.h"
#include "windows/sales/nalo.h"
#include "windows/sales/nalovnos.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace zop::windows::sales {
namespace {

using testing::enter;
using testing::pick;
using ui::Op;
namespace col = zop::col;

class WorkOrders : public testing::WindowFixture<Nalo> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // P1, 10 at 20.00, is made of two M1, one M2 and half an M3; M1 5 on hand at 100.00, M2 4 at 50.00.
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, sestavljen, sta_ar, sta_nab, "
                "vre_nab, povcena_ar) VALUES "
                "('P1', 'Omara', '1', 1, 1, 10000, 10000, 20000, 2000), "
                "('M1', 'Plošča', '1', 1, 0, 5000, 5000, 50000, 10000), "
                "('M2', 'Vijak', '1', 1, 0, 4000, 4000, 20000, 5000), "
                "('M3', 'Lak', '1', 0, 0, 0, 0, 0, 0)");
        c->exec("INSERT INTO sifranti.sest (sif_ss, sif_ar, naz_ar, kolicina) VALUES "
                "('P1', 'M1', 'Plošča iz sestavnice', 2000), ('P1', 'M2', 'Vijak', 1000), "
                "('P1', 'M3', 'Lak', 500)");
        open(1000, 640);
    }
    // A new order of `quantity` of P1 by seller 2.
    void newOrder(const char* quantity = "1") {
        w->run(Op::New);
        enter(field("sif_ar"), QStringLiteral("P1"));
        pickSeller();
        enter(field("kolicina"), QString::fromLatin1(quantity));
        EXPECT_EQ(w->header()[col::kolicina], Decimal::mustParse(quantity));
    }
    void pickSeller() { pick(field<ui::ListBox>("sif_up"), "2"); }
    // A material line as the line window leaves it.
    void material(const char* code, const char* quantity) {
        w->lines().append([&](store::Row& l) {
            l.set(col::sif_dok, w->number());
            l.set(col::sif_ar, QString::fromLatin1(code));
            l.set(col::kolicina, Decimal::mustParse(quantity));
        });
    }
    // "Dodaj", and `steps` in the line window it opens.
    bool lineWindow(const std::function<void(Nalovnos&)>& steps) {
        return stepsIn<Nalovnos>(w->button(QStringLiteral("Dodaj")), steps);
    }
    // sta_ar sta_nab vre_nab povcena_ar, as stored.
    QString stock(const char* code) {
        store::Workspace ws(*c);
        store::Cursor& a = ws.open(tables::arti).orderBy(QStringLiteral("sif_ar"));
        if (!a.find(QString::fromLatin1(code))) return {};
        return QString::fromStdString(a[col::sta_ar].toString() + ' ' + a[col::sta_nab].toString() + ' ' +
                                      a[col::vre_nab].toString() + ' ' + a[col::povcena_ar].toString());
    }
    QString stored(int order) {
        store::Workspace ws(*c);
        store::Cursor& h = ws.open(tables::dobaproi).orderBy(QStringLiteral("sif_dok"));
        store::Cursor& l = ws.open(tables::prevproi).orderBy(QStringLiteral("sif_dok"));
        if (!h.find(Decimal(order))) return {};
        QStringList out{QString::fromStdString(h[col::znesek].toString() + ' ' + h[col::cena].toString())};
        l.where(col::sif_dok, store::Condition::Eq, Decimal(order));
        l.forEach([&](const store::Row& r) {
            out << r[col::sif_ar] + ' ' + QString::fromStdString(r[col::kolicina].toString()) + '@' +
                       QString::fromStdString(r[col::cena].toString());
        });
        return out.join(QStringLiteral("; "));
    }
};

// New takes the number at once; the product brings its name and a quantity of 1; the bill is
// offered while there are no lines, at the header's quantity; then the line window opens.
TEST_F(WorkOrders, ANewOrderTakesItsNumberAndItsBillOfMaterials) {
    EXPECT_EQ(w->windowTitle(), "Delovni nalog št. 0");
    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Delovni nalog št. 1");
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'NALO'"), "1");
    EXPECT_FALSE(w->enabled(Op::Undo));
    EXPECT_EQ(w->header()[col::datum_dok], station->today());
    EXPECT_EQ(QApplication::focusWidget(), field("datum_dok"));
    EXPECT_TRUE(w->button(QStringLiteral("Prenos v JT")).isEnabled());

    enter(field("naz_ar"), QStringLiteral("Po meri"));
    enter(field("kolicina"), QStringLiteral("7"));
    enter(field("sif_ar"), QStringLiteral("P1"));
    EXPECT_EQ(w->header()[col::naz_ar], "Omara");
    EXPECT_EQ(w->header()[col::kolicina], Decimal(1));
    enter(field("kolicina"), QStringLiteral("5"));

    prompts.expect("Artikel ima sestavnico. Jo odprem?", Answer::Yes, "Dodajanje");
    EXPECT_FALSE(lineWindow([](Nalovnos&) {}));
    EXPECT_EQ(prompts.last().defaultAnswer, Answer::Yes);
    QStringList got;
    w->lines().forEach([&](const store::Row& r) {
        got << r[col::sif_ar] + ' ' + r[col::naz_ar] + ' ' +
                   QString::fromStdString(r[col::kolicina].toString());
    });
    EXPECT_EQ(got.join(", "), "M1 Plošča iz sestavnice 10.000, M2 Vijak 5.000, M3 Lak 2.500");

    // With lines, no question: the line window, whose name a typed one does not lose.
    EXPECT_TRUE(lineWindow([&](Nalovnos& d) {
        EXPECT_EQ(d.windowTitle(), "Vnos artiklov");
        prompts.expect("Šifra artikla je obvezna", Answer::Ok, "Napaka");
        d.zapisiButton().click();
        EXPECT_EQ(d.focusWidget(), &d.code().box());
        enter(testing::field(&d, "naz_ar"), QStringLiteral("Moj vijak"));
        enter(&d.code().box(), QStringLiteral("M2"));
        EXPECT_EQ(d.line()[col::naz_ar], "Moj vijak");
        EXPECT_EQ(testing::field<QLineEdit>(&d, "sta_ar")->text(), "4,000");
        enter(&d.quantity(), QStringLiteral("1"));
        testing::shoot(d, "nalovnos");
        d.zapisiButton().click();
        EXPECT_FALSE(d.isVisible());
    }));
    // By keys alone: code, name, quantity, "Zapiši", each left with Enter.
    EXPECT_TRUE(lineWindow([&](Nalovnos& d) {
        testing::type(&d.code().box(), QStringLiteral("M1"));
        QTest::keyClick(&d.code().box(), Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), testing::field(&d, "naz_ar"));
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), &d.quantity());
        testing::type(&d.quantity(), QStringLiteral("2"));
        QTest::keyClick(&d.quantity(), Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), &d.zapisiButton());
        QTest::keyClick(&d.zapisiButton(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(w->lines().count(), 5);
    testing::shoot(*w, "nalo");
    // Given up: the line goes.
    EXPECT_TRUE(lineWindow([&](Nalovnos& d) { enter(&d.code().box(), QStringLiteral("M1")); }));
    EXPECT_EQ(w->lines().count(), 5);
    EXPECT_EQ(stock("M1"), "5.000 5.000 500.00 100.00"); // a line moves nothing
}

// Save's checks, in order, each stopping it with nothing moved.
TEST_F(WorkOrders, SaveChecksTheHeaderThenEveryMaterial) {
    w->run(Op::New);
    struct Case {
        std::function<void()> fix;
        const char* message;
        const char* focus;
    } cases[] = {
        {[] {}, "Šifra Artikla je obvezen podatek", "sif_ar"},
        {[&] { enter(field("sif_ar"), QStringLiteral("P1")); }, "Šifra prodajalca je obvezen podatek",
         "sif_up"},
        {[&] {
             pickSeller();
             enter(field("kolicina"), QStringLiteral("0"));
         },
         "Količina je obvezen podatek", "kolicina"},
        {[&] {
             enter(field("kolicina"), QStringLiteral("2"));
             material("M1", "1");
             material("", "1");
         },
         "Šifra Artikla je obvezen podatek ", nullptr},
        {[&] {
             w->lines().last();
             w->lines().edit([](store::Row& l) { l.set(col::sif_ar, QStringLiteral("X9")); });
         },
         "Nisem našel v šifrantu X9", nullptr},
    };
    for (const Case& k : cases) {
        k.fix();
        prompts.expect(QString::fromUtf8(k.message), Answer::Ok, "Napaka");
        w->run(Op::Save);
        EXPECT_TRUE(w->editing()) << k.message;
        if (k.focus) {
            EXPECT_EQ(QApplication::focusWidget(), field(k.focus)) << k.message;
        }
    }
    w->lines().first();
    EXPECT_EQ(w->lines()[col::cena], Decimal());
    EXPECT_EQ(w->article()[col::sta_ar], Decimal(5));
    EXPECT_EQ(stored(1), "");
}

// The costing: materials cut to what is on hand (never below nothing), priced at the average, the
// product in at their value.
TEST_F(WorkOrders, SaveCutsPricesAndMovesTheStock) {
    struct Case {
        const char* setup; // arti changes before the order
        const char* quantity;
        std::vector<std::pair<const char*, const char*>> lines;
        std::vector<const char*> cuts; // the messages, in order
        const char *order, *product, *m1;
    } cases[] = {
        {"",
         "10",
         {{"M1", "2"}, {"M2", "1"}},
         {},
         "250.00 25.00; M1 2.000@100.00; M2 1.000@50.00",
         "20.000 20.000 450.00 22.50",
         "3.000 5.000 500.00 100.00"},
        {"",
         "1",
         {{"M1", "10"}},
         {"Na zalogi samo      5.000 artikla M1"},
         "500.00 500.00; M1 5.000@100.00",
         "11.000 11.000 700.00 63.64",
         "0.000 5.000 500.00 100.00"},
        {"",
         "1",
         {{"M1", "3"}, {"M1", "3"}},
         {"Na zalogi samo      2.000 artikla M1"},
         "500.00 500.00; M1 3.000@100.00; M1 2.000@100.00",
         "11.000 11.000 700.00 63.64",
         "0.000 5.000 500.00 100.00"},
        {"UPDATE sifranti.arti SET sta_ar = -2000 WHERE sif_ar = 'M1'",
         "1",
         {{"M1", "3"}},
         {"Na zalogi samo     -2.000 artikla M1"},
         "0.00 0.00; M1 0.000@100.00",
         "11.000 11.000 200.00 18.18",
         "-2.000 5.000 500.00 100.00"},
        {"", "4", {}, {}, "0.00 0.00", "14.000 14.000 200.00 14.29", "5.000 5.000 500.00 100.00"},
        // An article that is not stocked is cut all the same.
        {"",
         "1",
         {{"M3", "1"}},
         {"Na zalogi samo      0.000 artikla M3"},
         "0.00 0.00; M3 0.000@0.00",
         "11.000 11.000 200.00 18.18",
         "5.000 5.000 500.00 100.00"},
    };
    int number = 0;
    for (const Case& k : cases) {
        c->exec("UPDATE sifranti.arti SET sta_ar = sta_nab WHERE sif_ar IN ('M1', 'M2', 'P1')");
        c->exec(
            "UPDATE sifranti.arti SET sta_ar = 10000, sta_nab = 10000, vre_nab = 20000, povcena_ar = 2000 "
            "WHERE sif_ar = 'P1'");
        if (*k.setup) c->exec(k.setup);
        newOrder(k.quantity);
        ++number;
        for (auto [code, q] : k.lines)
            material(code, q);
        for (const char* cut : k.cuts)
            prompts.expect(QString::fromUtf8(cut), Answer::Ok, "Napaka");
        w->run(Op::Save);
        EXPECT_FALSE(w->editing()) << k.order;
        EXPECT_EQ(stored(number), k.order);
        EXPECT_EQ(stock("P1"), k.product) << k.order;
        EXPECT_EQ(stock("M1"), k.m1) << k.order;
    }
}

// Uredi takes the order's stock back and Save applies it again; Undo leaves it as it was.
TEST_F(WorkOrders, EditingTakesBackAndSaveAppliesAgain) {
    newOrder("10");
    material("M1", "2");
    material("M2", "1");
    w->run(Op::Save);
    const QString p1 = stock("P1"), m1 = stock("M1"), m2 = stock("M2");
    EXPECT_EQ(p1, "20.000 20.000 450.00 22.50");

    w->run(Op::Uredi);
    ASSERT_TRUE(w->editing());
    EXPECT_EQ(QApplication::focusWidget(), field("datum_dok"));
    w->lines().first();
    EXPECT_EQ(w->article()[col::sta_ar], Decimal(5)); // M1 given back, held
    w->run(Op::Undo);
    EXPECT_EQ(stock("P1"), p1);
    EXPECT_EQ(stock("M1"), m1);

    // Again, with a new average of M1 saved meanwhile: the materials priced anew, the stock as it was.
    w->run(Op::Uredi);
    c->exec("UPDATE sifranti.arti SET povcena_ar = 12000, vre_nab = 60000 WHERE sif_ar = 'M1'");
    w->run(Op::Save);
    EXPECT_EQ(stored(1), "290.00 29.00; M1 2.000@120.00; M2 1.000@50.00");
    EXPECT_EQ(stock("P1"), "20.000 20.000 490.00 24.50"); // 450 − 250 + 290
    EXPECT_EQ(stock("M2"), m2);

    // A handed-over order can still be edited; its flag cannot be changed here.
    c->exec("UPDATE dobaproi SET prenos_jt = 1");
    w->run(Op::First);
    w->run(Op::Uredi);
    EXPECT_TRUE(w->editing());
    w->run(Op::Undo);
}

// "Prenos v JT" in the edit state hands the stored order over once; the flag survives a later Save.
TEST_F(WorkOrders, PrenosVJTHandsTheStoredOrderOverOnce) {
    newOrder("10");
    material("M1", "2");
    w->run(Op::Save);
    QStringList opened;
    station->openWith = [&](const QString& name, const QString& argument) {
        opened << name + ' ' + argument;
        c->exec(QStringLiteral("UPDATE dobaproi SET prenos_jt = 1 WHERE sif_dok = %1")
                    .arg(argument)
                    .toStdString());
    };
    w->run(Op::Uredi);
    auto& button = w->button(QStringLiteral("Prenos v JT"));
    ASSERT_TRUE(button.isEnabled());
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(opened, QStringList{"prenos_nalojta 1"});
    EXPECT_TRUE(field<QAbstractButton>("prenos_jt")->isChecked());
    prompts.expect("Nalog je že prenesen v glavno knjigo", Answer::Ok, "Napaka");
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(opened.size(), 1);
    enter(field("naz_ar"), QStringLiteral("Omara bela"));
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(one("SELECT prenos_jt || naz_ar FROM dobaproi"), "1Omara bela");
    EXPECT_TRUE(prompts.done());
}

// A Save the store refuses says so and takes back all it moved: a second Save moves it once.
TEST_F(WorkOrders, ARefusedSaveMovesNothingTwice) {
    newOrder("10");
    material("M1", "2");
    w->run(Op::Save);
    w->run(Op::Uredi);
    enter(field("naz_ar"), QStringLiteral("Omara bela"));
    c->exec("UPDATE dobaproi SET naz_ar = 'Drugje'");
    prompts.expect(
        "Delovni nalog št. 1: podatek naz_ar je medtem spremenila druga postaja. Nič ni shranjeno.",
        Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    w->lines().first();
    EXPECT_EQ(w->article()[col::sta_ar], Decimal(5)); // as Uredi left it
    EXPECT_EQ(w->lines()[col::kolicina], Decimal(2));
    w->run(Op::Undo);
    EXPECT_EQ(stock("M1"), "3.000 5.000 500.00 100.00");
    w->run(Op::Uredi);
    w->run(Op::Save);
    EXPECT_EQ(stock("M1"), "3.000 5.000 500.00 100.00");
    EXPECT_EQ(stock("P1"), "20.000 20.000 400.00 20.00");
}

// A second station on the same installation, its own work-order window open on the first order.
struct OtherStation {
    explicit OtherStation(store::Installation& installation, const QString& data)
        : c(installation.connect(data))
        , station(installation, data, *c, prompts) {
        station.logIn({QStringLiteral("1"), QStringLiteral("Test"), 3});
        w = testing::opened<Nalo>(station, 1000, 640);
    }
    QWidget* field(const char* name) { return testing::field(w.get(), name); }
    std::unique_ptr<store::Connection> c;
    testing::ExpectedPrompts prompts;
    books::Station station;
    std::unique_ptr<Nalo> w;
};

// Shown at one station, changed and saved at another, then edited and saved here without a change:
// the product's stock follows the order as the other station stored it, once. Two stations editing
// the order at once: the second Save says so and moves nothing.
TEST_F(WorkOrders, AnOrderSavedAtAnotherStationIsGivenBackAsStored) {
    newOrder("10");
    material("M1", "2");
    material("M2", "1");
    w->run(Op::Save);
    ASSERT_EQ(stock("P1"), "20.000 20.000 450.00 22.50");

    OtherStation b(*installation, data());
    b.w->run(Op::Uredi);
    enter(b.field("kolicina"), QStringLiteral("4"));
    b.w->run(Op::Save);
    ASSERT_FALSE(b.w->editing());
    EXPECT_EQ(stock("P1"), "14.000 14.000 450.00 32.14");

    QApplication::setActiveWindow(w.get());
    w->run(Op::Uredi);
    EXPECT_EQ(w->header()[col::kolicina], Decimal(4));
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(stock("P1"), "14.000 14.000 450.00 32.14");
    EXPECT_EQ(stock("M1"), "3.000 5.000 500.00 100.00");
    EXPECT_EQ(stored(1), "250.00 62.50; M1 2.000@100.00; M2 1.000@50.00");

    // Both in the edit at once; the other saves first.
    w->run(Op::Uredi);
    b.w->run(Op::Uredi);
    enter(b.field("kolicina"), QStringLiteral("5"));
    b.w->run(Op::Save);
    EXPECT_EQ(stock("P1"), "15.000 15.000 450.00 30.00");
    prompts.expect("Delovni nalog 1 je medtem spremenila druga postaja. Nič ni shranjeno.", Answer::Ok,
                   "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(stock("P1"), "15.000 15.000 450.00 30.00");
    EXPECT_EQ(stock("M1"), "3.000 5.000 500.00 100.00");
    w->run(Op::Undo);
    w->run(Op::Uredi);
    EXPECT_EQ(w->header()[col::kolicina], Decimal(5));
    w->run(Op::Save);
    EXPECT_EQ(stock("P1"), "15.000 15.000 450.00 30.00");
    EXPECT_TRUE(prompts.done());
    EXPECT_TRUE(b.prompts.done());
}

// Another station's change that stops a Save or a deletion here is said by the order's number, not
// by a record number.
TEST_F(WorkOrders, AConflictIsSaidByTheOrdersNumber) {
    newOrder("10");
    material("M1", "2");
    w->run(Op::Save);
    w->run(Op::Uredi);
    enter(field("opombe"), QStringLiteral("tukaj"));
    c->exec("UPDATE dobaproi SET opombe = 'drugje'"); // another station, meanwhile
    prompts.expect(
        "Delovni nalog št. 1: podatek opombe je medtem spremenila druga postaja. Nič ni shranjeno.",
        Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    w->run(Op::Undo);
    EXPECT_TRUE(prompts.done());

    OtherStation b(*installation, data()); // a level-3 clerk, who may delete
    b.w->run(Op::Uredi);
    b.w->run(Op::Undo);
    c->exec("UPDATE dobaproi SET opombe = 'še drugje'");
    b.prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
    b.prompts.expect("Delovni nalog št. 1: podatek opombe je medtem spremenila druga postaja. "
                     "Nič ni shranjeno.",
                     Answer::Ok, "Napaka");
    b.w->run(Op::Delete);
    EXPECT_EQ(one("SELECT count(*) FROM dobaproi"), "1");
    EXPECT_TRUE(b.prompts.done());
}

// An Uredi refused because another station deleted the order gives back nothing: the next order's
// Save in the window moves only its own stock.
TEST_F(WorkOrders, ARefusedUrediLeavesNothingForTheNextSave) {
    newOrder("10");
    material("M1", "2");
    material("M2", "1");
    w->run(Op::Save);
    {
        OtherStation b(*installation, data());
        b.w->run(Op::Uredi);
        b.w->run(Op::Undo); // deleting is on in the browse state after an Undo
        b.prompts.expect("Ali res želiš brisati zapis?", Answer::Yes, "Brisanje");
        b.w->run(Op::Delete);
        EXPECT_TRUE(b.prompts.done());
    }
    QApplication::setActiveWindow(w.get());
    prompts.expect("Dokument je medtem zbrisala druga postaja", Answer::Ok, "Napaka");
    w->run(Op::Uredi);
    EXPECT_FALSE(w->editing());

    newOrder("1");
    material("M2", "1");
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(stock("P1"), "21.000 21.000 500.00 23.81"); // the deleted order's stock stays
    EXPECT_EQ(stock("M1"), "3.000 5.000 500.00 100.00");
    EXPECT_EQ(stock("M2"), "2.000 4.000 200.00 50.00");
    EXPECT_TRUE(prompts.done());
}

// "Tiskaj" and "Pregled" ask which print: with prices or without.
TEST_F(WorkOrders, ThePrintChoiceNamesTheLayout) {
    for (int option : {1, 2}) {
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<ui::PrintChoice*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), "Izbira");
            EXPECT_EQ(d->chosen(), 1);
            d->options().button(option)->click();
            d->findChild<QPushButton*>()->click();
        });
        EXPECT_EQ(w->layout(), option == 1 ? "NALO" : "NALO2");
    }
}

} // namespace
} // namespace zop::windows::sales
