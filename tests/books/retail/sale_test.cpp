// A sale stored as one transaction on a real installation: numbered, its stock lowered and its
// journal rows written together, or nothing at all; two tills selling one article lose no stock.
#include "books/console/firm.h"
#include "books/retail/display_text.h"
#include "books/retail/sale.h"
#include "books/retail/tender.h"
#include "books/retail/text_journal.h"
#include "books/retail/till_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "core/error.h"
#include "store/sqlite_table.h"

#include <QFile>
#include <thread>

namespace zop::books::retail::test {
namespace {

Decimal d(const char* s) {
    return Decimal::mustParse(s);
}

class SaleTest : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, mpcena_ar, sta_ar, skl_ar, sif_da) VALUES "
                "('S1', 'Sol', 10000, 5000, 1, '1'), ('U1', 'Storitev', 5000, 0, 0, '2')");
    }
    store::Row line(const char* code, const char* quantity, const char* price, const char* rabat = "0") {
        return line(*c, code, quantity, price, rabat);
    }
    static store::Row line(store::Connection& on, const char* code, const char* quantity, const char* price,
                           const char* rabat = "0") {
        store::Row l = store::SqliteTable(on, tables::malodnev).blank(QDate(2026, 3, 2));
        l.set(col::sif_ar, QString::fromLatin1(code));
        l.set(col::kolicina, d(quantity));
        l.set(col::mpcena, d(price));
        l.set(col::rabat, d(rabat));
        l.set(col::znesek, d(price) * d(quantity));
        return l;
    }
    QString stock(const char* code) {
        return one(QStringLiteral("SELECT sta_ar FROM sifranti.arti WHERE sif_ar = '%1'")
                       .arg(QLatin1String(code))
                       .toUtf8()
                       .constData());
    }
};

TEST_F(SaleTest, NumberStockAndJournalGoTogetherThePaymentsOnTheFirstLineOnly) {
    std::vector<store::Row> lines{line("S1", "2", "100.00", "10"), line("U1", "1", "50.00"),
                                  line("S1", "-1", "100.00")};
    Payment p;
    p.gotovina = d("200");
    p.kartica = d("30");
    p.card = 3;
    p.buyer = {QStringLiteral("Kupec d.o.o."), QStringLiteral("Cesta 1, Kraj"),
               QStringLiteral("ID ŠT. KUPCA:123")};
    p.buyerKind = 2;
    EXPECT_EQ(recordSale(*c, lines, p), 1);
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'MALO'"), "1");
    // 5 − 2 + 1 of the stocked article; the service is not stocked.
    EXPECT_EQ(stock("S1"), "4000");
    EXPECT_EQ(stock("U1"), "0");
    EXPECT_EQ(
        one("SELECT group_concat(sif_dok || ':' || znesek || ':' || mpcena || ':' || gotovina || ':' || "
            "kartica || ':' || kartica_vr || ':' || davcni_zav, ' ') FROM malodnev"),
        "1:18000:9000:20000:3000:3:2 1:5000:5000:0:0:0:2 1:-10000:10000:0:0:0:2");
    EXPECT_EQ(lines.front()[col::vrsta3], "ID ŠT. KUPCA:123");

    // No card amount, no card code; a receipt without lines takes no number.
    std::vector<store::Row> next{line("S1", "1", "100.00")};
    Payment cash;
    cash.gotovina = d("100");
    cash.card = 3;
    EXPECT_EQ(recordSale(*c, next, cash), 2);
    EXPECT_EQ(one("SELECT kartica_vr FROM malodnev WHERE sif_dok = 2"), "0");
    std::vector<store::Row> none;
    EXPECT_EQ(recordSale(*c, none, cash), 0);
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'MALO'"), "2");
}

// Euros at 239.64: the drawer holds their tolar value, and every line says in what and at which
// rate it was paid; a receipt paid in tolars says nothing of a currency.
TEST_F(SaleTest, APaymentInAnotherCurrencyIsStoredAtItsTolarValueWithItsCurrencyAndRate) {
    std::vector<store::Row> lines{line("S1", "1", "6800.00"), line("U1", "1", "72.00")};
    Payment p;
    p.gotovina = d("20");
    p.kartica = d("10");
    p.card = 1;
    p.currency = QStringLiteral("EUR");
    p.rate = d("239.64");
    EXPECT_EQ(recordSale(*c, lines, p), 1);
    EXPECT_EQ(one("SELECT group_concat(gotovina || ':' || kartica || ':' || sif_de || ':' || tecaj_de, ' ') "
                  "FROM malodnev"),
              "479280:239640:EUR:2396400000000 0:0:EUR:2396400000000");
    EXPECT_EQ(lines.front()[col::gotovina], d("4792.80"));

    std::vector<store::Row> next{line("S1", "1", "100.00")};
    Payment tolars;
    tolars.gotovina = d("100");
    tolars.currency = QStringLiteral("SIT");
    tolars.rate = Decimal(1);
    EXPECT_EQ(recordSale(*c, next, tolars), 2);
    EXPECT_EQ(one("SELECT gotovina || ':' || sif_de || ':' || tecaj_de FROM malodnev WHERE sif_dok = 2"),
              "10000::0");
}

