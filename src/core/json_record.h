#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json.h"

/// Plain records to and from JSON, each record's fields listed once, in the order they are saved:
///
///   template <class Fields>
///   void DescribeFields(Fields& f, ArrivalCard& r) {
///     f("id", r.id);
///     f("populationDelta", r.populationDelta);  // std::optional: absent stays absent
///   }
///
/// `DescribeFields` is found by argument-dependent lookup, so it sits beside its record. Reading keeps the
/// default of every key that is absent or null and ignores keys it does not know; a value of the wrong type
/// throws Error{Format} naming the key's path ("state.population.total: expected an integer, got string").
/// Writing visits the same list, so the keys come out in the same order.
namespace Tollvane {

class JsonFieldProbe;

template <class T>
concept JsonRecord = requires(T& record) {
  {DescribeFields(std::declval<JsonFieldProbe&>(), record)};
};

/// An ordered map written as a JSON object: the design data's keyed tables and the snapshot's counters.
template <class T>
using JsonKeyed = std::vector<std::pair<std::string, T>>;

namespace JsonDetail {
[[noreturn]] void TypeError(std::string_view path, std::string_view expected, const JsonValue& got);
[[noreturn]] void RangeError(std::string_view path, std::string_view expected);
std::string JoinPath(std::string_view path, std::string_view key);
std::string JoinPath(std::string_view path, std::size_t index);
std::int64_t ReadInteger(const JsonValue& value, std::string_view path, std::int64_t min, std::int64_t max);
}  // namespace JsonDetail

void ReadJsonValue(const JsonValue& value, bool& out, std::string_view path);
void ReadJsonValue(const JsonValue& value, int& out, std::string_view path);
void ReadJsonValue(const JsonValue& value, std::uint32_t& out, std::string_view path);
void ReadJsonValue(const JsonValue& value, std::int64_t& out, std::string_view path);
void ReadJsonValue(const JsonValue& value, float& out, std::string_view path);
void ReadJsonValue(const JsonValue& value, double& out, std::string_view path);
void ReadJsonValue(const JsonValue& value, std::string& out, std::string_view path);
inline void ReadJsonValue(const JsonValue& value, JsonValue& out, std::string_view) {
  out = value;
}

JsonValue WriteJsonValue(bool value);
JsonValue WriteJsonValue(int value);
JsonValue WriteJsonValue(std::uint32_t value);
JsonValue WriteJsonValue(std::int64_t value);
JsonValue WriteJsonValue(float value);
JsonValue WriteJsonValue(double value);
JsonValue WriteJsonValue(const std::string& value);
inline JsonValue WriteJsonValue(const JsonValue& value) {
  return value;
}

/// Enumerations are saved as their numbers.
template <class E>
requires std::is_enum_v<E>
void ReadJsonValue(const JsonValue& value, E& out, std::string_view path) {
  using U = std::underlying_type_t<E>;
  out = static_cast<E>(
      JsonDetail::ReadInteger(value, path, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
}
template <class E>
requires std::is_enum_v<E> JsonValue WriteJsonValue(E value) {
  return JsonValue(static_cast<std::int64_t>(value));
}

template <class T>
void ReadJsonValue(const JsonValue& value, std::optional<T>& out, std::string_view path);
template <class T>
void ReadJsonValue(const JsonValue& value, std::vector<T>& out, std::string_view path);
template <class T>
void ReadJsonValue(const JsonValue& value, JsonKeyed<T>& out, std::string_view path);
template <JsonRecord T>
void ReadJsonValue(const JsonValue& value, T& out, std::string_view path);

template <class T>
JsonValue WriteJsonValue(const std::optional<T>& value);
template <class T>
JsonValue WriteJsonValue(const std::vector<T>& value);
template <class T>
JsonValue WriteJsonValue(const JsonKeyed<T>& value);
template <JsonRecord T>
JsonValue WriteJsonValue(const T& value);

/// Reads the members of an object into a record's fields.
class JsonFieldReader {
 public:
  JsonFieldReader(const JsonValue& object, std::string_view path) : object_(object), path_(path) {}

  template <class T>
  void operator()(std::string_view key, T& field) {
    const JsonValue* value = object_.Find(key);
    if (value == nullptr || value->IsNull()) return;
    ReadJsonValue(*value, field, JsonDetail::JoinPath(path_, key));
  }

 private:
  const JsonValue& object_;
  std::string_view path_;
};

/// Appends a record's fields to an object, in the order they are listed. An absent optional is left out.
class JsonFieldWriter {
 public:
  explicit JsonFieldWriter(JsonValue& object) : object_(object) {}

  template <class T>
  void operator()(std::string_view key, const T& field) {
    if constexpr (requires { field.has_value(); }) {
      if (!field.has_value()) return;
    }
    object_.Members().emplace_back(std::string(key), WriteJsonValue(field));
  }

 private:
  JsonValue& object_;
};

/// Only names the shape of a field visitor for the JsonRecord concept; never called.
class JsonFieldProbe {
 public:
  template <class T>
  void operator()(std::string_view, T&) {}
};

template <class T>
void ReadJsonValue(const JsonValue& value, std::optional<T>& out, std::string_view path) {
  T item{};
  ReadJsonValue(value, item, path);
  out = std::move(item);
}

/// A null entry of a list is skipped.
template <class T>
void ReadJsonValue(const JsonValue& value, std::vector<T>& out, std::string_view path) {
  if (!value.IsArray()) JsonDetail::TypeError(path, "array", value);
  out.clear();
  const auto& items = value.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].IsNull()) continue;
    T item{};
    ReadJsonValue(items[i], item, JsonDetail::JoinPath(path, i));
    out.push_back(std::move(item));
  }
}

