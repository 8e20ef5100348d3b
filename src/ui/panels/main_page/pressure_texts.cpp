/*
 * Builds short interface strings from the game state, a crisis profile and feedback messages, and
 * keeps nothing between calls. Two tables drive much of it. Through kDeltaRows, DeltaEntries
 * scores the differences between two snapshots, and kAftershockRows picks a text by a message's
 * tone and body. BuildStateDeltaLine needs a snapshot taken before the change, because it makes
 * the later one itself from the present state. The stake line and the decision line can both carry
 * the night premonition, so a change to that text shows in two places.
 */
#include "ui/panels/main_page/pressure_texts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/text_format.h"
#include "game/rules/tollvane_game.h"
#include "ui/panels/main_page/main_page_rules.h"
#include "ui/panels/main_page/night_texts.h"

namespace Tollvane::MainPage {
namespace {

// `stat` is a pointer to member, so one loop can read the same field from both snapshots. Where
// `riseIsGood` is false, a fall is the gain. The weights stay below 10, the score of a single
// point of change, so among changes that are alike good or bad they decide only between equal
// sizes.
struct DeltaRow {
  std::string_view label;
  int StateDeltaSnapshot::*stat;
  bool riseIsGood;
  int weight;
};
// A number is told in the review only if it has a row here as well as a field in
// StateDeltaSnapshot and a value in its From.
constexpr std::array kDeltaRows{
    DeltaRow{"人口", &StateDeltaSnapshot::populationTotal, true, 9},
    DeltaRow{"粮", &StateDeltaSnapshot::food, true, 8},
    DeltaRow{"木", &StateDeltaSnapshot::wood, true, 3},
    DeltaRow{"药", &StateDeltaSnapshot::herb, true, 4},
    DeltaRow{"兵器", &StateDeltaSnapshot::weapon, true, 4},
    DeltaRow{"民心", &StateDeltaSnapshot::morale, true, 7},
    DeltaRow{"秩序", &StateDeltaSnapshot::order, true, 7},
    DeltaRow{"恐慌", &StateDeltaSnapshot::panic, false, 8},
    DeltaRow{"寨防", &StateDeltaSnapshot::defense, true, 5},
    DeltaRow{"红键债", &StateDeltaSnapshot::skySecret, false, 6},
    DeltaRow{"猎队", &StateDeltaSnapshot::ordinaryHuntLabor, true, 3},
};

// One number that changed. `amount` keeps its sign for display, while `score` is built from its
// size and serves both the order and the threshold for telling gains.
struct StateDeltaEntry {
  std::string_view label;
  int amount = 0;
  bool bad = false;
  int score = 0;
};

std::vector<StateDeltaEntry> DeltaEntries(const StateDeltaSnapshot& before, const StateDeltaSnapshot& after) {
  std::vector<StateDeltaEntry> entries;
  for (const DeltaRow& row : kDeltaRows) {
    const int change = after.*row.stat - before.*row.stat;
    if (change == 0) continue;
    const bool bad = row.riseIsGood ? change < 0 : change > 0;
    // Being bad is worth as much as ten points of change. 粮 -2 scores 8 + 20 + 100 = 128, 恐慌 +1
    // scores 8 + 10 + 100 = 118, and 木 +5 scores 3 + 50 = 53.
    entries.push_back({row.label, change, bad, row.weight + 10 * std::abs(change) + (bad ? 100 : 0)});
  }
  // Stability makes ties follow the table: 药 +3 and 兵器 +3 both score 34, and 药 comes first.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const StateDeltaEntry& a, const StateDeltaEntry& b) { return a.score > b.score; });
  return entries;
}

// The body only chooses the row; the message's title is what fills {0}. Within a tone, the rows
// with words must stand above the wordless one, which would otherwise take their messages first.
struct AftershockRow {
  GameFeedbackTone tone;
  std::array<std::string_view, 3> bodyWords;  ///< none: the row takes every body of its tone
  std::string_view key;
  std::string_view fallback;
};
// Neutral news echoes only when it was important; the page checks that before the table.
constexpr std::array kAftershockRows{
    AftershockRow{GameFeedbackTone::Gain,
                  {"粮", "食"},
                  "main.feedback_aftershock.gain.food",
                  "刚刚：{0}。锅还能多撑一口，笑声也只敢轻一点。"},
    AftershockRow{
        GameFeedbackTone::Gain, {}, "main.feedback_aftershock.gain.default", "刚刚：{0}。火边的人把背挺直了一点。"},
    AftershockRow{
        GameFeedbackTone::Loss, {}, "main.feedback_aftershock.loss", "刚刚：{0}。坏处还没完全显形，人已经先记住了。"},
    AftershockRow{GameFeedbackTone::Danger,
                  {"人口 -", "普通人受害", "点名"},
                  "main.feedback_aftershock.danger.death",
                  "刚刚：{0}。火边少了一声答到，这件事不会只留在弹窗里。"},
    AftershockRow{GameFeedbackTone::Danger,
                  {"恐慌", "秩序", "天机"},
                  "main.feedback_aftershock.danger.metrics",
                  "刚刚：{0}。人群已经把坏消息带回各自的铺盖旁。"},
    AftershockRow{
        GameFeedbackTone::Danger, {}, "main.feedback_aftershock.danger.default", "刚刚：{0}。这口气还压在山寨上。"},
    AftershockRow{
        GameFeedbackTone::Neutral, {}, "main.feedback_aftershock.neutral", "刚刚：{0}。山寨把这件事记进今天。"},
};

// A row whose slots are all empty takes any body. A partly filled row, such as 粮 and 食 with one
// empty slot, relies on HasAnyText passing over the empty word; otherwise it would take every
// gain.
bool TakesBody(const AftershockRow& row, std::string_view body) {
  const bool anyBody = std::all_of(row.bodyWords.begin(), row.bodyWords.end(), [](auto w) { return w.empty(); });
  return anyBody || HasAnyText(body, row.bodyWords);
}

}  // namespace

std::string BuildOrdinaryNameList(const TollvaneGame& game, int maximum) {
  const std::vector<OrdinaryNotableState> alive = GetAliveOrdinaryNotables(game.State());
  const int living = static_cast<int>(alive.size());
  std::string names;
  for (int i = 0; i < std::min(maximum, living); ++i) {
    if (alive[i].alias.empty()) continue;
    // Testing the text instead of the index avoids a leading separator when the first alias is
    // blank.
    if (!names.empty()) names += "、";
    names += alive[i].alias;
  }
  // The number counts all the living, not those left out: a maximum of 2 with 5 alive gives two
  // names and "等5人". If no name was written, because the maximum is 0 or the aliases are blank,
  // the suffix is dropped too and the result is empty.
  if (!names.empty() && maximum < living) names.append("等").append(std::to_string(living)).append("人");
  return names;
}

StakePressure GetStakePressure(const CrisisProfile* crisis) {
  if (crisis == nullptr) return StakePressure::Warm;
  // The mood alone is enough: risk 1 with Tearing gives High, although risk 1 by itself would be
  // Warm.
  const bool torn =
      crisis->MoodStage == CommunityMoodStage::Tearing || crisis->MoodStage == CommunityMoodStage::Collapse;
  if (crisis->RiskLevel > 2 || torn) return StakePressure::High;
  return crisis->RiskLevel == 2 ? StakePressure::Watchful : StakePressure::Warm;
}

std::string BuildOrdinaryStakeLine(const TollvaneGame& game, const CrisisProfile* crisis) {
  const std::vector<OrdinaryNotableState> alive = GetAliveOrdinaryNotables(game.State());
  if (alive.empty()) return {};
  std::string line = UiText(game, "main.ordinary_stake.prefix", "重点照看：");
  for (std::size_t i = 0; i < std::min<std::size_t>(alive.size(), 3); ++i) {
    if (i > 0) line += "、";
    line += alive[i].alias;
    if (!alive[i].specialty.empty()) line.append("(").append(GetOrdinarySpecialtyLabel(alive[i].specialty)).append(")");
  }
  if (alive.size() > 3) line.append("等").append(std::to_string(alive.size())).append("人");
  line += '\n';
  switch (GetStakePressure(crisis)) {
    // Warm returns here, so the premonition after the switch is added for Watchful and High only.
    case StakePressure::Warm:
      return line + UiText(game, "main.ordinary_stake.warm", "这些名字还在火边，今天可以把他们从人群里认出来。");
    case StakePressure::High:
      line +=
          UiText(game, "main.ordinary_stake.high", "入夜会先拿这些名字开刀；如果你还记得他们，就别把夜晚当成结算。");
      break;
    case StakePressure::Watchful:
      line += UiText(game, "main.ordinary_stake.watchful", "他们不是人口数字，今晚的坏消息会从名字开始。");
      break;
  }
  return line + '\n' + BuildNightPremonitionLine(game, crisis);
}

std::string BuildDecisionPressureLine(const TollvaneGame& game, const CrisisProfile* crisis, bool nightDanger,
                                      bool judgementDanger, bool expelDanger, bool peekTemptation) {
  const std::string firstDay = game.BuildFirstDayFourThingsLine();
  // Without a profile the stockade does not count as starving, so a dangerous night gets the
  // general crisis wording.
  const bool starving = crisis != nullptr && crisis->FoodDays < 1.0f;
  std::vector<std::string> parts;
  if (!firstDay.empty()) parts.push_back(firstDay);
  // A first-day line takes the lead while there is one: it holds back the red-key part here and
  // replaces the prefix further down. The night, judgement and expulsion parts can still follow
  // it.
  if (peekTemptation && firstDay.empty()) {
    parts.push_back(UiText(game, "main.decision_pressure.peek", "红键在亮：它会立刻给答案，也会让今晚有人替你还账"));
  }
  if (nightDanger) {
    parts.push_back(starving ? UiText(game, "main.decision_pressure.night.starving", "入夜后锅会见底")
                             : UiText(game, "main.decision_pressure.night.crisis", "入夜会把危机收回来"));
    if (std::string premonition = BuildNightPremonitionLine(game, crisis); !premonition.empty()) {
      parts.push_back(std::move(premonition));
    }
  }
  if (judgementDanger) parts.push_back(UiText(game, "main.decision_pressure.judgement", "裁断未决，人群在等你开口"));
  if (expelDanger) parts.push_back(UiText(game, "main.decision_pressure.expel_weak", "驱老弱能省粮，也会让火边空下去"));
  // A fallback, tried only when nothing above gave a part, so it stands alone after the prefix. It
  // needs a profile, as the food days come from there.
  if (parts.empty() && game.State().phase == GamePhase::DawnArrival && crisis != nullptr && crisis->FoodDays < 2.0f) {
    parts.push_back(UiText(game, "main.decision_pressure.arrival", "清晨每多收一口人，今晚的碗都会更浅"));
  }
  if (parts.empty()) return {};
  std::string line = firstDay.empty() ? UiText(game, "main.decision_pressure.prefix", "决策压力：") : "";
  for (std::size_t i = 0; i < parts.size(); ++i)
    line.append(i == 0 ? "" : " / ").append(parts[i]);
  return line;
}

StateDeltaSnapshot StateDeltaSnapshot::From(const GameState& state) {
  // Designated initialisers must keep the order in which the struct declares its fields. A field
  // left out would be 0 in both snapshots, and its change would go unnoticed.
  return {.populationTotal = state.population.total,
          .food = state.resources.food,
          .wood = state.resources.wood,
          .herb = state.resources.herb,
          .weapon = state.resources.weapon,
          .morale = state.metrics.morale,
          .order = state.metrics.order,
          .panic = state.metrics.panic,
          .defense = state.metrics.defense,
          .skySecret = state.metrics.skySecret,
          .ordinaryHuntLabor = state.ordinaryHuntLabor};
}

ToneLine BuildStateDeltaLine(const TollvaneGame& game, const StateDeltaSnapshot& before, const GameState& now) {
  const std::vector<StateDeltaEntry> entries = DeltaEntries(before, StateDeltaSnapshot::From(now));
  const auto isBad = [](const StateDeltaEntry& entry) { return entry.bad; };
  if (entries.empty()) return {};
  // Without a loss, the best gain has to reach 60. Five points give at most 9 + 50 = 59 and stay
  // silent; six give at least 3 + 60 = 63 and are told.
  if (std::none_of(entries.begin(), entries.end(), isBad) && entries.front().score < 60) return {};
  const auto written = std::span(entries).first(std::min<std::size_t>(entries.size(), 4));
  // Only the entries that will be written are asked, so the prefix and the tone agree with the
  // numbers that the player reads.
  const bool cost = std::any_of(written.begin(), written.end(), isBad);
  std::string line = cost ? UiText(game, "main.state_delta.prefix.danger", "代价落下：")
                          : UiText(game, "main.state_delta.prefix.gain", "刚刚变好：");
  for (std::size_t i = 0; i < written.size(); ++i) {
    line.append(i == 0 ? "" : "  ").append(written[i].label).append(" ").append(FormatSigned(written[i].amount));
  }
  return {.line = line, .tone = cost ? GameFeedbackTone::Danger : GameFeedbackTone::Gain};
}

// A negative number brings its own minus from std::to_string, and zero stays a bare "0".
std::string FormatSigned(int value) {
  std::string text = value > 0 ? "+" : "";
  return text.append(std::to_string(value));
}

std::string BuildFeedbackAftershockLine(const TollvaneGame& game, const GameFeedbackMessage& message) {
  if (message.title.empty() || message.title == "现场来报") return {};
  if (message.tone == GameFeedbackTone::Neutral && !message.important) return {};
  // The first match wins: a Danger body with both 点名 and 恐慌 gets the death line, whose row stands
  // higher. Each tone in the table ends with a wordless row, so the empty return below is left to
  // a tone that has no row.
  for (const AftershockRow& row : kAftershockRows) {
    if (row.tone == message.tone && TakesBody(row, message.body)) {
      return FormatText(UiText(game, row.key, row.fallback), message.title);
    }
  }
  return {};
}

}  // namespace Tollvane::MainPage
