#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Tollvane {

/// One argument of an authored "{0}" text.
using FormatArg = std::variant<std::string, std::string_view, const char*, int, long long, double>;

/// Replaces "{0}", "{1}", ... and "{0:0.0}", "{0:0.#}" in one pass, left to right. Substituted text is never
/// read again. "{{" and "}}" give one brace. A brace that opens no valid placeholder, or names an argument that
/// is not there, stays as it stands. Never throws: authored text may hold anything.
std::string FormatText(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
  return FormatText(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace Tollvane
