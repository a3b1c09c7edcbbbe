/*
 * Schoolbook arithmetic on four 64-bit limbs, least significant first, with unsigned __int128
 * holding each intermediate result. Products come from mul and mulSmall; divSmall and divWide
 * return the quotient and hand back the remainder, the latter built on shl1, less and sub. Nothing
 * here reports overflow or a zero divisor, so callers must rule both out.
 */
#pragma once
// Unsigned 256-bit arithmetic, just enough for exact products and quotients of 128-bit coefficients.
#include <cstdint>

namespace zop::wide {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

struct U256 {
    u64 limb[4] = {0, 0, 0, 0}; // little-endian

    static U256 of(u128 v) { return U256{{u64(v), u64(v >> 64), 0, 0}}; }
    bool fits128() const { return limb[2] == 0 && limb[3] == 0; }
    // Drops the two upper limbs; meaningful when fits128() holds.
    u128 low128() const { return (u128(limb[1]) << 64) | limb[0]; }
    bool isZero() const { return !(limb[0] | limb[1] | limb[2] | limb[3]); }
};

inline U256 mul(u128 a, u128 b) {
    u64 x[2] = {u64(a), u64(a >> 64)}, y[2] = {u64(b), u64(b >> 64)};
    U256 r;
    for (int i = 0; i < 2; ++i) {
        u128 carry = 0;
        for (int j = 0; j < 2; ++j) {
            // This cannot overflow: the largest product plus two full limbs is exactly 2^128 - 1.
            u128 t = u128(x[i]) * y[j] + r.limb[i + j] + carry;
            r.limb[i + j] = u64(t);
            carry = t >> 64;
        }
        // Carries what is left of this row into the higher limbs.
        for (int k = i + 2; carry && k < 4; ++k) {
            u128 t = u128(r.limb[k]) + carry;
            r.limb[k] = u64(t);
            carry = t >> 64;
        }
    }
    return r;
}

inline U256 mulSmall(const U256& a, u64 m) {
    U256 r;
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        u128 t = u128(a.limb[i]) * m + carry;
        r.limb[i] = u64(t);
        carry = t >> 64;
    }
    return r; // callers keep products far below 2^256
}

// a / d, remainder in `rem`.
inline U256 divSmall(const U256& a, u64 d, u64& rem) {
    U256 q;
    u128 r = 0;
    for (int i = 3; i >= 0; --i) {
        // The remainder r is below d, so cur / d fits one limb.
        u128 cur = (r << 64) | a.limb[i];
        q.limb[i] = u64(cur / d);
        r = cur % d;
    }
    rem = u64(r);
    return q;
}

inline bool less(const U256& a, const U256& b) {
    // The highest limb that differs decides.
    for (int i = 3; i >= 0; --i)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i];
    return false;
}

// Needs a >= b; otherwise the result wraps modulo 2^256.
inline U256 sub(const U256& a, const U256& b) {
    U256 r;
    u64 borrow = 0;
    for (int i = 0; i < 4; ++i) {
        u128 t = u128(a.limb[i]) - b.limb[i] - borrow;
        r.limb[i] = u64(t);
        // A negative difference wraps and fills the upper half of t, which marks the borrow: for
        // 2^64 - 1 the lowest limb becomes all ones and the next drops from 1 to 0.
        borrow = (t >> 64) ? 1 : 0;
    }
    return r;
}

// The top bit is lost; in divWide the shifted remainder is below 2^128, so that bit is zero.
inline U256 shl1(const U256& a) {
    U256 r;
    for (int i = 3; i > 0; --i)
        r.limb[i] = (a.limb[i] << 1) | (a.limb[i - 1] >> 63);
    r.limb[0] = a.limb[0] << 1;
    return r;
}

// a / d for a divisor wider than 64 bits: bit by bit, used rarely.
inline U256 divWide(const U256& a, u128 d, u128& rem) {
    U256 q, r, dv = U256::of(d);
    // Long division in base 2: each step brings down one bit of a and subtracts d if it fits. The
    // remainder is below d after each step, so at the end it fits 128 bits.
    for (int bit = 255; bit >= 0; --bit) {
        r = shl1(r);
        r.limb[0] |= (a.limb[bit / 64] >> (bit % 64)) & 1;
        if (!less(r, dv)) {
            r = sub(r, dv);
            q.limb[bit / 64] |= u64(1) << (bit % 64);
        }
    }
    rem = r.low128();
    return q;
}

} // namespace zop::wide
