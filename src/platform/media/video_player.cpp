#include "platform/media/video_player.h"

#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/media/audio_device.h"
#include "platform/media/audio_source.h"
#include "platform/media/video_module_api.h"

namespace Tollvane {

namespace {

constexpr const char* kModuleName = "libtollvane_video.so";
// Pictures decoded ahead of the one shown: enough to ride out a slow frame, few enough to keep memory small.
constexpr std::size_t kPicturesAhead = 3;
constexpr int kErrorSize = 512;

struct Picture {
  double seconds = 0;
  std::int64_t number = 0;
  std::vector<std::uint8_t> rgba;
};

// Loaded once per process and kept: the codec libraries do not like to be unloaded.
const TollvaneVideoApi* LoadModule(const std::filesystem::path& module, std::string& error) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, const TollvaneVideoApi*> loaded;
  std::lock_guard lock(mutex);
  if (auto found = loaded.find(module); found != loaded.end()) return found->second;
  void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    error = std::string("the video module cannot be loaded: ") + dlerror();
    return nullptr;
  }
  void* symbol = dlsym(library, kVideoModuleSymbol);
  const TollvaneVideoApi* api =
      symbol != nullptr ? reinterpret_cast<decltype(&TollvaneVideoModule)>(symbol)() : nullptr;
  if (api == nullptr || api->version != kVideoApiVersion) {
    error = "the video module is of another version: " + module.string();
    return nullptr;
  }
  loaded.emplace(module, api);
  return api;
}

}  // namespace

// What the decoding thread and the frame share. The thread owns the decoder; the frame owns the rest.
struct VideoPlayback {
  std::filesystem::path file;
  std::filesystem::path module;

  // Frame only.
  bool preparedSent = false;
  bool playRequested = false;
  bool playing = false;
  bool done = false;
  double clock = 0;
  double lastPicture = 0;
  std::shared_ptr<AudioClip> sound;

  // Shared, under the lock.
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  bool opened = false;
  bool ended = false;
  std::string error;
  TollvaneVideoInfo info{};
  std::vector<float> soundSamples;
  std::deque<Picture> pictures;
  std::vector<std::uint8_t> spare;
  std::thread worker;

  void Fail(std::string why) {
    std::lock_guard lock(mutex);
    error = why.empty() ? "the video cannot be played: " + file.string() : std::move(why);
  }
  double EndTime() const {
    if (info.duration > 0) return info.duration;
    return lastPicture + (info.frameRate > 0 ? 1 / info.frameRate : 0);
  }
};

namespace {

std::vector<float> ReadSound(const TollvaneVideoApi& api, void* video, std::string& error) {
  float* samples = nullptr;
  char text[kErrorSize] = {};
  const long count = api.readSound(video, &samples, text, kErrorSize);
  if (count < 0) error = text;
  std::vector<float> out(samples, samples + std::max(0L, count));
  api.freeSamples(samples);
  return out;
}

// Decodes pictures ahead of the frame until the end, an error or a stop.
void DecodePictures(VideoPlayback& playback, const TollvaneVideoApi& api, void* video) {
  const std::size_t bytes = static_cast<std::size_t>(playback.info.width) * playback.info.height * 4;
  for (std::int64_t number = 1;; ++number) {
    Picture picture{.seconds = 0, .number = number, .rgba = {}};
    {
      std::unique_lock lock(playback.mutex);
      playback.wake.wait(lock, [&] { return playback.stop || playback.pictures.size() < kPicturesAhead; });
      if (playback.stop) return;
      picture.rgba.swap(playback.spare);
    }
    picture.rgba.resize(bytes);
    char text[kErrorSize] = {};
    const int got = api.readPicture(video, picture.rgba.data(), &picture.seconds, text, kErrorSize);
    if (got < 0) return playback.Fail(text);
    std::lock_guard lock(playback.mutex);
    if (got == 0) {
      playback.ended = true;
      playback.opened = true;
      return;
    }
    playback.pictures.push_back(std::move(picture));
    playback.opened = true;
  }
}

void RunDecoder(VideoPlayback& playback) {
  std::string error;
  const TollvaneVideoApi* api = LoadModule(playback.module, error);
  if (api == nullptr) return playback.Fail(error);
  char text[kErrorSize] = {};
  void* video = api->open(playback.file.c_str(), text, kErrorSize);
  if (video == nullptr) return playback.Fail(text);
  TollvaneVideoInfo info{};
  api->info(video, &info);
  std::vector<float> sound = ReadSound(*api, video, error);
  if (!error.empty() || info.width <= 0 || info.height <= 0) {
    api->close(video);
    return playback.Fail(error);
  }
  {
    std::lock_guard lock(playback.mutex);
    playback.info = info;
    playback.soundSamples = std::move(sound);
  }
  DecodePictures(playback, *api, video);
  api->close(video);
}

}  // namespace

std::filesystem::path VideoPlayer::DefaultModule() {
  std::error_code failed;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
  return (failed ? std::filesystem::current_path() : executable.parent_path()) / kModuleName;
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

  // The sound is the clock while it plays; before its samples are ready it holds the pictures at the start.
  const bool soundPlays =
      source_ != nullptr && playback->sound != nullptr && source_->Clip() == playback->sound && source_->IsPlaying();
  if (playback->playing) {
    playback->clock =
        soundPlays ? std::max(playback->clock, static_cast<double>(source_->Time())) : playback->clock + deltaTime;
  }
  bool shown = false;
  while (!playback->pictures.empty() && (playback->pictures.front().seconds <= playback->clock || frame_.number == 0)) {
    Picture& next = playback->pictures.front();
    frame_.rgba.swap(next.rgba);
    frame_.number = next.number;
    playback->lastPicture = next.seconds;
    playback->spare = std::move(next.rgba);
    playback->pictures.pop_front();
    shown = true;
  }
  frame_.width = playback->info.width;
  frame_.height = playback->info.height;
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
