/*
 * Each clip shares ownership of its engine, so the mixer still exists when the destructor hands
 * the clip's buffer back to it.
 */
#include "platform/media/audio_clip.h"

#include "platform/media/audio_engine.h"

namespace Tollvane {

AudioClip::AudioClip(std::shared_ptr<AudioEngine> engine, std::string name, int channels, int sampleRate,
                     std::int64_t frames)
    : engine_(std::move(engine)),
      name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(frames) {}

AudioClip::~AudioClip() {
  engine_->ReleaseClip(*this);
}

}  // namespace Tollvane
