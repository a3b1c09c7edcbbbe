/*
 * Does exact decimal arithmetic on integer coefficients kept below 10^37, each paired with a count
 * of decimals. Operations mostly work on the unsigned magnitude, carry the sign beside it and hand
 * both to make, which trims the result to the limits or throws. Products and scaled dividends that
 * outgrow 128 bits go through the 256-bit helpers, and narrow brings them back. The private
 * constructor checks nothing, so code that calls it directly must already have kept the
 * coefficient below the limit.
 */
#include "core/decimal.h"

#include "core/error.h"
#include "core/wide.h"

#include <algorithm>
#include <array>

namespace zop {
namespace {

using u128 = unsigned __int128;
using u64 = std::uint64_t;
using Coef = Decimal::Coefficient;

// 39 entries, because 10^38 is the last power of ten that fits 128 bits; shifts beyond 38 need
// handling before they index the table.
constexpr std::array<u128, 39> makePowers() {
    std::array<u128, 39> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr auto pow10 = makePowers();
constexpr u128 limit = pow10[Decimal::maxDigits]; // every coefficient stays below this

// Negates in unsigned arithmetic, which is defined even for the smallest 128-bit value, where a
// signed negation would overflow.
u128 magnitude(Coef c) {
    return c < 0 ? u128(0) - u128(c) : u128(c);
}
Coef withSign(u128 m, bool negative) {
    return negative ? -Coef(m) : Coef(m);
}

// Zero counts as one digit, which is why several callers treat zero apart.
int digits(u128 m) {
    int n = 1;
    while (n < 39 && m >= pow10[n])
        ++n;
    return n;
}

[[noreturn]] void overflow(const char* what) {
    throw Error(ErrorCode::Value, QStringLiteral("Število je preveliko"), QString::fromLatin1(what));
}

// Drops `count` trailing digits, rounding half away from zero.
u128 dropDigits(u128 m, int count) {
    if (count <= 0) return m;
    // There is no 10^39 in the table, and no 128-bit magnitude has a digit left to keep for the
    // callers' coefficients.
    if (count > 38) return 0;
    u128 q = m / pow10[count], r = m % pow10[count];
    // 12350 less two digits gives q = 123 and r = 50, so 124; 12349 gives 123. r stays below
    // 10^38, so doubling it fits.
    return r * 2 >= pow10[count] ? q + 1 : q;
}

// Brings a 256-bit magnitude below `limit` by dropping digits; returns how many were dropped.
u128 narrow(wide::U256 m, int& dropped) {
    dropped = 0;
    u64 rem = 0;
    bool roundUp = false;
    while (!m.fits128() || m.low128() >= limit) {
        m = wide::divSmall(m, 10, rem);
        roundUp = rem >= 5; // only the most significant dropped digit decides half away from zero
        ++dropped;
    }
    u128 r = m.low128() + (roundUp ? 1 : 0);
    // Rounding 99...9 up can land exactly on the limit; dropping the zero that this creates loses
    // nothing.
    if (r >= limit) {
        r = dropDigits(r, 1);
        ++dropped;
    }
    return r;
}

// Builds a value from a magnitude that may be too long or too finely scaled.
Decimal make(u128 m, int scale, bool negative) {
    // Each digit dropped takes one decimal with it, so the value keeps its size and the scale may
    // fall below 0.
    while (m >= limit) {
        m = dropDigits(m, 1);
        --scale;
    }
    if (scale > Decimal::maxScale) {
        m = dropDigits(m, scale - Decimal::maxScale);
        scale = Decimal::maxScale;
    }
    // A negative scale is written back as zeros: 1250 rounded to -2 places arrives as 13 with
    // scale -2 and leaves as 1300 with scale 0. The digit count is tested before the
    // multiplication, which could otherwise leave 128 bits.
    if (scale < 0) {
        if (digits(m) - scale > Decimal::maxDigits && m != 0) overflow("scale");
        m *= pow10[-scale];
        scale = 0;
    }
    return Decimal::fromScaled(withSign(m, negative), scale);
}

// The magnitude of `c` times 10^by, as 256 bits.
wide::U256 scaledUp(u128 m, int by) {
    wide::U256 r = wide::U256::of(m);
    while (by > 0) {
        // 10^19 is the largest power of ten that fits the 64-bit factor of mulSmall.
        int step = by > 19 ? 19 : by;
        r = wide::mulSmall(r, u64(pow10[step]));
        by -= step;
    }
    return r;
}

} // namespace

Decimal Decimal::fromScaled(Coefficient coefficient, int scale) {
    if (magnitude(coefficient) >= limit) overflow("coefficient");
    if (scale < 0) {
        if (coefficient == 0) return {};
        // Tested before multiplying: 5 with scale -2 becomes 500, but a result of more than 37
        // digits throws.
        if (digits(magnitude(coefficient)) - scale > maxDigits) overflow("scale");
        return Decimal(coefficient * Coef(pow10[-scale]), 0, 0);
    }
    return Decimal(coefficient, scale, 0);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    size_t i = 0, n = text.size();
    auto blank = [&](size_t k) { return text[k] == ' ' || text[k] == '\t'; };
    while (i < n && blank(i))
        ++i;
    while (n > i && blank(n - 1))
        --n;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    } else if (n - i >= 3 && text.substr(i, 3) == "\xE2\x88\x92") { // U+2212 MINUS SIGN
        negative = true;
        i += 3;
    }
    u128 m = 0;
    int scale = 0, significant = 0;
    bool point = false, anyDigit = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c == '.' || c == ',') {
            if (point) return std::nullopt;
            point = true;
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            // Leading zeros use up none of the 37 digits, so "007" is 7. Zeros after the point go
            // on, since they count as decimals: "0.05" ends as 5 with scale 2.
            if (m == 0 && c == '0' && !point) continue;
            if (significant >= maxDigits) {
                if (!point) return std::nullopt; // too many digits before the point
                // The scale stays as it is too, so the surplus decimals are cut off, not rounded.
                continue;                        // finer than we keep: ignore
            }
            m = m * 10 + u128(c - '0');
            if (m != 0) ++significant;
            if (point) ++scale;
            if (scale > maxScale) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Empty text, a lone sign or a lone point ends here.
    if (!anyDigit) return std::nullopt;
    return Decimal(withSign(m, negative && m != 0), scale, 0);
}

Decimal Decimal::mustParse(std::string_view text) {
    if (auto d = parse(text)) return *d;
    throw Error(ErrorCode::Value, QStringLiteral("Števila ni mogoče prebrati: ") +
                                      QString::fromUtf8(text.data(), int(text.size())));
}

Decimal Decimal::rounded(int places) const {
    // A value with fewer decimals is not padded: 1.5 rounded to 2 places keeps scale 1. Callers
    // that need exact places pad it themselves, as scaledTo and toString do.
    if (places >= scale_) return *this;
    int drop = scale_ - places;
    u128 m = drop > 38 ? 0 : dropDigits(magnitude(coef_), drop);
    return make(m, places, coef_ < 0);
}

// Cuts toward zero: 12.349 to 2 places is 12.34, and -12.349 is -12.34.
Decimal Decimal::truncated(int places) const {
    if (places >= scale_) return *this;
    int drop = scale_ - places;
    u128 m = drop > 38 ? 0 : magnitude(coef_) / pow10[drop];
    return make(m, places, coef_ < 0);
}

std::int64_t Decimal::scaledTo(int places) const {
    Decimal r = rounded(places);
    u128 m = magnitude(r.coef_);
    // rounded may return fewer decimals than asked: 1.5 at 2 places comes back as 15 with scale 1
    // and is raised to 150.
    int up = places - r.scale_;
    if (up > 0) {
        if (digits(m) + up > 19) overflow("scaledTo");
        m *= pow10[up];
    }
    // Nineteen digits can still exceed the 64-bit maximum, so the digit count above is not enough
    // by itself.
    if (m > u128(INT64_MAX)) overflow("scaledTo");
    return coef_ < 0 ? -std::int64_t(m) : std::int64_t(m);
}

int Decimal::integerDigits() const {
    int d = digits(magnitude(coef_)) - scale_;
    return d > 0 ? d : 0;
}

Decimal Decimal::normalized() const {
    Coef c = coef_;
    int s = scale_;
    // Stops at scale 0, so 12.500 becomes 12.5 while 1200 keeps its zeros; 0.00 becomes a plain 0.
    while (s > 0 && c % 10 == 0) {
        c /= 10;
        --s;
    }
    return Decimal(c, s, 0);
}

std::string Decimal::toString(int places) const {
    Decimal v = places >= 0 ? rounded(places) : *this;
    int s = v.scale_;
    std::string body;
    u128 m = magnitude(v.coef_);
    do {
        body.insert(body.begin(), char('0' + int(m % 10)));
        m /= 10;
    } while (m);
    if (places > s) body.append(size_t(places - s), '0'), s = places;
    if (s > 0) {
        // 0.05 has the body "5" with two decimals; two zeros make it "005", and the point then
        // gives "0.05".
        if (int(body.size()) <= s) body.insert(0, size_t(s - int(body.size()) + 1), '0');
        body.insert(body.size() - size_t(s), 1, '.');
    }
    // The sign is taken after rounding, so -0.001 at 2 places prints "0.00" without a minus.
    return v.coef_ < 0 ? "-" + body : body;
}

std::int64_t Decimal::toInt64() const {
    // Drops the fraction without rounding: -12.9 gives -12. From 38 decimals on the quotient is 0,
    // as the coefficient is below 10^37.
    u128 m = magnitude(coef_) / pow10[scale_ > 38 ? 38 : scale_];
    if (m > u128(INT64_MAX)) overflow("toInt64");
    return coef_ < 0 ? -std::int64_t(m) : std::int64_t(m);
}

Decimal Decimal::operator-() const {
    return Decimal(-coef_, scale_, 0);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    // A zero adds nothing, not even its scale: 0.00 + 5 keeps the scale of 5.
    if (a.coef_ == 0) return b;
    if (b.coef_ == 0) return a;
    if (a.scale_ == b.scale_) {             // a total adding its rows: no digits to align
        const Coef sum = a.coef_ + b.coef_; // both below 10^37, so no overflow
        if (magnitude(sum) < limit) return Decimal(sum, a.scale_, 0);
    }
    const Decimal& fine = a.scale_ >= b.scale_ ? a : b;
    const Decimal& coarse = a.scale_ >= b.scale_ ? b : a;
    int shift = fine.scale_ - coarse.scale_;
    u128 cm = magnitude(coarse.coef_);
    // The coarse one is brought to the fine scale, or as close as 37 digits allow. Counting its
    // digits is for the rare sum that nears the limit: a total adds a million of them.
    const bool fits = shift < Decimal::maxDigits && cm < pow10[size_t(Decimal::maxDigits - shift)];
    // 5 + 0.125 has shift 3, so 5 becomes 5000 and the sum 5125 reads 5.125. A coarse coefficient
    // of 36 digits could rise by one only, and the finer operand then gives up its last two
    // digits, rounded.
    int up = fits ? shift : std::min(shift, Decimal::maxDigits - digits(cm));
    Coef c = coarse.coef_ * Coef(pow10[up]);
    Coef f = fine.coef_;
    int scale = coarse.scale_ + up;
    if (up < shift) {
        u128 fm = dropDigits(magnitude(f), shift - up);
        f = withSign(fm, f < 0);
    }
    Coef sum = c + f; // both below 10^37, so no overflow
    return make(magnitude(sum), scale, sum < 0);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + -b;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    bool negative = (a.coef_ < 0) != (b.coef_ < 0);
    u128 x = magnitude(a.coef_), y = magnitude(b.coef_);
    int scale = a.scale_ + b.scale_;
    if (x == 0 || y == 0) return {};
    // Two factors below 2^63 give a product below 2^126, so the common case needs no 256-bit work.
    // 1.25 × 0.4 is 500 with scale 3; trailing zeros stay.
    if ((x >> 63) == 0 && (y >> 63) == 0) return make(x * y, scale, negative);
    int dropped = 0;
    u128 m = narrow(wide::mul(x, y), dropped);
    return make(m, scale - dropped, negative);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.coef_ == 0) throw Error(ErrorCode::Value, QStringLiteral("Deljenje z nič"));
    if (a.coef_ == 0) return {};
    bool negative = (a.coef_ < 0) != (b.coef_ < 0);
    u128 x = magnitude(a.coef_), y = magnitude(b.coef_);
    // Scale the dividend so that the quotient carries a few digits more than we keep.
    const int dy = digits(y);
    // For 1 / 3, k is 30 + 3 + 1 - 1 = 33, so 10^33 / 3 yields 33 digits and the result has scale
    // 33.
    int k = Decimal::quotientDigits + 3 + dy - digits(x);
    if (k < 0) k = 0;
    // By a power of ten (a percentage) the point only moves; the long way below comes to the same
    // where it neither rounds nor leaves the scales.
    if (const int j = dy - 1; y == pow10[j] && k >= j && a.scale_ - b.scale_ + k <= Decimal::maxScale &&
                              a.scale_ + j - b.scale_ >= 0)
        return Decimal(withSign(x, negative), a.scale_ + j - b.scale_, 0).normalized();
    wide::U256 num = scaledUp(x, k);
    wide::U256 q;
    u128 rem = 0;
    if ((y >> 64) == 0) {
        u64 r64 = 0;
        q = wide::divSmall(num, u64(y), r64);
        rem = r64;
    } else {
        q = wide::divWide(num, y, rem);
    }
    // Works on magnitudes, so a half rounds away from zero for either sign.
    if (rem * 2 >= y && q.fits128() && q.low128() < limit) { // exact rounding when nothing more is dropped
        q = wide::U256::of(q.low128() + 1);
    }
    int dropped = 0;
    u128 m = narrow(q, dropped);
    return make(m, a.scale_ - b.scale_ + k - dropped, negative).normalized();
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Different signs settle the order at once; otherwise both magnitudes are raised to the finer
    // scale, so 1.5 and 1.50 compare equal.
    int sa = a.sign(), sb = b.sign();
    if (sa != sb) return sa <=> sb;
    if (sa == 0) return std::strong_ordering::equal;
    int s = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    wide::U256 x = scaledUp(magnitude(a.coef_), s - a.scale_);
    wide::U256 y = scaledUp(magnitude(b.coef_), s - b.scale_);
    std::strong_ordering mag = wide::less(x, y)   ? std::strong_ordering::less
                               : wide::less(y, x) ? std::strong_ordering::greater
                                                  : std::strong_ordering::equal;
    // Among negatives the larger magnitude is the smaller value, so the order is turned round.
    if (sa > 0) return mag;
    return mag == std::strong_ordering::less      ? std::strong_ordering::greater
           : mag == std::strong_ordering::greater ? std::strong_ordering::less
                                                  : mag;
}

} // namespace zop
