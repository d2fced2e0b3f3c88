#pragma once

// GCC 12 at -O2 reports a false "may be used uninitialized" inside cpp_int's small-value
// storage once it is inlined into our code; the warning is silenced for that header only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/multiprecision/cpp_int.hpp>
#pragma GCC diagnostic pop

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An arbitrary-precision signed integer (coins, fever totals, lifetime counters), a small
/// value type over boost's cpp_int. Text form: plain decimal digits, "-" for negatives.
class BigInteger {
  public:
    /// From a small integer; implicit so that `coins + 5` reads naturally.
    BigInteger(int64_t value = 0) : value_(value) {}  // NOLINT(google-explicit-constructor)

    /// From a double, truncated toward zero like a cast. Throws std::domain_error for NaN
    /// and infinities.
    static BigInteger FromFloat(double value);

    /// Reads decimal digits with an optional leading "-" or "+" and surrounding ASCII spaces.
    /// Anything else (empty text, "12a", "1.5", "--1") gives nullopt.
    static std::optional<BigInteger> TryParse(std::string_view text);

    /// As TryParse; throws engine::ParseError naming the text on failure.
    static BigInteger Parse(std::string_view text);

    /// Plain decimal digits, "-" for negatives ("0", "-42").
    std::string ToString() const;

    /// True for zero.
    bool IsZero() const { return value_.is_zero(); }

    /// The nearest double (infinite beyond double's range).
    double ToDouble() const;

    /// The value when it fits in int64_t, else nullopt.
    std::optional<int64_t> ToInt64() const;

    BigInteger operator-() const { return BigInteger(Int(-value_)); }
    BigInteger operator+() const { return *this; }
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
        return BigInteger(Int(a.value_ + b.value_));
    }
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b) {
        return BigInteger(Int(a.value_ - b.value_));
    }
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
        return BigInteger(Int(a.value_ * b.value_));
    }
    /// Quotient truncated toward zero; throws std::domain_error when b is zero.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    /// Remainder with the sign of a (a == (a / b) * b + a % b); throws std::domain_error
    /// when b is zero.
    friend BigInteger operator%(const BigInteger& a, const BigInteger& b);

    friend bool operator==(const BigInteger& a, const BigInteger& b) {
        return a.value_ == b.value_;
    }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        return a.value_.compare(b.value_) <=> 0;
    }

  private:
    using Int = boost::multiprecision::cpp_int;
    explicit BigInteger(Int value) : value_(std::move(value)) {}

    Int value_;
};

}  // namespace engine
