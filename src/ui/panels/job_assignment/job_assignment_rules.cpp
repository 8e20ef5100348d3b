/*
 * Turns game state and job definitions into the captions, colours, positions and page numbers of
 * the job register, without keeping state or changing the game. The small builders feed the large
 * ones: delta lines and risk labels go into job captions, and those into the button labels and the
 * detail text. What is known of a person depends on whether the character is revealed, so hidden
 * abilities and job preferences stay out of the text until then. The paging functions take a page
 * and return a new one, which the caller has to store.
 */
#include "ui/panels/job_assignment/job_assignment_rules.h"

#include <algorithm>
#include <array>

#include "core/utf8.h"
#include "data/design_database.h"

namespace Tollvane::JobAssignmentRules {
namespace {

struct Label {
  std::string_view id;
  std::string_view text;
};

constexpr std::array<Label, 7> kResourceLabels{{
    {"food", "粮"},
    {"wood", "木"},
    {"herb", "药"},
    {"weapon", "兵器"},
    {"cloth", "布"},
    {"coin", "钱"},
    {"prestige", "名望"},
}};

constexpr std::array<Label, 6> kMetricLabels{{
    {"morale", "民心"},
    {"order", "秩序"},
    {"panic", "恐慌"},
    {"defense", "寨防"},
    {"ethnicTension", "族怨"},
    {"skySecret", "红键债"},
}};

// The tables are short enough for a linear search, and an id without a row still shows up in the
// text instead of vanishing.
std::string LabelOf(std::span<const Label> labels, std::string_view id) {
  for (const Label& label : labels) {
    if (label.id == id) return std::string(label.text);
  }
  return std::string(id);
}

void AppendLine(std::string& text, std::string_view line = {}) {
  text.append(line);
  text.push_back('\n');
}

/// Who works the job: "无人主事", one alias, or the first alias and the count.
std::string DescribeWorkers(const TollvaneGame& game, std::string_view jobId) {
  const std::vector<const RuntimeCharacter*> workers = game.GetCharactersAtJob(jobId);
  if (workers.empty()) return "无人主事";
  if (workers.size() == 1) return workers.front()->alias;
  return workers.front()->alias + " 等" + std::to_string(workers.size()) + "人";
}

/// " / 当前", " / 适合" or " / 别扭" for the selected character; fit shows only once the character is revealed.
std::string DescribeFit(const TollvaneGame& game, const JobDef& job, const RuntimeCharacter& character) {
  // Tested before the reveal check, because the current job is no secret: an unrevealed character
  // still gets " / 当前" on it.
  if (character.currentJob == job.id) return " / 当前";
  if (!character.revealed) return {};
  const CharacterDef* def = game.Database().FindCharacter(character.id);
  if (def == nullptr) return {};
  const auto lists = [&](const std::vector<std::string>& jobs) {
    return std::find(jobs.begin(), jobs.end(), job.id) != jobs.end();
  };
  // Preferred jobs are looked at first, so a job that stands in both lists reads as " / 适合".
  if (lists(def->preferredJobs)) return " / 适合";
  if (lists(def->badJobs)) return " / 别扭";
  return {};
}

void AppendCharacter(std::string& text, const TollvaneGame& game, const RuntimeCharacter& character) {
  AppendLine(text, character.revealed ? character.alias + " / " + character.trueName : character.alias);
  AppendLine(text, "当前岗位：" + game.GetJobLabel(character.currentJob));
  AppendLine(text, "线索 " + std::to_string(character.clue) + " | 信任 " + std::to_string(character.trust) +
                       " | 怀疑 " + std::to_string(character.suspicion) + " | 影响 " +
                       std::to_string(character.influence));
  // The definition is looked up only for a revealed character, which keeps the abilities and both
  // job lists below from leaking early.
  const CharacterDef* def = character.revealed ? game.Database().FindCharacter(character.id) : nullptr;
  if (!character.revealed || def == nullptr) {
    AppendLine(text, "选择右侧岗位会立即改派。未揭名前，只能从日报表现里判断他适合什么。");
    return;
  }
  // The stats are optional in the definition; without them the ability line is left out and the
  // job lists still follow.
  if (const std::optional<HiddenStats>& stats = def->hiddenStats) {
    AppendLine(text, "已知能力：劳作 " + std::to_string(stats->labor) + " | 武力 " + std::to_string(stats->combat) +
                         " | 治理 " + std::to_string(stats->governance) + " | 文名 " + std::to_string(stats->culture) +
                         " | 安众 " + std::to_string(stats->moraleSupport));
  }
  AppendLine(text, "适合：" + BuildKnownJobList(game, def->preferredJobs));
  AppendLine(text, "别扭：" + BuildKnownJobList(game, def->badJobs));
  AppendLine(text, "选择右侧岗位会立即改派。已揭名人物会显示岗位适性。");
}

void AppendJob(std::string& text, const JobDef& job) {
  AppendLine(text);
  AppendLine(text, "将派往：" + job.label + " | 风险：" + BuildRiskLabel(job.risk));
  AppendLine(text, "收益：" + BuildJobOutputLine(&job));
  // Both cost lines appear only when there is something to pay, so a free job shows just its risk
  // and yield.
  if (const std::string cost = BuildDeltaLine(job.cost); !cost.empty()) AppendLine(text, "消耗：" + cost);
  if (const std::string optional = BuildDeltaLine(job.costOptional); !optional.empty())
    AppendLine(text, "可能用掉：" + optional);
}

}  // namespace

std::string GetResourceLabel(std::string_view resource) {
  return LabelOf(kResourceLabels, resource);
}

std::string GetMetricLabel(std::string_view metric) {
  return LabelOf(kMetricLabels, metric);
}

std::string BuildDeltaLine(std::span<const DeltaDef> deltas) {
  std::string line;
  for (const DeltaDef& delta : deltas) {
    if (!line.empty()) line += "、";
    // An entry names either a resource or a metric; the resource wins if both are filled in.
    line += !delta.resource.empty() ? GetResourceLabel(delta.resource) : GetMetricLabel(delta.metric);
    // Only gains need a sign added: -2 brings its own minus from to_string, and 0 stands bare.
    if (delta.amount > 0) line += "+";
    line += std::to_string(delta.amount);
  }
  return line;
}

std::string BuildRiskLabel(std::string_view risk) {
  if (risk == "高") return "高!";
  if (risk.empty()) return "未知";
  return std::string(risk);
}

std::string TrimOneLine(std::string_view text) {
  // The limit counts the kept text without the dots, so a cut line is up to 18 units long: 16
  // units become 15 plus "...".
  constexpr int kLimit = 15;
  if (Utf8::Length(text) <= kLimit) return std::string(text);
  return Utf8::Left(text, kLimit) + "...";
}

// Falls through from the most concrete answer to the vaguest: goods and metrics joined by " / ",
// either one alone, the shortened effect text, and last the hint to read the daily report.
std::string BuildJobOutputLine(const JobDef* job) {
  if (job == nullptr) return "收益不明";
  const std::string goods = BuildDeltaLine(job->baseOutput);
  const std::string metrics = BuildDeltaLine(job->baseMetricOutput);
  if (!goods.empty() && !metrics.empty()) return goods + " / " + metrics;
  if (!goods.empty()) return goods;
  if (!metrics.empty()) return metrics;
  return job->baseEffect.empty() ? std::string("收益看日报") : TrimOneLine(job->baseEffect);
}

std::string BuildKnownJobList(const TollvaneGame& game, std::span<const std::string> jobIds) {
  if (jobIds.empty()) return "暂无";
  std::string list;
  for (const std::string& jobId : jobIds) {
    if (!list.empty()) list += "、";
    list += game.GetJobLabel(jobId);
  }
  return list;
}

std::string BuildRosterButtonLabel(const TollvaneGame& game, const RuntimeCharacter& character, bool selected) {
  return (selected ? "> " : "") + character.alias + "\n" + game.GetJobLabel(character.currentJob);
}

// Without a selected character the caption has two lines, label and workers. With one it has
// three: the risk joins the label, the fit joins the workers, and the output gets a line of its
// own.
std::string BuildJobButtonLabel(const TollvaneGame& game, const JobDef& job, bool selectedJob,
                                const RuntimeCharacter* selectedCharacter) {
  const std::string marker = selectedJob ? "> " : "";
  const std::string workers = DescribeWorkers(game, job.id);
  if (selectedCharacter == nullptr) return marker + job.label + "\n" + workers;
  return marker + job.label + "  风险:" + BuildRiskLabel(job.risk) + "\n" + workers +
         DescribeFit(game, job, *selectedCharacter) + "\n" + BuildJobOutputLine(&job);
}

// The phase is checked before the roster, so outside the assignment phase the player reads about
// the phase even when nobody is in the camp. The empty roster has to return before the clamp
// below, which would otherwise give -1 as an index.
std::string BuildDetail(const TollvaneGame& game, int selectedIndex, int selectedJobIndex) {
  if (!game.CanAssignJobs()) return "当前阶段不能分工。先处理来投者，或等待下一日。";
  const std::vector<RuntimeCharacter>& roster = game.State().activeCharacters;
  if (roster.empty()) return "寨中还没有可派的人。";
  std::string text;
  const int n = static_cast<int>(roster.size());
  AppendCharacter(text, game, roster[static_cast<std::size_t>(ClampIndex(selectedIndex, 0, n - 1))]);
  const std::vector<JobDef>& jobs = game.Database().Jobs();
  // The job index is not clamped like the character's: one outside the list simply drops the job
  // section.
  if (selectedJobIndex >= 0 && selectedJobIndex < static_cast<int>(jobs.size()))
    AppendJob(text, jobs[static_cast<std::size_t>(selectedJobIndex)]);
  AppendLine(text, "驱逐会降低日耗，也会损伤人心；若此人身份特殊，后果可能在山外回响。");
  return text;
}

// Risk outranks everything else: a high or medium job keeps its red or orange even when it is the
// current one. The green of the current job therefore shows only at other risks, and there it
// ignores the selection.
Colour GetJobRiskColor(std::string_view risk, bool current, bool selected) {
  if (risk == "高") return selected ? Colour{0.76f, 0.12f, 0.08f} : Colour{0.56f, 0.10f, 0.08f};
  if (risk == "中") return selected ? Colour{0.78f, 0.43f, 0.12f} : Colour{0.58f, 0.34f, 0.12f};
  if (current) return {0.28f, 0.52f, 0.24f};
  return selected ? Colour{0.32f, 0.56f, 0.76f} : Colour{0.34f, 0.47f, 0.64f};
}

JobButtonStyle GetJobButtonStyle(std::string_view risk, bool current, bool selected) {
  JobButtonStyle style;
  // The other two shades are derived from this one, so a changed risk colour carries over to
  // hovering and pressing.
  style.normal = GetJobRiskColor(risk, current, selected);
  style.highlighted = MoveTowards(style.normal, kWhite, selected ? 0.28f : 0.16f);
  style.pressed = MoveTowards(style.normal, kBlack, 0.3f);
  const bool high = risk == "高";
  style.pulses = selected || high;
  // Size follows the selection and speed follows the risk: a selected high-risk job pulses at
  // 1.018 in 0.48, a selected low-risk one at 1.018 in 0.74, an unselected high-risk one at 1.01
  // in 0.48. Without a pulse the style keeps its default values.
  if (style.pulses) {
    style.pulseScale = selected ? 1.018f : 1.01f;
    style.pulseDuration = high ? 0.48f : 0.74f;
  }
  return style;
}

// Fills a column downwards before starting the next to the right. Index 7 is column 1, row 1: x
// runs from 0.68 to 0.82 and y from 0.60 to 0.67. The lowest row ends at 0.24, and the third
// column, indexes 12 to 17, ends at 0.98.
Anchors JobButtonAnchors(int index) {
  const int column = index / 6;
  const int row = index % 6;
  const float x = 0.52f + 0.16f * static_cast<float>(column);
  const float top = 0.76f - 0.09f * static_cast<float>(row);
  return {x, top - 0.07f, x + 0.14f, top};
}

int ClampIndex(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// From page start 6 with person 8 selected, the start becomes 0 and the selection 5, the last row
// of that page. A start below 6 stops at 0 instead of going negative.
Page PreviousPage(Page page) {
  const int start = std::max(0, page.pageStart - kCharacterButtonCount);
  return {start, ClampIndex(page.selectedIndex, start, start + kCharacterButtonCount - 1)};
}

// The start never passes the last person, so the new page shows somebody unless the roster is
// empty. With 8 people, start 0 and selection 2 become start 6 and selection 6.
Page NextPage(Page page, int rosterSize) {
  const int start = std::min(page.pageStart + kCharacterButtonCount, std::max(0, rosterSize - 1));
  return {start, ClampIndex(page.selectedIndex, start, start + kCharacterButtonCount - 1)};
}

// Slides the page back just far enough to stay filled: start 6 with 7 people left becomes 1. Page
// starts are therefore not always multiples of six, and the other paging functions must not assume
// so.
Page PageAfterExpel(Page page, int rosterSize) {
  const int start = std::min(page.pageStart, std::max(0, rosterSize - kCharacterButtonCount));
  return {start, ClampIndex(page.selectedIndex, 0, rosterSize - 1)};
}

}  // namespace Tollvane::JobAssignmentRules
