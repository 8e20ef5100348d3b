/*
 * Composes the intel panel's text from the game state and picks the look of its refresh button.
 * BuildBody appends section after section to one string, and the list sections print a “暂无” line
 * when they have nothing to show. The summary sentences weigh the crisis profile against the
 * state's factions, people and scars, returning at the first case that fits. Building that profile
 * works on mutable state, so it comes before the state is read for the text or the button.
 */
#include "ui/panels/intel/intel_texts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/utf8.h"
#include "systems/state_math.h"
#include "ui/panels/character/character_rules.h"

namespace Tollvane::IntelTexts {
namespace {

void AppendLine(std::string& text, std::string_view line = {}) {
  text.append(line);
  text.push_back('\n');
}

void AppendHeading(std::string& text, std::string_view heading) {
  AppendLine(text);
  AppendLine(text, heading);
}

// Takes the game by non-const reference because MutableState() hands the builder a state it can
// change; callers fetch State() after this call.
CrisisProfile Crisis(TollvaneGame& game) {
  return StateMath::BuildCrisisProfile(game.MutableState(), game.SeasonLengthDays(), game.CanJudge());
}

// Any other tone, an empty one included, counts as a scar.
bool IsWarmth(const MemoryScarState& scar) {
  return scar.tone == "warmth";
}

// Builds the profile once and passes it to both lines that depend on it, so the danger and the
// judgement rest on the same numbers.
void AppendSummary(std::string& text, TollvaneGame& game) {
  const CrisisProfile crisis = Crisis(game);
  const GameState& state = game.State();
  AppendLine(text, "情报摘要");
  AppendLine(text, "- 最危险：" + BuildMostDangerousLine(state, crisis));
  AppendLine(text, "- 在意：" + BuildMostHumanLine(state));
  AppendLine(text, "- 最近伤痕：" + BuildLatestScarLine(state));
  AppendLine(text, "- 今日判断：" + BuildIntelJudgementLine(crisis, state));
}

void AppendCharacters(std::string& text, const TollvaneGame& game) {
  AppendHeading(text, "可派的人");
  const std::vector<RuntimeCharacter>& roster = game.State().activeCharacters;
  if (roster.empty()) AppendLine(text, "- 暂无");
  for (const RuntimeCharacter& c : roster) {
    // The true name is printed only once revealed; until then a “?” stands in its place.
    AppendLine(text, "- " + c.alias + (c.revealed ? " / " + c.trueName : std::string(" / ?")) + " | 岗位 " +
                         game.GetJobLabel(c.currentJob) + " | 线索 " + std::to_string(c.clue) + " | 信任 " +
                         std::to_string(c.trust) + " | 怀疑 " + std::to_string(c.suspicion) + " | 影响 " +
                         std::to_string(c.influence));
  }
}

void AppendOrdinaryNotables(std::string& text, const GameState& state) {
  AppendHeading(text, "关注凡人");
  if (state.ordinaryNotables.empty()) AppendLine(text, "- 暂无");
  for (const OrdinaryNotableState& p : state.ordinaryNotables) {
    std::string line = "- " + p.alias + (p.dead ? " | 已故" : " | 在寨") + " | " +
                       CharacterWindowRules::GetOrdinarySpecialtyLabel(p.specialty) + " | 关注 " +
                       std::to_string(p.attention) + " | 缺点 " + (p.flaw.empty() ? std::string("未知") : p.flaw);
    // From here on a column appears only when it has something to say, so rows differ in length.
    if (p.promoted) line += " | 已提拔";
    if (p.troubleCount > 0) line += " | 闯祸 " + std::to_string(p.troubleCount);
    if (p.flawCooldownDays > 0) line += " | 冷却 " + std::to_string(p.flawCooldownDays);
    if (!p.lastNote.empty()) line += " | " + p.lastNote;
    AppendLine(text, line);
  }
}

void AppendMemoryMarks(std::string& text, const GameState& state) {
  AppendHeading(text, "山寨伤痕与余温");
  if (state.memoryScars.empty()) AppendLine(text, "- 暂无");
  for (const MemoryScarState& scar : state.memoryScars) {
    std::string line = "- 第 " + std::to_string(scar.day) + " 天 " + (IsWarmth(scar) ? "余温：" : "伤痕：") +
                       (scar.title.empty() ? std::string("无名伤痕") : scar.title);
    if (!scar.body.empty()) line += " | " + scar.body;
    AppendLine(text, line);
  }
}

void AppendExternalFactions(std::string& text, const GameState& state) {
  AppendHeading(text, "外部势力");
  // Tracks printed rows rather than the list's size: a list holding just hidden factions must
  // still show “暂无”.
  bool any = false;
  for (const ExternalFactionState& f : state.externalFactions) {
    if (!IsPlayerVisibleFaction(f)) continue;
    any = true;
    AppendLine(text, "- " + f.leader + " | 威胁 " + std::to_string(f.threat) + " | 冷却 " +
                         std::to_string(f.cooldownDays) + " | 行动 " + std::to_string(f.actionCount));
  }
  if (!any) AppendLine(text, "- 暂无");
}

void AppendRunStats(std::string& text, const RunStats& s) {
  AppendHeading(text, "本局统计");
  // The size must equal the number of rows; a larger one would add entries with an empty label and
  // a count of 0.
  const std::array<std::pair<std::string_view, int>, 10> rows{{
      {"- 窥探真名：", s.peekTrueNameCount},
      {"- 危险按钮：", s.forbiddenButtonCount},
      {"- 自然揭名：", s.naturalReveals},
      {"- 揭穿拍马屁的人：", s.exposedSycophants},
      {"- 保护慢热人才：", s.protectedSlowBurnTalents},
      {"- 拒绝普通流民：", s.rejectedOrdinaryGroups},
      {"- 驱逐可派的人：", s.expelledCharacters},
      {"- 驱逐老弱：", s.expelledWeakGroups},
      {"- 提拔凡人：", s.promotedOrdinaries},
      {"- 凡人主事闯祸：", s.ordinaryTroubles},
  }};
  for (const auto& [label, count] : rows)
    AppendLine(text, std::string(label) + std::to_string(count));
}

void AppendFlags(std::string& text, const GameState& state) {
  AppendHeading(text, "标记");
  // Works on a copy, so sorting does not reorder the flags kept in the state.
  std::vector<std::string> visible;
  std::copy_if(state.flags.begin(), state.flags.end(), std::back_inserter(visible),
               [](const std::string& flag) { return IsPlayerVisibleFlag(flag); });
  std::sort(visible.begin(), visible.end());  // by the flag itself, not by its label
  if (visible.empty()) AppendLine(text, "- 暂无");
  for (const std::string& flag : visible)
    AppendLine(text, "- " + GetFlagLabel(flag));
}

// GetFlagLabel matches these keys whole. Adding a label means raising the array size too, as
// surplus initialisers do not compile.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kFlagLabels{{
    {"ending.destroyed_by_raid", "终局：山寨被破"},
    {"ending.riot", "终局：内乱崩溃"},
    {"ending.starvation", "终局：断粮散寨"},
    {"ending.survived_raid", "终局：守住山寨"},
    {"ending.chief_assassinated", "极坏结局：寨主遇刺"},
    {"sent.xun_guan_for_help", "已派荀灌求援"},
    {"protected.loyalist", "保护了忠烈之人"},
    {"protected.slow_talent", "保护了慢热人才"},
    {"rationed.all", "全寨配给制"},
    {"crisis.low_food_answered", "低粮危机已裁断"},
    {"warning.chief_targeted", "凶兆：寨主已被盯上"},
    {"event.warehouse_theft.resolved", "仓中失窃已处理"},
}};

}  // namespace

