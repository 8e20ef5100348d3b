#include "platform/media/video_player.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/media/audio_device.h"
#include "platform/media/audio_source.h"
#include "platform/media/video_decoding.h"

namespace Tollvane {

namespace {

constexpr const char* kModuleName = "libtollvane_video.so";
// Relative to the executable's folder: a build keeps the module beside it, an installed bin/ finds it in its
// library folder.
constexpr std::array<std::string_view, 2> kModuleFolders{".", "../lib/tollvane"};

// The sound is the clock while it plays; before its samples are ready it holds the pictures at the start.
bool SoundPlays(const VideoPlayback& playback, const AudioSource* source) {
  return source != nullptr && playback.sound != nullptr && source->Clip() == playback.sound && source->IsPlaying();
}

// Shows the latest picture that is due (the first one at once) and hands the old buffer back for reuse. Under the
// playback's lock; true when a picture was taken, so that the decoding thread may go on.
bool ShowDuePictures(VideoPlayback& playback, VideoFrame& frame) {
  bool shown = false;
  while (!playback.pictures.empty() && (playback.pictures.front().seconds <= playback.clock || frame.number == 0)) {
    Picture& next = playback.pictures.front();
    frame.rgba.swap(next.rgba);
    frame.number = next.number;
    playback.lastPicture = next.seconds;
    playback.spare = std::move(next.rgba);
    playback.pictures.pop_front();
    shown = true;
  }
  frame.width = playback.info.width;
  frame.height = playback.info.height;
  return shown;
}

}  // namespace

std::filesystem::path VideoPlayer::DefaultModule() {
  std::error_code failed;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
  const std::filesystem::path besides = failed ? std::filesystem::current_path() : executable.parent_path();
  for (std::string_view folder : kModuleFolders) {
    std::filesystem::path module = (besides / folder / kModuleName).lexically_normal();
    if (std::filesystem::is_regular_file(module, failed)) return module;
  }
  return besides / kModuleName;
}

VideoPlayer::VideoPlayer(AudioDevice& device, std::filesystem::path module)
    : device_(device), module_(std::move(module)) {}

VideoPlayer::~VideoPlayer() {
  Stop();
}

void VideoPlayer::SetAudioSource(AudioSource* source) {
  source_ = source;
}

void VideoPlayer::OnPrepared(std::function<void()> handler) {
  onPrepared_ = std::move(handler);
}

void VideoPlayer::OnFinished(std::function<void()> handler) {
  onFinished_ = std::move(handler);
}

void VideoPlayer::OnError(std::function<void(const std::string&)> handler) {
  onError_ = std::move(handler);
}

// A file or module that is plainly not there is known at once, but told on the next frame like any other failure.
void VideoPlayer::Prepare(const std::filesystem::path& file) {
  Stop();
  playback_ = std::make_shared<VideoPlayback>();
  playback_->file = file;
  playback_->module = module_;
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(module_, ignored)) {
    playback_->Fail("the video module is missing: " + module_.string());
  } else if (!std::filesystem::is_regular_file(file, ignored)) {
    playback_->Fail("the video file is missing: " + file.string());
  } else {
    playback_->worker = std::thread([playback = playback_.get()] { RunDecoder(*playback); });
  }
}

void VideoPlayer::Play() {
  if (playback_ == nullptr) return;
  playback_->playRequested = true;
  if (!playback_->preparedSent || playback_->playing || playback_->done) return;
  playback_->playing = true;
  if (playback_->sound != nullptr && source_ != nullptr) {
    source_->SetClip(playback_->sound);
    source_->SetLoop(false);
    source_->Play();
  }
}

void VideoPlayer::Stop() {
  if (playback_ == nullptr) return;
  {
    std::lock_guard lock(playback_->mutex);
    playback_->stop = true;
  }
  playback_->wake.notify_all();
  if (playback_->worker.joinable()) playback_->worker.join();
  if (source_ != nullptr && playback_->sound != nullptr && source_->Clip() == playback_->sound) {
    source_->Stop();
    source_->SetClip(nullptr);
  }
  playback_.reset();
  frame_ = VideoFrame{};
}

bool VideoPlayer::IsPrepared() const {
  return playback_ != nullptr && playback_->preparedSent && !playback_->done;
}

bool VideoPlayer::IsPlaying() const {
  return playback_ != nullptr && playback_->playing;
}

double VideoPlayer::Time() const {
  return playback_ != nullptr ? playback_->clock : 0;
}

void VideoPlayer::Tick(float deltaTime) {
  if (playback_ == nullptr || playback_->done) return;
  const std::shared_ptr<VideoPlayback> playback = playback_;
  std::unique_lock lock(playback->mutex);
  if (!playback->error.empty()) {
    const std::string error = playback->error;
    lock.unlock();
    playback->done = true;
    playback->playing = false;
    if (onError_) onError_(error);
    return;
  }
  if (!playback->opened) return;

  if (!playback->preparedSent) {
    if (!playback->soundSamples.empty()) {
      playback->sound = device_.CreateClip(playback->file.filename().string(), std::move(playback->soundSamples),
                                           playback->info.audioChannels, playback->info.audioSampleRate);
    }
    lock.unlock();
    playback->preparedSent = true;
    Tick(0);  // shows the first picture
    if (onPrepared_) onPrepared_();
    if (playback_ == playback && playback->playRequested) Play();
    return;
  }

  const bool soundPlays = SoundPlays(*playback, source_);
  if (playback->playing) {
    playback->clock =
        soundPlays ? std::max(playback->clock, static_cast<double>(source_->Time())) : playback->clock + deltaTime;
  }
  const bool shown = ShowDuePictures(*playback, frame_);
  const bool atEnd = playback->ended && playback->pictures.empty();
  lock.unlock();
  if (shown) playback->wake.notify_all();

  if (playback->playing && atEnd && !soundPlays && playback->clock >= playback->EndTime()) {
    playback->playing = false;
    playback->done = true;
    if (onFinished_) onFinished_();
  }
}

}  // namespace Tollvane
