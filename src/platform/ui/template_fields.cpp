/*
 * Reads the members of one template object by key, with a fallback for each, and turns every fault
 * into one kind of error that names the template and the node. Each typed read goes through Take,
 * which notes the key as used and treats null as absent, then checks the type and converts. Done
 * compares the object's keys with those noted, so it belongs after the last read; an earlier call
 * would reject keys still waiting to be read.
 */
#include "platform/ui/template_fields.h"

#include <cmath>
#include <limits>

#include "core/error.h"

namespace Tollvane {

void FailTemplate(const std::string& source, const std::string& path, const std::string& what) {
  throw Error(ErrorKind::Format, source + ": node '" + path + "': " + what);
}

// Source and path are kept by reference, so both strings must outlive this object; where is moved
// into a member, so a literal may be passed for it.
Fields::Fields(const JsonValue* object, const std::string& source, const std::string& path, std::string where)
    : object_(object), source_(source), path_(path), where_(std::move(where)) {
  if (object_ && !object_->IsObject()) FailTemplate(source_, path_, where_ + " must be an object");
}

float Fields::Number(std::string_view key, float fallback) {
  const JsonValue* value = Take(key);
  if (!value) return fallback;
  if (!value->IsNumber()) Wrong(key, "a number", *value);
  return ToFloat(key, *value);
}

int Fields::Integer(std::string_view key, int fallback) {
  const JsonValue* value = Take(key);
  if (!value) return fallback;
  // A value that is no number becomes 0.5, which the whole-number test below refuses, so one check
  // covers both faults. 2.0 passes as 2; 2.5 and 3000000000 fail.
  const double number = value->IsNumber() ? value->AsDouble() : 0.5;
  if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max())
    Wrong(key, "a whole number", *value);
  return static_cast<int>(number);
}

// A number beyond a float's range has no float to become, and the layout's sums would turn it into nothing.
float Fields::ToFloat(std::string_view key, const JsonValue& value) const {
  const double number = value.AsDouble();
  // Written as a negated <= so that NaN fails too, since comparisons with it are false. 1e39
  // fails, as a float ends near 3.4e38.
  if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
    FailTemplate(source_, path_,
                 where_ + " \"" + std::string(key) + "\" is beyond the range of a number here: " + DumpJson(value));
  return static_cast<float>(number);
}

bool Fields::Bool(std::string_view key, bool fallback) {
  const JsonValue* value = Take(key);
  if (!value) return fallback;
  if (!value->IsBool()) Wrong(key, "true or false", *value);
  return value->AsBool();
}

std::string Fields::String(std::string_view key, std::string fallback) {
  const JsonValue* value = Take(key);
  if (!value) return fallback;
  if (!value->IsString()) Wrong(key, "a string", *value);
  return value->AsString();
}

std::vector<float> Fields::Numbers(std::string_view key, std::size_t count, std::vector<float> fallback,
                                   std::size_t shortCount) {
  const JsonValue* value = Take(key);
  // The fallback is returned without a check of its length. Callers that index the result pass one
  // of full length; others pass an empty list to learn that the key was absent.
  if (!value) return fallback;
  const std::string wanted = "a list of " + std::to_string(count) + " numbers";
  if (!value->IsArray()) Wrong(key, wanted, *value);
  const auto& items = value->Items();
  if (items.size() != count && (shortCount == 0 || items.size() != shortCount)) Wrong(key, wanted, *value);
  std::vector<float> numbers;
  for (const JsonValue& item : items) {
    if (!item.IsNumber()) Wrong(key, wanted, *value);
    numbers.push_back(ToFloat(key, item));
  }
  return numbers;
}

Vec2 Fields::Pair(std::string_view key, Vec2 fallback) {
  const auto n = Numbers(key, 2, {fallback.x, fallback.y});
  return {n[0], n[1]};
}

Color Fields::Colour(std::string_view key, Color fallback) {
  const auto n = Numbers(key, 4, {fallback.r, fallback.g, fallback.b, fallback.a}, 3);
  // Three numbers mean opaque, whatever alpha the fallback has: [1, 0, 0] over a fallback alpha of
  // 0.5 gives alpha 1.
  return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

const JsonValue* Fields::Take(std::string_view key) {
  if (!object_) return nullptr;
  // Marked before the lookup, so a key whose value is null still counts as read and Done accepts
  // it.
  used_.insert(std::string(key));
  const JsonValue* value = object_->Find(key);
  return value && !value->IsNull() ? value : nullptr;
}

void Fields::Done() const {
  if (!object_) return;
  for (const auto& [key, value] : object_->Members()) {
    if (!used_.contains(key)) FailTemplate(source_, path_, "unknown key \"" + key + "\" in " + where_);
  }
}

void Fields::Wrong(std::string_view key, const std::string& wanted, const JsonValue& value) const {
  FailTemplate(source_, path_,
               where_ + " \"" + std::string(key) + "\" must be " + wanted + ", not " + std::string(value.TypeName()));
}

}  // namespace Tollvane
