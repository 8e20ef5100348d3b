#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "runtime/daily_report.h"
#include "shots/shot_book.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/feedback_overlay.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/feedback/night_report_panel.h"

namespace Tollvane {
namespace {

TollvaneGame& RulesOf(PlayedGame& game) {
  return game.App().Game().Game();
}

// The start's tutorial skipped, as a player who knows the game does.
void SkipTutorial(PlayedGame& game) {
  game.Tap("Panel/MainPagePanel/OpeningTutorialOverlay/Panel/SkipButton");
  game.Step(0.3);
}

// Each popup of the overlay's queue closed in turn, as a player reads them away.
void ReadAwayPopups(PlayedGame& game) {
  UIManager& ui = game.App().UI();
  for (int guard = 0; guard < 20 && ui.IsOpen<GainPopupWindow>(); ++guard)
    ui.Close<GainPopupWindow>();
}

// The arrivals taken in, the default jobs, an hour of upkeep, the state pressed as `prepare` says, then the
// night, with its popups read away.
void PlayANight(PlayedGame& game, const std::function<void(GameState&, int)>& prepare) {
  SkipTutorial(game);
  GameManager& manager = game.App().Game();
  manager.AcceptAllArrivals();
  manager.AssignDefaults();
  manager.SpendIdleTime();
  prepare(RulesOf(game).MutableState(), RulesOf(game).SeasonLengthDays());
  manager.ResolveNight();
  ReadAwayPopups(game);
}

// The stockade in the day's work, at a chosen pressure: panic and morale set the risk and the mood.
void SetPressure(PlayedGame& game, int panic, int morale) {
  GameState& state = RulesOf(game).MutableState();
  state.phase = GamePhase::DayAssignment;
  state.pendingArrivals.clear();
  state.timeSlot = 1;
  state.resources.food = 900;
  state.metrics.panic = panic;
  state.metrics.morale = morale;
  state.metrics.order = 80;
  state.metrics.defense = 60;
}

// The overlay over a night's report, so that the darkening shows on a page of text.
Shot OverlayAtRisk(std::string_view name, int panic, int morale) {
  return {name, [panic, morale](PlayedGame& game) {
            PlayANight(game, [](GameState&, int) {});
            game.App().UI().Open<NightReportPanel>();
            game.App().UI().Open<FeedbackOverlay>();
            game.Step(5.0);
            SetPressure(game, panic, morale);
            game.App().Events().Publish(GameStateChanged{RulesOf(game).State()});
            game.Step(3.0);  // past the transition's flash and shake, and the curtain of the day's work
          }};
}

// The three passing banners at once over the day: the report pulse of a grave night, a wound carved into the
// stockade's memory and the toast of a save, each caught fully shown.
Shot OverlayBanners() {
  return {"overlay_banners", [](PlayedGame& game) {
            SkipTutorial(game);
            TollvaneGame& rules = RulesOf(game);
            SetPressure(game, 30, 70);
            const MemoryScarState wound{.day = rules.State().day,
                                        .title = "空着的铺位",
                                        .body = "她没有回来。此前，她替你守过一夜寨门。",
                                        .tone = "loss"};
            std::vector<MemoryScarState>& scars = rules.MutableState().memoryScars;
            scars.insert(scars.begin(), wound);
            game.App().Events().Publish(GameStateChanged{rules.State()});
            game.Step(1.6);  // the curtain of the day's work gone, the mark still up
            DailyReport grave;
            grave.day = rules.State().day;
            grave.Add("Work", "后山坟坡上多了新土，有人说夜里听见了铲子声。");
            game.App().Events().Publish(ReportCreated{std::make_shared<DailyReport>(grave), false});
            game.App().Game().SaveGame();
            ReadAwayPopups(game);
            game.Step(0.6);
          }};
}

// A night played from a fresh start; its report is read once typed out and the reader let go.
Shot NightShot(std::string_view name, std::function<void(GameState&, int seasonLength)> prepare) {
  return {name, [prepare = std::move(prepare)](PlayedGame& game) {
            PlayANight(game, prepare);
            game.App().UI().Open<NightReportPanel>();
            game.Step(5.0);
          }};
}

// A bare larder after two days of hunger, panic high and order all but gone.
void StarvingNight(GameState& state, int) {
  state.resources.food = 0;
  state.starvationDays = 2;
  state.metrics.panic = 82;
  state.metrics.order = 14;
}

}  // namespace

void AddOverlayShots(std::vector<Shot>& shots) {
  shots.push_back(OverlayAtRisk("overlay_risk0", 10, 80));
  shots.push_back(OverlayAtRisk("overlay_risk1", 45, 80));
  shots.push_back(OverlayAtRisk("overlay_risk2", 75, 80));
  shots.push_back(OverlayAtRisk("overlay_risk3", 75, 5));
  shots.push_back(OverlayBanners());

  shots.push_back(NightShot("report_calm", [](GameState& state, int) {
    state.resources.food = 400;
    state.metrics.morale = 82;
    state.metrics.order = 80;
    state.metrics.panic = 4;
  }));
  shots.push_back(NightShot("report_deadly", StarvingNight));
  // The longest page there is: nine entries of the starving night on the report's second page.
  shots.push_back({"report_long", [](PlayedGame& game) {
                     NightShot("", StarvingNight).play(game);
                     game.Tap("Window/NightReportPanel/NextButton");
                     game.Step(5.0);
                   }});
  shots.push_back(NightShot("report_final", [](GameState& state, int seasonLength) {
    state.day = seasonLength;
    state.metrics.defense = 80;
  }));
}

}  // namespace Tollvane