std::string BuildBody(TollvaneGame& game) {
  std::string text;
  AppendLine(text, game.BuildOverviewLine());
  AppendLine(text);
  AppendSummary(text, game);  // builds the crisis profile first, which repairs the state's lists
  const GameState& state = game.State();
  AppendCharacters(text, game);
  AppendOrdinaryNotables(text, state);
  AppendMemoryMarks(text, state);
  AppendExternalFactions(text, state);
  AppendRunStats(text, state.runStats);
  AppendFlags(text, state);
  return text;
}

// Checks run in order of urgency and the first that fits supplies the line: food below one day,
// then mood, then the strongest visible faction. With no visible faction above zero threat, the
// profile's own danger line is used.
std::string BuildMostDangerousLine(const GameState& state, const CrisisProfile& crisis) {
  if (crisis.FoodDays < 1) return "粮仓将空，今晚不补就会有人先学会饿。";
  if (crisis.MoodStage == CommunityMoodStage::Tearing) return "人心撕裂，任何裁断都会被人带着怨气解读。";
  if (crisis.MoodStage == CommunityMoodStage::Collapse) return "人心已经贴着崩口，下一次坏消息可能直接撕开。";
  const ExternalFactionState* top = nullptr;
  for (const ExternalFactionState& f : state.externalFactions) {
    // Strictly greater keeps the first of equals: visible threats 3, 5, 5 name the second faction.
    if (IsPlayerVisibleFaction(f) && (top == nullptr || f.threat > top->threat)) top = &f;
  }
  if (top == nullptr || top->threat <= 0) return crisis.DangerLine;
  return top->leader + " 威胁 " + std::to_string(top->threat) + "，山外的手已经伸近。";
}

std::string BuildMostHumanLine(const GameState& state) {
  if (!state.ordinaryNotables.empty()) {
    // Pairs compare the first member before the second, so promotion outranks any attention: (100,
    // 1) beats (0, 150).
    const auto weight = [](const OrdinaryNotableState& p) { return std::pair(p.promoted ? 100 : 0, p.attention); };
    const OrdinaryNotableState* first = &state.ordinaryNotables.front();
    for (const OrdinaryNotableState& p : state.ordinaryNotables) {
      if (weight(p) > weight(*first)) first = &p;
    }
    const std::string note = TrimOneLine(first->lastNote, 28);
    return first->alias + (first->dead ? "（已故）" : "") + "：" + (note.empty() ? "这个名字已经不只是人口。" : note);
  }
  // Reached when there are no ordinary notables, who take precedence over the roster.
  if (!state.activeCharacters.empty()) {
    const RuntimeCharacter* trusted = &state.activeCharacters.front();
    for (const RuntimeCharacter& c : state.activeCharacters) {
      if (c.trust > trusted->trust) trusted = &c;
    }
    return trusted->alias + "还在火边，信任 " + std::to_string(trusted->trust) + "，怀疑 " +
           std::to_string(trusted->suspicion) + "。";
  }
  return "还没有名字真正压在你心上。";
}

