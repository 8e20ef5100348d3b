#include <array>
#include <string>
#include <vector>

#include "app/tollvane_app.h"
#include "data/design_database.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "played/played_game.h"
#include "shots/shot_book.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/character/character_window.h"
#include "ui/panels/crafting/crafting_window.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/job_assignment/job_assignment_window.h"
#include "ui/panels/judgement/judgement_window.h"

namespace Tollvane {
namespace {

/// The opening and the first day's guide passed over, as a player who has seen them taps them away.
void SkipTheOpening(PlayedGame& game) {
  game.Step(0.5);
  if (game.Tap("System/OpeningCinematicWindow/SkipButton")) game.Step(0.5);
  if (game.Tap("Panel/MainPagePanel/OpeningTutorialOverlay/Panel/SkipButton")) game.Step(0.3);
}

/// Every popup read and closed, as a player does before turning to a window beneath.
void ReadPopups(PlayedGame& game) {
  for (int guard = 0; guard < 20 && game.App().UI().IsOpen<GainPopupWindow>(); ++guard)
    game.App().UI().Close<GainPopupWindow>();
  game.Step(0.1);
}

/// Past the gate: everybody at the door taken in, so the day's work can be given out.
void StartTheDay(PlayedGame& game) {
  SkipTheOpening(game);
  game.App().Game().AcceptAllArrivals();
  ReadPopups(game);
  game.Step(4.0);  // the overlay's curtain and memory mark of the new day fade away
}

/// A judgement on the table, as a night leaves one.
void PutJudgement(PlayedGame& game, std::string id) {
  SkipTheOpening(game);
  GameState& state = game.App().Game().Game().MutableState();
  state.phase = GamePhase::Judgement;
  state.pendingJudgementIds = {std::move(id)};
}

/// Late in the season: day 24, a full roster of the design's people at their jobs (the first one revealed, with
/// a face of his own), and ten ordinary people the stockade has come to know.
void FillTheSeason(PlayedGame& game) {
  SkipTheOpening(game);
  TollvaneGame& rules = game.App().Game().Game();
  GameState& state = rules.MutableState();
  state.day = 24;
  state.phase = GamePhase::DayAssignment;
  state.timeSlot = 2;
  const std::vector<CharacterDef>& people = rules.Database().Characters();
  const std::vector<JobDef>& jobs = rules.Database().Jobs();
  state.activeCharacters.clear();
  for (std::size_t i = 0; i < 8 && i < people.size(); ++i) {
    const CharacterDef& person = people[i];
    state.activeCharacters.push_back({.id = person.id,
                                      .alias = person.alias,
                                      .trueName = person.trueName,
                                      .currentJob = jobs[i % jobs.size()].id,
                                      .revealed = i == 0,
                                      .trust = static_cast<int>(i % 5),
                                      .suspicion = static_cast<int>((i * 3) % 5),
                                      .influence = static_cast<int>(i % 3),
                                      .clue = static_cast<int>(i % 4)});
  }
  constexpr std::array<std::string_view, 5> kSpecialties{"farm", "hunt", "lumber", "patrol", "cook"};
  state.ordinaryNotables.clear();
  for (int i = 0; i < 10; ++i) {
    state.ordinaryNotables.push_back({.id = "ordinary.shot." + std::to_string(i),
                                      .alias = "流民" + std::to_string(i + 1) + "号",
                                      .specialty = std::string(kSpecialties[static_cast<std::size_t>(i) % 5]),
                                      .attention = i % 4 + 1,
                                      .promoted = i == 2,
                                      .dead = i == 5,
                                      .lastNote = i % 3 == 0 ? "夜里替人守过一班门" : ""});
  }
  game.App().Game().PublishStateChanged(false);
  ReadPopups(game);
  game.Step(4.0);
}

}  // namespace

void AddTaskShots(std::vector<Shot>& shots) {
  // The register on the first day: every job of the season, the first person selected.
  shots.push_back({"jobs", [](PlayedGame& game) {
                     StartTheDay(game);
                     game.App().UI().Open<JobAssignmentWindow>();
                     game.Step(0.6);
                   }});
  // Four long choices, the red key's one armed by a first press.
  shots.push_back({"judgement_armed", [](PlayedGame& game) {
                     PutJudgement(game, "judge.protect_remembered_ordinary");
                     JudgementWindow& window = game.App().UI().Open<JudgementWindow>();
                     game.Step(0.6);
                     window.OnChoiceClicked(3);
                     ReadPopups(game);  // the danger notice, read
                     game.Step(2.0);
                   }});
  // The roster on the first day: a guide whose name is known, with a face of her own.
  shots.push_back({"characters", [](PlayedGame& game) {
                     StartTheDay(game);
                     game.App().UI().Open<CharacterWindow>();
                     game.Step(0.6);
                   }});
  // A day-24 dossier: a full roster, its first person revealed with his own portrait, eight ordinary people listed.
  shots.push_back({"characters_day24", [](PlayedGame& game) {
                     FillTheSeason(game);
                     game.App().UI().Open<CharacterWindow>();
                     game.Step(0.6);
                   }});
  // The register late in the season, its second page.
  shots.push_back({"jobs_day24", [](PlayedGame& game) {
                     FillTheSeason(game);
                     game.App().UI().Open<JobAssignmentWindow>();
                     game.Step(0.3);
                     game.Tap("Window/JobAssignmentWindow/NextButton");
                     game.Step(0.6);
                   }});
  // A judgement of two short choices, none of them the red key's.
  shots.push_back({"judgement_sparse", [](PlayedGame& game) {
                     PutJudgement(game, "judge.ran_min_killing");
                     game.App().UI().Open<JudgementWindow>();
                     game.Step(0.6);
                   }});
  // The workshop after the day's one order: every recipe waits for tomorrow.
  shots.push_back({"crafting_spent", [](PlayedGame& game) {
                     StartTheDay(game);
                     CraftingWindow& window = game.App().UI().Open<CraftingWindow>();
                     game.Step(0.6);
                     window.OnRecipeClicked(3);
                     ReadPopups(game);
                     game.Step(0.6);
                   }});
  // The workshop on the first day, before any order.
  shots.push_back({"crafting", [](PlayedGame& game) {
                     StartTheDay(game);
                     game.App().UI().Open<CraftingWindow>();
                     game.Step(0.6);
                   }});
}

}  // namespace Tollvane
