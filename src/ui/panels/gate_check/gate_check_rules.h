#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/runtime_records.h"

namespace Tollvane {

/// The gate check: the player picks, of three lines, the one the newcomer really said. These rules build the
/// round and its words; the window shows them and takes the pick.
namespace GateCheckRules {

/// One round: the three lines in their slots and the slot of the true one.
struct Round {
  std::array<std::string, 3> choices;
  int correctIndex = 0;
  std::string snippet;

  friend bool operator==(const Round&, const Round&) = default;
};

/// The gate check's own hash: h = 23, then h·31 + each UTF-16 unit with wrap-around, the sign bit cleared.
std::int32_t StableHash(std::string_view text);
/// Heads of the card as the gate check counts them: total, elders, children and the injured, at least 1.
int CountPeople(const ArrivalCard* card);
/// The lines that say something, trimmed; three lines of the card's speaker when none does.
std::vector<std::string> NormalizeSubjectLines(const ArrivalCard* card, std::span<const std::string> lines);
/// The short piece of a line that the player must recognise: after the last colon, 6 to 18 UTF-16 units.
std::string ExtractSpeechSnippet(std::string_view line);
/// Two false lines that do not contain the snippet.
std::array<std::string, 2> BuildDistractors(const ArrivalCard* card, std::string_view snippet);
/// The round from the card and what it said.
Round BuildRound(const ArrivalCard* card, std::span<const std::string> subjectLines);

/// "寨门验话：" and the card's name.
std::string BuildTitle(const ArrivalCard* card);
/// What stands at the gate, its head count and risk, and what the player must do.
std::string BuildBody(const ArrivalCard* card);

inline constexpr std::string_view kPromptText =
    "从刚才来人说过的话里选。没听清就回去再听；选错，这拨人会被你亲手挡在门外。";
inline constexpr std::string_view kCloseLabel = "回去再听";

}  // namespace GateCheckRules
}  // namespace Tollvane
