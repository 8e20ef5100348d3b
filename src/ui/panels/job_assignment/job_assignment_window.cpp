/*
 * Connects the register's controls to the game manager, while the wording, colours and page
 * arithmetic come from JobAssignmentRules. Opening binds the controls first and wires them second,
 * because the wiring uses the bound pointers and the number of job buttons. The window's own state
 * is just the page with its selected person and the selected job; people and jobs are read anew
 * from the live game at each redraw or press. Actions check the game's permission and their
 * indexes, call the manager, and redraw. A state change from elsewhere redraws through the same
 * Refresh.
 */
#include "ui/panels/job_assignment/job_assignment_window.h"

#include <algorithm>
#include <string>

#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "data/design_database.h"
#include "game/manager/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/button_looks.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

using JobAssignmentRules::kCharacterButtonCount;

/// Where the action buttons go when the template has none of its own.
struct MadeButton {
  std::string_view name;
  Anchors anchors;
};
constexpr MadeButton kExpelButton{"ExpelButton", {0.19f, 0.12f, 0.34f, 0.17f}};
constexpr MadeButton kVisitButton{"VisitButton", {0.36f, 0.10f, 0.49f, 0.16f}};
constexpr MadeButton kIdleButton{"IdleButton", {0.53f, 0.10f, 0.66f, 0.16f}};

constexpr Color kExpelNormal{0.72f, 0.15f, 0.12f, 1};
constexpr Color kExpelHighlighted{0.88f, 0.22f, 0.18f, 1};
constexpr Color kExpelPressed{0.40f, 0.06f, 0.05f, 1};

/// The template's button, or a copy of the close button placed where the register keeps it.
Button& FindOrMakeButton(GameObject& root, Button& closeButton, const MadeButton& made) {
  // A button that the template brings along keeps its own place; the anchors in `made` count only
  // for a copy.
  if (auto* found = FindPart<Button>(root, made.name)) return *found;
  GameObject& copy = CloneNextTo(closeButton.Owner(), std::string(made.name));
  RectOf(copy).SetAnchors(made.anchors.xMin, made.anchors.yMin, made.anchors.xMax, made.anchors.yMax);
  return *copy.GetComponent<Button>();
}

bool InRange(int index, int size) {
  return index >= 0 && index < size;
}

}  // namespace

void JobAssignmentWindow::OnOpen(const std::any& /*args*/) {
  BindControls();
  WireButtons();
  if (TollvaneApp* app = App()) app->Events().Subscribe<&JobAssignmentWindow::OnGameStateChanged>(*this);
  // Each opening starts over with the first job, the first page and the first person, whatever was
  // selected before.
  selectedJobIndex_ = 0;
  page_ = {};
}

void JobAssignmentWindow::OnClose() {
  if (TollvaneApp* app = App()) app->Events().Unsubscribe<&JobAssignmentWindow::OnGameStateChanged>(*this);
  // The pulses repeat on the buttons until killed, so they are stopped here and their handles
  // emptied; the vector keeps its size until the next binding.
  for (Tween& pulse : jobButtonTweens_) {
    pulse.Kill();
    pulse = {};
  }
}

void JobAssignmentWindow::OnGameStateChanged(GameStateChanged /*message*/) {
  Refresh();
}

void JobAssignmentWindow::BindControls() {
  GameObject& root = Owner();
  titleText_ = &RequirePart<Text>(root, "TitleText");
  detailText_ = &RequirePart<Text>(root, "DetailText");
  prevButton_ = &RequirePart<Button>(root, "PrevButton");
  nextButton_ = &RequirePart<Button>(root, "NextButton");
  Button& close = RequirePart<Button>(root, "CloseButton");
  closeButton_ = &close;

  // Has to be asked before FindOrMakeButton, since afterwards a button of that name exists either
  // way.
  const bool expelMade = FindPart(root, kExpelButton.name) == nullptr;
  Button& expel = FindOrMakeButton(root, close, kExpelButton);
  if (expelMade) SetLabel(expel, std::string(JobAssignmentRules::kExpelLabel));
  UIButtonSkin::ApplyTo(&expel, kExpelNormal, kExpelHighlighted, kExpelPressed);
  expelButton_ = &expel;
  visitButton_ = &FindOrMakeButton(root, close, kVisitButton);
  idleButton_ = &FindOrMakeButton(root, close, kIdleButton);

  for (int i = 0; i < kCharacterButtonCount; ++i)
    characterButtons_[static_cast<std::size_t>(i)] = &RequirePart<Button>(root, "CharacterButton" + std::to_string(i));

  // Jobs beyond the template's buttons get copies of its first one, in a grid of six rows from the top right.
  const GameManager* manager = GameManagerOf(App());
  // Without a manager the count is 0 and the minimum of 11 buttons still gets bound. With 14 jobs
  // there are 14 buttons; with 3 there are 11, and Refresh hides the last 8.
  const int jobCount = manager ? static_cast<int>(manager->Game().Database().Jobs().size()) : 0;
  const int buttonCount = std::max(JobAssignmentRules::kMinimumJobButtonCount, jobCount);
  Button& model = RequirePart<Button>(root, "JobButton0");
  for (Tween& pulse : jobButtonTweens_)
    pulse.Kill();
  // The old pulses are killed just above because this replaces their handles. Both vectors get the
  // same length, as Refresh uses one index for a button and its pulse.
  jobButtons_.assign(static_cast<std::size_t>(buttonCount), {});
  jobButtonTweens_.assign(static_cast<std::size_t>(buttonCount), {});
  for (int i = 0; i < buttonCount; ++i) {
    const std::string name = "JobButton" + std::to_string(i);
    // Searching by name comes first, so a copy is made only for a name that the root does not hold
    // yet.
    Button* button = FindPart<Button>(root, name);
    if (!button) {
      GameObject& copy = CloneNextTo(model.Owner(), name);
      const JobAssignmentRules::Anchors at = JobAssignmentRules::JobButtonAnchors(i);
      RectOf(copy).SetAnchors(at.minX, at.minY, at.maxX, at.maxY);
      button = copy.GetComponent<Button>();
    }
    jobButtons_[static_cast<std::size_t>(i)] = button;
  }
}

