/*
 * Finds the gain or cost phrase in a report text and shortens texts without losing it.
 * ExtractImpactPhrase walks a fixed marker list and CompactEchoText builds on it, while the tone
 * and digest tests run ContainsAny over the lists. Lengths and positions are in the units of the
 * Utf8 helpers, not bytes, so plain string indexing must not be mixed in.
 */
#include "game/rules/impact_markers.h"

#include <algorithm>

#include "core/utf8.h"
#include "game/rules/tollvane_game.h"

namespace Tollvane {
namespace {

// A phrase without a full stop runs this many units past the marker's start, at most.
constexpr int kPhraseReachWithoutStop = 12;
constexpr int kMinimumHead = 12;

}  // namespace

bool TollvaneGame::ContainsAny(std::string_view text, std::span<const std::string_view> needles) {
  if (text.empty()) return false;
  return std::any_of(needles.begin(), needles.end(),
                     [&](std::string_view needle) { return !needle.empty() && Utf8::Contains(text, needle); });
}

std::string TollvaneGame::ExtractImpactPhrase(std::string_view text) {
  for (std::string_view marker : ImpactMarkers::kPhraseOrder) {
    const int start = Utf8::IndexOf(text, marker);
    if (start < 0) continue;
    // Searched from the marker on, so a full stop before it cannot end the phrase.
    const int stop = Utf8::IndexOf(text, "。", start);
    if (stop >= 0) return Utf8::Mid(text, start, stop - start + 1);
    return Utf8::Mid(text, start, std::min(kPhraseReachWithoutStop + 1, Utf8::Length(text) - start));
  }
  return {};
}

namespace ImpactMarkers {

std::string CompactEchoText(std::string_view text, int maxLength) {
  if (text.empty()) return {};
  const std::string flat = Utf8::ReplaceAll(Utf8::ReplaceAll(text, "\r", ""), "\n", " ");
  if (Utf8::Length(flat) <= maxLength) return flat;
  const std::string phrase = TollvaneGame::ExtractImpactPhrase(flat);
  if (phrase.empty()) return Utf8::Left(flat, maxLength) + "...";
  // The 4 covers "..." and one blank: with maxLength 40 and a phrase of 6 units, 30 are kept, and
  // 30 + 3 + 1 + 6 makes 40 again.
  const int keep = std::max(maxLength - Utf8::Length(phrase) - 4, kMinimumHead);
  const std::string head = Utf8::Left(flat, keep) + "...";
  return Utf8::Contains(head, phrase) ? head : head + " " + phrase;
}

std::string_view EstimateActionEchoTone(std::string_view text) {
  if (TollvaneGame::ContainsAny(text, kCostMarkers) || Utf8::Contains(text, "人口 -")) return "danger";
  if (TollvaneGame::ContainsAny(text, kGainMarkers)) return "gain";
  return "neutral";
}

bool IsVisitImpactDigestEntry(std::string_view text) {
  return TollvaneGame::ContainsAny(text, kPhraseOrder);
}

}  // namespace ImpactMarkers
}  // namespace Tollvane
