/*
 * Checks how a game state turns into the people shown at a work site, and how one person's button
 * is worded and coloured. Cases that need a state edit it through Change, look a site up by id and
 * compare what BuildSceneActors returns: by names where order and number matter, by fields where
 * the details do. The caption and colour cases build their actors by hand and need no game.
 */
#include "ui/panels/work_scene/scene_actors.h"

#include <gtest/gtest.h>

#include "ui/panels/panels_fixture.h"
#include "ui/panels/work_scene/work_scene_texts.h"

namespace Tollvane {
namespace {

using namespace SceneActors;
using PanelsTest::Game;

// The lookup gives a pointer that is dereferenced unchecked, so the id must be one that the game's
// design data holds.
const WorkSceneDef& Site(Game& game, std::string_view id) {
  return *WorkSceneTexts::GetSceneById(*game, id);
}

// Keeps order and repeats, so one comparison covers who is shown, in what order and how often.
std::vector<std::string> Names(const std::vector<SceneActor>& actors) {
  std::vector<std::string> names;
  for (const SceneActor& actor : actors)
    names.push_back(actor.name);
  return names;
}

OrdinaryNotableState Remembered(std::string id, std::string alias, std::string specialty) {
  return {.id = std::move(id), .alias = std::move(alias), .specialty = std::move(specialty)};
}

TEST(SceneActors, NamedPeopleComeFirstBySiteJobThenRosterThenTheRememberedUpToEight) {
  Game game;
  game.Change([](GameState& s) {
    s.activeCharacters = {{.id = "c.forager", .alias = "采薇", .currentJob = "forage"},
                          {.id = "c.hunter1", .alias = "猎甲", .currentJob = "hunt"},
                          {.id = "c.farmer", .alias = "田父", .currentJob = "farm"},
                          {.id = "c.hunter2", .alias = "猎乙", .currentJob = "hunt"}};
    s.ordinaryNotables = {Remembered("o.1", "阿一", "hunt"), Remembered("o.2", "阿二", "farm"),
                          Remembered("o.3", "阿三", "weave")};  // an unlisted trade forages
    // Placed ahead of the fillers below: if death were ignored, he would show among the first
    // eight.
    s.ordinaryNotables.push_back({.id = "o.dead", .alias = "亡者", .specialty = "hunt", .dead = true});
    // With these six, eight living remembered people fit the site beside its three workers. That
    // makes eleven for eight places, so 阿7 to 阿9 fall off the end.
    for (int i = 4; i <= 9; ++i)
      s.ordinaryNotables.push_back(Remembered("o." + std::to_string(i), "阿" + std::to_string(i), "hunt"));
  });
  const std::vector<SceneActor> actors = BuildSceneActors(*game, &Site(game, "hunting"));
  EXPECT_EQ(Names(actors), (std::vector<std::string>{"猎甲", "猎乙", "采薇", "阿一", "阿三", "阿4", "阿5", "阿6"}));
  // The farmer works a job of another site, and the farming notable's trade is not done here.
  EXPECT_EQ(Names(BuildSceneActors(*game, &Site(game, "field"))), (std::vector<std::string>{"田父", "阿二"}));
}

TEST(SceneActors, NobodyIsShownTwiceButNamelessRecordsAreDifferentPeople) {
  TollvaneDesignConfig config = PanelsTest::SitesConfig();
  // Lumber is listed twice so that a worker gathered job by job would be met twice.
  config.workScenes[1].jobIds = std::vector<std::string>{"lumber", "lumber"};
  const TollvaneDesignDatabase database = TollvaneDesignDatabase::FromConfig(config, "twice");
  Game game(database);
  game.Change([](GameState& s) {
    s.activeCharacters = {{.id = "c.a", .alias = "樵夫", .currentJob = "lumber"}};
    s.ordinaryNotables = {Remembered("", "同名", "lumber"), Remembered("", "同名", "lumber"),
                          Remembered("", "", "lumber"), Remembered("", "", "lumber")};
  });
  // Without an id the name tells people apart, so the second 同名 is dropped. With neither id nor
  // name nothing shows two records to be the same person, and both blanks stay.
  EXPECT_EQ(Names(BuildSceneActors(*game, &Site(game, "workshop"))),
            (std::vector<std::string>{"樵夫", "同名", "", ""}));
  EXPECT_TRUE(BuildSceneActors(*game, &Site(game, "council")).empty());  // a site without a job list
}

TEST(SceneActors, EachPersonCarriesWhatTheDialogueNeeds) {
  Game game;
  game.Change([](GameState& s) {
    s.activeCharacters = {
        {.id = "c.known", .alias = "北来客", .trueName = "祖逖", .currentJob = "hunt", .revealed = true},
        {.id = "c.marked", .alias = "哑巴", .trueName = "王猛", .currentJob = "hunt"}};
    // The flag ends in the character's id, which ties the waiting payoff to this one hunter.
    s.flags.push_back("forbidden.recruit.payoff.pending.c.marked");
    s.ordinaryNotables = {
        {.id = "o.1", .alias = "阿六", .specialty = "patrol", .lastJobId = "forage", .lastSeenDay = 2},
        {.id = "o.2", .alias = "阿七", .specialty = "hunt", .ordinaryType = "girl"}};
  });
  const std::vector<SceneActor> actors = BuildSceneActors(*game, &Site(game, "hunting"));
  ASSERT_EQ(actors.size(), 3u);  // the patroller's trade belongs to the wall
  // Comparing the whole actor also proves that the fields left out here keep their defaults, such
  // as no payoff and not ordinary.
  EXPECT_EQ(
      actors[0],
      (SceneActor{.characterId = "c.known", .jobId = "hunt", .name = "祖逖", .prompt = "他正在打猎，似乎有话可问。"}));
  EXPECT_TRUE(actors[1].forbiddenPayoff);
  EXPECT_EQ(actors[1].name, "哑巴");
  EXPECT_TRUE(actors[1].prompt.starts_with("哑巴正在打猎。\n这不是普通巡看"));
  EXPECT_EQ(actors[2], (SceneActor{.jobId = "hunt",
                                   .name = "阿七",
                                   .prompt = "你曾经记住过他的名字。\n他在寨里做事，见你过来就站直了一点。",
                                   .ordinary = true,
                                   .ordinaryType = "girl"}));

  // His last job, foraging, is done at this site too, yet he was left out above: the trade decides
  // where a person shows, the last job just labels him.
  game.Change([](GameState& s) { s.ordinaryNotables[0].specialty = "hunt"; });
  // He is first among the remembered, so he follows the two workers at index 2. The element is
  // copied because the list is gone after this statement.
  const SceneActor patroller = BuildSceneActors(*game, &Site(game, "hunting"))[2];
  EXPECT_EQ(patroller.jobId, "forage");        // the last job the person was seen at
  EXPECT_EQ(patroller.ordinaryType, "youth");  // from the trade, when no type was kept
}

TEST(SceneActors, TheButtonSaysWhoTheyAreAndWhetherThePlayerListened) {
  struct Case {
    SceneActor actor;
    std::string caption;
  };
  // A waiting payoff replaces the job line. For a remembered person, the words about having
  // listened count when they begin a line after the first; in the middle of a line or at the very
  // start of the prompt they do not.
  const Case cases[] = {
      {{.name = "哑巴", .forbiddenPayoff = true}, "真名待用\n哑巴"},
      {{.characterId = "c", .name = "祖逖"}, "祖逖\n打猎"},
      {{.name = "阿六", .prompt = "第 2 天你见过他。\n白天你听阿六说过：冷。", .ordinary = true},
       "阿六\n打猎 / 已有名字"},
      {{.name = "阿六", .prompt = "第 2 天你见过他。\n他说白天你听过。", .ordinary = true}, "阿六\n打猎 / 会被记住"},
      {{.name = "阿六", .prompt = "白天你听阿六说过：冷。", .ordinary = true}, "阿六\n打猎 / 会被记住"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildActorCaption(c.actor, "打猎"), c.caption) << c.actor.prompt;

  // A waiting payoff outranks being ordinary, so this actor gets the red.
  EXPECT_EQ(ActorButtonColours({.ordinary = true, .forbiddenPayoff = true}).normal,
            (PanelColour{0.68f, 0.08f, 0.06f, 1}));
  EXPECT_EQ(ActorButtonColours({.characterId = "c"}).pressed, (PanelColour{0.18f, 0.28f, 0.48f, 1}));
  EXPECT_EQ(ActorButtonColours({.ordinary = true}).highlighted, (PanelColour{0.52f, 0.72f, 0.38f, 1}));
}

}  // namespace
}  // namespace Tollvane