std::string BuildLatestScarLine(const GameState& state) {
  if (state.memoryScars.empty()) return "暂无；这只是暂时的安静。";
  // Relies on the list being kept newest first; HasRecentDangerScar reads the same element.
  const MemoryScarState& newest = state.memoryScars.front();
  return std::string(IsWarmth(newest) ? "余温" : "伤痕") + "：" +
         (newest.title.empty() ? std::string("无名记忆") : newest.title);
}

// Uses the same food limit as BuildMostDangerousLine, so a nearly empty granary leads both lines
// of the summary. Pending judgements come before the risk level, and people worth promoting are
// mentioned only when nothing above applies.
std::string BuildIntelJudgementLine(const CrisisProfile& crisis, const GameState& state) {
  if (crisis.FoodDays < 1) return "先救粮，再谈体面；否则夜里会替你裁断。";
  if (!state.pendingJudgementIds.empty()) return "先裁断悬案；拖着不判，人群会自己判。";
  if (crisis.RiskLevel >= 3) return crisis.UrgencyLine;
  const bool noticed = std::any_of(state.ordinaryNotables.begin(), state.ordinaryNotables.end(),
                                   [](const OrdinaryNotableState& p) { return p.attention > 2 && !p.promoted; });
  if (noticed) return "有人已经被看见，可以提拔，也可能先失去。";
  return "还能周转，但别把平静误当安全。";
}

// The limit covers the text before the dots: 30 units cut to 28 come back as 31, while 28 or fewer
// return without dots.
std::string TrimOneLine(std::string_view text, int maxLength) {
  const std::string trimmed = Utf8::Trim(text);
  if (Utf8::Length(trimmed) <= maxLength) return trimmed;
  return Utf8::Left(trimmed, maxLength) + "...";
}

// The faction list, the danger line and the refresh button share this test, so a change here shows
// in all three.
bool IsPlayerVisibleFaction(const ExternalFactionState& faction) {
  return !faction.id.empty() && !faction.id.starts_with("missed.character.");
}

// Hides by prefix, so a flag under a new prefix appears in the panel unless it is added here.
bool IsPlayerVisibleFlag(std::string_view flag) {
  return !flag.empty() && !flag.starts_with("event.fired.") && !flag.starts_with("missed.character.") &&
         !flag.starts_with("job.signal.");
}

std::string GetFlagLabel(std::string_view flag) {
  for (const auto& [key, label] : kFlagLabels) {
    if (key == flag) return std::string(label);
  }
  // A flag without a label is shown by its raw key.
  return std::string(flag);
}

bool HasRecentDangerScar(const GameState& state) {
  return !state.memoryScars.empty() && !IsWarmth(state.memoryScars.front());
}

// Sorts the situation into three looks. Risk 2 with no fresh scar is neither alarming nor quiet,
// giving “重读情报” and a mild pulse at 1.012; risk 0 with no visible faction and no fresh scar gives
// “刷新” and no pulse.
RefreshButtonPressure BuildRefreshButtonPressure(TollvaneGame& game) {
  const CrisisProfile crisis = Crisis(game);
  const GameState& state = game.State();
  const bool alarming = crisis.RiskLevel >= 3 || HasRecentDangerScar(state);
  const bool quiet = crisis.RiskLevel < 2 && std::none_of(state.externalFactions.begin(), state.externalFactions.end(),
                                                          [](const auto& f) { return IsPlayerVisibleFaction(f); });
  RefreshButtonPressure pressure;
  PulsingButtonStyle& style = pressure.style;
  // Both flags can hold at once, say at risk 0 with no visible faction but a fresh scar, so
  // alarming is tested first.
  if (alarming) {
    pressure.label = "重读伤口";
    style.normal = {0.64f, 0.08f, 0.05f};
  } else if (quiet) {
    pressure.label = "刷新";
    style.normal = {0.34f, 0.47f, 0.78f};
  } else {
    pressure.label = "重读情报";
    style.normal = {0.66f, 0.34f, 0.10f};
  }
  // Both shades start from style.normal, so they must follow the branches that set it.
  style.highlighted = MoveTowards(style.normal, kWhite, alarming ? 0.22f : 0.15f);
  style.pressed = MoveTowards(style.normal, kBlack, 0.3f);
  style.pulses = alarming || !quiet;
  if (style.pulses) {
    style.pulseScale = alarming ? 1.022f : 1.012f;
    style.pulseDuration = alarming ? 0.5f : 0.82f;
  }
  return pressure;
}

}  // namespace Tollvane::IntelTexts
