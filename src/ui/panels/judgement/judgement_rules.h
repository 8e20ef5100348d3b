#pragma once

#include <string>
#include <string_view>

#include "systems/crisis_profile.h"
#include "ui/panels/panel_colour.h"

namespace Tollvane {

struct JudgementChoiceDef;
struct JudgementDef;

/// What the judgement window says about each choice and how it dresses it. These weigh a choice for the player's
/// eye; the rules weigh judgements for the report by their own tests, which differ on purpose.
namespace JudgementWindowRules {

inline constexpr int kChoiceButtonCount = 4;

/// How a choice is dressed: its caption notes, colours and pulse.
enum class ChoiceWeight : int { Neutral = 0, HeavyCost = 1, WarmHold = 2, Forbidden = 3 };

/// A choice that holds people together, by words of its label and warning.
bool IsWarmJudgementChoice(std::string_view label, std::string_view warning);
/// A label that names a hard measure (expelling, cutting rations, executing, ...).
bool IsEmotionallyHeavyJudgementChoice(std::string_view label);
/// The choice's kind; a null choice is neutral.
ChoiceWeight GetChoiceWeight(const JudgementChoiceDef* choice);

/// The red-key caption's label: every "危险：" removed, "危险裁断" for an empty label.
std::string GetForbiddenChoiceLabel(std::string_view label);
/// How the crowd takes this choice of this judgement.
std::string BuildChoiceCrowdReaction(const JudgementChoiceDef* choice, std::string_view judgementId);
/// The choice button's caption: number and label, then availability, weight, warning, crowd and confirmation notes.
std::string BuildChoiceButtonLabel(const JudgementChoiceDef& choice, std::string_view judgementId, int index,
                                   bool available, bool armed);
/// "人群压力：" and the line of the judgement or the crisis; empty without a judgement.
std::string BuildCrowdPressureLine(const JudgementDef* judgement, const CrisisProfile& crisis);
/// The text above the choices: the crisis danger line and what a judgement moves.
std::string BuildChoicesText(const CrisisProfile& crisis);

/// How many choice buttons show for a judgement: its choices, at most four; none for an absent list.
int ShownChoiceCount(const JudgementDef& judgement);

using Colour = PanelColour;

struct ButtonStyle {
  Colour normal;
  Colour highlighted;
  Colour pressed;
  float pulseScale = 1;  ///< 1: no pulse
  float pulseHalfPeriod = 0;
  bool offset = false;  ///< placed off its base by `GetForbiddenButtonOffset`
};

/// Colours and motion of a choice of this weight.
ButtonStyle GetButtonStyle(ChoiceWeight weight);

struct Offset {
  float x = 0, y = 0;

  friend bool operator==(const Offset&, const Offset&) = default;
};

/// Where a forbidden button sits off its base, so that it never waits in the same place twice in a row.
Offset GetForbiddenButtonOffset(int choiceIndex, int day, int forbiddenButtonCount);

/// The crowd text's colour: red once the crisis risk is above 2, else dark brown.
Colour CrowdTextColour(const CrisisProfile& crisis);

inline constexpr std::string_view kEmptyTitle = "暂无待裁断事项";
inline constexpr std::string_view kEmptyChoicesText = "夜间报告中出现重大矛盾时，会在这里形成裁断。";
inline constexpr std::string_view kArmedCrowdText =
    "二次确认：你已经碰到那个不该按的键。再按一次，火边就会知道这不是误触。";
inline constexpr Colour kArmedCrowdColour{0.72f, 0.04f, 0.02f, 1};
inline constexpr std::string_view kArmedNoticeTitle = "危险选项悬停";
inline constexpr std::string_view kArmedNoticeBody =
    "你已经碰到那个不该按的键。\n再按一次才会执行；火边有人把眼睛移开。";
inline constexpr std::string_view kArmedNoticeAshengLine =
    "这不是误触就能抹掉的事。再按一次，锅边的人都会知道你选了哪条路。";
inline constexpr std::string_view kArmedNoticeStrategistLine = "我先声明，这种主意我只敢在心里想，不敢承认是我出的。";
inline constexpr float kArmedPulseScale = 1.035f;
inline constexpr float kArmedPulseHalfPeriod = 0.44f;

}  // namespace JudgementWindowRules
}  // namespace Tollvane
