// The work order's stock rule, at two stations on one pair of files: what another station does
// between one station's Uredi and its Save. After each case the rebuild, which replays every line,
// must find the live stock fields as the saves left them.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/rebuild.h"
#include "books/stock/work_order.h"
#include "store/cursor.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/workspace.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zop::books::stock {
namespace {

// One station's work-order window without its widgets: the header, its lines and the rule.
struct Desk {
    explicit Desk(store::Connection& c)
        : ws(c)
        , header(ws.open(tables::dobaproi).orderBy(QStringLiteral("sif_dok")))
        , lines(ws.open(tables::prevproi)
                    .orderBy(QStringLiteral("sif_dok"))
                    .follow(header, QStringLiteral("sif_dok"), QStringLiteral("sif_dok")))
        , stock(ws, header, lines) {
        header.first();
    }
    void quantity(const char* q) { header.set(col::kolicina, Decimal::mustParse(q)); }
    store::Workspace ws;
    store::Cursor& header;
    store::Cursor& lines;
    WorkOrderStock stock;
};

class WorkOrderRule : public ::testing::Test {
protected:
    void SetUp() override {
        a = open(store::Connection::Open::Create);
        for (const TableDef* def : tables::all())
            if (def->home == Home::Zop || def->home == Home::Sifranti)
                store::createTable(*a, def->home == Home::Zop ? "main" : "sifranti", *def);
        b = open(store::Connection::Open::ReadWrite);
        // M1 5 at 100.00 and M2 4 at 50.00 from the opening balance; order 1 made 10 P1 of 2 M1, 1 M2.
        a->exec("INSERT INTO sifranti.arti (sif_ar, skl_ar, sta_ar, sta_nab, vre_nab, povcena_ar) VALUES "
                "('P1', 1, 10000, 10000, 25000, 2500), ('M1', 1, 3000, 5000, 50000, 10000), "
                "('M2', 1, 3000, 4000, 20000, 5000)");
        a->exec("INSERT INTO zacearti (sif_dok, sif_ar, kolicina, cena, znesek) VALUES "
                "(0, 'M1', 5000, 10000, 50000), (0, 'M2', 4000, 5000, 20000)");
        a->exec("INSERT INTO dobaproi (sif_dok, sif_ar, kolicina, cena, znesek, sif_up) VALUES "
                "(1, 'P1', 10000, 2500, 25000, '1')");
        a->exec("INSERT INTO prevproi (sif_dok, sif_ar, kolicina, cena) VALUES "
                "(1, 'M1', 2000, 10000), (1, 'M2', 1000, 5000)");
    }
    std::unique_ptr<store::Connection> open(store::Connection::Open how) {
        auto c = std::make_unique<store::Connection>(dir.filePath("zop.dbc"), how);
        c->attach(dir.filePath("sifranti.dbc"), "sifranti", how);
        return c;
    }
    std::string one(const std::string& sql) {
        store::Statement st = a->prepare({sql.data(), sql.size()});
        return st.step() ? st.text(0).toStdString() : std::string();
    }
    // sta_ar sta_nab vre_nab povcena_ar, as stored.
    std::string stock(const char* code) {
        return one(std::string("SELECT sta_ar || ' ' || sta_nab || ' ' || vre_nab || ' ' || povcena_ar FROM "
                               "sifranti.arti WHERE sif_ar = '") +
                   code + "'");
    }
    std::string everyStock() { return stock("P1") + " | " + stock("M1") + " | " + stock("M2"); }
    void rebuildAgrees() {
        const std::string saved = everyStock();
        rebuild(*a);
        EXPECT_EQ(everyStock(), saved);
    }

    QTemporaryDir dir;
    std::unique_ptr<store::Connection> a, b;
};

// The other station sells M1 at the till and receives M2 at a new price between this Uredi and Save: the cut
// is to what is on hand then, the price the average of then.
TEST_F(WorkOrderRule, SaveCutsAndPricesByTheStoreOfItsMoment) {
    Desk here(*a);
    here.stock.takeBack();
    b->exec("INSERT INTO malodnev (sif_ar, kolicina) VALUES ('M1', 4000)");
    b->exec("UPDATE sifranti.arti SET sta_ar = sta_ar - 4000 WHERE sif_ar = 'M1'");
    b->exec(
        "INSERT INTO zacearti (sif_dok, sif_ar, kolicina, cena, znesek) VALUES (0, 'M2', 4000, 8000, 32000)");
    b->exec("UPDATE sifranti.arti SET sta_ar = sta_ar + 4000, sta_nab = 8000, vre_nab = 52000, "
            "povcena_ar = 6500 WHERE sif_ar = 'M2'");
    const WorkOrderStock::Outcome out = here.stock.save();
    EXPECT_TRUE(out.saved);
    EXPECT_EQ(out.told, QStringList{"Na zalogi samo      1.000 artikla M1"});
    EXPECT_EQ(one("SELECT group_concat(sif_ar || ' ' || kolicina || '@' || cena, ', ') FROM prevproi"),
              "M1 1000@10000, M2 1000@6500");
    EXPECT_EQ(stock("M1"), "0 5000 50000 10000");
    EXPECT_EQ(stock("P1"), "10000 10000 16500 1650");
    rebuildAgrees();
}

// What the other station does to the order itself between this Uredi and Save: Save says the order
// changed, writes nothing, and the stock stays as the other station left it.
TEST_F(WorkOrderRule, AnOrderChangedMeanwhileIsNotSavedOverIt) {
    struct Case {
        const char* name;
        std::function<void(Desk&)> other;
    } cases[] = {
        {"quantity", [](Desk& d) { d.quantity("4"); }},
        {"material",
         [](Desk& d) {
             d.lines.last();
             d.lines.edit([](store::Row& l) { l.set(col::kolicina, Decimal(3)); });
         }},
        {"line added",
         [](Desk& d) {
             d.lines.append([](store::Row& l) {
                 l.set(col::sif_ar, QStringLiteral("M2"));
                 l.set(col::kolicina, Decimal(1));
             });
         }},
    };
    for (const Case& k : cases) {
        Desk here(*a);
        here.stock.takeBack();
        Desk there(*b);
        there.stock.takeBack();
        k.other(there);
        ASSERT_TRUE(there.stock.save().saved) << k.name;
        const std::string left = everyStock();
        const WorkOrderStock::Outcome out = here.stock.save();
        EXPECT_FALSE(out.saved) << k.name;
        EXPECT_EQ(out.told,
                  QStringList{"Delovni nalog 1 je medtem spremenila druga postaja. Nič ni shranjeno."})
            << k.name;
        EXPECT_EQ(everyStock(), left) << k.name;
        rebuildAgrees();
        // Given up and begun again, the edit starts from the order as the other station left it.
        here.stock.forget();
        here.ws.undo();
        here.stock.takeBack();
        EXPECT_TRUE(here.stock.save().saved) << k.name;
        EXPECT_EQ(everyStock(), left) << k.name;
    }
}

} // namespace
} // namespace zop::books::stock
