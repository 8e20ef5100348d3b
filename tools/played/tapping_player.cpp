/*
 * Chooses the next button for a simulated player from the top screen's buttons and the state of
 * the rules. Pick names the window from the first button's path, tries that window's own choice
 * and then falls back to general buttons. It changes nothing itself: the caller makes the tap and
 * reports it through Tapped, and the popup and job window choices depend on that record to know
 * which step they are at.
 */
#include "played/tapping_player.h"

#include <initializer_list>

#include "data/story_records.h"
#include "game/rules/tollvane_game.h"
#include "systems/judgement_system.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

// The careful player's measures, as the developer's season player keeps them.
constexpr float kIntakeFoodDays = 4;
// Lower than the intake limit, so with 3.5 days of food a family fails the intake test while work
// on the wall may still go on.
constexpr float kFoodAlarmDays = 3;
constexpr int kWallDay = 10;
constexpr int kWallTarget = 60;

// The window a button belongs to: the second name of its path ("Window/JudgementWindow/ChoiceButton0").
std::string WindowOf(const std::string& path) {
  // For "Window/JudgementWindow/ChoiceButton0" this starts at 7 and takes 15 characters. Without a
  // slash, npos + 1 wraps to 0 and the whole path is returned.
  const std::size_t from = path.find('/') + 1;
  return path.substr(from, path.find('/', from) - from);
}

// The order of `names` decides, not the order on screen: the first name that is shown at all wins.
const ShownButton* FirstOf(const std::vector<ShownButton>& top, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (const ShownButton* found = FindShown(top, name)) return found;
  return nullptr;
}

float FoodDays(const TollvaneGame& rules) {
  GameState copy = rules.State();  // the profile repairs what it reads
  return StateMath::BuildCrisisProfile(copy, rules.SeasonLengthDays(), rules.CanJudge()).FoodDays;
}

// The first answer of the pending judgement that is not the red key's.
int SafeChoice(const TollvaneGame& rules) {
  // The index matches the number in the "ChoiceButton" names: if choice 0 is forbidden and choice
  // 1 is not, the result is 1. With no pending judgement, no choices or only forbidden ones it is
  // 0.
  const JudgementDef* judgement = rules.Judgements().FirstPending(rules.State());
  if (!judgement || !judgement->choices) return 0;
  for (std::size_t i = 0; i < judgement->choices->size(); ++i)
    if (!(*judgement->choices)[i].forbidden) return static_cast<int>(i);
  return 0;
}

}  // namespace

const ShownButton* TappingPlayer::Pick(const TollvaneGame& rules, const std::vector<ShownButton>& top) const {
  if (top.empty()) return nullptr;
  // One button is enough to name the window, provided that `top` holds the buttons of a single
  // screen, as TopScreenButtons returns them.
  const std::string window = WindowOf(top.front().path);
  const ShownButton* pick = nullptr;
  if (window == "GainPopupWindow")
    pick = PickInPopup(rules, top);
  else if (window == "WorkSceneWindow" || window == "DialogueWindow")
    pick = rules.CanResolveNight() ? FirstOf(top, {"CloseButton"}) : FirstOf(top, {"MonitorButton", "TalkButton"});
  else if (window == "JudgementWindow")
    pick = FindShown(top, "ChoiceButton" + std::to_string(SafeChoice(rules)));
  else if (window == "JobAssignmentWindow")
    pick = PickInJobs(top);
  else if (window == "MainPagePanel" && reckless_ && jobsSeenOn_ != rules.State().day &&
           !FindShown(top, "AcceptFirstButton"))
    pick = FindShown(top, "JobWindowButton");
  // The order ranks the page's business: tutorial, arrivals, the night, a new game, and today's
  // scene only when none of those is shown.
  if (!pick && window == "MainPagePanel")
    pick = FirstOf(top, {"OpeningTutorialOverlay/Panel/NextButton", "AcceptFirstButton", "NightButton", "NewGameButton",
                         SceneForToday(rules)});
  // Also catches a window whose own choice found nothing. The first button is the last resort, so
  // a non-empty `top` always yields a tap.
  if (!pick) pick = FirstOf(top, {"SkipButton", "ChoiceButton0", "CloseButton", "NextButton"});
  return pick ? pick : &top.front();
}

void TappingPlayer::Tapped(const TollvaneGame& rules, const std::string& path) {
  ++taps_;
  lastTap_ = path;
  // The day is read from the rules at this call, and it keeps the reckless player from opening the
  // job window twice in a day.
  if (lastTap_.ends_with("/JobWindowButton")) jobsSeenOn_ = rules.State().day;
}

const ShownButton* TappingPlayer::PickInPopup(const TollvaneGame& rules, const std::vector<ShownButton>& top) const {
  // A popup that follows the night button is confirmed before any arrivals are considered, since
  // the same button names serve both.
  if (lastTap_.ends_with("/NightButton")) return FindShown(top, "PrimaryActionButton");
  const std::vector<ArrivalCard>& waiting = rules.State().pendingArrivals;
  if (waiting.empty() || !FindShown(top, "PrimaryActionButton")) return nullptr;
  // Only the first waiting card is judged. Food is checked last, so it matters just to the careful
  // player and a card that is not historical.
  const bool takeIn = reckless_ || waiting.front().isHistorical || FoodDays(rules) >= kIntakeFoodDays;
  return FindShown(top, takeIn ? "PrimaryActionButton" : "AssignmentActionButton");
}

// In the job window (the reckless player, each day): the first person put to the first job offered, then back to
// the page.
const ShownButton* TappingPlayer::PickInJobs(const std::vector<ShownButton>& top) const {
  // The last tap serves as the step counter: JobWindowButton leads to CharacterButton0, that to
  // JobButton0, and anything else to CloseButton. If the expected button is not shown, the null
  // sends Pick to its general list.
  if (lastTap_.ends_with("/JobWindowButton")) return FindShown(top, "CharacterButton0");
  if (lastTap_.ends_with("/CharacterButton0")) return FindShown(top, "JobButton0");
  return FindShown(top, "CloseButton");
}

const char* TappingPlayer::SceneForToday(const TollvaneGame& rules) const {
  if (reckless_) return "SceneCouncilButton";
  const GameState& state = rules.State();
  // On day 10 with defense 59 and 3 days of food the wall is chosen; with defense 60, or less
  // food, it is the field.
  if (state.day >= kWallDay && state.metrics.defense < kWallTarget && FoodDays(rules) >= kFoodAlarmDays)
    return "SceneWallButton";
  return "SceneFieldButton";
}

}  // namespace Tollvane
