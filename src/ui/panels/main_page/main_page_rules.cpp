/*
 * Answers the small questions the main page asks about the game, mostly by scanning lists in the
 * state, the day's report or the design data. Where one item is wanted, list order decides: the
 * first match wins, except for site incidents, which are searched from the end. Incident text is
 * judged by marker words inside the sentence, so these helpers depend on the exact wording and
 * spacing of the report lines. Several results are pointers into the lists searched, with null for
 * no match, and are good only while those lists stay unchanged.
 */
#include "ui/panels/main_page/main_page_rules.h"

#include <algorithm>
#include <array>

#include "core/utf8.h"
#include "data/design_database.h"
#include "game/rules/impact_markers.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_math.h"
#include "systems/work_progress_system.h"

namespace Tollvane::MainPage {
namespace {

// The words with which the rules mark a change in a report line, in the order in which an impact is sought.
constexpr std::array<std::string_view, 20> kImpactMarkers{
    "粮食 +", "粮食 -", "木材 +", "木材 -", "兽骨 +", "草药 +", "线索 +", "感情 +", "信任 +",     "怀疑 +",
    "秩序 +", "秩序 -", "民心 +", "民心 -", "恐慌 +", "恐慌 -", "寨防 +", "伤者 +", "报告可信 +", "报告可信 -"};
// A site's news reads as a gain when it also eases the panic.
constexpr std::string_view kPanicEases = "恐慌 -";

constexpr std::string_view kSiteIncidentSection = "现场突发";
constexpr std::string_view kMissedCharacterPrefix = "missed.character.";
constexpr std::string_view kPayoffFlagPrefix = "forbidden.recruit.payoff.pending.";
constexpr std::string_view kSkySecretJudgement = "judge.sky_secret_backlash";
constexpr std::string_view kSentenceEnd = "。";

bool Contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Scenes without a job list are passed over. When two scenes list the same job, the earlier one in
// the database wins.
const WorkSceneDef* FirstSceneListingJob(const TollvaneDesignDatabase& database, std::string_view jobId) {
  for (const WorkSceneDef& scene : database.WorkScenes()) {
    if (scene.jobIds && Contains(*scene.jobIds, jobId)) return &scene;
  }
  return nullptr;
}

}  // namespace

// The game is taken as non-const because the profile is built from its mutable state.
CrisisProfile BuildPageCrisisProfile(TollvaneGame& game) {
  return StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), game.CanJudge());
}

int ArrivalHeadCount(const ArrivalCard& card) {
  if (!card.populationDelta) return card.isHistorical ? 1 : 0;
  const PopulationDelta& delta = *card.populationDelta;
  // The sum is clamped, not each group: groups of 2, 1, 0, 0 and -1 make 2 heads, and a card whose
  // groups add up to less than zero counts as 0.
  return std::max(0, delta.maleAdult + delta.femaleAdult + delta.elder + delta.child + delta.injured);
}

std::string UiText(const TollvaneGame& game, std::string_view key, std::string_view fallback) {
  return game.Database().GetUiText(key, fallback);
}

bool HasAnyText(std::string_view text, std::span<const std::string_view> needles) {
  if (text.empty()) return false;
  return std::any_of(needles.begin(), needles.end(), [text](std::string_view needle) {
    // An empty needle is skipped because find would report it in every text.
    return !needle.empty() && text.find(needle) != std::string_view::npos;
  });
}

bool HasFlag(const GameState& state, std::string_view flag) {
  return !flag.empty() && Contains(state.flags, flag);
}

std::vector<OrdinaryNotableState> GetAliveOrdinaryNotables(const GameState& state) {
  std::vector<OrdinaryNotableState> alive;
  std::copy_if(state.ordinaryNotables.begin(), state.ordinaryNotables.end(), std::back_inserter(alive),
               [](const OrdinaryNotableState& notable) { return !notable.dead; });
  return alive;
}

std::string PickFirstOrdinaryName(const GameState& state) {
  for (const OrdinaryNotableState& notable : state.ordinaryNotables) {
    if (!notable.dead && !notable.alias.empty()) return notable.alias;
  }
  return {};
}

int GetVisibleExternalThreat(const GameState& state) {
  int threat = 0;
  for (const ExternalFactionState& faction : state.externalFactions) {
    // Factions without an id are left out here as well, though GetExternalThreatTotal counts them.
    // With threats of 5, -3 and 4, the last under the missed-character prefix, the visible threat
    // is 5 and the total is 9.
    if (faction.id.empty() || faction.id.starts_with(kMissedCharacterPrefix)) continue;
    if (faction.threat >= 0) threat += faction.threat;
  }
  return threat;
}

int GetExternalThreatTotal(const GameState& state) {
  int threat = 0;
  for (const ExternalFactionState& faction : state.externalFactions)
    threat += std::max(0, faction.threat);
  return threat;
}

bool HasPatrolLikeCoverage(const GameState& state) {
  // A defense of 18 is enough by itself; at 17 a character on one of the three jobs below is still
  // needed.
  if (state.metrics.defense > 17) return true;
  return std::any_of(state.activeCharacters.begin(), state.activeCharacters.end(), [](const RuntimeCharacter& c) {
    return c.currentJob == "patrol" || c.currentJob == "scout" || c.currentJob == "trainMilitia";
  });
}

