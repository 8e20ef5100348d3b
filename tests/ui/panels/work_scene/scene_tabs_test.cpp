/*
 * Checks how the state of a site's tab becomes its caption and its button style. Both tests run a
 * table of flag combinations in which several flags are set at once, so the rows fix which flag
 * wins as well as what each one looks like.
 */
#include "ui/panels/work_scene/scene_tabs.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

using namespace SceneTabs;

// The marker for the shown site is independent of the ending: selected and visited together give
// "> 田地 已看", with fresh and payoff silenced.
TEST(SceneTabs, TheCaptionMarksTheShownSiteThenVisitedBeforePayoffBeforeFresh) {
  struct Case {
    TabState state;
    std::string caption;
  };
  const Case cases[] = {
      {{}, "田地"},
      {{.selected = true}, "> 田地"},
      {{.selected = true, .visited = true, .fresh = true, .payoff = true}, "> 田地 已看"},
      {{.fresh = true, .payoff = true}, "田地 用上!"},
      {{.fresh = true}, "田地 !"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildCaption("田地", c.state), c.caption);
}

TEST(SceneTabs, TheColoursFollowTheFirstMatchingRowAndOnlyCallingTabsPulse) {
  struct Case {
    TabState state;
    PanelColour normal;
    PanelColour highlighted;
    float pulseScale;  ///< 0: no pulse
  };
  // Visited beats selected, and a selected tab stays still even with a payoff or a fresh prompt.
  const Case cases[] = {
      {{.selected = true, .visited = true, .payoff = true},
       {0.25f, 0.23f, 0.20f, 0.82f},
       {0.34f, 0.31f, 0.27f, 0.90f},
       0},
      {{.selected = true, .payoff = true}, {0.62f, 0.05f, 0.06f, 1}, {0.98f, 0.18f, 0.10f, 1}, 0},
      {{.selected = true, .fresh = true}, {0.58f, 0.30f, 0.10f, 1}, {0.82f, 0.42f, 0.14f, 1}, 0},
      {{.fresh = true, .payoff = true}, {0.74f, 0.08f, 0.08f, 1}, {1, 0.25f, 0.10f, 1}, 1.035f},
      {{.fresh = true}, {0.74f, 0.43f, 0.12f, 1}, {0.96f, 0.58f, 0.18f, 1}, 1.018f},
      // A payoff that nobody would call about keeps the plain blue, yet pulses at the payoff's strength.
      {{.payoff = true}, {0.34f, 0.47f, 0.78f, 1}, {0.48f, 0.60f, 0.90f, 1}, 1.035f},
      {{}, {0.34f, 0.47f, 0.78f, 1}, {0.48f, 0.60f, 0.90f, 1}, 0},
  };
  for (const Case& c : cases) {
    const PulsingButtonStyle style = BuildStyle(c.state);
    EXPECT_EQ(style.normal, c.normal);
    EXPECT_EQ(style.highlighted, c.highlighted);
    EXPECT_EQ(style.pulses, c.pulseScale > 0);
    // Scale and durations are compared just for styles that pulse, since 0 in the table stands for
    // no pulse and not for a scale.
    if (style.pulses) {
      EXPECT_FLOAT_EQ(style.pulseScale, c.pulseScale);
      EXPECT_FLOAT_EQ(style.pulseDuration, 0.46f);
      EXPECT_FLOAT_EQ(style.pulseReturnDuration, 0.58f);
    }
  }
  // Pressing darkens the colour to 0.72 of normal, so red goes from 0.25 to 0.18. Alpha instead
  // moves 0.28 of the way to opaque, from 0.82 to about 0.87.
  const PulsingButtonStyle visited = BuildStyle({.visited = true});
  EXPECT_FLOAT_EQ(visited.pressed.r, 0.72f * 0.25f);
  EXPECT_FLOAT_EQ(visited.pressed.a, 0.82f + 0.28f * (1 - 0.82f));
}

}  // namespace
}  // namespace Tollvane
