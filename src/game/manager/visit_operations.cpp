// The five day actions: visiting a work site, talking, listening to the folk, preparation and working in person.

#include <array>
#include <string_view>
#include <vector>

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "core/utf8.h"
#include "game/manager/game_manager.h"
#include "game/manager/manager_steps.h"
#include "game/rules/detail/roster.h"
#include "game/rules/impact_markers.h"
#include "game/rules/tollvane_game.h"
#include "systems/character_reveal.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

// Taking a span lets marker arrays of different lengths share this one function.
bool ContainsAny(std::string_view text, std::span<const std::string_view> needles) {
  return TollvaneGame::ContainsAny(text, needles);
}

// The plus sign is part of each marker, so a loss such as 粮食 -2 is not taken for income.
constexpr std::array<std::string_view, 3> kPeopleMarkers{"线索 +", "感情 +", "信任 +"};
constexpr std::array<std::string_view, 8> kStoreMarkers{"粮食 +", "木材 +", "兽骨 +", "草药 +",
                                                        "寨防 +", "秩序 +", "民心 +", "报告可信 +"};

// The fixed texts for a visit to one scene. An empty banter is allowed and makes BuildVisitBanter
// use its general lines.
struct SceneVisitRow {
  std::string_view sceneId;
  ArrivalBanter banter;
  std::string_view lead;
};

// The leads start in mid-sentence because BuildVisitLead writes 你把 and the scene's short label in
// front of them.
const SceneVisitRow kSceneVisits[] = {
    {"hunting",
     {"猎队要粮，也要命。你看清楚再催他们往深处走。", "后山很好，适合打猎，也适合埋伏。所以我建议你去，我留寨里参谋。"},
     "压成了结果。草叶被踩倒，猎队说今日山风乱，箭要比平时更稳。\n这不是巡检背景图，是花一手换兽骨、猎踪或外来人的脚印"
     "。"},
    {"field",
     {"来得正好。锅边谁手抖、谁偷偷少舀，我都看着呢。", "粮地最讲道理，少就是少。坏处是所有人都会用眼神算你。"},
     "压成了结果。锅边先安静了一下，随后才有人继续搅粥。\n这不是巡检背景图，是花一手看清粮、伤病和人心哪里最先漏。"},
    {"workshop",
     {"工具修好，明天能少挨一点饿。别嫌木屑脏。", "工坊安全些。若缺人，我可以远远指挥，绝不妨碍大家干活。"},
     "压成了结果。木屑和铁锈混在一起，坏工具都摊在明处。\n这不是巡检背景图，是花一手找修寨、制弓或合成道具的线索。"},
    {"wall",
     {"墙上冷，守的人心里也冷。你去一趟，他们能多撑一会儿。",
      "寨墙是好地方，能看远。就是别人也能看见我，所以我站低点。"},
     "压成了结果。墙外风声很近，守夜的人不敢把背全交出去。\n这不是巡检背景图，是花一手提前压住寨防、巡山和恐慌的裂口"
     "。"},
    {"gate",
     {},
     "压成了结果。门轴一响，门里门外的人都看你脸色。\n这不是巡检背景图，是花一手影响流民、外部势力和山外口碑。"},
};

// Null means that the scene has no texts of its own; the callers then build general ones.
const SceneVisitRow* FindSceneVisit(std::string_view sceneId) {
  for (const SceneVisitRow& row : kSceneVisits) {
    if (row.sceneId == sceneId) return &row;
  }
  return nullptr;
}

ArrivalBanter BuildVisitBanter(const GameManager& manager, std::string_view sceneId) {
  const SceneVisitRow* row = FindSceneVisit(sceneId);
  // Only the first speaker's line is tested, so a row has to fill in both lines or neither. The
  // gate row has none and takes the general pair below.
  if (row && !row->banter.asheng.empty()) return row->banter;
  return {manager.GetSceneShortLabel(sceneId) + "有人等你一句话。别只看数，先看脸。",
          "巡视可以。若有人问主意是谁出的，请说是你英明，我只是路过。"};
}

