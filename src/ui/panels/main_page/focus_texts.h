#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/daily_report.h"
#include "runtime/game_state.h"
#include "systems/crisis_profile.h"
#include "ui/panels/main_page/pressure_texts.h"

namespace Tollvane {

class TollvaneGame;

/// The two answers of the "怎么玩" guide: what to do now (the current focus) and what happened today (the
/// review).
namespace MainPage {

/// What stands out now and what to do about it.
struct CurrentFocusItem {
  std::string title;
  std::string action;
  int level = 1;      ///< 1 calm, 2 watch, 3 danger
  bool warm = false;  ///< told as a gain rather than a loss
  friend bool operator==(const CurrentFocusItem&, const CurrentFocusItem&) = default;
};

/// The first thing that matters by a fixed priority, from the red key's mark down to the quiet fire; none once
/// the day's work is closed and nothing weighs. Without a profile, its hunger, mood and risk rows are skipped.
std::optional<CurrentFocusItem> BuildCurrentFocus(const TollvaneGame& game, const DailyReport& report,
                                                  const CrisisProfile* crisis);
/// What the latest site incident of the report did, and how to follow it up.
std::optional<CurrentFocusItem> BuildLatestSiteIncidentCurrentFocus(const DailyReport& report,
                                                                    const TollvaneGame& game);
/// The first report line that tells of graves, the cult, a feud, a missing name, restraint, echoes, riders,
/// a remembered name or a crisis.
std::optional<CurrentFocusItem> BuildReportCurrentFocus(const TollvaneGame& game, const DailyReport& report);
/// The newest memory scar, as warmth or as a wound.
std::optional<CurrentFocusItem> BuildMemoryCurrentFocus(const TollvaneGame& game);
/// "当前焦点：" with the title, then "下一手：" with the action.
std::string BuildCurrentFocusText(const TollvaneGame& game, const CurrentFocusItem& item);

/// What the review remembers of the last moments: the last state change and the echo of the last news.
struct ReviewMemory {
  ToneLine stateDelta;
  ToneLine feedbackAftershock;
};

/// The texts of the guide popup in one of its two views.
struct FocusPopupTexts {
  std::string title;
  std::string body;
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  std::string primaryActionLabel;  ///< switches to the other view
  std::string closeLabel;
};

/// The guide view or the review view, with the tone the popup takes.
FocusPopupTexts BuildFocusPopup(TollvaneGame& game, bool showReview, const ReviewMemory& memory);
/// The guide view's body: the current focus, the work, the red key and the record.
ToneLine BuildFocusGuideBody(TollvaneGame& game);
/// The review view's body: the last change, the last echo and the newest report lines.
ToneLine BuildTodayReviewPopupBody(const TollvaneGame& game, const ReviewMemory& memory);
/// Writes the newest worthwhile report lines, newest first, at most `maximum`; whether any was written.
bool AppendTodayReportDigest(std::string& text, const DailyReport& report, int maximum);
/// Sections that the review leaves out: the system's, the chapters', the route choice and the daily focus.
bool IsLowValueReviewSection(std::string_view section);
/// The text cut to `maximum` characters, the last one given up for "…".
std::string CompactReviewText(std::string_view text, int maximum);

}  // namespace MainPage
}  // namespace Tollvane
