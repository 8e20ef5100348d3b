#pragma once

#include <any>
#include <memory>

#include "app/messages.h"
#include "ui/framework/ui_base.h"

namespace Tollvane {

struct NightReportParts;

/// The window in which the player reads the current report, above all the night's: page by page under a
/// digest, with a stamp and an aftertaste line, styled by the night's tone and shock. It types the page out,
/// speaks it, keeps the music in report mode while open, and holds the reader for a moment on a grave night.
/// Closing it by its button opens the judgement window on the next frame when a judgement waits.
class NightReportPanel final : public ComponentOf<NightReportPanel, UIWindow> {
 public:
  /// Lines on every page after the first.
  static constexpr int kEntriesPerPage = 9;

  NightReportPanel();
  ~NightReportPanel() override;

  /// Redraws the page from the current report; a page whose text is unchanged shows whole, without typing.
  void Refresh() override;
  /// The page shown, 0 for the first.
  int PageIndex() const;
  /// True from a grave night's new page until the reader has had a moment with it.
  bool ReadLocked() const;

 protected:
  /// Every opening starts at the first page.
  void OnOpen(const std::any& args) override;
  void OnClose() override;
  /// Refused while the reader is held.
  bool OnCanCloseByBack() override;

 private:
  void OnReportCreated(ReportCreated message);
  void OnCloseButtonClicked();
  void TurnPage(int step);

  std::unique_ptr<NightReportParts> parts_;
};

template <>
struct UIScreen<NightReportPanel> {
  static constexpr std::string_view kName = "NightReportPanel";
  static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/NightReportPanel", UILayer::Window};
};

}  // namespace Tollvane
