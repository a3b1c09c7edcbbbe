#pragma once
// The payment of a receipt: the amount to pay in the chosen currency, the four ways of paying,
// the change in tolars and a shortfall moved on from one payment field to the next. What is owed
// is the receipt in whole tolars; a payment in another currency counts at its tolar value.
#include "core/decimal.h"

namespace zop::books::retail {

// An amount in a currency at its rate, in tolars: the one conversion of a payment, for the change,
// the journal and everything that adds the takings.
Decimal tolarValue(const Decimal& amount, const Decimal& rate);
// Whole tolars owed, asked in a currency of that rate: rounded up to the cent, since a cent less
// would leave money due. The window and the receipt ask this same amount.
Decimal askedIn(const Decimal& owed, const Decimal& rate);

class Tender {
public:
    enum Way { Cash, Cheques, Cards, Vouchers };

    // The lines' sum in tolars and the chosen currency's rate: the receipt in whole tolars, asked
    // in that currency, all of it in cash. Again after the discount is changed.
    void open(const Decimal& sumInTolars, const Decimal& rate);
    // Another currency: the same receipt asked in its units, and the payments begin again as at
    // opening (all of it in cash, the rest 0), since amounts typed in one currency mean other
    // money in the next.
    void chooseCurrency(const Decimal& rate);

    const Decimal& owed() const { return owed_; } // in whole tolars
    // In the chosen currency, to the cent and never below what is owed, so that paying it is enough.
    const Decimal& toPay() const { return toPay_; }
    const Decimal& rate() const { return rate_; }
    Decimal paid(Way w) const { return paid_[w]; }
    void setPaid(Way w, const Decimal& v) { paid_[w] = v; }
    Decimal paidInAll() const;
    // The payments' tolar value less what is owed: below 0 while money is still due.
    Decimal change() const;

    // A payment field left: a shortfall goes on to the next field of the chain (cash, cheques,
    // vouchers, cards; nothing after cards). Answers the change as it stood before.
    Decimal left(Way w);

private:
    void price(const Decimal& rate);

    Decimal owed_, rate_ = Decimal(1), toPay_;
    Decimal paid_[4];
};

} // namespace zop::books::retail
