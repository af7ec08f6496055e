// Natural numbers of any size, exact: what the accurate path of the power
// (poweraccurate.cpp) computes with. 32-bit limbs with 64-bit products, so
// that every platform runs the same integer operations (no 128-bit type,
// no floating point).
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace model {

class Natural
{
  public:
    Natural() = default;
    explicit Natural(std::uint64_t value);
    static Natural powerOfTwo(unsigned exponent);

    bool isZero() const { return limbs_.empty(); }
    // The number of bits up to the highest one; 0 for zero.
    unsigned bitLength() const;
    bool bit(unsigned index) const;
    // Whether any bit below `index` is set.
    bool anyBitBelow(unsigned index) const;
    // The bits [index, index + 64) as one number.
    std::uint64_t bitsFrom(unsigned index) const;

    Natural &operator+=(const Natural &other);
    // Only for other <= *this.
    Natural &operator-=(const Natural &other);
    Natural &operator*=(std::uint32_t factor);
    // Floor division by a positive small number; returns the remainder.
    std::uint32_t divideBy(std::uint32_t divisor);
    Natural operator<<(unsigned shift) const;
    // Floor of the quotient by 2^shift.
    Natural operator>>(unsigned shift) const;

    friend Natural operator+(Natural a, const Natural &b) { return a += b; }
    friend Natural operator-(Natural a, const Natural &b) { return a -= b; }
    friend Natural operator*(const Natural &a, const Natural &b);
    // Floor of a / b, for b > 0.
    friend Natural operator/(const Natural &a, const Natural &b);
    friend std::strong_ordering operator<=>(const Natural &a, const Natural &b);
    friend bool operator==(const Natural &a, const Natural &b) = default;

  private:
    void trim();
    std::vector<std::uint32_t> limbs_; // least significant first, no leading zero limb
};

} // namespace model
