// The real game on the real clock, through the window's own loop: time runs on while the page stands still, and
// the stockade's sound is heard at the times the rules give, recorded by the sound library as it plays.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/audio_manager.h"
#include "app/event_bus.h"
#include "app/save_manager.h"
#include "app/task_manager.h"
#include "app/tollvane_app.h"
#include "core/log.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/host/headless_host.h"
#include "platform/media/sound_check.h"
#include "platform/scene/frame_time.h"
#include "platform/scene/scene.h"
#include "platform/storage/storage_folders.h"
#include "platform/ui/button.h"
#include "played/played_game.h"
#include "runtime/daily_report.h"
#include "support/step_watcher.h"
#include "support/temporary_folder.h"
#include "systems/state_math.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/red_key/red_key_puzzle_window.h"
#include "ui/panels/tollvane_screens.h"

namespace Tollvane {
namespace {

// Late by at most a frame: the loop wakes to the millisecond, and the step that is due may follow a frame's step.
constexpr double kWithinAFrame = kSmoothFrameSeconds + 0.002;
// Heard to the sound library's mixing block (256 frames at 48 kHz) on top of that.
constexpr double kHeardWithinAFrame = kWithinAFrame + 256.0 / 48000;

using Fixtures::SteadyNow;
using Fixtures::StepWatcher;

/// The game's assets without its music, so that what the recording holds is the tension pulse alone.
void CopyAssetsWithoutMusic(const TemporaryFolder& assets) {
  std::filesystem::copy(std::filesystem::path(TOLLVANE_SOURCE_DIR) / "assets", assets.Path(),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(assets / "resources/Tollvane/Audio/BGM");
}

/// The sound library writes all it plays into a WAV file, in real time, in place of a sound card.
void RecordSoundInto(const TemporaryFolder& folder, const std::filesystem::path& wav) {
  folder.Put("alsoft.conf",
             "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=48000\n"
             "period_size=256\n[wave]\nfile=" +
                 wav.string() + "\n");
  ::setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
  ::setenv("ALSOFT_DRIVERS", "wave", 1);
}

/// A run on day 5 with the openings seen and morale 15: the stockade tears apart.
void SaveTearingDay(const StorageFolders& folders) {
  LogCapture quiet;
  PlayedGame game(folders, nullptr);
  GameState state = game.App().Game().Game().State();
  state.day = 5;
  state.metrics.morale = 15;
  state.flags.push_back("opening.cinematic.completed");
  state.flags.push_back("tutorial.opening.completed");
  ASSERT_TRUE(game.App().Save().Save(state));
}

/// The left channel of a 16-bit stereo WAV file, in -1..1; its rate in `rate`.
std::vector<float> ReadWavLeft(const std::filesystem::path& file, int& rate) {
  std::string bytes(std::filesystem::file_size(file), '\0');
  std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::vector<float> left;
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
  };
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = std::min<std::size_t>(word(at + 4), bytes.size() - at - 8);
    if (id == "fmt ") rate = static_cast<int>(word(at + 12));
    if (id == "data") {
      for (std::size_t i = at + 8; i + 4 <= at + 8 + size; i += 4) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + i, 2);
        left.push_back(static_cast<float>(sample) / 32768.0f);
      }
    }
    at += 8 + size + (size & 1);
  }
  return left;
}

/// Where each burst of sound in a quiet recording begins: the first 2 ms bin above the threshold after 20 ms of
/// bins below it.
std::vector<double> Onsets(const std::vector<float>& heard, int rate) {
  const std::size_t bin = static_cast<std::size_t>(rate / 500);
  std::vector<double> onsets;
  int quietBins = 10;
  for (std::size_t at = 0; at + bin <= heard.size(); at += bin) {
    const bool loud = SoundCheck::Rms(std::span(heard).subspan(at, bin)) > 0.01;
    if (loud && quietBins >= 10) onsets.push_back(static_cast<double>(at) / rate);
    quietBins = loud ? 0 : quietBins + 1;
  }
  return onsets;
}

