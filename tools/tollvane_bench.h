#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/storage_folders.h"
#include "platform/ui/painter.h"

namespace Tollvane {

constexpr std::string_view kApplication = "tollvane";
// A season takes about 500 taps; the screens offering nothing for ten looks in a row is a screen with no way on.
constexpr int kTapBudget = 1200;
constexpr int kPatience = 10;

/// A fresh folder of the player's own, removed with what the season saved in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const Path& Get() const { return path_; }

 private:
  Path path_;
};

/// The game's assets beside this program, and a player's folder given outright.
StorageFolders GameFoldersWith(const Path& player);

/// Spread of a set of timings in milliseconds, by nearest rank.
struct Spread {
  int count = 0;
  double min = 0, p50 = 0, p99 = 0, max = 0;
};
Spread SpreadOf(std::vector<double> milliseconds);

/// Counts what the UI asks of the painter and draws nothing: the draw calls of a frame with rasterising set aside.
class DrawCallCounter final : public Painter {
 public:
  explicit DrawCallCounter(Vec2 size) : size_(size) {}
  Vec2 Size() const override { return size_; }
  void Fill(const Placement&, Color) override { ++fills; }
  void DrawTexture(const Texture&, const Rect&, const Placement&, Color) override { ++textures; }
  void DrawText(const TextLayout& layout, const Placement&, const TextPaint&, int) override;
  void PushClip(const Rect&) override { ++clips; }
  void PopClip() override {}

  int Calls() const { return fills + textures + texts + clips; }

  int fills = 0, textures = 0, texts = 0, glyphs = 0, clips = 0;

 private:
  Vec2 size_;
};

/// One tap of a tapped season and its frame: the tap through the rules, the save and the screens' refresh, then
/// the frame's draw calls.
struct TimedTap {
  int index = 0;  ///< counted from the season's first tap
  int day = 0;
  std::string path;
  double milliseconds = 0;
};

/// One frame while the player looks at the screen after a tap: update, layout and draw calls.
struct TimedFrame {
  int index = 0;  ///< counted from the season's first frame
  int day = 0;
  std::string afterTap;
  double milliseconds = 0;
  double updateMilliseconds = 0;  ///< of the above, the update and layout; the rest is the draw calls
  int drawCalls = 0, glyphs = 0;
};

struct TappedSeasonTimes {
  std::vector<TimedTap> taps;
  std::vector<TimedFrame> frames;
  bool ended = false;
  int lastDay = 0;
};

/// The careful player's tapped season of `seed`, every tap and every frame after it timed, in a player's folder
/// of its own that goes afterwards.
TappedSeasonTimes TimeTappedSeason(int seed);

/// Frames of the page on the morning of `day` of the careful player's season of `seed`, with nothing but the
/// crisis breath moving, a thirtieth of a second apart, headless on the software renderer. Each is timed as the
/// host draws it and reads it back: whole, then with the still page laid down from the kept picture; and
/// written down and compared alone, as a host asks before it draws.
struct CrisisFrameTimes {
  bool reached = false;
  std::vector<double> whole, kept, written;
  /// Of the last frame from the kept picture: calls laid down from it, calls drawn.
  std::size_t keptCalls = 0, drawnCalls = 0;
};
CrisisFrameTimes TimeCrisisFrames(int seed, int day);

/// Taps the careful player's season of `seed` into the player's folder of the environment until the morning of
/// `day`, where the game has saved it. False when the season never got there.
bool TapSaveToDay(int seed, int day);

/// The careful player's tapped season of `seed` in the game's real window, from a fresh player's folder of its
/// own to the ending, with the debug lines shown; says at debug level when it got there, and leaves the window
/// open until it is closed. False when it got stuck.
bool TapSeasonInWindow(int seed);

}  // namespace Tollvane
