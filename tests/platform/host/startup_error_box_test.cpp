/*
 * Draws the error box on a headless host and compares pixels on both sides of its edges, once with
 * the host's text and once with none.
 */
#include "platform/host/startup_error_box.h"

#include <gtest/gtest.h>

#include "platform/host/drawing_client.h"
#include "platform/host/headless_host.h"

namespace Tollvane {
namespace {

TEST(StartupErrorBox, LiesAt20By20AcrossTheWidthLess40And160HighWithTheErrorInWhite) {
  HeadlessHost host(640, 360);
  DrawingClient client;
  host.Start(client);
  StartupErrorBox box;
  client.draw = [&](Painter& painter) {
    box.Draw(painter, host.Text(), "InvalidOperation: Tollvane config requires initialGameState.");
  };
  const FramePixels frame = host.DrawFrame();
  const Color inside = frame.At(22, 178);
  EXPECT_GT(inside.a, 0);
  // On a 640 x 360 frame the box covers x from 20 up to 620 and y from 20 up to 180. Each pair
  // takes the last pixel on one side of an edge and the first on the other.
  EXPECT_NE(frame.At(22, 178), frame.At(19, 178));
  EXPECT_NE(frame.At(619, 21), frame.At(620, 21));
  EXPECT_NE(frame.At(300, 179), frame.At(300, 180));
  EXPECT_EQ(frame.At(19, 19), (Color{0, 0, 0, 1}));

  int white = 0;
  int lowestWhite = 0;
  for (int y = 20; y < 180; ++y) {
    for (int x = 20; x < 620; ++x) {
      const Color c = frame.At(x, y);
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) {
        ++white;
        // Rows are visited from top to bottom, so the last one stored is the lowest.
        lowestWhite = y;
      }
    }
  }
  EXPECT_GT(white, 100);
  // Two lines: the heading and the error below it.
  EXPECT_GT(lowestWhite, 60);
}

TEST(StartupErrorBox, WithoutAFontThePlainBoxStillShows) {
  HeadlessHost host(300, 200);
  DrawingClient client;
  host.Start(client);
  StartupErrorBox box;
  client.draw = [&box](Painter& painter) { box.Draw(painter, nullptr, "IoError: fonts missing"); };
  const FramePixels frame = host.DrawFrame();
  // Row 100 is within the box, row 190 below its end at 180.
  EXPECT_NE(frame.At(100, 100), (Color{0, 0, 0, 1}));
  EXPECT_EQ(frame.At(100, 190), (Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace Tollvane
