/*
 * Moves values between text, machine numbers and boost's cpp_int, and refuses input that has no
 * result before cpp_int works on it. Text passes through TryParse, which strips it to bare digits
 * first; Parse only turns its nullopt into an exception.
 */
#include "engine/text/BigInteger.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/text/Parse.h"

namespace engine {

BigInteger BigInteger::FromFloat(double value) {
    if (!std::isfinite(value)) throw std::domain_error("BigInteger from a non-finite number");
    // An integral double converts exactly.
    return BigInteger(Int(std::trunc(value)));
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    text = TrimAsciiSpace(text);
    bool negative = false;
    // Only one sign is taken off, so in "--1" the second "-" reaches the digit check and fails it.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches a lone sign as well as blank text.
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // cpp_int's text constructor reads a leading 0 as octal, so leading zeros go first.
    const size_t firstNonZero = text.find_first_not_of('0');
    // Only zeros were given: "-000" becomes plain 0.
    if (firstNonZero == std::string_view::npos) return BigInteger();
    Int value(std::string(text.substr(firstNonZero)));
    // Int(...) turns boost's lazy negation into a real number, giving both branches one type;
    // "-007" arrives here as 7 and leaves as -7.
    return BigInteger(negative ? Int(-value) : value);
}

BigInteger BigInteger::Parse(std::string_view text) {
    if (auto value = TryParse(text)) return *value;
    throw ParseError("cannot read \"" + std::string(text) + "\" as a big integer");
}

std::string BigInteger::ToString() const {
    return value_.str();
}

double BigInteger::ToDouble() const {
    return value_.convert_to<double>();
}

std::optional<int64_t> BigInteger::ToInt64() const {
    // The range is tested first because the conversion below would not report a value that does
    // not fit.
    if (value_ < std::numeric_limits<int64_t>::min() ||
        value_ > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    return value_.convert_to<int64_t>();
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    value_ += other.value_;
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    value_ -= other.value_;
    return *this;
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    if (b.IsZero()) throw std::domain_error("BigInteger division by zero");
    return BigInteger(BigInteger::Int(a.value_ / b.value_));
}

// Pairs with the truncating division: -7 / 2 is -3, so -7 % 2 is -1.
BigInteger operator%(const BigInteger& a, const BigInteger& b) {
    if (b.IsZero()) throw std::domain_error("BigInteger remainder by zero");
    return BigInteger(BigInteger::Int(a.value_ % b.value_));
}

}  // namespace engine
