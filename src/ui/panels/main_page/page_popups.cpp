/*
 * Raises the page's own popups through GainPopupWindow. The day-end prompt takes two steps: a
 * refresh queues at most one check, and the check on a later frame tests everything again before
 * it opens the popup or tries once more. The queued flag and the stamp in PageMemory link the two
 * steps: the flag stops a second check, and the stamp stops a second prompt. Work that runs later
 * holds the page weakly and tests it first.
 */
#include "ui/panels/main_page/page_popups.h"

#include <cstdint>

#include "app/task_manager.h"
#include "app/tollvane_app.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/scene.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/feedback/night_report_panel.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/main_page/focus_texts.h"
#include "ui/panels/main_page/main_page_panel.h"
#include "ui/panels/main_page/main_page_rules.h"
#include "ui/panels/main_page/night_confirmation.h"
#include "ui/panels/main_page/page_memory.h"

namespace Tollvane::MainPage {
namespace {

// The retry goes back through ScheduleDayEndPrompt, so each further try comes one frame after this
// delay at the earliest.
constexpr float kDayEndPromptRetrySeconds = 0.2f;

UIManager* UiOf(TollvaneApp* app) {
  return ManagerOf<UIManager>(app, "UIManager");
}

// The day and slot whose prompt a queued check is for, in the run that queued it.
struct PromptSlot {
  std::uint64_t runSerial;
  int day;
  int timeSlot;
};

void CheckDayEndPrompt(TollvaneApp* app, Weak<MainPagePanel> page, PageMemory* memory, PromptSlot slot) {
  // Comes before any use of `memory`, a plain pointer to data that lives only as long as the page.
  if (!page) return;
  TollvaneGame* game = LiveGameOf(app);
  UIManager* ui = UiOf(app);
  // A frame or more has passed since the check was queued, so a resolved night, another run or a
  // changed slot drops the prompt.
  const bool stillDue = game && ui && game->CanResolveNight() && game->RunSerial() == slot.runSerial &&
                        game->State().day == slot.day && game->State().timeSlot >= 4 &&
                        game->State().timeSlot == slot.timeSlot;
  if (!stillDue) {
    memory->dayEndPromptQueued = false;
    return;
  }
  if (ui->IsOpen<GainPopupWindow>() || ui->IsOpen<NightReportPanel>()) {
    // Through the delay, not the next frame: a task queued while the queue drains would run in the same tick.
    app->Tasks().Delay(kDayEndPromptRetrySeconds, [app, page, memory] {
      if (!page) return;
      // Cleared first, because ScheduleDayEndPrompt returns at once while the flag is set.
      memory->dayEndPromptQueued = false;
      ScheduleDayEndPrompt({.app = app, .page = *page, .memory = *memory});
    });
    return;
  }
  memory->dayEndPromptQueued = false;
  // Stamped before the popup opens, so a refresh during the opening no longer finds the prompt
  // due.
  memory->dayEndPrompt.Mark(*game);
  ui->Open<GainPopupWindow>(BuildDayEndPromptArgs(*app, *game, BuildPageCrisisProfile(*game)));
}

}  // namespace

void OpenFocusPopupOf(const PageContext& context, TollvaneGame& game, bool showReview) {
  UIManager* ui = UiOf(context.app);
  if (!ui) return;
  FocusPopupTexts texts = BuildFocusPopup(game, showReview, context.memory.review.Memory());
  if (texts.body.empty()) return;
  // The primary button closes the popup and opens it again on the other view.
  ui->Open<GainPopupWindow>(GainPopupArgs{
      .title = std::move(texts.title),
      .body = std::move(texts.body),
      .tone = texts.tone,
      .primaryActionLabel = std::move(texts.primaryActionLabel),
      .primaryAction =
          [page = Weak<MainPagePanel>(&context.page), other = !showReview] {
            if (page) page->OpenFocusPopup(other);
          },
      .closeLabel = std::move(texts.closeLabel),
  });
}

void ScheduleDayEndPrompt(const PageContext& context) {
  TollvaneApp* app = context.app;
  if (!app || !app->GetScene().Flags().running || !UiOf(app) || !ManagerOf<TaskManager>(app, "TaskManager")) return;
  PageMemory& memory = context.memory;
  const TollvaneGame* game = LiveGameOf(app);
  // Slots 0 to 3 belong to the day; from 4 on it is spent, the same bound that the check uses.
  if (!game || !game->CanResolveNight() || game->State().timeSlot <= 3) {
    memory.dayEndPromptQueued = false;
    return;
  }
  // Nothing is queued while the tutorial runs, so the prompt then waits for a later refresh to ask
  // again.
  if (memory.tutorial.Active() || memory.dayEndPromptQueued || !memory.dayEndPrompt.IsDue(*game)) return;
  memory.dayEndPromptQueued = true;
  const PromptSlot slot{game->RunSerial(), game->State().day, game->State().timeSlot};
  app->Tasks().RunNextFrame([app, page = Weak<MainPagePanel>(&context.page), memory = &memory, slot] {
    CheckDayEndPrompt(app, page, memory, slot);
  });
}

}  // namespace Tollvane::MainPage