template <class T>
void ReadJsonValue(const JsonValue& value, JsonKeyed<T>& out, std::string_view path) {
  if (!value.IsObject()) JsonDetail::TypeError(path, "object", value);
  out.clear();
  for (const auto& [key, member] : value.Members()) {
    T item{};
    if (!member.IsNull()) ReadJsonValue(member, item, JsonDetail::JoinPath(path, key));
    out.emplace_back(key, std::move(item));
  }
}

template <JsonRecord T>
void ReadJsonValue(const JsonValue& value, T& out, std::string_view path) {
  if (!value.IsObject()) JsonDetail::TypeError(path, "object", value);
  JsonFieldReader reader(value, path);
  DescribeFields(reader, out);
}

template <class T>
JsonValue WriteJsonValue(const std::optional<T>& value) {
  return value ? WriteJsonValue(*value) : JsonValue();
}

template <class T>
JsonValue WriteJsonValue(const std::vector<T>& value) {
  JsonValue::Array items;
  items.reserve(value.size());
  for (const auto& item : value)
    items.push_back(WriteJsonValue(item));
  return JsonValue(std::move(items));
}

template <class T>
JsonValue WriteJsonValue(const JsonKeyed<T>& value) {
  JsonValue::Object members;
  members.reserve(value.size());
  for (const auto& [key, item] : value)
    members.emplace_back(key, WriteJsonValue(item));
  return JsonValue(std::move(members));
}

/// DescribeFields takes a mutable record so that one list serves both ways; the writer only reads through it.
template <JsonRecord T>
JsonValue WriteJsonValue(const T& value) {
  JsonValue object = JsonValue::MakeObject();
  JsonFieldWriter writer(object);
  DescribeFields(writer, const_cast<T&>(value));
  return object;
}

/// A whole record from a parsed document; `path` names it in errors ("state").
template <JsonRecord T>
T ReadRecord(const JsonValue& value, std::string_view path) {
  T record{};
  ReadJsonValue(value, record, path);
  return record;
}

template <JsonRecord T>
JsonValue WriteRecord(const T& record) {
  return WriteJsonValue(record);
}

}  // namespace Tollvane