// Needs every button pointer that BindControls sets. The handlers capture `this` and a slot
// number, never a person or a job, so they stay correct when the roster or the page changes
// between presses.
void JobAssignmentWindow::WireButtons() {
  for (int i = 0; i < kCharacterButtonCount; ++i) {
    SetOnlyListener(*characterButtons_[static_cast<std::size_t>(i)], [this, i] {
      // The slot is turned into a roster index at the press: slot 2 on a page starting at 6
      // selects person 8.
      page_.selectedIndex = page_.pageStart + i;
      Refresh();
    });
  }
  for (int i = 0; i < static_cast<int>(jobButtons_.size()); ++i)
    SetOnlyListener(*jobButtons_[static_cast<std::size_t>(i)], [this, i] { AssignJob(i); });
  SetOnlyListener(*prevButton_, [this] { ShowPage(JobAssignmentRules::PreviousPage(page_)); });
  SetOnlyListener(*nextButton_, [this] {
    const GameManager* manager = GameManagerOf(App());
    // The roster size is read at the press, because people may have come or gone since the window
    // was opened.
    const int n = manager ? static_cast<int>(manager->Game().State().activeCharacters.size()) : 0;
    ShowPage(JobAssignmentRules::NextPage(page_, n));
  });
  SetOnlyListener(*expelButton_, [this] { ExpelSelectedCharacter(); });
  SetOnlyListener(*visitButton_, [this] { VisitSelectedJob(); });
  SetOnlyListener(*idleButton_, [this] {
    if (GameManager* manager = GameManagerOf(App())) manager->SpendIdleTime();
  });
  SetOnlyListener(*closeButton_, [this] { UI().Close<JobAssignmentWindow>(); });
}

void JobAssignmentWindow::ShowPage(JobAssignmentRules::Page page) {
  page_ = page;
  Refresh();
}

