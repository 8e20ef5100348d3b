/*
 * Fixes the exact Chinese text of the dialogue body and the rules that choose each spoken line.
 * BuildBody is compared line by line, blank separators included, and the functions for ordinary
 * people, characters and voices are then checked on their own. Most cases sit on both sides of a
 * threshold, so a change of one point in a rule shows up here. State is often carried from one
 * check to the next, so the order of the edits matters.
 */
#include "ui/panels/dialogue/dialogue_lines.h"

#include <gtest/gtest.h>

#include "systems/state_math.h"
#include "ui/panels/panels_fixture.h"

namespace Tollvane {
namespace {

using namespace DialogueLines;
using PanelsTest::Game;
using PanelsTest::SplitLines;
using Lines = std::vector<std::string>;

TEST(DialogueBody, AnOrdinaryPersonWithAPrompt) {
  Game game;
  const DialogueArgs args{.sceneId = "field",
                          .jobId = "farm",
                          .speakerName = "阿六",
                          .prompt = "他在田埂上等你。",
                          .ordinary = true,
                          .ordinaryType = "elder"};
  // The prompt comes first, then the quoted speech, then the facts about the person, and last what
  // talking costs. A blank line divides these blocks, and the speaker's name is put in front of
  // the stakes line.
  EXPECT_EQ(SplitLines(BuildBody(*game, args)),
            (Lines{"他在田埂上等你。", "", "他说：“我老了，跑不动。可我眼睛还在，谁偷懒谁心虚，我看得出。”", "",
                   "普通人：老人", "在意：阿六走得慢，却记得许多路；若山寨散了，他最先掉队。", "岗位：种田",
                   "时段：中午", "这不是名人，但普通人会告诉你现场哪里卡住、哪里缺工具。", "", "行动会花一手。"}));
}

TEST(DialogueBody, ANamedCharacterShowsNumbersAndWhatIsKnownOfHim) {
  Game game;
  game.Change([](GameState& s) {
    // Slot 4 lies past the last slot: the time still reads as evening, while the closing line says
    // that no action is left today.
    s.timeSlot = 4;
    s.activeCharacters = {{.id = "character.zu_ti",
                           .alias = "北来客",
                           .currentJob = "farm",
                           .trust = 2,
                           .suspicion = 1,
                           .influence = 3,
                           .clue = 4}};
  });
  const DialogueArgs args{.jobId = "farm", .characterId = "character.zu_ti", .speakerName = "北来客"};
  // These lines are shared by the hidden and the revealed case. Without a prompt the body opens
  // with the job, with no blank line ahead of it.
  const Lines numbers{"岗位：种田", "时段：晚上", "他说：“明早鸡叫前我还练。你不用夸我，给我一面不倒的墙就行。”", "",
                      "线索 4 | 信任 2 | 怀疑 1 | 影响 3"};
  Lines hidden = numbers;
  // A hidden character gives just an outward impression. Once revealed, his origin and nature take
  // its place.
  hidden.insert(hidden.end(), {"观感：腰背挺直", "", "今天能动的手数用完了。"});
  EXPECT_EQ(SplitLines(BuildBody(*game, args)), hidden);

  // Nothing but the flag changes, so the new lines can be put down to the reveal.
  game.Change([](GameState& s) { s.activeCharacters.front().revealed = true; });
  Lines revealed = numbers;
  revealed.insert(revealed.end(), {"来处：北方流民", "底色：闻鸡起舞", "", "今天能动的手数用完了。"});
  EXPECT_EQ(SplitLines(BuildBody(*game, args)), revealed);

  // A character who left the stockade adds nothing of his own.
  game.Change([](GameState& s) { s.activeCharacters.clear(); });
  // The job still shows because it comes from the arguments. The speech and the numbers need the
  // character himself and are gone.
  Lines gone{"岗位：种田", "时段：晚上", "", "今天能动的手数用完了。"};
  EXPECT_EQ(SplitLines(BuildBody(*game, args)), gone);
}

TEST(DialogueBody, AHiddenCharacterWithoutAFirstImpressionShowsOnlyTheNumbers) {
  Game game;
  game.Change(
      [](GameState& s) { s.activeCharacters = {{.id = "character.tao_kan", .alias = "披甲人", .currentJob = ""}}; });
  const Lines body = SplitLines(BuildBody(*game, {.characterId = "character.tao_kan"}));
  // With neither a job in the arguments nor one on the character, the job reads as unassigned. No
  // impression is known for this id, so that line is left out rather than shown empty.
  EXPECT_EQ(body, (Lines{"岗位：未分工", "时段：中午", "他说：“寨主，有些话白天不能讲，火边倒是可以讲一点。”", "",
                         "线索 0 | 信任 0 | 怀疑 0 | 影响 0", "", "行动会花一手。"}));
}

TEST(DialogueOrdinary, HungerAndFearSpeakBeforeTheType) {
  GameState state;
  state.resources.food = 50;
  // Each row holds a type, its label and its usual line. The last type gets the general label for
  // stockade folk instead of one named after it.
  const std::vector<std::array<std::string_view, 3>> types{
      {"elder", "老人", "我老了，跑不动。可我眼睛还在，谁偷懒谁心虚，我看得出。"},
      {"child", "小孩", "寨主，我今天没哭。真的。就是风把眼睛吹疼了。"},
      {"woman", "妇人", "锅里有没有米，妇人最先知道。人心有没有裂，也差不多。"},
      {"girl", "少女", "我记账很快。谁领了木，谁多拿了饼，我都记着呢。"},
      {"youth", "青年", "你给我一把好弓，我不敢说射英雄，兔子总得怕我一点吧。"},
      {"monk", "寨民", "寨主，大家不是不说，是怕说了你也忙不过来。"},
  };
  for (const auto& [type, label, line] : types) {
    EXPECT_EQ(GetOrdinaryTypeLabel(type), label);
    // Both values are set anew here because the previous round ended with food 19 and panic 60.
    state.resources.food = 20;
    state.metrics.panic = 59;
    EXPECT_EQ(BuildOrdinaryVoiceLine(type, state), line);
    // Fear takes over at exactly 60; 59 still gave the line of the type.
    state.metrics.panic = 60;
    EXPECT_EQ(BuildOrdinaryVoiceLine(type, state), "夜里一有响动，大家都先摸门闩，再摸自己的心口。");
    // Panic is still 60, so this shows that hunger, from 19 food downwards, is asked about before
    // fear.
    state.resources.food = 19;
    EXPECT_EQ(BuildOrdinaryVoiceLine(type, state), "我不怕少吃一口，我怕孩子问明天还有没有。");
  }
}

TEST(DialogueOrdinary, StakesFollowDaysOfFoodThenPanicOrderAndType) {
  Game game;
  // Rows are in the order of the rules. Panic 65 wins although order is down to 10; at 64 the low
  // order of 25 speaks; at 26 the type does. Child and girl share one line, and youth gets the
  // general one.
  const struct {
    int panic;
    int order;
    std::string_view type;
    std::string_view line;
  } cases[] = {
      {65, 10, "child", "说完话还回头看了一眼寨门，像怕有人从黑处跟上来。"},
      {64, 25, "child", "知道谁和谁有旧怨，却不敢大声讲；乱世里，沉默也会杀人。"},
      {64, 26, "child", "还会笑，这件事本身就值得山寨多撑一天。"},
      {10, 60, "girl", "还会笑，这件事本身就值得山寨多撑一天。"},
      {10, 60, "elder", "走得慢，却记得许多路；若山寨散了，他最先掉队。"},
      {10, 60, "woman", "知道锅里剩多少，也知道人心什么时候开始裂。"},
      {10, 60, "youth", "现在只是普通人；多听一句，他就可能成为你舍不得失去的人。"},
  };
  for (const auto& c : cases) {
    // Food is left as the fixture has it, since less than a day of it would hide the rules under
    // test.
    game.Change([&](GameState& s) {
      s.metrics.panic = c.panic;
      s.metrics.order = c.order;
    });
    EXPECT_EQ(BuildOrdinaryStakesLine("阿六", c.type, *game), "阿六" + std::string(c.line)) << c.type << c.panic;
  }
  // Without a name the sentence starts with a word for "this person", so it still reads whole.
  EXPECT_EQ(BuildOrdinaryStakesLine("", "woman", *game), "这个人知道锅里剩多少，也知道人心什么时候开始裂。");

  // Less than a day of food left: the count itself (here 30) does not decide it.
  game.Change([](GameState& s) {
    s.resources.food = 30;
    s.population.maleAdult = 40;
  });
  // Checks the premise first: 30 food for this many people is under one day. Were that to change,
  // the test stops here instead of blaming the stakes line.
  ASSERT_LT(StateMath::BuildCrisisProfile(game->MutableState(), game->SeasonLengthDays(), game->CanJudge()).FoodDays,
            1.0f);
  EXPECT_EQ(BuildOrdinaryStakesLine("阿六", "woman", *game),
            "阿六今晚也会站在锅边等一勺粥；你现在记住他，夜里点名就不再只是数字。");
}

TEST(DialogueCharacter, SuspicionThenTrustThenTheCharactersOwnLine) {
  GameState state;
  state.resources.food = 50;
  // Trust and suspicion both stand at 5, where each has a line to say, so the first check proves
  // that suspicion is asked first.
  RuntimeCharacter ran{.id = "character.ran_min", .trust = 5, .suspicion = 5};
  EXPECT_EQ(BuildCharacterVoiceLine(ran, state), "你今日问得太细。人在乱世里，知道太多也会短命。");
  ran.suspicion = 4;
  EXPECT_EQ(BuildCharacterVoiceLine(ran, state), "你若还愿意信我，今晚我把话说透一点。");
  // At 4 and 4 neither rule applies any more and the character's own line is heard.
  ran.trust = 4;
  EXPECT_EQ(BuildCharacterVoiceLine(ran, state), "刀不用日日出鞘，但要让山下的人知道它在。");
  // This character has a second line of his own for a frightened stockade, used from panic 55.
  state.metrics.panic = 55;
  EXPECT_EQ(BuildCharacterVoiceLine(ran, state), "他们怕我也好。怕，总比被人踩着脖子强。");

  // Hunger quiets only those without a line of their own.
  state.resources.food = 19;
  // The first of these two has a line of his own and keeps it at 19 food; the second has none and
  // falls back to the hungry line.
  const RuntimeCharacter wang{.id = "character.wang_meng"};
  const RuntimeCharacter stranger{.id = "character.tao_kan"};
  EXPECT_EQ(BuildCharacterVoiceLine(wang, state), "寨主，粮袋会漏，话也会漏。先堵哪一个，要看谁正在偷听。");
  EXPECT_EQ(BuildCharacterVoiceLine(stranger, state), "粮少时，话也要省着说。");
  state.resources.food = 20;
  EXPECT_EQ(BuildCharacterVoiceLine(stranger, state), "寨主，有些话白天不能讲，火边倒是可以讲一点。");
}

TEST(DialogueVoice, ListedCharactersKeepTheirVoiceWhateverThePanic) {
  Game game;
  // An empty id counts as listed too: it stays with the hero voice at either panic.
  const std::vector<std::pair<std::string_view, std::string_view>> listed{
      {"", "hero"},
      {"character.ran_min", "warrior"},
      {"character.shi_le", "warrior"},
      {"character.wen_yang", "warrior"},
      {"character.jia_mi", "youth"},
      {"character.pan_yue", "youth"},
      {"character.sima_zhong", "youth"},
      {"character.xie_daoyun", "woman"},
      {"character.xie_an", "elder"},
      {"character.ge_hong", "elder"},
      {"character.fo_tu_cheng", "elder"},
      {"character.wang_meng", "elder"},
  };
  // The two values lie on either side of 65, where an unlisted character changes voice below.
  for (int panic : {10, 90}) {
    game.Change([&](GameState& s) { s.metrics.panic = panic; });
    for (const auto& [id, voice] : listed)
      EXPECT_EQ(ResolveCharacterVoiceType(&*game, id), voice) << id << panic;
  }
  game.Change([](GameState& s) { s.metrics.panic = 64; });
  EXPECT_EQ(ResolveCharacterVoiceType(&*game, "character.zu_ti"), "hero");
  game.Change([](GameState& s) { s.metrics.panic = 65; });
  EXPECT_EQ(ResolveCharacterVoiceType(&*game, "character.zu_ti"), "report");
  // Without a game there is no panic to read, so the calm voice is used.
  EXPECT_EQ(ResolveCharacterVoiceType(nullptr, "character.zu_ti"), "hero");
}

}  // namespace
}  // namespace Tollvane
