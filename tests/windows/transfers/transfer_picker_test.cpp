// The hand-over pickers and the single hand-over, driven by keys over a real installation.
#include "../../books/transfers/invoices.h"
#include "ui/mover.h"
#include "windows/transfers/hand_over.h"
#include "windows/transfers/transfer_picker.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace zop::books::test {
namespace {

using namespace windows::transfers;

// Drives the picker windows by synthetic keys and judges them by the rows and marks left in the
// tables. SetUp writes three invoices, a picker lists those not yet marked, choose moves rows
// across and press fires a button by its object name. The whole batch runs inside that key press,
// so an expected prompt has to be queued before it and the tables can be read straight after.
QStringList items(const QListWidget& l) {
    QStringList out;
    for (int i = 0; i < l.count(); ++i)
        out << l.item(i)->text();
    return out;
}

// Moves the source list's row `row` to the chosen list as a clerk does: arrows, then Tab to ">".
void choose(TransferPicker& p, int row) {
    // Home makes the count start at the top wherever an earlier move left the current row. The row
    // is counted in the list as it stands now, so each invoice moved shifts those below it up by
    // one.
    QListWidget& source = p.mover().lstSource();
    source.setFocus();
    QTest::keyClick(&source, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(&source, Qt::Key_Down);
    QTest::keyClick(&p.mover().button(">"), Qt::Key_Space);
}

void press(TransferPicker& p, const char* name) {
    QTest::keyClick(p.findChild<QPushButton*>(name), Qt::Key_Space);
}

class TransferPickerTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // Written out of number order, so a sorted list cannot come from the order of entry. The
        // number is also the line's amount, which makes invoice 5 read "5|5.00" as an open item.
        for (int n : {12, 5, 7})
            invoice(n, "K1", "", {{{"S", "1", QByteArray::number(n).constData(), "0", "BREZ", "0"}}});
        // Only the ledger mark is set: the ledger picker leaves 7 out, while the VAT book picker
        // still lists it.
        c->exec("UPDATE racu SET prenos_jt = 1 WHERE sif_dok = 7");
    }
    std::vector<QString> openItems() { return rows(tables::promsa, {"veznidok", "debet"}); }
};

TEST_F(TransferPickerTest, HandsTheChosenOverInNumberOrderAndCloses) {
    Orknjigajta picker(*station);
    picker.show();
    EXPECT_EQ(picker.windowTitle(), "Prenos v glavno knjigo");
    // Numbers are padded on the left to ten characters, and the comparisons include the spaces.
    EXPECT_EQ(items(picker.mover().lstSource()), (QStringList{"         5", "        12"}));

    press(picker, "prenos"); // nothing chosen: nothing done, still open
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(openItems().empty());

    choose(picker, 1); // 12 first, then 5
    choose(picker, 0);
    for (int i = 0; i < 2; ++i) // the numbers stand at the right edge in the list they moved to
        EXPECT_EQ(picker.mover().lstSelected().item(i)->textAlignment(),
                  int(Qt::AlignRight | Qt::AlignVCenter));
    if (qEnvironmentVariableIsSet("ZOP_SHOTS"))
        picker.grab().save(qEnvironmentVariable("ZOP_SHOTS") + "/orknjigajta.png");
    // The chosen list keeps the order of the moves, 12 before 5, yet the open items below are
    // expected with 5 first.
    EXPECT_EQ(picker.mover().chosen(), (QStringList{"        12", "         5"}));
    press(picker, "prenos");
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(openItems(), (std::vector<QString>{"5|5.00", "12|12.00"}));

    // A fresh window has nothing to list: 5 and 12 were marked by the batch and 7 was from the
    // start.
    Orknjigajta again(*station);
    EXPECT_TRUE(items(again.mover().lstSource()).isEmpty());
}

TEST_F(TransferPickerTest, PrekiniHandsNothingOver) {
    Orknjigair picker(*station);
    picker.show();
    // Something must be chosen first, otherwise an empty result would not show that the cancel
    // button held it back.
    choose(picker, 0);
    press(picker, "prekini");
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(rows(tables::knjigair, {"sif_dok"}).empty());
    EXPECT_FALSE(marked(5, "prenos_ir"));
}

