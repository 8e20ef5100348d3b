/*
 * Converts between JsonValue and plain C++ types, one overload a type. Each ReadJsonValue checks
 * the type, and the range where the target is narrower, before it assigns, so a refused value
 * leaves the output as it was. Refusals end in Fail, which throws a Format error that starts with
 * the path to the value. WriteJsonValue wraps the value as it is, except that a float is first
 * widened by its decimal text.
 */
#include "core/json_record.h"

#include <charconv>
#include <cmath>

#include "core/error.h"

namespace Tollvane {
namespace {

// Picks by first letter, giving "an integer" but "a number".
std::string_view Article(std::string_view noun) {
  return !noun.empty() && std::string_view("aeiou").find(noun.front()) != std::string_view::npos ? "an " : "a ";
}

[[noreturn]] void Fail(std::string_view path, const std::string& message) {
  throw Error(ErrorKind::Format, path.empty() ? message : std::string(path) + ": " + message);
}

/// A float read back as the double of the same shortest decimal, so that 0.1f is saved as 0.1.
double WidenFloat(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[64];
  // A plain cast would turn 0.1f into 0.10000000149011612. The shortest decimal text, "0.1", reads
  // back as the double 0.1, and narrowing that gives the same float again.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double wide = 0;
  std::from_chars(buffer, written.ptr, wide);
  return wide;
}

}  // namespace

namespace JsonDetail {

// Gives texts such as "rows[2].id: expected an integer, got string".
void TypeError(std::string_view path, std::string_view expected, const JsonValue& got) {
  std::string message = "expected ";
  message.append(Article(expected)).append(expected).append(", got ").append(got.TypeName());
  Fail(path, message);
}

void RangeError(std::string_view path, std::string_view expected) {
  Fail(path, "expected " + std::string(expected));
}

// An empty path stands for the root, so the key is returned without a leading dot.
// JoinPath("rows", 2) gives "rows[2]", and adding "id" to that gives "rows[2].id".
std::string JoinPath(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  std::string joined(path);
  joined.append(".").append(key);
  return joined;
}

std::string JoinPath(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

std::int64_t ReadInteger(const JsonValue& value, std::string_view path, std::int64_t min, std::int64_t max) {
  // Does not return, since RangeError throws, so the code after a call to it runs only for values
  // in range.
  const auto range = [&](const std::string& got) {
    RangeError(path, "an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + got);
  };
  if (value.IsInt()) {
    const std::int64_t n = value.AsInt();
    if (n < min || n > max) range(std::to_string(n));
    return n;
  }
  // A whole number written with a fraction or an exponent ("3.0", "1e3") is still that whole number.
  if (!value.IsNumber()) TypeError(path, "integer", value);
  const double d = value.AsDouble();
  // A value such as 3.5 is refused as the wrong type, not as out of range. NaN stops here too, as
  // it never equals itself.
  if (std::trunc(d) != d) TypeError(path, "integer", value);
  // The upper test is "less than max + 1" because the largest 64-bit integer rounds up to 2^63 as
  // a double. Comparing with "at most max" would let 2^63 through, and the cast below would
  // overflow.
  if (!(d >= static_cast<double>(min) && d < static_cast<double>(max) + 1.0)) range(DumpJson(value));
  return static_cast<std::int64_t>(d);
}

}  // namespace JsonDetail

void ReadJsonValue(const JsonValue& value, bool& out, std::string_view path) {
  if (!value.IsBool()) JsonDetail::TypeError(path, "boolean", value);
  out = value.AsBool();
}

void ReadJsonValue(const JsonValue& value, int& out, std::string_view path) {
  out = static_cast<int>(
      JsonDetail::ReadInteger(value, path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ReadJsonValue(const JsonValue& value, std::uint32_t& out, std::string_view path) {
  out = static_cast<std::uint32_t>(JsonDetail::ReadInteger(value, path, 0, std::numeric_limits<std::uint32_t>::max()));
}

void ReadJsonValue(const JsonValue& value, std::int64_t& out, std::string_view path) {
  out = JsonDetail::ReadInteger(value, path, std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max());
}

void ReadJsonValue(const JsonValue& value, float& out, std::string_view path) {
  if (!value.IsNumber()) JsonDetail::TypeError(path, "number", value);
  const double d = value.AsDouble();
  // Tested before the cast, which is undefined for a double beyond the float range, such as 1e39.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    JsonDetail::RangeError(path, "a number within the range of a float, got " + DumpJson(value));
  out = static_cast<float>(d);
}

// An integer is accepted as well, so 3 is read as 3.0.
void ReadJsonValue(const JsonValue& value, double& out, std::string_view path) {
  if (!value.IsNumber()) JsonDetail::TypeError(path, "number", value);
  out = value.AsDouble();
}

void ReadJsonValue(const JsonValue& value, std::string& out, std::string_view path) {
  if (!value.IsString()) JsonDetail::TypeError(path, "string", value);
  out = value.AsString();
}

JsonValue WriteJsonValue(bool value) {
  return JsonValue(value);
}
JsonValue WriteJsonValue(int value) {
  return JsonValue(value);
}
JsonValue WriteJsonValue(std::uint32_t value) {
  return JsonValue(value);
}
JsonValue WriteJsonValue(std::int64_t value) {
  return JsonValue(value);
}
JsonValue WriteJsonValue(float value) {
  return JsonValue(WidenFloat(value));
}
JsonValue WriteJsonValue(double value) {
  return JsonValue(value);
}
JsonValue WriteJsonValue(const std::string& value) {
  return JsonValue(value);
}

}  // namespace Tollvane
