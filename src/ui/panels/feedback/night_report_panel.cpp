/*
 * Runs the report screen from opening to close: it finds or builds the parts, wires the three
 * buttons and leaves the drawing to RefreshNightReport. The parts object is shared with that
 * function and holds the page index, the last text and the tweens. Opening only prepares; a page
 * turn or a ReportCreated event sets the index and then calls Refresh. Closing ends the sounds,
 * tweens and subscription, and the close button may lead on to the judgement window.
 */
#include "ui/panels/feedback/night_report_panel.h"

#include <string>

#include "app/audio_manager.h"
#include "app/event_bus.h"
#include "app/speech_manager.h"
#include "app/task_manager.h"
#include "app/tollvane_app.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/night_report_parts.h"
#include "ui/panels/judgement/judgement_window.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

TextLook CentredLook(float size) {
  return {.size = size, .bold = true, .align = TextAlignX::Center, .alignY = TextAlignY::Middle};
}

// A text already under the root keeps its own place and look; anchors and look count only for one
// built here, which also lets clicks through to what lies below.
Text& FindOrBuildText(GameObject& root, std::string name, Anchors anchors, const TextLook& look) {
  if (Text* found = FindPart<Text>(root, name)) return *found;
  Text& built = AddText(root, std::move(name), anchors, look);
  built.raycastTarget = false;
  return built;
}

Button& FindOrCloneButton(GameObject& root, const Button& model, std::string name, Anchors anchors) {
  if (Button* found = FindPart<Button>(root, name)) return *found;
  GameObject& copy = CloneNextTo(model.Owner(), std::move(name));
  RectOf(copy).SetAnchors(anchors.xMin, anchors.yMin, anchors.xMax, anchors.yMax);
  return *copy.GetComponent<Button>();
}

// A judgement can be made and its window is not up yet.
bool JudgementWaits(const TollvaneApp* app, const UIManager& ui) {
  const TollvaneGame* game = LiveGameOf(app);
  return game && game->CanJudge() && !ui.IsOpen<JudgementWindow>();
}

}  // namespace

NightReportPanel::NightReportPanel() : parts_(std::make_unique<NightReportParts>()) {}
NightReportPanel::~NightReportPanel() = default;

int NightReportPanel::PageIndex() const {
  return parts_->pageIndex;
}

bool NightReportPanel::ReadLocked() const {
  return parts_->readLockTween.IsActive();
}

void NightReportPanel::OnOpen(const std::any& /*args*/) {
  GameObject& root = Owner();
  NightReportParts& p = *parts_;
  p.report = &RequirePart<Text>(root, "ReportText");
  Button& close = RequirePart<Button>(root, "CloseButton");
  p.close = &close;
  p.scrim = FindPart<Image>(root, "Scrim");
  p.background = FindPart<Image>(root, "Background");

  // Asked before FindOrBuildText runs, since afterwards the mark exists either way.
  const bool markBuilt = FindPart<Text>(root, "CrisisMarkText") == nullptr;
  Text& mark = FindOrBuildText(root, "CrisisMarkText", {0.64f, 0.74f, 0.81f, 0.83f}, CentredLook(20));
  // A stamp pressed on at a slant; a template's own keeps its own angle.
  if (markBuilt) RectOf(mark.Owner()).rotation = -9;
  p.crisisMark = &mark;
  p.aftertaste = &FindOrBuildText(
      root, "AftertasteText", {0.19f, 0.195f, 0.81f, 0.245f},
      {.size = 16, .bold = true, .align = TextAlignX::Center, .alignY = TextAlignY::Middle, .autoSizeMin = 12});
  Text& readPace = FindOrBuildText(root, "ReadPaceText", {0.32f, 0.105f, 0.68f, 0.135f}, CentredLook(14));
  readPace.SetEnabled(false);
  p.readPace = &readPace;
  p.pressureLine = root.Find("ReportPressureLine");
  if (GameObject* line = p.pressureLine.Get()) {
    line->GetOrAddComponent<CanvasGroup>().alpha = 0;
    line->SetActive(false);
  }
  p.prev = &FindOrCloneButton(root, close, "PrevButton", {0.40f, 0.135f, 0.51f, 0.19f});
  p.next = &FindOrCloneButton(root, close, "NextButton", {0.53f, 0.135f, 0.64f, 0.19f});

  // Cleared first, so that opening the panel again can't leave a button running its action twice,
  // such as turning two pages on one click.
  for (Button* button : {p.close.Get(), p.prev.Get(), p.next.Get()})
    button->RemoveAllListeners();
  p.close->AddListener([this] { OnCloseButtonClicked(); });
  p.prev->AddListener([this] { TurnPage(-1); });
  p.next->AddListener([this] { TurnPage(1); });

  // Every opening starts at the first page, also after a night whose report was read to its end.
  p.pageIndex = 0;
  if (TollvaneApp* app = App()) app->Events().Subscribe<&NightReportPanel::OnReportCreated>(*this);
  if (AudioManager* audio = AudioOf(App())) audio->EnterReportMode();
}

