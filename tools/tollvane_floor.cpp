// The floors the game is held against: bare SDL programs that open a window of the game's size and show one
// picture through SDL_image. Their debug lines say what they present in the words of the game's own.
//
//   tollvane_floor PICTURE             shows the picture once and waits to be closed: the floor of the game's
//                                      start and memory; its debug line says when the first frame was presented.
//   tollvane_floor --breathe PICTURE   shows the picture under one full-screen layer whose alpha breathes as the
//                                      crisis breath of the day-20 main page does, drawn at 30 frames a second
//                                      until closed: the floor of a page in crisis. One debug line a frame.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string_view>

namespace {

// The crisis breath of the careful player's day-20 page: risk 3 in anger. The breath takes the vignette's tint
// and starts a little above the vignette's alpha (0.32 + 0.08, held to 0.36), then fades to 0.38 and back,
// 0.54 s each way, easing in and out along a sine.
struct Breath {
  std::uint8_t red, green, blue;
  double fromAlpha, toAlpha, seconds;
};
constexpr Breath kDayTwentyBreath{199, 36, 10, 0.36, 0.38, 0.54};  // the anger tint (0.78, 0.14, 0.04)
// The game may draw an effect that loops without end at 30 frames a second; the floor draws all thirty.
constexpr double kBreathFrameSeconds = 1.0 / 30.0;

// The game's own window rule: the largest 16:9 window within nine tenths of the desktop, at most 1600 wide.
// Written out again here rather than shared, so that the floor links SDL and nothing of the game's.
SDL_Rect GameWindowBounds() {
  SDL_Rect usable{0, 0, 1600, 900};
  SDL_GetDisplayUsableBounds(0, &usable);
  int width = std::min(1600, usable.w * 9 / 10);
  int height = width * 9 / 16;
  if (height > usable.h * 9 / 10) {
    height = usable.h * 9 / 10;
    width = height * 16 / 9;
  }
  return {usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2, width, height};
}

int Fail(const char* what) {
  std::fprintf(stderr, "[exception] floor: %s: %s\n", what, SDL_GetError());
  return 1;
}

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

/// The breath's alpha `seconds` after it began: there and back again, each way eased in and out along a sine.
double BreathAlpha(const Breath& breath, double seconds) {
  const double leg = std::fmod(seconds / breath.seconds, 2.0);
  const double share = leg <= 1 ? leg : 2 - leg;
  const double eased = -(std::cos(std::numbers::pi * share) - 1) / 2;
  return breath.fromAlpha + (breath.toAlpha - breath.fromAlpha) * eased;
}

void DrawFrame(SDL_Renderer& renderer, SDL_Texture& picture, const Breath* breath, double seconds) {
  SDL_RenderClear(&renderer);
  SDL_RenderCopy(&renderer, &picture, nullptr, nullptr);
  if (breath != nullptr) {
    const auto alpha = static_cast<std::uint8_t>(std::lround(255 * BreathAlpha(*breath, seconds)));
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer, breath->red, breath->green, breath->blue, alpha);
    SDL_RenderFillRect(&renderer, nullptr);
    SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
  }
  SDL_RenderPresent(&renderer);
}

/// Waits for the window to be closed.
void WaitForClose() {
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
  }
}

/// Draws the breath on the clock, a frame every thirtieth of a second, until the window is closed. A frame more
/// than a frame late is drawn at once and the next counted from it, so that a slow screen is not caught up in a
/// burst.
void BreatheUntilClosed(SDL_Renderer& renderer, SDL_Texture& picture, long presented) {
  const double start = Now();
  double next = start + kBreathFrameSeconds;
  SDL_Event event;
  while (true) {
    const double left = next - Now();
    const int milliseconds = left > 0 ? static_cast<int>(std::ceil(left * 1000)) : 0;
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
      if (event.type == SDL_QUIT) return;
      continue;
    }
    const double now = Now();
    if (now < next) continue;
    next = (now - next > kBreathFrameSeconds ? now : next) + kBreathFrameSeconds;
    DrawFrame(renderer, picture, &kDayTwentyBreath, now - start);
    std::fprintf(stderr, "[debug] floor frame %ld presented\n", ++presented);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool breathe = argc == 3 && std::string_view(argv[1]) == "--breathe";
  if (argc != 2 && !breathe) {
    std::fprintf(stderr, "usage: tollvane_floor [--breathe] PICTURE\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("no display");
  IMG_Init(IMG_INIT_WEBP);
  const SDL_Rect bounds = GameWindowBounds();
  SDL_Window* window = SDL_CreateWindow("棠溪垒", bounds.x, bounds.y, bounds.w, bounds.h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (window == nullptr) return Fail("no window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return Fail("no renderer");
  SDL_Texture* picture = IMG_LoadTexture(renderer, argv[argc - 1]);
  if (picture == nullptr) return Fail("no picture");
  // Drawn again every frame, the picture is drawn as the game draws its pictures: smoothed and blended.
  if (breathe) {
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  }

  DrawFrame(*renderer, *picture, breathe ? &kDayTwentyBreath : nullptr, 0);
  std::fprintf(stderr, "[debug] floor frame 1 presented\n");
  if (breathe) {
    BreatheUntilClosed(*renderer, *picture, 1);
  } else {
    WaitForClose();
  }
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return 0;
}
