#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/host/scene_client.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Tollvane {
namespace {

/// A still page under a breathing layer, both inside a masked frame: a picture, a caption, a turned stamp, and
/// a red layer larger than the mask whose alpha the test moves. The mask is open where the breath begins, so a
/// frame drawn from the kept picture must open it again.
class KeptPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Text::UseEngine(host.Text());
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    GameObject& frame = canvas.AddChild("Frame");
    frame.AddComponent<RectTransform>().SetAnchors(0.1f, 0.1f, 0.9f, 0.9f);
    frame.AddComponent<RectMask>();
    frame.AddComponent<Image>().color = {0.2f, 0.3f, 0.4f, 1};

    std::vector<std::uint32_t> pixels(64 * 64);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    picture = host.GetPainter().MakeTexture(64, 64, pixels);
    GameObject& art = frame.AddChild("Art");
    art.AddComponent<RectTransform>().SetAnchors(0.05f, 0.3f, 0.5f, 0.95f);
    art.AddComponent<RawImage>().texture = picture;

    GameObject& caption = frame.AddChild("Caption");
    caption.AddComponent<RectTransform>().SetAnchors(0.55f, 0.5f, 0.95f, 0.9f);
    text = &caption.AddComponent<Text>();
    text->SetText("火边的人一个个答到，锅里还剩半碗粥。");
    text->EditStyle().size = 28;

    GameObject& stamp = frame.AddChild("Stamp");
    RectTransform& stampRect = stamp.AddComponent<RectTransform>();
    stampRect.SetAnchors(0.6f, 0.1f, 0.8f, 0.3f);
    stampRect.rotation = -9;
    stampPlace = &stampRect;
    stamp.AddComponent<Image>().color = {0.8f, 0.1f, 0.1f, 0.9f};

    GameObject& breathNode = frame.AddChild("Breath");
    breathNode.AddComponent<RectTransform>().SetAnchors(-0.2f, -0.2f, 1.2f, 1.2f);
    breath = &breathNode.AddComponent<Image>();
    breath->color = {0.7f, 0.02f, 0.01f, 0.1f};
    host.Start(client);
  }
  void TearDown() override { Text::UseEngine(nullptr); }

  /// The breath a little further on, and the frame drawn.
  FramePixels Breathe() {
    breath->color.a += 0.03f;
    return host.DrawFrame();
  }
  /// Breaths until the kept picture serves, as it does from the second change at the same call on.
  void BreatheUntilKept() {
    for (int i = 0; i < 3; ++i)
      Breathe();
    ASSERT_GT(client.LastFrameCost().kept, 0u);
  }
  FramePixels Whole() {
    client.KeepUnchangedBottom(false);
    const FramePixels frame = host.DrawFrame();
    client.KeepUnchangedBottom(true);
    return frame;
  }

  HeadlessHost host{1280, 720};
  Scene scene;
  SceneClient client{scene};
  TextureRef picture;
  Text* text = nullptr;
  RectTransform* stampPlace = nullptr;
  Image* breath = nullptr;
};

TEST_F(KeptPictureTest, WhileOnlyTheBreathMovesTheStillPageIsLaidDownAndThePixelsAreAsDrawnWhole) {
  for (const Vec2 size : {Vec2{1280, 720}, Vec2{1366, 768}, Vec2{977, 611}}) {
    SCOPED_TRACE(size.x);
    host.Resize(static_cast<int>(size.x), static_cast<int>(size.y));
    // The resized frame and the first change at the breath are drawn whole; the second change there puts what
    // lies below it into the picture.
    for (int i = 0; i < 3; ++i)
      Breathe();
    for (int i = 0; i < 3; ++i) {
      const FramePixels kept = Breathe();
      // Frame, mask, picture, caption and stamp come from the picture: the breath and the closing of the mask
      // are drawn.
      EXPECT_EQ(client.LastFrameCost().kept, 5u);
      EXPECT_EQ(client.LastFrameCost().drawn, 2u);
      EXPECT_EQ(PixelsApart(kept, Whole()), 0u);
    }
  }
}

TEST_F(KeptPictureTest, AChangeBelowTheBreathThrowsThePictureAwayAndShows) {
  BreatheUntilKept();
  const FramePixels before = host.DrawFrame();

  // The caption set anew in place: the same component, a new layout at the same address.
  text->SetText("白天见过的人，夜里没有回来。");
  const FramePixels changed = Breathe();
  EXPECT_EQ(client.LastFrameCost().kept, 0u);
  EXPECT_GT(PixelsApart(changed, before), 0u);
  EXPECT_EQ(PixelsApart(changed, Whole()), 0u);

  // The picture's pixels replaced, as a video's are.
  BreatheUntilKept();
  const FramePixels unpainted = host.DrawFrame();
  host.GetPainter().UpdateTexture(*picture, std::vector<std::uint32_t>(64 * 64, 0xFF10E020u));
  const FramePixels repainted = host.DrawFrame();
  EXPECT_EQ(client.LastFrameCost().kept, 0u);
  EXPECT_GT(PixelsApart(repainted, unpainted), 0u);
  EXPECT_EQ(PixelsApart(repainted, Whole()), 0u);

  // Kept again once the change is back at the breath alone.
  BreatheUntilKept();
}

TEST_F(KeptPictureTest, AFrameIsPreparedAsChangedOnlyWhenSomethingThatDrawsChanged) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the caption set anew", [&] { text->SetText("风还冷，火没有灭。"); }},
      {"fewer characters shown", [&] { text->maxVisibleCharacters = 4; }},
      {"the breath's alpha", [&] { breath->color.a = 0.3f; }},
      {"the stamp moved a tenth of a unit", [&] { stampPlace->anchoredPosition.x += 0.1f; }},
      {"the picture's pixels", [&] { host.GetPainter().UpdateTexture(*picture, std::vector<std::uint32_t>(64 * 64)); }},
      {"the window's size", [&] { host.Resize(1000, 700); }},
      {"a box drawn over the page",
       [&] {
         client.SetImmediatePass([](Painter& painter) {
           painter.Fill({.rect = {10, 10, 40, 40}, .degreesClockwise = 0, .pivot = {}}, {1, 1, 1, 1});
         });
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    host.DrawFrame();
    EXPECT_FALSE(client.PrepareFrame());
    change();
    EXPECT_TRUE(client.PrepareFrame());
  }
}

}  // namespace
}  // namespace Tollvane
