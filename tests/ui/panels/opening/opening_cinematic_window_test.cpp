/*
 * Plays the opening inside a whole game that the tests step by hand, and checks that however it
 * ends, it closes and completes exactly once. The fixture opens the window, swaps its video for a
 * scripted one or a short clip, and then starts it. A scripted test sets the video's next event
 * and steps the game so that the event is delivered. What happened is read from the window's
 * parts, the completion counter, the flags of the run and the save in a temporary folder.
 */
#include "ui/panels/opening/opening_cinematic_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/audio_manager.h"
#include "app/save_manager.h"
#include "app/tollvane_app.h"
#include "core/error.h"
#include "core/log.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/host/headless_host.h"
#include "platform/media/audio_device.h"
#include "platform/media/video_fixture.h"
#include "platform/media/video_player.h"
#include "platform/storage/storage_folders.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/screen_parts.h"

namespace Tollvane {
namespace {

/// A video that does what the test tells it, one event a frame.
class ScriptedVideo final : public OpeningVideo {
 public:
  // One event at most waits in next. Tick takes it out as it delivers it, so a test must set it
  // again for each event and step the game afterwards.
  enum class Next { Nothing, Prepared, Finished, Failed };
  Next next = Next::Nothing;
  int prepares = 0;
  int plays = 0;
  std::filesystem::path file;
  VideoFrame picture;

  void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  // The count and the path let tests see what the window asked for. Nothing is prepared until a
  // test scripts it, which is how a prepare that never ends is played.
  void Prepare(const std::filesystem::path& path) override {
    ++prepares;
    file = path;
    prepared_ = false;
  }
  void Play() override { ++plays; }
  // Stopping also drops an event that is still waiting, so it can't reach the window on a later
  // frame.
  void Stop() override { next = Next::Nothing; }
  bool IsPrepared() const override { return prepared_; }
  bool IsPlaying() const override { return plays > 0; }
  const VideoFrame* Picture() const override { return &picture; }
  void Tick(float) override {
    // The event is cleared before its handler runs. If it were cleared afterwards, an event set
    // during the handler would be lost.
    const Next now = std::exchange(next, Next::Nothing);
    if (now == Next::Prepared) {
      // Set before the call, so that a handler asking IsPrepared() already gets true.
      prepared_ = true;
      // The handler is copied to a local and called from there, so it stays alive even if the call
      // replaces the stored handlers.
      if (auto prepared = handlers_.prepared) prepared();
    } else if (now == Next::Finished) {
      if (auto finished = handlers_.finished) finished();
    } else if (now == Next::Failed) {
      if (auto failed = handlers_.failed) failed("no such file");
    }
  }

 private:
  Handlers handlers_;
  bool prepared_ = false;
};

/// The platform's player, handed a clip of the test's in place of the opening, which the game does not ship.
class ClipInPlace final : public OpeningVideo {
 public:
  ClipInPlace(std::unique_ptr<OpeningVideo> player, std::filesystem::path clip)
      : player_(std::move(player)), clip_(std::move(clip)) {}

  void SetHandlers(Handlers handlers) override { player_->SetHandlers(std::move(handlers)); }
  // The path asked for is ignored and the test's clip prepared in its place; the other calls go
  // straight to the player this object owns.
  void Prepare(const std::filesystem::path&) override { player_->Prepare(clip_); }
  void Play() override { player_->Play(); }
  void Stop() override { player_->Stop(); }
  bool IsPrepared() const override { return player_->IsPrepared(); }
  bool IsPlaying() const override { return player_->IsPlaying(); }
  const VideoFrame* Picture() const override { return player_->Picture(); }
  void Tick(float deltaTime) override { player_->Tick(deltaTime); }

 private:
  std::unique_ptr<OpeningVideo> player_;
  std::filesystem::path clip_;
};

struct OpeningTest : ::testing::Test {
  // Declared before the game because the game's storage points into it: members are destroyed in
  // reverse order, so the game is gone before its folder is.
  TemporaryFolder player;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), nullptr};
  int completions = 0;

