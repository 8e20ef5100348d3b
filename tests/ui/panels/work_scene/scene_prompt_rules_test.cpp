/*
 * Checks which person a site's prompt falls to and how its text is put together. The pick is a
 * pure function of site id and counts, so it is tested with bare numbers and once through a game.
 * The text cases pass hand-made actors, and the hook cases a hand-made state, to show which line
 * wins.
 */
#include "ui/panels/work_scene/scene_prompt_rules.h"

#include <gtest/gtest.h>

#include "ui/panels/panels_fixture.h"
#include "ui/panels/work_scene/work_scene_texts.h"

namespace Tollvane {
namespace {

using namespace ScenePromptRules;
using PanelsTest::Game;

TEST(ScenePromptPick, TheSameStatePicksTheSamePerson) {
  EXPECT_EQ(PickScenePromptIndex("field", 3, 1, 1, 0, 5), 0);
  EXPECT_EQ(PickScenePromptIndex("field", 4, 1, 1, 0, 5), 1);
  // In C++ the remainder of a negative number is not positive, so the pick has to bring it back
  // into 0 to 6.
  EXPECT_EQ(PickScenePromptIndex("hunting", 3, 1, 1, 0, 7), 3);    // a negative hash
  EXPECT_EQ(PickScenePromptIndex("council", 12, 2, 4, 3, 8), 7);   // every count weighs in
  EXPECT_EQ(PickScenePromptIndex("", 1870388983, 0, 0, 0, 5), 0);  // the sum wraps to the smallest value
  // With nobody to choose from there is no index, and no division by zero.
  EXPECT_EQ(PickScenePromptIndex("field", 3, 1, 1, 0, 0), std::nullopt);

  Game game;
  // One person on the roster gives the same inputs as the first call above, hence the same index
  // 0.
  game.Change([](GameState& s) { s.activeCharacters.resize(1); });
  EXPECT_EQ(PickScenePromptIndex(*game, "field", 5), 0);
}

TEST(ScenePromptText, WhoTheyAreAndWhatWeighsOnTheSite) {
  Game game;
  const WorkSceneDef& field = *WorkSceneTexts::GetSceneById(*game, "field");
  const SceneActor worker{.characterId = "c.a", .jobId = "farm", .name = "阿甲", .prompt = "哑巴（王猛）正在种田。"};
  EXPECT_EQ(BuildScenePromptFromActor(*game, field, worker),
            "哑巴（王猛）正在种田。\n\n阿甲不是路过的陌生人。这是你亲手派到种田的人。\n"
            "粮地和灶棚边最容易看出谁还能忍、谁已经快忍不住了。\n");
  // Without a prompt of its own the text starts at the introduction, with no blank lines ahead of
  // it.
  const SceneActor remembered{.jobId = "forage", .name = "阿六", .ordinary = true, .ordinaryType = "elder"};
  EXPECT_EQ(BuildScenePromptFromActor(*game, field, remembered),
            "阿六不是路过的陌生人。这是你之前记住、如今还在寨里做事的人。\n"
            "这件事不是天外飞来的闲话，而是今天现场的人亲口递到你手里。\n");
  EXPECT_EQ(BuildPromptNoticeBody("阿六", "田里"), "阿六在田里叫住你，说有事要讲。");
}

TEST(ScenePromptText, HungerAtTheFieldsThenFearThenTheJob) {
  Game game;
  const WorkSceneDef& field = *WorkSceneTexts::GetSceneById(*game, "field");
  const WorkSceneDef& workshop = *WorkSceneTexts::GetSceneById(*game, "workshop");
  GameState state;
  state.resources.food = 17;
  state.metrics.panic = 60;
  const SceneActor hunter{.jobId = "hunt"};
  // Hunger and fear both hold here. The field speaks of hunger first, while the workshop passes
  // over it to fear.
  EXPECT_EQ(BuildSceneActorHook(field, hunter, state), "锅边的人把声音压得很低，像怕一句话说重了，队伍立刻就散。");
  EXPECT_EQ(BuildSceneActorHook(workshop, hunter, state), "他说话时一直看着寨墙外，现场的事和人心里的怕已经搅在一起。");
  // One step past both limits, 17 to 18 food and 60 to 59 panic, so the job decides the line.
  state.resources.food = 18;
  state.metrics.panic = 59;
  const std::pair<std::string_view, std::string_view> jobs[] = {
      {"hunt", "后山的风向、脚印和人胆都不太稳，他想先把看见的东西讲清楚。"},
      {"craft", "工坊里缺的不是一件工具，而是今天谁能把活接住。"},
      {"guard", "墙头一静下来，很多细小动静反而更刺耳。"},
      {"gate", "寨门口每一句话都可能传开，他想先问你怎么定规矩。"},
      {"council", "议事处的人都在等一个说法，他把真正卡住的地方递到你面前。"},
  };
  for (const auto& [job, line] : jobs)
    EXPECT_EQ(BuildSceneActorHook(field, {.jobId = std::string(job)}, state), line);
}

}  // namespace
}  // namespace Tollvane
