#include "platform/ui/frame_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace Tollvane {
namespace {

class Picture final : public Texture {
 public:
  int Width() const override { return 8; }
  int Height() const override { return 8; }
  void Repaint() const { PixelsChanged(); }
};

Placement At(Rect rect) {
  return {.rect = rect, .degreesClockwise = 0, .pivot = {}};
}

// A small frame: a fill, a picture inside a clip, then a second fill.
void DrawSmallFrame(Painter& painter, const Texture& picture) {
  painter.Fill(At({0, 0, 100, 100}), {0.1f, 0.2f, 0.3f, 1});
  painter.PushClip({10, 10, 50, 50});
  painter.DrawTexture(picture, {0, 0, 8, 8}, At({0, 0, 80, 80}), {1, 1, 1, 0.5f});
  painter.PopClip();
  painter.Fill(At({20, 20, 10, 10}), {1, 0, 0, 0.4f});
}

TEST(FrameRecord, TheFirstDifferenceIsTheFirstCallThatWouldDrawOtherPixels) {
  const Picture picture;
  FrameRecord drawn;
  drawn.Begin({100, 100});
  DrawSmallFrame(drawn, picture);

  struct Case {
    const char* what;
    Vec2 size;
    std::function<void(Painter&)> extra;
    std::optional<std::size_t> difference;
  };
  const std::vector<Case> cases = {
      {"the same frame", {100, 100}, {}, std::nullopt},
      {"another size", {101, 100}, {}, 0},
      {"a call more at the end",
       {100, 100},
       [](Painter& p) {
         p.Fill(At({0, 0, 1, 1}), {});
       },
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameRecord next;
    next.Begin(c.size);
    DrawSmallFrame(next, picture);
    if (c.extra) c.extra(next);
    EXPECT_EQ(FrameRecord::FirstDifference(next, drawn), c.difference);
    EXPECT_EQ(FrameRecord::FirstDifference(drawn, next), c.difference);
  }

  // The same texture with new pixels differs at its call, though nothing else about the call changed.
  picture.Repaint();
  FrameRecord repainted;
  repainted.Begin({100, 100});
  DrawSmallFrame(repainted, picture);
  EXPECT_EQ(FrameRecord::FirstDifference(repainted, drawn), 2u);
}

TEST(FrameRecord, AStretchReplayedFromInsideAClipOpensItFirstAndClosesItAfter) {
  const Picture picture;
  FrameRecord frame;
  frame.Begin({100, 100});
  DrawSmallFrame(frame, picture);

  FrameRecord replayed;
  replayed.Begin({100, 100});
  frame.Replay(replayed, 2, 3);
  const std::vector<DrawCall>& calls = replayed.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], frame.Calls()[1]);  // the clip open at the picture
  EXPECT_EQ(calls[1], frame.Calls()[2]);
  EXPECT_EQ(calls[2].kind, DrawCall::Kind::PopClip);

  // From the start to the end: the very same frame.
  replayed.Begin({100, 100});
  frame.Replay(replayed, 0, frame.Calls().size());
  EXPECT_EQ(FrameRecord::FirstDifference(replayed, frame), std::nullopt);
}

}  // namespace
}  // namespace Tollvane
