// The invoice review: which invoices its buttons hand to their layouts, the due date by the payment
// term, and the colour of what is paid.
#include "books/sales/invoice.h"
#include "books/schema/columns.h"
#include "invoice_fixture.h"
#include "store/cursor.h"
#include "support/keys.h"
#include "support/shots.h"
#include "ui/grid.h"
#include "windows/sales/dobapre.h"
#include "windows/sales/racupre.h"

#include <QApplication>
#include <QPalette>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace zop::windows::sales {
namespace {

namespace col = zop::col;

class InvoiceReview : public test::InvoiceFirm {
protected:
    void SetUp() override {
        InvoiceFirm::SetUp();
        station->setClock([] { return QDate(2026, 4, 1); });
        // K1: 10 paid, 11 due 31 March (30 days) and overdue today, 12 paid in part and not yet due,
        // 13 of an unknown term (0 days), 14 nothing to pay, 15 due today; K2: 20 overdue, 21 paid
        // too much.
        c->exec("INSERT INTO racu (sif_dok, sif_pp, sif_va, datum_dok, znesek, placano) VALUES "
                "(10, 'K1', 'T30', '2026-02-01', 5000, 5000), (11, 'K1', 'T30', '2026-03-01', 7000, 0), "
                "(12, 'K1', 'T30', '2026-03-15', 9000, 1000), (13, 'K1', 'XX', '2026-03-31', 300, 0), "
                "(14, 'K1', 'T30', '2026-01-01', 0, 0), (15, 'K1', 'T30', '2026-03-02', 100, 0), (20, 'K2', "
                "'T8', '2026-03-01', 800, 0), "
                "(21, 'K2', 'T8', '2026-03-01', 800, 900)");
        c->exec("UPDATE dobapart SET sif_ra = 11 WHERE sif_dok IN (1, 2)");
        w = std::make_unique<Racupre>(*station);
    }
    // The invoice numbers a print of `layout` lists, in their order.
    QStringList listed(const char* layout) {
        const QString text = w->reportOf(QString::fromLatin1(layout), report::Medium::Text).text();
        QStringList numbers;
        static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+\\d+\\. \\d\\d\\. 2026"),
                                            QRegularExpression::MultilineOption);
        for (auto m = row.globalMatch(text); m.hasNext();)
            numbers << m.next().captured(1);
        return numbers;
    }
    // Types into a cell, as a clerk does, and leaves it with Enter.
    static void typeInto(ui::Grid& grid, int row, int column, const QString& text,
                         const std::function<void()>& meanwhile = {}) {
        const QModelIndex cell = grid.model()->index(row, column);
        grid.setFocus();
        grid.setCurrentIndex(cell);
        testing::type(&grid, text.left(1));
        QWidget* editor = grid.indexWidget(cell);
        ASSERT_NE(editor, nullptr) << "a key opens the cell";
        testing::type(editor, text.mid(1));
        if (meanwhile) meanwhile();
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    std::unique_ptr<Racupre> w;
};

TEST_F(InvoiceReview, EachPrintListsItsInvoices) {
    ASSERT_EQ(w->partner().row()[col::sif_pp], "K2") << "Kupec Dva comes first by name";
    w->partner().next();
    w->refresh();
    ASSERT_EQ(w->partner().row()[col::sif_pp], "K1");
    const struct {
        const char* layout;
        QStringList invoices;
    } cases[] = {
        {"RACUPLAC", {"11", "12", "13", "15"}}, // unpaid, paid in part; not the paid one nor the one of 0
        {"RACUOPOM", {"11", "13"}}, // due 31 March is reminded on 1 April, due today not; 0 days for XX
        {"RACUOPO2", {"11", "13"}}, // the same invoices as the first reminder
        {"RACUIOP", {"11", "12", "13", "15"}},              // the open items
        {"RACUIZDO", {"10", "11", "12", "13", "14", "15"}}, // every invoice of the customer
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed(c.layout), c.invoices) << c.layout;
    EXPECT_EQ(w->lineGrid().model()->rowCount(), 0) << "invoice 10 has no notes";
    w->documentGrid().selectRow(1);
    EXPECT_EQ(w->lineGrid().model()->rowCount(), 2) << "the notes of invoice 11";
}

TEST_F(InvoiceReview, AllUnpaidInvoicesIgnoreThePartnerShown) {
    const QString text =
        w->reportOf(QStringLiteral("Izpis VSEH neplačanih računov"), report::Medium::Text).text();
    EXPECT_TRUE(text.contains("K1 Trgovina Ena")) << text.toStdString();
    EXPECT_TRUE(text.contains("K2 Kupec Dva")) << "beyond the partner shown";
}

TEST_F(InvoiceReview, PaidExactlyIsGreyEverythingElseBlue) {
    const struct {
        const char* znesek;
        const char* placano;
        bool paid;
    } cases[] = {{"100", "100", true}, {"100", "99.99", false}, {"100", "100.01", false}, {"0", "0", true}};
    for (const auto& c : cases) {
        store::Row r = w->documents().row();
        r.set(col::znesek, Decimal::mustParse(c.znesek));
        r.set(col::placano, Decimal::mustParse(c.placano));
        EXPECT_EQ(books::sales::invoicePaid(r), c.paid) << c.znesek << " " << c.placano;
    }
    // K2's first invoice (20, unpaid) and second (21, paid too much) are blue in "Plačano".
    const QModelIndex unpaid = w->documentGrid().model()->index(0, 4);
    EXPECT_EQ(unpaid.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 255));
    EXPECT_TRUE(prompts.done());
}

