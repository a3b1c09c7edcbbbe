// The year transfer and the sweep of inactive articles on a real installation: the worked figures
// of the new opening balance, what is emptied and what stays, tables in use, knjigair.dbf, and
// decisions taken from the documents as they stand rather than from the last TEMP.DBF.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/movements.h"
#include "books/transfers/inactive_articles.h"
#include "books/transfers/year_transfer.h"
#include "core/error.h"
#include "dbf/table.h"
#include "store/sqlite_table.h"
#include "year_firm.h"

#include <QDir>
#include <map>

namespace zop::books::transfers {
namespace {

// Fixture that runs the transfer on the documents YearFirm writes, and renders the new opening
// balance as text so that expected figures can be read off directly.
class YearTransferTest : public test::YearFirm {
protected:
    // Each new opening-balance line: quantity × cost = amount, then the selling side.
    std::map<QString, QString> openingBalance() {
        // Keyed by article, so the order of the rows does not matter. A second line for an article
        // would overwrite the first here, which is why another test also counts the lines.
        std::map<QString, QString> out;
        store::SqliteTable zace(*c, tables::zacearti);
        auto text = [](const Decimal& d, int places) { return QString::fromStdString(d.toString(places)); };
        for (const store::Row& r : zace.select({}))
            out[r[col::sif_ar]] =
                QStringLiteral("%1 x %2 = %3; %4 %5 %6 %7")
                    .arg(text(r[col::kolicina], 3), text(r[col::cena], 2), text(r[col::znesek], 2),
                         text(r[col::pcena], 2), text(r[col::davek_p], 2), text(r[col::marza], 2),
                         text(r[col::stopnja_da], 2));
        return out;
    }
    std::int64_t count(const char* table) {
        return one((std::string("SELECT count(*) FROM ") + table).c_str()).toLongLong();
    }
    // Builds TEMP.DBF from the documents as they are now. A document written after this call is
    // missing from it, which is how the tests make it out of date.
    void engine() {
        stock::buildMovements(*c, {data() + "/TEMP.DBF", data() + "/log.txt"}, stock::movements::stocked, {});
    }
    // The YearTransfer lives for this one statement only, so the tables it took are free again
    // when the call returns.
    void transfer() { YearTransfer(*station).run(); }
    QString vatBook() const { return data() + QStringLiteral("/KNJIGAIR.DBF"); }
    // The table is closed on return. It has to be, since a transfer turns down a knjigair.dbf that
    // is still open.
    void makeVatBook(int rows) {
        dbf::Table t = dbf::Table::create(vatBook(), {{"SIF_DOK", 'N', 10, 0}, {"OPOMBE", 'M', 10, 0}});
        for (int i = 0; i < rows; ++i) {
            dbf::Record r = t.blank();
            r.set(0, Decimal(i + 1));
            r.set(1, QStringLiteral("vrstica %1").arg(i));
            t.append(r);
        }
    }
};

TEST_F(YearTransferTest, EachStockedArticleCarriesItsQuantityAndValueAtAverageCost) {
    article("R");
    receipt("R", 10000, 200);
    delivery("R", 4000); // 10 at 2.00 less 4
    // The quantity of 10 is dropped and only the 4 delivered remain, but the cost of 3.00 still
    // comes from the consignment: the delivery line itself says 1.00. Hence -4 x 3.00 = -12.00.
    article("K");
    consignment("K", 10000, 300);
    delivery("K", 4000); // the consignment goes, its deliveries stay
    article("L");
    receipt("L", 10000, 500);
    loan("L", 3000); // lent goods count as still in stock
    article("Z");
    receipt("Z", 5000, 0); // quantity without value
    // The average is 5.00 / 3, rounded to 1.67. Three delivered at 1.67 take out 5.01, so a cent
    // remains against a quantity of 0, and no line is expected.
    article("Q");
    receipt("Q", 1000, 100);
    receipt("Q", 2000, 200);
    delivery("Q", 3000); // quantity 0 with a cent of value left by the average
    article("C");
    opening("C", 10000, 200);
    inventory("C", 8000, 10000, 200); // counted 8 of 10
    // 119.00 less 19 % tax is 100.00 with 19.00 of tax, and the margin is (100 - 80) / 80 = 25 %.
    // Articles without a retail price show -100 for the same reason: 0 against their cost.
    article("M", 11900);
    receipt("M", 1000, 8000); // retail 119.00 at 19 %, cost 80.00
    article("S", 0, false);
    receipt("S", 1000, 100); // a service: not stocked
    // 3 at 1.00 and 1 at 5.00 make 8.00 for 4, so 2.00 each. Read from the engine's earlier output
    // it would be 3 at 1.00. The receipt of quantity 0 must change nothing.
    article("N");
    receipt("N", 3000, 100);
    receipt("N", 0, 0);
    engine();
    receipt("N", 1000, 500); // after the engine's run: the transfer reads the documents themselves

    transfer();

    // Z, Q and S are left out: one has no value, one no quantity, and one is not stocked.
    const std::map<QString, QString> expected{
        {"R", "6.000 x 2.00 = 12.00; 0.00 0.00 -100.00 19.00"},
        {"K", "-4.000 x 3.00 = -12.00; 0.00 0.00 -100.00 19.00"},
        {"L", "10.000 x 5.00 = 50.00; 0.00 0.00 -100.00 19.00"},
        {"C", "8.000 x 2.00 = 16.00; 0.00 0.00 -100.00 19.00"},
        {"M", "1.000 x 80.00 = 80.00; 100.00 19.00 25.00 19.00"},
        {"N", "4.000 x 2.00 = 8.00; 0.00 0.00 -100.00 19.00"},
    };
    EXPECT_EQ(openingBalance(), expected);
    EXPECT_EQ(one("SELECT count(*) FROM zacearti WHERE sif_dok <> 0 OR rabat <> 0 OR davek_n <> 0"), "0");
    EXPECT_EQ(one("SELECT naz_ar || '/' || sif_da || '/' || mpcena FROM zacearti WHERE sif_ar = 'M'"),
              "Artikel M/1/11900");
}

TEST_F(YearTransferTest, DocumentsGoCustomerOrdersAndTheirCounterStay) {
    article("R");
    receipt("R", 10000, 200);
    delivery("R", 4000);
    loan("R", 1000);
    consignment("R", 1000, 100);
    inventory("R", 1000, 1000, 200);
    serviceOrder("R");
    proforma("R");
    customerOrder("R");
    // These tables have no helper in the fixture. With these inserts every table checked for
    // emptiness below has had a row to lose.
    run("INSERT INTO racu (sif_dok) VALUES (1)");
    run("INSERT INTO naropart (sif_dok) VALUES (1)");
    run("INSERT INTO naroarti (sif_dok, sif_ar) VALUES (1, 'R')");
    run("INSERT INTO malodnev (sif_dok, sif_ar, kolicina) VALUES (1, 'R', 1000)");
    run("INSERT INTO malopolo (datum_dok) VALUES ('2026-03-01')");
    run("INSERT INTO dobaproi (sif_dok, sif_ar, kolicina) VALUES (1, 'R', 1000)");
    run("INSERT INTO prevproi (sif_dok, sif_ar, kolicina) VALUES (1, 'R', 1000)");
    run("INSERT INTO dobrpart (sif_dok) VALUES (1)");
    run("INSERT INTO dobrarti (sif_dok, sif_ar) VALUES (1, 'R')");
    // A value other than 0 in all counters tells those set back from the one that is kept.
    run("UPDATE stev SET sif_dok = 40");

    transfer();

    for (const char* t :
         {"dobapart", "dobaarti", "racu",     "predpart", "predarti", "dobrpart", "dobrarti", "revepart",
          "revearti", "dobaproi", "prevproi", "servpart", "servarti", "invepart", "invearti", "malodnev",
          "malopolo", "prevpart", "prevarti", "naropart", "naroarti", "konspart", "konsarti"})
        EXPECT_EQ(count(t), 0) << t;
    EXPECT_EQ(count("prejpart"), 1);
    EXPECT_EQ(count("prejarti"), 1);
    // DISTINCT folds the counters into one text, so a single "0" shows that all but PREJ were set
    // back.
    EXPECT_EQ(one("SELECT group_concat(DISTINCT sif_dok) FROM stev WHERE sif_tip <> 'PREJ'"), "0");
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'PREJ'"), "40");
    EXPECT_EQ(count("zacearti"), 1); // the old one replaced
    // The article R and the two the firm starts with: the transfer leaves the article list alone.
    EXPECT_EQ(count("sifranti.arti"), 3);
}

TEST_F(YearTransferTest, ConsignmentAndLoanRowsLeaveTempAndANewYearCarriesItselfOver) {
    transfer(); // a year without documents
    EXPECT_EQ(count("zacearti"), 0);

    article("R");
    consignment("R", 1000, 100);
    loan("R", 1000);
    receipt("R", 1000, 100);
    // TEMP.DBF now holds the consignment, the loan and the receipt. The transfer must leave only
    // the receipt's row in it.
    engine();
    transfer();
    QStringList kinds;
    // One entry is collected per record, so the comparison checks the number of rows as well as
    // their kind.
    dbf::Table::open(data() + "/TEMP.DBF").scan([&](const dbf::Record& r) {
        kinds << std::get<QString>(r.value(0));
        return true;
    });
    EXPECT_EQ(kinds, QStringList{"PREV"});
    const auto first = openingBalance();
    EXPECT_EQ(first.at("R"), "1.000 x 1.00 = 1.00; 0.00 0.00 -100.00 19.00");

    // With the documents gone, the opening line is the only input left, and it must give the same
    // quantity, cost and selling figures again.
    transfer(); // only the opening balance is left: it comes over as it stands
    EXPECT_EQ(openingBalance(), first);
}

TEST_F(YearTransferTest, ATableInUseElsewhereIsNamedAndNothingChanges) {
    article("R");
    receipt("R", 1000, 100);
    makeVatBook(2);
    {
        // The exclusive use lasts until the end of this block. It stands in the way although it is
        // held through the same connection.
        store::SqliteTable lines(*c, tables::dobaarti);
        ASSERT_TRUE(lines.tryUse(store::Use::Exclusive)); // another window has it
        try {
            // The constructor takes the tables, so the refusal comes before run() could change
            // anything.
            YearTransfer t(*station);
            ADD_FAILURE() << "taken while in use";
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), ErrorCode::InUse);
            EXPECT_EQ(e.message(), "Tabela dobaarti je v uporabi");
        }
    }
    {
        // Merely having the file open is enough to stop the transfer.
        dbf::Table shared = dbf::Table::open(vatBook());
        try {
            YearTransfer t(*station);
            ADD_FAILURE() << "taken while in use";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "Tabela knjigair je v uporabi");
        }
    }
    EXPECT_EQ(count("prevarti"), 1);
    EXPECT_EQ(dbf::Table::open(vatBook()).recordCount(), 2u);
    // Each refused attempt must have given back the tables it had already taken, otherwise this
    // constructor would throw and fail the test.
    YearTransfer again(*station); // and free again for the next try
}

