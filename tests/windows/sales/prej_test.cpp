// The customer order and its copy into a delivery note, driven by keys over a fresh installation:
// customer K1 with a 10 % discount, article O1 at 119.00 with VAT (its stored net price 95.00 apart
// from that), B 107.10 from 10, C 95.20 from 50, at 19 %; 100 of it in stock.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "core/format.h"
#include "report/output.h"
#include "store/cursor.h"
#include "support/numbers.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/copy_window.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "windows/sales/doba.h"
#include "windows/sales/dobavnos.h"
#include "windows/sales/prej.h"
#include "windows/sales/prejpre.h"
#include "windows/sales/prejvnos.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace zop::windows::sales {
namespace {

using testing::dec;
using testing::enter;
using testing::field;
using testing::inModal;
using testing::opened;
using testing::pick;
using testing::shoot;
using ui::Op;
namespace col = zop::col;

// ZOP_SHOTS=folder: a print as PDF there, to be looked at.
void shootPdf(const report::Report& r, const char* name) {
    const QString dir = qEnvironmentVariable("ZOP_SHOTS");
    if (!dir.isEmpty()) report::writePdf(r, QDir(dir).filePath(QString::fromUtf8(name) + ".pdf"));
}

class CustomerOrders : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp, rabat) "
                "VALUES ('K1', 'Kupec d.o.o.', 'Cesta 1', 1000, 'Ljubljana', 1000), ('K2', 'Drugi', '', 0, "
                "'', 0)");
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, sta_ar, ncena_ar, rabat, "
                "pcena_ar, mpcena_ar, meja1, pcena1_ar, meja2, pcena2_ar) VALUES "
                "('O1', 'Vijak M8', '1', 1, 100000, 5000, 1000, 9500, 11900, 10000, 10710, 50000, 9520)");
    }
    Decimal stored(const std::string& sql, int decimals) {
        store::Statement st = c->prepare(sql);
        if (!st.step()) return Decimal(-1);
        Decimal v(st.integer(0));
        for (int i = 0; i < decimals; ++i)
            v = v / Decimal(10);
        return v;
    }
    // An order of K1 or K2 and one line of O1 at 100.00: ordered, delivered; its rowid.
    std::int64_t orderLine(int number, const char* customer, const char* ordered, const char* delivered) {
        store::Statement h = c->prepare("INSERT INTO prejpart (sif_dok, sif_pp) SELECT ?1, ?2 WHERE NOT "
                                        "EXISTS (SELECT 1 FROM prejpart WHERE sif_dok = ?1)");
        h.bind(1, std::int64_t(number)).bind(2, customer).run();
        store::Statement st =
            c->prepare("INSERT INTO prejarti (sif_dok, sif_ar, naz_ar, kolicina, odprema, cena) "
                       "VALUES (?1, 'O1', 'Vijak M8', ?2, ?3, 10000)");
        st.bind(1, std::int64_t(number))
            .bind(2, (dec(ordered) * Decimal(1000)).toInt64())
            .bind(3, (dec(delivered) * Decimal(1000)).toInt64())
            .run();
        return c->lastRowid();
    }
    Decimal delivered(std::int64_t rowid) {
        return stored("SELECT odprema FROM prejarti WHERE rowid = " + std::to_string(rowid), 3);
    }
};