/// A burst of 40 ms at 1 kHz, faded in and out over 4 ms, as a WAV file: hits of it a tenth of a second apart are
/// heard apart.
void WriteBurst(const std::filesystem::path& file) {
  constexpr int kRate = 48000;
  std::vector<float> burst = SoundCheck::Sine(1000, 0.04, kRate, 0.61f, 1);
  const double fadeFrames = kRate * 0.004;
  for (std::size_t i = 0; i < burst.size(); ++i)
    burst[i] *= static_cast<float>(std::min(1.0, static_cast<double>(std::min(i, burst.size() - i)) / fadeFrames));
  SoundCheck::WriteWav(file, burst, 1, kRate);
}

class RealClock : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyAssetsWithoutMusic(assets);
    RecordSoundInto(sound, wav);
    SaveTearingDay(Folders());
  }
  void TearDown() override {
    ::unsetenv("ALSOFT_CONF");
    ::unsetenv("ALSOFT_DRIVERS");
  }
  StorageFolders Folders() const { return StorageFoldersAt(assets.Path(), player.Path()); }

  TemporaryFolder assets, player, sound;
  const std::filesystem::path wav = sound / "heard.wav";
  TollvaneScreens screens;
};

TEST_F(RealClock, AStillTearingPageBeatsItsPulseOnTimeWithoutDrawingAndTimersRunOnTheClock) {
  std::vector<double> pulses;
  {
    PlayedGame game(Folders(), &screens, {.systemSound = true});
    ASSERT_EQ(game.App().StartupError(), "");
    GameState state = game.App().Game().Game().State();
    ASSERT_EQ(StateMath::BuildCrisisProfile(state, game.App().Game().Game().SeasonLengthDays(), false).MoodStage,
              CommunityMoodStage::Tearing);
    const AudioManager& audio = game.App().Audio();
    ASSERT_FLOAT_EQ(audio.DebugTensionPulseInterval(), 3.1f);

    // A pulse has just played when a step that took time left the time to the next one no shorter.
    float lastTimer = audio.DebugTensionTimer();
    Scene& scene = game.GetScene();
    scene.CreateObject("PulseWatcher").AddComponent<StepWatcher>().step = [&] {
      if (scene.Time().deltaTime > 0 && audio.DebugTensionTimer() >= lastTimer) pulses.push_back(SteadyNow());
      lastTimer = audio.DebugTensionTimer();
    };
    game.Host().RunFor(3);  // the page's entrance
    pulses.clear();
    const double began = SteadyNow();
    EXPECT_EQ(game.Host().RunFor(21.8).presented, 0) << "a still page presents no frame";
    ASSERT_GE(pulses.size(), 7u) << "20 s of a pulse every 3.1 s";
    EXPECT_LE(pulses.front() - began, 3.1 + kWithinAFrame);
    for (std::size_t i = 1; i < pulses.size(); ++i)
      EXPECT_NEAR(pulses[i] - pulses[i - 1], 3.1, kWithinAFrame) << "pulse " << i;

    // A task delayed by 0.2 s runs 0.2 s later by the clock, with nothing else due.
    double delayed = 0;
    const double asked = SteadyNow();
    game.App().Tasks().Delay(0.2f, [&delayed] { delayed = SteadyNow(); });
    game.Host().RunFor(0.5);
    EXPECT_NEAR(delayed - asked, 0.2, kWithinAFrame);
  }

  // What the sound library played: the pulse every 3.1 s, heard as it was meant.
  int rate = 0;
  const std::vector<float> heard = ReadWavLeft(wav, rate);
  ASSERT_EQ(rate, 48000);
  std::vector<double> onsets = Onsets(heard, rate);
  std::erase_if(onsets, [](double at) { return at < 4; });  // past the start and the entrance
  ASSERT_GE(onsets.size(), 7u);
  for (std::size_t i = 1; i < 7; ++i)
    EXPECT_NEAR(onsets[i] - onsets[i - 1], 3.1, kHeardWithinAFrame) << "onset " << i << " at " << onsets[i];
}

