#include "ui/panels/opening/opening_video.h"

#include <optional>

#include "platform/media/audio_device.h"
#include "platform/media/audio_source.h"
#include "platform/media/video_player.h"

namespace Tollvane {

namespace {

// The video's sound comes before most other sounds when voices run short.
constexpr int kVideoSoundPriority = 18;

class PlayerOpeningVideo final : public OpeningVideo {
 public:
  PlayerOpeningVideo(AudioDevice* device, std::filesystem::path module)
      : silent_(device ? nullptr : AudioDevice::OpenSilent()),
        player_(device ? *device : *silent_, module.empty() ? VideoPlayer::DefaultModule() : std::move(module)) {
    // A silent device keeps no clock of its own here: without a real one the pictures keep the frame's time.
    if (device) {
      source_.emplace(*device);
      source_->SetLoop(false);
      source_->SetPriority(kVideoSoundPriority);
      source_->SetVolume(1);
      player_.SetAudioSource(&*source_);
    }
    // The player's handlers stay; each event calls a copy of ours, so that ours may change while it runs.
    player_.OnPrepared([this] { Deliver(handlers_.prepared); });
    player_.OnFinished([this] { Deliver(handlers_.finished); });
    player_.OnError([this](const std::string& error) {
      if (auto failed = handlers_.failed) failed(error);
    });
  }

  void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  void Prepare(const std::filesystem::path& file) override {
    if (source_) source_->SetVolume(1);
    player_.Prepare(file);
  }
  void Play() override { player_.Play(); }
  void Stop() override { player_.Stop(); }
  bool IsPrepared() const override { return player_.IsPrepared(); }
  bool IsPlaying() const override { return player_.IsPlaying(); }
  const VideoFrame* Picture() const override { return &player_.Frame(); }
  void Tick(float deltaTime) override { player_.Tick(deltaTime); }

 private:
  static void Deliver(std::function<void()> handler) {
    if (handler) handler();
  }

  // The device and the source outlive the player, whose stop lets go of them.
  std::unique_ptr<AudioDevice> silent_;
  std::optional<AudioSource> source_;
  VideoPlayer player_;
  Handlers handlers_;
};

}  // namespace

std::unique_ptr<OpeningVideo> MakePlayerOpeningVideo(AudioDevice* device, std::filesystem::path module) {
  return std::make_unique<PlayerOpeningVideo>(device, std::move(module));
}

}  // namespace Tollvane
