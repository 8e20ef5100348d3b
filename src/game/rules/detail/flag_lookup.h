#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "systems/flag_list.h"

/// Flags stamped with a day, read back by their exact text.
namespace Tollvane::FlagLookup {

/// `prefix` followed by the decimal day: "story.mood." and 5 give "story.mood.5".
inline std::string WithDay(std::string_view prefix, int day) {
  std::string flag(prefix);
  flag += std::to_string(day);
  return flag;
}

/// Whether today's copy of a day-stamped flag is there.
inline bool HasToday(const std::vector<std::string>& flags, std::string_view prefix, int day) {
  return HasFlag(flags, WithDay(prefix, day));
}

}  // namespace Tollvane::FlagLookup
