#include <cstdio>

// The application object takes over here once it stands; until then the game says so and leaves.
int main() {
  std::fputs("棠溪垒: the game is not playable yet.\n", stderr);
  return 1;
}
