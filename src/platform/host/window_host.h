#pragma once

#include <filesystem>
#include <memory>

#include "platform/host/frame_client.h"
#include "platform/host/sdl_painter.h"

namespace Tollvane {

struct WindowOptions {
  /// Fill the usable desktop instead of a 16:9 window that fits it with a margin.
  bool fillDesktop = false;
  /// The picture that the desktop shows for the window (PNG or WebP); none leaves the desktop's own.
  std::filesystem::path icon;
  /// A folder that may carry the game's faces; the system's are used for any it lacks.
  std::filesystem::path fontFolder;
};

/// The game's window titled 棠溪垒: resizable, at the display's full resolution, drawn only when something
/// changed, asleep otherwise.
class WindowHost {
 public:
  /// Opens the window. Throws Error{Unsupported} with a clear message when there is no display.
  explicit WindowHost(WindowOptions options = {});
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  SdlPainter& GetPainter();
  /// The text engine over the game's fonts; null when they are missing.
  const TextEngine* Text() const;

  /// Runs the loop until the window is closed. Textures that the client made go before the host does.
  void Run(FrameClient& client);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Tollvane