TEST_F(YearTransferTest, KnjigairIsEmptiedWithTheYearOrPassedOverWhenMissing) {
    article("R");
    receipt("R", 1000, 100);
    // Without a knjigair.dbf the transfer must still go through and empty the documents.
    transfer(); // none anywhere
    EXPECT_EQ(count("prevarti"), 0);

    makeVatBook(3);
    receipt("R", 1000, 100);
    YearTransfer t(*station);
    EXPECT_EQ(t.vatBookFile(), vatBook());
    t.run();
    // The file is emptied, not removed: it can still be opened and keeps its two fields.
    dbf::Table book = dbf::Table::open(vatBook());
    EXPECT_EQ(book.recordCount(), 0u);
    EXPECT_EQ(book.fields().size(), 2);
    // After an undisturbed run nothing may be left for the next start, neither a file set aside
    // nor a row in preimenuj.
    EXPECT_EQ(QDir(data()).entryList({"*.prenos"}), QStringList{}); // nothing left aside
    EXPECT_EQ(count("preimenuj"), 0);
}

// The book of issued invoices in ulb.dbc, where the invoices' and the takings' hand-overs write
// it: emptied with the year, so that the new year's invoice 1 does not meet last year's.
TEST_F(YearTransferTest, TheBookOfIssuedInvoicesIsEmptiedWhereTheHandOversWriteIt) {
    article("R");
    receipt("R", 1000, 100);
    run("INSERT INTO ulb.knjigair (sif_dok, zap_st, naz_pp) VALUES (1, 1, 'Kupec'), (2, 2, 'Kupec')");
    {
        // This is the table in the database, not the DBF file, but it is reported under the same
        // name.
        store::SqliteTable book(*c, tables::knjigair);
        ASSERT_TRUE(book.tryUse(store::Use::Exclusive)); // the register's window has it
        try {
            YearTransfer t(*station);
            ADD_FAILURE() << "taken while in use";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "Tabela knjigair je v uporabi");
        }
    }
    EXPECT_EQ(count("ulb.knjigair"), 2);
    transfer();
    EXPECT_EQ(count("ulb.knjigair"), 0);
    EXPECT_EQ(count("prevarti"), 0);
    // Row numbers must start over at 1. If they ran on from the two old rows, the new one would
    // get 3.
    store::SqliteTable book(*c, tables::knjigair);
    store::Row r = book.blank(QDate(2027, 1, 2));
    book.insert(r);
    EXPECT_EQ(r.recno(), 1) << "the new year's first row is the book's first";
}

