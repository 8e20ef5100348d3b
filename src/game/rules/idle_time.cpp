#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/rules/tollvane_game.h"
#include "systems/state_changes.h"
#include "systems/state_math.h"

// A day slot spent on getting the stockade ready: what it pays depends on how dangerous things are and on the hour.
namespace Tollvane {
namespace {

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
