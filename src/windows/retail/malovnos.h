#pragma once
// "Plačilo": the payment of the receipt rung up at the till. "Tisk" stores the sale first (number,
// stock and journal rows in one transaction), then prints it and writes the text journal.
#include "books/retail/tender.h"
#include "store/row.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace zop::store {
class Cursor;
}
namespace zop::ui {
class ListBox;
class Lookup;
class NumberBox;
class TextBox;
} // namespace zop::ui

namespace zop::windows::retail {

class Malo;

class Malovnos : public QDialog {
public:
    explicit Malovnos(Malo& till);
    ~Malovnos() override;

    const books::retail::Tender& tender() const { return tender_; }
    ui::NumberBox& payment(books::retail::Tender::Way w) const { return *payments_[w]; }
    ui::NumberBox& discount() const { return *discount_; }
    QPushButton& tisk() const { return *tisk_; }
    // "Tisk": false when nothing was stored (money still due, or the store refused the sale).
    bool print();
    std::int64_t number() const { return number_; } // the receipt stored, 0 before

    void reject() override; // the close box, Escape: refused while the payment must be printed

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildAmounts();
    QWidget* buildBuyer();
    void discountLeft();
    void currencyChosen();
    bool paymentLeft(books::retail::Tender::Way w);
    Decimal rateOf(const QString& currency) const;
    void refresh();
    void printReceipt(const std::vector<store::Row>& sold);

    Malo& till_;
    books::retail::Tender tender_;
    std::shared_ptr<store::Value> discountValue_, currency_, card_, partner_, copies_;
    std::array<std::shared_ptr<store::Value>, 3> buyer_;
    std::shared_ptr<store::Value> toPay_, change_;
    std::array<ui::NumberBox*, 4> payments_{};
    ui::NumberBox* discount_;
    ui::NumberBox* toPayBox_;
    ui::NumberBox* changeBox_;
    ui::ListBox* currencies_;
    ui::ListBox* cards_;
    std::array<ui::TextBox*, 3> buyerBoxes_{};
    QRadioButton* finalCustomer_;
    QRadioButton* vatPayer_;
    QPushButton* tisk_;
    std::int64_t number_ = 0;
};

} // namespace zop::windows::retail
