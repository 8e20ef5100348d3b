#pragma once

#include <functional>
#include <limits>

#include "platform/host/frame_client.h"

struct SDL_Renderer;

namespace Tollvane {

class SdlFrames;

/// How a loop runs: where it presents, how window points become device pixels, and for how long.
struct FrameLoopSetup {
  SDL_Renderer& renderer;
  std::function<float()> pointsToPixels;
  /// Seconds of the real clock after which the loop returns although the window stays open.
  double seconds = std::numeric_limits<double>::infinity();
  /// A new window shows nothing until it is drawn; pixels that nobody sees need not be.
  bool drawFirst = true;
};

/// What a run of the loop did.
struct FrameLoopRun {
  long presented = 0;
  bool closed = false;  ///< the window was asked to close
};

/// The game's loop on the real clock, for the window and for a headless run alike. It sleeps until input comes or
/// the client is due, moves time on by what really passed, hands over the input and settles it, and then asks the
/// client whether the frame differs from the last one drawn; it draws and presents only then, or when the window
/// lost its pixels, and never twice within the client's frame interval (a sixtieth of a second at most while
/// input waits for its answer). A close request ends it at once, before another step.
FrameLoopRun RunFrameLoop(SdlFrames& frames, FrameClient& client, const FrameLoopSetup& setup);

}  // namespace Tollvane
