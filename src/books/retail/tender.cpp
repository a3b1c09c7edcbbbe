/*
 * Keeps the debt in whole tolars and the payments in the chosen currency, converting between them
 * at one rate. open() comes first, since it sets the debt that the rest works from.
 */
#include "books/retail/tender.h"

namespace zop::books::retail {

Decimal askedIn(const Decimal& owed, const Decimal& rate) {
    if (rate.isZero()) return owed;
    // 100 tolars at a rate of 30 are 3.333…, cut to 3.33 and raised to 3.34, because 3.33 is worth
    // only 99.90.
    const Decimal exact = owed / rate;
    const Decimal cut = exact.truncated(2);
    return cut < exact ? cut + Decimal::mustParse("0.01") : cut;
}

Decimal tolarValue(const Decimal& amount, const Decimal& rate) {
    return rate.isZero() ? amount : (amount * rate).rounded(2);
}

void Tender::open(const Decimal& sumInTolars, const Decimal& rate) {
    owed_ = sumInTolars.rounded(0);
    price(rate);
    paid_[Cash] = toPay_;
}

void Tender::chooseCurrency(const Decimal& rate) {
    price(rate);
    paid_[Cash] = toPay_;
    paid_[Cheques] = paid_[Cards] = paid_[Vouchers] = Decimal();
}

void Tender::price(const Decimal& rate) {
    rate_ = rate.isZero() ? Decimal(1) : rate;
    toPay_ = askedIn(owed_, rate_);
}

Decimal Tender::paidInAll() const {
    return paid_[Cash] + paid_[Cheques] + paid_[Cards] + paid_[Vouchers];
}

Decimal Tender::change() const {
    Decimal tolars;
    for (const Decimal& p : paid_)
        tolars += tolarValue(p, rate_);
    return tolars - owed_;
}

Decimal Tender::left(Way w) {
    // With 100 to pay at rate 1 and 60 in cash, the change is -40: cheques grow by 40, and -40 is
    // still returned.
    const Decimal before = change();
    const int to = w == Cash ? Cheques : w == Cheques ? Vouchers : w == Vouchers ? Cards : -1;
    // Added to what the next field holds, so that the fields together come to the amount to pay.
    if (to >= 0 && before.isNegative()) paid_[to] += toPay_ - paidInAll();
    return before;
}

} // namespace zop::books::retail