/// One report line on one line of at most 56 characters, keeping its impact phrase.
std::string CompactVisitEntry(std::string_view text) {
  if (text.empty()) return {};
  std::string flat = Utf8::ReplaceAll(Utf8::ReplaceAll(text, "\r", ""), "\n", " ");
  if (Utf8::Length(flat) <= 56) return flat;
  // Cutting from the left could lose the effect, such as a resource change, so the phrase that
  // names it is taken out first and put back after the cut.
  const std::string phrase = TollvaneGame::ExtractImpactPhrase(flat);
  if (phrase.empty()) return Utf8::Left(flat, 56) + "...";
  // Leaves room for the dots, the space and the phrase: a phrase of 10 characters keeps 42 of the
  // text, and 42 + 3 + 1 + 10 is 56. The floor of 14 keeps some of the sentence in front of a long
  // phrase.
  const int keep = std::max(14, 52 - Utf8::Length(phrase));
  const std::string head = Utf8::Left(flat, keep) + "...";
  // The phrase may lie within the part that was kept, and is then not written twice.
  if (Utf8::Contains(head, phrase)) return head;
  return head + " " + phrase;
}

/// The first two visit lines written since `count` entries, shortened: what the visit brought.
std::string BuildVisitResultLine(const TollvaneGame& game, int count) {
  const auto& entries = game.CurrentReport().entries;
  // count is the number of entries before the visit, and so the index of the first new one: with 4
  // before and 7 now, entries 4 to 6 are looked at. If nothing was added the result is empty.
  if (count < 0 || count >= static_cast<int>(entries.size())) return {};
  std::vector<std::string> taken;
  for (std::size_t i = static_cast<std::size_t>(count); i < entries.size() && taken.size() < 2; ++i) {
    const ReportEntry& entry = entries[i];
    if (entry.text.empty()) continue;
    // A Visit entry must also pass the impact test, while a 现场突发 entry is taken whenever it has
    // text.
    const bool visit = entry.section == "Visit" && ImpactMarkers::IsVisitImpactDigestEntry(entry.text);
    if (visit || entry.section == "现场突发") taken.push_back(CompactVisitEntry(entry.text));
  }
  if (taken.empty()) return {};
  std::string line = "现场结果：" + taken[0];
  if (taken.size() > 1) line += " / " + taken[1];
  return line;
}

// Gains are tested before costs, so a result line with both kinds of marker is called useful. An
// empty result gives an empty line, which the caller leaves out.
std::string BuildVisitRouteLine(std::string_view resultLine) {
  if (resultLine.empty()) return {};
  if (ContainsAny(resultLine, ImpactMarkers::kGainMarkers))
    return "这步有用：不用红键也能拿答案，只是答案藏在现场、手上和人心里。";
  if (ContainsAny(resultLine, ImpactMarkers::kCostMarkers))
    return "这步有代价：你亲自靠近了现场，人群也会反过来审视你。";
  return "这步会被记住：你来过，今晚报告就会记住这个现场。";
}

// Gives no advice when the day's actions are spent and the night cannot be resolved yet.
std::string BuildVisitNextStepLine(const TollvaneGame& game) {
  if (!game.CanSpendDayAction() && game.CanResolveNight())
    return "下一手：白天能动的手数用完了，去点名入夜，看这次巡看今晚怎么出结果。";
  if (game.CanSpendDayAction()) return "下一手：白天还剩一手。继续去有动静的现场，或入夜前再确认粮和风险。";
  return {};
}

// Costs are tested first here, then people, then stores, so a visit that cost something is titled
// by its cost even if it also brought clues or food. With no marker found the opening prefix
// stays.
std::string BuildVisitFeedbackTitle(const TollvaneGame& game, std::string_view jobId, int count) {
  const std::string result = BuildVisitResultLine(game, count);
  std::string prefix = "去现场拿好处：";
  if (ContainsAny(result, ImpactMarkers::kCostMarkers)) {
    prefix = "现场反噬：";
  } else if (ContainsAny(result, kPeopleMarkers)) {
    prefix = "现场看人：";
  } else if (ContainsAny(result, kStoreMarkers)) {
    prefix = "现场进账：";
  }
  return prefix + game.GetJobLabel(jobId);
}

std::string BuildVisitLead(const TollvaneGame& game, const GameManager& manager, std::string_view jobId,
                           std::string_view sceneId, int count) {
  const std::string result = BuildVisitResultLine(game, count);
  std::string tail;
  // Empty parts are skipped and newlines go only between the parts that remain, so no blank lines
  // arise. The newline put in front afterwards separates the tail from the lead.
  for (const std::string& line : {result, BuildVisitRouteLine(result), BuildVisitNextStepLine(game)}) {
    if (line.empty()) continue;
    tail += (tail.empty() ? "" : "\n") + line;
  }
  if (!tail.empty()) tail = "\n" + tail;
  std::string lead = "你把" + manager.GetSceneShortLabel(sceneId);
  const SceneVisitRow* row = FindSceneVisit(sceneId);
  if (row) {
    lead += row->lead;
  } else {
    lead += "的" + game.GetJobLabel(jobId) + "压成了结果。这一眼会花一手，但现场的人会记住寨主有没有来过。";
  }
  return lead + tail;
}

