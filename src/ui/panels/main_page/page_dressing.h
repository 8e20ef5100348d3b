#pragma once

#include "systems/crisis_profile.h"
#include "ui/panels/main_page/page_parts.h"
#include "ui/panels/main_page/review_rules.h"
#include "ui/panels/main_page/status_texts.h"

namespace Tollvane {

class TollvaneGame;

/// The steps of one refresh of the main page that put the game on its parts, in the order the page runs them.
namespace MainPage {

/// What the page remembers between refreshes, so that a tint is laid only when its cause changes.
struct PageTints {
  int lastRiskLevel = -1;
  int lastEnvironmentKey = -1;
  int lastEnvironmentPressureLevel = -1;
};

/// The title, the hint, the overview and the three columns.
void WriteTexts(const PageParts& parts, TollvaneGame& game, AutosaveStatus autosave);
/// One centred column while the gate is open, three columns otherwise.
void ApplyModeLayout(const PageParts& parts, PageMode mode);
/// The scene wash by time of day and crisis, laid only when its key or pressure changed.
void RefreshEnvironment(const PageParts& parts, int timeSlot, const CrisisProfile& crisis, PageTints& tints);
/// The status panel's tint by risk level, laid only when the level changed.
void RefreshRiskPulse(const PageParts& parts, const CrisisProfile& crisis, PageTints& tints);
/// Captions, visibility and placement, enabled states, the arrival and pressure colours and the decision line.
void RefreshButtons(const PageParts& parts, TollvaneGame& game, const CrisisProfile& crisis);
/// The named ordinary people whose lives ride on tonight, coloured by how hard the night presses.
void RefreshOrdinaryStake(const PageParts& parts, TollvaneGame& game, const CrisisProfile& crisis);
/// The lines that the player reads only in "怎么玩" are written, and their texts and glows kept out of sight.
void RefreshHiddenLines(const PageParts& parts, TollvaneGame& game, const ReviewMemory& memory);

}  // namespace MainPage
}  // namespace Tollvane
