#include "books/retail/tender.h"

namespace zop::books::retail {

namespace {
Decimal perRate(const Decimal& sum, const Decimal& rate) {
    return rate.isZero() ? sum : sum / rate;
}
} // namespace

void Tender::open(const Decimal& sumInTolars, const Decimal& rate) {
    sum_ = sumInTolars;
    rate_ = rate.isZero() ? Decimal(1) : rate;
    toPay_ = perRate(sum_, rate_).rounded(0);
    paid_[Cash] = toPay_;
}

void Tender::chooseCurrency(const Decimal& rate) {
    rate_ = rate.isZero() ? Decimal(1) : rate;
    toPay_ = perRate(sum_, rate_).rounded(2);
}

Decimal Tender::paidInAll() const {
    return paid_[Cash] + paid_[Cheques] + paid_[Cards] + paid_[Vouchers];
}

Decimal Tender::change() const {
    return ((paidInAll() - toPay_) * rate_).rounded(2);
}

Decimal Tender::left(Way w) {
    const Decimal before = change();
    const int to = w == Cash ? Cheques : w == Cheques ? Vouchers : w == Vouchers ? Cards : -1;
    // Added to what the next field holds, so that the fields together come to the amount to pay.
    if (to >= 0 && before.isNegative()) paid_[to] += toPay_ - paidInAll();
    return before;
}

} // namespace zop::books::retail
