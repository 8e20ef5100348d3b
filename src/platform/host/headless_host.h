#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/frame_client.h"
#include "platform/host/frame_loop.h"
#include "platform/host/sdl_painter.h"

namespace Tollvane {

/// The pixels of one drawn frame, rows top down, each 0xAARRGGBB.
struct FramePixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  Color At(int x, int y) const;
};

/// How many pixels two frames differ in; all of them when the frames differ in size.
std::size_t PixelsApart(const FramePixels& a, const FramePixels& b);

/// The game's loop without a display, on a clock that the caller steps (or the real one): for tests and tools. Input
/// goes into the same event queue and through the same translation as a window's, and it draws only the frames asked
/// for.
class HeadlessHost {
 public:
  /// A drawable of `width` x `height` device pixels. Throws Error{Unsupported} when SDL cannot start.
  HeadlessHost(int width, int height);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  /// The painter: for textures of the client's pictures, and for drawing.
  SdlPainter& GetPainter();
  /// The text engine over the system fonts; null when they are missing.
  const TextEngine* Text() const;

  /// Runs `client` from now on; it is told the drawable's size at once. Textures that it made with the painter
  /// go before the host does.
  void Start(FrameClient& client);
  /// Moves the clock on by `seconds` in frames of a sixtieth of a second, each heard the queued input after its
  /// step, as the window's loop does.
  void Step(double seconds);
  /// Runs the client for `seconds` of the real clock through the window's own loop, which sleeps until the
  /// client is due and draws only what changed; it ends sooner at a close request.
  FrameLoopRun RunFor(double seconds);
  /// Presses and releases the left button at a point of the drawable (device pixels), as a mouse click would,
  /// and runs one frame.
  void Tap(Vec2 devicePoint);
  /// Presses the left button at `from`, moves it to `to` in `moves` frames of a sixtieth of a second, and releases
  /// it there, each through the event queue as a mouse's would; the press and the release each run a frame too.
  void Drag(Vec2 from, Vec2 to, int moves);
  /// Turns the wheel over a point, and runs one frame.
  void Scroll(Vec2 devicePoint, float notches);
  /// Presses the back key, and runs the frame that hears it and the next, in which the key went down.
  void PressBack();
  /// Presses F4, with Alt held or not, into the event queue as keys that no window manager caught; the next frame
  /// hears them.
  void QueueF4(bool withAlt);
  /// The mouse leaves the window, and one frame runs.
  void PointerLeaves();
  /// Resizes the drawable to `width` x `height` device pixels, as a player resizes a window: the client hears
  /// the new size in the frame that this runs.
  void Resize(int width, int height);

  /// Draws the current frame and writes it as a PNG file. Throws Error{Io} when it cannot be written.
  void SaveFrame(const std::string& path);
  /// Draws the current frame and gives its pixels.
  FramePixels DrawFrame();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Tollvane
