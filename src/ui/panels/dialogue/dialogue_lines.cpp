/*
 * Composes the text of a conversation from the game's state and the dialogue's arguments.
 * BuildBody is the entry for the whole body and appends its lines in display order, calling the
 * line builders for an ordinary person, a named character or both. Those builders test pressing
 * conditions first, such as hunger, panic or suspicion, and turn to the keyed tables only when
 * none applies. The same helpers also serve the window and its voice cues, so a changed threshold
 * or row shows up there too.
 */
#include "ui/panels/dialogue/dialogue_lines.h"

#include <array>
#include <span>

#include "data/design_database.h"
#include "systems/state_math.h"

namespace Tollvane::DialogueLines {
namespace {

// Called without a line it adds a blank one. Each call ends with a newline, so blocks can follow
// one another without separators.
void AppendLine(std::string& text, std::string_view line = {}) {
  text.append(line);
  text.push_back('\n');
}

struct KeyedLine {
  std::string_view key;
  std::string_view line;
};

/// The first row whose key matches; the fallback otherwise.
std::string Lookup(std::span<const KeyedLine> rows, std::string_view key, std::string_view fallback) {
  for (const KeyedLine& row : rows) {
    if (row.key == key) return std::string(row.line);
  }
  return std::string(fallback);
}

constexpr std::array<KeyedLine, 5> kOrdinaryVoices{{
    {"elder", "我老了，跑不动。可我眼睛还在，谁偷懒谁心虚，我看得出。"},
    {"child", "寨主，我今天没哭。真的。就是风把眼睛吹疼了。"},
    {"woman", "锅里有没有米，妇人最先知道。人心有没有裂，也差不多。"},
    {"girl", "我记账很快。谁领了木，谁多拿了饼，我都记着呢。"},
    {"youth", "你给我一把好弓，我不敢说射英雄，兔子总得怕我一点吧。"},
}};

constexpr std::array<KeyedLine, 5> kTypeLabels{{
    {"elder", "老人"},
    {"child", "小孩"},
    {"woman", "妇人"},
    {"girl", "少女"},
    {"youth", "青年"},
}};

// "youth" has no row, so BuildOrdinaryStakesLine gives it the same fallback as an unknown type.
constexpr std::array<KeyedLine, 4> kTypeStakes{{
    {"child", "还会笑，这件事本身就值得山寨多撑一天。"},
    {"girl", "还会笑，这件事本身就值得山寨多撑一天。"},
    {"elder", "走得慢，却记得许多路；若山寨散了，他最先掉队。"},
    {"woman", "知道锅里剩多少，也知道人心什么时候开始裂。"},
}};

constexpr std::array<KeyedLine, 15> kCharacterVoices{{
    {"character.fu_jian", "若这里能容下彼此不像的人，将来也许能容下一片更大的地方。"},
    {"character.xie_daoyun", "寨中妇孺不是后账。她们怕什么，往往就是山寨真正漏风的地方。"},
    {"character.pan_yue", "人靠脸活不了多久，靠名声也不行。乱世最后只认你护住过谁。"},
    {"character.sima_zhong", "他们都看我笑话。可笑话也有用，笑过的人，至少还没哭。"},
    {"character.zu_ti", "明早鸡叫前我还练。你不用夸我，给我一面不倒的墙就行。"},
    {"character.xie_an", "急事要慢看。越是众人喊杀的时候，越要先听谁没有说话。"},
    {"character.ge_hong", "药能救人，也能骗人。越是喊神效的方子，越要先闻一闻锅底。"},
    {"character.fo_tu_cheng", "人心苦时会找神佛。寨主若不管苦，神佛迟早替你管人。"},
    {"character.liu_kun", "笛声不能退敌，但能让守夜的人记得自己为何不睡。"},
    {"character.murong_chui", "山路窄，心可以更窄。可若想活下去，眼界不能窄。"},
    {"character.tao_qian", "田园在远处，锅在眼前。若两者都没有，诗也要先饿一会儿。"},
    {"character.shi_le", "人饿时听谁的？谁能分粮，谁能护路，就听谁的。"},
    {"character.wang_meng", "寨主，粮袋会漏，话也会漏。先堵哪一个，要看谁正在偷听。"},
    {"character.wen_yang", "我见过阵上的风。它吹过来时，人先别眨眼。"},
    {"character.ran_min", "刀不用日日出鞘，但要让山下的人知道它在。"},
}};

// Not the same set as kCharacterVoices: jia_mi has a voice type but no line of his own, while
// fu_jian, zu_ti, liu_kun, murong_chui and tao_qian have lines but take their voice type from the
// panic test in ResolveCharacterVoiceType.
constexpr std::array<KeyedLine, 11> kVoiceTypes{{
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
}};

// The fallback for callers that still have a choice to make when no row matches, instead of one
// fixed text.
constexpr std::string_view kUnlisted = "";

void AppendOrdinaryBlock(std::string& text, TollvaneGame& game, const DialogueArgs& args) {
  AppendLine(text, "他说：“" + BuildOrdinaryVoiceLine(args.ordinaryType, game.State()) + "”");
  AppendLine(text);
  AppendLine(text, "普通人：" + GetOrdinaryTypeLabel(args.ordinaryType));
  AppendLine(text, "在意：" + BuildOrdinaryStakesLine(args.speakerName, args.ordinaryType, game));
}

void AppendCharacterBlock(std::string& text, const TollvaneGame& game, const RuntimeCharacter& character) {
  AppendLine(text, "他说：“" + BuildCharacterVoiceLine(character, game.State()) + "”");
  AppendLine(text);
  AppendLine(text, "线索 " + std::to_string(character.clue) + " | 信任 " + std::to_string(character.trust) +
                       " | 怀疑 " + std::to_string(character.suspicion) + " | 影响 " +
                       std::to_string(character.influence));
  // A character the design data has lost still talks; only its record lines are missing.
  const CharacterDef* def = game.Database().FindCharacter(character.id);
  if (def == nullptr) return;
  // The origin and description are held back until the character is revealed; before that only the
  // first impression may appear, and only when it is written.
  if (character.revealed) {
    AppendCharacterDef(text, *def);
  } else if (!def->publicFirstImpression.empty()) {
    AppendLine(text, "观感：" + def->publicFirstImpression);
  }
}

}  // namespace

std::string BuildBody(TollvaneGame& game, const DialogueArgs& args) {
  std::string text;
  if (!args.prompt.empty()) {
    AppendLine(text, args.prompt);
    AppendLine(text);
  }
  if (args.ordinary) AppendOrdinaryBlock(text, game, args);
  AppendLine(text, "岗位：" + game.GetJobLabel(args.jobId));
  AppendLine(text, "时段：" + TollvaneGame::GetTimeSlotLabel(game.State().timeSlot));
  // Tested apart from the ordinary flag, so arguments with both the flag and an id get both
  // blocks. An id that is no longer among the active characters adds nothing here, neither the
  // general line nor a character block.
  if (args.characterId.empty()) {
    AppendLine(text, "这不是名人，但普通人会告诉你现场哪里卡住、哪里缺工具。");
  } else if (const RuntimeCharacter* character = FindRuntimeCharacter(game, args.characterId)) {
    AppendCharacterBlock(text, game, *character);
  }
  AppendLine(text);
  // Spending the last day action changes this line and so the whole body, which makes the window
  // type it out again.
  AppendLine(text, game.CanSpendDayAction() ? "行动会花一手。" : "今天能动的手数用完了。");
  return text;
}

std::string BuildOrdinaryVoiceLine(std::string_view ordinaryType, const GameState& state) {
  // Hunger outranks fear, and both outrank the type: with food 19 and panic 80 everyone speaks of
  // hunger. Food of exactly 20 no longer counts as short, while panic of exactly 60 already counts
  // as fear.
  if (state.resources.food < 20) return "我不怕少吃一口，我怕孩子问明天还有没有。";
  if (state.metrics.panic >= 60) return "夜里一有响动，大家都先摸门闩，再摸自己的心口。";
  return Lookup(kOrdinaryVoices, ordinaryType, "寨主，大家不是不说，是怕说了你也忙不过来。");
}

std::string GetOrdinaryTypeLabel(std::string_view ordinaryType) {
  return Lookup(kTypeLabels, ordinaryType, "寨民");
}

std::string BuildOrdinaryStakesLine(std::string_view speakerName, std::string_view ordinaryType, TollvaneGame& game) {
  const std::string name = speakerName.empty() ? std::string("这个人") : std::string(speakerName);
  const CrisisProfile profile =
      StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), game.CanJudge());
  const MetricState& metrics = game.State().metrics;
  // The first match wins, in the order food, panic, order, type. The limits differ from those of
  // the spoken line: at panic 62 with enough food the person speaks of fear, yet the stakes line
  // goes on to the order test.
  if (profile.FoodDays < 1) return name + "今晚也会站在锅边等一勺粥；你现在记住他，夜里点名就不再只是数字。";
  if (metrics.panic > 64) return name + "说完话还回头看了一眼寨门，像怕有人从黑处跟上来。";
  if (metrics.order < 26) return name + "知道谁和谁有旧怨，却不敢大声讲；乱世里，沉默也会杀人。";
  return name + Lookup(kTypeStakes, ordinaryType, "现在只是普通人；多听一句，他就可能成为你舍不得失去的人。");
}

