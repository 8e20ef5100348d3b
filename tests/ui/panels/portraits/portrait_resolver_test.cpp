/*
 * Follows a character or an ordinary type to its sprite, and fits a sprite into a frame. The
 * fixture puts a loader under a real asset manager: one set decides which paths give a sprite, and
 * a map counts the attempts, so a cached load can be told from a fresh one. The layout test takes
 * a sprite from the same cache and measures the rectangles that result.
 */
#include "ui/panels/portraits/portrait_resolver.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/asset_manager.h"
#include "core/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "runtime/runtime_records.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

/// An asset cache over a handful of sprites, counting how often each path is read.
struct PortraitResolverTest : ::testing::Test {
  PortraitResolverTest() {
    // Set in the constructor body because the lambda uses present and reads, which are declared
    // after assets and exist by then.
    assets.SetLoader<Sprite>([this](std::string_view path) -> SpriteRef {
      // Counted before the presence check, so failed attempts show up in the counts as well.
      ++reads[std::string(path)];
      if (!present.contains(std::string(path))) return nullptr;
      return std::make_shared<const Sprite>(Sprite{.rect = {0, 0, 440, 520}});
    });
  }

  SpriteRef Present(std::string path) {
    // Has to come before the load, or the loader would answer null.
    present.insert(path);
    return assets.Peek<Sprite>(path);
  }

  Scene scene;
  AssetManager& assets = scene.CreateObject("AssetManager").AddComponent<AssetManager>();
  std::set<std::string> present;
  std::map<std::string, int> reads;
};

TEST_F(PortraitResolverTest, OwnPortraitThenGuideThenTheCorePortraitOfTheId) {
  present = {"Tollvane/Art/Portraits/Characters/character_zu_ti", "Tollvane/Art/Portraits/Guides/guide_he_bance",
             "Tollvane/Art/Portraits/Characters/character_core_03"};
  const RuntimeCharacter zuTi{.id = "character.zu_ti"};
  const RuntimeCharacter heBance{.id = "character.he_bance"};
  const RuntimeCharacter other{.id = "character.zu.ti"};  // sanitised to the same path
  EXPECT_NE(PortraitResolver::LoadCharacterPortrait(&assets, &zuTi), nullptr);
  EXPECT_NE(PortraitResolver::LoadCharacterPortrait(&assets, &heBance), nullptr);
  // The character's own path was tried before the guide's, although it has no sprite.
  EXPECT_EQ(reads["Tollvane/Art/Portraits/Characters/character_he_bance"], 1);
  EXPECT_NE(PortraitResolver::LoadCharacterPortrait(&assets, &other), nullptr);
  // Null although this character's own and core portraits are both present: neither stands in for
  // a support portrait.
  EXPECT_EQ(PortraitResolver::LoadSupportPortrait(&assets, &zuTi), nullptr);

  // Without art of its own, "character.zu_ti" stands in with core portrait 03, through the cache.
  present.erase("Tollvane/Art/Portraits/Characters/character_zu_ti");
  LogCapture log;
  EXPECT_NE(PortraitResolver::LoadCharacterPortrait(&assets, &zuTi), nullptr);
  EXPECT_NE(PortraitResolver::LoadCharacterPortrait(&assets, &zuTi), nullptr);
  EXPECT_EQ(reads["Tollvane/Art/Portraits/Characters/character_core_03"], 1);
  // One read for zuTi and one for the other id above, then two more after the erase, make 4.
  EXPECT_EQ(reads["Tollvane/Art/Portraits/Characters/character_zu_ti"], 4);  // read afresh each time, silently
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());

  EXPECT_EQ(PortraitResolver::LoadCharacterPortrait(nullptr, &zuTi), nullptr);
  EXPECT_EQ(PortraitResolver::LoadCharacterPortrait(&assets, nullptr), nullptr);
  const RuntimeCharacter nobody;
  EXPECT_EQ(PortraitResolver::LoadCharacterPortrait(&assets, &nobody), nullptr);
}

