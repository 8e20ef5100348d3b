/*
 * Fills numbered placeholders in a pattern with formatted arguments. FormatText scans once,
 * ReadPlaceholder parses at an opening brace and Render turns the chosen argument into text. A
 * failed parse is reported as an empty optional, so the scan can copy the brace and go on.
 */
#include "core/text_format.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/number_format.h"

namespace Tollvane {
namespace {

enum class NumberStyle { Plain, OneDecimal, UpToOneDecimal };

struct Placeholder {
  std::size_t index;
  NumberStyle style;
  std::size_t end;  ///< just past the closing brace
};

// Caps the index at 999999, so accumulating it cannot overflow. A seventh digit is left unread and
// makes the placeholder invalid.
constexpr std::size_t kMaxIndexDigits = 6;

std::optional<NumberStyle> StyleOf(std::string_view format) {
  if (format.empty()) return NumberStyle::Plain;
  if (format == "0.0") return NumberStyle::OneDecimal;
  if (format == "0.#") return NumberStyle::UpToOneDecimal;
  return std::nullopt;
}

/// Reads "{index}" or "{index:format}" at `open`; nothing when the brace opens no valid placeholder.
std::optional<Placeholder> ReadPlaceholder(std::string_view pattern, std::size_t open) {
  std::size_t i = open + 1;
  std::size_t index = 0;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && i - open <= kMaxIndexDigits)
    index = index * 10 + static_cast<std::size_t>(pattern[i++] - '0');
  // Rejects a brace without digits, and guards the read of pattern[i] below against the end of the
  // text.
  if (i == open + 1 || i >= pattern.size()) return std::nullopt;
  std::string_view format;
  if (pattern[i] == ':') {
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) return std::nullopt;
    // "{0:}" leaves the format empty, which StyleOf treats like "{0}".
    format = pattern.substr(i + 1, close - i - 1);
    i = close;
  }
  if (pattern[i] != '}') return std::nullopt;
  const auto style = StyleOf(format);
  if (!style) return std::nullopt;
  return Placeholder{index, *style, i + 1};
}

std::string PlainDouble(double value) {
  if (value == 0) return "0";  // also -0
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-∞" : "∞";
  // The shortest form of a finite double takes at most 24 characters, so the conversion cannot run
  // out of room.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The style affects numbers only; text arguments come out unchanged, and a null pointer becomes an
// empty string.
std::string Render(const FormatArg& arg, NumberStyle style) {
  struct Visitor {
    NumberStyle style;
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::string_view s) const { return std::string(s); }
    std::string operator()(const char* s) const { return s == nullptr ? std::string() : std::string(s); }
    std::string operator()(int n) const { return (*this)(static_cast<long long>(n)); }
    std::string operator()(long long n) const {
      if (style == NumberStyle::Plain) return std::to_string(n);
      // Dividing by 1 keeps the integer exact, where a detour through double could lose digits of
      // a large value. 7 gives "7.0", or "7" when a zero decimal is dropped.
      return NumberFormat::OneDecimalOfRatio(n, 1, style == NumberStyle::UpToOneDecimal);
    }
    std::string operator()(double d) const {
      switch (style) {
        case NumberStyle::Plain:
          return PlainDouble(d);
        case NumberStyle::OneDecimal:
          return NumberFormat::OneDecimal(d);
        case NumberStyle::UpToOneDecimal:
          return NumberFormat::UpToOneDecimal(d);
      }
      return PlainDouble(d);
    }
  };
  return std::visit(Visitor{style}, arg);
}

}  // namespace

std::string FormatText(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size());
  // No increment here: each branch below must advance i itself.
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
    // Tested before placeholders, so "{{0}" gives "{0}" as text. In "{0}}" the placeholder takes
    // the first closing brace and the second is copied.
    if ((c == '{' || c == '}') && doubled) {
      out.push_back(c);
      i += 2;
      continue;
    }
    if (c == '{') {
      const auto placeholder = ReadPlaceholder(pattern, i);
      if (placeholder && placeholder->index < args.size()) {
        out += Render(args[placeholder->index], placeholder->style);
        i = placeholder->end;
        continue;
      }
    }
    // Just this one character is copied, so a valid placeholder after a stray brace is still
    // found: "{x{0}" replaces the "{0}".
    out.push_back(c);
    ++i;
  }
  return out;
}

}  // namespace Tollvane
