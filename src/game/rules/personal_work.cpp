/*
 * Lets the player spend a day action on working a scene in person, which advances the scene's
 * project and applies a small fixed change. WorkPersonally checks that an action is left, uses a
 * day-and-scene flag to refuse repeats, looks up the scene's row, and only then reports, marks the
 * visit and spends the action.
 */
#include <array>
#include <string>
#include <string_view>

#include "game/rules/detail/flag_lookup.h"
#include "game/rules/detail/scene_visits.h"
#include "game/rules/tollvane_game.h"
#include "systems/state_changes.h"
#include "systems/work_progress_system.h"

// The master works a scene with his own hands, once a scene and day: its project moves on, and a little more.
namespace Tollvane {
namespace {

// The text states its numbers by hand, so it must be edited together with changes. A row with one
// change leaves the second slot default-constructed.
struct PersonalWorkRow {
  std::string_view sceneId;  ///< empty: any other scene, the council's among them
  std::string_view projectId;
  std::array<StateChange, 2> changes;
  std::string_view text;
};

// The row without a scene must stay last, because PersonalWorkFor falls back on the final element.
constexpr std::array kPersonalWork{
    PersonalWorkRow{"hunting", "trail", {Resource("wood", 1)}, "你亲自进后山认路，带回能做箭杆的直枝。木材 +1。"},
    PersonalWorkRow{"field", "field", {Resource("food", 1)}, "你亲自下到粮地，捡回半袋还能吃的谷。粮食 +1。"},
    PersonalWorkRow{"workshop",
                    "workshop",
                    {Resource("wood", -1), Resource("weapon", 1)},
                    "你在工坊把旧木和锈铁拼成能用的家伙。木材 -1，武器 +1。"},
    PersonalWorkRow{"wall", "wall", {Metric("defense", 1)}, "你亲自把松掉的栅木扶正，守夜的人终于敢靠过去。寨防 +1。"},
    PersonalWorkRow{"gate", "gate", {Metric("order", 1)}, "你亲自重记寨门出入，谁进谁出终于有人认脸。秩序 +1。"},
    PersonalWorkRow{{}, "morale", {Metric("morale", 1)}, "你在议事棚亲自安抚众人，火边的声音低了一点。民心 +1。"},
};

// The ActionEcho text below spells out this 55 as well.
constexpr int kPersonalWorkProgress = 55;

const PersonalWorkRow& PersonalWorkFor(std::string_view sceneId) {
  for (const PersonalWorkRow& row : kPersonalWork) {
    if (row.sceneId == sceneId) return row;
  }
  return kPersonalWork.back();
}

// Uses the scene, not the project, so two scenes sharing the morale row are each workable once a
// day.
std::string BuildPersonalWorkFlag(int day, std::string_view sceneId) {
  return FlagLookup::WithDay("scene.personal_work.", day) + "." + std::string(sceneId);
}

}  // namespace

bool TollvaneGame::WorkPersonally(std::string_view sceneId) {
  if (!CanSpendDayAction() || sceneId.empty()) return false;
  EnsureCurrentDayReport();
  state_.EnsureCollections();
  const std::string flag = BuildPersonalWorkFlag(state_.day, sceneId);
  // A repeat costs no action, but it does leave a report line.
  if (HasFlag(state_.flags, flag)) {
    Report().Add("Time", "你今天已经亲自压过这处现场。再盯同一处，只会让别处漏风。");
    AddCurrentOverview();
    return false;
  }
  AddStateFlag(flag);
  const PersonalWorkRow& work = PersonalWorkFor(sceneId);
  WorkProgressSystem::AddProgress(state_, work.projectId, kPersonalWorkProgress, state_.day, &Report(), "寨主亲自下场");
  ApplyChanges(state_, nullptr, work.changes);
  Report().Add("Time", work.text);
  Report().Add("ActionEcho", "你亲自做事：" + WorkProgressSystem::GetLabel(work.projectId) +
                                 " +55。不是只看别人干活，这一手会耗掉白天时段，也会让山寨知道寨主下过场。");
  MarkSceneVisitedToday(state_, sceneId);
  SpendDayAction();
  return true;
}

}  // namespace Tollvane
