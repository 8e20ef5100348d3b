#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/host/frame_client.h"
#include "platform/host/sdl_painter.h"
#include "platform/text/text_layout.h"

struct SDL_Renderer;

namespace Tollvane {

/// What one hand-over of SDL's queued events brought.
struct Delivered {
  bool quit = false;        ///< the window was asked to close
  bool lostPixels = false;  ///< resized, uncovered or its render targets lost: the window must be drawn again
  bool input = false;       ///< the client heard something: the pointer, the wheel, the back key or a new size
};

/// The part of the loop that the window's host and the headless host share: SDL and its picture decoders, the
/// game's fonts, the painter, and the translation of SDL's events into the client's input.
class SdlFrames {
 public:
  /// Starts SDL with the video driver given ("dummy" for no display; empty: the platform's own), with the faces
  /// in `fontFolder` when it holds them, else the system's. Throws Error{Unsupported} with SDL's reason when it
  /// cannot start.
  explicit SdlFrames(const std::string& videoDriver, const std::filesystem::path& fontFolder = {});
  ~SdlFrames();
  SdlFrames(const SdlFrames&) = delete;
  SdlFrames& operator=(const SdlFrames&) = delete;

  /// Makes the painter over a renderer that the host made; the renderer outlives it.
  void Attach(SDL_Renderer& renderer);
  /// Lets the painter and its textures go, before the renderer does.
  void Detach();
  SdlPainter& GetPainter() { return *painter_; }
  /// The text engine over the game's fonts, or null when they could not be read (logged once).
  const TextEngine* Text() const { return text_.get(); }

  /// Whether a close request waits in the queue (the window's close, or Alt+F4 that reached the window), so that
  /// the loop can end before it steps again. The queue is left as it was.
  bool CloseWaiting() const;
  /// Hands every queued event to the client. `pointsToPixels` turns window points into device pixels.
  Delivered Deliver(FrameClient& client, float pointsToPixels);
  /// Clears, lets the client draw, and leaves the frame on the renderer for presenting or reading.
  void Draw(FrameClient& client);

 private:
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<SdlPainter> painter_;
  Vec2 lastPointer_;
};

/// Puts a press and a release of the left button at a point of the window (points) into SDL's event queue, as a
/// mouse click would: the next frame's input hands it to the client. A host must be alive.
void QueueClick(Vec2 point);
/// Puts a press (`down`) or a release of the left button at a point of the window into SDL's event queue.
void QueueButton(Vec2 point, bool down);
/// Puts a move of the mouse to a point of the window, with the left button held, into SDL's event queue.
void QueueHeldMotion(Vec2 point);
/// Puts a press of the back key (Escape on a desktop) into SDL's event queue.
void QueueBack();
/// Puts a press of F4, with Alt held or not, into SDL's event queue, as keys that no window manager caught.
void QueueF4(bool withAlt);

}  // namespace Tollvane
