/*
 * Builds small UI trees, draws them into a painter that records its calls, and checks the order,
 * colours and rectangles of those calls. The cases cover canvas sorting, group alpha, disabled
 * images, clipping, nine-slice sprites, aspect and partial textures. The canvas is 1600 by 900
 * units, which gives the expected rectangles their numbers.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace Tollvane {
namespace {

TEST(DrawUi, LayersByOrderThenTreeOrderWithGroupAlphaAndTint) {
  UiFixture ui;
  GameObject& popup = ui.Node(ui.canvas, "Popup", 0, 0, 1, 1);
  auto& popupCanvas = popup.AddComponent<Canvas>();
  // Without this the popup would be drawn in tree order, under the page that is added after it.
  popupCanvas.overrideSorting = true;
  popupCanvas.sortingOrder = 10;
  ui.Box(popup, "Sheet", 0, 0, 1, 1, {1, 0, 0, 1});
  GameObject& page = ui.Node(ui.canvas, "Page", 0, 0, 1, 1);
  page.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = ui.Node(page, "Inner", 0, 0, 1, 1);
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& leaf = ui.Box(inner, "Leaf", 0, 0, 1, 1, {0, 1, 0, 0.8f});
  leaf.stateTint = {0.5f, 1, 1, 1};
  ui.Draw();
  const auto fills = ui.painter.Of("fill");
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].color, (Color{0, 1, 0, 0.2f})) << "nested groups multiply: 0.8 x 0.5 x 0.5";
  EXPECT_EQ(fills[1].color, (Color{1, 0, 0, 1}))
      << "the nested canvas of order 10 draws last, though first in the tree";
}

TEST(DrawUi, AnImageCanBeDisabledApartFromItsObject) {
  UiFixture ui;
  Image& parent = ui.Box(ui.canvas, "Parent", 0, 0, 1, 1, {1, 0, 0, 1});
  ui.Box(parent.Owner(), "Child", 0, 0, 1, 1, {0, 0, 1, 1});
  // Switches off the image component alone. The object stays active, so its children are still
  // visited.
  parent.SetEnabled(false);
  ui.Draw();
  ASSERT_EQ(ui.painter.Of("fill").size(), 1u) << "the child still draws";
  parent.SetEnabled(true);
  parent.Owner().SetActive(false);
  ui.Draw();
  EXPECT_TRUE(ui.painter.Of("fill").empty()) << "an inactive object hides everything below";
}

TEST(DrawUi, AMaskClipsItsChildrenOnly) {
  UiFixture ui;
  GameObject& view = ui.Node(ui.canvas, "Viewport", 0.25f, 0.25f, 0.75f, 0.75f);
  view.AddComponent<RectMask>();
  // The body reaches one view height below the viewport, so it does need the clip.
  ui.Box(view, "Body", 0, -1, 1, 1);
  ui.Box(ui.canvas, "After", 0, 0, 1, 1);
  ui.Draw();
  std::vector<std::string> kinds;
  for (const auto& call : ui.painter.calls)
    kinds.push_back(call.kind);
  // The clip must end before the next sibling: "After" covers the whole canvas and would otherwise
  // be cut to the viewport.
  EXPECT_EQ(kinds, (std::vector<std::string>{"clip", "fill", "unclip", "fill"}));
  // A quarter of 1600 by 900 is 400 and 225, and half of it is 800 by 450.
  EXPECT_EQ(ui.painter.calls[0].clip, (Rect{400, 225, 800, 450}));
}

struct SliceCase {
  const char* what;
  Vec2 size;
  std::vector<float> columnWidths;  // device pixels, left to right
};

TEST(DrawUi, NineSlicesKeepCornersAndShrinkThemInAThinBox) {
  auto texture = std::make_shared<FakeTexture>(64, 64);
  auto sprite = std::make_shared<Sprite>(Sprite{texture, {0, 0, 64, 64}, {16, 16, 16, 16}, 100});
  // The borders are 16 on each side. A box 200 wide leaves 200 - 32 = 168 for the middle. One 20
  // wide cannot hold 32, so the borders shrink to 10 each and the empty middle column is not
  // drawn.
  for (const SliceCase& c : {SliceCase{"wide", {200, 100}, {16, 168, 16}}, SliceCase{"thin", {20, 100}, {10, 10}}}) {
    UiFixture ui;
    Image& image = ui.Box(ui.canvas, "Button", 0.5f, 0.5f, 0.5f, 0.5f);
    Must(image.GetComponent<RectTransform>()).sizeDelta = c.size;
    image.sprite = sprite;
    image.type = ImageType::Sliced;
    ui.Draw();
    const auto pieces = ui.painter.Of("texture");
    std::vector<float> widths;
    float edge = pieces.empty() ? 0 : pieces[0].where.rect.x;
    for (const auto& piece : pieces) {
      if (piece.where.rect.y != pieces[0].where.rect.y) continue;  // one row
      EXPECT_FLOAT_EQ(piece.where.rect.x, edge) << c.what << ": slices meet without a gap";
      edge += piece.where.rect.width;
      widths.push_back(piece.where.rect.width);
    }
    EXPECT_EQ(widths, c.columnWidths) << c.what;
    // Both boxes are 100 tall and keep their three rows, which makes 9 pieces for the wide one and
    // 6 for the thin one.
    EXPECT_EQ(pieces.size(), c.columnWidths.size() * 3) << c.what;
    // Source rows count from the top, so the lowest 16 of 64 start at 64 - 16 = 48.
    EXPECT_EQ(pieces.front().source, (Rect{0, 48, 16, 16})) << "the bottom left slice comes from the texture's bottom";
  }
}

TEST(DrawUi, SimpleSpritesCanKeepTheirAspectAndRawImagesTakeAPart) {
  UiFixture ui;
  auto texture = std::make_shared<FakeTexture>(200, 100);
  Image& image = ui.Box(ui.canvas, "Portrait", 0.5f, 0.5f, 0.5f, 0.5f);
  Must(image.GetComponent<RectTransform>()).sizeDelta = {100, 100};
  image.sprite = std::make_shared<Sprite>(Sprite{texture, {0, 0, 200, 100}});
  image.preserveAspect = true;
  auto& raw = ui.Node(ui.canvas, "Video", 0, 0, 1, 1).AddComponent<RawImage>();
  raw.texture = texture;
  raw.uvRect = {0, 0, 0.5f, 0.25f};
  ui.Draw();
  const auto drawn = ui.painter.Of("texture");
  ASSERT_EQ(drawn.size(), 2u);
  // The 2:1 sprite fits the 100 by 100 box as 100 by 50, centred on the canvas's middle: 800 - 50
  // = 750 and 450 - 25 = 425.
  EXPECT_EQ(drawn[0].where.rect, (Rect{750, 425, 100, 50}));
  // Half of 200 is 100 wide and a quarter of 100 is 25 high. Measured from the bottom, that strip
  // starts at row 100 - 25 = 75.
  EXPECT_EQ(drawn[1].source, (Rect{0, 75, 100, 25})) << "uv origin bottom left, texture rows top down";
}

}  // namespace
}  // namespace Tollvane