TEST_F(YearTransferTest, TheSweepDecidesFromTheDocumentsAsTheyStand) {
    // An article before the sweep, the document that mentions it, and whether it should be active
    // afterwards.
    struct Case {
        const char* code;
        bool stocked, web, inactiveBefore;
        const char* moves; // "receipt", "service order", "proforma", "customer order", none
        bool activeAfter;
    };
    // Only a stock movement keeps an ordinary stocked article active; service orders, proformas
    // and customer orders do not. Services and web articles stay active without one, and an
    // article marked inactive earlier can become active again.
    const Case cases[] = {
        {"UNMOVED", true, false, false, "", false},
        {"SERVICED", true, false, false, "service order", false},
        {"OFFERED", true, false, false, "proforma", false},
        {"ORDERED", true, false, false, "customer order", false},
        {"SERVICE", false, false, true, "", true},
        {"WEB", true, true, false, "", true},
        {"MOVED", true, false, true, "receipt", true},
    };
    for (const Case& k : cases) {
        article(k.code, 0, k.stocked);
        run(std::string("UPDATE sifranti.arti SET prenos_ce = ") + (k.web ? "1" : "0") +
            ", veljaven_ar = " + (k.inactiveBefore ? "0" : "1") + " WHERE sif_ar = '" + k.code + "'");
        // The "receipt" case is not handled here: its document is written after the engine's run,
        // so a sweep that trusted TEMP.DBF would miss it.
        const std::string m = k.moves;
        if (m == "service order") serviceOrder(k.code);
        if (m == "proforma") proforma(k.code);
        if (m == "customer order") customerOrder(k.code);
    }
    // As unstocked articles these two count as services, so they stay active and do not disturb
    // the counts below.
    run("UPDATE sifranti.arti SET skl_ar = 0 WHERE sif_ar IN ('A1', 'A2')"); // the firm's own two
    engine();
    receipt("MOVED", 1000, 100); // after the engine's run

    // With false the sweep only marks. The four are UNMOVED, SERVICED, OFFERED and ORDERED.
    Sweep kept = sweepInactiveArticles(*c, false);
    EXPECT_EQ(kept.inactive, 4);
    EXPECT_EQ(kept.deleted, 0);
    for (const Case& k : cases)
        EXPECT_EQ(one(("SELECT veljaven_ar FROM sifranti.arti WHERE sif_ar = '" + std::string(k.code) + "'")
                          .c_str()),
                  k.activeAfter ? "1" : "0")
            << k.code;

    // With true the same four are deleted, and what remains is listed by name to show that nothing
    // else went.
    Sweep gone = sweepInactiveArticles(*c, true);
    EXPECT_EQ(gone.deleted, 4);
    EXPECT_EQ(one("SELECT group_concat(sif_ar, ' ') FROM (SELECT sif_ar FROM sifranti.arti ORDER BY sif_ar)"),
              "A1 A2 MOVED SERVICE WEB");
}

} // namespace
} // namespace zop::books::transfers
