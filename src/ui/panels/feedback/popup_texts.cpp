/*
 * Holds the wording, colours and layout choices of the feedback popup as pure functions of its
 * tone, body and button request. Text given by the caller wins; otherwise a keyed text is looked
 * up with a built-in fallback. Buttons are resolved in two steps: a Choose function settles what
 * the button is for, and the result is then passed to the label and tone functions, so these must
 * receive the same request. The tables are indexed by enum value and have to keep the order of
 * their enums.
 */
#include "ui/panels/feedback/popup_texts.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/text_format.h"
#include "core/utf8.h"
#include "ui/panels/feedback/feedback_ui_text.h"

namespace Tollvane {
namespace {

// A value outside 0 to 3 is treated as neutral, which keeps the table lookups within bounds.
std::size_t ToneIndex(GameFeedbackTone tone) {
  const int value = static_cast<int>(tone);
  return value >= 0 && value <= 3 ? static_cast<std::size_t>(value) : 0;
}

// Only an empty string counts as missing; a text of spaces is kept as the caller's own.
std::string OwnOr(std::string_view own, const TollvaneDesignDatabase* database, KeyedText fallback) {
  return own.empty() ? FeedbackUiText(database, fallback) : std::string(own);
}

// Empty words are not filtered out, so the size of each list must match the words it holds; a
// spare slot would be searched for as an empty word.
bool ContainsAny(std::string_view text, std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [text](std::string_view word) { return Utf8::Contains(text, word); });
}

constexpr KeyedText kDefaultTitle{"gain_popup.title.default", "变化"};
constexpr KeyedText kDefaultBody{"gain_popup.body.default", "状态已更新。"};

// By tone value: Neutral, Gain, Loss, Danger.
constexpr std::array<KeyedText, 4> kCloseLabels{{{"gain_popup.close.neutral", "确认"},
                                                 {"gain_popup.close.gain", "收下这点好处"},
                                                 {"gain_popup.close.loss", "把话咽下"},
                                                 {"gain_popup.close.danger", "压下这口气"}}};
constexpr std::array<std::string_view, 4> kBadgeLabels{"结果", "收获", "损失", "危机"};

constexpr std::array<std::string_view, 2> kFoodWords{"粮", "食"};
constexpr std::array<std::string_view, 3> kDeathWords{"人口 -", "普通人受害", "点名"};
constexpr std::array<std::string_view, 3> kPanicWords{"恐慌", "秩序", "天机"};
constexpr std::array<std::string_view, 5> kDangerLabelWords{"不收", "拒绝", "放弃", "赶走", "驱逐"};

// clang-format off
constexpr std::array<PopupToneColors, 4> kToneColors{{
    {{0.6f, 0.38f, 0.2f, 1}, {0.05f, 0.035f, 0.02f, 0.72f}, {0.34f, 0.2f, 0.08f, 1}, {1, 0.92f, 0.78f, 1}, 0.70f, 0.58f},
    {{0.34f, 0.57f, 0.28f, 1}, {0.02f, 0.08f, 0.03f, 0.72f}, {0.17f, 0.38f, 0.12f, 1}, {0.86f, 1, 0.72f, 1}, 0.38f, 0.66f},
    {{0.72f, 0.45f, 0.22f, 1}, {0.10f, 0.06f, 0.02f, 0.72f}, {0.56f, 0.28f, 0.06f, 1}, {1, 0.86f, 0.58f, 1}, 0.38f, 0.58f},
    {{0.72f, 0.16f, 0.13f, 1}, {0.08f, 0, 0, 0.72f}, {0.58f, 0.02f, 0.01f, 1}, {1, 0.74f, 0.68f, 1}, 0.38f, 0.76f},
}};
constexpr Color kCornerTarget{1, 0.86f, 0.52f, 1};

// By ActionButtonTone: Neutral, Positive, Danger.
constexpr std::array<ButtonColors, 3> kActionButtonColors{{
    {{0.28f, 0.5f, 0.7f, 1}, {0.42f, 0.62f, 0.82f, 1}, {0.16f, 0.3f, 0.48f, 1}},
    {{0.38f, 0.7f, 0.41f, 1}, {0.52f, 0.82f, 0.5f, 1}, {0.2f, 0.42f, 0.2f, 1}},
    {{0.72f, 0.14f, 0.1f, 1}, {0.88f, 0.25f, 0.18f, 1}, {0.42f, 0.04f, 0.03f, 1}},
}};

// Without banter, the first row whose length the body reaches.
struct DensityRow {
  // Inclusive lower bound: a body of exactly 80 units already takes the 80 row.
  int fromUnits;
  PopupBodyLayout layout;
};
// The rows must run from the longest bound down to 0, because the search stops at the first one
// reached. With 0 first, every body would get the roomy layout.
constexpr std::array<DensityRow, 3> kPlainDensities{{
    {160, {{0.265f, 0.155f, 0.735f, 0.825f}, {0.055f, 0.205f, 0.945f, 0.785f}, {0.055f, 0.145f, 0.945f, 0.195f}, {0.64f, 0.064f, 0.94f, 0.134f}, 14, 9, true}},
    {80, {{0.275f, 0.175f, 0.725f, 0.805f}, {0.055f, 0.215f, 0.945f, 0.78f}, {0.055f, 0.155f, 0.945f, 0.205f}, {0.64f, 0.07f, 0.94f, 0.14f}, 15, 10, true}},
    {0, {{0.285f, 0.2f, 0.715f, 0.79f}, {0.06f, 0.235f, 0.94f, 0.775f}, {0.06f, 0.165f, 0.94f, 0.22f}, {0.64f, 0.075f, 0.94f, 0.145f}, 17, 10, false}},
}};
constexpr PopupBodyLayout kBanterLayout{{0.245f, 0.125f, 0.755f, 0.85f}, {0.075f, 0.205f, 0.925f, 0.42f}, {0.055f, 0.145f, 0.945f, 0.195f}, {0.64f, 0.064f, 0.94f, 0.134f}, 14, 9, false};
// clang-format on
constexpr int kBanterSmallFontFrom = 120;
constexpr int kBanterScrollFrom = 80;

}  // namespace

