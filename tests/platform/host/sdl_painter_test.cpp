/*
 * Draws small scenes on a 200 x 120 headless host and checks pixels read back from the finished
 * frame. Each test hands a lambda to the fixture's Frame, which stores it in the client and has
 * the host draw one frame with it. Textures are made, loaded or refilled through host.GetPainter()
 * between frames, so their effect shows in the next Frame. The text tests share the fixture and
 * mostly compare frames of one layout drawn in different ways.
 */
#include "platform/host/sdl_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/error.h"
#include "platform/host/drawing_client.h"
#include "platform/host/headless_host.h"

namespace Tollvane {
namespace {

constexpr Color kBlack{0, 0, 0, 1};

class SdlPainterTest : public ::testing::Test {
 protected:
  void SetUp() override { host.Start(client); }

  // The callback stays in the client after the frame, along with whatever it captured by
  // reference. A later frame should therefore come through here too, so that it draws with a fresh
  // callback.
  FramePixels Frame(std::function<void(Painter&)> draw) {
    client.draw = std::move(draw);
    return host.DrawFrame();
  }

  HeadlessHost host{200, 120};
  DrawingClient client;
};

bool Near(Color a, Color b) {
  // Allows a channel to be off by two steps of 1/255 but not by three, which leaves room for
  // rounding in blending. Alpha is not compared.
  auto close = [](float p, float q) { return std::abs(p - q) < 2.5f / 255; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

TEST_F(SdlPainterTest, SlicesThatMeetInFractionsOfAPixelShowNoSeam) {
  // Half-transparent, so a gap shows black and an overlap shows brighter.
  const Color half{1, 1, 1, 0.5f};
  const FramePixels frame = Frame([&](Painter& painter) {
    // The widths add up to 51.58 and the heights to 42.15, so the grid spans x from 10.3 to 61.88
    // and y from 5.6 to 47.75. Hardly an edge falls on a whole pixel, and two slices are thinner
    // than one.
    float x = 10.3f;
    for (float width : {7.45f, 20.2f, 0.7f, 13.33f, 9.9f}) {
      float y = 5.6f;
      for (float height : {11.5f, 0.4f, 30.25f}) {
        painter.Fill(At({x, y, width, height}), half);
        y += height;
      }
      x += width;
    }
  });
  // Half-transparent white over black gives 0.5. A pixel covered twice would reach 0.5 + 0.5 x 0.5
  // = 0.75, and an uncovered one would stay at 0, both far outside the tolerance of Near.
  const Color expected = frame.At(20, 20);
  EXPECT_TRUE(Near(expected, {0.5f, 0.5f, 0.5f, 1})) << expected.r;
  // Column 10 is only covered from 10.3 on, yet it must have the full colour: edges land on whole
  // pixels instead of fading. Column 61 and rows 5 and 47, which the outer edges cut, are left
  // unchecked.
  for (int y = 6; y < 47; ++y) {
    for (int x = 10; x < 61; ++x)
      ASSERT_TRUE(Near(frame.At(x, y), expected)) << x << "," << y;
  }
  EXPECT_TRUE(Near(frame.At(62, 20), kBlack));
  EXPECT_TRUE(Near(frame.At(20, 48), kBlack));
}

TEST_F(SdlPainterTest, ClipsNestAsIntersectionsAndAnEmptyClipDrawsNothing) {
  const FramePixels frame = Frame([](Painter& painter) {
    painter.PushClip({20, 20, 100, 60});
    // Cut with the clip before it, this leaves x from 60 up to 120 and y from 20 up to 80.
    painter.PushClip({60, 0, 200, 200});
    painter.Fill(At({0, 0, 200, 120}), {1, 0, 0, 1});
    painter.PopClip();
    // One pop has gone before, so this clip nests in the outer one alone.
    painter.PushClip({150, 0, 10, 10});  // outside the outer clip: empty
    painter.Fill(At({0, 0, 200, 120}), {0, 1, 0, 1});
    painter.PopClip();
    painter.PopClip();
    // This square lies outside each clip used above, so it shows only if the pops have brought
    // back the unclipped state.
    painter.Fill(At({0, 110, 10, 10}), {0, 0, 1, 1});
  });
  // The first and the last pixel of the intersection. The two checks after them step one pixel out
  // to the left and to the right.
  EXPECT_TRUE(Near(frame.At(60, 20), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(frame.At(119, 79), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(frame.At(59, 50), kBlack));
  EXPECT_TRUE(Near(frame.At(120, 50), kBlack));
  // Inside the innermost clip but outside the outer one. It would be green if a new clip replaced
  // the old, or if an empty intersection counted as no clip.
  EXPECT_TRUE(Near(frame.At(155, 5), kBlack));
  EXPECT_TRUE(Near(frame.At(5, 115), {0, 0, 1, 1}));
}

TEST_F(SdlPainterTest, PicturesAreDrawnFromTheirFilesTimesTheTint) {
  // The picture: a 4 x 4 frame of another host, green in its top-left quarter.
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "tile.png";
  {
    HeadlessHost painterOfTiles(4, 4);
    DrawingClient tile;
    painterOfTiles.Start(tile);
    tile.draw = [](Painter& painter) {
      painter.Fill(At({0, 0, 4, 4}), {200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1});
      painter.Fill(At({0, 0, 2, 2}), {0, 1, 0, 1});
    };
    painterOfTiles.SaveFrame(file.string());
  }
  const TextureRef texture = host.GetPainter().LoadTexture(file.string());
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->Height(), 4);
  const FramePixels frame = Frame([&](Painter& painter) {
    // The source rectangle is in the picture's own pixels, here its bottom-right quarter of 200,
    // 100, 50. The tint halves green only, which gives 200, 50, 50.
    painter.DrawTexture(*texture, {2, 2, 2, 2}, At({10, 10, 40, 40}), {1, 0.5f, 1, 1});
    // Only the top-left quarter is green, so a picture loaded upside down or mirrored would show
    // another colour here.
    painter.DrawTexture(*texture, {0, 0, 2, 2}, At({60, 10, 20, 20}), {1, 1, 1, 1});
  });
  EXPECT_TRUE(Near(frame.At(30, 30), {200 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}));
  EXPECT_TRUE(Near(frame.At(70, 20), {0, 1, 0, 1}));

  // A missing file and bytes that are no picture both throw; neither gives a null texture.
  EXPECT_THROW(host.GetPainter().LoadTexture("no-such-picture.png"), Error);
  EXPECT_THROW(host.GetPainter().DecodeTexture("not a picture"), Error);
}

TEST_F(SdlPainterTest, APictureMadeInCodeTakesNewPixelsInPlace) {
  std::vector<std::uint32_t> pixels{0xFFFF0000u, 0xFF0000FFu};
  const TextureRef texture = host.GetPainter().MakeTexture(2, 1, pixels);
  // Draws only the second pixel, enlarged to 10 x 10, so the first value never reaches the frame.
  auto draw = [&](Painter& painter) { painter.DrawTexture(*texture, {1, 0, 1, 1}, At({0, 0, 10, 10}), {1, 1, 1, 1}); };
  EXPECT_TRUE(Near(Frame(draw).At(5, 5), {0, 0, 1, 1}));
  pixels[1] = 0xFF00FF00u;
  // The texture keeps its identity: the same reference is drawn again and must show the new value.
  host.GetPainter().UpdateTexture(*texture, pixels);
  EXPECT_TRUE(Near(Frame(draw).At(5, 5), {0, 1, 0, 1}));
}

TEST_F(SdlPainterTest, AStreamingTextureShowsEachPictureFittedWholeWithBlackAround) {
  SdlPainter& painter = host.GetPainter();
  const TextureRef texture = painter.MakeStreamingTexture(4, 2);
  ASSERT_EQ(texture->Width(), 4);
  ASSERT_EQ(texture->Height(), 2);
  auto draw = [&](Painter& p) { p.DrawTexture(*texture, {0, 0, 4, 2}, At({0, 0, 40, 20}), {1, 1, 1, 1}); };
  EXPECT_TRUE(Near(Frame(draw).At(20, 10), kBlack)) << "black before the first picture";

  // A square picture in a wide texture: the middle half, black bars left and right.
  const std::vector<std::uint8_t> red{255, 0, 0, 255};
  // Fitted into 4 x 2, the square becomes 2 x 2 in the middle. Drawn at ten times the size it
  // covers x from 10 to 30, so columns 3 and 37 fall in the bars.
  painter.DrawPicture(*texture, 1, 1, red);
  FramePixels frame = Frame(draw);
  EXPECT_TRUE(Near(frame.At(20, 10), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(frame.At(3, 10), kBlack));
  EXPECT_TRUE(Near(frame.At(37, 10), kBlack));

  // The next picture, of another size and the texture's proportions, replaces it all: green left, blue right.
  const std::vector<std::uint8_t> greenBlue{0, 255, 0, 255, 0, 0, 255, 255};
  // 2 x 1 fills 4 x 2 exactly, so the columns that were bars a moment ago must now carry the
  // picture.
  painter.DrawPicture(*texture, 2, 1, greenBlue);
  frame = Frame(draw);
  EXPECT_TRUE(Near(frame.At(3, 10), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(frame.At(37, 10), {0, 0, 1, 1}));

  // A picture shorter than its size, and a texture that is not a streaming one, are left alone.
  painter.DrawPicture(*texture, 2, 2, greenBlue);
  // A 2 x 2 picture needs 16 bytes and got 8. Had it been drawn, column 3 would lie in a black
  // bar; it is still green.
  EXPECT_TRUE(Near(Frame(draw).At(3, 10), {0, 1, 0, 1}));
  const TextureRef still = painter.MakeTexture(1, 1, std::vector<std::uint32_t>{0xFFFFFFFFu});
  painter.DrawPicture(*still, 1, 1, red);
  auto drawStill = [&](Painter& p) { p.DrawTexture(*still, {0, 0, 1, 1}, At({0, 0, 10, 10}), {1, 1, 1, 1}); };
  EXPECT_TRUE(Near(Frame(drawStill).At(5, 5), {1, 1, 1, 1}));
}

TEST_F(SdlPainterTest, TheGamesWebpPicturesDecode) {
  const std::filesystem::path portrait =
      std::filesystem::path(TOLLVANE_SOURCE_DIR) / "assets/resources/Tollvane/Art/Portraits/Guides/guide_asheng.webp";
  const TextureRef texture = host.GetPainter().LoadTexture(portrait.string());
  ASSERT_GT(texture->Width(), 100);
  ASSERT_GT(texture->Height(), 100);
  const FramePixels frame = Frame([&](Painter& painter) {
    const Rect all{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    painter.DrawTexture(*texture, all, At({0, 0, 200, 120}), {1, 1, 1, 1});
  });
  // An empty frame has no red at all, so a picture that decodes to nothing visible fails. 2000 is
  // about one in twelve of the 24000 pixels.
  int coloured = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 200; ++x)
      coloured += frame.At(x, y).r > 0.1f ? 1 : 0;
  }
  EXPECT_GT(coloured, 2000);
}

class SdlPainterTextTest : public SdlPainterTest {
 protected:
  // Needs a host that has text. The 200 x 40 area matches the boxes most of these tests draw into.
  TextLayout Layout(const char* text) { return host.Text()->Layout(text, {.size = 24, .wrap = false}, 200, 40, 1); }
  static TextPaint White() {
    TextPaint paint;
    paint.color = {1, 1, 1, 1};
    return paint;
  }
  // Counts over the full height, from column fromX up to but not including toX. Faint edge pixels,
  // at a quarter brightness or less, do not count.
  static int LitPixels(const FramePixels& frame, int fromX, int toX) {
    int lit = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = fromX; x < toX; ++x)
        lit += frame.At(x, y).r > 0.25f ? 1 : 0;
    }
    return lit;
  }
};

TEST_F(SdlPainterTextTest, AVisibleLimitDrawsTheFirstCharactersWhereTheWholeTextPutsThem) {
  ASSERT_NE(host.Text(), nullptr);
  const TextLayout layout = Layout("棠溪垒 寨门");
  // The column where the glyph after the first three begins, which divates the frame for the
  // counts below.
  const int split = static_cast<int>(std::lround(layout.Glyphs()[3].x));
  const FramePixels whole = Frame([&](Painter& painter) {
    painter.DrawText(layout, At({0, 0, 200, 40}), White(), -1);
  });
  // A limit of 3 draws three characters and 0 draws none, while -1 above means no limit.
  const FramePixels three = Frame([&](Painter& painter) { painter.DrawText(layout, At({0, 0, 200, 40}), White(), 3); });
  const FramePixels none = Frame([&](Painter& painter) { painter.DrawText(layout, At({0, 0, 200, 40}), White(), 0); });
  // Without ink on both sides of the split, the zero counts and the pixel comparison would prove
  // nothing.
  ASSERT_GT(LitPixels(whole, 0, split), 50);
  EXPECT_GT(LitPixels(whole, split, 200), 50);
  EXPECT_EQ(LitPixels(three, split, 200), 0);
  EXPECT_EQ(LitPixels(none, 0, 200), 0);
  // Exact equality, not Near: leaving characters out must not shift or re-centre the ones that
  // remain.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < split; ++x)
      ASSERT_EQ(three.At(x, y), whole.At(x, y)) << x << "," << y;
  }
}

TEST_F(SdlPainterTextTest, AnOutlineSurroundsTheGlyphsInItsOwnColour) {
  TextPaint outlined = White();
  outlined.outlineColor = {1, 0, 0, 1};
  outlined.outlineWidth = 2;
  const TextLayout layout = Layout("垒");
  // Serves as a mask: where the plain text is solid white, the outlined text must be white as
  // well.
  const FramePixels plain = Frame([&](Painter& painter) {
    painter.DrawText(layout, At({10, 0, 200, 40}), White(), -1);
  });
  const FramePixels frame = Frame([&](Painter& painter) {
    painter.DrawText(layout, At({10, 0, 200, 40}), outlined, -1);
  });
  int red = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      const Color c = frame.At(x, y);
      // Counts nearly pure outline colour only. Pixels where the white fill blends into the
      // outline have too much green.
      if (c.r > 0.9f && c.g < 0.1f) ++red;
      if (plain.At(x, y).r > 0.99f) {
        ASSERT_TRUE(Near(c, {1, 1, 1, 1})) << "the fill is drawn over its outline";
      }
    }
  }
  EXPECT_GT(red, 40);
}

TEST_F(SdlPainterTextTest, AStampTurnsWithItsBox) {
  const TextLayout layout = Layout("一");
  auto litBounds = [](const FramePixels& frame) {
    // The bounds start inverted so that the first lit pixel sets all four. They are inclusive,
    // hence the + 1 below: a single lit column has width 1.
    int left = frame.width, right = -1, top = frame.height, bottom = -1;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        if (frame.At(x, y).r < 0.25f) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    return Rect{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
                static_cast<float>(bottom - top + 1)};
  };
  Placement box = At({60, 40, 24, 40});
  const Rect flat = litBounds(Frame([&](Painter& painter) { painter.DrawText(layout, box, White(), -1); }));
  box.degreesClockwise = 90;
  // The centre of the box, 60 + 24 / 2 and 40 + 40 / 2, so the stroke turns in place and stays
  // within the frame.
  box.pivot = {72, 60};
  const Rect turned = litBounds(Frame([&](Painter& painter) { painter.DrawText(layout, box, White(), -1); }));
  ASSERT_GT(flat.width, 3 * flat.height) << "one horizontal stroke";
  EXPECT_GT(turned.height, 3 * turned.width) << "turned a quarter, the stroke stands upright";
  // The stroke keeps its length when turned; two pixels are allowed for its soft ends.
  EXPECT_NEAR(turned.height, flat.width, 2);
}

}  // namespace
}  // namespace Tollvane
