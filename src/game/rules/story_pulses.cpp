/*
 * Writes up to three story entries for a night and applies the small state changes that go with
 * them. ResolveEmotionalStoryPulse runs the bond, mood and intrigue steps in that order on the
 * same state, so metrics moved by a bond are already in place when the mood is judged. Flags in
 * state.flags limit repeats by night, by pair, by mood category or by block of days. The steps
 * share one random source, so adding or removing a draw shifts the results of the draws after it.
 */
#include <array>
#include <string>
#include <string_view>

#include "core/random.h"
#include "game/rules/detail/flag_lookup.h"
#include "game/rules/tollvane_game.h"
#include "systems/delta_applier.h"
#include "systems/state_math.h"

// The three short passages of every night after its incidents: a bond between two historical characters, the
// community's mood, and a hint of intrigue.
namespace Tollvane {
namespace {

struct BondPair {
  std::string_view firstId;
  std::string_view firstName;
  std::string_view secondId;
  std::string_view secondName;
  std::string_view text;
  // These four amounts are what really changes; the text also spells them out, so both have to be
  // edited together. Zero leaves the metric alone.
  int morale;
  int order;
  int panic;
  int defense;
};

constexpr std::array kBondPairs{
    BondPair{"character.zu_ti", "祖逖", "character.liu_kun", "刘琨",
             "半夜鸡还没叫，祖黑子已经提刀在寨墙边练步。刘先生坐在墙上吹笛，笛声冷得像霜。练到最后，几个年轻人没忍住跟"
             "着站起来，没人喊口号，却都把木枪握紧了。寨防 +1，民心 +1。",
             1, 0, 0, 1},
    BondPair{"character.wang_meng", "王猛", "character.fu_jian", "苻坚",
             "王破衣蹲在灶棚边抓虱子，苻小哥却听得极认真。旁人嫌脏，他只问：若粮少、人杂、兵弱，先稳哪一头？王破衣笑了"
             "一声，说先稳人心，再稳刀把。秩序 +1。",
             0, 1, 0, 0},
    BondPair{"character.xie_an", "谢安", "character.xie_daoyun", "谢道韫",
             "谢书生摆出一盘残棋，谢家娘子看了两眼，把一枚黑子落在粮仓旁。她说：山寨不是棋盘，但人心会自己找活路。几个"
             "妇人听完，回去把孩子的被角掖得更紧。民心 +1。",
             1, 0, 0, 0},
    BondPair{"character.sima_zhong", "司马衷", "character.pan_yue", "潘岳",
             "肉糜公子认真问潘郎：若无肉，为何不把粥说得像肉？潘郎沉默很久，竟真替灶棚写了一句粥名。大家一边骂荒唐，一"
             "边笑到锅盖都抖。恐慌 -1，民心 +1。",
             1, 0, -1, 0},
    BondPair{"character.wen_yang", "文鸯", "character.zhao_suo", "赵槊",
             "文猎户看赵白枪练枪，半天只说了一个字：直。赵白枪不服，连刺三十下，手心磨破也没停。两个旧时代的影子站在火"
             "光里，年轻民兵第一次觉得木枪也能有骨气。寨防 +1。",
             0, 0, 0, 1},
    BondPair{"character.ran_min", "冉闵", "character.murong_chui", "慕容垂",
             "冉大壮和慕容阿骨在水井边对视，谁也没先让路。最后是一个小孩抱着木盆挤过去，说再不让，今晚大家都喝灰。两人"
             "竟同时侧身，但井边一圈人都不敢喘气。恐慌 +1，秩序 +1。",
             0, 1, 1, 0},
};

constexpr double kBondChance = 0.7;

// The pointer leads into activeCharacters and holds only until that list grows or shrinks. Null
// means the character is not active.
RuntimeCharacter* FindActive(GameState& state, std::string_view id) {
  for (RuntimeCharacter& character : state.activeCharacters) {
    if (character.id == id) return &character;
  }
  return nullptr;
}

/// Three draws below 3 decide between three lines; a loaded day may be anything, so the index stays in range.
int ThreeWay(int value) {
  // The remainder keeps the sign of the value in C++, so -1 % 3 is -1; adding 3 and reducing again
  // gives 2.
  return ((value % 3) + 3) % 3;
}

bool TryBondPulse(GameState& state, DailyReport& report, Random& random, const BondPair& pair) {
  RuntimeCharacter* first = FindActive(state, pair.firstId);
  RuntimeCharacter* second = FindActive(state, pair.secondId);
  if (first == nullptr || second == nullptr) return false;
  const std::string ids = std::string(pair.firstId) + "." + std::string(pair.secondId);
  const std::string tonight = FlagLookup::WithDay("story.bond.", state.day) + "." + ids;
  const std::string seen = "story.bond.seen." + ids;
  // The seen flag carries no day, so a pair's scene does not come back on later nights while the
  // flag is kept.
  if (HasFlag(state.flags, tonight) || HasFlag(state.flags, seen)) return false;
  // A draw above 0.7 leaves no flag behind: the pair may try again another night, and the next
  // pair in the table gets its turn now.
  if (random.NextDouble() > kBondChance) return false;

  AddFlagOnce(state.flags, tonight);
  AddFlagOnce(state.flags, seen);
  first->trust += 1;
  second->trust += 1;
  const std::array<std::pair<std::string_view, int>, 4> deltas{
      {{"morale", pair.morale}, {"order", pair.order}, {"panic", pair.panic}, {"defense", pair.defense}}};
  for (const auto& [metric, amount] : deltas) {
    if (amount != 0) DeltaApplier::AddMetric(state.metrics, metric, amount);
  }
  report.Add("Bond", std::string(pair.firstName) + "与" + std::string(pair.secondName) + "：" + std::string(pair.text));
  return true;
}

void ResolveBondStoryPulse(GameState& state, DailyReport& report, Random& random) {
  if (state.activeCharacters.size() < 2) return;
  // The first pair that succeeds ends the search, so one call brings at most one bond and earlier
  // rows have priority.
  for (const BondPair& pair : kBondPairs) {
    if (TryBondPulse(state, report, random, pair)) return;
  }
}

/// A mood line of the category, unless the same category was written within the cooldown's earlier nights.
bool TryAddMoodLine(GameState& state, DailyReport& report, std::string_view category, int cooldownDays,
                    std::string_view text) {
  // Refused before any flag is written, so an empty text does not start a cooldown.
  if (text.empty()) return false;
  const std::string kind = "story.mood.kind." + std::string(category.empty() ? "generic" : category) + ".";
  const int cooldown = std::max(cooldownDays, 1);
  // On day 10 with a cooldown of 4 this checks days 7, 8 and 9; on day 2 it starts from day 1. A
  // cooldown of 1 or less checks no earlier night at all.
  for (int day = std::max(state.day - cooldown + 1, 1); day <= state.day - 1; ++day) {
    if (HasFlag(state.flags, FlagLookup::WithDay(kind, day))) return false;
  }
  AddFlagOnce(state.flags, FlagLookup::WithDay(kind, state.day));
  report.Add("Mood", text);
  return true;
}

std::string_view GetOrdinarySubjectPronoun(const OrdinaryNotableState* notable) {
  if (notable != nullptr && (notable->ordinaryType == "girl" || notable->ordinaryType == "woman")) return "她";
  return "他";
}

// Joy alone keeps its name and any other stage counts as Uneasy. The name becomes part of the mood
// category, so the two cool down separately.
std::string_view MoodStageName(CommunityMoodStage stage) {
  return stage == CommunityMoodStage::Joy ? "Joy" : "Uneasy";
}

bool AfterIncidentMoodLine(GameState& state, DailyReport& report, Random& random) {
  switch (ThreeWay(state.day + random.NextInt(3))) {
    case 1:
      return TryAddMoodLine(
          state, report, "shaken_water", 4,
          "受惊的人一直说自己没事，可她把水桶放下时，手还在抖。旁边的妇人没劝，只把自己的披巾搭到她肩上。");
    case 2:
      return TryAddMoodLine(state, report, "roll_call", 4,
                            "今晚点名多停了一息。少的那个人没人敢大声问，最后是一个老人把名字念出来，火边便彻底静了。");
    default:
      return TryAddMoodLine(state, report, "loss_laugh", 4,
                            "灶棚今晚少了一个笑声。没人明说是谁，只是有个孩子把半块饼藏起来，说等那个人回来再给他。火光"
                            "照着他的手，手指很脏，却攥得很紧。");
  }
}

bool NamedOrdinaryMoodLine(GameState& state, DailyReport& report, Random& random,
                           const std::vector<const OrdinaryNotableState*>& living) {
  // The list must not be empty, since its size bounds the draw; ResolveMoodStoryPulse checks that
  // before calling.
  const OrdinaryNotableState* notable =
      living[static_cast<std::size_t>(random.NextInt(static_cast<int>(living.size())))];
  const std::string alias = notable->alias;
  const std::string pron(GetOrdinarySubjectPronoun(notable));
  switch (ThreeWay(state.day + random.NextInt(3))) {
    case 1:
      return TryAddMoodLine(state, report, "shared_bowl", 4,
                            alias + "今天被人多分了半勺粥，又偷偷倒回锅里。旁人问" + pron + "图什么，" + pron +
                                "说：明天我还要带队，饿得太明显会丢脸。");
    case 2:
      return TryAddMoodLine(
          state, report, "broken_basin", 4,
          alias + "把坏掉的木盆补了三遍，补到最后自己也笑：这盆和我们一样，裂得难看，但还能盛点东西。");
    default:
      return TryAddMoodLine(state, report, "named_story", 4,
                            alias + "收工后没有立刻睡，蹲在火边把今天的事讲给旁人听。讲到自己出错时，" + pron +
                                "先笑了，别人也就敢笑。普通人有了名字，山寨就不只是人口。");
  }
}

void ResolveMoodStoryPulse(GameState& state, DailyReport& report, Random& random, int seasonLengthDays, bool canJudge) {
  const std::string tonight = FlagLookup::WithDay("story.mood.", state.day);
  if (HasFlag(state.flags, tonight)) return;
  // Set before a line is chosen. If the cooldown then refuses the chosen category, no other
  // category is tried and the night stays without a mood line.
  AddFlagOnce(state.flags, tonight);

  const float cost = StateMath::DailyFoodCost(state.population);
  // A cost near zero counts as 99 days, which avoids the division and keeps the hunger line from
  // being picked. Otherwise 30 food at a cost of 20 gives 1.5 days, under the limit of 2 used
  // below.
  const float foodDays = cost <= 0.01F ? 99.0F : static_cast<float>(state.resources.food) / cost;
  const CrisisProfile profile = StateMath::BuildCrisisProfile(state, seasonLengthDays, canJudge);
  const MetricState& metrics = state.metrics;
  const CommunityMoodStage stage = profile.MoodStage;
  const std::string& nightMood = profile.NightMoodLine;

  // Only the first branch that holds is used, so the order is the priority. With an incident today
  // and panic at 60, the incident line wins over Sorrow or Anger, but not over Tearing or
  // Collapse.
  if (stage == CommunityMoodStage::Tearing || stage == CommunityMoodStage::Collapse) {
    TryAddMoodLine(state, report, "collapse", 2, nightMood);
  } else if (HasFlag(state.flags, FlagLookup::WithDay("ordinary.incident.day.", state.day)) && metrics.panic >= 55) {
    AfterIncidentMoodLine(state, report, random);
  } else if (stage == CommunityMoodStage::Sorrow) {
    TryAddMoodLine(state, report, "sorrow", 3, nightMood);
  } else if (stage == CommunityMoodStage::Anger) {
    TryAddMoodLine(state, report, "anger", 3, nightMood);
  } else if (foodDays < 2.0F) {
    TryAddMoodLine(state, report, "thin_porridge", 4,
                   "分粥时，一个老人把碗推给旁边的小孩，说自己牙疼。小孩信了，妇人没信，转过身去擦锅底。锅底已经很亮，"
                   "亮得像一面不肯说实话的镜子。");
  } else if (metrics.panic >= 65) {
    TryAddMoodLine(state, report, "door_bolt", 4,
                   "夜里有人把门闩检查了三遍。第三遍时，门外只是风吹草动，他却把刀掉在地上。大家都笑了一下，笑声很短，"
                   "像怕被黑暗听见。");
  } else if (metrics.panic <= 35 && metrics.morale >= 75) {
    TryAddMoodLine(state, report, "rare_laughter", 4,
                   "灶棚今天难得有笑声。一个小孩学民兵操练，把木勺当长枪，冲到一半踩进水盆。众人笑得前仰后合，连最严肃"
                   "的守卒也把嘴角压了三次才压住。");
  } else {
    std::vector<const OrdinaryNotableState*> living;
    for (const OrdinaryNotableState& notable : state.ordinaryNotables) {
      // The pointers lead into state.ordinaryNotables, so that list must not be resized before the
      // line is written.
      if (!notable.dead) living.push_back(&notable);
    }
    if (!living.empty()) {
      NamedOrdinaryMoodLine(state, report, random, living);
    } else {
      TryAddMoodLine(state, report, "steady_" + std::string(MoodStageName(stage)), 3, nightMood);
    }
  }
}

void ResolveIntrigueStoryPulse(GameState& state, DailyReport& report, Random& random, int externalThreat) {
  const std::string tonight = FlagLookup::WithDay("story.intrigue.", state.day);
  if (HasFlag(state.flags, tonight)) return;

  RuntimeCharacter* suspect = nullptr;
  // Takes the first character in list order with a suspicion of 4 or more, not the most suspected
  // one.
  for (RuntimeCharacter& character : state.activeCharacters) {
    if (character.suspicion > 3) {
      suspect = &character;
      break;
    }
  }
  if (suspect == nullptr) {
    const bool flattery = state.metrics.sycophancy > 44;
    // Without a suspect the night needs sycophancy of 45 or more, or an outside threat of at least
    // 8. When both hold, the flattery text is used. When neither does, the night flag stays unset.
    if (!flattery && externalThreat < 8) return;
    AddFlagOnce(state.flags, tonight);
    report.Add(
        "Intrigue",
        flattery
            ? "议事棚里今天有三个人说你英明，且每个人都比上一个说得更响。真正懂事的人反而低头不语。好听话开始变多时，坏"
              "消息通常已经在路上。"
            : "巡山队在旧路口发现两串脚印：一串朝山上来，一串只到半路就折回。来的人也许在试探，没来的人也许更危险。");
    return;
  }

  AddFlagOnce(state.flags, tonight);
  // Integer division puts days 3, 4 and 5 in block 1 and day 6 in block 2, so a suspect gets one
  // entry and one clue per block. The night flag is already set, so a suspect held back here also
  // ends the step for tonight, with no general hint in his place.
  const std::string block = "story.intrigue.block." + suspect->id + "." + std::to_string(state.day / 3);
  if (HasFlag(state.flags, block)) return;
  AddFlagOnce(state.flags, block);
  suspect->clue += 1;
  const std::string& alias = suspect->alias;
  // The day and his suspicion shift the draw, so the same random number can lead to different
  // texts.
  switch (ThreeWay(state.day + suspect->suspicion + random.NextInt(3))) {
    case 1:
      report.Add("Intrigue", "有人看见" + alias +
                                 "把一张纸塞进火里，烧得很快。火光太短，你没看清字，只看清他烧完后笑了一下。线索 +1。");
      break;
    case 2:
      report.Add(
          "Intrigue",
          alias + "今天说了三句好话，每一句都刚好让旁人吵起来。若这是巧合，他运气太好；若不是，他手太稳。线索 +1。");
      break;
    default:
      report.Add("Intrigue", alias +
                                 "今晚绕开人群，独自在仓后站了很久。有人说他在看月亮，有人说他在数守夜换班。你没有证据"
                                 "，只多记下一笔。线索 +1。");
      break;
  }
}

}  // namespace

void TollvaneGame::ResolveEmotionalStoryPulse() {
  if (IsEnded()) return;
  DailyReport& report = Report();
  ResolveBondStoryPulse(state_, report, *random_);
  ResolveMoodStoryPulse(state_, report, *random_, SeasonLengthDays(), CanJudge());
  ResolveIntrigueStoryPulse(state_, report, *random_, GetExternalThreatTotal());
}

}  // namespace Tollvane
