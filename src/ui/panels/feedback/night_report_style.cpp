/*
 * Turns a night's tone and shock into fixed colours, button skins and an optional pulse. The tone
 * alone picks the paper, the scrim and the text ink. The stamp, aftertaste, buttons and pulse run
 * through ordered tests where the first match wins, so the order of the ifs is the precedence
 * between tone and shock. Nothing here keeps state.
 */
#include "ui/panels/feedback/night_report_style.h"

#include <array>

namespace Tollvane {
namespace {

// A tone value outside 0 to 3 reads row 0, the neutral one, so neither four-entry table is indexed
// past its end.
std::size_t ToneIndex(ReportTone tone) {
  const int value = static_cast<int>(tone);
  return value >= 0 && value <= 3 ? static_cast<std::size_t>(value) : 0;
}

// By tone value: Neutral, Gain, Loss, Danger.
constexpr std::array<Color, 4> kBackgrounds{{{0.98f, 0.90f, 0.72f, 0.98f},
                                             {0.90f, 0.94f, 0.70f, 0.98f},
                                             {0.78f, 0.72f, 0.64f, 0.98f},
                                             {0.78f, 0.55f, 0.45f, 0.98f}}};
constexpr std::array<Color, 4> kScrims{
    {{0.08f, 0.06f, 0.04f, 0.45f}, {0.03f, 0.08f, 0.02f, 0.36f}, {0.04f, 0.04f, 0.08f, 0.54f}, {0.10f, 0, 0, 0.62f}}};

// Rows of the button table, first that applies: danger, warmth, a sour night, any other.
struct ButtonRow {
  Color primary;
  Color secondary;
};
constexpr ButtonRow kDangerButtons{{0.70f, 0.07f, 0.04f, 1}, {0.48f, 0.11f, 0.08f, 1}};
constexpr ButtonRow kWarmButtons{{0.22f, 0.50f, 0.18f, 1}, {0.30f, 0.48f, 0.20f, 1}};
constexpr ButtonRow kLossButtons{{0.62f, 0.32f, 0.10f, 1}, {0.48f, 0.31f, 0.14f, 1}};
constexpr ButtonRow kPlainButtons{{0.34f, 0.47f, 0.78f, 1}, {0.42f, 0.52f, 0.70f, 1}};

bool IsGraveOrSacrifice(ReportShock shock) {
  return shock == ReportShock::CorpseHunger || shock == ReportShock::CultSacrifice;
}

// Danger and severe shocks are tested before warmth, so a severe shock on a Gain night still gives
// red buttons, while a warm shock on a Loss night gives green ones.
const ButtonRow& ButtonRowOf(ReportTone tone, ReportShock shock) {
  if (tone == ReportTone::Danger || IsSevereShock(shock)) return kDangerButtons;
  if (IsWarmShock(shock) || tone == ReportTone::Gain) return kWarmButtons;
  return tone == ReportTone::Loss ? kLossButtons : kPlainButtons;
}

float Toward(float from, float to, float step) {
  return from + (to - from) * step;
}

}  // namespace

Color GetReportBackgroundColor(ReportTone tone) {
  return kBackgrounds[ToneIndex(tone)];
}

Color GetReportScrimColor(ReportTone tone) {
  return kScrims[ToneIndex(tone)];
}

Color GetReportTextColor(ReportTone tone) {
  return tone == ReportTone::Danger ? Color{0.18f, 0.04f, 0.03f, 1} : Color{0.25f, 0.16f, 0.09f, 1};
}

Color GetReportMarkColor(ReportShock shock, ReportTone tone) {
  // Tested first, so a Gain tone gives green ink whatever the shock; the button rows put a severe
  // shock before the gain.
  if (IsWarmShock(shock) || tone == ReportTone::Gain) return {0.22f, 0.36f, 0.14f, 0.88f};
  if (shock == ReportShock::None && tone == ReportTone::Loss) return {0.36f, 0.22f, 0.08f, 0.82f};
  if (IsGraveOrSacrifice(shock)) return {0.48f, 0.02f, 0.02f, 0.92f};
  return {0.62f, 0.06f, 0.04f, 0.88f};
}

Color GetReportAftertasteColor(ReportTone tone, ReportShock shock) {
  if (tone == ReportTone::Danger || IsGraveOrSacrifice(shock)) return {0.55f, 0.05f, 0.03f, 1};
  if (tone == ReportTone::Gain) return {0.20f, 0.36f, 0.14f, 1};
  return {0.34f, 0.20f, 0.08f, 1};
}

ReportButtonColors GetReportButtonColors(ReportTone tone, ReportShock shock, bool primary) {
  const ButtonRow& row = ButtonRowOf(tone, shock);
  const Color base = primary ? row.primary : row.secondary;
  const float lift = primary ? 0.20f : 0.14f;
  const Color highlighted{Toward(base.r, 1, lift), Toward(base.g, 1, lift), Toward(base.b, 1, lift),
                          Toward(base.a, 1, lift)};
  // The colour moves 30% towards black but the alpha towards 1, so a pressed button darkens
  // without turning see-through: a red of 0.70 becomes 0.49.
  const Color pressed{Toward(base.r, 0, 0.30f), Toward(base.g, 0, 0.30f), Toward(base.b, 0, 0.30f),
                      Toward(base.a, 1, 0.30f)};
  return {base, highlighted, pressed};
}

std::optional<ReportButtonPulse> GetCloseButtonPulse(ReportTone tone, ReportShock shock) {
  // Severe goes before Danger, so a night that is both takes the stronger and faster pulse, 0.68 s
  // there and back.
  if (IsSevereShock(shock)) return ReportButtonPulse{1.045f, 0.34};
  if (tone == ReportTone::Danger) return ReportButtonPulse{1.032f, 0.48};
  if (tone == ReportTone::Gain) return ReportButtonPulse{1.018f, 0.82};
  return std::nullopt;
}

}  // namespace Tollvane
