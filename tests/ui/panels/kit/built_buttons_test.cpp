/*
 * Checks the helpers that build buttons in code: how the shades are derived from one base colour,
 * and how a caption is found and replaced. The second test passes a null application throughout,
 * and building and captioning must still work.
 */
#include "ui/panels/kit/built_buttons.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/panels/kit/live_game.h"

namespace Tollvane {
namespace {

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5);
  EXPECT_NEAR(actual.g, expected.g, 1e-5);
  EXPECT_NEAR(actual.b, expected.b, 1e-5);
  EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

TEST(BuiltButtons, ShadesLightenEveryChannelAndDarkenTheColourTowardOpaque) {
  const ButtonColors colors = ShadeButtonColors({0.5f, 0.2f, 0.0f, 0.5f}, {.lighten = 0.2f, .darken = 0.3f});
  ExpectColor(colors.normal, {0.5f, 0.2f, 0.0f, 0.5f});
  // Each channel, alpha included, covers 0.2 of its distance to 1: 0.2 + 0.8 * 0.2 = 0.36.
  ExpectColor(colors.highlighted, {0.6f, 0.36f, 0.2f, 0.6f});
  // Colour is multiplied by 0.7, but alpha rises toward 1: 0.5 + 0.5 * 0.3 = 0.65.
  ExpectColor(colors.pressed, {0.35f, 0.14f, 0.0f, 0.65f});
}

TEST(BuiltButtons, TheCaptionGoesToTheFirstTextWhateverItsNameAndNothingNeedsAnApplication) {
  Scene scene;
  GameObject& root = AddNode(scene.CreateObject("Screen"), "Root", {});
  Button& button =
      AddBuiltButton(nullptr, root, "Tile0", {}, "1", {.base = {0.4f, 0.18f, 0.12f, 1}, .captionChild = "Text"});
  EXPECT_EQ(button.Owner().Find("Label"), nullptr);
  ASSERT_NE(button.Owner().Find("Text"), nullptr);
  // The text is switched off to show that the caption lookup also finds inactive children.
  button.Owner().Find("Text")->SetActive(false);
  SetBuiltButtonCaption(button, "7");
  EXPECT_EQ(BuiltButtonCaption(button), "7");
  EXPECT_EQ(LoadUiSprite(nullptr, "Tollvane/Art/UI/ui_button_carved"), nullptr);
  EXPECT_EQ(LiveGameOf(nullptr), nullptr);
}

}  // namespace
}  // namespace Tollvane
