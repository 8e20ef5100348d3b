/*
 * Works out, without touching a widget, what the main page's buttons should look like for the
 * current game and crisis. Constant tables hold names, copy models, places and scene captions, and
 * BuildButtonPlan combines them with the game's own permission checks into one row per button.
 * BuildArrivalColours and BuildPressurePlan add colours, where an empty optional means that the
 * caller gets no colour to apply. Rows are indexed by the value of PageButton, so the enum, the
 * count and the name table have to change together.
 */
#include "ui/panels/main_page/page_buttons.h"

#include <algorithm>

#include "game/rules/tollvane_game.h"
#include "ui/panels/main_page/arrival_texts.h"
#include "ui/panels/main_page/main_page_rules.h"
#include "ui/panels/main_page/pressure_texts.h"

namespace Tollvane::MainPage {
namespace {

using B = PageButton;

// Where each mode puts a button; a button without a row stays where it is.
struct Placement {
  PageButton button;
  std::optional<Anchors> arrival, day, ended;
};
// The three columns are arrival, day and ended. Peek shows why a button may need two places: by
// day JobWindow and Character fill 0.04 to 0.235 of the width, where Peek sits during an arrival,
// so it moves to 0.255 to 0.405.
constexpr std::array kPlacements{
    Placement{B::AcceptFirst, Anchors{0.335f, 0.13f, 0.485f, 0.195f}, {}, {}},
    Placement{B::RejectFirst, Anchors{0.515f, 0.13f, 0.665f, 0.195f}, {}, {}},
    Placement{B::Assign, {}, Anchors{0.335f, 0.125f, 0.465f, 0.19f}, {}},
    Placement{B::AcceptAll, {}, Anchors{0.485f, 0.125f, 0.615f, 0.19f}, {}},
    Placement{B::Judgement, {}, Anchors{0.635f, 0.125f, 0.765f, 0.19f}, {}},
    Placement{B::Night, {}, Anchors{0.825f, 0.125f, 0.955f, 0.19f}, {}},
    Placement{B::JobWindow, {}, Anchors{0.04f, 0.04f, 0.13f, 0.095f}, {}},
    Placement{B::Character, {}, Anchors{0.145f, 0.04f, 0.235f, 0.095f}, {}},
    Placement{B::Peek, Anchors{0.04f, 0.035f, 0.235f, 0.1f}, Anchors{0.255f, 0.035f, 0.405f, 0.1f}, {}},
    Placement{B::Report, Anchors{0.625f, 0.035f, 0.735f, 0.095f}, Anchors{0.625f, 0.04f, 0.735f, 0.095f},
              Anchors{0.275f, 0.05f, 0.415f, 0.11f}},
    Placement{B::Intel, {}, Anchors{0.755f, 0.04f, 0.855f, 0.095f}, {}},
    Placement{B::Focus, Anchors{0.875f, 0.035f, 0.965f, 0.095f}, Anchors{0.875f, 0.035f, 0.965f, 0.095f},
              Anchors{0.835f, 0.05f, 0.965f, 0.11f}},
    Placement{B::NewGame, {}, {}, Anchors{0.475f, 0.05f, 0.615f, 0.11f}},
};

// Ties a button to its work scene and to the text key of its caption, with the fallback handed to
// UiText beside the key.
struct SceneButton {
  PageButton button;
  std::string_view sceneId, key, fallback;
};
constexpr std::array kSceneButtons{
    SceneButton{B::SceneHunting, "hunting", "main.button.scene.hunting", "后山"},
    SceneButton{B::SceneField, "field", "main.button.scene.field", "粮地"},
    SceneButton{B::SceneWorkshop, "workshop", "main.button.scene.workshop", "工坊"},
    SceneButton{B::SceneWall, "wall", "main.button.scene.wall", "寨墙"},
    SceneButton{B::SceneGate, "gate", "main.button.scene.gate", "寨门"},
    SceneButton{B::SceneCouncil, "council", "main.button.scene.council", "议事"},
};

// This list hides nothing by itself. The buttons stay hidden because BuildButtonPlan has no Set
// call for them, so bringing one into play takes both a Set call and its removal from here.
constexpr std::array kNeverShown{B::CycleJob, B::Craft, B::Save,    B::Load,
                                 B::Opening,  B::Hunt,  B::Promote, B::ExpelWeak};

// The pressed colour is derived from the normal one, so callers choose only two colours and a
// degree of darkening.
ButtonColours InPlay(Color normal, Color highlighted, float darker) {
  return {normal, highlighted, Darker(normal, darker)};
}
constexpr Color kMarkedNormal{0.78f, 0.18f, 0.08f, 1}, kMarkedHighlight{1, 0.66f, 0.18f, 1};
constexpr Color kPressureHighlight{1, 0.18f, 0.08f, 1};

ButtonColours Pressure(Color active) {
  return InPlay(active, kPressureHighlight, 0.3f);
}

std::string NightCaption(const TollvaneGame& game, const CrisisProfile& crisis) {
  // The late time slot outranks the food shortage: with 0.8 food days, slot 4 reads as the day's
  // end, while slot 2 gives the starving caption.
  if (game.State().timeSlot > 3) return UiText(game, "main.button.night.day_end", "今日结束");
  if (crisis.FoodDays < 1.0f) return UiText(game, "main.button.night.starving", "结束今日(断粮)");
  return UiText(game, "main.button.night.normal", "结束今日");
}

// Leaves the anchors alone; the placement pass at the end of BuildButtonPlan fills them in.
void Set(PagePlan& plan, PageButton button, std::string caption, bool shown, bool enabled) {
  ButtonPlan& row = plan[static_cast<std::size_t>(button)];
  row.caption = std::move(caption);
  row.shown = shown;
  row.enabled = enabled;
}

}  // namespace

// The rows must stand in enum order, because RowOf indexes by value: Character is 5 and finds the
// sixth row. An empty model marks a button the template must bring. Each model stands before its
// copies and is itself a required button, so a single pass in order can make the copies.
const std::array<PageButtonRow, kPageButtonCount> kPageButtons{{
    {"AcceptFirstButton", {}, {}},
    {"RejectFirstButton", {}, {}},
    {"AcceptAllButton", {}, {}},
    {"AssignButton", {}, {}},
    {"JobWindowButton", {}, {}},
    {"CharacterButton", B::JobWindow, {0.245f, 0.04f, 0.335f, 0.09f}},
    {"CycleJobButton", {}, {}},
    {"NightButton", {}, {}},
    {"JudgementButton", {}, {}},
    {"ReportButton", {}, {}},
    {"FocusButton", B::Report, {0.865f, 0.035f, 0.965f, 0.095f}},
    {"IntelButton", {}, {}},
    {"CraftButton", B::Intel, {0.5f, 0.035f, 0.61f, 0.095f}},
    {"SaveButton", {}, {}},
    {"LoadButton", {}, {}},
    {"PeekButton", {}, {}},
    {"OpeningButton", B::Load, {0.695f, 0.04f, 0.765f, 0.09f}},
    {"NewGameButton", {}, {}},
    {"HuntButton", B::Intel, {0.62f, 0.035f, 0.73f, 0.095f}},
    {"PromoteButton", B::Intel, {0.74f, 0.035f, 0.85f, 0.095f}},
    {"ExpelWeakButton", B::Intel, {0.86f, 0.035f, 0.97f, 0.095f}},
    {"SceneHuntingButton", B::JobWindow, {0.045f, 0.855f, 0.125f, 0.9f}},
    {"SceneFieldButton", B::JobWindow, {0.135f, 0.855f, 0.215f, 0.9f}},
    {"SceneWorkshopButton", B::JobWindow, {0.225f, 0.855f, 0.305f, 0.9f}},
    {"SceneWallButton", B::JobWindow, {0.315f, 0.855f, 0.395f, 0.9f}},
    {"SceneGateButton", B::JobWindow, {0.405f, 0.855f, 0.485f, 0.9f}},
    {"SceneCouncilButton", B::JobWindow, {0.495f, 0.855f, 0.575f, 0.9f}},
}};

std::string_view SceneOfButton(PageButton button) {
  for (const SceneButton& scene : kSceneButtons) {
    if (scene.button == button) return scene.sceneId;
  }
  return {};
}

bool IsNeverShown(PageButton button) {
  return std::find(kNeverShown.begin(), kNeverShown.end(), button) != kNeverShown.end();
}

PagePlan BuildButtonPlan(TollvaneGame& game, const CrisisProfile& crisis, bool hasFocusContent) {
  const GameState& state = game.State();
  const PageMode mode = ModeOf(game);
  const bool arrival = mode == PageMode::Arrival;
  const bool twoWaiting = arrival && state.pendingArrivals.size() >= 2;
  const bool dayWork = state.phase == GamePhase::DayAssignment;
  const bool assign = game.CanAssignJobs();
  const bool hasReport = game.SharedCurrentReport() != nullptr;
  const bool peek = CanPeek(state);

  // Value-initialised, so a button without a Set call below stays hidden, disabled and without a
  // caption.
  PagePlan plan{};
  Set(plan, B::AcceptFirst, BuildArrivalInspectButtonLabel(state, 0), arrival, arrival);
  // Whatever the name says, this button carries the inspect label of the second arrival, index 1,
  // so it needs two waiting cards. With a single card only AcceptFirst shows.
  Set(plan, B::RejectFirst, BuildArrivalInspectButtonLabel(state, 1), twoWaiting, twoWaiting);
  Set(plan, B::AcceptAll, "巡视山寨", dayWork, dayWork);
  // Shown through the whole day phase but enabled only while jobs can be assigned, so the button
  // stays in its place when it cannot be used.
  Set(plan, B::Assign, "安排做事", dayWork, assign);
  Set(plan, B::JobWindow, UiText(game, "main.button.job_window", "详细分工"), dayWork, assign);
  // Existing active characters are enough to enable this one, even when no jobs can be assigned.
  Set(plan, B::Character, UiText(game, "main.button.character", "角色"), dayWork,
      assign || !state.activeCharacters.empty());
  Set(plan, B::Night, NightCaption(game, crisis), game.CanResolveNight(), game.CanResolveNight());
  Set(plan, B::Judgement,
      crisis.RiskLevel > 1 ? UiText(game, "main.button.judgement.crisis", "裁断!")
                           : UiText(game, "main.button.judgement.normal", "裁断"),
      game.CanJudge(), game.CanJudge());
  Set(plan, B::Report,
      mode == PageMode::Ended ? UiText(game, "main.button.report.ended", "看终局报告")
                              : UiText(game, "main.button.report", "记事本"),
      hasReport, hasReport);
  Set(plan, B::Focus, UiText(game, "main.button.focus", "怎么玩"), hasFocusContent, hasFocusContent);
  Set(plan, B::Intel, UiText(game, "main.button.intel", "情报"),
      (dayWork || game.CanJudge()) && mode != PageMode::Ended, assign || game.CanJudge());
  Set(plan, B::Peek, "别按这个钮", peek, peek);
  Set(plan, B::NewGame, UiText(game, "main.button.new_game.ended", "重新开局"), mode == PageMode::Ended, true);
  for (const SceneButton& scene : kSceneButtons) {
    Set(plan, scene.button, BuildSceneButtonLabel(game, scene.sceneId, UiText(game, scene.key, scene.fallback)),
        dayWork, dayWork);
  }

  // Some conditions above, such as those of Peek and Judgement, do not ask the mode, so the ended
  // page clears every other button here. The three exceptions keep their own result: Report still
  // stays hidden when there is no report.
  if (mode == PageMode::Ended) {
    for (int i = 0; i < kPageButtonCount; ++i) {
      const auto button = static_cast<PageButton>(i);
      if (button != B::Report && button != B::Focus && button != B::NewGame)
        plan[static_cast<std::size_t>(i)].shown = false;
    }
  }
  for (const Placement& placement : kPlacements) {
    const std::optional<Anchors>& anchors = mode == PageMode::Arrival ? placement.arrival
                                            : mode == PageMode::Day   ? placement.day
                                                                      : placement.ended;
    // An empty column is copied as it is and means that the button is not moved. Buttons without a
    // placement row, such as the scene buttons, keep their empty anchors too.
    plan[static_cast<std::size_t>(placement.button)].anchors = anchors;
  }
  return plan;
}

// The caller makes each button the last sibling in turn, so the last one listed ends up on top.
std::vector<PageButton> FrontButtons(PageMode mode) {
  switch (mode) {
    case PageMode::Arrival:
      return {B::AcceptFirst, B::RejectFirst};
    case PageMode::Day:
      return {B::AcceptFirst, B::RejectFirst, B::AcceptAll};
    case PageMode::Ended:
      return {B::Report, B::NewGame, B::Focus};
  }
  return {};
}

ArrivalColours BuildArrivalColours(const TollvaneGame& game, const CrisisProfile& crisis) {
  const GameState& state = game.State();
  // Outside an arrival only acceptAll gets colours; with cards waiting, only the other two do.
  if (state.phase != GamePhase::DawnArrival || state.pendingArrivals.empty()) {
    return {.acceptAll = InPlay({0.34f, 0.47f, 0.78f, 1}, {0.48f, 0.6f, 0.9f, 1}, 0.26f)};
  }
  const ArrivalCard& first = state.pendingArrivals[0];
  ArrivalColours colours;
  // The forbidden mark is tested first and outranks shortage and size. An unmarked card of two
  // heads at 1.6 food days is green; three heads, or 1.4 food days, turn it amber.
  if (IsForbiddenMarked(first)) {
    colours.acceptFirst = InPlay(kMarkedNormal, kMarkedHighlight, 0.3f);
  } else if (crisis.FoodDays < 1.5f || ArrivalHeadCount(first) > 2) {
    colours.acceptFirst = InPlay({0.78f, 0.48f, 0.14f, 1}, {0.96f, 0.62f, 0.18f, 1}, 0.3f);
  } else {
    colours.acceptFirst = InPlay({0.31f, 0.57f, 0.24f, 1}, {0.42f, 0.72f, 0.3f, 1}, 0.3f);
  }
  // The size is checked first, so index 1 is read only when a second card exists. With one card
  // the button gets its ordinary red.
  const bool secondMarked = state.pendingArrivals.size() >= 2 && IsForbiddenMarked(state.pendingArrivals[1]);
  colours.rejectFirst = secondMarked ? InPlay(kMarkedNormal, kMarkedHighlight, 0.3f)
                                     : InPlay({0.55f, 0.1f, 0.08f, 1}, {0.82f, 0.13f, 0.1f, 1}, 0.3f);
  return colours;
}

PressurePlan BuildPressurePlan(TollvaneGame& game, const CrisisProfile& crisis) {
  const bool night = game.CanResolveNight();
  // Feeds only the wording of the pressure line; the night button is coloured whenever the night
  // can be resolved. At 0.9 food days the danger holds even with a risk level of 1.
  const bool nightDanger = night && (crisis.RiskLevel == 3 || crisis.FoodDays < 1.0f);
  const bool judgement = game.CanJudge();
  const bool expelDanger = game.CanExpelWeakOrdinaries() && crisis.FoodDays < 1.5f;
  const int temptation = GetPeekTemptationLevel(game, crisis);

  PressurePlan plan;
  if (night) plan.night = Pressure({0.86f, 0.08f, 0.04f, 1});
  if (judgement) plan.judgement = Pressure({0.88f, 0.08f, 0.04f, 1});
  if (temptation > 0) {
    constexpr std::array kTemptation{Color{0.94f, 0.05f, 0.03f, 1}, Color{0.98f, 0.2f, 0.04f, 1},
                                     Color{1, 0.1f, 0.04f, 1}};
    // Levels 1 to 3 pick entries 0 to 2, and a level of 5 is capped to the last. The test for a
    // level above 0 keeps the index from going negative.
    plan.peek = Pressure(kTemptation[static_cast<std::size_t>(std::min(temptation, 3) - 1)]);
  }
  plan.line = BuildDecisionPressureLine(game, &crisis, nightDanger, judgement, expelDanger, temptation > 0);
  plan.lineColor = crisis.RiskLevel > 2 ? Color{0.78f, 0.04f, 0.02f, 1} : Color{0.54f, 0.2f, 0.06f, 1};
  return plan;
}

}  // namespace Tollvane::MainPage
