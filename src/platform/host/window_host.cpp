/*
 * Opens the game's window, gives it a renderer and hands both to the frame loop. The private state
 * owns the SDL window and renderer beside the frames object that supplies the painter and text
 * engine; the frames are attached once the renderer exists and detached before it goes. Everything
 * is ready when the constructor returns, and Run then lasts until the loop ends.
 */
#include "platform/host/window_host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "core/error.h"
#include "core/log.h"
#include "platform/host/frame_loop.h"
#include "platform/host/sdl_frames.h"

namespace Tollvane {

namespace {

constexpr const char* kTitle = "棠溪垒";

SDL_Rect WindowBounds(const WindowOptions& options) {
  // These values stand when SDL cannot tell the desktop's bounds, as its result is not checked.
  SDL_Rect usable{0, 0, 1600, 900};
  SDL_GetDisplayUsableBounds(0, &usable);
  if (options.fillDesktop) return usable;
  // The reference screen is 16:9: the largest such window within nine tenths of the desktop, at most 1600 wide.
  int width = std::min(1600, usable.w * 9 / 10);
  // On a usable area of 1920 x 1040 this gives 1600 x 900, placed 160 from the left and 70 from
  // the top. On 1366 x 728 the width is 1229 and the height 691, past the limit of 655, so the
  // height decides and the window becomes 1164 x 655.
  int height = width * 9 / 16;
  if (height > usable.h * 9 / 10) {
    height = usable.h * 9 / 10;
    width = height * 16 / 9;
  }
  return {usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2, width, height};
}

// A missing icon costs the desktop its picture, not the game its start.
void SetIcon(SDL_Window& window, const std::filesystem::path& file) {
  if (file.empty()) return;
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (icon == nullptr) {
    Log::Warning("The window's icon cannot be read: " + file.string() + " (" + IMG_GetError() + ")");
    return;
  }
  SDL_SetWindowIcon(&window, icon);
  // SDL keeps its own copy of the icon, so the surface can be freed at once.
  SDL_FreeSurface(icon);
}

}  // namespace

struct WindowHost::State {
  SdlFrames frames;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  explicit State(const WindowOptions& options) : frames("", options.fontFolder) {
    const SDL_Rect bounds = WindowBounds(options);
    window = SDL_CreateWindow(kTitle, bounds.x, bounds.y, bounds.w, bounds.h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
      throw Error(ErrorKind::Unsupported, std::string("Cannot open the game's window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window, 640, 360);
    SetIcon(*window, options.icon);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is the fallback where no accelerated one can be made, so the game
    // still opens, without vsync being asked for.
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
      // The destructor does not run when a constructor throws, so the window must be destroyed
      // here by hand.
      SDL_DestroyWindow(window);
      throw Error(ErrorKind::Unsupported, std::string("Cannot draw in the game's window: ") + SDL_GetError());
    }
    frames.Attach(*renderer);
  }
  ~State() {
    // The frames let go of the renderer first, then the renderer goes before its window. The
    // frames object itself is a member and is destroyed after this body, when no renderer is left.
    frames.Detach();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  /// Device pixels per window point: above 1 on a high-density display.
  float PointsToPixels() const {
    int points = 0;
    int pixels = 0;
    int height = 0;
    SDL_GetWindowSize(window, &points, &height);
    SDL_GetRendererOutputSize(renderer, &pixels, &height);
    // A window 1600 points wide with 3200 pixels of output gives 2. A width of 0 gives 1 rather
    // than a division by zero.
    return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
  }
};

WindowHost::WindowHost(WindowOptions options) : state_(std::make_unique<State>(options)) {}

// Defined here because the unique_ptr needs the complete State to delete it.
WindowHost::~WindowHost() = default;

SdlPainter& WindowHost::GetPainter() {
  return state_->frames.GetPainter();
}

const TextEngine* WindowHost::Text() const {
  return state_->frames.Text();
}

void WindowHost::Run(FrameClient& client) {
  // The client learns the drawable's size before the loop starts, so its first frame can already
  // be laid out for it.
  client.Resize(GetPainter().Size());
  const FrameLoopRun run =
      RunFrameLoop(state_->frames, client,
                   {.renderer = *state_->renderer, .pointsToPixels = [this] { return state_->PointsToPixels(); }});
  Log::Debug("Tollvane window closed after " + std::to_string(run.presented) + " frames");
}

}  // namespace Tollvane
