#pragma once
// The payment of a receipt: the amount to pay in the chosen currency, the four ways of paying,
// the change in tolars and a shortfall moved on from one payment field to the next.
#include "core/decimal.h"

namespace zop::books::retail {

class Tender {
public:
    enum Way { Cash, Cheques, Cards, Vouchers };

    // The lines' sum in tolars and the chosen currency's rate: the amount to pay rounded to whole
    // units, all of it in cash. Again after the discount is changed.
    void open(const Decimal& sumInTolars, const Decimal& rate);
    // Another currency: the amount to pay is the same sum in its units, not rounded; the cash stays.
    void chooseCurrency(const Decimal& rate);

    const Decimal& toPay() const { return toPay_; }
    const Decimal& rate() const { return rate_; }
    Decimal paid(Way w) const { return paid_[w]; }
    void setPaid(Way w, const Decimal& v) { paid_[w] = v; }
    Decimal paidInAll() const;
    // (paid − to pay) × rate: below 0 while money is still due.
    Decimal change() const;

    // A payment field left: a shortfall goes on to the next field of the chain (cash, cheques,
    // vouchers, cards; nothing after cards). Answers the change as it stood before.
    Decimal left(Way w);

private:
    Decimal sum_, rate_ = Decimal(1), toPay_;
    Decimal paid_[4];
};

} // namespace zop::books::retail
