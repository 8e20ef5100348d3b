/*
 * Builds the small design database for the rules tests and carries out the Table methods that load
 * a day and read the report. MakeDatabase extends the small configuration with the jobs,
 * characters and judgements the tests name, then turns it into a database. Table gives that
 * database to a game of its own, and its readers look at the game's current report and state at
 * the time of the call.
 */
#include "rules_probe.h"

#include <algorithm>

#include "support/fixture_config.h"

namespace Tollvane::RulesFixture {
namespace {

// The tests work their chances out from these numbers. Ambition adds 0.005 a point, so 8 gives
// 0.04 on top of the base chance.
CharacterDef Strongman(std::string id, std::string trueName, std::string alias, int combat, int ambition) {
  CharacterDef character{.id = std::move(id), .trueName = std::move(trueName), .alias = std::move(alias)};
  character.gender = "male";
  character.hiddenStats = HiddenStats{.combat = combat, .ambition = ambition};
  character.preferredJobs = {"hunt"};
  return character;
}

JudgementDef OneChoice(std::string id) {
  return {.id = std::move(id),
          .title = "裁断",
          .choices = std::vector<JudgementChoiceDef>{
              {.id = "settle", .label = "了结", .effects = {{.op = "metric_delta", .metric = "order", .amount = 1}}}}};
}

}  // namespace

TollvaneDesignDatabase MakeDatabase() {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  config.jobDefinitions.push_back({.id = "scout", .label = "探路"});
  config.jobDefinitions.push_back({.id = "trainMilitia", .label = "练兵"});
  config.jobDefinitions.push_back({.id = "manageWarehouse", .label = "管仓"});
  // 披甲人 is listed as both good and bad at lumber, and bad at farming.
  config.characterRoster[1].badJobs = {"lumber", "farm"};
  config.characterRoster.push_back(Strongman("character.ran_min", "冉闵", "冉大壮", 12, 6));
  config.characterRoster.push_back(Strongman("character.murong_chui", "慕容垂", "慕容阿骨", 9, 8));
  config.characterRoster.push_back({.id = "character.liu_kun", .trueName = "刘琨", .alias = "吹笛人"});
  CharacterDef xie{.id = "character.xie_daoyun", .trueName = "谢道韫", .alias = "谢家娘子"};
  xie.gender = "female";
  // The reveal test gives her exactly 3 clues, the lowest number that reveals her.
  xie.revealThreshold = 3;
  config.characterRoster.push_back(xie);
  for (const char* id :
       {"judge.sky_secret_backlash", "judge.ran_min_second_cut", "judge.strongman_coup_response",
        "judge.protect_remembered_ordinary", "judge.raider_harassment_response", "judge.hidden_vendetta_response",
        "judge.expel_weak_for_food", "judge.heavenly_master_talisman"}) {
    config.judgementChoices.push_back(OneChoice(id));
  }
  return TollvaneDesignDatabase::FromConfig(std::move(config), "rules fixture");
}

// Members are built in the order of their declaration, so the database and the preferences exist
// before the game receives them, and the game is destroyed first.
Table::Table(int seed)
    : database_(MakeDatabase()), game_(std::make_unique<TollvaneGame>(database_, seed, &preferences_)) {}

// Overwrites the day's fields in its own copy and only then loads it. Flags, characters and
// metrics pass through unchanged, but arrivals or judgements set by the caller are lost and must
// be added to the live state afterwards.
void Table::StartDay(int day, std::uint32_t seed, GameState state) {
  state.day = day;
  state.phase = GamePhase::DayAssignment;
  state.timeSlot = 0;
  state.pendingArrivals.clear();
  state.pendingJudgementIds.clear();
  state.randomSeed = seed;
  game_->LoadState(std::move(state));
}

// Returns copies, so the result stays valid when the report grows or is replaced. An unknown
// section gives an empty list.
std::vector<std::string> Table::Lines(std::string_view section) const {
  std::vector<std::string> lines;
  for (const ReportEntry& entry : game_->CurrentReport().entries) {
    if (entry.section == section) lines.push_back(entry.text);
  }
  return lines;
}

bool Table::ReportHas(std::string_view text) const {
  const auto& entries = game_->CurrentReport().entries;
  return std::any_of(entries.begin(), entries.end(),
                     [&](const ReportEntry& entry) { return entry.text.find(text) != std::string::npos; });
}

// Compares whole strings: a flag that ends in a day number is found only with that number.
bool Table::HasFlag(std::string_view flag) const {
  const auto& flags = game_->State().flags;
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

}  // namespace Tollvane::RulesFixture
