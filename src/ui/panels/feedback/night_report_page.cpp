/*
 * Draws the live game's night report into the parts the panel hands in, and can be run again while
 * it is up. One refresh reads the report, derives tone and shock, restyles, writes the current
 * page and last decides whether the reader is held. The parts also remember the tone, shock and
 * text shown before and the handles of running tweens, which is how a repeated refresh tells a
 * changed page from the same one. Paging comes before the read lock, because it can switch on
 * buttons that the lock then switches off.
 */
#include <algorithm>
#include <memory>

#include "app/audio_manager.h"
#include "app/speech_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_tweens.h"
#include "runtime/daily_report.h"
#include "ui/framework/ui_button_skin.h"
#include "ui/panels/feedback/night_report_parts.h"
#include "ui/panels/feedback/night_report_style.h"
#include "ui/panels/feedback/night_report_texts.h"
#include "ui/panels/feedback/report_paging.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/ui_text.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

constexpr Color kReadLockInk{0.54f, 0.04f, 0.03f, 1};
constexpr float kReadLockSeconds = 0.95f;

// The cast relies on both enums giving the same number to the same tone, Neutral aside; reordering
// one of them would change the cues and the speech.
GameFeedbackTone FeedbackToneOf(ReportTone tone) {
  return tone == ReportTone::Neutral ? GameFeedbackTone::Neutral : static_cast<GameFeedbackTone>(tone);
}