TEST_F(SaleTest, ASaleTheStoreRefusesLeavesNothingStoredAndTheLinesAsTheyWere) {
    c->exec("CREATE TEMP TRIGGER full BEFORE INSERT ON main.malodnev BEGIN SELECT RAISE(ABORT, 'disk full'); "
            "END");
    std::vector<store::Row> lines{line("S1", "2", "100.00", "10")};
    Payment p;
    p.gotovina = d("180");
    EXPECT_THROW(recordSale(*c, lines, p), Error);
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'MALO'"), "0");
    EXPECT_EQ(stock("S1"), "5000");
    EXPECT_EQ(one("SELECT count(*) FROM malodnev"), "0");
    EXPECT_EQ(lines.front()[col::znesek], d("200.00")); // not yet discounted: the till still holds it
    EXPECT_EQ(lines.front()[col::sif_dok], Decimal());
}

TEST_F(SaleTest, TwoTillsSellingOneArticleAtOnceLoseNoStockAndShareNoNumber) {
    c->exec("UPDATE sifranti.arti SET sta_ar = 1000000 WHERE sif_ar = 'S1'");
    constexpr int each = 40;
    // Each till its own connection, as two stations have.
    auto till = [&] {
        auto own = installation->connect(data());
        for (int i = 0; i < each; ++i) {
            std::vector<store::Row> lines{line(*own, "S1", "1", "100.00")};
            recordSale(*own, lines, Payment{});
        }
    };
    std::thread a(till), b(till);
    a.join();
    b.join();
    EXPECT_EQ(stock("S1"), QString::number((1000 - 2 * each) * 1000));
    EXPECT_EQ(one("SELECT count(DISTINCT sif_dok) || '/' || max(sif_dok) FROM malodnev"),
              QStringLiteral("%1/%1").arg(2 * each));
}