TEST(RealClockMusic, ACrossfadeBegunAndLeftAloneEndsAfter1_25SecondsOfTheClock) {
  TemporaryFolder player;
  const StorageFolders folders = SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path());
  SaveTearingDay(folders);
  TollvaneScreens screens;
  PlayedGame game(folders, &screens);
  const AudioManager& audio = game.App().Audio();
  game.Host().RunFor(2);  // the page's entrance
  ASSERT_FALSE(audio.DebugBgmFadeActive());

  // The morning turns to noon: the noon music comes in while the morning's fades out.
  GameState noon = game.App().Game().Game().State();
  noon.timeSlot = 1;
  game.App().Events().Publish(GameStateChanged{noon});
  ASSERT_TRUE(audio.DebugBgmFadeActive());
  const double began = SteadyNow();
  double ended = 0;
  game.GetScene().CreateObject("FadeWatcher").AddComponent<StepWatcher>().step = [&] {
    if (ended == 0 && !audio.DebugBgmFadeActive()) ended = SteadyNow();
  };
  game.Host().RunFor(2);
  ASSERT_GT(ended, 0) << "the fade never ended";
  // The fade is stepped a frame at a time, so its end is seen at the first step after 1.25 s, woken within a frame.
  EXPECT_NEAR(ended - began, 1.25 + kSmoothFrameSeconds / 2, kSmoothFrameSeconds / 2 + kWithinAFrame);
}

TEST_F(RealClock, ADoubleShockBegunAfterAStillPauseIsHeardAsTwoHitsASixthOfASecondApart) {
  // A short hit in place of the drawn-out one, and no voice cue over it, so that the two hits are heard apart.
  const std::filesystem::path audio = assets / "resources/Tollvane/Audio";
  std::filesystem::remove(audio / "ui_danger.ogg");
  WriteBurst(audio / "ui_danger.wav");
  std::filesystem::remove_all(audio / "Voice");
  double started = 0;
  double reported = 0;
  {
    started = SteadyNow();
    PlayedGame game(Folders(), nullptr, {.systemSound = true});
    ASSERT_EQ(game.App().StartupError(), "");
    game.Host().RunFor(2);
    // A grave report comes 1.5 s after the next pulse, from a delayed task: the step that runs it ends a still
    // pause, and the second hit is begun inside it.
    auto report = std::make_shared<DailyReport>();
    report->Add("Crisis", "坟坡上又添了两具尸体。");
    const float afterPulse = game.App().Audio().DebugTensionTimer() + 1.5f;
    game.App().Tasks().Delay(afterPulse, [&game, &reported, report] {
      reported = SteadyNow();
      game.App().Events().Publish(ReportCreated{report, false});
    });
    game.Host().RunFor(afterPulse + 1.3);
    ASSERT_GT(reported, 0);
  }
  int rate = 0;
  const std::vector<float> heard = ReadWavLeft(wav, rate);
  const std::vector<double> onsets = Onsets(heard, rate);
  // The hits near the report: the pulses lie 1.5 s before it and 0.9 s after it.
  std::vector<double> near;
  for (double at : onsets) {
    if (std::abs(at - (reported - started)) < 0.5) near.push_back(at);
  }
  ASSERT_EQ(near.size(), 2u) << "the two hits of the shock, heard apart";
  EXPECT_NEAR(near[1] - near[0], 0.16, kHeardWithinAFrame);
}

/// Every step of the red-key puzzle's end and of the popup after it, as a watcher at the end of the step sees it.
struct PopupStep {
  double clock;
  float step;
  bool open;
  bool locked;
};

