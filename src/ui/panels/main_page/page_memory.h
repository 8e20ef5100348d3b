#pragma once

#include <array>
#include <optional>

#include "platform/ui/button.h"
#include "ui/panels/main_page/ending_overlay.h"
#include "ui/panels/main_page/night_texts.h"
#include "ui/panels/main_page/opening_tutorial.h"
#include "ui/panels/main_page/page_dressing.h"
#include "ui/panels/main_page/page_parts.h"
#include "ui/panels/main_page/review_rules.h"

namespace Tollvane::MainPage {

/// Everything the main page holds between two refreshes: its bound parts and the handlers it gave its buttons,
/// what the review remembers, the tints last laid, the ending cover, the tutorial and the day-end prompt's
/// bookkeeping. It lives as long as the page object, for the whole run; a close keeps it.
struct PageMemory {
  std::optional<PageParts> parts;
  std::array<ListenerToken, kPageButtonCount> taps{};
  ReviewRecorder review;
  PageTints tints;
  EndingOverlay ending;
  OpeningTutorial tutorial;
  DayEndPromptStamp dayEndPrompt;
  bool dayEndPromptQueued = false;
};

}  // namespace Tollvane::MainPage
