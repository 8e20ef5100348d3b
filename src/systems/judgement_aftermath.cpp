/*
 * Deals out the extra consequence of a forbidden choice. The two ids are joined into one key,
 * which is searched for the keywords of each family in table order; where none is found, an omen
 * is computed from numbers in the state. Either way one row is applied: its changes go to the
 * state and its text to the report. No random draw is made, so the same key and state pick the
 * same row. JudgementSystem::Choose counts the forbidden press before it calls in here, and the
 * omen depends on that count.
 */
#include "systems/judgement_aftermath.h"

#include <algorithm>
#include <array>

#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/state_changes.h"

namespace Tollvane::JudgementAftermath {
namespace {

// A shock of the red key: the changes, in this order, and the line that tells them.
struct Surge {
  std::array<std::string_view, 6> keywords;  // unused places stay empty
  std::array<StateChange, 3> changes;        // likewise, with no target
  // Repeats the amounts of the changes as fixed characters, so the two must be edited together.
  std::string_view text;
};

// Tried in this order; the first family with a keyword anywhere in the key applies.
constexpr std::array kSurgeFamilies{
    Surge{{"expel_weak_for_food", "seize_weak_rations", "force_old_young_labor", "force_weak_pathfinders"},
          {Resource("food", 3), Metric("panic", 3), Metric("reportReliability", -4)},
          "危险选择一落，灶棚的锅底当晚就厚了一指。好处：粮食 "
          "+3，眼前真的能多撑一天；代价：被赶走的人在坡下敲了一夜空碗，恐慌 +3，报告可信 -4。"},
    Surge{{"sky_secret_backlash", "fake_omen", "forbidden_oracle", "lean_into_omen"},
          {Resource("prestige", 1), Metric("sycophancy", 3), Metric("reportReliability", -3)},
          "你顺着红键往前一压，议事棚外的火把像被风齐齐按低。好处：威望 "
          "+1，没人敢顶嘴；代价：拍马屁的人立刻围上来，盲信 +3，报告可信 -3。"},
    Surge{{"brutal", "revenge", "scapegoat", "purge", "blood_debt"},
          {Metric("defense", 2), Metric("panic", 4), Metric("ethnicTension", 3)},
          "下山的人回寨时刀背还在滴水，山路安静得过分。好处：寨防 +2，敌人今晚真不敢靠近；代价：火边孩子不敢睡，恐慌 "
          "+4，旧恨 +3。"},
    Surge{{"loot"},
          {Resource("food", 3), Resource("herb", 1), Metric("panic", 2)},
          "被夺来的粮袋和药包摔在灶前，所有人都先松了一口气，随后才不敢看你。好处：粮食 +3，草药 +1；代价：恐慌 "
          "+2，下一次有人求救时会先藏起口袋。"},
    Surge{{"mock", "listen_to_sun_xiu", "inform_box", "dirty_work", "clique", "court"},
          {Metric("order", 2), Metric("sycophancy", 3), Metric("morale", -2)},
          "那句话说出口，最会看脸色的人立刻笑了，最想说真话的人闭了嘴。好处：秩序 +2，场面马上压住；代价：盲信 "
          "+3，民心 -2。"},
    Surge{{"/peek"},
          {Metric("panic", 2), Metric("reportReliability", -2)},
          "真名像针一样扎进纸面，答案来得太快，快到旁人开始怀疑你是不是早就知道。好处：真名立刻到手；代价：恐慌 "
          "+2，报告可信 -2。"},
};

// When no family matches, an omen by the forbidden count, the day and the seed.
constexpr std::array kOmens{
    Surge{{},
          {Resource("food", 2), Metric("panic", 2)},
          "一只灰兔直直撞死在寨门木桩上，灶棚欢呼了一声又全都噤声。好处：粮食 +2；代价：这事太邪，恐慌 +2。"},
    Surge{{},
          {Metric("defense", 2), Resource("wood", -2)},
          "虎吼从北坡炸开，外头探路的人当场退走，寨墙也被撞松一排木桩。好处：寨防 +2；代价：木材 -2。"},
    Surge{{},
          {Resource("prestige", 1), Metric("sycophancy", 2)},
          "有人说在你背后看见古将披甲的影子，半寨的人当场跪了一片。好处：威望 +1；代价：盲信 "
          "+2，明天会有更多人把人话说成神话。"},
};

// Keywords are plain substrings of the whole key, judgement id included, so a new id containing
// "court" can fall into that family. "/peek" includes the separator to catch choice ids that begin
// with it. A key with both "brutal" and "loot" takes the earlier row, with defense +2 instead of
// food +3. Empty places must be skipped, because find reports an empty text in any key.
bool Matches(const Surge& family, std::string_view key) {
  return std::ranges::any_of(family.keywords, [key](std::string_view keyword) {
    return !keyword.empty() && key.find(keyword) != std::string_view::npos;
  });
}

void Apply(GameState& state, DailyReport& report, const Surge& surge) {
  ApplyChanges(state, nullptr, surge.changes);
  report.Add("ForbiddenOmen", std::string(surge.text));
}

const Surge& PickOmen(const GameState& state) {
  const auto seedTerm = static_cast<long long>(state.randomSeed % 11U);
  // A count of 1, day 5 and seed 24 give 1 + 5 + 2 = 8, and 8 % 3 picks the third omen. The next
  // press raises the count, so two omens in a row on one day differ.
  const long long number = state.runStats.forbiddenButtonCount + static_cast<long long>(state.day) + seedTerm;
  // Adding 3 before the second remainder keeps the index within 0..2 even for a negative sum.
  return kOmens[static_cast<std::size_t>(((number % 3) + 3) % 3)];
}

}  // namespace

std::string ChoiceKey(std::string_view judgementId, std::string_view choiceId) {
  return std::string(judgementId).append("/").append(choiceId);
}

void ApplyForbiddenJudgementSurge(GameState& state, std::string_view judgementId, std::string_view choiceId,
                                  DailyReport& report) {
  const std::string key = ChoiceKey(judgementId, choiceId);
  const auto family = std::ranges::find_if(kSurgeFamilies, [&key](const Surge& f) { return Matches(f, key); });
  Apply(state, report, family != kSurgeFamilies.end() ? *family : PickOmen(state));
}

}  // namespace Tollvane::JudgementAftermath