  template <class T>
  T& Get(std::string_view path) const {
    // The window is looked up by its path in the scene on each call. If it isn't there, the error
    // names the cause, where a null root would crash.
    GameObject* root = game.Find("System/OpeningCinematicWindow");
    if (!root) throw Error(ErrorKind::InvalidOperation, "the opening has never opened");
    return RequirePart<T>(*root, path);
  }
  bool IsOpen() const { return game.App().UI().IsOpen<OpeningCinematicWindow>(); }
  const GameState& State() const { return game.App().Game().Game().State(); }
  // The flag is counted, not just looked for, so that a second copy added by a later ending shows
  // up as 2.
  int SeenFlags() const {
    return static_cast<int>(
        std::count(State().flags.begin(), State().flags.end(), OpeningCinematicWindow::CinematicCompletedFlag));
  }
  std::string Title() const { return Get<Text>("TitleText").GetText(); }
  /// Opens the opening with a scripted video in place of the platform's player, counting its completions.
  ScriptedVideo& StartWithScriptedVideo(bool forceReplay = false) {
    auto video = std::make_unique<ScriptedVideo>();
    // The reference is taken before ownership moves to the window. It is good only as long as the
    // window keeps this video, and some tests use it after the opening has closed.
    ScriptedVideo& scripted = *video;
    StartWith(std::move(video), forceReplay);
    return scripted;
  }
  void StartWith(std::unique_ptr<OpeningVideo> video, bool forceReplay = false) {
    // The order matters: the window must exist before it can be given a video, and the video must
    // be in place before Play has it prepared.
    auto& window = game.App().UI().Open<OpeningCinematicWindow>(OpeningCinematicArgs{nullptr, true});
    window.UseVideo(std::move(video));
    OpeningCinematicWindow::Play(
        game.App(), [this] { ++completions; }, forceReplay);
  }
};

TEST_F(OpeningTest, WithoutAVideoFileTheIllustratedPagesPlayAndCompleteOnceAfterThem) {
  OpeningCinematicWindow::Play(
      game.App(), [this] { ++completions; }, false);
  game.Step(0.5);
  EXPECT_EQ(Title(), "棠溪垒");
  game.Step(4.2);
  EXPECT_EQ(Title(), "二十四日");
  game.Step(4.8);
  EXPECT_EQ(Title(), "阿笙看锅");
  const Image& art = Get<Image>("ArtImage");
  EXPECT_TRUE(art.preserveAspect) << "a guide's face keeps its proportions";
  game.Step(4.2);
  EXPECT_EQ(Title(), "贺半策看门");
  EXPECT_TRUE(art.preserveAspect);
  game.Step(4.2);
  EXPECT_EQ(Title(), "开寨");
  // The two guide portraits keep their proportions, but this page turns the setting off again;
  // without that reset its picture would inherit it from the page before.
  EXPECT_FALSE(art.preserveAspect);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(completions, 0);
  game.Step(4.2);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SeenFlags(), 1);
  // The save is read back from storage, which shows that the flag was written out and not just set
  // in the running game.
  const auto saved = game.App().Save().Load();
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(std::find(saved->flags.begin(), saved->flags.end(), OpeningCinematicWindow::CinematicCompletedFlag),
            saved->flags.end());
}

TEST_F(OpeningTest, TheVideoEndingCompletesOnceAndLaterEndingsAndSkipsDoNothing) {
  ScriptedVideo& video = StartWithScriptedVideo();
  EXPECT_EQ(video.prepares, 1);
  EXPECT_EQ(video.file.filename(), "opening.mp4");
  video.next = ScriptedVideo::Next::Prepared;
  game.Step(0.1);
  EXPECT_EQ(video.plays, 1);
  EXPECT_FALSE(Get<Text>("TitleText").Owner().ActiveSelf()) << "only the hint shows over it";
  // Five seconds is past the four allowed for preparing, so this would trigger the fallback if the
  // time limit were still running.
  game.Step(5.0);
  EXPECT_TRUE(IsOpen()) << "a prepared video is not timed out";
  video.next = ScriptedVideo::Next::Finished;
  game.Step(0.1);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SeenFlags(), 1);
  // A stray second ending after the window has closed must not raise the counter.
  video.next = ScriptedVideo::Next::Finished;
  game.Step(0.1);
  EXPECT_EQ(completions, 1);
}

