#pragma once

#include <string>

namespace engine {

/// The default text of a float: its exact value rounded to 7 significant digits (half away
/// from zero), trailing zeros and a trailing point dropped; scientific ("1E+08", "1E-05")
/// when the decimal exponent is 7 or more, or -5 or less. NaN and infinities read "NaN",
/// "Infinity" and "-Infinity".
std::string FormatGeneral(float value);

/// The "0.0" / "0.00" / "0.000" formats: the 7-significant-digit form of the value, then
/// rounded half away from zero to `decimals` places (negative counts as 0), always writing
/// them. A value that rounds to zero has no sign.
std::string FormatFixed(float value, int decimals);

/// Rounds to the nearest integer, halves to the even neighbour (69.5 -> 70, 68.5 -> 68);
/// used for percentages. NaN gives 0; values beyond int's range are clamped.
int RoundHalfToEven(double value);

}  // namespace engine
