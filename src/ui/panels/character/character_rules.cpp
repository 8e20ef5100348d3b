/*
 * Turns the game's state into what the character window shows: its body text, button labels, the
 * talk button's style and the roster's paging. BuildBody joins the time slot, the selected
 * character's section and the list of ordinary people; that section in turn uses the stake and
 * night risk lines. Those lines and the talk label are ladders of conditions in which the first
 * match wins, so the order of the checks is part of the rule. The paging functions know nothing of
 * the game and work on indices alone.
 */
#include "ui/panels/character/character_rules.h"

#include <algorithm>
#include <array>

#include "data/design_database.h"
#include "systems/state_math.h"

namespace Tollvane::CharacterWindowRules {
namespace {

void AppendLine(std::string& text, std::string_view line = {}) {
  text.append(line);
  text.push_back('\n');
}

// Needs the game's mutable state, which is why the functions that reach it take a non-const game.
// The profile is built anew on each call.
CrisisProfile Crisis(TollvaneGame& game) {
  return StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), game.CanJudge());
}

// Expects `min` not above `max`; NormalizeSelection ensures this by returning early on an empty
// roster.
int ClampIndex(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

void AppendCharacter(std::string& text, TollvaneGame& game, const RuntimeCharacter& character) {
  AppendLine(text, character.alias + (character.revealed ? " / " + character.trueName : std::string(" / 未揭名")));
  AppendLine(text, "岗位：" + game.GetJobLabel(character.currentJob));
  AppendLine(text, "线索 " + std::to_string(character.clue) + " | 信任 " + std::to_string(character.trust) +
                       " | 怀疑 " + std::to_string(character.suspicion) + " | 影响 " +
                       std::to_string(character.influence));
  AppendLine(text, "在意：" + BuildCharacterStakeLine(game, &character));
  AppendLine(text, "今夜风险：" + BuildCharacterNightRiskLine(game, &character));
  // May be null for an id the database does not know. A revealed character's section then ends
  // here, while a hidden one still gets the general hint and loses only the first impression.
  const CharacterDef* def = game.Database().FindCharacter(character.id);
  if (character.revealed) {
    if (def == nullptr) return;
    if (!def->originPublic.empty()) AppendLine(text, "来历：" + def->originPublic);
    if (!def->shortDescription.empty()) AppendLine(text, "底色：" + def->shortDescription);
    if (!def->naturalRevealEvent.empty()) AppendLine(text, "显名：" + def->naturalRevealEvent);
    return;
  }
  AppendLine(text, "此人还藏着身份。交谈、同岗表现、日报异动都可能推开一点真相。");
  if (def != nullptr && !def->publicFirstImpression.empty()) AppendLine(text, "观感：" + def->publicFirstImpression);
}

void AppendOrdinaryNotables(std::string& text, const GameState& state) {
  AppendLine(text);
  AppendLine(text, "关注凡人");
  if (state.ordinaryNotables.empty()) {
    AppendLine(text, "- 暂无。普通人也可能在岗位上长成可靠头目。");
    return;
  }
  // Caps the list at `kListedNotables`, taking people in the order the state holds them; the dead
  // are listed too.
  const std::size_t shown = std::min(state.ordinaryNotables.size(), static_cast<std::size_t>(kListedNotables));
  for (std::size_t i = 0; i < shown; ++i) {
    const OrdinaryNotableState& person = state.ordinaryNotables[i];
    std::string line = "- " + person.alias + (person.dead ? " | 已故" : " | 在寨") + " | " +
                       GetOrdinarySpecialtyLabel(person.specialty) + " | 关注 " + std::to_string(person.attention);
    if (person.promoted) line += " | 已提拔";
    if (!person.lastNote.empty()) line += " | " + person.lastNote;
    AppendLine(text, line);
  }
}

}  // namespace

// Without a character, a job or a job definition the answer is false, so callers may pass null.
bool IsHighRiskCurrentJob(const TollvaneGame& game, const RuntimeCharacter* character) {
  if (character == nullptr || character->currentJob.empty()) return false;
  const JobDef* job = game.Database().FindJob(character->currentJob);
  return job != nullptr && job->risk == "高";
}

std::string GetOrdinarySpecialtyLabel(std::string_view specialty) {
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kLabels{
      {{"farm", "采粮"}, {"hunt", "打猎"}, {"lumber", "伐木"}, {"patrol", "巡山"}}};
  for (const auto& [id, label] : kLabels) {
    if (id == specialty) return std::string(label);
  }
  // Also the label for an empty or unknown specialty.
  return "杂务";
}

std::string BuildRosterButtonLabel(const TollvaneGame& game, const RuntimeCharacter& character, bool selected) {
  return (selected ? "> " : "") + (character.revealed ? character.trueName : character.alias) + "\n" +
         game.GetJobLabel(character.currentJob) + " | 信" + std::to_string(character.trust) + "/疑" +
         std::to_string(character.suspicion);
}

// Suspicion outranks the job, and the job outranks trust: suspicion 3 with trust 5 still asks to
// calm the person first. With no day action left the plain label appears, whatever the character's
// values.
std::string BuildTalkButtonLabel(const TollvaneGame& game, const RuntimeCharacter* selected) {
  if (!game.CanSpendDayAction() || selected == nullptr) return "交谈";
  if (selected->suspicion > 2) return "交谈(先稳住)";
  if (IsHighRiskCurrentJob(game, selected)) return "交谈(出岗前)";
  if (selected->trust < 3) return "交谈(花一手)";
  return "交谈(多信一点)";
}