// A swell there and back once, in-out sine.
void SwellOnce(Text& text, float peak, float seconds) {
  RectTransform& rect = RectOf(text.Owner());
  // An interrupted swell leaves the text part-way grown, so the old tween ends and the scale
  // returns to 1 before a new one starts from it.
  KillTweens(rect);
  rect.scale = {1, 1};
  TweenScale(rect, peak, seconds).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

void ApplyReportButtonStyle(Button& button, ReportTone tone, ReportShock shock, bool primary) {
  const ReportButtonColors colors = GetReportButtonColors(tone, shock, primary);
  GameObject& owner = button.Owner();
  // A pulse left from the previous styling would go on painting its colours over the new skin.
  StopAttention(owner);
  UIButtonSkin::ApplyTo(owner.GetComponent<Image>(), colors.base, colors.highlighted, colors.pressed);
  if (!primary) return;
  if (const std::optional<ReportButtonPulse> pulse = GetCloseButtonPulse(tone, shock)) {
    // Unstored: killing the button's tweens is what ends it.
    StartAttentionPulse(owner, colors.base, colors.highlighted, pulse->peak, static_cast<float>(pulse->seconds));
  }
}

void HidePressureLine(NightReportParts& p) {
  GameObject* line = p.pressureLine.Get();
  if (!line) return;
  StopAttention(*line);
  line->GetOrAddComponent<CanvasGroup>().alpha = 0;
  line->SetActive(false);
}

// Without a text the mark is hidden. Otherwise it breathes without end, between 1.06 and 1.13 for
// Danger and between 1 and 1.13 for other tones; the kept handle lets ApplyReportTone kill the
// loop before the next styling.
void ApplyCrisisMark(NightReportParts& p, ReportShock shock, ReportTone tone, const TollvaneDesignDatabase* db) {
  Text* mark = p.crisisMark.Get();
  if (!mark) return;
  std::string text = GetMarkText(shock, tone, db);
  mark->SetEnabled(!text.empty());
  if (text.empty()) return;
  mark->SetText(std::move(text));
  mark->color = GetReportMarkColor(shock, tone);
  RectTransform& rect = RectOf(mark->Owner());
  KillTweens(rect);
  rect.scale = tone == ReportTone::Danger ? Vec2{1.06f, 1.06f} : Vec2{1, 1};
  p.crisisMarkTween = TweenScale(rect, 1.13f, 0.52f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

// Only Danger starts dangerTween, so the early return serves a repeated Danger alone, and other
// tones are styled afresh on each refresh. Closing the panel kills that tween, so a reopened
// Danger report gets its full styling again.
void ApplyReportTone(NightReportParts& p, ReportTone tone, ReportShock shock, const TollvaneDesignDatabase* db) {
  // The same grave styling again leaves its shake, breathing and stamp pulse running.
  if (tone == p.lastTone && shock == p.lastShock && p.dangerTween.IsActive()) return;
  p.dangerTween.Kill();
  p.crisisMarkTween.Kill();
  Image* background = p.background.Get();
  RectTransform* backgroundRect = background ? &RectOf(background->Owner()) : nullptr;
  if (backgroundRect) {
    // Killing a shake or the breathing freezes the background where it was, so scale and position
    // are put back by hand.
    KillTweens(*backgroundRect);
    backgroundRect->scale = {1, 1};
    backgroundRect->anchoredPosition = {0, 0};
  }
  if (background) TweenColor(*background, GetReportBackgroundColor(tone), 0.25f);
  if (Image* scrim = p.scrim.Get()) TweenColor(*scrim, GetReportScrimColor(tone), 0.25f);
  if (Text* report = p.report.Get()) report->color = GetReportTextColor(tone);
  ApplyCrisisMark(p, shock, tone, db);
  HidePressureLine(p);
  if (tone == ReportTone::Danger && backgroundRect) {
    Weak<RectTransform> rect = backgroundRect;
    ShakeAnchoredPosition(*backgroundRect, 0.38f, 5.5f, 14, 70).OnComplete([rect] {
      if (RectTransform* live = rect.Get()) live->anchoredPosition = {0, 0};
    });
    p.dangerTween = TweenScale(*backgroundRect, 1.006f, 0.68f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  }
  p.lastTone = tone;
  p.lastShock = shock;
}

// Labels and skins of the three buttons; the paging ones also become usable, unless the reader is held.
void SetPaging(NightReportParts& p, bool canPrev, bool canNext, ReportTone tone, ReportShock shock,
               const TollvaneDesignDatabase* db) {
  // A refresh during a read lock must not hand the paging buttons back early; ReleaseReadLock
  // works out their state when the hold ends.
  const bool held = p.readLockTween.IsActive();
  if (Button* prev = p.prev.Get()) {
    prev->SetInteractable(canPrev && !held);
    SetLabel(*prev, GetPrevButtonLabel(tone, shock, db));
    ApplyReportButtonStyle(*prev, tone, shock, false);
  }
  if (Button* next = p.next.Get()) {
    next->SetInteractable(canNext && !held);
    SetLabel(*next, GetNextButtonLabel(tone, shock, db));
    ApplyReportButtonStyle(*next, tone, shock, false);
  }
  if (Button* close = p.close.Get()) {
    SetLabel(*close, GetCloseButtonLabel(tone, shock, db));
    ApplyReportButtonStyle(*close, tone, shock, true);
  }
}

// Types a changed page out, with its voice cues and speech; an unchanged one shows whole at once.
bool SetReportText(NightReportParts& p, const std::string& text, ReportTone tone, const TollvaneApp* app) {
  Text* report = p.report.Get();
  if (!report) return false;
  if (p.lastReportText == text) {
    // The typing is stopped too, or it would hide the text again.
    p.reportTween.Kill();
    report->maxVisibleCharacters = Text::kAllVisible;
    return false;
  }
  p.lastReportText = text;
  p.reportTween.Kill();
  report->SetText(text);
  // A new page is read from its top, whatever the last one was scrolled to.
  report->SetScrollOffset(0);
  // The count below comes from the laid-out text and sets both the number of voice cues and the
  // typing time, so layout can't wait for the next frame.
  report->ForceLayout();
  const int characters = report->RenderedCount();
  if (AudioManager* audio = AudioOf(app)) {
    audio->PlaySpeechCueSeries("report", FeedbackToneOf(tone), GetReportCuePulseCount(characters),
                               static_cast<float>(GetReportCueInterval(tone)));
  }
  if (SpeechManager* speech = SpeechOf(app)) speech->SpeakReport(text, FeedbackToneOf(tone));
  p.reportTween =
      TweenVisibleCharacters(*report, 0, characters, static_cast<float>(GetReportTypewriterSeconds(tone, characters)));
  // Hidden at once, so the whole page doesn't flash up before the tween's first step.
  report->maxVisibleCharacters = 0;
  return true;
}

void SetAftertasteText(NightReportParts& p, const std::string& text, ReportTone tone, ReportShock shock) {
  Text* aftertaste = p.aftertaste.Get();
  if (!aftertaste) return;
  aftertaste->SetText(text);
  aftertaste->SetEnabled(!text.empty());
  if (text.empty()) return;
  aftertaste->color = GetReportAftertasteColor(tone, shock);
  SwellOnce(*aftertaste, tone == ReportTone::Danger ? 1.025f : 1.012f, 0.55f);
}

// Works from the report as it is now. With 3 pages, index 0 turns off the previous button, and
// index 2 turns off the next one, since 2 + 1 is not below 3.
void RestorePagingInteractable(NightReportParts& p, const TollvaneApp* app) {
  const std::shared_ptr<const DailyReport> report = CurrentReportOf(app);
  const int pages = GetReportPageCount(report.get());
  if (Button* prev = p.prev.Get()) prev->SetInteractable(p.pageIndex > 0);
  if (Button* next = p.next.Get()) next->SetInteractable(p.pageIndex + 1 < pages);
  if (Button* close = p.close.Get()) close->SetInteractable(true);
}

// Reached when the timer runs out, and also when a refresh finds a shock that isn't severe, so a
// milder report ends a running lock early.
void ReleaseReadLock(NightReportParts& p, const TollvaneApp* app) {
  p.readLockTween.Kill();
  p.readLockTween = {};
  if (Text* readPace = p.readPace.Get()) readPace->SetEnabled(false);
  RestorePagingInteractable(p, app);
}

// A lock turns off all three buttons for 0.95 seconds. The panel's back handling follows the close
// button, so back is held as well.
void ApplyReadPace(NightReportParts& p, ReportShock shock, bool changed, const TollvaneApp* app) {
  if (!IsSevereShock(shock)) {
    ReleaseReadLock(p, app);
    return;
  }
  // The same grave page again: a lock already running goes on.
  if (!ShouldLockReading(shock, changed)) return;
  for (const Weak<Button>& button : {p.close, p.prev, p.next}) {
    if (Button* live = button.Get()) live->SetInteractable(false);
  }
  if (Text* readPace = p.readPace.Get()) {
    readPace->SetEnabled(true);
    readPace->SetText(BuildReadLockNotice(DesignDatabaseOf(app)));
    readPace->color = kReadLockInk;
    SwellOnce(*readPace, 1.04f, 0.42f);
  }
  p.readLockTween.Kill();
  // The callback keeps a plain pointer to the parts, so they must outlive the timer; the panel's
  // OnClose kills it.
  NightReportParts* parts = &p;
  Text* anchor = p.report.Get();
  if (!anchor) return;
  // Counted in unscaled time: a paused game still lets the reader go.
  p.readLockTween = anchor->GetScene().Tweens().DelayedCall(
      kReadLockSeconds, [parts, app] { ReleaseReadLock(*parts, app); }, true);
}

}  // namespace

// The shared pointer keeps the report alive for the caller even if the game moves on to another
// one.
std::shared_ptr<const DailyReport> CurrentReportOf(const TollvaneApp* app) {
  TollvaneGame* game = LiveGameOf(app);
  return game ? game->SharedCurrentReport() : nullptr;
}

void RefreshNightReport(NightReportParts& p, const TollvaneApp* app) {
  const TollvaneDesignDatabase* db = DesignDatabaseOf(app);
  const std::shared_ptr<const DailyReport> report = CurrentReportOf(app);
  const ReportTone tone = GetReportTone(report.get());
  const ReportShock shock = GetReportShock(report.get());
  ApplyReportTone(p, tone, shock, db);

  std::string text;
  if (report) {
    const ReportPage page = BuildPagedReportText(report.get(), tone, p.pageIndex, db);
    // TurnPage limits the index only at zero, so the index the page builder reports is stored back
    // and the next step counts from there.
    p.pageIndex = page.pageIndex;
    const bool empty = report->entries.empty();
    // A report without entries gets neutral buttons, while background, mark and aftertaste still
    // follow its own tone and shock.
    SetPaging(p, page.canPrev, page.canNext, empty ? ReportTone::Neutral : tone, empty ? ReportShock::None : shock, db);
    text = page.text;
  } else {
    text = UiText(app, "night_report.empty", "暂无报告。");
  }
  const bool changed = SetReportText(p, text, tone, app);
  SetAftertasteText(p, BuildAftertasteLine(report.get(), tone, shock, db), tone, shock);
  ApplyReadPace(p, shock, changed, app);
}

}  // namespace Tollvane
