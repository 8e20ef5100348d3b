/*
 * Exercises the factory of the guide's portrait on a bare scene, without the game around it. The
 * sprite shelf starts empty, and a test puts a path on it when the picture is to be loadable. The
 * factory calls act on objects under one parent panel, and the outcome is read from the children
 * and components left there.
 */
#include "ui/panels/portraits/guide_portrait_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

namespace Tollvane {
namespace {

/// Sprites that exist only once they are put in.
class ShelfOfSprites final : public SpriteSource {
 public:
  std::vector<std::string> present;
  SpriteRef LoadSprite(std::string_view path) override {
    // The list is searched at each call, so a path added in mid-test is found by the next load.
    for (const std::string& name : present) {
      if (name == path) return std::make_shared<Sprite>();
    }
    return nullptr;
  }
};

template <class T>
T& Need(const GameObject& object) {
  if (T* found = object.GetComponent<T>()) return *found;
  throw Error(ErrorKind::InvalidOperation, object.Name() + " lacks a component it must have");
}

struct PortraitTest : ::testing::Test {
  Scene scene;
  // Must stay below the scene: members are initialised in this order, and this object is created
  // in it.
  GameObject& parent = scene.CreateObject("Panel");
  ShelfOfSprites sprites;
  PortraitTest() {
    scene.SetFlags({.running = false});
    parent.AddComponent<RectTransform>();
  }
};

TEST_F(PortraitTest, DressingAPortraitRemovesOnlyThePreviewParts) {
  GameObject& portrait = TollvaneAshengPortraitFactory::Create(parent, "AshengPortrait", {0, 0, 0.2f, 1}, &sprites);
  portrait.AddChild("SpinePart_Head");
  portrait.AddChild("Frame");
  portrait.AddChild("SpinePart_Sleeve");
  TollvaneAshengPortraitFactory::UseStaticPortrait(&Need<Image>(portrait), &sprites);
  // Of the three children two begin with SpinePart_, so Frame alone is left.
  ASSERT_EQ(portrait.ChildCount(), 1);
  EXPECT_EQ(portrait.Child(0).Name(), "Frame");
  // The portrait exists already, so the next call finds it and must clear the new preview part
  // too.
  portrait.AddChild("SpinePart_Again");
  TollvaneAshengPortraitFactory::FindOrCreate(&parent, "AshengPortrait", {0, 0, 0.2f, 1}, &sprites);
  EXPECT_EQ(portrait.ChildCount(), 1);
}

TEST_F(PortraitTest, AMissingPictureDisablesThePortraitUntilItCanBeLoaded) {
  GameObject& portrait =
      TollvaneAshengPortraitFactory::Create(parent, "AshengPortrait", {0, 0.05f, 0.2f, 0.98f}, &sprites);
  Image& image = Need<Image>(portrait);
  EXPECT_FALSE(image.Enabled());
  const RectTransform& rect = Need<RectTransform>(portrait);
  EXPECT_EQ(rect.pivot, (Vec2{0.5f, 0.1f}));
  EXPECT_EQ(rect.anchorMax, (Vec2{0.2f, 0.98f}));

  sprites.present.emplace_back(TollvaneAshengPortraitFactory::GuideSpritePath);
  // Alpha starts at 0.2 so that dressing visibly sets it to 1 while red, green and blue stay.
  image.color = {0.5f, 0.4f, 0.3f, 0.2f};
  TollvaneAshengPortraitFactory::UseStaticPortrait(&image, &sprites);
  EXPECT_TRUE(image.Enabled());
  EXPECT_TRUE(image.preserveAspect);
  EXPECT_FALSE(image.raycastTarget);
  EXPECT_EQ(image.color, (Color{0.5f, 0.4f, 0.3f, 1}));
  // No expectation follows: a null image has to be accepted without a crash.
  TollvaneAshengPortraitFactory::UseStaticPortrait(nullptr, &sprites);
}

TEST_F(PortraitTest, FindOrCreateCompletesAChildOfThatNameInsteadOfMakingASecond) {
  GameObject& bare = parent.AddChild("AshengPortrait");
  EXPECT_EQ(TollvaneAshengPortraitFactory::FindOrCreate(&parent, "AshengPortrait", {}, &sprites), &bare);
  EXPECT_NE(bare.GetComponent<Image>(), nullptr);
  EXPECT_NE(bare.GetComponent<RectTransform>(), nullptr);
  EXPECT_EQ(parent.ChildCount(), 1);
  EXPECT_EQ(TollvaneAshengPortraitFactory::FindOrCreate(nullptr, "AshengPortrait", {}, &sprites), nullptr);
}

}  // namespace
}  // namespace Tollvane
