#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/messages.h"

namespace Tollvane {

/// What the result popup shows and offers. Every field starts empty, false or Neutral; an empty text takes the
/// popup's own default. Build it with designated initialisers and open it with
/// `UI().Open<GainPopupWindow>(GainPopupArgs{...})`.
struct GainPopupArgs {
  std::string title;  ///< empty shows "变化"; "带入寨中" in it turns the guides to a newcomer brought in
  std::string body;  ///< typed out; empty types "状态已更新。"; its length picks the layout, its words the aftertaste
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  std::string primarySceneId;              ///< non-empty: the right button goes to this scene (wins over primaryAction)
  std::string primaryActionLabel;          ///< empty: "去现场看看" for a scene, "确认" for an action
  bool showAssignmentButton = false;       ///< the left button opens the job assignment book (last choice)
  std::string assignmentActionLabel;       ///< empty: "打开分工册"
  bool showJudgementButton = false;        ///< the left button opens the judgement window (second choice)
  std::string judgementActionLabel;        ///< empty: "处理裁断"
  std::string ashengLine;                  ///< 阿笙's first line in the banter
  std::string strategistLine;              ///< 贺半策's first line in the banter
  std::string subjectLine;                 ///< the person concerned, when subjectLines has no entries
  std::vector<std::string> subjectLines;   ///< lines of the person concerned
  std::string subjectActionLabel;          ///< the listen button of the person concerned
  bool showSecondaryActionButton = false;  ///< with a secondaryAction, the left button runs it (first choice)
  std::string secondaryActionLabel;        ///< empty: "再选"
  bool primaryActionDanger = false;        ///< right button in the danger skin; the guides speak of the risk
  bool secondaryActionDanger = false;      ///< left button in the danger skin when it runs secondaryAction
  std::function<void()> primaryAction;     ///< run by the right button when there is no scene
  std::function<void()> secondaryAction;   ///< run by the left button in its secondary use
  std::string closeLabel;                  ///< the close button once free; empty gives the tone's label
  std::function<void()> closeAction;       ///< run after the close button has closed the popup
};

}  // namespace Tollvane