TEST_F(OpeningTest, AVideoErrorFallsBackToThePagesWhichCompleteOnce) {
  ScriptedVideo& video = StartWithScriptedVideo();
  video.next = ScriptedVideo::Next::Failed;
  game.Step(0.5);
  EXPECT_EQ(Title(), "棠溪垒");
  EXPECT_TRUE(Get<Image>("ArtImage").Owner().ActiveSelf());
  ASSERT_TRUE(game.Tap("System/OpeningCinematicWindow/SkipButton"));
  EXPECT_FALSE(IsOpen());
  // Long enough for all five pages to run out, had the skip left them going.
  game.Step(22);
  EXPECT_EQ(completions, 1) << "the pages' own end must not complete a closed opening again";
  EXPECT_EQ(SeenFlags(), 1);
}

TEST_F(OpeningTest, APrepareThatNeverEndsFallsBackOnceAfterFourSecondsWithAWarning) {
  LogCapture log;
  // Counts the warning by its full text, so a change of wording in the window must be repeated
  // here. Counting also shows whether it is given again later.
  auto timeouts = [&log] {
    const auto warnings = log.Texts(LogLevel::Warning);
    return std::count(warnings.begin(), warnings.end(),
                      "Tollvane opening video prepare timed out; falling back to illustrated cinematic.");
  };
  ScriptedVideo& video = StartWithScriptedVideo();
  // The steps add up to 3.8 and then 4.2 seconds, one on each side of the four-second limit.
  game.Step(3.8);
  EXPECT_EQ(timeouts(), 0);
  game.Step(0.4);
  EXPECT_EQ(timeouts(), 1);
  EXPECT_EQ(Title(), "棠溪垒");
  game.Step(5);
  EXPECT_EQ(timeouts(), 1);
  // The late event comes when the pages are already showing; playing the video now would put two
  // openings on screen at once.
  video.next = ScriptedVideo::Next::Prepared;
  game.Step(0.1);
  EXPECT_EQ(video.plays, 0) << "a video prepared after the fallback is not played";
  game.PressBack();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(completions, 1);
}

TEST_F(OpeningTest, AReplaySetsNoFlagAndSavesNothing) {
  // A forced replay still calls the completion, since the caller has to go on, but leaves the run
  // and the storage as they were.
  ScriptedVideo& video = StartWithScriptedVideo(true);
  video.next = ScriptedVideo::Next::Finished;
  game.Step(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SeenFlags(), 0);
  EXPECT_FALSE(game.App().Save().HasSave());
}

TEST_F(OpeningTest, WhenSavingFailsEveryWayOfEndingStillMarksTheRunAndCompletesOnce) {
  // The player's folder becomes a plain file: nothing can be written under it any more.
  std::filesystem::remove_all(player.Path());
  // A file now stands where the folder was, so creating anything below that path fails. This is
  // done after the game has started, so only later saves are hit.
  std::ofstream(player.Path()) << "not a folder";
  LogCapture log;
  struct Ending {
    std::string_view how;
    std::function<void(ScriptedVideo&)> play;
  };
  // The three ways out are the normal end, the pages after an error and the back key. Each runs in
  // the same game, so the counter grows by one per round while the flag must stay at one.
  const std::vector<Ending> endings{{"the video's end",
                                     [this](ScriptedVideo& video) {
                                       video.next = ScriptedVideo::Next::Prepared;
                                       game.Step(0.1);
                                       video.next = ScriptedVideo::Next::Finished;
                                       game.Step(0.1);
                                     }},
                                    {"the pages after an error",
                                     [this](ScriptedVideo& video) {
                                       video.next = ScriptedVideo::Next::Failed;
                                       game.Step(22);
                                     }},
                                    {"the back key after a timeout", [this](ScriptedVideo&) {
                                       // Half a second past the limit for preparing, so the pages
                                       // are up when the back key is pressed.
                                       game.Step(4.5);
                                       game.PressBack();
                                     }}};
  for (std::size_t i = 0; i < endings.size(); ++i) {
    SCOPED_TRACE(endings[i].how);
    ScriptedVideo& video = StartWithScriptedVideo();
    endings[i].play(video);
    EXPECT_TRUE(game.App().Save().LastSaveFailed());
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(completions, static_cast<int>(i) + 1);
    EXPECT_EQ(SeenFlags(), 1);
    EXPECT_FALSE(game.Tap("System/OpeningCinematicWindow/SkipButton")) << "a closed opening offers no skip";
    // The back key on a closed opening must not complete it again, so the count is checked once
    // more after it.
    game.PressBack();
    EXPECT_EQ(completions, static_cast<int>(i) + 1);
  }
}

