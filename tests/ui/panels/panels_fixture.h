#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/design_database.h"
#include "game/rules/tollvane_game.h"
#include "support/fixture_config.h"

// A small game for the screens' wording: the small design data with the sites the tests need.
namespace Tollvane::PanelsTest {

/// The small design data plus the sites "workshop" (lumber, build), "hunting" (hunt, forage), "gate" with an
/// empty job list and "council" without one; 祖逖 has a public origin, a description and a first impression.
inline TollvaneDesignConfig SitesConfig() {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  CharacterDef& zuTi = config.characterRoster.front();
  zuTi.originPublic = "北方流民";
  zuTi.shortDescription = "闻鸡起舞";
  zuTi.publicFirstImpression = "腰背挺直";
  WorkSceneDef workshop{.id = "workshop", .title = "工坊", .description = "炉火边堆着旧铁。"};
  workshop.jobIds = std::vector<std::string>{"lumber", "build"};
  WorkSceneDef hunting{.id = "hunting", .title = "后山", .description = "后山林密。"};
  hunting.jobIds = std::vector<std::string>{"hunt", "forage"};
  WorkSceneDef gate{.id = "gate", .title = "寨门", .description = "寨门口。"};
  gate.jobIds = std::vector<std::string>{};
  WorkSceneDef council{.id = "council", .title = "议事棚", .description = "议事棚里很静。"};
  config.workScenes.insert(config.workScenes.end(), {workshop, hunting, gate, council});
  return config;
}

inline const TollvaneDesignDatabase& SitesDatabase() {
  static const TollvaneDesignDatabase database = TollvaneDesignDatabase::FromConfig(SitesConfig(), "sites");
  return database;
}

/// A game in the day's assignments, with plenty of food and calm people unless the test changes the state.
class Game {
 public:
  explicit Game(const TollvaneDesignDatabase& database = SitesDatabase()) : game_(database, 3) {
    GameState state = game_.State();
    state.day = 3;
    state.phase = GamePhase::DayAssignment;
    state.timeSlot = 1;
    state.pendingArrivals.clear();
    state.pendingJudgementIds.clear();
    state.resources.food = 300;
    state.metrics = {.morale = 60, .order = 60, .panic = 10, .defense = 20};
    game_.LoadState(state);
  }

  /// Changes the state and loads it, as a save would.
  void Change(const std::function<void(GameState&)>& change) {
    GameState state = game_.State();
    change(state);
    game_.LoadState(state);
  }

  TollvaneGame& operator*() { return game_; }
  TollvaneGame* operator->() { return &game_; }

 private:
  TollvaneGame game_;
};

/// The text cut at its line breaks; the last line ends with one, so nothing follows it.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (std::string::size_type end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size()) lines.push_back(text.substr(start) + "<no line break>");
  return lines;
}

}  // namespace Tollvane::PanelsTest