std::string BuildCharacterVoiceLine(const RuntimeCharacter& character, const GameState& state) {
  // Suspicion is tested before trust, so a character with 5 in both answers guardedly.
  if (character.suspicion > 4) return "你今日问得太细。人在乱世里，知道太多也会短命。";
  if (character.trust > 4) return "你若还愿意信我，今晚我把话说透一点。";
  // This must stay ahead of the table lookup, because ran_min has a row there that would otherwise
  // be returned at any level of panic.
  if (character.id == "character.ran_min" && state.metrics.panic > 54) return "他们怕我也好。怕，总比被人踩着脖子强。";
  const std::string own = Lookup(kCharacterVoices, character.id, kUnlisted);
  if (!own.empty()) return own;
  // Reached only by characters without a row in kCharacterVoices; the listed ones never mention
  // the food.
  if (state.resources.food < 20) return "粮少时，话也要省着说。";
  return "寨主，有些话白天不能讲，火边倒是可以讲一点。";
}

// Does not look at whether the character is revealed; the caller must have checked that.
void AppendCharacterDef(std::string& text, const CharacterDef& character) {
  if (!character.originPublic.empty()) AppendLine(text, "来处：" + character.originPublic);
  if (!character.shortDescription.empty()) AppendLine(text, "底色：" + character.shortDescription);
}

// The result points into the game's own list of active characters. Look it up again after an
// operation that may change that list instead of keeping the pointer.
const RuntimeCharacter* FindRuntimeCharacter(const TollvaneGame& game, std::string_view characterId) {
  for (const RuntimeCharacter& character : game.State().activeCharacters) {
    if (character.id == characterId) return &character;
  }
  return nullptr;
}

std::string ResolveCharacterVoiceType(const TollvaneGame* game, std::string_view characterId) {
  if (characterId.empty()) return "hero";
  const std::string listed = Lookup(kVoiceTypes, characterId, kUnlisted);
  if (!listed.empty()) return listed;
  // For zu_ti, who has no row, panic 65 gives "report" and panic 64 gives "hero". Without a game
  // the answer is "hero".
  return game != nullptr && game->State().metrics.panic > 64 ? "report" : "hero";
}

}  // namespace Tollvane::DialogueLines
