#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "platform/scene/geometry.h"

// How a UI template's nodes are read: every fault names the template and the node.

namespace Tollvane {

[[noreturn]] void FailTemplate(const std::string& source, const std::string& path, const std::string& what);

/// A word of the template and what it stands for.
template <class E>
struct Choice {
  std::string_view word;
  E value;
};

/// The members of one object of a node. Every member must be read, or the object holds an unknown key.
class Fields {
 public:
  /// `object` may be null: then every read gives its fallback.
  Fields(const JsonValue* object, const std::string& source, const std::string& path, std::string where);

  bool Present() const { return object_ != nullptr; }
  /// A number within the range of a float.
  float Number(std::string_view key, float fallback);
  /// A whole number within the range of an int.
  int Integer(std::string_view key, int fallback);
  bool Bool(std::string_view key, bool fallback);
  std::string String(std::string_view key, std::string fallback);
  /// `count` numbers (or `shortCount`, when given and written so).
  std::vector<float> Numbers(std::string_view key, std::size_t count, std::vector<float> fallback,
                             std::size_t shortCount = 0);
  Vec2 Pair(std::string_view key, Vec2 fallback);
  /// [r, g, b] or [r, g, b, a].
  Color Colour(std::string_view key, Color fallback);
  template <class E, std::size_t N>
  E Word(std::string_view key, const std::array<Choice<E>, N>& table, E fallback) {
    const JsonValue* value = Take(key);
    if (!value) return fallback;
    std::string words;
    for (const auto& choice : table) {
      if (value->IsString() && value->AsString() == choice.word) return choice.value;
      words += (words.empty() ? "" : ", ") + std::string(choice.word);
    }
    Wrong(key, "one of " + words, *value);
  }
  /// The member, marked as read; null when absent or null.
  const JsonValue* Take(std::string_view key);
  /// Fails on the first key that nothing read.
  void Done() const;

 private:
  [[noreturn]] void Wrong(std::string_view key, const std::string& wanted, const JsonValue& value) const;
  float ToFloat(std::string_view key, const JsonValue& value) const;

  const JsonValue* object_;
  const std::string& source_;
  const std::string& path_;
  std::string where_;
  std::set<std::string, std::less<>> used_;
};

}  // namespace Tollvane