struct AutoPlayCase {
  int day;
  GamePhase phase;
  int timeSlot;
  bool seen;
  bool playing;
  bool batch;
  bool expected;
};

TEST(OpeningAutoPlay, OnlyAFreshRunningRunThatHasNotSeenItPlaysTheOpening) {
  // The first row meets every condition, and day 0 counts as fresh too. Each row after those
  // changes just one thing from the first: day, phase, slot, seen flag, not playing, batch. A
  // failure therefore names the condition that broke.
  for (const AutoPlayCase& c : {AutoPlayCase{1, GamePhase::DawnArrival, 0, false, true, false, true},
                                AutoPlayCase{0, GamePhase::DawnArrival, 0, false, true, false, true},
                                AutoPlayCase{2, GamePhase::DawnArrival, 0, false, true, false, false},
                                AutoPlayCase{1, GamePhase::DayAssignment, 0, false, true, false, false},
                                AutoPlayCase{1, GamePhase::DawnArrival, 1, false, true, false, false},
                                AutoPlayCase{1, GamePhase::DawnArrival, 0, true, true, false, false},
                                AutoPlayCase{1, GamePhase::DawnArrival, 0, false, false, false, false},
                                AutoPlayCase{1, GamePhase::DawnArrival, 0, false, true, true, false}}) {
    GameState state;
    state.day = c.day;
    state.phase = c.phase;
    state.timeSlot = c.timeSlot;
    if (c.seen) state.flags.emplace_back(OpeningCinematicWindow::CinematicCompletedFlag);
    EXPECT_EQ(OpeningCinematicWindow::ShouldAutoPlayState(&state, c.playing, c.batch), c.expected)
        << "day " << c.day << " slot " << c.timeSlot << (c.seen ? " seen" : "") << (c.batch ? " batch" : "");
  }
  // With no state at all the answer is no, even while playing and outside batch mode.
  EXPECT_FALSE(OpeningCinematicWindow::ShouldAutoPlayState(nullptr, true, false));
}