TEST_F(RealClock, TheTimedOutRedKeysDangerPopupHoldsItsCloseButtonForItsWholeLock) {
  PlayedGame game(Folders(), &screens);
  ASSERT_EQ(game.App().StartupError(), "");
  // A calm stockade, whose page beats no pulse: nothing but the puzzle's clock wakes the loop.
  GameState& state = game.App().Game().Game().MutableState();
  state.metrics.morale = 70;
  state.runStats.forbiddenButtonCount = 6;  // three seconds to solve it
  game.App().Events().Publish(GameStateChanged{state});
  ASSERT_EQ(game.App().Audio().DebugTensionPulseInterval(), 0);
  game.Host().RunFor(1);
  game.App().UI().Open<RedKeyPuzzleWindow>();
  std::vector<PopupStep> steps;
  Scene& scene = game.GetScene();
  scene.CreateObject("PopupWatcher").AddComponent<StepWatcher>().step = [&] {
    const GameObject* close = game.Find("System/GainPopupWindow/Panel/CloseButton");
    const Button* button = close ? close->GetComponent<Button>() : nullptr;
    const bool open = game.App().UI().IsOpen<GainPopupWindow>();
    steps.push_back({scene.Time().time, scene.Time().deltaTime, open, open && button && !button->Interactable()});
  };
  const double opened = SteadyNow();
  game.Host().RunFor(4.5);  // nobody taps the tiles
  ASSERT_GT(SteadyNow() - opened, 4);

  const auto shown = std::ranges::find_if(steps, &PopupStep::open);
  ASSERT_NE(shown, steps.end()) << "no popup after the puzzle ran out";
  EXPECT_TRUE(shown->locked);
  EXPECT_GT(shown->step, 0.3f) << "the loop slept through the puzzle's last second";
  // The button comes free in the step before the one in which the watcher first sees it free: the first step
  // that reaches 0.55 s after the popup came, and not one before it. (Drawing the typed body without a graphics
  // card makes those steps longer than a display's.)
  const auto seenFree = std::find_if(shown, steps.end(), [](const PopupStep& s) { return s.open && !s.locked; });
  ASSERT_NE(seenFree, steps.end()) << "the close button never came free";
  const auto freed = std::prev(seenFree);
  ASSERT_NE(freed, shown) << "freed in the step that opened it";
  EXPECT_GE(freed->clock - shown->clock, 0.55 - 1e-9);
  EXPECT_LT(std::prev(freed)->clock - shown->clock, 0.55) << "held past a step that had reached its end";
}

TEST_F(RealClock, ADelayAskedBeforeTheSchedulerTicksInALongStepRunsItsWholeHalfSecondAfterIt) {
  PlayedGame game(Folders(), &screens);
  ASSERT_EQ(game.App().StartupError(), "");
  game.Host().RunFor(2);
  // The watcher runs first in each step, before the application's managers: it asks in the step that ends the
  // still pause between two pulses, and the scheduler ticks after it in that same step.
  Scene& scene = game.GetScene();
  GameObject& first = scene.CreateObject("FirstWatcher");
  first.SetAsFirstSibling();
  double asked = 0;
  float askedInStepOf = 0;
  double ran = 0;
  first.AddComponent<StepWatcher>().step = [&] {
    if (asked > 0 || scene.Time().deltaTime < 1) return;
    asked = SteadyNow();
    askedInStepOf = scene.Time().deltaTime;
    game.App().Tasks().Delay(0.5f, [&ran] { ran = SteadyNow(); });
  };
  game.Host().RunFor(4);
  ASSERT_GT(asked, 0) << "no still pause between two pulses";
  ASSERT_GT(ran, 0);
  EXPECT_GT(askedInStepOf, 1.0f);
  EXPECT_GE(ran - asked, 0.5 - 0.0005);
  EXPECT_LE(ran - asked, 0.5 + kWithinAFrame);
}

}  // namespace
}  // namespace Tollvane
