/*
 * Does exact integer arithmetic on a vector of 32-bit limbs, least significant first, with every
 * carry, borrow and partial product held in 64 bits. Zero is the empty vector, and results carry
 * no zero limb at the top; bit lengths, ordering and equality read the vector's size and rely on
 * that. Operations that can leave zeros at the top therefore end by trimming them. Division is
 * built from the shifts, the comparison and the subtraction, so an error in one of those shows up
 * in quotients too.
 */
#include "model/natural.h"

#include <algorithm>
#include <cstddef>

namespace model {

namespace {
constexpr unsigned limbBits = 32;
} // namespace

// Zero skips the loop and stays the empty vector; a value of 2^32 or more takes two limbs.
Natural::Natural(std::uint64_t value)
{
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= limbBits;
    }
}

Natural Natural::powerOfTwo(unsigned exponent)
{
    // Exponent 40 gives 40 / 32 + 1 = 2 limbs, the top one 1 << 8. The top limb is never zero, so
    // no trim is needed.
    Natural n;
    n.limbs_.assign(exponent / limbBits + 1, 0);
    n.limbs_.back() = std::uint32_t{1} << (exponent % limbBits);
    return n;
}

void Natural::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

unsigned Natural::bitLength() const
{
    if (limbs_.empty())
        return 0;
    // Counts the bits of the top limb, which the invariant keeps non-zero: 2^32 is stored as {0,
    // 1} and gives 1 * 32 + 1 = 33.
    unsigned top = 0;
    for (std::uint32_t limb = limbs_.back(); limb != 0; limb >>= 1)
        ++top;
    return static_cast<unsigned>((limbs_.size() - 1) * limbBits) + top;
}

bool Natural::bit(unsigned index) const
{
    const std::size_t limb = index / limbBits;
    return limb < limbs_.size() && ((limbs_[limb] >> (index % limbBits)) & 1u) != 0;
}

bool Natural::anyBitBelow(unsigned index) const
{
    // Whole limbs below the index are tested first, then the low bits of the next one: index 40
    // tests limb 0, then limb 1 under the mask 0xff. Clamping to the size keeps an index past the
    // top from reading outside the vector.
    const std::size_t whole = std::min<std::size_t>(index / limbBits, limbs_.size());
    for (std::size_t i = 0; i < whole; ++i)
        if (limbs_[i] != 0)
            return true;
    if (whole == limbs_.size() || index % limbBits == 0)
        return false;
    const std::uint32_t mask = (std::uint32_t{1} << (index % limbBits)) - 1;
    return (limbs_[whole] & mask) != 0;
}

std::uint64_t Natural::bitsFrom(unsigned index) const
{
    const Natural shifted = *this >> index;
    std::uint64_t value = 0;
    // Joins the two lowest limbs of the shifted copy, the higher first; bits past the top of the
    // number read as 0.
    for (std::size_t i = std::min<std::size_t>(shifted.limbs_.size(), 2); i-- > 0;)
        value = (value << limbBits) | shifted.limbs_[i];
    return value;
}

Natural &Natural::operator+=(const Natural &other)
{
    if (limbs_.size() < other.limbs_.size())
        limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // Once the shorter operand is used up and no carry is left, the remaining limbs are
        // already right.
        if (i >= other.limbs_.size() && carry == 0)
            break;
        const std::uint64_t sum =
            std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> limbBits;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
}

Natural &Natural::operator-=(const Natural &other)
{
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        if (i >= other.limbs_.size() && borrow == 0)
            break;
        // The subtrahend can reach 2^32, a full limb plus the borrow, so it needs 64 bits.
        const std::uint64_t subtrahend =
            std::uint64_t{i < other.limbs_.size() ? other.limbs_[i] : 0} + borrow;
        borrow = std::uint64_t{limbs_[i]} < subtrahend ? 1 : 0;
        // Truncation keeps the difference modulo 2^32: 0 - 1 leaves 0xffffffff, and the borrow set
        // just before takes 1 from the next limb. The borrow must be computed before the limb is
        // overwritten.
        limbs_[i] = static_cast<std::uint32_t>(std::uint64_t{limbs_[i]} - subtrahend);
    }
    trim();
    return *this;
}

Natural &Natural::operator*=(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs_) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> limbBits;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    // A factor of 0 leaves only zero limbs, which must go for the result to count as zero.
    trim();
    return *this;
}

std::uint32_t Natural::divideBy(std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        // The remainder is below the divisor, so the quotient of this step fits in one limb.
        const std::uint64_t current = (remainder << limbBits) | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
}

Natural Natural::operator<<(unsigned shift) const
{
    if (limbs_.empty())
        return {};
    const unsigned whole = shift / limbBits;
    const unsigned part = shift % limbBits;
    Natural n;
    // The extra limb takes the bits pushed out of the top one; trim drops it if none were.
    n.limbs_.assign(limbs_.size() + whole + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t moved = std::uint64_t{limbs_[i]} << part;
        n.limbs_[i + whole] |= static_cast<std::uint32_t>(moved);
        n.limbs_[i + whole + 1] |= static_cast<std::uint32_t>(moved >> limbBits);
    }
    n.trim();
    return n;
}

Natural Natural::operator>>(unsigned shift) const
{
    const std::size_t whole = shift / limbBits;
    const unsigned part = shift % limbBits;
    if (whole >= limbs_.size())
        return {};
    Natural n;
    n.limbs_.assign(limbs_.size() - whole, 0);
    for (std::size_t i = 0; i < n.limbs_.size(); ++i) {
        // Each result limb is cut from two neighbouring limbs, so the low bits of the upper one
        // move into the top of the lower one.
        std::uint64_t pair = limbs_[i + whole];
        if (i + whole + 1 < limbs_.size())
            pair |= std::uint64_t{limbs_[i + whole + 1]} << limbBits;
        n.limbs_[i] = static_cast<std::uint32_t>(pair >> part);
    }
    n.trim();
    return n;
}

Natural operator*(const Natural &a, const Natural &b)
{
    if (a.isZero() || b.isZero())
        return {};
    Natural product;
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            // At most (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1: no overflow.
            const std::uint64_t sum =
                std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
            product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> limbBits;
        }
        // Earlier rows have written only below this position, so the carry is stored rather than
        // added.
        product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.trim();
    return product;
}

Natural operator/(const Natural &a, const Natural &b)
{
    // Long division, one quotient bit at a time: slow, and plainly right. It
    // runs only on the accurate path, on numbers of a few hundred bits.
    if (a < b)
        return {};
    // With the highest bits aligned, b << (shift + 1) would exceed a, so the quotient has at most
    // shift + 1 bits. For 13 / 3 the shift is 2: 12 fits and sets bit 2, leaving 1; then 6 and 3
    // do not fit, and the quotient is 4.
    const unsigned shift = a.bitLength() - b.bitLength();
    Natural remainder = a;
    Natural divisor = b << shift;
    Natural quotient;
    quotient.limbs_.assign(shift / limbBits + 1, 0);
    for (unsigned k = shift + 1; k-- > 0;) {
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient.limbs_[k / limbBits] |= std::uint32_t{1} << (k % limbBits);
        }
        divisor = divisor >> 1;
    }
    quotient.trim();
    return quotient;
}

std::strong_ordering operator<=>(const Natural &a, const Natural &b)
{
    // More limbs means a larger number only because neither operand has a zero limb at the top.
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] <=> b.limbs_[i];
    return std::strong_ordering::equal;
}

} // namespace model