std::string BuildPopupTitle(std::string_view title, const TollvaneDesignDatabase* database) {
  return OwnOr(title, database, kDefaultTitle);
}

std::string BuildPopupBody(std::string_view body, const TollvaneDesignDatabase* database) {
  return OwnOr(body, database, kDefaultBody);
}

// The body is searched only for gains and dangers; the other tones have one fixed line each.
std::string BuildPopupAftertasteLine(std::string_view body, GameFeedbackTone tone,
                                     const TollvaneDesignDatabase* database) {
  switch (tone) {
    case GameFeedbackTone::Gain:
      if (ContainsAny(body, kFoodWords)) {
        return FeedbackUiText(database,
                              {"gain_popup.aftertaste.gain.food", "余温：今晚的锅能多撑一口，笑声刚起又被咽回去。"});
      }
      return FeedbackUiText(database,
                            {"gain_popup.aftertaste.gain.default", "余温：这不是胜利，只是火边的人敢把背挺直一点。"});
    case GameFeedbackTone::Loss:
      return FeedbackUiText(database, {"gain_popup.aftertaste.loss", "余波：坏处还没完全显形，但人已经先记在心里。"});
    case GameFeedbackTone::Danger:
      // Death is tested before panic, so "人口 -1，恐慌 +5" gets the line about the roll call although
      // both lists match.
      if (ContainsAny(body, kDeathWords)) {
        return FeedbackUiText(
            database, {"gain_popup.aftertaste.danger.death", "余波：今晚点名会少一个声音，活着的人也会答得更轻。"});
      }
      if (ContainsAny(body, kPanicWords)) {
        return FeedbackUiText(database,
                              {"gain_popup.aftertaste.danger.panic", "余波：人群散得很快，坏消息已经学会自己找门缝。"});
      }
      return FeedbackUiText(
          database, {"gain_popup.aftertaste.danger.default", "余波：这件事会留到明天，留到每个人看你的眼神里。"});
    default:
      return FeedbackUiText(database, {"gain_popup.aftertaste.neutral", "余波：山寨把这件事记进今天。"});
  }
}

std::string BuildQueueHint(int pendingCount, const TollvaneDesignDatabase* database) {
  // With nothing waiting the hint is empty; with 2 pending the fallback reads "后面还有 2 件事要说".
  if (pendingCount <= 0) return {};
  return FormatText(FeedbackUiText(database, {"gain_popup.queue_hint", "后面还有 {0} 件事要说"}), pendingCount);
}

std::string_view GetToneBadgeLabel(GameFeedbackTone tone) {
  return kBadgeLabels[ToneIndex(tone)];
}

std::string GetPopupCloseButtonLabel(GameFeedbackTone tone, std::string_view closeLabel,
                                     const TollvaneDesignDatabase* database) {
  return OwnOr(closeLabel, database, kCloseLabels[ToneIndex(tone)]);
}

// The tones with a label here are those with a lock time above 0 in GetPopupCloseLockSeconds;
// change the two together.
std::string GetPopupCloseLockLabel(GameFeedbackTone tone, const TollvaneDesignDatabase* database) {
  if (tone == GameFeedbackTone::Loss) return FeedbackUiText(database, {"gain_popup.close.lock.loss", "先把话听完"});
  if (tone == GameFeedbackTone::Danger)
    return FeedbackUiText(database, {"gain_popup.close.lock.danger", "先压住这口气"});
  return {};
}

double GetPopupCloseLockSeconds(GameFeedbackTone tone) {
  if (tone == GameFeedbackTone::Loss) return 0.28;
  return tone == GameFeedbackTone::Danger ? 0.55 : 0.0;
}

double GetPopupTypingDelay(GameFeedbackTone tone) {
  return tone == GameFeedbackTone::Danger ? 0.026 : 0.014;
}

