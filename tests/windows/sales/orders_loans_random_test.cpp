// A random run of customer orders and loans through their real windows, and of delivery notes in
// two windows that copy from them: new documents, lines typed and given up, lines deleted, saved
// documents edited again and ended by Save or Undo, whole documents deleted, copies of what is
// open on a line or of a quantity of the clerk's own. Afterwards every order line counts as
// delivered what the saved copies took from it, every loan line holds what was lent on it less
// what was copied out, and the live stock of every stocked article equals "Obnova skladišča".
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/rebuild.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "support/windows.h"
#include "ui/copy_window.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "windows/sales/doba.h"
#include "windows/sales/dobavnos.h"
#include "windows/sales/prej.h"
#include "windows/sales/prejvnos.h"
#include "windows/sales/reve.h"
#include "windows/sales/revevnos.h"

#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <random>
#include <set>

namespace zop::windows::sales {
namespace {

using testing::enter;
using testing::field;
using testing::whenOnTop;
using ui::Op;
namespace col = zop::col;

// A line of an order or a loan is known by its price, unique in the run: what was lent on it, or
// ordered, and what the saved copies took from it.
using Ledger = std::map<QString, Decimal>;

QString keyOf(const Decimal& price) {
    return QString::fromStdString(price.toString(2));
}

// What an edit changes, held until its Save and forgotten by its Undo.
struct Pending {
    Ledger added;                 // lines typed: lent or ordered
    std::set<QString> deleted;    // saved lines deleted
    Ledger fromOrders, fromLoans; // what copies took from a line
    void clear() { *this = {}; }
};

class OrdersAndLoansRun : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, rabat) VALUES ('K1', 'Kupec', 1000), "
                "('K2', 'Drugi', 0)");
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, pcena_ar, mpcena_ar, meja1, "
                "pcena1_ar) VALUES ('T1', 'Vijak', '1', 1, 10000, 11900, 10000, 10710), "
                "('S1', 'Montaža', '1', 0, 2000, 2380, 0, 0)");
        c->exec("UPDATE sifranti.arti SET sif_da = '1', skl_ar = 1, sta_ar = 0, sta_nab = 0, vre_nab = 0 "
                "WHERE sif_ar <> 'S1'");
        // Plenty on the opening balance, so that no line runs out of stock.
        c->exec(
            "INSERT INTO zacearti (sif_ar, naz_ar, kolicina, cena) VALUES ('T1', 'Vijak', 1000000, 4500), "
            "('A1', 'Čaj zeleni', 1000000, 833), ('A2', 'Šivanka', 1000000, 50)");
        books::stock::rebuild(*c);
        // Deleting a whole document needs level 3.
        clerk = std::make_unique<books::Station>(*installation, data(), *c, keepGoing);
        clerk->logIn({QStringLiteral("1"), QStringLiteral("Test"), 3});
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    QString quantity() {
        return QString::number(1 + pick(20)) + (pick(2) ? QStringLiteral(",5") : QString());
    }
    QString article() {
        const QString codes[] = {"T1", "A1", "A2", "S1"};
        return codes[pick(4)];
    }

    // The header of a new document: the customer, and the lists it requires.
    void header(ui::DocumentWindow& w) {
        enter(field(&w, "sif_pp"), pick(2) ? QStringLiteral("K1") : QStringLiteral("K2"));
        for (const char* list : {"sif_sm", "sif_up"})
            if (QWidget* l = field(&w, list)) testing::choose(l);
    }

    // An order or loan line typed whole, its price unique, then written or, now and then, given up.
    template <class LineWindow> void typeLine(ui::DocumentWindow& w, Pending& p) {
        const QString code = article(), q = quantity();
        const QString price = QStringLiteral("%1,%2").arg(10 + ++lines).arg(10 + pick(90));
        const bool give = pick(8) != 0;
        whenOnTop<LineWindow>([=, &p](LineWindow& d) {
            enter(&d.code().box(), code);
            enter(&d.quantity(), q);
            enter(field(&d, "cena"), price); // after the quantity, whose tier would price it again
            if (!give) return d.reject();    // closed without "Zapiši": nothing stays
            d.zapisiButton().click();
            if (d.isVisible()) return d.reject();
            p.added[keyOf(d.line()[col::cena])] = d.line()[col::kolicina];
        });
        w.button(QStringLiteral("Dodaj")).click();
    }

    // "Briši" on a line picked at random; a saved line of an order or a loan is gone at Save.
    void deleteLine(ui::DocumentWindow& w, Pending* p) {
        const int n = w.lineGrid().model()->rowCount();
        if (n == 0) return;
        w.lineGrid().setCurrentIndex(w.lineGrid().model()->index(pick(n), 0));
        if (p && w.lineGrid().syncCursor()) {
            const QString key = keyOf(w.lines()[col::cena]);
            if (w.lines().isAdded())
                p->added.erase(key);
            else
                p->deleted.insert(key);
        }
        w.button(QStringLiteral("Briši")).click();
    }

    // "Uvozi prejeto naročilo" or "Uvozi reverz": a line of the customer or of anyone, its open
    // quantity taken as proposed or a quantity of the clerk's own, or the copy given up.
    void copyLine(Doba& w, bool loan, Pending& p) {
        const int down = pick(12), how = pick(3);
        const bool everyone = pick(3) == 0, give = pick(8) != 0;
        const QString own = quantity();
        whenOnTop<ui::CopyWindow>([=, &p](ui::CopyWindow& copy) {
            if (everyone) copy.allOption().click();
            copy.list().setFocus();
            for (int i = 0; i < down; ++i)
                QTest::keyClick(&copy.list(), Qt::Key_Down);
            if (!give) return copy.reject();
            ui::CopyWindow* from = &copy;
            whenOnTop<Dobavnos>([=, &p](Dobavnos& d) {
                if (d.code().box().text().trimmed().isEmpty()) return d.reject(); // nothing listed
                const QString key = keyOf(from->source()[col::cena]);
                QTest::keyClick(&d.code().box(), Qt::Key_Return);
                if (how != 0 || d.line()[col::kolicina] <= Decimal()) enter(&d.quantity(), own);
                d.zapisiButton().click();
                if (d.isVisible()) return d.reject();
                (loan ? p.fromLoans : p.fromOrders)[key] += d.line()[col::kolicina];
            });
            QTest::keyClick(&copy.list(), Qt::Key_Return);
            QTest::keyClick(&copy.okButton(), Qt::Key_Return);
        });
        w.button(loan ? QStringLiteral("Uvozi reverz") : QStringLiteral("Uvozi prejeto naročilo")).click();
    }

    void plainLine(Doba& w) {
        const QString code = article(), q = quantity();
        whenOnTop<Dobavnos>([=](Dobavnos& d) {
            enter(&d.code().box(), code);
            enter(&d.quantity(), q);
            d.zapisiButton().click();
        });
        w.button(QStringLiteral("Dodaj")).click();
    }

    // One step of the clerk's: a new document, an edit of a saved one, or a whole one deleted.
    // `change` changes the document in the edit state; what it held is kept by Save only.
    void step(ui::DocumentWindow& w, Pending& p, const std::function<void()>& change, Ledger* typed) {
        QApplication::setActiveWindow(&w);
        p.clear();
        const int what = pick(10);
        if (what < 4 || w.header().atEnd()) {
            w.run(Op::New);
            header(w);
        } else if (what < 9) {
            for (int n = pick(int(w.header().count())); n > 0; --n)
                w.run(Op::Previous);
            w.run(Op::Uredi);
            if (!w.editing()) { // the other note window deleted it meanwhile: told
                ++refused;
                return;
            }
        } else { // its lines stay, and so does what they did
            const auto before = w.header().count();
            w.run(Op::Delete);
            if (w.header().count() < before)
                ++deleted;
            else // the other note window changed it since it was shown: told, and kept
                ++refused;
            return;
        }
        for (int n = 1 + pick(4); n > 0; --n)
            change();
        if (w.enabled(Op::Undo) && pick(3) == 0) {
            w.run(Op::Undo);
            ++undone;
            return;
        }
        w.run(Op::Save);
        if (w.editing()) {
            ADD_FAILURE() << "Save refused: " << keepGoing.last.toStdString();
            return;
        }
        ++saved;
        if (typed) {
            for (const auto& [key, q] : p.added)
                (*typed)[key] = q;
            for (const QString& key : p.deleted)
                typed->erase(key);
        }
        for (const auto& [key, q] : p.fromOrders)
            ordersOut[key] += q;
        for (const auto& [key, q] : p.fromLoans)
            loansOut[key] += q;
    }

    // Per line still stored: ordered lines with what was delivered, loan lines with what is on loan.
    template <class Value> std::map<QString, QString> stored(const TableDef& t, Value value) {
        store::Workspace ws(*c);
        std::map<QString, QString> out;
        ws.open(t).forEach([&](const store::Row& r) {
            out[keyOf(r[col::cena])] = QString::fromStdString(value(r).toString(3));
        });
        return out;
    }
    // What the ledger says of each line: what was copied from it, or what it holds less that.
    static std::map<QString, QString> expected(const Ledger& lines, const Ledger& out, bool less) {
        std::map<QString, QString> e;
        for (const auto& [key, q] : lines) {
            auto o = out.find(key);
            const Decimal copied = o == out.end() ? Decimal() : o->second;
            e[key] = QString::fromStdString((less ? q - copied : copied).toString(3));
        }
        return e;
    }
    std::map<QString, QString> stockFields() {
        std::map<QString, QString> out;
        store::Statement st =
            c->prepare("SELECT sif_ar, sta_ar, sta_nab, vre_nab FROM sifranti.arti WHERE skl_ar");
        while (st.step())
            out[st.text(0)] = st.text(1) + " " + st.text(2) + " " + st.text(3);
        return out;
    }

    testing::KeepGoing keepGoing{{QStringLiteral("Dokument je medtem zbrisala druga postaja"),
                                  QStringLiteral("je medtem spremenila druga postaja")}};
    testing::Watchdog watchdog;
    std::unique_ptr<books::Station> clerk;
    std::mt19937 random{testing::randomSeed()};
    int lines = 0, saved = 0, undone = 0, deleted = 0, refused = 0;
    Ledger ordered, lent, ordersOut, loansOut;
};

