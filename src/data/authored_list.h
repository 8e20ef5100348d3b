#pragma once

#include <vector>

#include "core/json_record.h"

namespace Tollvane {

/// A list of the design data in which a `null` entry is kept, as a default record (or, for a list of optionals,
/// as an absent one), instead of being dropped: the checker reports such entries ("has condition without op.",
/// "has null prompt."), and a default condition or effect does at run time what a missing one does.
template <class T>
struct AuthoredList : std::vector<T> {
  using std::vector<T>::vector;
};

template <class T>
void ReadJsonValue(const JsonValue& value, AuthoredList<T>& out, std::string_view path) {
  if (!value.IsArray()) JsonDetail::TypeError(path, "array", value);
  out.clear();
  const auto& items = value.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    T item{};
    if (!items[i].IsNull()) ReadJsonValue(items[i], item, JsonDetail::JoinPath(path, i));
    out.push_back(std::move(item));
  }
}

template <class T>
JsonValue WriteJsonValue(const AuthoredList<T>& value) {
  return WriteJsonValue(static_cast<const std::vector<T>&>(value));
}

}  // namespace Tollvane