// Redraws everything from scratch and may be called at any time: without a manager, or before the
// texts are bound, it does nothing. It changes only the window, and of its own state only the
// selected index, which it pulls back into the roster before writing the detail.
void JobAssignmentWindow::Refresh() {
  GameManager* manager = GameManagerOf(App());
  if (!manager || !titleText_ || !detailText_) return;
  const TollvaneGame& game = manager->Game();
  const std::vector<RuntimeCharacter>& roster = game.State().activeCharacters;
  const std::vector<JobDef>& jobs = game.Database().Jobs();
  const int n = static_cast<int>(roster.size());
  const int jobCount = static_cast<int>(jobs.size());

  titleText_->SetText(std::string(JobAssignmentRules::kTitle));
  for (int i = 0; i < kCharacterButtonCount; ++i) {
    Button& button = *characterButtons_[static_cast<std::size_t>(i)];
    const int index = page_.pageStart + i;
    // Slots past the end of the roster are hidden: with 8 people and a page starting at 6, only
    // slots 0 and 1 remain.
    button.Owner().SetActive(InRange(index, n));
    if (InRange(index, n))
      SetLabel(button, JobAssignmentRules::BuildRosterButtonLabel(game, roster[static_cast<std::size_t>(index)],
                                                                  index == page_.selectedIndex));
  }
  prevButton_->SetInteractable(page_.pageStart > 0);
  // True only if somebody stands beyond this page: a start of 6 leads on with 13 people, but not
  // with 12.
  nextButton_->SetInteractable(page_.pageStart + kCharacterButtonCount < n);

  // Fails for the -1 that an expulsion of the last person leaves, which disables expelling and all
  // job buttons.
  const bool characterSelected = InRange(page_.selectedIndex, n);
  SetLabel(*expelButton_, std::string(JobAssignmentRules::kExpelLabel));
  expelButton_->SetInteractable(game.CanExpelCharacters() && characterSelected);
  SetLabel(*visitButton_, std::string(JobAssignmentRules::kVisitLabel));
  visitButton_->SetInteractable(game.CanSpendDayAction() && InRange(selectedJobIndex_, jobCount));
  SetLabel(*idleButton_, std::string(JobAssignmentRules::kIdleLabel));
  idleButton_->SetInteractable(game.CanSpendDayAction());

  // Points into the live roster, so it is good only within this redraw and must not be stored.
  // Null makes the job captions leave out risk, fit and output.
  const RuntimeCharacter* selected =
      characterSelected ? &roster[static_cast<std::size_t>(page_.selectedIndex)] : nullptr;
  for (int i = 0; i < static_cast<int>(jobButtons_.size()); ++i) {
    Button* button = jobButtons_[static_cast<std::size_t>(i)];
    button->Owner().SetActive(i < jobCount);
    // Buttons beyond the job list were just hidden; going on would index `jobs` past its end.
    if (i >= jobCount) continue;
    const JobDef& job = jobs[static_cast<std::size_t>(i)];
    const bool selectedJob = i == selectedJobIndex_;
    SetLabel(*button, JobAssignmentRules::BuildJobButtonLabel(game, job, selectedJob, selected));
    // The current job is where the person works now, while the selected job is the one last
    // pressed. They can differ, for example after another person has been picked.
    const bool current = selected && selected->currentJob == job.id;
    DressButton(*button, JobAssignmentRules::GetJobButtonStyle(job.risk, current, selectedJob),
                jobButtonTweens_[static_cast<std::size_t>(i)]);
    button->SetInteractable(game.CanAssignJobs() && characterSelected);
  }

  // The detail keeps the selection inside the roster, as a roster that shrank under the window needs.
  if (game.CanAssignJobs() && n > 0)
    page_.selectedIndex = JobAssignmentRules::ClampIndex(page_.selectedIndex, 0, n - 1);
  detailText_->SetText(JobAssignmentRules::BuildDetail(game, page_.selectedIndex, selectedJobIndex_));
}

// The same conditions that enable the button are checked again, as this can be called without a
// press and the index may not fit the job list.
void JobAssignmentWindow::AssignJob(int jobIndex) {
  GameManager* manager = GameManagerOf(App());
  if (!manager) return;
  const TollvaneGame& game = manager->Game();
  const std::vector<RuntimeCharacter>& roster = game.State().activeCharacters;
  const std::vector<JobDef>& jobs = game.Database().Jobs();
  if (!game.CanAssignJobs() || !InRange(page_.selectedIndex, static_cast<int>(roster.size())) ||
      !InRange(jobIndex, static_cast<int>(jobs.size())))
    return;
  // Set before the manager is called, so the redraw inside that call already marks the new job.
  selectedJobIndex_ = jobIndex;
  // Copies: the state changes, and the window redraws, inside the call.
  std::string characterId = roster[static_cast<std::size_t>(page_.selectedIndex)].id;
  std::string jobId = jobs[static_cast<std::size_t>(jobIndex)].id;
  manager->AssignCharacterJob(std::move(characterId), std::move(jobId));
  Refresh();
}

void JobAssignmentWindow::VisitSelectedJob() {
  GameManager* manager = GameManagerOf(App());
  if (!manager) return;
  const TollvaneGame& game = manager->Game();
  const std::vector<JobDef>& jobs = game.Database().Jobs();
  // Supervision needs no selected person, only a job and a day action left to spend.
  if (!game.CanSpendDayAction() || !InRange(selectedJobIndex_, static_cast<int>(jobs.size()))) return;
  manager->VisitJobLocation(jobs[static_cast<std::size_t>(selectedJobIndex_)].id);
  Refresh();
}

void JobAssignmentWindow::ExpelSelectedCharacter() {
  GameManager* manager = GameManagerOf(App());
  if (!manager) return;
  const TollvaneGame& game = manager->Game();
  const std::vector<RuntimeCharacter>& roster = game.State().activeCharacters;
  if (!game.CanExpelCharacters() || !InRange(page_.selectedIndex, static_cast<int>(roster.size()))) return;
  manager->ExpelCharacter(roster[static_cast<std::size_t>(page_.selectedIndex)].id);
  // `game` refers to the live state, so the size read here is the one after the expulsion. The
  // page has to be corrected before the redraw: with one person left and expelled, the selection
  // becomes -1 and the roster page is empty.
  page_ = JobAssignmentRules::PageAfterExpel(page_, static_cast<int>(game.State().activeCharacters.size()));
  Refresh();
}

}  // namespace Tollvane
