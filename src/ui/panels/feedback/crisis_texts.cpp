/*
 * Turns the game phase and a crisis profile into what the overlay shows: time slot names, warning
 * words, tints, opacities, and the phase curtain's texts, colour and hold time. Phase texts come
 * from one table looked up by phase, and the remaining choices are thresholds on risk, food and
 * mood. The functions keep no state, and those that take a profile by pointer accept null and then
 * use the phase's ordinary look.
 */
#include "ui/panels/feedback/crisis_texts.h"

#include <algorithm>
#include <array>

#include "systems/state_math.h"
#include "ui/panels/feedback/feedback_ui_text.h"

namespace Tollvane {
namespace {

// Indexed by the clamped slot, so its length and the 0 to 3 range in ClampTimeSlot must change
// together.
constexpr std::array<std::string_view, 4> kTimeSlotNames{"早晨", "中午", "下午", "晚上"};
constexpr int kDefaultSeasonLength = 15;

using Mood = CommunityMoodStage;

bool IsTornOrCollapsing(Mood mood) {
  return mood == Mood::Tearing || mood == Mood::Collapse;
}

struct PhaseWords {
  GamePhase phase;
  KeyedText title;
  KeyedText subtitle;  ///< the night's is chosen apart
};

constexpr std::array<PhaseWords, 5> kPhaseWords{{
    {GamePhase::DawnArrival,
     {"feedback.phase.title.dawn", "天亮"},
     {"feedback.phase.subtitle.dawn", "昨夜的事没有过去，只是被搬到晨光里。"}},
    {GamePhase::DayAssignment,
     {"feedback.phase.title.day_assignment", "开工"},
     {"feedback.phase.subtitle.day_assignment", "每个人被放到位置上，也把命放到今晚。"}},
    {GamePhase::NightReport,
     {"feedback.phase.title.night_report", "入夜"},
     {"feedback.phase.subtitle.night_default", "山风压下来，今日做过的事要回来了。"}},
    {GamePhase::Judgement,
     {"feedback.phase.title.judgement", "裁断"},
     {"feedback.phase.subtitle.judgement", "人群围在火边，没人敢替你按下这个选择。"}},
    {GamePhase::Ended,
     {"feedback.phase.title.ended", "终局"},
     {"feedback.phase.subtitle.ended", "山寨静下来了，答案也静下来了。"}},
}};
constexpr KeyedText kUnknownPhaseTitle{"feedback.phase.title.default", "变天"};

// The result points into the constant table and stays valid; null means the phase has no row, and
// each caller brings its own fallback.
const PhaseWords* FindPhaseWords(GamePhase phase) {
  const auto found = std::find_if(kPhaseWords.begin(), kPhaseWords.end(),
                                  [phase](const PhaseWords& row) { return row.phase == phase; });
  return found == kPhaseWords.end() ? nullptr : &*found;
}

// Decides how dark the night and judgement curtains are, and differs from IsSevereCurtain: a
// Tearing mood at risk 2 is mild here but severe there. A missing profile counts as mild.
bool IsMild(const CrisisProfile* profile) {
  return profile == nullptr || (profile->RiskLevel <= 2 && profile->MoodStage != Mood::Collapse);
}

}  // namespace

std::string_view GetTimeSlotName(int slot) {
  // Clamping comes before the cast, since a slot of -1 would otherwise become a huge unsigned
  // index. Slot 7 reads the last name.
  return kTimeSlotNames[static_cast<std::size_t>(ClampTimeSlot(slot))];
}

int ClampTimeSlot(int slot) {
  return std::clamp(slot, 0, 3);
}

bool IsTimeBarVisible(GamePhase phase) {
  return phase != GamePhase::DawnArrival;
}

CrisisProfile BuildOverlayCrisisProfile(GameState& state, std::optional<int> seasonLengthDays) {
  // Both parts are needed: a judgement left pending in another phase does not count as decidable.
  const bool canJudge = state.phase == GamePhase::Judgement && !state.pendingJudgementIds.empty();
  return StateMath::BuildCrisisProfile(state, seasonLengthDays.value_or(kDefaultSeasonLength), canJudge);
}

// The first match wins, so empty stores hide a collapse. Below risk 2 nothing is said, even with
// less than one day of food.
std::string BuildCrisisText(const CrisisProfile& profile) {
  if (profile.RiskLevel < 2) return {};
  if (profile.FoodDays < 1) return "粮仓将空";
  if (profile.MoodStage == Mood::Tearing) return "人心撕裂";
  if (profile.MoodStage == Mood::Collapse) return "山寨将崩";
  return "危机逼近";
}

float GetVignetteAlpha(const CrisisProfile& profile) {
  switch (profile.RiskLevel) {
    case 1:
      return 0.08f;
    case 2:
      return 0.20f;
    case 3:
      return profile.MoodStage == Mood::Collapse ? 0.44f : 0.32f;
    // Risk 0 and any value outside 1 to 3 leave the screen clear.
    default:
      return 0.0f;
  }
}

Color GetVignetteColor(const CrisisProfile& profile) {
  switch (profile.MoodStage) {
    case Mood::Anger:
      return {0.78f, 0.14f, 0.04f, 1};
    case Mood::Sorrow:
      return {0.10f, 0.12f, 0.20f, 1};
    case Mood::Tearing:
      return {0.66f, 0.08f, 0.04f, 1};
    case Mood::Collapse:
      return {0.03f, 0, 0, 1};
    default:
      return {0.38f, 0.16f, 0.04f, 1};
  }
}

float GetBreathAlpha(const CrisisProfile& profile) {
  if (profile.RiskLevel < 2) return 0.0f;
  // The cap keeps the breathing layer from following the vignette all the way: risk 2 gives 0.20 +
  // 0.08 = 0.28, while risk 3 would give 0.40, or 0.52 in a collapse, and stops at 0.36.
  return std::min(GetVignetteAlpha(profile) + 0.08f, 0.36f);
}

Color GetCrisisFlashColor(const CrisisProfile& profile) {
  Color flash = GetVignetteColor(profile);
  // The tint arrives with alpha 1, which would cover the screen, so only its alpha is replaced.
  flash.a = profile.RiskLevel >= 3 ? 0.12f : 0.08f;
  return flash;
}

// Mood alone is enough: a Tearing mood at risk 0 is severe. No profile is never severe.
bool IsSevereCurtain(const CrisisProfile* profile) {
  return profile != nullptr && (profile->RiskLevel >= 3 || IsTornOrCollapsing(profile->MoodStage));
}

std::string GetPhaseCurtainTitle(GamePhase phase, const TollvaneDesignDatabase* database) {
  const PhaseWords* words = FindPhaseWords(phase);
  return FeedbackUiText(database, words == nullptr ? kUnknownPhaseTitle : words->title);
}

std::string GetPhaseCurtainSubtitle(GamePhase phase, const CrisisProfile* profile,
                                    const TollvaneDesignDatabase* database) {
  const PhaseWords* words = FindPhaseWords(phase);
  if (words == nullptr) return {};
  // Food is tested before mood, so a starving night with a torn community speaks of the pot.
  // Without a profile the table's default night line is used.
  if (phase == GamePhase::NightReport && profile != nullptr) {
    if (profile->FoodDays < 1) {
      return FeedbackUiText(database, "feedback.phase.subtitle.night_starving", "锅底要见光，点名声会变轻。");
    }
    if (IsTornOrCollapsing(profile->MoodStage)) {
      return FeedbackUiText(database, "feedback.phase.subtitle.night_tearing", "火边开始点名，站得远的人更远了。");
    }
  }
  return FeedbackUiText(database, words->subtitle);
}

// Severity changes the whole colour at night but only the alpha in a judgement, 0.70 to 0.80. The
// other phases ignore the profile.
Color GetPhaseCurtainColor(GamePhase phase, const CrisisProfile* profile) {
  switch (phase) {
    case GamePhase::DawnArrival:
      return {0.40f, 0.24f, 0.08f, 0.50f};
    case GamePhase::NightReport:
      return IsMild(profile) ? Color{0.08f, 0.04f, 0.03f, 0.62f} : Color{0.03f, 0, 0, 0.78f};
    case GamePhase::Judgement:
      return {0.35f, 0.03f, 0.02f, IsMild(profile) ? 0.70f : 0.80f};
    case GamePhase::Ended:
      return {0.01f, 0, 0, 0.86f};
    default:
      return {0.18f, 0.10f, 0.05f, 0.48f};
  }
}

// Severity overrides the phase, so a severe dawn holds 1.35 seconds instead of 0.82.
double GetPhaseCurtainHoldSeconds(GamePhase phase, bool severe) {
  if (severe) return 1.35;
  return phase == GamePhase::NightReport || phase == GamePhase::Judgement ? 1.0 : 0.82;
}

}  // namespace Tollvane
