/*
 * Runs a frame client without a display by feeding synthetic events through SDL's queue, so input
 * takes the same path as a window's. Start has to come first, since until a client is set a frame
 * does nothing and queued events stay queued. Most input calls push their events and then run a
 * frame of zero seconds, which delivers them without moving time. Stepping never draws; a picture
 * is made on request from the hidden window's renderer, while RunFor hands the same client to the
 * real-clock loop.
 */
#include "platform/host/headless_host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "core/error.h"
#include "platform/host/frame_loop.h"
#include "platform/host/sdl_frames.h"

namespace Tollvane {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

// The frames member is constructed before the window and destroyed after the destructor's body, so
// it outlives both the window and the renderer.
struct HeadlessHost::State {
  // SDL's dummy video driver: its event queue and its hidden windows serve without a display.
  SdlFrames frames{"dummy"};
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  FrameClient* client = nullptr;

  // A hidden window drawn by the software renderer, so that a resize reaches the client as a real window's does.
  State(int width, int height) {
    window = SDL_CreateWindow("Tollvane", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    renderer = window == nullptr ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
      // A constructor that throws never reaches its destructor, so a window already made is
      // destroyed here.
      if (window != nullptr) SDL_DestroyWindow(window);
      throw Error(ErrorKind::Unsupported, std::string("Cannot draw without a display: ") + SDL_GetError());
    }
    frames.Attach(*renderer);
  }
  ~State() {
    // Detached while the renderer still exists, because the frames member lives on past this body.
    frames.Detach();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // As the window's loop does: time moves on first, then the input is heard and settled.
  void Frame(double seconds) {
    if (client == nullptr) return;
    client->Advance(seconds);
    if (frames.Deliver(*client, 1).input) client->Settle();
  }

  // The drawn frame as 0xAARRGGBB rows: the window's own pixels carry no alpha, and read back opaque.
  FramePixels Draw() {
    if (client != nullptr) {
      frames.Draw(*client);
    } else {
      frames.GetPainter().Clear({0, 0, 0, 1});
    }
    // SDL may batch its draw commands, so they are carried out before the pixels are read.
    SDL_RenderFlush(renderer);
    FramePixels frame;
    SDL_GetRendererOutputSize(renderer, &frame.width, &frame.height);
    frame.argb.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.argb.data(),
                         frame.width * static_cast<int>(sizeof(std::uint32_t)));
    return frame;
  }
};

HeadlessHost::HeadlessHost(int width, int height) : state_(std::make_unique<State>(width, height)) {}

HeadlessHost::~HeadlessHost() = default;

SdlPainter& HeadlessHost::GetPainter() {
  return state_->frames.GetPainter();
}

const TextEngine* HeadlessHost::Text() const {
  return state_->frames.Text();
}

// The client is borrowed, not owned, and must live as long as frames are run or drawn.
void HeadlessHost::Start(FrameClient& client) {
  state_->client = &client;
  client.Resize(GetPainter().Size());
}

void HeadlessHost::Step(double seconds) {
  // The last frame takes what is left: 0.04 s runs as two frames of 1/60 s and one of about 0.0067
  // s. The small threshold keeps rounding residue from adding a frame, and zero seconds runs none.
  for (double left = seconds; left > 1e-9; left -= kFrameSeconds) {
    state_->Frame(std::min(left, kFrameSeconds));
  }
}

FrameLoopRun HeadlessHost::RunFor(double seconds) {
  if (state_->client == nullptr) return {};
  return RunFrameLoop(
      state_->frames, *state_->client,
      {.renderer = *state_->renderer, .pointsToPixels = [] { return 1.0f; }, .seconds = seconds, .drawFirst = false});
}

void HeadlessHost::Tap(Vec2 devicePoint) {
  QueueClick(devicePoint);
  state_->Frame(0);
}

void HeadlessHost::Drag(Vec2 from, Vec2 to, int moves) {
  QueueButton(from, true);
  state_->Frame(0);
  // With four moves the pointer stops at 0.25, 0.5, 0.75 and 1 of the way, taking 4/60 s; with
  // none, only the release happens at the end point.
  for (int i = 1; i <= moves; ++i) {
    const float along = static_cast<float>(i) / static_cast<float>(moves);
    QueueHeldMotion(from + (to - from) * along);
    state_->Frame(kFrameSeconds);
  }
  QueueButton(to, false);
  state_->Frame(0);
}

void HeadlessHost::Scroll(Vec2 devicePoint, float notches) {
  // The wheel event is given no position here, so a motion queued ahead of it tells where the
  // pointer is.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = static_cast<Sint32>(devicePoint.x);
  motion.motion.y = static_cast<Sint32>(devicePoint.y);
  SDL_PushEvent(&motion);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = static_cast<Sint32>(notches);
  wheel.wheel.preciseY = notches;
  SDL_PushEvent(&wheel);
  state_->Frame(0);
}

void HeadlessHost::PressBack() {
  QueueBack();
  state_->Frame(0);
  // The key goes down in the frame after the one that heard it.
  state_->Frame(0);
}

void HeadlessHost::QueueF4(bool withAlt) {
  // Qualified to reach the free function; the bare name would call this member again without end.
  Tollvane::QueueF4(withAlt);
}

void HeadlessHost::PointerLeaves() {
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  SDL_PushEvent(&leave);
  state_->Frame(0);
}

void HeadlessHost::Resize(int width, int height) {
  SDL_SetWindowSize(state_->window, width, height);
  state_->Frame(0);
}

void HeadlessHost::SaveFrame(const std::string& path) {
  FramePixels frame = state_->Draw();
  // The surface borrows the frame's pixels, so the frame must outlive it, and freeing the surface
  // leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.argb.data(), frame.width, frame.height, 32,
                                                            frame.width * static_cast<int>(sizeof(std::uint32_t)),
                                                            SDL_PIXELFORMAT_ARGB8888);
  const bool saved = surface != nullptr && IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) throw Error(ErrorKind::Io, "Cannot write the frame " + path + ": " + IMG_GetError());
}

FramePixels HeadlessHost::DrawFrame() {
  return state_->Draw();
}

Color FramePixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::uint32_t pixel =
      argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  // For 0xFF336699 the shifts by 16, 8 and 0 give 51, 102 and 153, so red 0.2, green 0.4 and blue
  // 0.6, with alpha 1.
  auto component = [pixel](int shift) { return static_cast<float>((pixel >> shift) & 0xFFu) / 255.0f; };
  return {component(16), component(8), component(0), component(24)};
}

std::size_t PixelsApart(const FramePixels& a, const FramePixels& b) {
  if (a.width != b.width || a.height != b.height) return std::max(a.argb.size(), b.argb.size());
  std::size_t apart = 0;
  for (std::size_t i = 0; i < a.argb.size(); ++i)
    apart += a.argb[i] != b.argb[i];
  return apart;
}

}  // namespace Tollvane
