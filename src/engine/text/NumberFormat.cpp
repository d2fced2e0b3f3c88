#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
namespace {

constexpr int kSignificantDigits = 7;

// A decimal number as text: value = 0.<digits> * 10^pointPos, i.e. pointPos digits stand
// before the decimal point (pointPos may be <= 0 or beyond the digits).
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPos = 0;
};

// Keeps the first `keep` digits (keep >= 0) and rounds half away from zero on the digit
// after them; a carry out of the first digit adds a leading "1" (one more digit).
void roundDigits(Decimal& d, size_t keep) {
    if (d.digits.size() <= keep) {
        d.digits.append(keep - d.digits.size(), '0');
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (!up) return;
    for (size_t i = keep; i-- > 0;) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return;
        }
        d.digits[i] = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    ++d.pointPos;
}

// The float's exact binary value as decimal text (a float's expansion never needs more
// than about 112 significant digits), rounded to 7 significant digits. Value must be
// finite and non-zero.
Decimal significant7(float value) {
    char buf[160];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, double(value), std::chars_format::scientific, 120);
    (void)ec;  // the buffer always fits
    std::string_view text(buf, size_t(end - buf));
    Decimal d;
    if (text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    d.pointPos = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    roundDigits(d, kSignificantDigits);
    d.digits.resize(kSignificantDigits);  // drops the "0" a carry added at the end
    return d;
}

// Texts shared by both formats for values without digits.
std::optional<std::string> special(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

std::string twoDigitExponent(int exponent) {
    std::string text = exponent < 0 ? "E-" : "E+";
    const std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) text.push_back('0');
    return text + digits;
}

}  // namespace

std::string FormatGeneral(float value) {
    if (auto text = special(value)) return *text;
    if (value == 0.0f) return "0";
    Decimal d = significant7(value);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string out = d.negative ? "-" : "";
    const int exponent = d.pointPos - 1;
    if (exponent >= kSignificantDigits || exponent < -4) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        return out + twoDigitExponent(exponent);
    }
    if (d.pointPos <= 0) return out + "0." + std::string(size_t(-d.pointPos), '0') + d.digits;
    const size_t point = size_t(d.pointPos);
    if (point >= d.digits.size()) return out + d.digits + std::string(point - d.digits.size(), '0');
    return out + d.digits.substr(0, point) + "." + d.digits.substr(point);
}

std::string FormatFixed(float value, int decimals) {
    if (auto text = special(value)) return *text;
    const size_t places = size_t(std::max(decimals, 0));
    Decimal d;
    if (value != 0.0f) d = significant7(value);
    // Leading zeros so that at least one digit stands before the point.
    if (d.pointPos < 1) {
        d.digits.insert(0, size_t(1 - d.pointPos), '0');
        d.pointPos = 1;
    }
    roundDigits(d, size_t(d.pointPos) + places);
    const size_t point = size_t(d.pointPos);
    std::string whole = d.digits.substr(0, point);
    const size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    const bool isZero = d.digits.find_first_not_of('0') == std::string::npos;
    std::string out = d.negative && !isZero ? "-" : "";
    out += whole;
    if (places > 0) out += "." + d.digits.substr(point, places);
    return out;
}

int RoundHalfToEven(double value) {
    if (std::isnan(value)) return 0;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return int(std::clamp(rounded, lo, hi));
}

}  // namespace engine
