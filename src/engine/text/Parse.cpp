#include "engine/text/Parse.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace engine {
namespace {

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Trims the text and drops one leading "+" (std::from_chars does not take it). A second
// sign after it ("+-1", "++1") makes the text unreadable: an empty view is returned.
std::string_view prepare(std::string_view text) {
    text = TrimAsciiSpace(text);
    if (text.empty() || text.front() != '+') return text;
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return {};
    return text;
}

// Reads the whole text with from_chars; nullopt unless every character was used.
template <typename T>
std::optional<T> readWhole(std::string_view text) {
    text = prepare(text);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

std::string_view TrimAsciiSpace(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int32_t> TryParseInt(std::string_view text) {
    return readWhole<int32_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
    return readWhole<float>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    return readWhole<double>(text);
}

int32_t ParseInt(std::string_view text) {
    if (auto value = TryParseInt(text)) return *value;
    throw ParseError("cannot read " + quoted(text) + " as an integer");
}

float ParseFloat(std::string_view text) {
    if (auto value = TryParseFloat(text)) return *value;
    throw ParseError("cannot read " + quoted(text) + " as a number");
}

}  // namespace engine
