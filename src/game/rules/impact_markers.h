#pragma once

#include <array>
#include <string>
#include <string_view>

/// The marker phrases that close the report's texts ("粮食 +2", "秩序 -1"): a metric or store word, a blank and a
/// sign. The visit summaries, the night's echoes and the visit feedback sort texts into gains and costs by them.
namespace Tollvane::ImpactMarkers {

inline constexpr std::array<std::string_view, 11> kGainMarkers{
    "粮食 +", "木材 +", "兽骨 +", "草药 +", "线索 +", "感情 +", "信任 +", "秩序 +", "民心 +", "寨防 +", "报告可信 +"};
inline constexpr std::array<std::string_view, 8> kCostMarkers{"伤者 +", "怀疑 +", "恐慌 +", "秩序 -",
                                                              "粮食 -", "木材 -", "民心 -", "报告可信 -"};
/// Every gain and cost marker and "恐慌 -", in the order in which a text is searched for its phrase: the list
/// decides, not where in the text a marker stands.
inline constexpr std::array<std::string_view, 20> kPhraseOrder{
    "粮食 +", "木材 +",     "兽骨 +", "草药 +", "线索 +", "感情 +", "信任 +", "秩序 +", "民心 +", "恐慌 -",
    "寨防 +", "报告可信 +", "粮食 -", "木材 -", "民心 -", "秩序 -", "恐慌 +", "怀疑 +", "伤者 +", "报告可信 -"};

/// The text on one line within `maxLength` UTF-16 units, keeping its impact phrase: the head, "..." and the
/// phrase when the phrase would have been cut off.
std::string CompactEchoText(std::string_view text, int maxLength);
/// "danger" for a text with a cost marker or "人口 -", else "gain" for one with a gain marker, else "neutral".
std::string_view EstimateActionEchoTone(std::string_view text);
/// A visit line worth quoting: it holds an impact marker.
bool IsVisitImpactDigestEntry(std::string_view text);

}  // namespace Tollvane::ImpactMarkers
