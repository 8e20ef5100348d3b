#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tollvane {

class TollvaneDesignDatabase;

/// The two guides who talk over a result popup.
enum class GuideSpeaker { Asheng, Strategist };

/// What a popup brings for its banter: the guides' first lines, the person concerned, and what the popup asks.
struct BanterRequest {
  std::string_view ashengLine;
  std::string_view strategistLine;
  std::string_view subjectLine;
  std::span<const std::string> subjectLines;  ///< no list and an empty list are the same
  std::string_view title;
  bool primaryActionDanger = false;
};

/// The person concerned has something to say: a line of their own, or a list with any entry (blank ones too).
bool HasSubjectLines(const BanterRequest& request);
/// The banter shows when a guide has a first line or the person concerned has lines.
bool ShouldShowGuideBanter(const BanterRequest& request);
/// Up to three lines of the person concerned: the list's non-blank entries when there is a list, else the line.
std::vector<std::string> BuildSubjectLineChoices(const BanterRequest& request);
/// A guide's three lines, "name：line": the popup's first line or the guide's default, then the lines that fit
/// what the popup asks (a risky intake, a newcomer brought in, or anything else), then the closing word.
std::array<std::string, 3> BuildGuideLineChoices(GuideSpeaker speaker, const BanterRequest& request,
                                                 const TollvaneDesignDatabase* database);
/// The guide's name as written before each line.
std::string_view GetGuideName(GuideSpeaker speaker);
/// The listen button of a guide.
std::string_view GetGuideListenLabel(GuideSpeaker speaker);
/// The listen button of the person concerned: the popup's label, else "听他说".
std::string GetSubjectListenLabel(std::string_view label);

/// The line after `index` among `count`, going round; 0 when there are no lines.
int NextGuideLineIndex(int index, int count);
/// Seconds to reveal a line of `renderedCharacters`: 0.018 a character, within 0.35 and 1.7.
double GetGuideRevealSeconds(int renderedCharacters);

}  // namespace Tollvane