TEST_F(OpeningTest, ADecodedVideoReachesTheScreenThroughATextureTheSizeOfTheScreen) {
  const std::filesystem::path module = TOLLVANE_VIDEO_MODULE;
  ASSERT_TRUE(std::filesystem::exists(module)) << "the video decoder module is built with the game: " << module;
  TemporaryFolder clips;
  const std::filesystem::path clip = clips.Path() / "opening.mp4";
  // 20 pictures at 10 a second last two seconds, one for each colour.
  VideoFixture::WriteClip(clip, {.frameRate = 10, .pictures = 20});  // red for a second, then blue for one

  // Decoding runs on its own thread: real time between frames, and a generous while before giving up.
  Color centre{};
  // Draws a frame, reads the middle of the 1600 by 900 screen and stops at the first match, when
  // the opening closes or after 400 tries. The sleeps give the decoder at least four seconds of
  // real time, and the steps move the game on by about 6.7, well past the clip's two. The last
  // colour read stays in centre for the checks that follow.
  auto runUntil = [&](const std::function<bool(Color)>& seen) {
    for (int i = 0; i < 400 && IsOpen(); ++i) {
      centre = game.Host().DrawFrame().At(800, 450);
      if (seen(centre)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      game.Step(1.0 / 60);
    }
  };
  TextureRef firstTexture;
  // With the sound on the game's device, and without a device (no audio manager): the pictures alone.
  for (AudioDevice* device : {&game.App().Audio().Device(), static_cast<AudioDevice*>(nullptr)}) {
    SCOPED_TRACE(device ? "with sound" : "without a sound device");
    // Both rounds share one fixture, so the counter starts again for each.
    completions = 0;
    StartWith(std::make_unique<ClipInPlace>(MakePlayerOpeningVideo(device, module), clip));
    const RawImage& video = Get<RawImage>("VideoImage");
    ASSERT_NE(video.texture, nullptr);
    EXPECT_EQ(video.texture->Width(), 1600) << "the screen is wider than 1280";
    EXPECT_EQ(video.texture->Height(), 900) << "the screen is taller than 720";
    // Empty in the first round, so the comparison is made only in the second, when the window is
    // given a new player.
    if (firstTexture) {
      EXPECT_EQ(video.texture, firstTexture) << "a texture of the right size is kept";
    }
    firstTexture = video.texture;

    // The video shows through the shade (0.02, 0.01, 0, 0.48): its red comes out at about half strength.
    runUntil([](Color c) { return c.r > 0.4f; });
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.b, 0.1f);
    EXPECT_EQ(Get<Text>("HintText").GetText(), "点击跳过");
    runUntil([](Color c) { return c.b > 0.4f; });
    EXPECT_GT(centre.b, 0.4f) << "later pictures replace the first";
    EXPECT_LT(centre.r, 0.1f);
    // A test that is never met, so this waits for the opening to close by itself, or for the tries
    // to run out.
    runUntil([](Color) { return false; });
    EXPECT_FALSE(IsOpen()) << "the end of the video completes the opening";
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(OpeningTest, TheBandTheSealAndTheSkipButtonArePlainColourOverThePagesArt) {
  struct Plain {
    std::string_view part;
    Color color;
  };
  constexpr std::array kPlain{Plain{"LowerBand", {0, 0, 0, 0.76f}}, Plain{"TitleSeal", {0.80f, 0.05f, 0.02f, 0.70f}},
                              Plain{"SkipButton", {0.28f, 0.12f, 0.05f, 0.86f}}};
  // No completion is passed here: the callback is optional, at least for starting the opening and
  // showing its first page.
  OpeningCinematicWindow::Play(game.App(), nullptr, false);
  game.Step(0.5);
  ASSERT_EQ(Title(), "棠溪垒");
  EXPECT_NE(Get<Image>("ArtImage").sprite, nullptr) << "the page keeps its picture";
  for (const Plain& plain : kPlain) {
    SCOPED_TRACE(plain.part);
    const Image& image = Get<Image>(plain.part);
    // No sprite means the part is drawn in its colour alone; the art behind it keeps one, as
    // checked above.
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_EQ(image.color, plain.color);
  }
  EXPECT_EQ(Get<Text>("SkipButton/Label").GetText(), "跳过");
}

TEST(OpeningArt, MissingPicturesLeavePlainImagesAndAreNotComplainedOf) {
  // Every picture the opening shows: the five pages' art.
  constexpr std::array<std::string_view, 5> kGone{
      "Tollvane/Art/Scenes/workscene_wall", "Tollvane/Art/Scenes/workscene_gate",
      "Tollvane/Art/Portraits/Guides/guide_asheng", "Tollvane/Art/Portraits/Guides/guide_he_bance",
      "Tollvane/Art/Scenes/workscene_council"};
  // Both folders are declared before the game, so they outlive it. The assets are copied because
  // pictures are about to be deleted, and the source tree must stay whole.
  TemporaryFolder assets, player;
  std::filesystem::copy(std::filesystem::path(TOLLVANE_SOURCE_DIR) / "assets", assets.Path(),
                        std::filesystem::copy_options::recursive);
  // remove returns false when there was no such file, so a renamed or moved picture stops the test
  // here and can't let it pass with nothing missing.
  for (std::string_view gone : kGone)
    ASSERT_TRUE(std::filesystem::remove(assets / ("resources/" + std::string(gone) + ".webp"))) << gone;

  // Capturing starts before the game is built, so warnings given during startup are checked as
  // well.
  LogCapture log;
  PlayedGame game(StorageFoldersAt(assets.Path(), player.Path()), nullptr);
  int completions = 0;
  OpeningCinematicWindow::Play(
      game.App(), [&completions] { ++completions; }, false);
  game.Step(0.5);
  GameObject& root = *game.Find("System/OpeningCinematicWindow");
  EXPECT_EQ(RequirePart<Image>(root, "ArtImage").sprite, nullptr);
  game.Step(22);
  ASSERT_EQ(completions, 1) << "the pages play through without their art";
  // Other warnings are let through; only the complaint about a missing resource fails the test.
  for (const std::string& warning : log.Texts(LogLevel::Warning))
    EXPECT_EQ(warning.find("could not find resource"), std::string::npos) << warning;
}

}  // namespace
}  // namespace Tollvane
