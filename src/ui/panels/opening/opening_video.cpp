#include "ui/panels/opening/opening_video.h"

#include "platform/media/audio_source.h"
#include "platform/media/video_player.h"

namespace Tollvane {

namespace {

// The video's sound comes before most other sounds when voices run short.
constexpr int kVideoSoundPriority = 18;

class PlayerOpeningVideo final : public OpeningVideo {
 public:
  explicit PlayerOpeningVideo(AudioDevice& device) : source_(device), player_(device) {
    source_.SetLoop(false);
    source_.SetPriority(kVideoSoundPriority);
    source_.SetVolume(1);
    player_.SetAudioSource(&source_);
    // The player's handlers stay; each event calls a copy of ours, so that ours may change while it runs.
    player_.OnPrepared([this] { Deliver(handlers_.prepared); });
    player_.OnFinished([this] { Deliver(handlers_.finished); });
    player_.OnError([this](const std::string& error) {
      if (auto failed = handlers_.failed) failed(error);
    });
  }

  void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  void Prepare(const std::filesystem::path& file) override {
    source_.SetVolume(1);
    player_.Prepare(file);
  }
  void Play() override { player_.Play(); }
  void Stop() override { player_.Stop(); }
  bool IsPrepared() const override { return player_.IsPrepared(); }
  bool IsPlaying() const override { return player_.IsPlaying(); }
  void Tick(float deltaTime) override { player_.Tick(deltaTime); }

 private:
  static void Deliver(std::function<void()> handler) {
    if (handler) handler();
  }

  // The source outlives the player, whose stop lets go of it.
  AudioSource source_;
  VideoPlayer player_;
  Handlers handlers_;
};

}  // namespace

std::unique_ptr<OpeningVideo> MakePlayerOpeningVideo(AudioDevice& device) {
  return std::make_unique<PlayerOpeningVideo>(device);
}

}  // namespace Tollvane
