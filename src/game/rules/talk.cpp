/*
 * Both actions check the day-action guard and their arguments before writing anything, so a
 * refusal costs no time. They then make sure the day's report exists, change the state and the
 * report side by side, and finish in SpendDayAction, which moves the clock. A character talk hangs
 * on one random roll into kTalkOutcomes. Listening draws nothing: it finds or creates a notable by
 * alias and fills in missing type, specialty and job through the small mapping functions.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/utf8.h"
#include "game/rules/detail/flag_lookup.h"
#include "game/rules/detail/roster.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_changes.h"

// Two of the day actions: a talk by the fire with a named character, and listening to an ordinary person.
namespace Tollvane {
namespace {

// One band of the talk roll. Bounds are cumulative and must rise from row to row: the second row
// covers 0.3 up to 0.55, a quarter of the rolls.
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
// An index into the table above, so it must follow its row if rows move. That row has no changes
// and no text; on the ordinary path it would report a bare alias.
constexpr std::size_t kTalkDropOutcome = 2;
constexpr std::size_t kTalkColdOutcome = 4;

bool Lists(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The first match wins, so a character who prefers both hunting and crafting gives a bone, not a
// gem.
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

// The result serves as the lookup key in ListenToOrdinary, so unnamed speakers of the same kind
// share one notable: two nameless hunters who are neither girl nor woman both become 短弓.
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

// The job decides before the type: an elder on "farm" maps to "farm", while an elder on "pacify",
// which has no row, falls through to "patrol".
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

// Only these four specialties are job ids in their own right; whatever else a notable carries, an
// empty specialty included, becomes "labor".
std::string MapSpecialtyToJob(std::string_view specialty) {
  constexpr std::array<std::string_view, 4> kOwnJobs{"farm", "hunt", "lumber", "patrol"};
  return std::find(kOwnJobs.begin(), kOwnJobs.end(), specialty) != kOwnJobs.end() ? std::string(specialty) : "labor";
}

}  // namespace

// The pointer leads into the live roster, so it must not be kept across a change to the roster, a
// new game or a load.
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
  // After a night the current report is still the night's; without this call the talk would be
  // written into it.
  EnsureCurrentDayReport();
  const CharacterDef& character = RosterRecordOf(database_, characterId);
  const double roll = random_->NextDouble();
  const std::string& alias = runtime->alias;
  // The slot label is read before SpendDayAction moves the clock, so the line names the time at
  // which the talk began.
  Report().Add("Talk", GetTimeSlotLabel(state_.timeSlot) + "，你叫来" + alias + "说了几句话。");

  std::size_t outcome = 0;
  // A roll of 0.6 passes 0.3 and 0.55 and stops at index 2, below 0.72. A roll equal to a bound
  // belongs to the next band. The size check stops at the last row without comparing its bound.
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

  // Both checks follow the outcome, so that they see the meters as this talk left them.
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
  // Dead and promoted notables match as well; the alias alone identifies a person here.
  auto found = std::find_if(notables.begin(), notables.end(),
                            [&](const OrdinaryNotableState& notable) { return notable.alias == speaker; });
  // The id ends in the slot and the number of notables before the insertion, so two people first
  // heard in the same slot still get different ids: with five known in slot 1 it ends in ".1.5".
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
    // The insertion may move the vector's storage, so the old iterator cannot be used any more.
    found = notables.end() - 1;
  }
  OrdinaryNotableState& notable = *found;
  // A specialty once set is kept, while type and last job follow the latest listen. Empty
  // arguments are filled from the kept specialty, not from the one mapped above.
  if (notable.specialty.empty()) notable.specialty = specialty;
  notable.ordinaryType = NormalizeOrdinaryType(ordinaryType, notable.specialty);
  notable.lastJobId = jobId.empty() ? MapSpecialtyToJob(notable.specialty) : std::string(jobId);
  // Attention stops at 9, so 8 becomes 9. Two listens starting from 0 give 4, past the limit of 2
  // that GetFirstPromotableOrdinary sets.
  notable.attention = std::min(notable.attention + 2, 9);
  notable.daysObserved += 1;
  // Since a dead notable can be matched by alias, hearing the name again brings that entry back to
  // life.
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

}  // namespace Tollvane
