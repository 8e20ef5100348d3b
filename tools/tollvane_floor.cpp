// The floor the game's start and memory are held against: a bare SDL program that opens a window of the game's
// size, shows one picture through SDL_image and waits to be closed. Its debug line says when the first frame was
// presented, in the words of the game's own debug lines.
//
//   tollvane_floor PICTURE

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tollvane_floor PICTURE\n");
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
  SDL_Texture* picture = IMG_LoadTexture(renderer, argv[1]);
  if (picture == nullptr) return Fail("no picture");

  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, picture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "[debug] floor frame 1 presented\n");

  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
  }
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return 0;
}
