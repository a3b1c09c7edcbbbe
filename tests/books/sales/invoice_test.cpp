// The invoice's rules on real files: one invoice per note from any station, none to an invoice
// handed over, the stored total of its notes at the firm's decimals, and its printed lines.
#include "books/sales/invoice.h"
#include "books/schema/columns.h"
#include "books/settings.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "windows/sales/invoice_fixture.h"

namespace zop::books::sales {
namespace {

using InvoiceRules = windows::sales::test::InvoiceFirm;

// attachNote() takes the note's rowid, not its number. A note that does not exist gives 0.
std::int64_t noteRecno(store::Connection& c, int note) {
    store::Statement st = c.prepare("SELECT rowid FROM dobapart WHERE sif_dok = ?1");
    st.bind(1, note);
    return st.step() ? st.integer(0) : 0;
}

// The second station has its own connection and must see what the first one stored. The note stays
// on invoice 7, and the other two notes stay at 0, attached to nothing.
TEST_F(InvoiceRules, OfTwoStationsAttachingOneNoteTheSecondIsTold) {
    auto other = installation->connect(data());
    EXPECT_EQ(attachNote(*c, noteRecno(*c, 1), 7), Attached::Yes);
    EXPECT_EQ(attachNote(*other, noteRecno(*other, 1), 8), Attached::NoteTaken);
    EXPECT_EQ(attachedTo(), "7,0,0");
}

TEST_F(InvoiceRules, NothingAttachesToAnInvoicePostedOrHandedOver) {
    for (const char* flag : {"knjizen", "prenos_jt", "prenos_ir"}) {
        // Invoice 5 is stored afresh in each round with a single flag set, which shows that any
        // one of the three is enough to lock it.
        c->exec("DELETE FROM racu");
        c->exec(QStringLiteral("INSERT INTO racu (sif_dok, %1) VALUES (5, 1)").arg(flag).toStdString());
        EXPECT_TRUE(invoiceLocked(*c, 5)) << flag;
        EXPECT_EQ(attachNote(*c, noteRecno(*c, 2), 5), Attached::InvoiceLocked) << flag;
    }
    // The invoice left by the last round has prenos_ir alone, so this shows that invoiceFlag()
    // answers for the column asked and not for the lock as a whole.
    EXPECT_TRUE(invoiceFlag(*c, 5, col::prenos_ir));
    EXPECT_FALSE(invoiceFlag(*c, 5, col::prenos_jt));
    EXPECT_FALSE(invoiceLocked(*c, 6)) << "an invoice never stored";
    EXPECT_EQ(attachedTo(), "0,0,0");
}

TEST_F(InvoiceRules, TheStoredTotalIsTheSumOfItsNotesAtTheFirmsDecimals) {
    c->exec("UPDATE dobapart SET sif_ra = 4 WHERE sif_dok IN (1, 2)");
    c->exec("INSERT INTO racu (sif_dok, znesek) VALUES (4, 0), (9, 0)");
    SettingsRecord poda(installation->poda());
    // The notes come to 178.60. With nicle at 0 this is stored as 179.00, that is 17900
    // hundredths, and with 2 it stays 17860.
    for (auto [decimals, stored] : {std::pair{0, "17900"}, {2, "17860"}}) {
        // The setting is written first because totalDecimals() reads it back from the same poda
        // file.
        poda.write(poda.indexOf(QStringLiteral("nicle")), Decimal(decimals));
        storeInvoiceTotal(*c, 4, books::totalDecimals(installation->poda()));
        EXPECT_EQ(one("SELECT znesek FROM racu WHERE sif_dok = 4"), stored) << decimals;
    }
    storeInvoiceTotal(*c, 9, 2);
    EXPECT_EQ(one("SELECT znesek FROM racu WHERE sif_dok = 9"), "0") << "an invoice without notes";
}

// Note 3 is named before note 1, but the lines come out by note number and then by article. Note 2
// is on no invoice, so nothing of it is printed.
TEST_F(InvoiceRules, ItPrintsTheLinesOfItsNotesNoteByNote) {
    c->exec("UPDATE dobapart SET sif_ra = 4 WHERE sif_dok IN (3, 1)");
    PrintRows rows = invoiceLines(*c, 4);
    QStringList got;
    for (const store::Row& r : rows.rows)
        got << QStringLiteral("%1/%2").arg(r[col::sif_dok].toInt64()).arg(r[col::sif_ar]);
    EXPECT_EQ(got, QStringList({"1/A1", "1/A2", "3/A2"}));
}

} // namespace
} // namespace zop::books::sales
