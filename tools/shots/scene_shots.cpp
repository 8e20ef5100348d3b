#include <array>
#include <string>
#include <string_view>

#include "app/tollvane_app.h"
#include "data/design_database.h"
#include "game/manager/game_manager.h"
#include "played/played_game.h"
#include "shots/shot_book.h"
#include "systems/flag_list.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/intel/intel_window.h"
#include "ui/panels/work_scene/work_scene_window.h"

namespace Tollvane {
namespace {

struct Site {
  std::string_view id;
  std::string_view sparseShot;
  std::string_view fullShot;
  std::string_view job;        ///< a job done on the site, for the named people
  std::string_view specialty;  ///< a trade that belongs there, for the remembered ones; empty for none
};

constexpr std::array<Site, 6> kSites{{
    {"hunting", "scene_hunting", "scene_hunting_full", "hunt", "hunt"},
    {"field", "scene_field", "scene_field_full", "farm", "farm"},
    {"workshop", "scene_workshop", "scene_workshop_full", "lumber", "lumber"},
    {"wall", "scene_wall", "scene_wall_full", "patrol", "patrol"},
    {"gate", "scene_gate", "scene_gate_full", "pacify", ""},
    {"council", "scene_council", "scene_council_full", "rest", ""},
}};

/// Day 1 after the gate is dealt with and the default plan is made: the time when sites are visited.
void BeginTheDay(PlayedGame& game) {
  game.Step(1.0);
  GameManager& manager = game.App().Game();
  manager.AcceptAllArrivals();
  manager.AssignDefaults();
  game.Step(0.2);
}

/// The popups that the day's operations raised are read and put away, so that the window shown is not hidden
/// under them; each close may bring the next one up.
void DismissPopups(PlayedGame& game) {
  for (int i = 0; i < 400 && game.App().UI().IsOpen<GainPopupWindow>(); ++i) {
    game.App().UI().Close<GainPopupWindow>();
    game.Step(1.0 / 60);
  }
}

void ShowSite(PlayedGame& game, std::string_view siteId) {
  DismissPopups(game);
  game.App().UI().Open<WorkSceneWindow>(WorkSceneArgs(std::string(siteId), true));
  game.Step(4.0);  // past the opening, and past the passing notices of the morning
}

/// Eight people on the site: the whole stockade's named people sent there, the first of them carrying the red
/// key's payoff, and, where the trade belongs, three remembered ordinary people, one of whom the player listened
/// to. The state is written directly: no plan of
/// the rules puts a whole roster on one site this early.
void CrowdSite(PlayedGame& game, const Site& site) {
  TollvaneGame& rules = game.App().Game().Game();
  GameState& state = rules.MutableState();
  const std::vector<CharacterDef>& roster = rules.Database().Characters();
  const int named = site.specialty.empty() ? 8 : 5;
  state.activeCharacters.clear();
  for (int i = 0; i < named && i < static_cast<int>(roster.size()); ++i) {
    const CharacterDef& def = roster[static_cast<std::size_t>(i)];
    state.activeCharacters.push_back({.id = def.id,
                                      .alias = def.alias,
                                      .trueName = def.trueName,
                                      .currentJob = std::string(site.job),
                                      .revealed = i % 2 == 0,
                                      .trust = i,
                                      .clue = 1});
  }
  state.flags.push_back("forbidden.recruit.payoff.pending." + state.activeCharacters.front().id);
  if (site.specialty.empty()) return;
  constexpr std::array<std::string_view, 3> kNames{"石头娘", "阿满", "老柯"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    state.ordinaryNotables.push_back(
        {.id = "ordinary.shot." + std::to_string(i),
         .alias = std::string(kNames[i]),
         .specialty = std::string(site.specialty),
         .lastSeenDay = 1,
         .attention = 2,
         .lastNote = i == 0 ? "白天你听" + std::string(kNames[i]) + "说过：锅里有没有米，妇人最先知道。" : ""});
  }
}

/// Plays days through the game's own operations, a plain player's day: take everyone in, the default plan, work
/// on the fields, night, then the first judgement, until the given day or the end of the run.
void PlayUntilDay(PlayedGame& game, int day) {
  GameManager& manager = game.App().Game();
  for (int step = 0; step < 400; ++step) {
    TollvaneGame& rules = manager.Game();
    if (rules.State().day >= day && rules.CanAssignJobs()) return;
    if (rules.State().phase == GamePhase::Ended) return;
    if (rules.CanHandleArrivals()) {
      manager.AcceptAllArrivals();
    } else if (rules.CanJudge()) {
      manager.ChooseJudgement(0);
    } else if (rules.CanAssignJobs() && rules.State().timeSlot == 0) {
      manager.AssignDefaults();
      manager.WorkPersonally("field");
    } else if (rules.CanResolveNight()) {
      manager.ResolveNight();
    } else {
      manager.SpendIdleTime();
    }
    game.Step(0.05);
    DismissPopups(game);
  }
}

}  // namespace

void AddSceneShots(std::vector<Shot>& shots) {
  for (const Site& site : kSites) {
    shots.push_back({site.sparseShot, [&site](PlayedGame& game) {
                       BeginTheDay(game);
                       ShowSite(game, site.id);
                     }});
    shots.push_back({site.fullShot, [&site](PlayedGame& game) {
                       BeginTheDay(game);
                       CrowdSite(game, site);
                       ShowSite(game, site.id);
                     }});
  }
  // The wall's crowd, every named worker carrying the red key's payoff, calls the player over: the longest
  // body there is, the payoff, who the person is, the hook, the numbers and the record.
  shots.push_back({"dialogue_long", [](PlayedGame& game) {
                     BeginTheDay(game);
                     CrowdSite(game, kSites[3]);
                     GameState& state = game.App().Game().Game().MutableState();
                     for (const RuntimeCharacter& character : state.activeCharacters)
                       AddFlagOnce(state.flags, "forbidden.recruit.payoff.pending." + character.id);
                     DismissPopups(game);
                     game.App().UI().Open<WorkSceneWindow>(WorkSceneArgs("wall", false));
                     game.Step(3.0);
                   }});
  // A remembered farming woman at the fields, not yet listened to: her portrait and the pulsing listen button.
  shots.push_back({"dialogue_ordinary", [](PlayedGame& game) {
                     BeginTheDay(game);
                     CrowdSite(game, kSites[1]);
                     ShowSite(game, "field");
                     game.Tap("Window/WorkSceneWindow/ActorButton6");
                     game.Step(3.0);
                   }});
  shots.push_back({"intel_day24", [](PlayedGame& game) {
                     game.Step(1.0);
                     PlayUntilDay(game, 24);
                     DismissPopups(game);
                     game.App().UI().Open<IntelWindow>();
                     game.Step(6.0);  // past the morning's curtain and notices
                   }});
}

}  // namespace Tollvane
