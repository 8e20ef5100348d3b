#pragma once

#include <string>
#include <string_view>

#include "app/messages.h"
#include "platform/scene/geometry.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {

class TollvaneDesignDatabase;

/// The wording and the tone-driven choices of the result popup. Texts with a key come from the design data
/// when configured and not blank, else from their fallback.

/// The title shown: the popup's own, else "变化".
std::string BuildPopupTitle(std::string_view title, const TollvaneDesignDatabase* database);
/// The body shown and typed: the popup's own, else "状态已更新。".
std::string BuildPopupBody(std::string_view body, const TollvaneDesignDatabase* database);
/// The line under the body, chosen by tone and by the words of the popup's own body (before its default).
std::string BuildPopupAftertasteLine(std::string_view body, GameFeedbackTone tone,
                                     const TollvaneDesignDatabase* database);
/// "后面还有 3 件事要说" for three popups waiting; empty (the hint hidden) for none.
std::string BuildQueueHint(int pendingCount, const TollvaneDesignDatabase* database);
/// The tone's word on the badge: "收获", "损失", "危机" or "结果".
std::string_view GetToneBadgeLabel(GameFeedbackTone tone);

/// The close button's label once it is free: the popup's own, else the tone's.
std::string GetPopupCloseButtonLabel(GameFeedbackTone tone, std::string_view closeLabel,
                                     const TollvaneDesignDatabase* database);
/// The label while a bad outcome holds the close button; empty when the tone frees it at once.
std::string GetPopupCloseLockLabel(GameFeedbackTone tone, const TollvaneDesignDatabase* database);
/// How long the close button stays locked, in seconds of game time; 0 for a free one.
double GetPopupCloseLockSeconds(GameFeedbackTone tone);
/// Seconds between two typed units of the body: slower for danger.
double GetPopupTypingDelay(GameFeedbackTone tone);

/// How the popup lays out a body of its length, with or without the guides' banter.
struct PopupBodyLayout {
  Anchors panel, scroll, aftertaste, hint;
  int fontSize = 17;
  int minFontSize = 10;
  bool scrolling = false;
};
/// The layout for the popup's own body (its length in UTF-16 units) and whether the banter shows.
PopupBodyLayout GetPopupBodyLayout(std::string_view body, bool hasBanter);

/// Where the queue hint sits: where the layout puts it, or below the buttons while the right-hand button shows,
/// which would otherwise lie under the hint.
Anchors PlaceQueueHintAnchors(Anchors layoutHint, bool rightButtonShown);

/// The colours of one tone.
struct PopupToneColors {
  Color header, scrim, aftertaste, badge;
  float cornerBlend = 0;
  float cornerAlpha = 1;
};
const PopupToneColors& GetPopupToneColors(GameFeedbackTone tone);
/// A corner: the header colour moved toward a pale gold by the tone's blend, with the tone's corner alpha.
Color GetPopupCornerColor(GameFeedbackTone tone);

/// The skin of an action button.
enum class ActionButtonTone { Neutral = 0, Positive = 1, Danger = 2 };
struct ButtonColors {
  Color normal, highlighted, pressed;
};
const ButtonColors& GetActionButtonColors(ActionButtonTone tone);

/// What the right button does: open the popup's scene (which wins), run its action, or nothing (hidden).
enum class PopupPrimaryUse { Hidden, Scene, Action };
PopupPrimaryUse ChoosePopupPrimaryUse(std::string_view primarySceneId, bool hasPrimaryAction);
std::string GetPopupPrimaryLabel(PopupPrimaryUse use, std::string_view label, const TollvaneDesignDatabase* database);

/// What the left button does, first match: a second choice with its action, the judgement, the assignment book.
enum class PopupSecondaryUse { Hidden, Secondary, Judgement, Assignment };
struct PopupSecondaryRequest {
  bool showSecondary = false;
  bool hasSecondaryAction = false;
  std::string_view secondaryLabel;
  bool secondaryDanger = false;
  bool showJudgement = false;
  std::string_view judgementLabel;
  bool showAssignment = false;
  std::string_view assignmentLabel;
};
PopupSecondaryUse ChoosePopupSecondaryUse(const PopupSecondaryRequest& request);
std::string GetPopupSecondaryLabel(PopupSecondaryUse use, const PopupSecondaryRequest& request,
                                   const TollvaneDesignDatabase* database);
ActionButtonTone GetPopupSecondaryTone(PopupSecondaryUse use, const PopupSecondaryRequest& request);
/// A label that turns someone away ("不收", "拒绝", "放弃", "赶走", "驱逐") wears the danger skin.
bool IsDangerActionLabel(std::string_view label);

}  // namespace Tollvane
