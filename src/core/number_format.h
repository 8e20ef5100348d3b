#pragma once

#include <string>

/// Numbers as the game writes them: no locale, halves away from zero on the decimal value, never "-0".
namespace Tollvane::NumberFormat {

/// "0.0": one decimal always. The double is first read as its shortest decimal, then rounded: 1.25 gives "1.3",
/// and 23.0 / 20 gives "1.2" because its shortest decimal is 1.15, though the double itself lies just under it.
std::string OneDecimal(double value);
/// "0.#": one decimal when it is not zero. 2.0 gives "2"; 2.25 gives "2.3".
std::string UpToOneDecimal(double value);
/// The tenths of numerator / denominator rounded half away from zero in exact integer arithmetic, for ratios
/// whose halves must not be lost to binary fractions (40 * food + k) / (2k). Denominator must not be 0.
std::string OneDecimalOfRatio(long long numerator, long long denominator, bool dropZeroDecimal = false);

}  // namespace Tollvane::NumberFormat
