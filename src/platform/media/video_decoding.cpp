/*
 * Does the work of a video's decoding thread. RunDecoder loads the module, opens the file, reads
 * the whole sound and publishes it with the info under the lock; only then does DecodePictures
 * start to fill the queue. With three pictures waiting, the thread sleeps on wake until there is
 * room or stop is set. Whatever goes wrong ends the run through Fail.
 */
#include "platform/media/video_decoding.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>

namespace Tollvane {

namespace {

// Pictures decoded ahead of the one shown: enough to ride out a slow frame, few enough to keep memory small.
constexpr std::size_t kPicturesAhead = 3;
constexpr int kErrorSize = 512;

// Loaded once per process and kept: the codec libraries do not like to be unloaded.
const TollvaneVideoApi* LoadModule(const std::filesystem::path& module, std::string& error) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, const TollvaneVideoApi*> loaded;
  // Held through dlopen too, so two threads asking for the same module do not both load it.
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
  // Only a module that passed the version check is remembered; after a failure the next call tries
  // again.
  loaded.emplace(module, api);
  return api;
}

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
      // Takes over the memory left in spare, if any, to save an allocation: at 1920 x 1080 a
      // picture needs 8,294,400 bytes.
      picture.rgba.swap(playback.spare);
    }
    // The lock is released by now: decoding would otherwise hold up the frame, and Fail takes the
    // lock itself.
    picture.rgba.resize(bytes);
    char text[kErrorSize] = {};
    const int got = api.readPicture(video, picture.rgba.data(), &picture.seconds, text, kErrorSize);
    if (got < 0) return playback.Fail(text);
    std::lock_guard lock(playback.mutex);
    if (got == 0) {
      playback.ended = true;
      // Set here as well, because a video that ends before its first picture never reaches the
      // push below.
      playback.opened = true;
      return;
    }
    playback.pictures.push_back(std::move(picture));
    playback.opened = true;
  }
}

}  // namespace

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
  // For a bad size the error is still empty, and Fail puts its general message in place.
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

}  // namespace Tollvane
