#include <string>

#include "app/tollvane_app.h"
#include "platform/ui/rect_transform.h"
#include "played/played_game.h"
#include "shots/shot_book.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/opening/opening_cinematic_window.h"

namespace Tollvane {

namespace {

constexpr std::string_view kLongBody =
    "入夜点名，寨里少了两个声音。东墙下的柴棚塌了一角，压伤了守夜的老周；南坡的粮窖漏了雨，湿了半袋粟。"
    "人口 -2，粮 -14，恐慌 +6，秩序 -3。\n阿笙把剩下的粟摊在火边烘，说明天的粥只能再稀一些。"
    "贺半策清点了守夜的名册，发现有人替别人应了名——这件事不查，明晚还会有人替死人应名。";

/// One popup of a tone: short with its own words only, or long with the guides' banter, the person concerned and
/// all three buttons.
struct PopupShot {
  std::string_view name;
  std::string_view longName;
  GameFeedbackTone tone;
  std::string_view title;
  std::string_view shortBody;
};
constexpr PopupShot kPopupShots[] = {
    {"popup_neutral", "popup_neutral_long", GameFeedbackTone::Neutral, "存档", "这一刻的火、粮和人心已经记下。"},
    {"popup_gain", "popup_gain_long", GameFeedbackTone::Gain, "猎队回寨", "猎队扛回一头野猪。粮 +18，民心 +3。"},
    {"popup_loss", "popup_loss_long", GameFeedbackTone::Loss, "粮窖漏雨", "南坡的粮窖漏了雨。粮 -9。"},
    {"popup_danger", "popup_danger_long", GameFeedbackTone::Danger, "入夜点名", "点名时少了一个人。人口 -1，恐慌 +4。"},
};

GainPopupArgs LongPopup(const PopupShot& shot) {
  return {.title = std::string(shot.title),
          .body = std::string(kLongBody),
          .tone = shot.tone,
          .primaryActionLabel = "去寨门看看",
          .showJudgementButton = true,
          .ashengLine = "粥还能撑一晚，人心撑不撑得住，要看你明天先去哪里。",
          .strategistLine = "替人应名的事，查出来是一桩罪，不查是一桩祸。",
          .subjectLines = {"老周：墙是我没看住，别让孩子们夜里靠近柴棚。", "老周：我腿还能走，明早还能去挑水。"},
          .subjectActionLabel = "听老周说",
          .primaryActionDanger = shot.tone == GameFeedbackTone::Danger,
          .primaryAction = [] {}};
}

/// The first dawn greets a new player with the tutorial; the player has already read it in these pictures.
void PassTheTutorial(PlayedGame& game) {
  game.Step(0.5);
  const RectTransform* canvas = game.App().UI().CanvasRoot();
  GameObject* tutorial = canvas ? canvas->Owner().FindDescendant("OpeningTutorialOverlay") : nullptr;
  GameObject* skip = tutorial && tutorial->ActiveInHierarchy() ? tutorial->Find("Panel/SkipButton") : nullptr;
  if (skip) game.Tap(*skip);
}

void ShowPopup(PlayedGame& game, GainPopupArgs args, int waiting) {
  PassTheTutorial(game);
  auto& popup = game.App().UI().Open<GainPopupWindow>(std::move(args));
  popup.SetPendingModalCount(waiting);
  game.Step(6.0);  // past the typing of the longest body and the guides' lines
}

}  // namespace

void AddPopupShots(std::vector<Shot>& shots) {
  for (const PopupShot& shot : kPopupShots) {
    shots.push_back(
        {shot.name, [&shot](PlayedGame& game) {
           ShowPopup(game, {.title = std::string(shot.title), .body = std::string(shot.shortBody), .tone = shot.tone},
                     0);
         }});
    shots.push_back({shot.longName, [&shot](PlayedGame& game) { ShowPopup(game, LongPopup(shot), 2); }});
  }
  // A long body alone: the widest layout, scrolling inside its clipped box.
  shots.push_back(
      {"popup_long_plain", [](PlayedGame& game) {
         ShowPopup(game, {.title = "夜里的账", .body = std::string(kLongBody) + "\n" + std::string(kLongBody)}, 0);
       }});
  // A danger popup in its first moment: the close button held, the body still being typed.
  shots.push_back({"popup_danger_locked", [](PlayedGame& game) {
                     PassTheTutorial(game);
                     game.App().UI().Open<GainPopupWindow>(LongPopup(kPopupShots[3]));
                     game.Step(0.3);
                   }});
  // The illustrated opening, in the middle of each of its five pages (the video is not shipped).
  static constexpr std::string_view kBeatNames[] = {"opening_beat1", "opening_beat2", "opening_beat3", "opening_beat4",
                                                    "opening_beat5"};
  for (int beat = 0; beat < 5; ++beat) {
    shots.push_back({kBeatNames[beat], [beat](PlayedGame& game) {
                       PassTheTutorial(game);
                       OpeningCinematicWindow::Play(game.App(), nullptr, true);
                       double at = 0.05;
                       for (int i = 0; i < beat; ++i)
                         at += GetFallbackBeats()[static_cast<std::size_t>(i)].Duration;
                       game.Step(at + 3.6);  // the body typed, the art faded in
                     }});
  }
}

}  // namespace Tollvane