TEST_F(OrdersAndLoansRun, DeliveredAndOnLoanAreWhatTheSavedCopiesTookAndTheStockIsTheRebuilds) {
    auto orders = testing::opened<Prej>(*clerk);
    auto loans = testing::opened<Reve>(*clerk);
    std::unique_ptr<Doba> notes[] = {testing::opened<Doba>(*clerk), testing::opened<Doba>(*clerk)};
    Pending p;
    const int steps = testing::randomSteps(100);
    for (int n = 0; n < steps; ++n) {
        const int which = pick(4);
        if (which == 0) {
            step(
                *orders, p, [&] { pick(4) ? typeLine<Prejvnos>(*orders, p) : deleteLine(*orders, &p); },
                &ordered);
        } else if (which == 1) {
            step(
                *loans, p, [&] { pick(4) ? typeLine<Revevnos>(*loans, p) : deleteLine(*loans, &p); }, &lent);
        } else {
            Doba& w = *notes[pick(2)];
            step(
                w, p,
                [&] {
                    switch (pick(6)) {
                    case 0:
                    case 1:
                        return copyLine(w, false, p);
                    case 2:
                    case 3:
                        return copyLine(w, true, p);
                    case 4:
                        return plainLine(w);
                    default:
                        return deleteLine(w, nullptr);
                    }
                },
                nullptr);
        }
        ASSERT_TRUE(keepGoing.refusals.isEmpty()) << "step " << n << ": " << keepGoing.told().toStdString();
        ASSERT_TRUE(watchdog.stuck.isEmpty())
            << "step " << n << ": " << watchdog.stuck.join("; ").toStdString();
    }
    EXPECT_EQ(refused, keepGoing.takenCount);
    EXPECT_GT(saved, steps / 3);
    EXPECT_GT(undone, 0);
    EXPECT_GT(deleted, 0);
    EXPECT_GT(ordersOut.size(), 3u) << "too few order lines copied";
    EXPECT_GT(loansOut.size(), 3u) << "too few loan lines copied";

    EXPECT_EQ(stored(tables::prejarti, [](const store::Row& r) { return r[col::odprema]; }),
              expected(ordered, ordersOut, false));
    EXPECT_EQ(stored(tables::revearti, [](const store::Row& r) { return r[col::kolicina]; }),
              expected(lent, loansOut, true));
    const auto live = stockFields();
    books::stock::rebuild(*c);
    EXPECT_EQ(live, stockFields());
}

} // namespace
} // namespace zop::windows::sales
