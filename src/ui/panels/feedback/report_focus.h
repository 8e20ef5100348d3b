#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tollvane {

class TollvaneDesignDatabase;
struct DailyReport;
struct ReportEntry;

/// One line of the night's digest: what happened, in a sentence, with its costs and gains as tags.
struct FocusItem {
  std::string title;
  std::string body;
  std::string tags;  ///< may be empty
  int score = 0;

  friend bool operator==(const FocusItem&, const FocusItem&) = default;
};

/// The digest holds at most this many items.
inline constexpr std::size_t kMaxFocusItems = 3;

/// The most pressing lines of the report: the first of each kind, highest score first, at most three.
std::vector<FocusItem> BuildFocusItems(const DailyReport* report, const TollvaneDesignDatabase* database);
/// The item a line makes by the first rule that takes it; none for an empty text or a line no rule takes.
std::optional<FocusItem> TryBuildFocusItem(const ReportEntry& entry, const TollvaneDesignDatabase* database);
/// Whether an item with the same title is listed already.
bool ContainsSimilarFocus(const std::vector<FocusItem>& items, const FocusItem& item);

/// The first sentence of the trimmed text (a stop at the very start does not count), at most 42 characters
/// and "..." beyond.
std::string SummarizeFocusText(std::string_view text);
/// Position of the first full-width 。；！？ in UTF-16 units, or -1.
int FindFirstStop(std::string_view text);
/// The sentence around the first impact marker of the lists (cost markers first); empty when there is none.
std::string ExtractImpactSentence(std::string_view text);
/// The impact sentence of a site visit's echo, else its summary.
std::string BuildActionEchoFocusBody(std::string_view text);
/// Up to three tags like "粮 -12 / 恐慌 +3", with "记忆伤痕" when a name or a roll call is lost and room is left.
std::string ExtractImpactTags(std::string_view text);
/// Adds the tag of one marker, the marker and its whole number ("粮 -120"), when the text holds it.
void AddTagIfPresent(std::vector<std::string>& tags, std::string_view text, std::string_view marker);
/// How much a line's costs and gains weigh, 0 to 103.
int EstimateImpactScore(std::string_view text);

}  // namespace Tollvane
