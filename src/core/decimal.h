#pragma once
// Exact decimal for money and quantities: a signed 128-bit coefficient of at most 37 digits
// and a scale (digits after the point). No double ever touches a stored value.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zop {

class Decimal {
public:
    using Coefficient = __int128;
    static constexpr int maxDigits = 37; // so that a sum never leaves 128 bits
    static constexpr int maxScale = 60;
    static constexpr int quotientDigits = 30; // a quotient keeps at least this many significant digits

    constexpr Decimal() = default;
    constexpr Decimal(int v)
        : coef_(v) {}
    constexpr Decimal(long v)
        : coef_(v) {}
    constexpr Decimal(long long v)
        : coef_(v) {}
    // value = coefficient / 10^scale; throws Error when the coefficient exceeds 37 digits.
    static Decimal fromScaled(Coefficient coefficient, int scale);
    // Reads "-12.345", "+1", "12,5" (a comma is a point), blanks around it allowed; U+2212 is a minus.
    static std::optional<Decimal> parse(std::string_view text);
    static Decimal mustParse(std::string_view text); // throws Error when it cannot be read

    Coefficient coefficient() const { return coef_; }
    int scale() const { return scale_; }
    bool isZero() const { return coef_ == 0; }
    bool isNegative() const { return coef_ < 0; }
    int sign() const { return coef_ < 0 ? -1 : coef_ > 0 ? 1 : 0; }

    // Half away from zero, to `places` decimals (negative: tens, hundreds, ...).
    Decimal rounded(int places) const;
    Decimal truncated(int places) const;
    // The value as coefficient at exactly `places` decimals, rounded half away from zero.
    // Throws Error when it does not fit into 64 bits.
    std::int64_t scaledTo(int places) const;
    static Decimal fromStored(std::int64_t scaled, int places) { return fromScaled(scaled, places); }
    // Digits before the point (0 for |x| < 1) and the number of decimals after trailing zeros are dropped.
    int integerDigits() const;
    Decimal normalized() const; // trailing zeros of the fraction removed

    // "1234.50" with exactly `places` decimals (rounded), or the natural form when places < 0.
    std::string toString(int places = -1) const;
    // Whole part only, for counts and codes; throws Error when it does not fit.
    std::int64_t toInt64() const;

    Decimal operator-() const;
    Decimal abs() const { return coef_ < 0 ? -*this : *this; }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Keeps at least `quotientDigits` significant digits, rounded half away from zero. Throws Error on /0.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    constexpr Decimal(Coefficient c, int s, int)
        : coef_(c)
        , scale_(s) {}
    Coefficient coef_ = 0;
    int scale_ = 0;
};

inline Decimal min(const Decimal& a, const Decimal& b) {
    return b < a ? b : a;
}
inline Decimal max(const Decimal& a, const Decimal& b) {
    return a < b ? b : a;
}

} // namespace zop
