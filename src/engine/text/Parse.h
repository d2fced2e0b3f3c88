#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Thrown by the throwing readers when a text is not a number of the asked kind;
/// the message quotes the text.
class ParseError : public std::runtime_error {
  public:
    explicit ParseError(const std::string& message) : std::runtime_error(message) {}
};

/// The text with surrounding ASCII whitespace (space, tab, CR, LF, VT, FF) removed.
std::string_view TrimAsciiSpace(std::string_view text);

/// Reads a decimal 32-bit integer: optional "+" or "-", digits, surrounding spaces allowed.
/// Empty text, other characters and values out of range give nullopt.
std::optional<int32_t> TryParseInt(std::string_view text);

/// Reads a finite float ("5", "0.5", ".5", "1e3", "-2.25"); "." is the decimal point
/// whatever the process locale. Empty text, junk, infinities, NaN and out-of-range give nullopt.
std::optional<float> TryParseFloat(std::string_view text);

/// As TryParseFloat, for double.
std::optional<double> TryParseDouble(std::string_view text);

/// As TryParseInt; throws ParseError naming the text on failure.
int32_t ParseInt(std::string_view text);

/// As TryParseFloat; throws ParseError naming the text on failure.
float ParseFloat(std::string_view text);

}  // namespace engine
