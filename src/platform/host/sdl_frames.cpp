#include "platform/host/sdl_frames.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>

#include "core/error.h"
#include "core/log.h"

namespace Tollvane {

namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Hosts that are alive: SDL and its picture decoders stop with the last of them, so that a test may keep two.
int gLiveHosts = 0;

std::unique_ptr<TextEngine> OpenFonts(const std::filesystem::path& folder) {
  try {
    return std::make_unique<TextEngine>(FontPathIn(folder, FontWeight::Regular), FontPathIn(folder, FontWeight::Bold));
  } catch (const Error& error) {
    Log::Exception("The game's fonts are missing; no text will show", error);
    return nullptr;
  }
}

Vec2 InPixels(int x, int y, float pointsToPixels) {
  return {static_cast<float>(x) * pointsToPixels, static_cast<float>(y) * pointsToPixels};
}

bool IsBackKey(SDL_Keycode key) {
  return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

// Alt+F4 is the desktop's close. The window manager turns it into a close request, but now and then the keys reach
// the window itself instead (and where there is no window manager they always do): a close must be answered.
bool IsCloseChord(const SDL_Keysym& key) {
  return key.sym == SDLK_F4 && (key.mod & KMOD_ALT) != 0;
}

void PushButton(Uint32 type, Vec2 point) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = static_cast<Sint32>(point.x);
  event.button.y = static_cast<Sint32>(point.y);
  SDL_PushEvent(&event);
}

void PushKeyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 modifiers) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = sym;
  key.key.keysym.scancode = scancode;
  key.key.keysym.mod = modifiers;
  SDL_PushEvent(&key);
}

}  // namespace

void QueueClick(Vec2 point) {
  PushButton(SDL_MOUSEBUTTONDOWN, point);
  PushButton(SDL_MOUSEBUTTONUP, point);
}

void QueueButton(Vec2 point, bool down) {
  PushButton(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, point);
}

void QueueHeldMotion(Vec2 point) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.state = SDL_BUTTON_LMASK;
  motion.motion.x = static_cast<Sint32>(point.x);
  motion.motion.y = static_cast<Sint32>(point.y);
  SDL_PushEvent(&motion);
}

void QueueBack() {
  PushKeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE);
}

void QueueF4(bool withAlt) {
  if (withAlt) PushKeyDown(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
  PushKeyDown(SDLK_F4, SDL_SCANCODE_F4, withAlt ? KMOD_LALT : KMOD_NONE);
}

SdlFrames::SdlFrames(const std::string& videoDriver, const std::filesystem::path& fontFolder) {
  if (!videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver.c_str());
  // A click that brings the window forward is also a click on what lies under the pointer.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    throw Error(ErrorKind::Unsupported, std::string("No display to open the game's window on (") + SDL_GetError() +
                                            "). The game needs a desktop to show its window on.");
  }
  // Without a display SDL falls back to drivers that show nothing; a window there would run unseen for ever.
  const std::string chosen = SDL_GetCurrentVideoDriver();
  if (videoDriver.empty() && (chosen == "offscreen" || chosen == "dummy" || chosen == "evdev")) {
    SDL_QuitSubSystem(kSubsystems);
    throw Error(ErrorKind::Unsupported,
                "No display to open the game's window on. The game needs a desktop to show its window on.");
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP | IMG_INIT_JPG);
  ++gLiveHosts;
  text_ = OpenFonts(fontFolder);
}

SdlFrames::~SdlFrames() {
  painter_.reset();
  SDL_QuitSubSystem(kSubsystems);
  if (--gLiveHosts == 0) {
    IMG_Quit();
    SDL_Quit();
  }
}

void SdlFrames::Attach(SDL_Renderer& renderer) {
  painter_ = std::make_unique<SdlPainter>(renderer, text_.get());
}

void SdlFrames::Detach() {
  painter_.reset();
}

bool SdlFrames::CloseWaiting() const {
  SDL_PumpEvents();
  if (SDL_HasEvent(SDL_QUIT)) return true;
  std::array<SDL_Event, 64> keys{};
  const int count = SDL_PeepEvents(keys.data(), static_cast<int>(keys.size()), SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
  return std::any_of(keys.begin(), keys.begin() + std::max(0, count),
                     [](const SDL_Event& key) { return IsCloseChord(key.key.keysym); });
}

Delivered SdlFrames::Deliver(FrameClient& client, float pointsToPixels) {
  Delivered delivered;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        delivered.quit = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // What the kept picture held is gone with the renderer's textures; the next frame draws whole.
        painter_->DropKept();
        delivered.lostPixels = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          client.Resize(painter_->Size());
          delivered.input = true;
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED)
          delivered.lostPixels = true;
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
          client.Pointer({.action = PointerAction::Gone, .position = lastPointer_});
          delivered.input = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        lastPointer_ = InPixels(event.button.x, event.button.y, pointsToPixels);
        client.Pointer({.action = event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release,
                        .position = lastPointer_});
        // A lifted finger leaves nothing under it, unlike a mouse that stays where it was.
        if (event.type == SDL_MOUSEBUTTONUP && event.button.which == SDL_TOUCH_MOUSEID)
          client.Pointer({.action = PointerAction::Gone, .position = lastPointer_});
        delivered.input = true;
        break;
      case SDL_MOUSEMOTION:
        lastPointer_ = InPixels(event.motion.x, event.motion.y, pointsToPixels);
        client.Pointer({.action = PointerAction::Move, .position = lastPointer_});
        delivered.input = true;
        break;
      case SDL_MOUSEWHEEL:
        client.Wheel(lastPointer_, event.wheel.preciseY);
        delivered.input = true;
        break;
      case SDL_KEYDOWN:
        if (IsCloseChord(event.key.keysym)) delivered.quit = true;
        if (IsBackKey(event.key.keysym.sym) && event.key.repeat == 0) {
          client.Back();
          delivered.input = true;
        }
        break;
      default:
        break;
    }
  }
  return delivered;
}

void SdlFrames::Draw(FrameClient& client) {
  painter_->Clear(kBlack);
  client.Draw(*painter_);
}

}  // namespace Tollvane