void NightReportPanel::OnClose() {
  NightReportParts& p = *parts_;
  if (AudioManager* audio = AudioOf(App())) audio->StopSpeechCueSeries();
  if (SpeechManager* speech = SpeechOf(App())) speech->Stop(SpeechChannel::Report);
  // The read lock's callback points straight at the parts, so it mustn't outlive them; the
  // breathing tweens loop without end and stop only when killed.
  for (Tween* tween : {&p.reportTween, &p.dangerTween, &p.crisisMarkTween, &p.readLockTween}) {
    tween->Kill();
    *tween = {};
  }
  for (const Weak<Button>& button : {p.close, p.prev, p.next}) {
    // The close button's pulse has no stored handle, so it is stopped through its object.
    if (Button* live = button.Get()) StopAttention(live->Owner());
  }
  // With no remembered text the next opening counts its page as changed, so even the same report
  // is typed out again.
  p.lastReportText.reset();
  if (TollvaneApp* app = App()) app->Events().Unsubscribe<&NightReportPanel::OnReportCreated>(*this);
  if (AudioManager* audio = AudioOf(App())) audio->ExitReportMode();
}

// Back obeys the close button, so a read lock holds both; if the button is gone, back is allowed.
bool NightReportPanel::OnCanCloseByBack() {
  const Button* close = parts_->close.Get();
  return close == nullptr || close->Interactable();
}

void NightReportPanel::Refresh() {
  RefreshNightReport(*parts_, App());
}

void NightReportPanel::OnReportCreated(ReportCreated /*message*/) {
  parts_->pageIndex = 0;
  // Makes a new report play in full even if its first page reads exactly like the page shown last.
  parts_->lastReportText.reset();
  Refresh();
}

void NightReportPanel::OnCloseButtonClicked() {
  TollvaneApp* app = App();
  UIManager& ui = UI();
  const bool wanted = JudgementWaits(app, ui);  // noted before the close changes what is open
  // Nothing of the panel is used after this call: app and ui were fetched before it, and the
  // lambda captures them instead of this.
  ui.Close<NightReportPanel>();
  if (!wanted) return;
  // Asked again on the next frame: the close may have let something else open or decide it.
  auto openJudgement = [app, &ui] {
    if (JudgementWaits(app, ui)) ui.Open<JudgementWindow>();
  };
  if (TaskManager* tasks = TasksOf(app)) {
    tasks->RunNextFrame(openJudgement);
  } else {
    openJudgement();
  }
}

void NightReportPanel::TurnPage(int step) {
  // From index 0 a step of -1 gives max(0, -1) = 0. The upper end is left to Refresh, which stores
  // back the index of the page it built.
  parts_->pageIndex = std::max(0, parts_->pageIndex + step);
  Refresh();
}

}  // namespace Tollvane
