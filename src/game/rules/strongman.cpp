/*
 * Decides whether a suspected, strong character turns on the player and how far it goes.
 * TryStrongmanBacklash filters by hidden stats and suspicion, draws against BacklashChance, then
 * follows one of two ladders: one for a single character up to day seven, the other for the rest
 * and for him afterwards. State flags remember the rung reached, and day-stamped copies hold the
 * next rung back until another day. Strike applies the cost of a blow, while the last rung of
 * either ladder sets the phase to Ended.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/random.h"
#include "data/design_database.h"
#include "game/rules/detail/flag_lookup.h"
#include "game/rules/tollvane_game.h"
#include "systems/character_reveal.h"
#include "systems/state_changes.h"

// A named character looked at closely may give himself away, or strike back when he is both suspected and strong.
namespace Tollvane {
namespace {

constexpr std::string_view kRanMin = "character.ran_min";
constexpr int kRanMinEarlyDays = 7;

constexpr std::string_view kEarlyWarning = "warning.ran_min.early_strongman_backlash";
constexpr std::string_view kSecondCut = "ran_min.early_strongman_second_cut";
constexpr std::string_view kRanMinContained = "ran_min.contained_after_warning";
constexpr std::string_view kCoupWarning = "warning.strongman.coup";

constexpr std::array<std::string_view, 3> kContainmentFlags{
    "strongman.contained.rotation", "strongman.contained.vanguard", "strongman.contained.sky_oath"};

float Clamp01(float value) {
  return std::clamp(value, 0.0F, 1.0F);
}

/// How likely a strong, suspected character is to strike back now; single precision, each term held to 0..1.
float BacklashChance(const RuntimeCharacter& runtime, const CharacterDef& character, const HiddenStats& stats) {
  // For example, suspicion 5, influence 10 and ambition 8 give 0.07 + 0.12 + 0.09 = 0.28. Only the
  // single terms are capped; the sum may pass 1.
  const float base = character.id == kRanMin ? 0.2F : 0.07F;
  return base + Clamp01(static_cast<float>(runtime.suspicion - 3) * 0.06F) +
         Clamp01(static_cast<float>(runtime.influence + stats.ambition) * 0.005F);
}

std::string DayStamped(std::string_view flag, int day) {
  return FlagLookup::WithDay(std::string(flag) + ".day.", day);
}

/// What a strongman's blow does: his own standing rises unclamped, the stockade pays through the clamps.
struct Blow {
  int suspicion;
  int influence;
  int panic;
  int order;
  int defense;
  int injured;
};

// The last four numbers of a blow are spelled out again in the report text beside its Strike call,
// so a change here needs the same change there.
constexpr Blow kEarlyWarningBlow{1, 1, 10, -6, -4, 1};
constexpr Blow kSecondCutBlow{1, 2, 8, -4, -2, 1};
constexpr Blow kCoupWarningBlow{1, 2, 7, -4, -2, 1};
constexpr Blow kCrisisBlow{1, 2, 8, -5, -3, 2};

void Strike(GameState& state, RuntimeCharacter& runtime, const Blow& blow) {
  runtime.suspicion += blow.suspicion;
  runtime.influence += blow.influence;
  ApplyChanges(state, nullptr,
               std::array{Metric("panic", blow.panic), Metric("order", blow.order), Metric("defense", blow.defense),
                          Injured(blow.injured)});
}

}  // namespace

bool TollvaneGame::HasStrongmanContainmentPolicy() const {
  return std::any_of(kContainmentFlags.begin(), kContainmentFlags.end(),
                     [&](std::string_view flag) { return HasFlag(state_.flags, flag); });
}

// Does nothing for a character already revealed or one whose id the database does not know.
void TollvaneGame::TryRevealFromClue(RuntimeCharacter& runtime) {
  if (runtime.revealed) return;
  if (const CharacterDef* character = database_.FindCharacter(runtime.id))
    TryNaturalReveal(state_, runtime, *character, Report());
}

void TollvaneGame::TryStrongmanBacklash(RuntimeCharacter& runtime, const CharacterDef& character,
                                        std::string_view context) {
  if (!character.hiddenStats || IsEnded() || runtime.suspicion < 3) return;
  const HiddenStats& stats = *character.hiddenStats;
  // Combat of 9 is enough by itself. Combat 7 with ambition 8 also passes, while 8 with 6 does
  // not.
  if (!(stats.combat > 8 || stats.combat + stats.ambition >= 15)) return;
  const float chance = BacklashChance(runtime, character, stats);
  const double roll = random_->NextDouble();
  if (!(roll < chance)) return;

  const std::string lead(context);
  const std::string& alias = runtime.alias;
  const int day = state_.day;

  if (character.id == kRanMin && day <= kRanMinEarlyDays) {
    // The order of these tests is the ladder: first warning, the rest of that day, containment,
    // second cut, the rest of that day, death. Containment is asked before the second cut, so once
    // it is set he can neither cut again nor kill on this ladder.
    if (!HasFlag(state_.flags, kEarlyWarning)) {
      AddStateFlag(kEarlyWarning);
      AddStateFlag(DayStamped(kEarlyWarning, day));
      OfferJudgement("judge.ran_min_second_cut");
      Strike(state_, runtime, kEarlyWarningBlow);
      Report().Add(
          "英雄反噬",
          lead + "时，" + alias +
              "忽然把人按到墙上，周围一圈人连劝都不敢劝。阿笙把伤者拖回火边，只低声说：这不是能人，这是刀口。火边已经把"
              "这事推成裁断：夺刀、戴罪守夜，或者借红键点破他。恐慌 +10，秩序 -6，寨防 -4，伤者 +1。");
    } else if (HasFlag(state_.flags, DayStamped(kEarlyWarning, day))) {
      // He has already drawn his knife once today.
    } else if (HasFlag(state_.flags, kRanMinContained)) {
      runtime.suspicion = std::max(runtime.suspicion - 2, 0);
      Report().Add("英雄反噬", lead + "时，" + alias +
                                   "的手又按上刀柄，但火边规矩先一步压住了他：分灶的人没动，夜哨的人也没退。你不是消除"
                                   "了这把刀，只是让它今晚没有理由出鞘。怀疑 -2。");
    } else if (!HasFlag(state_.flags, kSecondCut)) {
      AddStateFlag(kSecondCut);
      AddStateFlag(DayStamped(kSecondCut, day));
      OfferJudgement("judge.ran_min_second_cut");
      Strike(state_, runtime, kSecondCutBlow);
      Report().Add("英雄反噬",
                   lead + "后，" + alias +
                       "第二次把人逼到火边。有人抄起木棍，差点先打起来；阿笙一脚踢翻水桶，才把两边隔开。你还没死，但这"
                       "已经不是岗位问题，是今晚必须裁断的第二刀。恐慌 +8，秩序 -4，寨防 -2，伤者 +1。");
    } else if (HasFlag(state_.flags, DayStamped(kSecondCut, day))) {
      // The second cut fell today; the last one waits for another day.
    } else {
      AddStateFlag("ending.killed_by_ran_min");
      state_.phase = GamePhase::Ended;
      Report().Add("Ending", lead + "之后，" + alias + "彻底翻脸。此人武力太盛，寨中无人拦得住，你死在乱刃之下。");
    }
    // Leaves after any rung, even a silent one, so the general ladder below cannot add a second
    // outcome to the same draw.
    return;
  }

  // With suspicion at 3 or 4, or a sum below 15, this ladder is skipped and the crisis blow at the
  // end follows directly.
  if (runtime.suspicion >= 5 && stats.combat + stats.ambition >= 15) {
    if (HasStrongmanContainmentPolicy()) {
      runtime.suspicion = std::max(runtime.suspicion - 2, 0);
      runtime.influence = std::max(runtime.influence - 1, 0);
      Report().Add("英雄反噬", lead + "时，" + alias +
                                   "已经把人群压得不敢出声，但火边新规矩先一步生效：轮值的人没有只听他一人的号令，寨门"
                                   "也没有只给他一把钥匙。强人还在，夺势没有成。怀疑 -2，影响 -1。");
      return;
    }
    // The id makes the warning personal, so each strongman has to be warned about before his own
    // takeover can be drawn.
    const std::string ownWarning = std::string(kCoupWarning) + "." + runtime.id;
    if (!HasFlag(state_.flags, ownWarning)) {
      // The shared warning is written for every strongman, so it may stand in the list more than once.
      state_.flags.emplace_back(kCoupWarning);
      AddStateFlag(ownWarning);
      AddStateFlag(DayStamped(ownWarning, day));
      OfferJudgement("judge.strongman_coup_response");
      Strike(state_, runtime, kCoupWarningBlow);
      Report().Add(
          "英雄反噬",
          lead + "后，" + alias +
              "没有立刻回棚，而是站到火边替你分派人手。没人敢当场顶回去，一个守卒被挤倒在地。阿笙低声说：这不是帮忙，这"
              "是夺势。今晚必须裁断强人规矩：轮值分权、戴罪冲锋，或借红键压服。恐慌 +7，秩序 -4，寨防 -2，伤者 +1。");
      return;
    }
    // On the day of his warning nothing more happens here, not even the crisis blow.
    if (HasFlag(state_.flags, DayStamped(ownWarning, day))) return;
    // A second, separate draw: below 0.35 the run ends, otherwise control drops to the crisis
    // blow.
    if (random_->NextDouble() < 0.35) {
      AddStateFlag("ending.strongman_coup");
      state_.phase = GamePhase::Ended;
      Report().Add("Ending", alias + "借众人畏惧起势，反客为主。棠溪垒换了主人。");
      return;
    }
  }

  Strike(state_, runtime, kCrisisBlow);
  Report().Add("Crisis", alias + "被逼到火气上来，当场伤了两名寨民。恐慌 +8，秩序 -5，寨防 -3，伤者 +2。");
}

}  // namespace Tollvane
