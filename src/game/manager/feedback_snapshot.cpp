/*
 * Measures what an action changed by comparing a copy of the numbers taken before it with a second
 * copy taken afterwards. Capture fills the first copy; BuildDelta takes the second, writes a line
 * per difference and sets a tone from the score; BuildEmotionalAftermath compares again and picks
 * one sentence, with the tone as an input. So BuildDelta has to run first when its tone is wanted
 * there. It uses up the captured items, which the last step does not read.
 */
#include "game/manager/feedback_snapshot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "core/number_format.h"
#include "core/utf8.h"
#include "data/design_database.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

enum class LineKind { Good, Risk, Neutral };

/// Writes the change lines and keeps their score.
class DeltaWriter {
 public:
  void Line(std::string_view label, int change, LineKind kind) {
    if (change == 0) return;
    text_.append(label);
    // A negative number brings its own minus, so just a space is added in front of it.
    text_.append(change > 0 ? " +" : " ").append(std::to_string(change)).push_back('\n');
    // Direction counts, not size: food +50 is worth as much as food +1. A rise in a Risk line
    // lowers the score and a fall raises it; Neutral lines are shown without scoring.
    const int direction = change > 0 ? 1 : -1;
    if (kind == LineKind::Good) score_ += direction;
    if (kind == LineKind::Risk) score_ -= direction;
  }

  void FloatRiskLine(std::string_view label, float change) {
    // Costs are floats, so tiny differences from rounding are treated as no change.
    if (std::fabs(change) < 0.01f) return;
    text_.append(label);
    text_.append(change > 0 ? " +" : " ").append(NumberFormat::OneDecimal(change)).push_back('\n');
    score_ += change > 0 ? -1 : 1;
  }

  void Text(std::string_view line) { text_.append(line).push_back('\n'); }

  std::string Result() const { return Utf8::TrimEnd(text_); }

  GameFeedbackTone Tone() const {
    // Gain starts at 2, 0 and 1 are Neutral, -1 and -2 are Loss, and from -3 down it is Danger.
    // Food +5, wood -3 and panic +4 score 1 - 1 - 1 = -1, a Loss.
    if (score_ >= 2) return GameFeedbackTone::Gain;
    if (score_ >= 0) return GameFeedbackTone::Neutral;
    if (score_ >= -2) return GameFeedbackTone::Loss;
    return GameFeedbackTone::Danger;
  }

 private:
  std::string text_;
  int score_ = 0;
};

// Pairs a label with the field it reports, so a new whole number needs a field, a line in Capture
// and a row in the table.
struct CountedLine {
  std::string_view label;
  int FeedbackSnapshot::*field;
  LineKind kind;
};

/// The first twenty lines in their fixed order, each the snapshot's field against the same number now.
constexpr CountedLine kResourceLines[] = {
    {"粮", &FeedbackSnapshot::food, LineKind::Good},
    {"木", &FeedbackSnapshot::wood, LineKind::Good},
    {"草药", &FeedbackSnapshot::herb, LineKind::Good},
    {"酒", &FeedbackSnapshot::wine, LineKind::Good},
    {"武器", &FeedbackSnapshot::weapon, LineKind::Good},
    {"布", &FeedbackSnapshot::cloth, LineKind::Good},
    {"钱", &FeedbackSnapshot::coin, LineKind::Good},
    {"名望", &FeedbackSnapshot::prestige, LineKind::Good},
    {"人口", &FeedbackSnapshot::population, LineKind::Good},
    {"来投", &FeedbackSnapshot::pendingArrivals, LineKind::Neutral},
    {"可用人物", &FeedbackSnapshot::activeCharacters, LineKind::Good},
    {"猎队", &FeedbackSnapshot::huntLabor, LineKind::Neutral},
    {"工坊次数", &FeedbackSnapshot::craftOrdersUsed, LineKind::Neutral},
    {"普通人受害", &FeedbackSnapshot::ordinaryVictimIncidents, LineKind::Risk},
    {"民心", &FeedbackSnapshot::morale, LineKind::Good},
    {"秩序", &FeedbackSnapshot::order, LineKind::Good},
    {"恐慌", &FeedbackSnapshot::panic, LineKind::Risk},
    {"寨防", &FeedbackSnapshot::defense, LineKind::Good},
    {"红键债", &FeedbackSnapshot::skySecret, LineKind::Risk},
};

std::string ItemLabel(const TollvaneGame& game, const std::string& itemId) {
  const ItemDef* item = game.Database().FindItem(itemId);
  return item ? item->label : itemId;
}

/// The smallest whole number not below the cost: a day's food that needs no half bowl.
bool CoversTheDay(int food, float dailyCost) {
  // A cost of 10.5 needs 11 food: 10 fails, 11 passes.
  return food >= static_cast<int>(std::ceil(dailyCost));
}

}  // namespace

