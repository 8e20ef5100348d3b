/*
 * Composes the words shown when a day ends and decides when the day-end prompt is due. The
 * premonition picks one cause from the state and the crisis profile, the confirmation line wraps
 * that premonition, and the popup builders add the food bill and the two speakers' remarks. Lines
 * that go through UiText take the design data's wording first and the text here as fallback, while
 * the popup bodies, labels and remarks are fixed here. The prompt stamp is separate from the
 * texts: it is asked before the prompt opens and marked once it has.
 */
#include "ui/panels/main_page/night_texts.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/number_format.h"
#include "core/text_format.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_math.h"
#include "ui/panels/main_page/main_page_rules.h"
#include "ui/panels/main_page/pressure_texts.h"

namespace Tollvane::MainPage {
namespace {

struct AuthoredText {
  std::string_view key;
  std::string_view fallback;
};
// What may go wrong tonight, in the order in which the causes are weighed.
constexpr std::array kPremonitionCauses{
    AuthoredText{"main.night_premonition.cause.starving", "锅底已经见光，饥饿会把人推到坟坡和灶棚之间。"},
    AuthoredText{"main.night_premonition.cause.cult", "符水师的符灰还热，恐慌会找一个人去祭天。"},
    AuthoredText{"main.night_premonition.cause.raid", "山外骑探离得近，取水、补粮、巡山的人都可能先失声。"},
    AuthoredText{"main.night_premonition.cause.vendetta", "旧仇和抢粮的账没人说破，夜里可能只剩一方活着。"},
    AuthoredText{"main.night_premonition.cause.beast", "巡山空着，黑林里的山兽会先挑落单的人。"},
    AuthoredText{"main.night_premonition.cause.tearing", "人心已经撕开，任何小声争执都可能在夜里变成刀。"},
};

bool IsTorn(const CrisisProfile* crisis) {
  return crisis != nullptr &&
         (crisis->MoodStage == CommunityMoodStage::Tearing || crisis->MoodStage == CommunityMoodStage::Collapse);
}

// Strictly under one day: food for exactly 1.0 day is not starving.
bool IsStarving(const CrisisProfile* crisis) {
  return crisis != nullptr && crisis->FoodDays < 1.0f;
}

// The bill of the night: what it eats, what is in store and what is left, one line each.
std::string FoodBill(std::string_view opening, const GameState& state) {
  const float cost = StateMath::DailyFoodCost(state.population);
  const int food = state.resources.food;
  // Clamped for display, so the bill never shows a negative store: 20 food against a cost of 12.5
  // leaves 7.5, and 10 food leaves 0.
  const float left = std::max(0.0f, static_cast<float>(food) - cost);
  return std::string(opening) + "\n\n今夜会用粮：" + NumberFormat::UpToOneDecimal(cost) + "\n当前粮食：" +
         std::to_string(food) + "\n结算后预估余粮：" + NumberFormat::UpToOneDecimal(left) + "\n";
}

}  // namespace

std::string BuildNightPremonitionCause(const TollvaneGame& game, const CrisisProfile* crisis) {
  const GameState& state = game.State();
  const MetricState& m = state.metrics;
  // Each test stands at the index of its text in kPremonitionCauses, so both lists must be
  // reordered together. The first true one wins: with panic at 72 and order at 20, and no hunger,
  // the cult text at index 1 is chosen and the vendetta at index 3 stays unsaid.
  const bool causes[] = {
      IsStarving(crisis), HasFlag(state, "cult.talisman_rule") || m.panic >= 70, GetVisibleExternalThreat(state) > 7,
      m.order < 26,       m.defense <= 10 && !HasPatrolLikeCoverage(state),      IsTorn(crisis)};
  // This catches a cause added to just one of the lists; it cannot notice a changed order.
  static_assert(std::size(causes) == kPremonitionCauses.size());
  for (std::size_t i = 0; i < kPremonitionCauses.size(); ++i) {
    if (causes[i]) return UiText(game, kPremonitionCauses[i].key, kPremonitionCauses[i].fallback);
  }
  return {};
}

std::string BuildNightPremonitionLine(const TollvaneGame& game, const CrisisProfile* crisis) {
  const std::string name = PickFirstOrdinaryName(game.State());
  const std::string cause = BuildNightPremonitionCause(game, crisis);
  if (cause.empty()) {
    if (name.empty()) {
      return UiText(game, "main.night_premonition.calm.no_name", "今夜预感：火边还亮着，但每个人都在听山风变向。");
    }
    return FormatText(
        UiText(game, "main.night_premonition.calm.named", "今夜预感：{0}还在火边，可山风已经把名字吹得很轻。"), name);
  }
  // Here {0} is the cause, while in the named form below {0} is the name and {1} the cause.
  // Wording in the design data has to keep to these places.
  if (name.empty()) return FormatText(UiText(game, "main.night_premonition.cause.no_name", "今夜预感：{0}"), cause);
  return FormatText(UiText(game, "main.night_premonition.cause.named", "今夜预感：{0}还在火边，可{1}"), name, cause);
}

std::string BuildNightConfirmationLine(const TollvaneGame& game, const CrisisProfile* crisis) {
  const std::string names = BuildOrdinaryNameList(game, 3);
  const std::string premonition = BuildNightPremonitionLine(game, crisis);
  // Names come before hunger and hunger before the torn mood. A starving camp with names to call
  // gets the named line, and the hunger then shows through the premonition inside it.
  if (!names.empty()) {
    return FormatText(UiText(game, "main.night_confirm.line.named",
                             "入夜前点名：{0}还在火边；{1} 再按一次，今晚就开始回收今天所有取舍。"),
                      names, premonition);
  }
  if (IsStarving(crisis)) {
    return FormatText(UiText(game, "main.night_confirm.line.starving",
                             "入夜前点名：锅底已经露出来；{0} 再按一次，饿的人会先替你算账。"),
                      premonition);
  }
  if (IsTorn(crisis)) {
    return FormatText(
        UiText(game, "main.night_confirm.line.tearing", "入夜前点名：人心已经裂开；{0} 再按一次，夜里会替白天补刀。"),
        premonition);
  }
  return FormatText(
      UiText(game, "main.night_confirm.line.default", "入夜前点名：{0} 再按一次，今日所有取舍都会落到人身上。"),
      premonition);
}

std::string BuildNightConfirmPopupBody(const TollvaneGame& game, const CrisisProfile* crisis) {
  std::string body = FoodBill("今天的活已经走到头了。现在点名、算粮、结今晚的账。", game.State());
  // The hint about the gate starts at risk level 2, one step before the two speakers change their
  // tone, which takes a level above 2.
  if (crisis != nullptr && crisis->RiskLevel >= 2) {
    body += "\n寨里还有压着没看的风险。你可以先看寨门，也可以直接点名入夜。\n";
  }
  return body;
}

std::string BuildDayEndPromptBody(const TollvaneGame& game, const CrisisProfile* crisis) {
  std::string body = FoodBill("今天的时段已经用完。现在该把人叫到火边，点名、算粮、进下一天。", game.State());
  if (crisis != nullptr && !crisis->UrgencyLine.empty()) body += "\n" + crisis->UrgencyLine + "\n";
  return body;
}

std::string BuildNightConfirmationAshengLine(const CrisisProfile* crisis) {
  // Hunger outranks risk: with FoodDays at 0.5 and a risk level of 3 the hunger line is spoken.
  if (IsStarving(crisis)) return "你要真入夜，我就开始把锅底刮干净。别说我没提前瞪你。";
  if (crisis != nullptr && crisis->RiskLevel > 2) return "先点名。人心乱的时候，少一个名字都不是小事。";
  return "今晚要算今天的账。人收了、活派了，就别把他们丢给夜色。";
}

std::string BuildNightConfirmationStrategistLine(const CrisisProfile* crisis) {
  // The same conditions in the same order as in the 阿笙 line, so both speakers answer the same
  // trouble.
  if (IsStarving(crisis)) return "我建议再想想。不是我怕饿，是我这人饿了容易献馊主意。";
  if (crisis != nullptr && crisis->RiskLevel > 2) return "我已站到墙角。若今晚出事，墙角至少少挨一面打。";
  return "再按就真入夜了。先声明，我只负责提醒，不负责替你挨骂。";
}

bool IsDayEndPromptDangerous(const CrisisProfile& crisis) {
  // Wider than IsStarving: food for 1.2 days already gives the danger tone, while the speakers do
  // not yet talk of hunger.
  return crisis.RiskLevel > 1 || crisis.FoodDays < 1.5f;
}

NightPopupTexts BuildNightConfirmPopup(const TollvaneGame& game, const CrisisProfile& crisis) {
  return {.title = "今日结束",
          .body = BuildNightConfirmPopupBody(game, &crisis),
          .tone = GameFeedbackTone::Danger,
          .primaryActionLabel = "点名入夜",
          .secondaryActionLabel = "去寨门看看",
          .closeLabel = "再等等",
          .ashengLine = BuildNightConfirmationAshengLine(&crisis),
          .strategistLine = BuildNightConfirmationStrategistLine(&crisis)};
}

NightPopupTexts BuildDayEndPrompt(const TollvaneGame& game, const CrisisProfile& crisis) {
  return {.title = "今日结束",
          .body = BuildDayEndPromptBody(game, &crisis),
          .tone = IsDayEndPromptDangerous(crisis) ? GameFeedbackTone::Danger : GameFeedbackTone::Neutral,
          .primaryActionLabel = "点名入夜",
          .closeLabel = "我再看一眼",
          .ashengLine = BuildNightConfirmationAshengLine(&crisis),
          .strategistLine = BuildNightConfirmationStrategistLine(&crisis)};
}

bool DayEndPromptStamp::IsDue(const TollvaneGame& game) const {
  const GameState& state = game.State();
  // Slot 3 is still too early, even if the night could already be resolved.
  if (!game.CanResolveNight() || state.timeSlot < 4) return false;
  // One difference is enough. After a mark on day 3, slot 4, further refreshes in that slot are
  // not due, but day 4 is, and so is day 3 of another run. An unmarked stamp holds -1 for the
  // slot, which no spent slot can equal.
  return game.RunSerial() != runSerial_ || state.day != day_ || state.timeSlot != timeSlot_;
}

// IsDue changes nothing itself, so without this call after opening, the next refresh would find
// the same prompt due again.
void DayEndPromptStamp::Mark(const TollvaneGame& game) {
  runSerial_ = game.RunSerial();
  day_ = game.State().day;
  timeSlot_ = game.State().timeSlot;
}

}  // namespace Tollvane::MainPage
