#pragma once
// The purchasing line family: the receipt, consignment, opening-balance and levelling lines share
// one form and one pricing (article, quantity, supplier price and discount, input VAT, the selling
// prices and margin; "Zapiši" fixes the line and queues shelf labels). A member differs in three
// named rules: the input VAT, which lines lock the selling prices, and what "Zapiši" writes back.
#include "ui/line_window.h"

class QCheckBox;

namespace zop::windows::purchasing {

class PurchaseLineWindow : public ui::LineWindow {
public:
    QCheckBox& wholeQuantityLabels() const { return *whole_; }
    QCheckBox& oneLabel() const { return *one_; }
    void refresh() override;

protected:
    // `name` names the window: its help section, and the tests that find it.
    PurchaseLineWindow(ui::DocumentWindow& document, const QString& name);
    // A list of lines without a header (the opening balance).
    PurchaseLineWindow(ui::LineHost& lines, const QString& name);

    // When the input VAT per unit (`davek_n`) may be worked out: as "Rabat" is left, and as
    // "Zapiši" completes the line. A member sets it in the line row, or leaves it.
    enum class At { Discount, Zapisi };
    virtual void inputVat(store::Row& line, At at) = 0;
    // Whether the margin and both selling prices are off on this line. By default, in retail mode
    // a stocked article with stock on hand keeps its retail price.
    virtual bool sellingLocked() const;
    // What "Zapiši" writes besides the line, in its savepoint, once the line is complete. By
    // default the article takes the line's discount and a recomputed web price, and a stocked one
    // the goods into its live stock. The labels ticked are queued after it by the family.
    virtual void writeBack(const store::Row& line);
    // "Vrednost DDV": the line's input VAT in money.
    virtual Decimal inputVatValue() const;
    // A known article chosen: the line takes its name, prices, discount and tax rate (`rate`).
    virtual void fromArticle(store::Row& line, const store::Row& article, const Decimal& rate);

    bool vatPayer() const;         // the document's partner is registered for VAT (none: no)
    bool stockedWithStock() const; // the line's article is stocked and has stock, above or below 0
    bool retailMode() const { return retail_; }
    void edit(const std::function<void(store::Row&)>& change);
    void recompute(); // the selling side from the retail price, and the displays

    bool zapisi() override;

private:
    bool articleChosen();
    bool priceLeft();
    bool retailPriceLeft();
    void askPriceBack(const std::function<void(store::Row&)>& write);
    void queueLabels(const store::Row& line);

    QWidget* quantity_;
    QList<QWidget*> sellingFields_;
    QCheckBox* whole_;
    QCheckBox* one_;
    bool retail_;
};

} // namespace zop::windows::purchasing
