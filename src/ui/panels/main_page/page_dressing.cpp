/*
 * Carries the computed texts, layouts, button plans and colours over to the widgets gathered in
 * PageParts. The functions can be called independently, and most take the game or its crisis
 * profile as input and write straight to the parts. RefreshEnvironment and RefreshRiskPulse also
 * remember their last input in PageTints, which the caller keeps between refreshes, to skip
 * colours that have not changed. Parts held by pointer may be absent and are checked before use,
 * apart from the button array, whose entries must all be bound.
 */
#include "ui/panels/main_page/page_dressing.h"

#include "game/rules/tollvane_game.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/main_page/focus_texts.h"
#include "ui/panels/main_page/main_page_rules.h"
#include "ui/panels/main_page/pressure_texts.h"
#include "ui/panels/main_page/scar_texts.h"

namespace Tollvane::MainPage {
namespace {

void SetActive(GameObject* object, bool active) {
  // Accepts null for parts a page may lack, and calls SetActive only on a real change, so repeated
  // refreshes do not toggle objects that are already right.
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void Anchor(GameObject* object, Anchors anchors) {
  if (object) SetAnchors(RectOf(*object), anchors);
}

void ApplyColours(Button& button, const ButtonColours& colours) {
  UIButtonSkin::ApplyTo(button.Owner().GetComponent<Image>(), colours.normal, colours.highlighted, colours.pressed);
}

// The text is still written although nobody sees it, so the object holds the current line while it
// stays inactive.
void KeepHidden(Text& text, std::string line) {
  text.SetText(std::move(line));
  SetActive(&text.Owner(), false);
}

void KeepTransparent(const HiddenGlow& glow) {
  if (!glow.object) return;
  if (auto* group = glow.object->GetComponent<CanvasGroup>()) group->alpha = 0;
}

}  // namespace

void WriteTexts(const PageParts& parts, TollvaneGame& game, AutosaveStatus autosave) {
  parts.title.SetText(BuildReadableTitle(game));
  parts.headerHint.SetText(BuildHeaderHint(game));
  parts.overview.SetText(BuildHeaderOverview(game));
  parts.arrivals.SetText(BuildReadableArrivals(game));
  parts.people.SetText(BuildPeople(game));
  parts.status.SetText(BuildReadableStatus(game, autosave));
}

void ApplyModeLayout(const PageParts& parts, PageMode mode) {
  const bool arrival = mode == PageMode::Arrival;
  SetActive(parts.arrivalsPanel, !arrival);
  SetActive(&parts.statusPanel, !arrival);
  SetActive(&parts.arrivals.Owner(), !arrival);
  SetActive(&parts.status.Owner(), !arrival);
  SetActive(parts.peoplePanel, true);
  SetActive(&parts.people.Owner(), true);
  TextStyle& people = parts.people.EditStyle();
  // Size and alignment are set on every call, because the same text serves all modes and would
  // otherwise keep the size of the previous one.
  people.size = arrival ? 17 : 15;
  people.alignX = TextAlignX::Left;
  people.alignY = TextAlignY::Top;
  // During an arrival the people panel stands alone in the middle, from 0.3 to 0.7 of the width.
  // The hidden panels keep their old anchors, which the next call for another mode sets again. The
  // ended mode shares the three columns of the day.
  if (arrival) {
    Anchor(parts.peoplePanel, {0.3f, 0.245f, 0.7f, 0.825f});
    Anchor(&parts.people.Owner(), {0.325f, 0.305f, 0.675f, 0.775f});
    return;
  }
  Anchor(parts.arrivalsPanel, {0.035f, 0.17f, 0.315f, 0.845f});
  Anchor(parts.peoplePanel, {0.34f, 0.17f, 0.66f, 0.845f});
  Anchor(&parts.statusPanel, {0.68f, 0.17f, 0.87f, 0.845f});
  Anchor(&parts.arrivals.Owner(), {0.055f, 0.21f, 0.295f, 0.805f});
  Anchor(&parts.people.Owner(), {0.36f, 0.21f, 0.64f, 0.805f});
  Anchor(&parts.status.Owner(), {0.7f, 0.21f, 0.85f, 0.805f});
}

void RefreshEnvironment(const PageParts& parts, int timeSlot, const CrisisProfile& crisis, PageTints& tints) {
  // Returns before the memory is touched, so a missing wash is never recorded as coloured.
  if (!parts.sceneWash) return;
  const int pressure = GetEnvironmentPressureLevel(crisis);
  const int key = EnvironmentKey(timeSlot, crisis);
  // Both values have to match for the colour to be skipped; a change in either one repaints the
  // wash and stores the pair.
  if (key == tints.lastEnvironmentKey && pressure == tints.lastEnvironmentPressureLevel) return;
  parts.sceneWash->color = GetEnvironmentWashColor(timeSlot, crisis);
  tints.lastEnvironmentKey = key;
  tints.lastEnvironmentPressureLevel = pressure;
}

void RefreshRiskPulse(const PageParts& parts, const CrisisProfile& crisis, PageTints& tints) {
  // The level is remembered only after the panel has been coloured, so a call without the image
  // leaves it open for a later one.
  if (!parts.statusPanelImage || crisis.RiskLevel == tints.lastRiskLevel) return;
  parts.statusPanelImage->color = GetRiskColor(crisis.RiskLevel);
  tints.lastRiskLevel = crisis.RiskLevel;
}

void RefreshButtons(const PageParts& parts, TollvaneGame& game, const CrisisProfile& crisis) {
  const bool hasFocusContent = !BuildFocusGuideBody(game).line.empty();
  const PagePlan plan = BuildButtonPlan(game, crisis, hasFocusContent);
  const auto each = [&](auto step) {
    // The button array and the plan share the enum order, so index i means the same button in
    // both. Each entry is dereferenced without a check.
    for (std::size_t i = 0; i < plan.size(); ++i)
      step(*parts.buttons[i], plan[i], static_cast<PageButton>(i));
  };
  each([](Button& button, const ButtonPlan& row, PageButton) {
    if (row.caption) SetLabel(button, *row.caption);
  });
  each([](Button& button, const ButtonPlan& row, PageButton) {
    SetActive(&button.Owner(), row.shown);
    if (row.anchors) SetAnchors(RectOf(button.Owner()), *row.anchors);
  });
  // One scene button can speak for the whole dock, because all six are shown by the same day-phase
  // condition and hidden together when the game has ended.
  SetActive(parts.sceneDock, plan[static_cast<std::size_t>(PageButton::SceneHunting)].shown);
  for (PageButton front : FrontButtons(ModeOf(game)))
    parts.ButtonOf(front).Owner().SetAsLastSibling();
  each([](Button& button, const ButtonPlan& row, PageButton which) {
    // The never-shown buttons have no real plan row, so their interactable state is left as it was
    // instead of being switched off by the default.
    if (!IsNeverShown(which)) button.SetInteractable(row.enabled);
  });

  const ArrivalColours arrival = BuildArrivalColours(game, crisis);
  // An empty optional leaves the button's present colours in place. Night and Judgement are
  // coloured under the same checks that let them show, so neither appears without its pressure
  // colours; Peek can show uncoloured when the temptation level is 0.
  if (arrival.acceptFirst) ApplyColours(parts.ButtonOf(PageButton::AcceptFirst), *arrival.acceptFirst);
  if (arrival.rejectFirst) ApplyColours(parts.ButtonOf(PageButton::RejectFirst), *arrival.rejectFirst);
  if (arrival.acceptAll) ApplyColours(parts.ButtonOf(PageButton::AcceptAll), *arrival.acceptAll);

  const PressurePlan pressure = BuildPressurePlan(game, crisis);
  if (pressure.night) ApplyColours(parts.ButtonOf(PageButton::Night), *pressure.night);
  if (pressure.judgement) ApplyColours(parts.ButtonOf(PageButton::Judgement), *pressure.judgement);
  if (pressure.peek) ApplyColours(parts.ButtonOf(PageButton::Peek), *pressure.peek);
  parts.decisionPressure.SetText(pressure.line);
  parts.decisionPressure.color = pressure.lineColor;
  // The text and its plaque follow the line together, so no empty plaque remains when there is
  // nothing to say.
  SetActive(&parts.decisionPressure.Owner(), !pressure.line.empty());
  SetActive(parts.decisionPressurePlaque, !pressure.line.empty());
  if (parts.decisionPressureLine.image) parts.decisionPressureLine.image->color = {0, 0, 0, 0};
  KeepTransparent(parts.decisionPressureLine);
}

void RefreshOrdinaryStake(const PageParts& parts, TollvaneGame& game, const CrisisProfile& crisis) {
  std::string line = BuildOrdinaryStakeLine(game, &crisis);
  SetActive(&parts.ordinaryStake.Owner(), !line.empty());
  SetActive(parts.ordinaryStakePlaque, !line.empty());
  // With no line, the hidden text keeps its former words and colour; both are set again before the
  // next refresh ends that has a line.
  if (line.empty()) return;
  switch (GetStakePressure(&crisis)) {
    case StakePressure::High:
      parts.ordinaryStake.color = {0.7f, 0.04f, 0.02f, 1};
      break;
    case StakePressure::Watchful:
      parts.ordinaryStake.color = {0.5f, 0.16f, 0.04f, 1};
      break;
    case StakePressure::Warm:
      parts.ordinaryStake.color = {0.34f, 0.2f, 0.08f, 1};
      break;
  }
  parts.ordinaryStake.SetText(std::move(line));
}

void RefreshHiddenLines(const PageParts& parts, TollvaneGame& game, const ReviewMemory& memory) {
  KeepHidden(parts.nightScar, BuildNightScarLine(game));
  const CrisisProfile crisis = BuildPageCrisisProfile(game);
  const auto focus = BuildCurrentFocus(game, game.CurrentReport(), &crisis);
  // Without a current focus the text is cleared, so no line from an earlier refresh stays in the
  // hidden object.
  KeepHidden(parts.currentFocus, focus ? BuildCurrentFocusText(game, *focus) : std::string());
  KeepTransparent(parts.currentFocusGlow);
  KeepHidden(parts.feedbackAftershock, memory.feedbackAftershock.line);
  KeepTransparent(parts.feedbackAftershockGlow);
  KeepHidden(parts.stateDelta, memory.stateDelta.line);
}

}  // namespace Tollvane::MainPage
