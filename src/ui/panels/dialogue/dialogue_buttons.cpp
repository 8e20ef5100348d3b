/*
 * Works out how the dialogue window looks and sounds from the game and the window's arguments:
 * button labels, enabled flags and styles, avatar colours, the name and the voice cue. Nothing is
 * kept between calls, so the window asks again on each refresh and gets answers that fit the
 * current state. In the labels and styles a spent day is tested first and overrides the rest.
 * Crisis is judged from a profile built anew for each question.
 */
#include "ui/panels/dialogue/dialogue_buttons.h"

#include <algorithm>
#include <array>

#include "systems/crisis_profile.h"
#include "systems/state_math.h"

namespace Tollvane::DialogueButtons {
namespace {

constexpr std::string_view kSpent = "今日已尽";

CrisisProfile CrisisOf(TollvaneGame& game) {
  return StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), game.CanJudge());
}

bool IsCrisis(const CrisisProfile& crisis) {
  return crisis.RiskLevel >= 3 || crisis.MoodStage == CommunityMoodStage::Tearing ||
         crisis.MoodStage == CommunityMoodStage::Collapse;
}

/// Pressed sinks 32% of the way to opaque black.
PulsingButtonStyle Style(PanelColour normal, PanelColour highlighted, float pulseScale) {
  PulsingButtonStyle style{.normal = normal, .highlighted = highlighted, .pressed = MoveTowards(normal, kBlack, 0.32f)};
  // A scale of 1 or less, such as the 0 passed for a still button, leaves the pulse fields at
  // their defaults.
  if (pulseScale > 1) {
    style.pulses = true;
    style.pulseScale = pulseScale;
    style.pulseDuration = 0.42f;
    style.pulseReturnDuration = 0.56f;
  }
  return style;
}

PulsingButtonStyle SpentStyle() {
  return Style({0.34f, 0.32f, 0.28f, 0.82f}, {0.42f, 0.39f, 0.34f, 0.88f}, 0);
}

struct TypeColours {
  std::string_view type;
  PanelColour head;
  PanelColour body;
};

constexpr std::array<TypeColours, 4> kTypeColours{{
    {"elder", {0.92f, 0.78f, 0.62f, 1}, {0.48f, 0.48f, 0.42f, 1}},
    {"child", {1, 0.80f, 0.60f, 1}, {0.48f, 0.70f, 0.56f, 1}},
    {"woman", {0.98f, 0.76f, 0.62f, 1}, {0.66f, 0.42f, 0.50f, 1}},
    {"girl", {1, 0.74f, 0.66f, 1}, {0.72f, 0.48f, 0.64f, 1}},
}};
constexpr TypeColours kAnyType{"", {0.96f, 0.79f, 0.58f, 1}, {0.36f, 0.55f, 0.48f, 1}};

// Returns a reference to constants with static lifetime, so the caller may hold on to it. A type
// without a row, such as "youth", gets kAnyType.
const TypeColours& ColoursOf(std::string_view ordinaryType) {
  for (const TypeColours& row : kTypeColours) {
    if (row.type == ordinaryType) return row;
  }
  return kAnyType;
}

}  // namespace

bool IsCrisis(TollvaneGame& game) {
  return IsCrisis(CrisisOf(game));
}

std::string BuildTalkButtonLabel(TollvaneGame& game, const DialogueArgs& args) {
  if (!game.CanSpendDayAction()) return std::string(kSpent);
  if (!args.ordinary) return "交谈(花一手)";
  return IsCrisis(game) ? "先听他说" : "听他说(记住他)";
}

std::string BuildInspectButtonLabel(TollvaneGame& game, std::string_view sceneId) {
  if (!game.CanSpendDayAction()) return std::string(kSpent);
  if (!sceneId.empty() && game.HasVisitedSceneToday(sceneId)) return "此处已看";
  const CrisisProfile crisis = CrisisOf(game);
  // Urgency here is not the same test as IsCrisis: it counts food but not the mood. With risk 1
  // and half a day of food the label is urgent, while InspectButtonStyle turns to its crisis look
  // only by risk or mood.
  return crisis.RiskLevel >= 3 || crisis.FoodDays < 1 ? "看现场(抢这一刻)" : "看现场(花一手)";
}