TEST_F(TransferPickerTest, TellsAfterTheBatchWhatWasLeftOutOrTakenMeanwhile) {
    // Two lines at different rates, 10 at 5 and 1 at 19. Only the second reaches the turnover: 1
    // plus 19 percent gives the 1.19 expected at the end.
    invoice(9, "K1", "", {{{"S", "1", "10", "0", "3", "5"}, {"S", "1", "1", "0", "1", "19"}}});
    Orknjigair picker(*station);
    picker.show();
    // The list reads 5, 7, 9, 12, so row 2 is 9; row 0 is still 5 after that move.
    choose(picker, 2); // 9
    choose(picker, 0); // 5
    EXPECT_EQ(picker.mover().chosen(), (QStringList{"         9", "         5"}));
    // The picker has already listed and chosen 5, so only a check made during the hand-over itself
    // can notice this mark.
    c->exec("UPDATE racu SET prenos_ir = 1 WHERE sif_dok = 5"); // another station, a moment ago
    // One prompt covers the whole batch, with 5 told before 9 although 9 was chosen first.
    prompts.expect("Račun št. 5: Račun je že prenesen v knjigo računov\nRačun št. 9: vrstic z drugo tarifno",
                   Answer::Ok, "Opozorilo");
    press(picker, "prenos");
    EXPECT_EQ(rows(tables::knjigair, {"sif_dok", "promet"}), std::vector<QString>{"9|1.19"});
}

// The ledger refuses one invoice's open item: that one stays as it was, the rest still go, and
// the failure is told once the batch is done.
TEST_F(TransferPickerTest, OneFailingInvoiceLeavesTheOthersToGo) {
    invoice(9, "K1", "", {{{"S", "1", "9", "0", "BREZ", "0"}}});
    // A temporary trigger fires only for the connection that made it, so the hand-over has to
    // write through this one. ABORT undoes the failing insert and hands its text back as the error
    // shown in the prompt.
    c->exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON jt.promsa WHEN NEW.veznidok = 9 "
            "BEGIN SELECT RAISE(ABORT, 'zavrnjeno'); END");
    Orknjigajta picker(*station);
    picker.show();
    // Row 0 each time takes 5, 9 and 12 in turn, as the next one moves up. The failing invoice
    // thus stands in the middle, with one to go before it and one after.
    for (int i = 0; i < 3; ++i)
        choose(picker, 0);
    EXPECT_EQ(picker.mover().chosen().size(), 3);
    prompts.expect("zavrnjeno", Answer::Ok, "Napaka");
    press(picker, "prenos");
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(openItems(), (std::vector<QString>{"5|5.00", "12|12.00"}));
    // These four entries belong to 5 and 12; any left behind by 9 would raise the count.
    EXPECT_EQ(rows(tables::promjt, {"debet"}).size(), 4u);
    EXPECT_TRUE(marked(5, "prenos_jt"));
    EXPECT_FALSE(marked(9, "prenos_jt"));
    EXPECT_TRUE(marked(12, "prenos_jt"));
}

TEST_F(TransferPickerTest, TheButtonRefusesAnInvoiceHandedOverAlready) {
    handOver(*station, toLedger(), 12, nullptr);
    EXPECT_TRUE(marked(12, "prenos_jt"));
    prompts.expect("Račun je že prenesen v glavno knjigo", Answer::Ok, "Napaka");
    handOver(*station, toLedger(), 12, nullptr);
    EXPECT_EQ(openItems().size(), 1u);

    // The two marks are independent: being in the ledger does not stop 12 from entering the VAT
    // book, and no prompt is queued for this first call.
    handOver(*station, toVatBook(), 12, nullptr);
    prompts.expect("Račun je že prenesen v knjigo računov", Answer::Ok, "Napaka");
    handOver(*station, toVatBook(), 12, nullptr);
    EXPECT_EQ(rows(tables::knjigair, {"sif_dok"}).size(), 1u);
}

} // namespace
} // namespace zop::books::test