const ReportEntry* FindLatestSiteIncident(const DailyReport& report) {
  // Searched from the back, so of several incidents in one report the last one filed is found.
  const auto found = std::find_if(report.entries.rbegin(), report.entries.rend(),
                                  [](const ReportEntry& entry) { return entry.section == kSiteIncidentSection; });
  return found == report.entries.rend() ? nullptr : &*found;
}

// The order of kImpactMarkers decides, not the order in the text. In "恐慌 +3。粮食 -2。" the marker "粮食
// -" is tried before "恐慌 +", so the result is "粮食 -2。" although the panic is written first.
std::string ExtractSiteIncidentImpact(std::string_view text) {
  if (text.empty()) return {};
  for (std::string_view marker : kImpactMarkers) {
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos) continue;
    // The sentence starts just after the last full stop that ends at or before the marker.
    const std::size_t before = text.substr(0, at + kSentenceEnd.size()).rfind(kSentenceEnd);
    // Without an earlier full stop the sentence starts at the beginning of the text. Otherwise the
    // whole stop is stepped over by its byte length, so the cut never falls inside the character.
    const std::size_t start = before == std::string_view::npos ? 0 : before + kSentenceEnd.size();
    const std::size_t after = text.find(kSentenceEnd, at);
    // A last sentence without a closing full stop runs to the end of the text.
    const std::size_t end = after == std::string_view::npos ? text.size() : after + kSentenceEnd.size();
    return Utf8::Trim(text.substr(start, end - start));
  }
  return {};
}

std::string CompactSiteIncidentText(std::string_view text, int maximum) {
  if (text.empty()) return {};
  // Carriage returns are dropped before line feeds become spaces, so a "\r\n" leaves one space.
  // Trimming comes last, so spaces made from outer line breaks go too.
  const std::string oneLine = Utf8::Trim(Utf8::ReplaceAll(Utf8::ReplaceAll(text, "\r", ""), "\n", " "));
  if (Utf8::Length(oneLine) <= maximum) return oneLine;
  // The dots come on top of the maximum: a line of 12 characters with a maximum of 10 returns 13.
  return Utf8::Left(oneLine, maximum) + "...";
}

bool IsSiteIncidentDanger(std::string_view text) {
  return HasAnyText(text, ImpactMarkers::kCostMarkers);
}

bool IsSiteIncidentGain(std::string_view text) {
  // The panic marker is tested separately, so a text whose sole good news is falling panic still
  // counts as a gain.
  return HasAnyText(text, ImpactMarkers::kGainMarkers) || Utf8::Contains(text, kPanicEases);
}

std::string GetOrdinarySpecialtyLabel(std::string_view specialty) {
  return TollvaneGame::GetOrdinarySpecialtyLabel(specialty);
}

bool IsForbiddenMarked(const ArrivalCard& card) {
  return card.forceRevealOnAccept || card.bonusClueOnAccept > 0 || card.bonusTrustOnAccept > 0;
}

const ArrivalCard* FindForbiddenMarkedArrival(const GameState& state) {
  for (const ArrivalCard& card : state.pendingArrivals) {
    if (IsForbiddenMarked(card)) return &card;
  }
  return nullptr;
}

const RuntimeCharacter* FindPendingForbiddenRecruitPayoff(const GameState& state) {
  for (const RuntimeCharacter& character : state.activeCharacters) {
    // The pending flag is the prefix followed by the character's id, so the two must match
    // exactly. The order of the active characters, not of the flags, decides who comes first.
    if (HasFlag(state, std::string(kPayoffFlagPrefix) + character.id)) return &character;
  }
  return nullptr;
}

bool HasSkySecretJudgementPending(const GameState& state) {
  return Contains(state.pendingJudgementIds, kSkySecretJudgement);
}

std::string BuildForbiddenPayoffName(const RuntimeCharacter* character) {
  if (character == nullptr) return "这个人";
  // A revealed character whose true name is empty falls through to the alias alone, which avoids
  // empty brackets.
  if (character->revealed && !character->trueName.empty()) return character->alias + "（" + character->trueName + "）";
  return character->alias;
}

std::string GetSceneShortLabelForJob(const TollvaneDesignDatabase& database, std::string_view jobId) {
  const WorkSceneDef* scene = jobId.empty() ? nullptr : FirstSceneListingJob(database, jobId);
  if (scene == nullptr) return "现场";
  if (!scene->shortLabel.empty()) return scene->shortLabel;
  // The title stands in for a missing short label, and the general word appears only when both are
  // empty.
  return scene->title.empty() ? "现场" : scene->title;
}

std::optional<std::string> GetSceneIdForJob(const TollvaneDesignDatabase& database, std::string_view jobId) {
  if (jobId.empty()) return std::nullopt;
  // The mapped primary scene wins over the database order; the scan below is for jobs whose
  // mapping comes back empty.
  if (std::string primary = WorkProgressSystem::MapJobToPrimaryScene(jobId); !primary.empty()) return primary;
  const WorkSceneDef* scene = FirstSceneListingJob(database, jobId);
  if (scene == nullptr) return std::nullopt;
  return scene->id;
}

}  // namespace Tollvane::MainPage