constexpr std::array<std::string_view, 4> kVisitDangerWords{"怀疑", "恐慌", "秩序 -", "错漏"};
constexpr std::array<std::string_view, 7> kVisitGainWords{"+1", "+2", "线索", "感情", "木材", "得到", "捡到"};

// Scans all the new Visit entries, not just the two shown in the result line. No value means that
// neither word list matched and no tone is forced.
std::optional<GameFeedbackTone> BuildVisitTone(const TollvaneGame& game, int count) {
  const auto& entries = game.CurrentReport().entries;
  if (count < 0) return std::nullopt;
  bool gain = false;
  for (std::size_t i = static_cast<std::size_t>(count); i < entries.size(); ++i) {
    const ReportEntry& entry = entries[i];
    if (entry.section != "Visit" || entry.text.empty()) continue;
    // Danger ends the scan at once, while a gain is only remembered because a later entry may
    // still be dangerous. The order also matters within one entry: 恐慌 +1 contains the gain word +1
    // but must count as danger.
    if (ContainsAny(entry.text, kVisitDangerWords)) return GameFeedbackTone::Danger;
    if (ContainsAny(entry.text, kVisitGainWords)) gain = true;
  }
  if (gain) return GameFeedbackTone::Gain;
  return std::nullopt;
}

// Falls back to 这个人 for a null character or an empty alias, so a sentence built around the name
// always has a subject.
std::string BuildRuntimeCharacterName(const RuntimeCharacter* character) {
  if (!character) return "这个人";
  if (character->revealed && !character->trueName.empty()) return ManagerSteps::NameForm(*character);
  return character->alias.empty() ? "这个人" : character->alias;
}

}  // namespace

// Sends the player to a work site and reports what it brought. A red-key recruit whose payoff was
// spent by this visit gets special texts; other visits are described from the report entries that
// the visit added.
void GameManager::VisitJobLocation(std::string jobId, std::string sceneIdOverride) {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  // The recruit is noted by id before the visit: the visit itself spends the payoff.
  std::optional<RuntimeCharacter> recruit;
  // A full copy is kept, not the pointer, because the visit may change the list of characters. The
  // copy also serves as the fallback if the person can no longer be found afterwards.
  if (const RuntimeCharacter* found = ManagerSteps::FindPendingForbiddenRecruitPayoffAtJob(game_->State(), jobId))
    recruit = *found;
  // Must be taken before the visit, since the title, lead and tone treat entries from this index
  // on as the visit's results.
  const int count = static_cast<int>(game_->CurrentReport().entries.size());
  const std::string sceneId = sceneIdOverride.empty() ? FindSceneIdForJob(jobId) : sceneIdOverride;

  if (!game_->VisitJobLocation(jobId, sceneId)) {
    // Only a repeated visit is explained to the player. Other refusals end here without an event.
    if (!sceneId.empty() && game_->HasVisitedSceneToday(sceneId)) {
      PublishFeedback({.title = "今天看过这里了",
                       .body = "这处现场今天已经查过。别把一整天耗在同一个地方，换个现场才会有新发现。"});
      PublishStateChanged(true);
    }
    return;
  }

  DeltaFeedbackOptions options;
  std::string title;
  std::string lead;
  // Both halves are needed: the payoff was pending before the visit and is consumed after it. A
  // recruit whose payoff is still pending gets the ordinary texts.
  if (recruit && ManagerSteps::IsForbiddenRecruitPayoffConsumed(game_->State(), *recruit)) {
    const RuntimeCharacter* now = game_->FindRuntimeCharacter(recruit->id);
    // Prefers the record as it stands after the visit, so that a change to the name or its reveal
    // shows in the texts.
    const RuntimeCharacter& who = now ? *now : *recruit;
    const std::string name = BuildRuntimeCharacterName(&who);
    options.banter = {name + SpokenOf("今天真顶上来了。可你别只记得甜头，锅边的人也会记得你怎么先知道他的名。", who,
                                      RosterRecordOf(game_->Database(), who.id)),
                      "有用，太有用了。坏就坏在有用。寨主，捷径一旦真的管用，下一次你会更难忍住。"};
    title = "真名用上了：" + who.alias;
    lead = "你去了" + GetSceneShortLabel(sceneId) + "，红键偷来的答案终于落到活上。\n" + name + "站在" +
           game_->GetJobLabel(jobId) + "里，先替你补上一处短板。线索 +1，信任 +1。\n" +
           "这一下是甜头：你会更想再点那个键。也是账：今晚点名时，火边会记住你提前知道了这个名字。";
    options.forcedTone = GameFeedbackTone::Gain;
  } else {
    options.banter = BuildVisitBanter(*this, sceneId);
    title = BuildVisitFeedbackTitle(*game_, jobId, count);
    lead = BuildVisitLead(*game_, *this, jobId, sceneId, count);
    options.forcedTone = BuildVisitTone(*game_, count);
  }
  PublishDeltaFeedback(std::move(title), std::move(lead), before, options);
  PublishReport(false);
  PublishStateChanged(true);
}