// Trust is checked before suspicion, so trust 4 with suspicion 4 gives the line on devotion. The
// limits are strict: trust 3 with suspicion 3 passes both first checks and, unless the job is
// risky, ends at the line for trust above 1.
std::string BuildCharacterStakeLine(const TollvaneGame& game, const RuntimeCharacter* character) {
  if (character == nullptr) return "还没有人值得你点名。";
  const std::string& alias = character->alias;
  if (character->trust > 3) return alias + "已经把命的一角压在你这里；失去他不会只是少一个岗位。";
  if (character->suspicion > 3) return alias + "还站在火光边缘，话没说尽，也可能把裂缝带进来。";
  if (IsHighRiskCurrentJob(game, character)) return alias + "今日在险岗上，明早点名时你会先找这个名字。";
  if (character->trust > 1) return alias + "开始信你，这点信任在乱世里很薄，也很贵。";
  return alias + "还只是一个名字；多说几句，才会变成你舍不得丢的人。";
}

std::string BuildCharacterNightRiskLine(TollvaneGame& game, const RuntimeCharacter* character) {
  if (character == nullptr) return "无。";
  if (IsHighRiskCurrentJob(game, character))
    return game.GetJobLabel(character->currentJob) + "会贴近山外、兽道和黑林；收益高，回声也重。";
  // Checked after the job, so a dangerous post hides the food warning. Exactly 1.5 days of food
  // does not trigger it.
  if (Crisis(game).FoodDays < 1.5f) return "粮压逼近，连稳妥岗位也会被饥饿拖出意外。";
  if (character->suspicion > 2) return "怀疑未解，夜里出事时人群会先看向他，也会看向你。";
  return "暂无明显险兆，但夜色不会替任何人担保。";
}

std::string BuildBody(TollvaneGame& game, const RuntimeCharacter* selected) {
  std::string text;
  AppendLine(text, "当前时段：" + TollvaneGame::GetTimeSlotLabel(game.State().timeSlot));
  // With people in the camp but none selected, neither branch adds anything and the text goes from
  // the time slot straight to the ordinary people.
  if (game.State().activeCharacters.empty()) {
    AppendLine(text, "寨中还没有可派的人。来投、收容、名声变化都会把新人推到你面前。");
  } else if (selected != nullptr) {
    AppendCharacter(text, game, *selected);
    AppendLine(text, game.CanSpendDayAction() ? "交谈会花一手，可能得到线索、道具、感情，也可能把对方惹急。"
                                              : "今日时段已尽。可以处理收支，或入夜结算。");
  }
  AppendOrdinaryNotables(text, game.State());
  return text;
}

TalkButtonStyle GetTalkButtonStyle(TollvaneGame& game, const RuntimeCharacter* selected) {
  // The first two conditions match the talk label's; the third concerns the whole camp, so a
  // crisis risk level of 3 makes the button risky for any selected character. The crisis is
  // computed only when the first two do not already decide.
  const bool risky = selected != nullptr &&
                     (selected->suspicion > 2 || IsHighRiskCurrentJob(game, selected) || Crisis(game).RiskLevel > 2);
  // Risk wins over warmth: trust 5 with suspicion 3 gives the risky style. The trust limit of 3 is
  // the one at which the label changes too.
  const bool warm = selected != nullptr && selected->trust > 2 && !risky;
  TalkButtonStyle style;
  float blend = 0.16f;
  if (warm) {
    style.normal = {0.28f, 0.56f, 0.22f};
  } else if (risky) {
    style.normal = {0.70f, 0.18f, 0.10f};
    blend = 0.22f;
  } else {
    style.normal = {0.34f, 0.47f, 0.78f};
  }
  style.highlighted = MoveTowards(style.normal, kWhite, blend);
  style.pressed = MoveTowards(style.normal, kBlack, 0.3f);
  style.pulses = warm || risky;
  // Risk pulses wider and faster than warmth; the neutral style leaves both pulse values at their
  // defaults.
  if (risky) {
    style.pulseScale = 1.024f;
    style.pulseDuration = 0.46f;
  } else if (warm) {
    style.pulseScale = 1.014f;
    style.pulseDuration = 0.78f;
  }
  return style;
}

// Brings both indices into the roster first, then turns to the selected person's page if that
// person is not visible. With 6 buttons, for example, selection 14 and page start 0 give 14 / 6 =
// 2 and a start of 12. A start that already shows the selection is kept, even when it is no
// multiple of the button count.
Page NormalizeSelection(Page page, int rosterSize) {
  if (rosterSize <= 0) return {};
  page.pageStart = ClampIndex(page.pageStart, 0, rosterSize - 1);
  page.selectedIndex = ClampIndex(page.selectedIndex, 0, rosterSize - 1);
  if (page.selectedIndex < page.pageStart || page.selectedIndex >= page.pageStart + kCharacterButtonCount)
    page.pageStart = std::max(0, (page.selectedIndex / kCharacterButtonCount) * kCharacterButtonCount);
  return page;
}

// Selects the first person of the page it turns to, so the selection is visible there; the start
// stops at 0.
Page PreviousPage(Page page) {
  const int start = std::max(0, page.pageStart - kCharacterButtonCount);
  return {start, start};
}

Page NextPage(Page page, int rosterSize) {
  // The start stops at the last index, and the inner max turns the -1 of an empty roster into 0.
  const int start = std::min(page.pageStart + kCharacterButtonCount, std::max(0, rosterSize - 1));
  return {start, start};
}

}  // namespace Tollvane::CharacterWindowRules
