// The invoice review: which invoices its buttons hand to their layouts, the due date by the payment
// term, and the colour of what is paid.
#include "books/schema/columns.h"
#include "invoice_fixture.h"
#include "store/cursor.h"
#include "ui/grid.h"
#include "windows/sales/dobapre.h"
#include "windows/sales/racupre.h"

#include <QApplication>
#include <QRegularExpression>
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
        EXPECT_EQ(paid(r), c.paid) << c.znesek << " " << c.placano;
    }
    // K2's first invoice (20, unpaid) and second (21, paid too much) are blue in "Plačano".
    const QModelIndex unpaid = w->documentGrid().model()->index(0, 4);
    EXPECT_EQ(unpaid.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 255));
    EXPECT_TRUE(prompts.done());
}

// The delivery-note review prints every note of the customer shown, and only those.
TEST_F(InvoiceReview, TheNoteReviewPrintsTheNotesOfTheCustomerShown) {
    Dobapre notes(*station);
    notes.partner().next();
    notes.refresh();
    ASSERT_EQ(notes.partner().row()[col::sif_pp], "K1");
    EXPECT_EQ(notes.documentGrid().model()->rowCount(), 2);
    EXPECT_EQ(notes.lineGrid().model()->rowCount(), 2) << "the lines of note 1";
    const QString text = notes.reportOf(QStringLiteral("DOBAIZDO"), report::Medium::Text).text();
    EXPECT_TRUE(text.contains("Dobavnica 1 ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Dobavnica 2 "));
    EXPECT_FALSE(text.contains("Dobavnica 3 ")) << "another customer's note";
}

} // namespace
} // namespace zop::windows::sales