void GameManager::TalkToCharacter(std::string characterId) {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  if (!game_->TalkToCharacter(characterId)) return;
  // Looked up after the talk. If nobody is found under the id, the lead falls back to a sentence
  // without a name.
  const RuntimeCharacter* character = game_->FindRuntimeCharacter(characterId);
  std::string lead =
      character ? "你把 " + character->alias + " 叫到火边说了几句。话不一定立刻有用，但人会记得寨主有没有认真听。"
                : "你在火边同人说了几句。信任、线索、怀疑都可能因此变化。";
  PublishDeltaFeedback("交谈", std::move(lead), before,
                       {.banter = {"能说就说几句。人不是工具，工具才不会半夜心冷。",
                                   "多问两句好。若问出麻烦，就说是关心，不是审讯。尤其别说是我教的。"}});
  PublishReport(false);
  PublishStateChanged(true);
}

void GameManager::ListenToOrdinary(std::string speakerName, std::string ordinaryType, std::string jobId,
                                   std::string line) {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  if (!game_->ListenToOrdinary(speakerName, ordinaryType, jobId, line)) return;
  const std::string name = speakerName.empty() ? "这个人" : speakerName;
  PublishDeltaFeedback("听见普通人", name + "的名字被记住了。被记住，就有可能被你救下，也可能先被危险找上。", before,
                       {.banter = {name + "有名字了。以后点名时，就不能再把他当一口粮算。",
                                   "记名字很危险。记住了就会心软，心软就会多事。可不记，好像也不像人。"}});
  PublishReport(false);
  PublishStateChanged(true);
}

void GameManager::SpendIdleTime() {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  if (!game_->SpendIdleTime()) return;
  // Built after the time has been spent, so the guides respond to the risk that remains, not to
  // the one before the work.
  const CrisisProfile profile =
      StateMath::BuildCrisisProfile(game_->MutableState(), game_->SeasonLengthDays(), game_->CanJudge());
  ArrivalBanter banter = profile.RiskLevel >= 3
                             ? ArrivalBanter{"别叫歇。锅、墙、门都漏风，你能补一处就少炸一处。",
                                             "整备也是计策。它不漂亮，但很适合让我事后声称早有预料。"}
                             : ArrivalBanter{"这一刻没白花。乱世里，能把散木和苦草收回来，也算本事。",
                                             "我赞成整备。小收益容易被低估，直到它刚好救命。"};
  PublishDeltaFeedback("整备一刻", "你把一个时段拿来补山寨的漏。没有大场面，但锅、门、伤棚总有一处会因此稳住。", before,
                       {.banter = std::move(banter)});
  PublishReport(false);
  PublishStateChanged(true);
}

void GameManager::WorkPersonally(std::string sceneId) {
  const FeedbackSnapshot before = FeedbackSnapshot::Capture(*game_);
  // One message covers both a scene already used today and a lack of day actions, because the
  // rules return only a bool. The state is published even on this path.
  if (!game_->WorkPersonally(sceneId)) {
    PublishFeedback({.title = "今天先换个地方",
                     .body = "这处现场今天已经压过，或者白天手数不够了。换个地方，别把一整天钉死在同一块地上。"});
    PublishStateChanged(true);
    return;
  }
  PublishDeltaFeedback("亲自做事：" + GetSceneShortLabel(sceneId),
                       "你没有只看别人干活，而是亲自下场压了一手。\n工程推进 +55，今天会消耗一个白天时段。", before,
                       {.banter = {"这一下大家看得见。寨主手上沾点泥，比说十句都管用。",
                                   "我建议记账：寨主亲自下场一次，半策少挨骂一次。"}});
  PublishReport(false);
  PublishStateChanged(true);
}

}  // namespace Tollvane