// A payment typed into its cells reaches the store when the cell is left, and its colour follows.
TEST_F(InvoiceReview, APaymentTypedIsStoredWhenItsCellIsLeft) {
    w->resize(1000, 600);
    w->show();
    QApplication::setActiveWindow(w.get());
    ui::Grid& grid = w->documentGrid();
    const struct {
        int column;
        const char* typed;
        const char* sql;
        const char* stored;
    } cases[] = {
        {5, "2.4.2026", "SELECT datum_pl FROM racu WHERE sif_dok = 20", "2026-04-02"},
        {4, "8", "SELECT placano FROM racu WHERE sif_dok = 20", "800"},
    };
    for (const auto& c : cases) {
        typeInto(grid, 0, c.column, QString::fromLatin1(c.typed));
        EXPECT_EQ(one(c.sql), c.stored) << c.typed;
        EXPECT_EQ(grid.currentIndex().column(), c.column) << "the cell left stays current";
    }
    EXPECT_EQ(grid.model()->index(0, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192))
        << "invoice 20 is paid exactly now";
    testing::shoot(*w, "racupre");

    // Another station pays invoice 21 while it is typed here: what is typed is refused, said and dropped.
    prompts.expect("Račun št. 21: podatek placano je medtem spremenila druga postaja. Nič ni shranjeno.",
                   Answer::Ok, "Napaka");
    typeInto(grid, 1, 4, QStringLiteral("7"),
             [this] { c->exec("UPDATE racu SET placano = 850 WHERE sif_dok = 21"); });
    EXPECT_EQ(one("SELECT placano FROM racu WHERE sif_dok = 21"), "850");
    EXPECT_EQ(grid.model()->index(1, 4).data().toString(), "8,50") << "the other station's payment shows";
    EXPECT_TRUE(prompts.done());
}

// The rate as the currency list shows it; the partner's name, never to be typed into, reads as
// plainly as the code beside it.
TEST_F(InvoiceReview, TheRateShowsAsDeclaredAndThePartnersNameReadsPlainly) {
    c->exec("UPDATE racu SET tecaj_de = 12427490000000 WHERE sif_dok = 20");
    w->refresh();
    EXPECT_EQ(w->documentGrid().model()->index(0, 7).data().toString(), "1.242,7490000000");
    auto* name = w->findChild<QWidget*>(QStringLiteral("naz_pp"));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->isEnabled());
    const QPalette& p = name->palette();
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
    w->resize(1000, 600);
    testing::shoot(*w, "racupre_rate");
}

// The delivery-note review prints every note of the customer shown, and only those.
TEST_F(InvoiceReview, TheNoteReviewPrintsTheNotesOfTheCustomerShown) {
    Dobapre notes(*station);
    notes.partner().next();
    notes.refresh();
    ASSERT_EQ(notes.partner().row()[col::sif_pp], "K1");
    EXPECT_EQ(notes.documentGrid().model()->rowCount(), 2);
    EXPECT_EQ(notes.lineGrid().model()->rowCount(), 2) << "the lines of note 1";
    EXPECT_EQ(notes.lineGrid().model()->index(0, 5).data().toString(), "1,9000")
        << "VAT per unit, as elsewhere";
    notes.resize(1000, 600);
    testing::shoot(notes, "dobapre");
    const QString text = notes.reportOf(QStringLiteral("DOBAIZDO"), report::Medium::Text).text();
    EXPECT_TRUE(text.contains("Dobavnica 1 ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Dobavnica 2 "));
    EXPECT_FALSE(text.contains("Dobavnica 3 ")) << "another customer's note";
}

} // namespace
} // namespace zop::windows::sales
