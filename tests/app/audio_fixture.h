#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/asset_manager.h"
#include "app/audio_manager.h"
#include "app/event_bus.h"
#include "core/log.h"
#include "platform/media/audio_device.h"
#include "platform/media/sound_check.h"

namespace Tollvane::Fixtures {

/// Each clip is a plain tone of its own frequency, so that a rendered mix tells which clip sounds and how loud.
struct ToneClip {
  std::string_view path;
  double frequency;
  double seconds;
};
// Whole periods in every 0.1 s, so that the tones do not leak into each other's measurement over such windows.
inline constexpr ToneClip kToneClips[] = {
    {"Tollvane/Audio/BGM/bgm_morning", 220, 4},         {"Tollvane/Audio/BGM/bgm_noon", 330, 4},
    {"Tollvane/Audio/BGM/bgm_afternoon", 440, 4},       {"Tollvane/Audio/BGM/bgm_evening", 550, 4},
    {"Tollvane/Audio/BGM/bgm_report", 660, 4},          {"Tollvane/Audio/BGM/bgm_opening_cg", 770, 4},
    {"Tollvane/Audio/ui_danger", 1000, 0.04},           {"Tollvane/Audio/ui_gain", 1200, 0.06},
    {"Tollvane/Audio/Voice/voice_hero", 2000, 0.05},    {"Tollvane/Audio/Voice/voice_youth", 2200, 0.05},
    {"Tollvane/Audio/Voice/voice_woman", 2400, 0.05},   {"Tollvane/Audio/Voice/voice_girl", 2600, 0.05},
    {"Tollvane/Audio/Voice/voice_elder", 2800, 0.05},   {"Tollvane/Audio/Voice/voice_child", 3000, 0.05},
    {"Tollvane/Audio/Voice/voice_warrior", 3200, 0.05}, {"Tollvane/Audio/Voice/voice_report", 3400, 0.05},
};
inline constexpr float kToneAmplitude = 0.5f;
inline constexpr int kRate = 48000;
/// A short frame, so that what the routines time shows in the mix within 5 ms.
inline constexpr float kFrame = 0.005f;

/// An application whose audio manager plays tones on a loopback device, over a state that the test holds.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = AudioDevice::OpenLoopback(kRate);
    ASSERT_NE(device, nullptr) << "the sound library cannot mix into memory";
  }

  AudioManager& Start(GameState initial, bool withGame = true) {
    state = std::move(initial);
    hasGame = withGame;
    world.hooks["GameManager"] = [this](TollvaneApp& started) {
      started.Assets().SetLoader<AudioClip>([this](std::string_view path) { return ToneAt(path); });
    };
    AppSetup setup = world.Setup();
    setup.audio = {[](const GameObject& object) -> ManagerBase* { return object.GetComponent<AudioManager>(); },
                   [this](GameObject& object) -> ManagerBase& {
                     return object.AddComponent<AudioManager>(
                         *device, AudioGameView{.state = [this] { return hasGame ? &state : nullptr; },
                                                .seasonLengthDays = [] { return std::optional<int>(15); }});
                   }};
    app = &TollvaneApp::Ensure(world.scene, setup);
    return app->Audio();
  }

  /// Plays the frames of `seconds` and returns the left channel of what was heard.
  std::vector<float> Run(double seconds) {
    std::vector<float> left;
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      world.scene.Advance(kFrame);
      device->Tick(kFrame);
      const std::vector<float> block = SoundCheck::Channel(device->Render(static_cast<int>(kFrame * kRate)), 0);
      left.insert(left.end(), block.begin(), block.end());
    }
    return left;
  }

  template <class Message>
  void Publish(const Message& message) {
    app->Events().Publish(message);
  }
  void PublishState() { Publish(GameStateChanged{state}); }

  std::shared_ptr<const AudioClip> ToneAt(std::string_view path) {
    if (missing.contains(std::string(path))) return nullptr;
    for (const ToneClip& tone : kToneClips) {
      if (tone.path != path) continue;
      auto clip = device->CreateClip(std::string(path),
                                     SoundCheck::Sine(tone.frequency, tone.seconds, kRate, kToneAmplitude), 2, kRate);
      device->FinishLoading();
      return clip;
    }
    return nullptr;
  }

  // The device outlives the application's sources, so it is declared first.
  std::unique_ptr<AudioDevice> device;
  LogCapture log;
  AppWorld world;
  TollvaneApp* app = nullptr;
  GameState state;
  bool hasGame = true;
  /// Paths whose clips the resources lack.
  std::set<std::string> missing;
};

/// A window of the heard samples, from `from` to `to` seconds.
inline std::span<const float> Window(const std::vector<float>& heard, double from, double to) {
  const auto first = static_cast<std::size_t>(from * kRate);
  const auto last = std::min(heard.size(), static_cast<std::size_t>(to * kRate));
  return std::span(heard).subspan(first, last > first ? last - first : 0);
}

/// One burst of sound: where it begins and how loud its tone is.
struct Burst {
  double start;
  double rms;
  double frequency;
};

/// The separate bursts of a mix of short sounds: runs of 2 ms bins whose RMS lies above the threshold.
inline std::vector<Burst> Bursts(const std::vector<float>& heard, double threshold = 0.01) {
  constexpr std::size_t kBin = kRate / 500;
  std::vector<Burst> bursts;
  std::size_t begin = 0;
  bool inside = false;
  for (std::size_t at = 0; at + kBin <= heard.size(); at += kBin) {
    const bool loud = SoundCheck::Rms(std::span(heard).subspan(at, kBin)) > threshold;
    if (loud && !inside) begin = at;
    if (!loud && inside) {
      // The middle half of the burst: clear of the mixer's soft start and of the end.
      const std::size_t length = at - begin;
      const auto middle = std::span(heard).subspan(begin + length / 4, length / 2);
      bursts.push_back(
          {static_cast<double>(begin) / kRate, SoundCheck::Rms(middle), SoundCheck::Frequency(middle, kRate)});
    }
    inside = loud;
  }
  return bursts;
}

}  // namespace Tollvane::Fixtures
