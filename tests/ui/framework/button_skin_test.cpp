/*
 * Checks how UIButtonSkin turns one colour or three into the colours of a button's face, its
 * states and its decoration images. The tint moves a colour towards white and keeps its alpha.
 * Apply works through a skin component on the button, while ApplyTo uses such a skin if there is
 * one and otherwise sets the plain colours.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "ui/framework/ui_button_skin.h"

namespace Tollvane {
namespace {

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

struct ButtonSkinTest : ::testing::Test {
  Image& Decoration(const char* name) { return button.AddChild(name).AddComponent<Image>(); }

  Scene scene;
  GameObject& button = scene.CreateObject("NightButton");
  Image& face = button.AddComponent<Image>();
  Button& control = button.AddComponent<Button>();
};

TEST_F(ButtonSkinTest, SkinTintClampsItsBlend) {
  const Color base{0.5f, 0.2f, 0.1f, 0.8f};
  // Blends outside 0 to 1 are clamped: 1.5 gives white, -0.2 leaves the base. At 0.5 red goes
  // halfway to white, 0.5 + 0.5 * 0.5 = 0.75.
  const struct {
    float blend;
    Color expected;
  } cases[] = {{1.5f, {1, 1, 1, 0.8f}}, {-0.2f, base}, {0.5f, {0.75f, 0.6f, 0.55f, 0.8f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blend);
    ExpectColor(UIButtonSkin::SkinTint(base, c.blend), c.expected);
  }
}

TEST_F(ButtonSkinTest, OneColourDressesTheFaceTheStatesAndTheDecorations) {
  Image& topLight = Decoration("ButtonTopLight");
  Image& bottomShade = Decoration("ButtonBottomShade");
  Image& edge = Decoration("ButtonEdge");
  control.colors.colorMultiplier = 1.5f;
  control.colors.fadeDuration = 0.25f;
  button.AddComponent<UIButtonSkin>().Apply(Color{0.5f, 0.2f, 0.1f, 0.8f});

  // The face is the base tinted by 0.12: red is 0.5 + 0.5 * 0.12 = 0.56.
  const Color faceColor{0.56f, 0.296f, 0.208f, 0.8f};
  ExpectColor(face.color, faceColor);
  ExpectColor(control.colors.normal, faceColor);
  // Highlighted (0.61, 0.376, 0.298, 0.844) and pressed (0.35, 0.14, 0.07, 0.86) take their own small steps.
  ExpectColor(control.colors.highlighted, {0.649f, 0.4384f, 0.3682f, 0.844f});
  ExpectColor(control.colors.selected, {0.649f, 0.4384f, 0.3682f, 0.844f});
  // Pressed is tinted by 0.06, so red is 0.35 + 0.65 * 0.06 = 0.389; highlighted takes 0.10, 0.61
  // + 0.39 * 0.10 = 0.649.
  ExpectColor(control.colors.pressed, {0.389f, 0.1916f, 0.1258f, 0.86f});
  // These values fit the face moved 18 percent towards (0.32, 0.27, 0.20): red is 0.56 - 0.24 *
  // 0.18 = 0.5168.
  ExpectColor(control.colors.disabled, {0.5168f, 0.29132f, 0.20656f, 0.82f});
  EXPECT_EQ(control.colors.colorMultiplier, 1.5f);
  EXPECT_EQ(control.colors.fadeDuration, 0.25f);
  ExpectColor(edge.color, {0.518f, 0.218f, 0.0928f, 0.46f});
  ExpectColor(topLight.color, {1, 0.94f, 0.74f, 0.24f});
  ExpectColor(bottomShade.color, {0.16f, 0.08f, 0.03f, 0.24f});
}

TEST_F(ButtonSkinTest, ASkinWithoutDecorationsColoursOnlyTheFaceAndTheStates) {
  GameObject& label = button.AddChild("Label");
  Image& labelImage = label.AddComponent<Image>();
  button.AddChild("ButtonEdge");  // no image on it
  button.AddComponent<UIButtonSkin>().Apply({0.2f, 0.4f, 0.6f, 1}, {0.3f, 0.5f, 0.7f, 1}, {0.1f, 0.2f, 0.3f, 1});
  ExpectColor(face.color, {0.296f, 0.472f, 0.648f, 1});
  ExpectColor(labelImage.color, Color{});
}

TEST_F(ButtonSkinTest, RecolouringKeepsThePlainButtonsDisabledColourAndUsesASkinWhenThereIsOne) {
  const Color normal{0.2f, 0.4f, 0.6f, 1}, highlighted{0.3f, 0.5f, 0.7f, 1}, pressed{0.1f, 0.2f, 0.3f, 1};
  const Color disabledBefore = control.colors.disabled;
  // No skin yet, so the three colours go in untinted, and selected shares the highlighted one.
  UIButtonSkin::ApplyTo(&control, normal, highlighted, pressed);
  ExpectColor(face.color, normal);
  ExpectColor(control.colors.normal, normal);
  ExpectColor(control.colors.highlighted, highlighted);
  ExpectColor(control.colors.selected, highlighted);
  ExpectColor(control.colors.pressed, pressed);
  ExpectColor(control.colors.disabled, disabledBefore);

  button.AddComponent<UIButtonSkin>();
  // The same colours now come out tinted, since the skin is found from the image too: 0.2 + 0.8 *
  // 0.12 = 0.296.
  UIButtonSkin::ApplyTo(&face, normal, highlighted, pressed);
  ExpectColor(face.color, {0.296f, 0.472f, 0.648f, 1});
  ExpectColor(control.colors.disabled, {0.30032f, 0.43564f, 0.56736f, 0.82f});

  // The casts pick the overload, as a bare nullptr would fit both. Null must simply do nothing,
  // and getting past these lines is the check.
  UIButtonSkin::ApplyTo(static_cast<Button*>(nullptr), normal, highlighted, pressed);
  UIButtonSkin::ApplyTo(static_cast<Image*>(nullptr), normal, highlighted, pressed);
}

}  // namespace
}  // namespace Tollvane