TEST_F(PortraitResolverTest, AnOrdinaryTypeWithoutArtShowsTheYouth) {
  {
    LogCapture log;
    EXPECT_EQ(PortraitResolver::LoadOrdinaryPortrait(&assets, "child"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ordinary_youth"));
  }
  present = {"Tollvane/Art/Portraits/Ordinary/ordinary_elder", "Tollvane/Art/Portraits/Ordinary/ordinary_youth"};
  EXPECT_NE(PortraitResolver::LoadOrdinaryPortrait(&assets, "elder"), nullptr);
  // The loader makes a new Sprite at each read, so equal pointers mean that both calls got the one
  // cached youth. The failed load in the block above was not kept, or this would be null.
  EXPECT_EQ(PortraitResolver::LoadOrdinaryPortrait(&assets, "hunter"),
            assets.Load<Sprite>("Tollvane/Art/Portraits/Ordinary/ordinary_youth"));
  EXPECT_NE(PortraitResolver::LoadOrdinaryPortrait(&assets, ""), nullptr);
  EXPECT_EQ(PortraitResolver::LoadOrdinaryPortrait(nullptr, "elder"), nullptr);
}

TEST_F(PortraitResolverTest, TheLayoutKeepsTheAspectInsideTheFrameLessTheMargin) {
  GameObject& canvas = AddNode(scene.CreateObject("Canvas"), "Root", {});
  RectOf(canvas).SetAnchors(0, 0, 0, 0);
  RectOf(canvas).SetSize({1600, 900});
  GameObject& tall = AddNode(canvas, "TallFrame", {0, 0, 0, 0});
  RectOf(tall).SetSize({200, 400});
  GameObject& wide = AddNode(canvas, "WideFrame", {0, 0, 0, 0});
  RectOf(wide).SetSize({600, 300});
  // Starts as a raycast target so that the layout's switching it off can be seen.
  Image& portrait = AddImage(canvas, "Portrait", {0.1f, 0.1f, 0.2f, 0.2f}, {.raycastTarget = true});
  const SpriteRef sprite = Present("Tollvane/Art/Portraits/Ordinary/ordinary_elder");  // 440 x 520

  PortraitLayout::Apply(&portrait, sprite, &RectOf(tall), 0.1f);
  EXPECT_EQ(portrait.Owner().Parent(), &tall);
  EXPECT_TRUE(portrait.Enabled());
  EXPECT_TRUE(portrait.preserveAspect);
  EXPECT_FALSE(portrait.raycastTarget);
  // The margin takes a tenth off the whole side, not off each edge: 200 x 400 leaves 180 x 360,
  // and 180 / 440 is the smaller scale.
  EXPECT_NEAR(RectOf(portrait.Owner()).Size().x, 180, 0.01);  // limited by the width
  EXPECT_NEAR(RectOf(portrait.Owner()).Size().y, 180 * 520.0 / 440, 0.01);

  PortraitLayout::Apply(&portrait, sprite, &RectOf(wide), -1);  // a negative margin uses the whole box
  // 300 / 520 is smaller than 600 / 440, so the height limits and the width comes to about 253.8.
  EXPECT_NEAR(RectOf(portrait.Owner()).Size().x, 300 * 440.0 / 520, 0.01);
  EXPECT_NEAR(RectOf(portrait.Owner()).Size().y, 300, 0.01);

  // Without a sprite the image goes dark and stays where it is.
  PortraitLayout::Apply(&portrait, nullptr, &RectOf(tall), 0.1f);
  EXPECT_FALSE(portrait.Enabled());
  EXPECT_EQ(portrait.Owner().Parent(), &wide);

  // A frame not laid out yet counts as 220 x 260; a margin of 1 leaves nothing.
  GameObject& unsized = AddNode(canvas, "Unsized", {0.5f, 0.5f, 0.5f, 0.5f});
  RectOf(unsized).sizeDelta = {0, 0};
  PortraitLayout::Apply(&portrait, sprite, &RectOf(unsized), 0);
  // 220 x 260 has the sprite's own proportions, so the full width is reached.
  EXPECT_NEAR(RectOf(portrait.Owner()).Size().x, 220, 0.01);
  PortraitLayout::Apply(&portrait, sprite, &RectOf(unsized), 1);
  EXPECT_NEAR(RectOf(portrait.Owner()).Size().x, 0, 0.01);
}

}  // namespace
}  // namespace Tollvane
