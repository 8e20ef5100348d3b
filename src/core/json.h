#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Tollvane {

/// A JSON document as the game keeps it: objects hold their members in the order written, numbers are integers
/// when they were written as integers. Free of any parser's headers; parsing and printing live in json.cpp.
class JsonValue {
 public:
  enum class Type { Null, Bool, Int, Double, String, Array, Object };
  using Array = std::vector<JsonValue>;
  using Member = std::pair<std::string, JsonValue>;
  using Object = std::vector<Member>;

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool value) : value_(value) {}
  /// Any integer type, so that long long, std::size_t and the fixed-width types need no cast. An unsigned value
  /// beyond the signed 64-bit range is kept as a real number.
  template <std::integral I>
  requires(!std::same_as<I, bool>) JsonValue(I value) : value_(FromInteger(value)) {}
  JsonValue(double value) : value_(value) {}
  JsonValue(std::string value) : value_(std::move(value)) {}
  JsonValue(std::string_view value) : value_(std::string(value)) {}
  JsonValue(const char* value) : value_(std::string(value)) {}
  JsonValue(Array items) : value_(std::move(items)) {}
  JsonValue(Object members) : value_(std::move(members)) {}

  static JsonValue MakeArray() { return JsonValue(Array{}); }
  static JsonValue MakeObject() { return JsonValue(Object{}); }

  Type GetType() const { return static_cast<Type>(value_.index()); }
  bool IsNull() const { return GetType() == Type::Null; }
  bool IsBool() const { return GetType() == Type::Bool; }
  bool IsInt() const { return GetType() == Type::Int; }
  bool IsNumber() const { return IsInt() || GetType() == Type::Double; }
  bool IsString() const { return GetType() == Type::String; }
  bool IsArray() const { return GetType() == Type::Array; }
  bool IsObject() const { return GetType() == Type::Object; }
  /// "null", "boolean", "integer", "number", "string", "array" or "object", for error texts.
  std::string_view TypeName() const;

  /// Each accessor requires the matching type (checked by the caller).
  bool AsBool() const { return std::get<bool>(value_); }
  std::int64_t AsInt() const { return std::get<std::int64_t>(value_); }
  /// An integer or a real number as a double.
  double AsDouble() const;
  const std::string& AsString() const { return std::get<std::string>(value_); }
  const Array& Items() const { return std::get<Array>(value_); }
  Array& Items() { return std::get<Array>(value_); }
  const Object& Members() const { return std::get<Object>(value_); }
  Object& Members() { return std::get<Object>(value_); }

  /// The first member with the key, or null when there is none or this is no object.
  const JsonValue* Find(std::string_view key) const;
  /// Replaces the first member with the key, or appends it. This must be an object.
  JsonValue& Set(std::string_view key, JsonValue value);
  /// Appends to an array.
  void Push(JsonValue value) { Items().push_back(std::move(value)); }

  friend bool operator==(const JsonValue&, const JsonValue&) = default;

 private:
  using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object>;

  // Made whole in the initialiser: assigning into a fresh variant in the body leaves g++ 12, under the
  // sanitizers, unsure that the old alternative was ever set.
  template <std::integral I>
  static Value FromInteger(I value) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)) {
      if (value > static_cast<I>(std::numeric_limits<std::int64_t>::max())) return static_cast<double>(value);
    }
    return static_cast<std::int64_t>(value);
  }

  Value value_;
};

/// The deepest nesting of arrays and objects that a document may have.
inline constexpr int kJsonMaxDepth = 128;

/// Parses a whole document. A leading byte order mark is skipped. Malformed text, trailing garbage or nesting
/// deeper than kJsonMaxDepth throws Error{Format} whose message begins with `source` (a file or resource name).
JsonValue ParseJson(std::string_view text, std::string_view source);
/// Prints a document: indented by `indent` spaces a level, or on one line when `indent` is negative.
/// Non-ASCII text is written as it stands, in UTF-8.
std::string DumpJson(const JsonValue& value, int indent = 2);

}  // namespace Tollvane
