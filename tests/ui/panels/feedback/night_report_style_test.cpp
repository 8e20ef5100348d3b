/*
 * Pins the colours and the close button's pulse that the night report takes from its tone and
 * shock. The functions are called directly, with no game or panel. A shock with a look of its own
 * outranks the tone, and with no shock the tone decides.
 */
#include "ui/panels/feedback/night_report_style.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

TEST(NightReportStyleTest, PaperAndInkByTone) {
  EXPECT_EQ(GetReportBackgroundColor(ReportTone::Danger), (Color{0.78f, 0.55f, 0.45f, 0.98f}));
  // A number cast to a tone, with no name here, still gets a usable paper colour.
  EXPECT_EQ(GetReportBackgroundColor(static_cast<ReportTone>(7)), (Color{0.98f, 0.90f, 0.72f, 0.98f}));
  EXPECT_EQ(GetReportScrimColor(ReportTone::Loss), (Color{0.04f, 0.04f, 0.08f, 0.54f}));
  EXPECT_EQ(GetReportTextColor(ReportTone::Danger), (Color{0.18f, 0.04f, 0.03f, 1}));
  EXPECT_EQ(GetReportTextColor(ReportTone::Gain), (Color{0.25f, 0.16f, 0.09f, 1}));
}

TEST(NightReportStyleTest, StampAndAftertasteInkByShockThenTone) {
  const Color green{0.22f, 0.36f, 0.14f, 0.88f};
  // Restraint wins over Danger and gives the same green as a plain Gain. The mark function takes
  // the shock first, the aftertaste function the tone first.
  EXPECT_EQ(GetReportMarkColor(ReportShock::Restraint, ReportTone::Danger), green);
  EXPECT_EQ(GetReportMarkColor(ReportShock::None, ReportTone::Gain), green);
  EXPECT_EQ(GetReportMarkColor(ReportShock::None, ReportTone::Loss), (Color{0.36f, 0.22f, 0.08f, 0.82f}));
  EXPECT_EQ(GetReportMarkColor(ReportShock::CultSacrifice, ReportTone::Loss), (Color{0.48f, 0.02f, 0.02f, 0.92f}));
  EXPECT_EQ(GetReportMarkColor(ReportShock::Ending, ReportTone::Danger), (Color{0.62f, 0.06f, 0.04f, 0.88f}));
  EXPECT_EQ(GetReportAftertasteColor(ReportTone::Neutral, ReportShock::CorpseHunger), (Color{0.55f, 0.05f, 0.03f, 1}));
  EXPECT_EQ(GetReportAftertasteColor(ReportTone::Gain, ReportShock::None), (Color{0.20f, 0.36f, 0.14f, 1}));
  EXPECT_EQ(GetReportAftertasteColor(ReportTone::Loss, ReportShock::None), (Color{0.34f, 0.20f, 0.08f, 1}));
}

TEST(NightReportStyleTest, ButtonsLightenAndDarkenFromTheirBase) {
  const ReportButtonColors close = GetReportButtonColors(ReportTone::Neutral, ReportShock::NightBlood, true);
  EXPECT_EQ(close.base, (Color{0.70f, 0.07f, 0.04f, 1}));
  // Highlighting moves each channel part of the way to 1: a fifth for the close button, so red
  // goes from 0.70 to 0.76. Pressing multiplies by 0.70, so green goes from 0.07 to 0.049, and
  // alpha stays 1.
  EXPECT_NEAR(close.highlighted.r, 0.70 + 0.30 * 0.20, 1e-5);
  EXPECT_NEAR(close.pressed.g, 0.07 * 0.70, 1e-5);
  EXPECT_FLOAT_EQ(close.pressed.a, 1);
  const ReportButtonColors paging = GetReportButtonColors(ReportTone::Loss, ReportShock::None, false);
  EXPECT_EQ(paging.base, (Color{0.48f, 0.31f, 0.14f, 1}));
  // Paging buttons lighten less, by 0.14 of the way: blue goes from 0.14 to 0.2604.
  EXPECT_NEAR(paging.highlighted.b, 0.14 + 0.86 * 0.14, 1e-5);
  EXPECT_EQ(GetReportButtonColors(ReportTone::Loss, ReportShock::Victory, true).base, (Color{0.22f, 0.50f, 0.18f, 1}));
  EXPECT_EQ(GetReportButtonColors(ReportTone::Neutral, ReportShock::None, true).base, (Color{0.34f, 0.47f, 0.78f, 1}));
}

TEST(NightReportStyleTest, CloseButtonPulsesOnlyOnMarkedNights) {
  EXPECT_FLOAT_EQ(GetCloseButtonPulse(ReportTone::Gain, ReportShock::HiddenVendetta)->peak, 1.045f);
  EXPECT_DOUBLE_EQ(GetCloseButtonPulse(ReportTone::Danger, ReportShock::None)->seconds, 0.48);
  EXPECT_DOUBLE_EQ(GetCloseButtonPulse(ReportTone::Gain, ReportShock::None)->seconds, 0.82);
  // No value means no pulse: Restraint keeps the button still even on a night of loss.
  EXPECT_FALSE(GetCloseButtonPulse(ReportTone::Loss, ReportShock::Restraint).has_value());
  EXPECT_FALSE(GetCloseButtonPulse(ReportTone::Neutral, ReportShock::None).has_value());
}

}  // namespace
}  // namespace Tollvane
