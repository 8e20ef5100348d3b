#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Tollvane {

/// Whether the state's flag list holds this flag exactly.
inline bool HasFlag(const std::vector<std::string>& flags, std::string_view flag) {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

/// Adds the flag unless it is empty or already there; true when it was added.
inline bool AddFlagOnce(std::vector<std::string>& flags, std::string_view flag) {
  if (flag.empty() || HasFlag(flags, flag)) return false;
  flags.emplace_back(flag);
  return true;
}

}  // namespace Tollvane
