/*
 * Shows one work site from the live game and turns clicks on it into dialogue, work or a change of
 * site. Opening binds the controls, wires the clicks and takes the arguments, then either
 * announces waiting arrivals and closes on the next frame or lets somebody at the site call the
 * player. sceneId_ names the site and Refresh derives everything visible from it, including
 * actors_, into which the actor buttons index. Game state messages, tab clicks and monitor clicks
 * all lead to Refresh. The call is kept to once per prompt key by lastPromptKey_ together with a
 * flag in the game state.
 */
#include "ui/panels/work_scene/work_scene_window.h"

#include <string>

#include "app/asset_manager.h"
#include "app/event_bus.h"
#include "app/messages.h"
#include "app/task_manager.h"
#include "app/tollvane_app.h"
#include "core/error.h"
#include "data/design_database.h"
#include "game/manager/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "systems/flag_list.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/dialogue/dialogue_window.h"
#include "ui/panels/job_assignment/job_assignment_window.h"
#include "ui/panels/kit/button_looks.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"
#include "ui/panels/work_scene/scene_actors.h"
#include "ui/panels/work_scene/scene_tabs.h"
#include "ui/panels/work_scene/work_scene_texts.h"

namespace Tollvane {
namespace {

/// A retry of the talk prompt, a little after the opening, for the site shown by then.
constexpr float kPromptRetrySeconds = 0.08f;

// Does nothing for a null button or for one whose object has no RectTransform.
void MoveButton(Button* button, Anchors anchors) {
  if (button == nullptr) return;
  if (auto* rect = button->Owner().GetComponent<RectTransform>())
    rect->SetAnchors(anchors.xMin, anchors.yMin, anchors.xMax, anchors.yMax);
}

void SetButtonVisible(Button* button, bool visible) {
  if (button != nullptr) button->Owner().SetActive(visible);
}

/// Tab i sits 0.123 to the right of tab i - 1, each 0.105 wide.
Anchors TabAnchors(int index) {
  // For example tab 5, the last of the six, runs from 0.675 to 0.78, and 0.018 stays free between
  // neighbours.
  const float left = 0.06f + 0.123f * static_cast<float>(index);
  return {left, 0.18f, left + 0.105f, 0.235f};
}

// Runs when the controls are bound and again at the end of each Refresh, so this placing wins over
// the template's own. The monitor button ends at 0.80 and the close button begins at 0.82; both
// end at a height of 0.125, below the tabs, which begin at 0.18.
void LayOutActionButtons(Button* monitor, Button* assign, Button* close) {
  SetButtonVisible(monitor, true);
  SetButtonVisible(assign, false);
  MoveButton(monitor, {0.69f, 0.065f, 0.80f, 0.125f});
  MoveButton(close, {0.82f, 0.065f, 0.94f, 0.125f});
}

/// The placeholder avatar of a template's actor button is put away; the caption takes the whole face.
void ClearActorAvatar(Button& button) {
  // A template without one of these parts is accepted; the part is just skipped.
  for (std::string_view part : {"AvatarHead", "AvatarBody"}) {
    if (GameObject* piece = FindPart(button.Owner(), part)) piece->SetActive(false);
  }
  if (auto* label = FindPart<RectTransform>(button.Owner(), "Label")) label->SetAnchors(0.08f, 0, 0.98f, 1);
}

/// Another site is read from its top.
void ScrollTextsToTop(Text& sceneText, Text& resourceText) {
  sceneText.SetScrollOffset(0);
  resourceText.SetScrollOffset(0);
}

// Serves both ways into a dialogue, a click on a person and a call from the site; they differ only
// in the prompt they pass.
DialogueArgs DialogueWith(const SceneActor& actor, std::string sceneId, std::string prompt) {
  return {.sceneId = std::move(sceneId),
          .jobId = actor.jobId,
          .characterId = actor.characterId,
          .speakerName = actor.name,
          .prompt = std::move(prompt),
          .ordinary = actor.ordinary,
          .ordinaryType = actor.ordinaryType};
}

// Fresh is asked only for a site not visited today, so a visited tab can't be fresh as well.
// Payoff doesn't depend on the visit: a tab can be visited and still carry a payoff.
SceneTabs::TabState TabStateOf(const TollvaneGame& game, const WorkSceneDef& scene, const std::string& shownId) {
  const bool visited = game.HasVisitedSceneToday(scene.id);
  return {.selected = scene.id == shownId,
          .visited = visited,
          .fresh = !visited && WorkSceneTexts::HasFreshPrompt(game, scene.id),
          .payoff = WorkSceneTexts::FindPendingForbiddenPayoff(game, &scene).has_value()};
}

}  // namespace

// The order matters: wiring dereferences the buttons that BindControls finds, and ApplyArgs
// scrolls the texts it finds. The subscription is made here and not in OnReopen, so that one
// Unsubscribe in OnClose matches it.
void WorkSceneWindow::OnOpen(const std::any& args) {
  BindControls();
  WireStaticButtons();
  ApplyArgs(args);
  if (TollvaneApp* app = App()) app->Events().Subscribe<&WorkSceneWindow::OnGameStateChanged>(*this);
  // A blocked opening queues no call, since the window is about to close.
  if (!BlockBeforeArrivalDecision()) QueueScenePrompt();
}

// The controls and listeners of the first opening are still in place, so only the arguments and
// the arrival check are run again.
void WorkSceneWindow::OnReopen(const std::any& args) {
  ApplyArgs(args);
  if (!BlockBeforeArrivalDecision()) QueueScenePrompt();
}

// Ends what outlasts a single call: the event subscription and the tab pulses, whose handles are
// kept in sceneButtonTweens_ for this purpose.
void WorkSceneWindow::OnClose() {
  if (TollvaneApp* app = App()) app->Events().Unsubscribe<&WorkSceneWindow::OnGameStateChanged>(*this);
  for (const Tween& pulse : sceneButtonTweens_)
    pulse.Kill();
}

void WorkSceneWindow::OnGameStateChanged(GameStateChanged /*message*/) {
  Refresh();
}

// RequirePart yields references, so the rest of the class uses these pointers without a null test.
// The picture alone is optional: FindPart may give null, and Refresh checks for it. Nothing else
// here may run before this method has filled the pointers.
void WorkSceneWindow::BindControls() {
  const GameObject& root = Owner();
  titleText_ = &RequirePart<Text>(root, "TitleText");
  sceneText_ = &RequirePart<Text>(root, "SceneText");
  resourceText_ = &RequirePart<Text>(root, "ResourceText");
  sceneImage_ = FindPart<Image>(root, "SceneArt");
  monitorButton_ = &RequirePart<Button>(root, "MonitorButton");
  assignButton_ = &RequirePart<Button>(root, "AssignButton");
  closeButton_ = &RequirePart<Button>(root, "CloseButton");
  LayOutActionButtons(monitorButton_, assignButton_, closeButton_);
  for (int i = 0; i < kActorButtonCount; ++i)
    actorButtons_[static_cast<std::size_t>(i)] = &RequirePart<Button>(root, "ActorButton" + std::to_string(i));
  for (int i = 0; i < kSceneButtonCount; ++i) {
    Button& tab = RequirePart<Button>(root, "SceneButton" + std::to_string(i));
    sceneButtons_[static_cast<std::size_t>(i)] = &tab;
    MoveButton(&tab, TabAnchors(i));
  }
}

// Each button is emptied before its listener is added, so wiring twice would not make one click
// act twice. The listeners capture an index and not a person or site; OpenActor and SelectScene
// look the index up at the time of the click.
void WorkSceneWindow::WireStaticButtons() {
  for (int i = 0; i < kActorButtonCount; ++i) {
    Button& button = *actorButtons_[static_cast<std::size_t>(i)];
    button.RemoveAllListeners();
    button.AddListener([this, i] { OpenActor(i); });
  }
  for (int i = 0; i < kSceneButtonCount; ++i) {
    Button& tab = *sceneButtons_[static_cast<std::size_t>(i)];
    tab.RemoveAllListeners();
    tab.AddListener([this, i] { SelectScene(i); });
  }
  monitorButton_->RemoveAllListeners();
  monitorButton_->AddListener([this] { MonitorClick(); });
  assignButton_->RemoveAllListeners();
  assignButton_->AddListener([this] { UI().Open<JobAssignmentWindow>(); });
  closeButton_->RemoveAllListeners();
  closeButton_->AddListener([this] { UI().Close<WorkSceneWindow>(); });
}

void WorkSceneWindow::ApplyArgs(const std::any& args) {
  // The pointer form of any_cast gives null for an empty any or another type instead of throwing,
  // so such arguments simply keep the site shown last.
  const auto* given = std::any_cast<WorkSceneArgs>(&args);
  if (given == nullptr || given->sceneId.empty()) return;
  sceneId_ = given->sceneId;
  // Forgets only the window's own memory of the last call. The flag in the game state remains, so
  // reopening the same site in the same time slot doesn't repeat it.
  lastPromptKey_.clear();
  suppressNextPrompt_ = given->suppressPrompt;
  ScrollTextsToTop(*sceneText_, *resourceText_);
}

// An id that the design data doesn't know falls back to the first site, while sceneId_ itself
// stays as it was. Without a single site there is nothing to fall back to, hence the throw.
const WorkSceneDef& WorkSceneWindow::CurrentScene(const TollvaneGame& game) const {
  const std::vector<WorkSceneDef>& scenes = game.Database().WorkScenes();
  if (scenes.empty()) throw Error(ErrorKind::InvalidOperation, "the design data holds no work scene to show");
  const WorkSceneDef* found = WorkSceneTexts::GetSceneById(game, sceneId_);
  return found != nullptr ? *found : scenes.front();
}

// Returns true when arrivals are waiting and the window will close, which tells the caller to
// queue no call. Without a live game it returns false.
bool WorkSceneWindow::BlockBeforeArrivalDecision() {
  TollvaneApp* app = App();
  const TollvaneGame* game = LiveGameOf(app);
  if (game == nullptr || !game->CanHandleArrivals()) return false;
  app->Events().Publish(
      GameFeedbackMessage{.title = "先看寨门",
                          .body = "今日来投还没处理。山寨不是空院子，门口站着的人会听见你先往哪里走。",
                          .important = true,
                          .tone = GameFeedbackTone::Neutral,
                          .modal = true,
                          .ashengLine = "先看门。锅可以晚一刻添水，人站在门外不能一直晾着。",
                          .strategistLine = "我同意先看门。不是我胆小，是后山草丛太适合埋伏，真的。"});
  // Shown for the rest of this frame, so that the opening completes; gone on the next.
  app->Tasks().RunNextFrame([window = Weak<WorkSceneWindow>(this)] {
    // The window can be gone before the next frame comes, so the weak handle is asked first.
    if (WorkSceneWindow* alive = window.Get()) alive->UI().Close<WorkSceneWindow>();
  });
  return true;
}

void WorkSceneWindow::Refresh() {
  TollvaneGame* game = LiveGameOf(App());
  if (game == nullptr) return;
  const WorkSceneDef& scene = CurrentScene(*game);
  // Rebuilt before the texts and buttons, because the scene text takes the number of people and
  // RefreshActorButtons reads the list.
  actors_ = SceneActors::BuildSceneActors(*game, &scene);
  titleText_->SetText(scene.title);
  if (sceneImage_ != nullptr) {
    sceneImage_->sprite = App()->Assets().Load<Sprite>(scene.spriteResourcesPath);
    // A site whose sprite can't be loaded hides the picture instead of showing an empty one.
    sceneImage_->SetEnabled(sceneImage_->sprite != nullptr);
  }
  sceneText_->SetText(WorkSceneTexts::BuildSceneText(*game, &scene, static_cast<int>(actors_.size())));
  resourceText_->SetText(WorkSceneTexts::BuildResourceText(*game, &scene));
  RefreshSceneButtons(*game);
  RefreshActorButtons(*game);
  SetLabel(*monitorButton_, WorkSceneTexts::BuildMonitorButtonLabel(*game, &scene));
  monitorButton_->SetInteractable(game->CanSpendDayAction());
  SetLabel(*assignButton_, "打开分工");
  LayOutActionButtons(monitorButton_, assignButton_, closeButton_);
}

// Tab i stands for site i of the design data. With four sites tabs 4 and 5 are hidden; a seventh
// site would get no tab.
void WorkSceneWindow::RefreshSceneButtons(const TollvaneGame& game) {
  const std::vector<WorkSceneDef>& scenes = game.Database().WorkScenes();
  for (int i = 0; i < kSceneButtonCount; ++i) {
    Button& tab = *sceneButtons_[static_cast<std::size_t>(i)];
    Tween& pulse = sceneButtonTweens_[static_cast<std::size_t>(i)];
    if (i >= static_cast<int>(scenes.size())) {
      tab.Owner().SetActive(false);
      continue;
    }
    tab.Owner().SetActive(true);
    const WorkSceneDef& scene = scenes[static_cast<std::size_t>(i)];
    const SceneTabs::TabState state = TabStateOf(game, scene, sceneId_);
    SetLabel(tab, SceneTabs::BuildCaption(scene.shortLabel, state));
    // Stop first, empty second: an emptied slot no longer reaches the running pulse, and neither
    // this method nor OnClose could then stop it.
    pulse.Kill();
    pulse = {};
    // A tab without an image is not dressed, but it still loses any pulse it had and stands at full size.
    if (tab.Owner().GetComponent<Image>() == nullptr) {
      StopAttention(tab.Owner());
      continue;
    }
    DressButton(tab, SceneTabs::BuildStyle(state), pulse);
  }
  SetLabel(*closeButton_, "返回山寨");
}

// Button i stands for actors_[i]. With three people buttons 0 to 2 show and 3 to 7 are hidden;
// anyone beyond the eighth has no button, though the scene text is given the full number.
void WorkSceneWindow::RefreshActorButtons(const TollvaneGame& game) {
  for (int i = 0; i < kActorButtonCount; ++i) {
    Button& button = *actorButtons_[static_cast<std::size_t>(i)];
    const bool shown = i < static_cast<int>(actors_.size());
    button.Owner().SetActive(shown);
    if (!shown) continue;
    const SceneActor& actor = actors_[static_cast<std::size_t>(i)];
    SetLabel(button, SceneActors::BuildActorCaption(actor, game.GetJobLabel(actor.jobId)));
    const SceneActors::ButtonColours colours = SceneActors::ActorButtonColours(actor);
    UIButtonSkin::ApplyTo(&button, ToColor(colours.normal), ToColor(colours.highlighted), ToColor(colours.pressed));
    ClearActorAvatar(button);
  }
  // The heading names the people on the site; over an empty site it would only cross the picture.
  for (const std::string_view part : {"PeopleBand", "PeopleHeading"})
    if (GameObject* heading = FindPart(Owner(), part)) heading->SetActive(!actors_.empty());
}

void WorkSceneWindow::OpenActor(int index) {
  // The list may have become shorter since the button was last drawn.
  if (index < 0 || index >= static_cast<int>(actors_.size())) return;
  // A copy, because a Refresh replaces actors_ and would leave a reference into it dangling.
  const SceneActor actor = actors_[static_cast<std::size_t>(index)];
  UI().Open<DialogueWindow>(DialogueWith(actor, sceneId_, actor.prompt));
}

// An index without a site is ignored, so the window stays on the one it shows.
void WorkSceneWindow::SelectScene(int index) {
  const TollvaneGame* game = LiveGameOf(App());
  if (game == nullptr) return;
  const std::vector<WorkSceneDef>& scenes = game->Database().WorkScenes();
  if (index < 0 || index >= static_cast<int>(scenes.size())) return;
  sceneId_ = scenes[static_cast<std::size_t>(index)].id;
  lastPromptKey_.clear();
  // A click on a tab is the player's own choice, so a suppression left over from the open
  // arguments must not silence the new site.
  suppressNextPrompt_ = false;
  ScrollTextsToTop(*sceneText_, *resourceText_);
  // Redrawn before the call is queued, so that a dialogue opens over the new site and not over the
  // old one.
  Refresh();
  QueueScenePrompt();
}

// One button with two meanings: a waiting payoff at this site is collected first, and only without
// one does the click count as working there.
void WorkSceneWindow::MonitorClick() {
  TollvaneGame* game = LiveGameOf(App());
  if (game == nullptr) return;
  const WorkSceneDef& scene = CurrentScene(*game);
  GameManager& manager = App()->Game();
  // Copies: the visit rebuilds the roster and refreshes this window before it returns.
  if (const std::optional<RuntimeCharacter> worker = WorkSceneTexts::FindPendingForbiddenPayoff(*game, &scene)) {
    manager.VisitJobLocation(worker->currentJob, scene.id);
  } else {
    manager.WorkPersonally(sceneId_);
  }
  // Needed for the work branch too, without relying on the manager to announce a change.
  Refresh();
}

void WorkSceneWindow::QueueScenePrompt() {
  // The suppression is used up by the first call that meets it and skips both attempts, the
  // immediate one and the delayed one.
  if (suppressNextPrompt_) {
    suppressNextPrompt_ = false;
    return;
  }
  TryOpenScenePrompt();
  TollvaneApp* app = App();
  if (app == nullptr) return;
  // If the immediate attempt succeeded, the delayed one finds its key already recorded and does
  // nothing. The handle covers a window that is gone, IsOpen one that is merely closed.
  app->Tasks().Delay(kPromptRetrySeconds, [window = Weak<WorkSceneWindow>(this)] {
    WorkSceneWindow* alive = window.Get();
    if (alive != nullptr && alive->IsOpen()) alive->TryOpenScenePrompt();
  });
}

// Passes a row of conditions before it changes anything that would mark the call as made: the
// assignment phase, a day action left, somebody assigned to the site and a key not used yet.
void WorkSceneWindow::TryOpenScenePrompt() {
  TollvaneApp* app = App();
  TollvaneGame* game = LiveGameOf(app);
  if (game == nullptr || game->State().phase != GamePhase::DayAssignment || !game->CanSpendDayAction()) return;
  const WorkSceneDef& scene = CurrentScene(*game);
  if (!WorkSceneTexts::SceneHasAssignedPresence(*game, &scene)) return;
  GameState& state = game->MutableState();
  const std::string key = WorkSceneTexts::BuildScenePromptKey(state.day, state.timeSlot, scene.id);
  // lastPromptKey_ is this window's memory; the flag belongs to the game state and so still holds
  // when the window has been closed and opened again.
  if (key == lastPromptKey_ || HasFlag(state.flags, key)) return;
  actors_ = SceneActors::BuildSceneActors(*game, &scene);
  const std::optional<int> picked =
      ScenePromptRules::PickScenePromptIndex(*game, scene.id, static_cast<int>(actors_.size()));
  // Nobody was picked, and the key isn't recorded, so a later attempt in the same time slot can
  // still succeed.
  if (!picked) return;
  const SceneActor actor = actors_[static_cast<std::size_t>(*picked)];
  // Recorded before the notice and the dialogue go out: should either of them lead back here, the
  // key test above ends the second run.
  lastPromptKey_ = key;
  AddFlagOnce(state.flags, key);
  app->Events().Publish(GameFeedbackMessage{.title = std::string(ScenePromptRules::kPromptNoticeTitle),
                                            .body = ScenePromptRules::BuildPromptNoticeBody(actor.name, scene.title),
                                            .important = false,
                                            .tone = GameFeedbackTone::Neutral,
                                            .modal = false});
  // Closed first, so that the dialogue opens afresh with this person.
  if (UI().IsOpen<DialogueWindow>()) UI().Close<DialogueWindow>();
  UI().Open<DialogueWindow>(
      DialogueWith(actor, scene.id, ScenePromptRules::BuildScenePromptFromActor(*game, scene, actor)));
  // Read again now that the flag is set, since the state of the tabs is worked out from the game.
  RefreshSceneButtons(*game);
}

}  // namespace Tollvane
