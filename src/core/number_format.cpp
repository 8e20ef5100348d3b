/*
 * Rounds numbers to one decimal by working on decimal digits instead of binary fractions. Doubles
 * and integer ratios are both turned into a string of tenths with a separate sign, and FromTenths
 * then places the point and drops the sign of a zero.
 */
#include "core/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace Tollvane::NumberFormat {
namespace {

__extension__ using Wide = unsigned __int128;

/// Writes a count of tenths ("123" is 12.3) with its sign; zero never carries one.
std::string FromTenths(bool negative, std::string tenths, bool dropZeroDecimal) {
  const std::size_t firstDigit = tenths.find_first_not_of('0');
  if (firstDigit == std::string::npos) return dropZeroDecimal ? "0" : "0.0";
  // Drops leading zeros but keeps the last digit: "05" becomes "5" and prints as 0.5.
  const std::string_view digits = std::string_view(tenths).substr(std::min(firstDigit, tenths.size() - 1));
  std::string out = negative ? "-" : "";
  if (digits.size() == 1) {
    out.push_back('0');
  } else {
    out.append(digits.substr(0, digits.size() - 1));
  }
  if (!dropZeroDecimal || digits.back() != '0') out.append(".").push_back(digits.back());
  return out;
}

/// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached when all digits were 9, or there were none: "99" has become "00" and now "100".
  digits = "1" + digits;
}

std::string FormatDouble(double value, bool dropZeroDecimal) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-∞" : "∞";
  // The shortest decimal that reads back as this double, written out in full (at most 309 + 325 characters).
  char buffer[700];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  if (error != std::errc{}) return "NaN";
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  std::string tenths(whole);
  tenths.push_back(fraction.empty() ? '0' : fraction[0]);
  // The second decimal alone decides, since later digits cannot change which side of the half the
  // value is on. 1.15 gives "11", then "12"; 9.96 carries from "99" to "100", printed as 10.0.
  if (fraction.size() > 1 && fraction[1] >= '5') Increment(tenths);
  return FromTenths(std::signbit(value), std::move(tenths), dropZeroDecimal);
}

}  // namespace

std::string OneDecimal(double value) {
  return FormatDouble(value, false);
}

std::string UpToOneDecimal(double value) {
  return FormatDouble(value, true);
}

std::string OneDecimalOfRatio(long long numerator, long long denominator, bool dropZeroDecimal) {
  if (denominator == 0) return "NaN";
  // 128 bits, so that twenty times any numerator still fits.
  const bool negative = (numerator < 0) != (denominator < 0);
  // Negating in unsigned arithmetic gives the right magnitude even for the smallest long long,
  // whose negation would overflow.
  const Wide a = numerator < 0 ? Wide(0) - static_cast<Wide>(numerator) : static_cast<Wide>(numerator);
  const Wide b = denominator < 0 ? Wide(0) - static_cast<Wide>(denominator) : static_cast<Wide>(denominator);
  // Adding half before the truncating division rounds halves up on the magnitudes: 5 / 4 gives
  // (100 + 4) / 8 = 13, printed as 1.3.
  Wide tenths = (20 * a + b) / (2 * b);
  std::string digits;
  // Digits come out lowest first and are reversed below; the do loop still yields "0" for zero.
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(tenths % 10)));
    tenths /= 10;
  } while (tenths != 0);
  std::reverse(digits.begin(), digits.end());
  return FromTenths(negative, std::move(digits), dropZeroDecimal);
}

}  // namespace Tollvane::NumberFormat
