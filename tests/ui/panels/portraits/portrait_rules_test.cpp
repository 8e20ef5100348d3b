#include "ui/panels/portraits/portrait_rules.h"

#include <gtest/gtest.h>

namespace Tollvane {
namespace {

using namespace PortraitRules;

TEST(PortraitHash, RunsOverUtf16UnitsAndKeepsItsSign) {
  // The empty text returns the start value; each unit then does hash * 31 + unit, wrapping in 32
  // bits.
  EXPECT_EQ(StableHash(""), 23);
  EXPECT_EQ(StableHash("character.zu_ti"), -2069190147);
  EXPECT_EQ(StableHash("hunting"), -1599174792);
  EXPECT_EQ(StableHash("field"), 755898179);
  EXPECT_EQ(StableHash("council"), -1907220822);
  // 寨 is unit 23528 and 门 is 38376: 23 * 31 + 23528 = 24241, and 24241 * 31 + 38376 = 789847.
  EXPECT_EQ(StableHash("寨门"), 789847);  // two units, not six bytes
}

TEST(PortraitPaths, OwnGuideThenTheSameCorePortraitEveryRun) {
  EXPECT_EQ(CorePortraitIndex("character.zu_ti"), 3);
  EXPECT_EQ(CharacterPortraitSteps("character.zu_ti", true),
            (std::vector<PortraitStep>{{"Tollvane/Art/Portraits/Characters/character_zu_ti"},
                                       {"Tollvane/Art/Portraits/Characters/character_core_03", true}}));
  EXPECT_EQ(CharacterPortraitSteps("character.he_bance", true),
            (std::vector<PortraitStep>{{"Tollvane/Art/Portraits/Characters/character_he_bance"},
                                       {"Tollvane/Art/Portraits/Guides/guide_he_bance"},
                                       {"Tollvane/Art/Portraits/Characters/character_core_05", true}}));
  // The underscore of a_sheng is gone here while he_bance keeps its own, so guide file names don't
  // follow from the ids by one rule.
  EXPECT_EQ(SupportPortraitPath("character.a_sheng"), "Tollvane/Art/Portraits/Guides/guide_asheng");
  // Without an asset manager there is no stand-in portrait; an empty id has none at all.
  EXPECT_EQ(CharacterPortraitSteps("character.zu_ti", false),
            (std::vector<PortraitStep>{{"Tollvane/Art/Portraits/Characters/character_zu_ti"}}));
  EXPECT_TRUE(CharacterPortraitSteps("", true).empty());
  // Each dot, slash and backslash becomes one underscore, so ../ turns into three and the id adds
  // no folder.
  EXPECT_EQ(CharacterPortraitPath("../x\\y.z"), "Tollvane/Art/Portraits/Characters/___x_y_z");
  EXPECT_EQ(CorePortraitPath(12), "Tollvane/Art/Portraits/Characters/character_core_12");
}

TEST(PortraitPaths, OrdinaryPeopleFallBackToTheYouth) {
  EXPECT_EQ(OrdinaryPortraitSteps("elder", true),
            (std::vector<PortraitStep>{{"Tollvane/Art/Portraits/Ordinary/ordinary_elder"},
                                       {"Tollvane/Art/Portraits/Ordinary/ordinary_youth", true}}));
  EXPECT_EQ(OrdinaryPortraitPath(""), "Tollvane/Art/Portraits/Ordinary/ordinary_youth");
  // Unlike a named character, an ordinary type has no step at all without an asset manager.
  EXPECT_TRUE(OrdinaryPortraitSteps("elder", false).empty());
}

TEST(PortraitFit, KeepsTheSpritesAspectInsideTheMargin) {
  // A frame side of 1 counts as not laid out, so {1, 300} becomes 220 x 260, and a margin of 0.1
  // leaves 198 x 234, which a sprite with a zero side fills. Margins are held between 0 and 1: -1
  // acts as 0 and 1.5 as 1.
  const struct {
    Size frame;
    float margin;
    Size sprite;
    Size expected;
  } cases[] = {
      {{200, 400}, 0.0f, {100, 50}, {200, 100}},   // wide sprite, tall box: the width limits
      {{400, 200}, 0.0f, {50, 100}, {100, 200}},   // tall sprite, wide box: the height limits
      {{200, 400}, 0.5f, {100, 100}, {100, 100}},  // half margin
      {{0, 0}, 0.0f, {0, 0}, {220, 260}},          // a frame not laid out, a sprite without size
      {{1, 300}, 0.1f, {0, 10}, {198, 234}},      {{200, 400}, -1.0f, {0, 0}, {200, 400}},
      {{200, 400}, 1.5f, {100, 50}, {0, 0}},
  };
  for (const auto& c : cases) {
    const Size got = FitPortrait(c.frame, c.margin, c.sprite);
    EXPECT_FLOAT_EQ(got.width, c.expected.width) << c.frame.width << "x" << c.frame.height << " " << c.margin;
    EXPECT_FLOAT_EQ(got.height, c.expected.height) << c.frame.width << "x" << c.frame.height << " " << c.margin;
  }
}

TEST(PortraitFit, AFrameIsMeasuredByItsLayoutElseItsSizeDelta) {
  EXPECT_EQ(FrameSize({300, 200}, {5, 5}), (Size{300, 200}));
  // One unusable side discards the whole layout size, and the delta counts by its absolute value.
  EXPECT_EQ(FrameSize({0, 200}, {-220, -260}), (Size{220, 260}));
  // A width of 1 is too small in the delta too; the empty size is what FitPortrait replaces by 220
  // x 260.
  EXPECT_EQ(FrameSize({0, 0}, {1, 50}), (Size{}));
}

}  // namespace
}  // namespace Tollvane