// The order line's worked figures: chosen, the article's price without VAT (not its stored net
// price) and the customer's discount; the quantity's tier, or again that price; the VAT per unit
// worked out or typed over; mpcena = cena × (1 − rabat/100) + davek, znesek = kolicina × mpcena.
TEST_F(CustomerOrders, TheLineIsPricedByTierAndItsVatStandsAsTyped) {
    struct Case {
        const char* name;
        const char *quantity, *typedPrice, *typedVat;
        const char *price, *vat, *withVat, *amount;
    };
    const Case cases[] = {
        {"no tier: 119.00 less VAT", "5", nullptr, nullptr, "100", "17.1", "107.10", "535.50"},
        {"from meja1: B", "10", nullptr, nullptr, "90", "15.39", "96.39", "963.90"},
        {"from meja2: C", "50", nullptr, nullptr, "80", "13.68", "85.68", "4284.00"},
        {"a typed price stands until the quantity is left", "5", "50", nullptr, "50", "8.55", "53.55",
         "267.75"},
        {"a typed VAT is written", "5", nullptr, "20", "100", "20", "110.00", "550.00"},
        {"quantity 0 is written, amount 0", "0", nullptr, nullptr, "100", "17.1", "107.10", "0.00"},
    };
    auto w = opened<Prej>(*station);
    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Prejeto naročilo št. 1");
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'PREJ'"), "1"); // taken at once
    EXPECT_EQ(w->header()[col::datum_dok], station->today());
    enter(field(w.get(), "sif_pp"), QStringLiteral("K1"));
    Decimal amount, vat;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(inModal<Prejvnos>([&] { w->button(QStringLiteral("Dodaj")).click(); },
                                      [&](Prejvnos& d) {
                                          enter(&d.code().box(), QStringLiteral("O1"));
                                          EXPECT_EQ(d.line()[col::cena], dec("100"));
                                          EXPECT_EQ(d.line()[col::rabat], dec("10"));
                                          enter(&d.quantity(), QString::fromLatin1(k.quantity));
                                          if (k.typedPrice)
                                              enter(field(&d, "cena"), QString::fromLatin1(k.typedPrice));
                                          else
                                              QTest::keyClick(field(&d, "cena"), Qt::Key_Return);
                                          QTest::keyClick(field(&d, "rabat"), Qt::Key_Return);
                                          if (k.typedVat)
                                              enter(field(&d, "davek"), QString::fromLatin1(k.typedVat));
                                          else
                                              QTest::keyClick(field(&d, "davek"), Qt::Key_Return);
                                          if (!k.typedPrice && !k.typedVat) shoot(d, "prejvnos");
                                          ASSERT_EQ(d.focusWidget(), &d.zapisiButton());
                                          QTest::keyClick(&d.zapisiButton(), Qt::Key_Return);
                                          EXPECT_FALSE(d.isVisible());
                                      }));
        ASSERT_TRUE(w->lines().last());
        const store::Row& l = w->lines().row();
        EXPECT_EQ(l[col::cena], dec(k.price));
        EXPECT_EQ(l[col::davek], dec(k.vat));
        EXPECT_EQ(l[col::mpcena], dec(k.withVat));
        EXPECT_EQ(l[col::znesek], dec(k.amount));
        EXPECT_EQ(l[col::odprema], Decimal());
        EXPECT_EQ(l[col::sif_da], "1");
        amount += dec(k.amount);
        vat += dec(k.quantity) * dec(k.vat);
    }
    // A price typed before the quantity is left gives way to the tier, and the VAT follows it.
    EXPECT_TRUE(inModal<Prejvnos>([&] { w->button(QStringLiteral("Dodaj")).click(); },
                                  [&](Prejvnos& d) {
                                      enter(&d.code().box(), QStringLiteral("O1"));
                                      enter(field(&d, "cena"), QStringLiteral("50"));
                                      EXPECT_EQ(d.line()[col::davek], dec("8.55"));
                                      enter(&d.quantity(), QStringLiteral("5"));
                                      EXPECT_EQ(d.line()[col::cena], dec("100"));
                                      EXPECT_EQ(d.line()[col::davek], dec("17.1"));
                                      prompts.expect("Šifra artikla je obvezna", Answer::Ok, "Napaka");
                                      d.line().set(col::sif_ar, QString());
                                      d.zapisiButton().click();
                                      EXPECT_TRUE(d.isVisible());
                                  }));
    EXPECT_EQ(w->lines().count(), int(std::size(cases)));

    // Save's checks in their order, then the header's totals as the lines hold them.
    w->header().set(col::sif_pp, QString());
    prompts.expect("Šifra Partnerja je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_EQ(w->focusWidget(), field(w.get(), "sif_pp"));
    enter(field(w.get(), "sif_pp"), QStringLiteral("K1"));
    prompts.expect("Šifra prodajalca je obvezen podatek", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    pick(field(w.get(), "sif_up"), "Prodajalka");
    shoot(*w, "prej");
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    shootPdf(w->reportOf(QStringLiteral("PREJ"), report::Medium::Paper), "PREJ");
    EXPECT_EQ(stored("SELECT znesek FROM prejpart WHERE sif_dok = 1", 2), amount);
    EXPECT_EQ(stored("SELECT davek FROM prejpart WHERE sif_dok = 1", 2), vat.rounded(2));
    EXPECT_EQ(stored("SELECT sta_ar FROM sifranti.arti WHERE sif_ar = 'O1'", 3), dec("100")) << "no stock";
    EXPECT_TRUE(prompts.done());
}

// A delivery note of K1 at cost centre 1 by seller 2, in the edit state.
struct Note {
    std::unique_ptr<Doba> w;
    explicit Note(books::Station& s)
        : w(opened<Doba>(s)) {
        w->run(Op::New);
        enter(field(w.get(), "sif_pp"), QStringLiteral("K1"));
        pick(field(w.get(), "sif_sm"), "1");
        pick(field(w.get(), "sif_up"), "Prodajalka");
    }
    // "Uvozi prejeto naročilo": `list` works the copy window; `written` the quantity typed over the
    // proposal in the line window (none: the proposal), which `proposed` checks.
    void copy(const std::function<void(ui::CopyWindow&)>& list, const char* written = nullptr,
              const char* proposed = nullptr) {
        EXPECT_TRUE(inModal<ui::CopyWindow>(
            [&] { w->button(QStringLiteral("Uvozi prejeto naročilo")).click(); },
            [&](ui::CopyWindow& cw) {
                if (!proposed) return list(cw);
                QTimer::singleShot(0, [&] {
                    auto* d = dynamic_cast<Dobavnos*>(QApplication::activeModalWidget());
                    ASSERT_NE(d, nullptr);
                    EXPECT_EQ(d->line()[col::kolicina], dec(proposed));
                    EXPECT_EQ(d->line()[col::cena], dec("100"));
                    QTest::keyClick(&d->code().box(), Qt::Key_Return);
                    if (written) enter(&d->quantity(), QString::fromLatin1(written));
                    d->zapisiButton().click();
                    if (d->isVisible()) d->reject();
                });
                list(cw);
            }));
    }
};

// The list as shown: order number and open quantity (ordered less delivered) of each row.
QStringList listed(ui::CopyWindow& w) {
    QStringList out;
    auto* m = w.list().model();
    auto number = [&](int r, int k) { return readNumber(m->data(m->index(r, k)).toString()).value(); };
    for (int r = 0; r < m->rowCount(); ++r)
        out << QStringLiteral("%1 %2").arg(m->data(m->index(r, 0)).toString().trimmed(),
                                           QString::fromStdString((number(r, 3) - number(r, 4)).toString(3)));
    return out;
}

// The row `down` rows below the first, "V redu" by keys.
std::function<void(ui::CopyWindow&)> okOn(int down) {
    return [down](ui::CopyWindow& c) {
        for (int i = 0; i < down; ++i)
            QTest::keyClick(&c.list(), Qt::Key_Down);
        QTest::keyClick(&c.list(), Qt::Key_Return);
        QTest::keyClick(&c.okButton(), Qt::Key_Return);
    };
}

// The open lines of the customer, or every line; the chosen one of two look-alikes is the one
// delivered; less, more, a second copy in the same note, Undo; and what Save writes.
TEST_F(CustomerOrders, ACopyDeliversExactlyTheChosenLine) {
    const std::int64_t first = orderLine(1, "K1", "10", "4"), second = orderLine(1, "K1", "10", "4");
    const std::int64_t full = orderLine(1, "K1", "5", "5");
    orderLine(2, "K2", "7", "0");
    const std::int64_t third = orderLine(3, "K1", "3", "0");
    Note n(*station);
    n.copy([](ui::CopyWindow& w) {
        EXPECT_EQ(w.windowTitle(), "");
        EXPECT_TRUE(w.ownOption().isChecked());
        EXPECT_EQ(w.ownOption().text(), "Prejeta naročila PP");
        EXPECT_EQ(listed(w), (QStringList{"1 6.000", "1 6.000", "3 3.000"}));
        w.allOption().click();
        EXPECT_EQ(QApplication::focusWidget(), &w.list());
        EXPECT_EQ(w.allOption().text(), "Vsi prejeta naročila");
        EXPECT_EQ(listed(w), (QStringList{"1 6.000", "1 6.000", "1 0.000", "2 7.000", "3 3.000"}));
        w.ownOption().click();
        shoot(w, "prejprenos");
        w.cancelButton().click();
    });
    EXPECT_EQ(n.w->lines().count(), 0);

    n.copy(okOn(1), "2", "6");     // the second look-alike, less than is open
    n.copy(okOn(1), nullptr, "4"); // the same line again: what is left of it
    n.copy([](ui::CopyWindow& w) { EXPECT_EQ(listed(w), (QStringList{"1 6.000", "3 3.000"})); });
    n.copy(okOn(1), "5", "3"); // more than ordered
    EXPECT_EQ(n.w->lines().count(), 3);
    EXPECT_EQ(delivered(second), dec("4")) << "held until Save";

    n.w->run(Op::Save);
    EXPECT_FALSE(n.w->editing());
    EXPECT_EQ(delivered(first), dec("4"));
    EXPECT_EQ(delivered(second), dec("10"));
    EXPECT_EQ(delivered(full), dec("5"));
    EXPECT_EQ(delivered(third), dec("5"));
    EXPECT_EQ(stored("SELECT sum(kolicina) FROM dobaarti", 3), dec("11"));

    // Undo takes back both the line and the delivery.
    n.w->run(Op::Uredi);
    n.copy(okOn(0), nullptr, "6");
    n.w->run(Op::Undo);
    EXPECT_EQ(delivered(first), dec("4"));
    EXPECT_EQ(stored("SELECT count(*) FROM dobaarti", 0), dec("3"));

    // Refused without a customer.
    n.w->run(Op::Uredi);
    n.w->header().set(col::sif_pp, QString());
    prompts.expect("Šifra partnerja je obvezna", Answer::Ok, "Napaka");
    n.w->button(QStringLiteral("Uvozi prejeto naročilo")).click();
    n.w->run(Op::Undo);
    EXPECT_TRUE(prompts.done());
}

// The order line a note copied from is deleted elsewhere, and the note is saved again: Save reads
// the order lines again, though the copy window that listed them has closed.
TEST_F(CustomerOrders, ANoteIsSavedAgainAfterTheLineItCopiedFromIsGone) {
    const std::int64_t line = orderLine(1, "K1", "10", "0");
    orderLine(1, "K1", "5", "0");
    Note n(*station);
    n.copy(okOn(0), "3", "10");
    n.w->run(Op::Save);
    c->exec(("DELETE FROM prejarti WHERE rowid = " + std::to_string(line)).c_str());
    n.w->run(Op::Uredi);
    n.w->run(Op::Save);
    EXPECT_FALSE(n.w->editing());
    EXPECT_EQ(stored("SELECT sum(kolicina) FROM dobaarti", 3), dec("3"));
    EXPECT_TRUE(prompts.done());
}

// Two stations deliver from one line, each from the line as it read it: both count.
TEST_F(CustomerOrders, TwoStationsDeliveringFromOneLineBothCount) {
    const std::int64_t line = orderLine(1, "K1", "10", "1");
    auto other = installation->connect(data());
    books::Station second(*installation, data(), *other, prompts);
    second.logIn({QStringLiteral("1"), QStringLiteral("Test"), 5});
    Note a(*station), b(second);
    a.copy(okOn(0), "3", "9");
    b.copy(okOn(0), "4", "9");
    a.w->run(Op::Save);
    b.w->run(Op::Save);
    EXPECT_FALSE(a.w->editing());
    EXPECT_FALSE(b.w->editing());
    EXPECT_EQ(delivered(line), dec("8"));
    EXPECT_TRUE(prompts.done());
}

// "Izpis obveznosti" leaves out a line delivered exactly or beyond and takes one with nothing delivered
// whole; the review shows a customer's orders with what was delivered, and nothing for a code unknown.
TEST_F(CustomerOrders, TheOpenQuantitiesAndTheReview) {
    orderLine(901, "K1", "10", "4");
    orderLine(902, "K1", "5", "5");
    orderLine(903, "K2", "3", "4");
    orderLine(904, "K2", "7", "0");
    const QString text = Prejiz(*station).reportOf(QStringLiteral("PREJIZ"), report::Medium::Text).text();
    for (const char* number : {"901", "904"})
        EXPECT_TRUE(text.contains(QLatin1String(number))) << number << text.toStdString();
    for (const char* number : {"902", "903"})
        EXPECT_FALSE(text.contains(QLatin1String(number))) << number << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("13,000"))) << "open: 6 + 7";
    {
        // The user bound takes the orders that user entered.
        c->exec("UPDATE prejpart SET sif_up = '2' WHERE sif_dok = 904");
        Prejiz w(*station);
        auto* user = w.findChild<QWidget*>(QStringLiteral("sif_up1"))->findChild<QLineEdit*>();
        ASSERT_TRUE(user->isEnabled());
        user->setFocus();
        testing::type(user, QStringLiteral("2"));
        QTest::keyClick(user, Qt::Key_Return);
        const QString second = w.reportOf(QStringLiteral("PREJIZ"), report::Medium::Text).text();
        EXPECT_TRUE(second.contains(QLatin1String("904"))) << second.toStdString();
        EXPECT_FALSE(second.contains(QLatin1String("901"))) << second.toStdString();
    }
    shootPdf(Prejiz(*station).reportOf(QStringLiteral("PREJIZ"), report::Medium::Paper), "PREJIZ");

    auto w = opened<Prejpre>(*station);
    enter(&w->partnerCode().box(), QStringLiteral("K1"));
    EXPECT_EQ(w->documents().count(), 2);
    for (int i = 0; i < 3; ++i) { // neither grid is a Tab stop
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &w->partnerCode().box()) << i;
    }
    EXPECT_EQ(w->lines().count(), 1);
    EXPECT_EQ(w->lines()[col::odprema], dec("4"));
    shoot(*w, "prejpre");
    shootPdf(w->reportOf(QStringLiteral("PREJIZAR"), report::Medium::Paper), "PREJIZAR");
    enter(&w->partnerCode().box(), QStringLiteral("NI"));
    EXPECT_EQ(w->documents().count(), 0);
    EXPECT_EQ(w->lines().count(), 0);
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::sales