// With banter, 79 units stay still at size 14, 80 start to scroll and 120 also drop to size 13.
// Without banter, the length picks a whole row, so anchors, font size and scrolling change
// together.
PopupBodyLayout GetPopupBodyLayout(std::string_view body, bool hasBanter) {
  const int units = Utf8::Length(body);
  if (hasBanter) {
    PopupBodyLayout layout = kBanterLayout;
    if (units >= kBanterSmallFontFrom) layout.fontSize = 13;
    layout.scrolling = units >= kBanterScrollFrom;
    return layout;
  }
  for (const DensityRow& row : kPlainDensities) {
    if (units >= row.fromUnits) return row.layout;
  }
  // The last row starts at 0, so the loop has already returned for any real length; this covers
  // the end of the function.
  return kPlainDensities.back().layout;
}

Anchors PlaceQueueHintAnchors(Anchors layoutHint, bool rightButtonShown) {
  // The strip between the buttons' lower edge (0.065) and the panel's, clear of the bottom right flourish.
  if (rightButtonShown) return {layoutHint.xMin - 0.04f, 0.012f, 0.9f, 0.058f};
  return layoutHint;
}

const PopupToneColors& GetPopupToneColors(GameFeedbackTone tone) {
  return kToneColors[ToneIndex(tone)];
}

Color GetPopupCornerColor(GameFeedbackTone tone) {
  const PopupToneColors& colors = GetPopupToneColors(tone);
  // A blend of 0 keeps the header colour and 1 gives the target. A header red of 0.5 with a blend
  // of 0.4 becomes 0.5 + (1 - 0.5) * 0.4 = 0.7. The alpha is then replaced, so the blend has no
  // say in it.
  Color corner = colors.header + (kCornerTarget - colors.header) * colors.cornerBlend;
  corner.a = colors.cornerAlpha;
  return corner;
}

const ButtonColors& GetActionButtonColors(ActionButtonTone tone) {
  // As with the popup tones, an unknown value falls back to the neutral colours.
  const int value = static_cast<int>(tone);
  return kActionButtonColors[value >= 0 && value <= 2 ? static_cast<std::size_t>(value) : 0];
}

// A scene id wins over an action when both are given.
PopupPrimaryUse ChoosePopupPrimaryUse(std::string_view primarySceneId, bool hasPrimaryAction) {
  if (!primarySceneId.empty()) return PopupPrimaryUse::Scene;
  return hasPrimaryAction ? PopupPrimaryUse::Action : PopupPrimaryUse::Hidden;
}

std::string GetPopupPrimaryLabel(PopupPrimaryUse use, std::string_view label, const TollvaneDesignDatabase* database) {
  // A hidden button has no label, even if the caller supplied one.
  if (use == PopupPrimaryUse::Hidden) return {};
  if (use == PopupPrimaryUse::Scene) return OwnOr(label, database, {"gain_popup.action.scene", "去现场看看"});
  return OwnOr(label, database, {"gain_popup.action.primary", "确认"});
}

// The secondary choice needs both its flag and an action. With the flag set but no action, the
// request falls through to judgement and then to assignment, so one button serves whichever comes
// first.
PopupSecondaryUse ChoosePopupSecondaryUse(const PopupSecondaryRequest& request) {
  if (request.showSecondary && request.hasSecondaryAction) return PopupSecondaryUse::Secondary;
  if (request.showJudgement) return PopupSecondaryUse::Judgement;
  return request.showAssignment ? PopupSecondaryUse::Assignment : PopupSecondaryUse::Hidden;
}

std::string GetPopupSecondaryLabel(PopupSecondaryUse use, const PopupSecondaryRequest& request,
                                   const TollvaneDesignDatabase* database) {
  switch (use) {
    case PopupSecondaryUse::Secondary:
      return OwnOr(request.secondaryLabel, database, {"gain_popup.action.secondary", "再选"});
    case PopupSecondaryUse::Judgement:
      return OwnOr(request.judgementLabel, database, {"gain_popup.action.judgement", "处理裁断"});
    case PopupSecondaryUse::Assignment:
      return OwnOr(request.assignmentLabel, database, {"gain_popup.action.assignment", "打开分工册"});
    case PopupSecondaryUse::Hidden:
      break;
  }
  // Reached for a hidden button, and for any use without a case above.
  return {};
}

ActionButtonTone GetPopupSecondaryTone(PopupSecondaryUse use, const PopupSecondaryRequest& request) {
  if (use == PopupSecondaryUse::Judgement) return ActionButtonTone::Danger;
  // The wording alone can mark a choice as dangerous: "拒绝他" turns the button red without the flag.
  // The caller's label is tested, not the fallback, and an empty one does not count. An assignment
  // button stays neutral whatever the flag says.
  if (use == PopupSecondaryUse::Secondary && (request.secondaryDanger || IsDangerActionLabel(request.secondaryLabel))) {
    return ActionButtonTone::Danger;
  }
  return ActionButtonTone::Neutral;
}

bool IsDangerActionLabel(std::string_view label) {
  return !label.empty() && ContainsAny(label, kDangerLabelWords);
}

}  // namespace Tollvane
