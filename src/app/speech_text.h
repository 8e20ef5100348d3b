#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What the speech front end makes of a screen's text before a voice could read it.
namespace Tollvane::SpeechText {

/// The longest chunk handed over at once, in UTF-16 units.
inline constexpr int kMaxChunkLength = 900;

/// Markup dropped (an unclosed "<" drops the rest), each run of white space one blank (none at the start),
/// other control characters dropped, the ends trimmed.
std::string Clean(std::string_view text);
/// Chunks of at most kMaxChunkLength units, cut after a sentence break or a blank in the second half of the
/// window when there is one; trimmed, empty ones left out. A character is never cut in two.
std::vector<std::string> Split(std::string_view text);

}  // namespace Tollvane::SpeechText