TEST_F(SaleTest, TheTextJournalKeepsTheDayWholeAndTheLastReceiptInTrak) {
    SettingsRecord poda(installation->poda());
    const QDate day(2026, 3, 2);
    writeTextJournal(data(), poda, QStringLiteral("RAČUN 1\n"), day);
    writeTextJournal(data(), poda, QStringLiteral("RAČUN 2\n"), day);
    auto read = [&](const QString& name) {
        QFile f(data() + u'/' + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(none)");
    };
    EXPECT_EQ(read(QStringLiteral("20260302.txt")), "RAČUN 1\nRAČUN 2\n");
    EXPECT_EQ(read(QStringLiteral("TRAK.TXT")), "RAČUN 2\n");
    SettingsRecord again(installation->poda());
    EXPECT_EQ(std::get<QString>(again.value(again.indexOf(QStringLiteral("racun")))), "RAČUN 2\n");
}

// 6,872 tolars asked in euros at 239.64: to the cent and never a cent short, and whatever is paid
// counts at its tolar value against the whole tolars owed.
TEST(Tender, AnotherCurrencyIsAskedToTheCentAboveAndCountsAtItsTolarValue) {
    struct Case {
        const char *sum, *toPay, *paid, *change;
    } cases[] = {
        {"6872", "28.68", "30", "317.20"},
        {"6872", "28.68", "28.68", "0.88"},
        {"6870.60", "28.68", "28.68", "1.88"}, // owes 6871 = 28.672 €: 28.67 would leave 0.52 due
        {"6871", "28.68", "28.67", "-0.52"},
        {"-251", "-1.04", "-1.04", "1.77"}, // a return paid out in euros
    };
    for (const Case& k : cases) {
        Tender t;
        t.open(d(k.sum), Decimal(1));
        t.chooseCurrency(d("239.64"));
        EXPECT_EQ(t.owed(), d(k.sum).rounded(0));
        EXPECT_EQ(t.toPay(), d(k.toPay)) << k.sum;
        t.setPaid(Tender::Cash, d(k.paid));
        EXPECT_EQ(t.change(), d(k.change)) << k.sum << " paid " << k.paid;
    }
    // Opened in euros, a shortfall moves on in euros; each field counts at its own tolar value.
    Tender t;
    t.open(d("6872"), d("239.64"));
    EXPECT_EQ(t.paid(Tender::Cash), d("28.68"));
    t.setPaid(Tender::Cash, d("20"));
    EXPECT_EQ(t.left(Tender::Cash), d("-2079.20"));
    EXPECT_EQ(t.paid(Tender::Cheques), d("8.68"));
    EXPECT_EQ(t.change(), d("0.88")); // 4,792.80 + 2,080.08 − 6,872
    EXPECT_EQ(tolarValue(d("8.68"), d("239.64")), d("2080.08"));
}

// A currency chosen after amounts were typed: the payments start again in it, all in cash, so that
// tolars never count as euros, nor euros as tolars.
TEST(Tender, ChoosingACurrencyStartsThePaymentsAgainInIt) {
    Tender t;
    t.open(d("6872"), Decimal(1));
    t.setPaid(Tender::Cash, d("5000"));
    t.left(Tender::Cash);
    t.setPaid(Tender::Cards, d("100"));
    for (const char* rate : {"239.64", "1"}) {
        t.chooseCurrency(d(rate));
        EXPECT_EQ(t.paid(Tender::Cash), t.toPay()) << rate;
        for (Tender::Way w : {Tender::Cheques, Tender::Cards, Tender::Vouchers})
            EXPECT_EQ(t.paid(w), Decimal()) << rate << " way " << int(w);
    }
    EXPECT_EQ(t.change(), Decimal());
    t.chooseCurrency(d("239.64"));
    EXPECT_EQ(t.change(), d("0.88")); // 28.68 € for 6,872 tolars
}

TEST(Tender, AmountToPayChangeAndTheShortfallChain) {
    struct Case {
        const char *sum, *toPay;
    } sums[] = {{"101.50", "102"}, {"101.49", "101"}, {"-3.50", "-4"}};
    for (const Case& c : sums) {
        Tender t;
        t.open(d(c.sum), Decimal(1));
        EXPECT_EQ(t.toPay(), d(c.toPay)) << c.sum;
        EXPECT_EQ(t.paid(Tender::Cash), d(c.toPay));
        EXPECT_EQ(t.change(), Decimal());
    }
    Tender t;
    t.open(d("100"), Decimal(1));
    t.setPaid(Tender::Cash, d("60"));
    EXPECT_EQ(t.left(Tender::Cash), d("-40")); // what the display is sent
    EXPECT_EQ(t.paid(Tender::Cheques), d("40"));
    t.setPaid(Tender::Cheques, d("10"));
    t.left(Tender::Cheques);
    EXPECT_EQ(t.paid(Tender::Vouchers), d("30"));
    t.setPaid(Tender::Vouchers, d("0"));
    t.left(Tender::Vouchers);
    EXPECT_EQ(t.paid(Tender::Cards), d("30"));
    t.setPaid(Tender::Cards, d("0"));
    t.left(Tender::Cards); // the end of the chain: nothing moves, money is still due
    EXPECT_EQ(t.change(), d("-30"));
    // Euros: the amount in its units, the change in tolars against the 2,396 whole tolars owed.
    Tender eur;
    eur.open(d("2396.40"), Decimal(1));
    eur.chooseCurrency(d("239.64"));
    EXPECT_EQ(eur.toPay(), d("10.00"));
    eur.setPaid(Tender::Cash, d("20"));
    EXPECT_EQ(eur.change(), d("2396.80"));
}

TEST(DisplayText, EveryMessageByteForByte) {
    EXPECT_EQ(articleMessage(QStringLiteral("Čaj zeleni"), d("15.25")),
              QStringLiteral("\fČaj zeleni          Cena        15.25SIT"));
    EXPECT_EQ(totalMessage(d("1234.5")), QStringLiteral("\fSkupaj SIT\n\r             1234.50"));
    EXPECT_EQ(toPayMessage(d("102")), QStringLiteral("\fSkupaj SIT                        102.00"));
    EXPECT_EQ(changeMessage(d("-40")), QStringLiteral("\fVracilo SIT                       -40.00"));
}

} // namespace
} // namespace zop::books::retail::test