FeedbackSnapshot FeedbackSnapshot::Capture(const TollvaneGame& game) {
  const GameState& state = game.State();
  // Numbers and item names are copied and no reference into the game is kept, so later changes
  // can't alter the snapshot.
  FeedbackSnapshot s;
  const ResourceState& r = state.resources;
  s.food = r.food, s.wood = r.wood, s.herb = r.herb, s.wine = r.wine;
  s.weapon = r.weapon, s.cloth = r.cloth, s.coin = r.coin, s.prestige = r.prestige;
  const MetricState& m = state.metrics;
  s.morale = m.morale, s.order = m.order, s.panic = m.panic, s.defense = m.defense, s.skySecret = m.skySecret;
  s.population = state.population.total;
  s.activeCharacters = static_cast<int>(state.activeCharacters.size());
  s.pendingArrivals = static_cast<int>(state.pendingArrivals.size());
  s.huntLabor = state.ordinaryHuntLabor;
  s.craftOrdersUsed = state.craftOrdersUsed;
  s.ordinaryVictimIncidents = state.runStats.ordinaryVictimIncidents;
  s.dailyCost = StateMath::DailyFoodCost(state.population);
  s.timeSlot = state.timeSlot;
  for (const ItemStackState& stack : state.inventory) {
    if (stack.item.empty()) continue;
    auto it =
        std::find_if(s.inventory.begin(), s.inventory.end(), [&](const auto& e) { return e.first == stack.item; });
    if (it == s.inventory.end()) {
      s.inventory.emplace_back(stack.item, stack.amount);
    } else {
      it->second = stack.amount;
    }
  }
  return s;
}

std::string FeedbackSnapshot::BuildDelta(const TollvaneGame& game, GameFeedbackTone& tone) {
  const FeedbackSnapshot now = Capture(game);
  DeltaWriter writer;
  for (const CountedLine& line : kResourceLines)
    writer.Line(line.label, now.*line.field - this->*line.field, line.kind);
  writer.FloatRiskLine("日耗", now.dailyCost - dailyCost);
  if (now.timeSlot != timeSlot) {
    writer.Text("时段：" + TollvaneGame::GetTimeSlotLabel(timeSlot) + " -> " +
                TollvaneGame::GetTimeSlotLabel(now.timeSlot));
  }
  // Items still held come in inventory order; the ones used up entirely follow, in the order they were captured.
  for (const ItemStackState& stack : game.State().inventory) {
    if (stack.item.empty()) continue;
    auto it = std::find_if(inventory.begin(), inventory.end(), [&](const auto& e) { return e.first == stack.item; });
    const int before = it == inventory.end() ? 0 : it->second;
    // Matched items are struck off the captured list, so what remains was used up. Captured bow 2
    // and shield 1, now bow 3: bow +1 here, then shield -1 from the loop below.
    if (it != inventory.end()) inventory.erase(it);
    writer.Line(ItemLabel(game, stack.item), stack.amount - before, LineKind::Good);
  }
  for (const auto& [item, amount] : inventory)
    writer.Line(ItemLabel(game, item), -amount, LineKind::Good);
  // The captured amounts are gone after this, so a second call on the same snapshot would report
  // held items as fresh gains.
  inventory.clear();
  tone = writer.Tone();
  return writer.Result();
}

std::string FeedbackSnapshot::BuildEmotionalAftermath(const TollvaneGame& game, GameFeedbackTone tone) const {
  const FeedbackSnapshot now = Capture(game);
  struct Rule {
    bool holds;
    std::string_view sentence;
  };
  // Row order is priority, since the first match wins: a lost person with more food in store gets
  // the sentence about the empty place, not the one about the grain sack. The tone rows come last
  // and speak when nothing above did.
  const Rule rules[] = {
      {now.ordinaryVictimIncidents > ordinaryVictimIncidents, "点名时少了声音，活着的人也答得更轻。"},
      {now.population < population, "粮碗少了一只，可火边也空出一个位置。"},
      {now.panic - panic > 4 || order - now.order > 3, "人群散得很快，像怕多站一息就会被坏消息咬住。"},
      {morale - now.morale > 4, "没人当场哭，可灶棚的笑声像被人掐灭了一下。"},
      {now.food < food && now.dailyCost - dailyCost > 0.1f, "多一张嘴进寨，锅底就又浅了一圈。"},
      {now.food > food && CoversTheDay(now.food, now.dailyCost), "有人摸了摸粮袋，第一次敢说明天还能熬。"},
      {now.morale > morale && now.panic <= panic, "火边有人短短笑了一声，旁边的人没有拦他。"},
      {now.timeSlot != timeSlot, "太阳往西挪了一格，寨中每个人都少了一点余地。"},
      {tone == GameFeedbackTone::Gain, "这不是胜利，只是大家终于能把背挺直一点。"},
      {tone == GameFeedbackTone::Loss, "坏处还没完全显形，但人已经先记在心里。"},
  };
  for (const Rule& rule : rules) {
    if (rule.holds) return std::string(rule.sentence);
  }
  // Reached, for example, with a Neutral or Danger tone when none of the rows before the tone rows
  // holds.
  return {};
}

}  // namespace Tollvane
