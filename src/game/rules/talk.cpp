#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/utf8.h"
#include "game/rules/detail/flag_lookup.h"
#include "game/rules/detail/roster.h"
#include "game/rules/detail/state_changes.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_math.h"

// Three of the day actions: a talk by the fire with a named character, listening to an ordinary person, and a
// slot spent on getting the stockade ready.
namespace Tollvane {
namespace {

struct TalkOutcome {
  double below;  ///< the roll's upper bound; the last row takes every other roll
  std::array<StateChange, 3> changes;
  std::string_view textAfterAlias;
};

// The third band drops an item instead (its line is its own) and the last band's line opens differently.
constexpr std::array kTalkOutcomes{
    TalkOutcome{0.3,
                {Trust(2), Metric("morale", 1)},
                "听到最后，紧绷的肩膀终于落下来一点。外头还乱，可这一刻他像愿意把背后交给棠溪垒。感情 +2，民心 +1。"},
    TalkOutcome{0.55, {Clue(2)}, "不经意提到旧事，说完才意识到失言，指节在膝上轻轻敲了两下。你得到关键线索。线索 +2。"},
    TalkOutcome{0.72, {}, {}},
    TalkOutcome{0.88, {Suspicion(1)}, "避开了你的追问，只说风太大，听不清。屋里没有风。怀疑 +1。"},
    TalkOutcome{1.0,
                {Trust(-1), Suspicion(2), Metric("panic", 1)},
                "眼神一下冷了。门外有人听见椅脚拖地声，误以为里面动了刀。感情 -1，怀疑 +2，恐慌 +1。"},
};
constexpr std::size_t kTalkDropOutcome = 2;
constexpr std::size_t kTalkColdOutcome = 4;

bool Lists(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void DropTalkItem(GameState& state, DailyReport& report, const CharacterDef& character) {
  if (Lists(character.preferredJobs, "hunt")) {
    ApplyChanges(state, nullptr, std::array{Item("item.beast_bone", 1)});
    report.Add("Talk", "对方随手给了你一截兽骨，说猎队会用得上。他说得轻巧，指尖却还沾着没洗净的血。兽骨 +1。");
  } else if (Lists(character.preferredJobs, "craft")) {
    ApplyChanges(state, nullptr, std::array{Item("item.natural_gem", 1)});
    report.Add(
        "Talk",
        "对方提到山石里藏着异光，沉默片刻后交出一枚天然宝珠。宝珠很亮，亮得让旁边几个人都不敢多看。天然宝珠 +1。");
  } else {
    ApplyChanges(state, nullptr, std::array{Resource("food", 3)});
    report.Add("Talk",
               "这场闲谈让你问到一条被荒草盖住的私藏粮路。带路的人反复说别告诉太多人，怕路被踩出来，也怕人心被踩出来。"
               "粮食 +3。");
  }
}

std::string PickFallbackOrdinaryAlias(std::string_view ordinaryType, std::string_view jobId) {
  if (ordinaryType == "girl") return "小麦";
  if (ordinaryType == "woman" || jobId == "farm") return "阿禾";
  if (jobId == "hunt") return "短弓";
  if (jobId == "patrol" || jobId == "scout") return "夜眼";
  return "阿平";
}

struct SpecialtyOfJob {
  std::string_view jobId;
  std::string_view specialty;
};

constexpr std::array kSpecialtyOfJob{
    SpecialtyOfJob{"farm", "farm"},    SpecialtyOfJob{"forage", "farm"},
    SpecialtyOfJob{"care", "farm"},    SpecialtyOfJob{"lumber", "lumber"},
    SpecialtyOfJob{"build", "lumber"}, SpecialtyOfJob{"manageWarehouse", "lumber"},
    SpecialtyOfJob{"hunt", "hunt"},    SpecialtyOfJob{"patrol", "patrol"},
    SpecialtyOfJob{"scout", "patrol"}, SpecialtyOfJob{"trainMilitia", "patrol"},
};

std::string MapOrdinaryContactToSpecialty(std::string_view ordinaryType, std::string_view jobId) {
  for (const SpecialtyOfJob& row : kSpecialtyOfJob) {
    if (row.jobId == jobId) return std::string(row.specialty);
  }
  if (ordinaryType == "youth") return "hunt";
  if (ordinaryType == "elder") return "patrol";
  return "farm";
}

std::string NormalizeOrdinaryType(std::string_view ordinaryType, std::string_view specialty) {
  if (!ordinaryType.empty()) return std::string(ordinaryType);
  if (specialty == "farm") return "woman";
  if (specialty == "lumber") return "elder";
  return "youth";
}

std::string MapSpecialtyToJob(std::string_view specialty) {
  constexpr std::array<std::string_view, 4> kOwnJobs{"farm", "hunt", "lumber", "patrol"};
  return std::find(kOwnJobs.begin(), kOwnJobs.end(), specialty) != kOwnJobs.end() ? std::string(specialty) : "labor";
}

/// One reward of a prepared slot: for its slot and, where the slot has two, for one side of its condition.
struct PrepRow {
  int slot;
  int variant;  ///< -1 for any; else 1 or 0 for the condition holding or not
  std::array<StateChange, 3> changes;
  std::string_view text;
};

// The condition is "at least one wood" here.
constexpr std::array kCrisisPrep{
    PrepRow{0,
            -1,
            {Metric("order", 1), Metric("panic", -1)},
            "，你把这个时段拿去急整山寨：灶棚当众重算剩粥，吵声被压回碗里。秩序 +1，恐慌 "
            "-1。不是大胜，但坏消息被你按慢了一拍。"},
    PrepRow{1,
            1,
            {Metric("order", 1), Metric("panic", -1), Resource("wood", -1)},
            "，你把这个时段拿去急整山寨：拆一捆旧木补门闩，重新排了夜哨口令。木材 -1，秩序 +1，恐慌 "
            "-1。不是大胜，但坏消息被你按慢了一拍。"},
    PrepRow{1,
            0,
            {Metric("order", 1), Metric("panic", -1)},
            "，你把这个时段拿去急整山寨：没有木头可补门，只能亲自点哨、重排伤棚。秩序 +1，恐慌 "
            "-1。不是大胜，但坏消息被你按慢了一拍。"},
    PrepRow{2,
            1,
            {Metric("defense", 1), Metric("panic", -1), Resource("wood", -1)},
            "，你把这个时段拿去急整山寨：外栅最松的一段被旧木顶住，守卒终于敢把背贴上去。木材 -1，寨防 +1，恐慌 "
            "-1。不是大胜，但坏消息被你按慢了一拍。"},
    PrepRow{2,
            0,
            {Metric("defense", 1), Metric("panic", -1)},
            "，你把这个时段拿去急整山寨：没有木头可补墙，只能把守卒调到最漏风的位置。寨防 +1，恐慌 "
            "-1。不是大胜，但坏消息被你按慢了一拍。"},
    PrepRow{3,
            -1,
            {Metric("order", 1), Metric("panic", -2)},
            "，你把这个时段拿去急整山寨：入夜前重新点名，伤棚、寨门、灶棚都回了一声。秩序 +1，恐慌 "
            "-2。不是大胜，但坏消息被你按慢了一拍。"},
};

constexpr std::array kTensePrep{
    PrepRow{0,
            -1,
            {Metric("reportReliability", 1)},
            "，你没有让日头白过：先把粮账、伤账和门账对了一遍。整备一刻，报告可信 +1；麻烦还在，但今晚少一处瞎猜。"},
    PrepRow{1,
            -1,
            {Metric("order", 1)},
            "，你没有让日头白过：寨门重记出入，谁拿工具、谁去伤棚都写到木牌上。整备一刻，秩序 "
            "+1；麻烦还在，但今晚少一处乱。"},
    PrepRow{
        2,
        -1,
        {Metric("defense", 1)},
        "，你没有让日头白过：外栅松口被重新扎紧，巡山口令也改了一遍。整备一刻，寨防 +1；麻烦还在，但今晚少一处漏。"},
    PrepRow{
        3,
        -1,
        {Metric("panic", -1)},
        "，你没有让日头白过：入夜前让各棚报平安，火边终于少了几声急喘。整备一刻，恐慌 -1；麻烦还在，但今晚少一处怕。"},
};

// The condition is "the seed's remainder by 5 plus the day is odd": the same for every quiet midday of a day.
constexpr std::array kQuietPrep{
    PrepRow{0,
            -1,
            {Metric("reportReliability", 1)},
            "，你把这个时段拿去整备山寨：粮袋、药包、门牌重新过了一遍手。整备一刻，报告可信 "
            "+1；早晨先把账理清，后面才不乱。"},
    PrepRow{1,
            1,
            {Resource("herb", 1)},
            "，你把这个时段拿去整备山寨：伤棚筛出几束还能用的苦草，药味发苦，却让人安心。整备一刻，草药 +1。"},
    PrepRow{1,
            0,
            {Resource("wood", 1)},
            "，你把这个时段拿去整备山寨：孩子们把散木从墙根拖回来，木捆落地时声音很实。整备一刻，木材 +1。"},
    PrepRow{2,
            -1,
            {Metric("defense", 1)},
            "，你把这个时段拿去整备山寨：外栅多捆了一道绳，守卒试着推了推，终于不再吱呀作响。整备一刻，寨防 +1。"},
    PrepRow{3,
            -1,
            {Metric("morale", 1)},
            "，你把这个时段留给火边：有人补鞋，有人教孩子认自己的名字。整备一刻，民心 "
            "+1；这种平静在乱世里也算一小截福气。"},
};

const PrepRow& PickPrep(std::span<const PrepRow> rows, int slot, bool condition) {
  for (const PrepRow& row : rows) {
    if (row.slot == slot && (row.variant < 0 || row.variant == static_cast<int>(condition))) return row;
  }
  return rows.front();
}

}  // namespace

const RuntimeCharacter* TollvaneGame::FindRuntimeCharacter(std::string_view characterId) const {
  for (const RuntimeCharacter& character : state_.activeCharacters) {
    if (character.id == characterId) return &character;
  }
  return nullptr;
}

const OrdinaryNotableState* TollvaneGame::FindOrdinaryByAlias(std::string_view alias) const {
  if (Utf8::IsBlank(alias)) return nullptr;
  for (const OrdinaryNotableState& notable : state_.ordinaryNotables) {
    if (notable.alias == alias) return &notable;
  }
  return nullptr;
}

bool TollvaneGame::TalkToCharacter(std::string characterId) {
  if (!CanSpendDayAction() || characterId.empty()) return false;
  RuntimeCharacter* runtime = FindActiveCharacter(characterId);
  if (runtime == nullptr) return false;
  EnsureCurrentDayReport();
  const CharacterDef& character = RosterRecordOf(database_, characterId);
  const double roll = random_->NextDouble();
  const std::string& alias = runtime->alias;
  Report().Add("Talk", GetTimeSlotLabel(state_.timeSlot) + "，你叫来" + alias + "说了几句话。");

  std::size_t outcome = 0;
  while (outcome + 1 < kTalkOutcomes.size() && roll >= kTalkOutcomes[outcome].below)
    ++outcome;
  if (outcome == kTalkDropOutcome) {
    DropTalkItem(state_, Report(), character);
  } else {
    const TalkOutcome& talk = kTalkOutcomes[outcome];
    ApplyChanges(state_, runtime, talk.changes);
    const std::string opening = outcome == kTalkColdOutcome ? "你问得太急，" + alias : alias;
    Report().Add("Talk", opening + std::string(talk.textAfterAlias));
  }

  TryRevealFromClue(*runtime);
  TryStrongmanBacklash(*runtime, character, "交谈");
  SpendDayAction();
  return true;
}

bool TollvaneGame::ListenToOrdinary(std::string_view speakerName, std::string_view ordinaryType, std::string_view jobId,
                                    std::string_view line) {
  if (!CanSpendDayAction()) return false;
  EnsureCurrentDayReport();
  const std::string speaker =
      Utf8::IsBlank(speakerName) ? PickFallbackOrdinaryAlias(ordinaryType, jobId) : std::string(speakerName);
  const std::string said = Utf8::IsBlank(line) ? std::string("他说不怕做事，只怕做了也没人记得。") : Utf8::Trim(line);
  const std::string specialty = MapOrdinaryContactToSpecialty(ordinaryType, jobId);

  auto& notables = state_.ordinaryNotables;
  auto found = std::find_if(notables.begin(), notables.end(),
                            [&](const OrdinaryNotableState& notable) { return notable.alias == speaker; });
  if (found == notables.end()) {
    notables.push_back(OrdinaryNotableState{
        .id = FlagLookup::WithDay("ordinary.listened.", state_.day) + "." + std::to_string(state_.timeSlot) + "." +
              std::to_string(notables.size()),
        .alias = speaker,
        .specialty = specialty,
        .ordinaryType = NormalizeOrdinaryType(ordinaryType, specialty),
        .lastJobId = jobId.empty() ? MapSpecialtyToJob(specialty) : std::string(jobId),
        .lastSeenDay = state_.day,
        .flaw = "普通",
    });
    found = notables.end() - 1;
  }
  OrdinaryNotableState& notable = *found;
  if (notable.specialty.empty()) notable.specialty = specialty;
  notable.ordinaryType = NormalizeOrdinaryType(ordinaryType, notable.specialty);
  notable.lastJobId = jobId.empty() ? MapSpecialtyToJob(notable.specialty) : std::string(jobId);
  notable.attention = std::min(notable.attention + 2, 9);
  notable.daysObserved += 1;
  notable.dead = false;
  notable.deathDay = 0;
  notable.lastSeenDay = state_.day;
  notable.lastNote = "白天你听" + speaker + "说过：" + said;

  // Every listen is remembered, the second of a day as well.
  state_.flags.push_back(FlagLookup::WithDay("ordinary.met.day.", state_.day));
  Report().Add("Talk",
               GetTimeSlotLabel(state_.timeSlot) + "，你听" + speaker + "说了几句。普通人有了名字，就不再只是人口。");
  Report().Add("值得注意", speaker + "被你记住了：" + said);
  RecordMemoryScar(speaker + "有了名字", "你听他说过：" + said + " 这个名字从此不只是粮耗。", "warmth");
  SpendDayAction();
  return true;
}

bool TollvaneGame::SpendIdleTime() {
  if (!CanSpendDayAction()) return false;
  EnsureCurrentDayReport();
  const int risk = StateMath::BuildCrisisProfile(state_, SeasonLengthDays(), CanJudge()).RiskLevel;
  const int slot = std::clamp(state_.timeSlot, 0, 3);
  const PrepRow& prep =
      risk > 2    ? PickPrep(kCrisisPrep, slot, state_.resources.wood >= 1)
      : risk == 2 ? PickPrep(kTensePrep, slot, false)
                  : PickPrep(kQuietPrep, slot, (static_cast<int>(state_.randomSeed % 5U) + state_.day) % 2 != 0);
  ApplyChanges(state_, nullptr, prep.changes);
  Report().Add("Time", GetTimeSlotLabel(state_.timeSlot) + std::string(prep.text));
  SpendDayAction();
  return true;
}

}  // namespace Tollvane
