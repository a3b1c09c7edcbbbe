// Credit and debit notes, their picker of delivery-note lines and their line window, driven by keys
// over a fresh installation: one customer, a delivery note of a stocked article and of a service.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "support/shots.h"
#include "support/windows.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "windows/sales/dobr.h"
#include "windows/sales/dobrdoda.h"
#include "windows/sales/dobrpre.h"
#include "windows/sales/dobrvnos.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace zop::windows::sales {
namespace {

using testing::enter;
using ui::Op;
namespace col = zop::col;

class CreditNotes : public testing::WindowFixture<Dobr> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp) "
                "VALUES ('K1', 'Kupec d.o.o.', 'Cesta 1', 1000, 'Ljubljana'), ('K2', 'Drugi', '', 0, '')");
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, sta_ar, sta_nab, vre_nab, "
                "povcena_ar) "
                "VALUES ('T1', 'Vijak M8', '1', 1, 100000, 100000, 612500, 6125), "
                "('S1', 'Montaža', '1', 0, 0, 0, 0, 0)");
        // Note 7 of K1: ten T1 at 100 less 10 %, rate 19: 17.10 VAT and 107.10 a piece; two S1 at 20.
        c->exec("INSERT INTO dobapart (sif_dok, sif_pp, sif_sm) VALUES (7, 'K1', '1')");
        c->exec(
            "INSERT INTO dobaarti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, davek, mpcena, znesek) "
            "VALUES (7, 'T1', 'Vijak M8', 10000, 10000, 1000, 171000000000, 10710, 107100), "
            "(7, 'S1', 'Montaža', 2000, 2000, 0, 38000000000, 2380, 4760)");
    }
    void open() { WindowFixture::open(1000, 640); }
    void newNote(const char* partner = "K1") {
        w->run(Op::New);
        enter(field("sif_pp"), QString::fromLatin1(partner));
    }
    // Types the returned quantity, price and discount, and writes the line by Enter on "Zapiši".
    static void correct(Dobrvnos& d, const char* returned, const char* price = nullptr,
                        const char* discount = nullptr) {
        enter(&d.returned(), QString::fromLatin1(returned));
        ASSERT_EQ(d.focusWidget(), testing::field(&d, "cena"));
        for (auto [name, value] : {std::pair{"cena", price}, std::pair{"rabat", discount}})
            if (value)
                enter(testing::field(&d, name), QString::fromLatin1(value));
            else
                QTest::keyClick(testing::field(&d, name), Qt::Key_Return);
        QTest::keyClick(testing::field(&d, "davek"), Qt::Key_Return);
        ASSERT_EQ(d.focusWidget(), &d.zapisiButton());
        QTest::keyClick(&d.zapisiButton(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }
    // Runs `steps` in the modal window of type T that the next action opens.
    template <class T> static void inModal(const std::function<void(T&)>& steps, bool* ran) {
        QTimer::singleShot(0, [steps, ran] {
            auto* d = dynamic_cast<T*>(QApplication::activeModalWidget());
            if (!d) return;
            *ran = true;
            steps(*d);
            if (d->isVisible()) d->done(QDialog::Rejected); // the line window refuses Escape
        });
    }
    // "Dodaj": the picker's `row` taken by Enter, then the line window's steps.
    void add(int row, const std::function<void(Dobrvnos&)>& steps) {
        bool picked = false, ran = false;
        inModal<Dobrdoda>(
            [&, row](Dobrdoda& p) {
                p.list().selectRow(row);
                inModal<Dobrvnos>(steps, &ran);
                QTest::keyClick(&p.list(), Qt::Key_Return);
            },
            &picked);
        w->button(QStringLiteral("Dodaj")).click();
        EXPECT_TRUE(picked);
        EXPECT_TRUE(ran);
    }
    void reopen(int row, const std::function<void(Dobrvnos&)>& steps) {
        bool ran = false;
        inModal<Dobrvnos>(steps, &ran);
        w->lineGrid().selectRow(row);
        QTest::keyClick(&w->lineGrid(), Qt::Key_Return);
        EXPECT_TRUE(ran);
    }
    Decimal stock(const char* code) {
        store::Workspace ws(*c);
        store::Cursor& a = ws.open(tables::arti).orderBy(QStringLiteral("sif_ar"));
        return a.find(QString::fromLatin1(code)) ? a[col::sta_ar] : Decimal(-1);
    }
    // The stored note: its difference, then each line's new quantity, VAT, price with VAT and value.
    QString stored(std::int64_t note) {
        store::Workspace ws(*c);
        store::Cursor& h = ws.open(tables::dobrpart).orderBy(QStringLiteral("sif_dok"));
        if (!h.find(Decimal(note))) return {};
        QStringList out{QString::fromStdString(h[col::znesek].toString())};
        store::Cursor& l = ws.open(tables::dobrarti).orderBy(QStringLiteral("sif_dok"));
        l.where(col::sif_dok, store::Condition::Eq, Decimal(note));
        l.forEach([&](const store::Row& r) {
            QStringList v{r[col::sif_ar], QString::number(r[col::veza_n].toInt64())};
            for (NumberCol k : {col::kolicina, col::davek, col::mpcena, col::znesek, col::stopnja_da})
                v << QString::fromStdString(r[k].rounded(2).toString(2));
            out << v.join(' ');
        });
        return out.join(QStringLiteral("; "));
    }
};

TEST_F(CreditNotes, ANoteIsNumberedAtNewAndNeedsItsPartner) {
    open();
    EXPECT_EQ(w->windowTitle(), "Dobropis/Bremepis št. 0");
    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Dobropis/Bremepis št. 1");
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'DOBR'"), "1"); // taken at once
    EXPECT_FALSE(w->enabled(Op::Undo));
    EXPECT_EQ(w->header()[col::datum_dok], station->today());

    for (const char* button : {"Dodaj", ""}) {
        prompts.expect("Šifra Partnerja je obvezen podatek", Answer::Ok, "Stop");
        if (*button)
            w->button(QString::fromLatin1(button)).click();
        else
            w->run(Op::Save);
        EXPECT_EQ(QApplication::focusWidget(), field("sif_pp")) << button;
        EXPECT_EQ(w->lines().count(), 0);
    }

    // The picker offers both lines of note 7; "Izberi" with none highlighted says so and stays.
    enter(field("sif_pp"), QStringLiteral("K1"));
    bool picked = false;
    inModal<Dobrdoda>(
        [&](Dobrdoda& p) {
            EXPECT_EQ(p.windowTitle(), "Izberi artikel");
            EXPECT_EQ(p.offered(), 2u);
            EXPECT_EQ(p.list().model()->index(0, 0).data().toString(), "7");
            EXPECT_EQ(p.list().model()->index(0, 3).data().toString(), "10,000");
            testing::shoot(p, "dobrdoda");
            p.list().clearSelection();
            prompts.expect("Izberi artikel", Answer::Ok, "Napaka");
            p.izberi();
            EXPECT_TRUE(p.isVisible());
        },
        &picked);
    w->button(QStringLiteral("Dodaj")).click(); // closed without a choice
    EXPECT_TRUE(picked);
    EXPECT_EQ(w->lines().count(), 0);

    add(0, [&](Dobrvnos& d) {
        EXPECT_EQ(d.returned().text(), "0,000");
        EXPECT_EQ(testing::field<QLineEdit>(&d, "scena")->text(), "100,00");
        testing::shoot(d, "dobrvnos");
        QTest::keyClick(&d.returned(), Qt::Key_Escape); // left only through "Zapiši"
        EXPECT_TRUE(d.isVisible());
        d.close();
        EXPECT_TRUE(d.isVisible());
        correct(d, "4");
    });
    EXPECT_EQ(w->lines().count(), 1);
    EXPECT_EQ(stock("T1"), Decimal(100)); // until Save
    testing::shoot(*w, "dobr");
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(stored(1), "428.40; T1 7 6.00 17.10 107.10 642.60 19.00");
    EXPECT_EQ(stock("T1"), Decimal(104));
    EXPECT_EQ(one("SELECT sta_nab || ' ' || vre_nab || ' ' || povcena_ar FROM arti WHERE sif_ar = 'T1'"),
              "100000 612500 6125"); // only the quantity on hand moves

    // A posted note refuses editing.
    c->exec("UPDATE dobrpart SET knjizen = 1");
    w->run(Op::First);
    prompts.expect("Dobropis je že knjižen. Ne moreš ga spremeniti", Answer::Ok, "Napaka");
    w->run(Op::Uredi);
    EXPECT_FALSE(w->editing());
}

// One line of note 7 (ten T1 at 107.10 with VAT) corrected on a new note of its own, case by case.
TEST_F(CreditNotes, TheDifferenceAndTheStockFollowTheCorrection) {
    struct Case {
        const char* what;
        const char *returned, *price, *rate, *decimals;
        const char *line, *difference, *stockUp;
    } cases[] = {
        {"all back", "10", nullptr, nullptr, nullptr, "0.00 17.10 107.10 0.00 19.00", "1071.00", "10"},
        {"price lowered", "0", "90", nullptr, nullptr, "10.00 15.39 96.39 963.90 19.00", "107.10", "0"},
        {"price raised", "0", "110", nullptr, nullptr, "10.00 18.81 117.81 1178.10 19.00", "-107.10", "0"},
        {"more back than delivered", "12", nullptr, nullptr, nullptr, "-2.00 17.10 107.10 -214.20 19.00",
         "1285.20", "12"},
        {"rate raised since", "0", nullptr, "22", nullptr, "10.00 19.80 109.80 1098.00 22.00", "-27.00", "0"},
        {"whole units", "3.5", nullptr, nullptr, "0", "6.50 17.10 107.10 696.15 19.00", "375.00", "3.5"},
    };
    std::int64_t note = 0;
    Decimal before = stock("T1");
    for (const Case& k : cases) {
        c->exec(QStringLiteral("UPDATE sifranti.davk SET stopnja_da = %1 WHERE sif_da = '1'")
                    .arg(k.rate ? QString::fromLatin1(k.rate).toInt() * 100 : 1900)
                    .toUtf8()
                    .constData());
        books::SettingsRecord poda(installation->poda());
        poda.write(poda.indexOf(QStringLiteral("nicle")), Decimal(k.decimals ? std::atoi(k.decimals) : 2));
        open(); // the window reads the rate and the decimals anew
        newNote();
        add(0, [&](Dobrvnos& d) { correct(d, k.returned, k.price); });
        w->run(Op::Save);
        ++note;
        EXPECT_EQ(stored(note), QString::fromLatin1(k.difference) + "; T1 7 " + k.line) << k.what;
        const Decimal after = stock("T1");
        EXPECT_EQ(after - before, Decimal::mustParse(k.stockUp)) << k.what;
        before = after;
    }
}

// A written line opened again, a line deleted, a service, and one delivered line on two notes.
TEST_F(CreditNotes, ReopenedAndDeletedLinesKeepTheStockTrue) {
    open();
    newNote();
    add(0, [&](Dobrvnos& d) { correct(d, "2"); });
    add(1, [&](Dobrvnos& d) { correct(d, "1"); }); // the service: no stock
    reopen(0, [&](Dobrvnos& d) {
        EXPECT_EQ(d.returned().text(), "2,000");
        EXPECT_EQ(testing::field<QLineEdit>(&d, "stara_kol")->text(), "8,000");
        correct(d, "2");
    });
    w->run(Op::Save);
    EXPECT_EQ(stored(1), "238.00; T1 7 8.00 17.10 107.10 856.80 19.00; S1 7 1.00 3.80 23.80 23.80 19.00");
    EXPECT_EQ(stock("T1"), Decimal(102));

    w->run(Op::Uredi);
    reopen(0, [&](Dobrvnos& d) { correct(d, "5"); });
    w->run(Op::Save);
    EXPECT_EQ(stock("T1"), Decimal(105)); // 3 more
    EXPECT_EQ(stored(1), "559.30; T1 7 5.00 17.10 107.10 535.50 19.00; S1 7 1.00 3.80 23.80 23.80 19.00");

    // The same delivered line on a second note counts too.
    newNote();
    add(0, [&](Dobrvnos& d) { correct(d, "1"); });
    w->run(Op::Save);
    EXPECT_EQ(stock("T1"), Decimal(106));

    // Deleting the first note's lines takes their goods back out of stock; a service has none.
    w->run(Op::First);
    w->run(Op::Uredi);
    for (int row : {1, 0}) {
        w->lineGrid().selectRow(row);
        prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
        w->button(QStringLiteral("Briši")).click();
    }
    w->run(Op::Save);
    EXPECT_EQ(stored(1), "0.00");
    EXPECT_EQ(stock("T1"), Decimal(101));
    EXPECT_EQ(stock("S1"), Decimal(0));

    // A partner the list lacks is kept and saved; the picker offers nothing.
    newNote("X9");
    bool picked = false;
    inModal<Dobrdoda>([](Dobrdoda& p) { EXPECT_EQ(p.offered(), 0u); }, &picked);
    w->button(QStringLiteral("Dodaj")).click();
    EXPECT_TRUE(picked);
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(one("SELECT sif_pp FROM dobrpart WHERE sif_dok = 3"), "X9");
}

// The review moves through the partners by name and prints the note under the cursor, headed by
// its sign.
TEST_F(CreditNotes, TheReviewShowsAPartnersNotesAndPrintsTheHighlightedOne) {
    open();
    newNote();
    add(0, [&](Dobrvnos& d) { correct(d, "1"); });
    w->run(Op::Save);
    newNote();
    add(0, [&](Dobrvnos& d) { correct(d, "0", "120"); });
    w->run(Op::Save);

    Dobrpre r(*station);
    r.resize(1000, 640);
    r.show();
    r.partnerCode().box().setFocus();
    enter(&r.partnerCode().box(), QStringLiteral("K1"));
    EXPECT_EQ(r.documents().count(), 2);
    testing::shoot(r, "dobrpre");
    struct Case {
        int row;
        const char* heading;
    } cases[] = {{0, "DOBROPIS ŠT. 1"}, {1, "BREMEPIS ŠT. 2"}};
    for (const Case& k : cases) {
        r.documentGrid().selectRow(k.row);
        r.documentGrid().syncCursor();
        const QString text = r.reportOf(QStringLiteral("DOBR"), report::Medium::Text).text();
        EXPECT_TRUE(text.contains(QString::fromUtf8(k.heading))) << text.toStdString();
    }
    enter(&r.partnerCode().box(), QStringLiteral("K2"));
    EXPECT_EQ(r.documents().count(), 0);
}

} // namespace
} // namespace zop::windows::sales