bool CanTalk(const TollvaneGame& game, const DialogueArgs& args) {
  return game.CanSpendDayAction() && (!args.characterId.empty() || args.ordinary);
}

// An empty sceneId skips the visited test, so a job without a site stays open to inspection while
// day actions remain.
bool CanInspect(const TollvaneGame& game, const DialogueArgs& args) {
  return game.CanSpendDayAction() && !args.jobId.empty() &&
         (args.sceneId.empty() || !game.HasVisitedSceneToday(args.sceneId));
}

PulsingButtonStyle TalkButtonStyle(TollvaneGame& game, const DialogueArgs& args) {
  if (!game.CanSpendDayAction()) return SpentStyle();
  if (!args.ordinary) return Style({0.34f, 0.47f, 0.78f, 1}, {0.48f, 0.60f, 0.90f, 1}, 0);
  if (IsCrisis(game)) return Style({0.78f, 0.46f, 0.13f, 1}, {0.96f, 0.60f, 0.18f, 1}, 1.02f);
  return Style({0.32f, 0.58f, 0.25f, 1}, {0.45f, 0.72f, 0.34f, 1}, 1.012f);
}

PulsingButtonStyle InspectButtonStyle(TollvaneGame& game) {
  if (!game.CanSpendDayAction()) return SpentStyle();
  if (IsCrisis(game)) return Style({0.66f, 0.18f, 0.10f, 1}, {0.88f, 0.22f, 0.12f, 1}, 1.018f);
  return Style({0.68f, 0.42f, 0.16f, 1}, {0.88f, 0.56f, 0.20f, 1}, 0);
}

AvatarColours BuildAvatarColours(const DialogueArgs& args) {
  const TypeColours& type = ColoursOf(args.ordinaryType);
  if (args.ordinary) return {{0.96f, 0.82f, 0.58f, 1}, type.head, type.body};
  // A named character gets a fixed body colour; only the head still follows ordinaryType.
  return {{0.95f, 0.75f, 0.48f, 1}, type.head, {0.36f, 0.55f, 0.48f, 1}};
}

std::string BuildDisplayName(const TollvaneGame* game, const DialogueArgs& args) {
  if (!args.speakerName.empty()) return args.speakerName;
  if (!args.characterId.empty() && game != nullptr) {
    // An id that is not among the active characters falls through to the generic names below.
    if (const RuntimeCharacter* character = DialogueLines::FindRuntimeCharacter(*game, args.characterId))
      return character->revealed ? character->trueName : character->alias;
  }
  return args.ordinary ? "寨中人" : "来客";
}

VoiceCue BuildVoiceCue(const TollvaneGame* game, const DialogueArgs& args, int renderedCount) {
  VoiceCue cue;
  cue.voiceType = args.ordinary ? args.ordinaryType : DialogueLines::ResolveCharacterVoiceType(game, args.characterId);
  cue.tone = args.ordinary ? GameFeedbackTone::Neutral : GameFeedbackTone::Gain;
  // One more pulse for each full 22 characters, at least 2 and at most 6 for an ordinary person or
  // 7 for a named one: 21 gives 2, 44 gives 3, 110 gives 6, and 132 gives 7 or the ordinary cap of
  // 6.
  cue.pulses = renderedCount < 22 ? 2 : std::min(renderedCount / 22 + 1, args.ordinary ? 6 : 7);
  cue.interval = args.ordinary ? 0.145f : 0.128f;
  return cue;
}

std::string BuildVoiceKey(const DialogueArgs& args, std::string_view body) {
  return args.characterId + "|" + args.speakerName + "|" + std::string(body);
}

}  // namespace Tollvane::DialogueButtons
