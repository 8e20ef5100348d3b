/*
 * Sets up and tears down the game's sound and switches the music between its modes. Initialize
 * makes the sources, loads the clips, subscribes to the bus and then starts the music. After that
 * the mode methods first run the step, then change one of two depth counters, and then start, stop
 * or keep the music. The report and the opening pages share one counter and the video has its own,
 * so nested openings need as many closings. Shutdown stops the sounds before it leaves the bus.
 */
#include "app/audio_manager.h"

#include <algorithm>

#include "app/event_bus.h"
#include "app/music_choice.h"
#include "app/tollvane_app.h"
#include "core/error.h"
#include "platform/media/audio_device.h"
#include "platform/media/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/storage/resources.h"
#include "systems/state_math.h"

namespace Tollvane {
namespace {

enum Slot { kAudioSlot = 5 };

// One row per source; Initialize picks the rows by index, so the order of the table below matters.
struct SourceSetting {
  bool loop;
  float volume;
  int priority;
};
// Music, outgoing music, tension, voice. Music yields first when voices run short (a lower number matters more).
// The tension source stays at full volume: its one-shots carry their own final gain.
constexpr std::array kSourceSettings{SourceSetting{true, 0, 32}, SourceSetting{true, 0, 33},
                                     SourceSetting{false, 1, 16}, SourceSetting{false, 0.42f, 20}};

constexpr std::string_view kDangerClip = "Tollvane/Audio/ui_danger";
constexpr std::string_view kGainClip = "Tollvane/Audio/ui_gain";
// In CueWords::VoiceClip order.
constexpr std::array<std::string_view, CueWords::kVoiceClipCount> kVoiceClipPaths{
    "Tollvane/Audio/Voice/voice_hero",    "Tollvane/Audio/Voice/voice_youth", "Tollvane/Audio/Voice/voice_woman",
    "Tollvane/Audio/Voice/voice_girl",    "Tollvane/Audio/Voice/voice_elder", "Tollvane/Audio/Voice/voice_child",
    "Tollvane/Audio/Voice/voice_warrior", "Tollvane/Audio/Voice/voice_report"};

std::unique_ptr<AudioSource> MakeSource(AudioDevice& device, const SourceSetting& setting) {
  auto source = std::make_unique<AudioSource>(device);
  source->SetLoop(setting.loop);
  source->SetVolume(setting.volume);
  source->SetPriority(setting.priority);
  return source;
}

}  // namespace

// The loader keeps references to the device and the resources, so both must outlive every copy of
// it. A path without a file gives null, which the asset cache reports as missing.
AssetManager::Loader<AudioClip> AudioClipLoader(AudioDevice& device, const Resources& resources) {
  return [&device, &resources](std::string_view path) -> std::shared_ptr<const AudioClip> {
    const auto file = resources.Find(path, ResourceKind::AudioClip);
    return file ? device.LoadClip(*file) : nullptr;
  };
}

AudioManager& TollvaneApp::Audio() const {
  return ManagerAs<AudioManager>(kAudioSlot);
}

AudioManager::AudioManager(AudioDevice& device, AudioGameView game) : device_(device), game_(std::move(game)) {}
AudioManager::~AudioManager() = default;

void AudioManager::Initialize(TollvaneApp& app) {
  ManagerBase::Initialize(app);
  // Sources and clips come before the subscriptions and the first music, since the handlers and
  // the playback use them.
  bgmSource_ = MakeSource(device_, kSourceSettings[0]);
  bgmFadeSource_ = MakeSource(device_, kSourceSettings[1]);
  tensionSource_ = MakeSource(device_, kSourceSettings[2]);
  voiceSource_ = MakeSource(device_, kSourceSettings[3]);
  dangerClip_ = LoadClip(kDangerClip);
  gainClip_ = LoadClip(kGainClip);
  for (std::size_t i = 0; i < voiceClips_.size(); ++i)
    voiceClips_[i] = LoadClip(kVoiceClipPaths[i]);

  EventBus& bus = app.Events();
  bus.Subscribe<&AudioManager::OnGameStateChanged>(*this);
  bus.Subscribe<&AudioManager::OnReportCreated>(*this);
  bus.Subscribe<&AudioManager::OnFeedback>(*this);

  // The game manager starts before the music and must already hold its game.
  const GameState* state = CurrentState();
  if (!state) throw Error(ErrorKind::InvalidOperation, "Tollvane AudioManager found no game to play music for.");
  PlayForState(state, true);
}

// Also works when Initialize never ran: the sources are then null, which StopSource accepts, and
// the early return avoids App() where there was no subscription to undo.
void AudioManager::Shutdown() {
  StopSpeechCueSeries();
  StopAllAudio();
  if (!Initialized()) return;
  EventBus& bus = App().Events();
  bus.Unsubscribe<&AudioManager::OnGameStateChanged>(*this);
  bus.Unsubscribe<&AudioManager::OnReportCreated>(*this);
  bus.Unsubscribe<&AudioManager::OnFeedback>(*this);
}

// The routines stop first, so no second hit, second warm note or further voice cue can start after
// its source was silenced. Both depths drop to zero, which ends open modes without their exits.
void AudioManager::StopAllAudio() {
  shockRoutine_.Stop();
  warmRoutine_.Stop();
  speechRoutine_.Stop();
  StopMusic();
  StopSource(tensionSource_.get(), false);
  StopSource(voiceSource_.get(), false);
  reportModeDepth_ = 0;
  videoCinematicBgmHoldDepth_ = 0;
  tensionTimer_ = 0;
  reportShockBoostTimer_ = 0;
}

// Clears the crossfade and the duck together with the clips, so music started later does not
// inherit a half-finished fade or a lowered multiplier. The empty path records that no track is
// current.
void AudioManager::StopMusic() {
  StopSource(bgmSource_.get(), true);
  StopSource(bgmFadeSource_.get(), true);
  currentBgm_.clear();
  bgmFadeTimer_ = 0;
  bgmFadeStartVolume_ = 0;
  bgmDuckTimer_ = 0;
  bgmDuckMultiplier_ = 1;
}

void AudioManager::EnterReportMode() {
  RunStep();
  ++reportModeDepth_;
  PlayReportBgm(CurrentState(), false);
}

// Only the last exit restores the music: from depth 2 the first exit leaves 1 and changes nothing,
// and the second leaves 0 and calls PlayForState. An exit without an enter keeps the depth at 0
// but still asks for the state's music.
void AudioManager::ExitReportMode() {
  RunStep();
  const int before = reportModeDepth_;
  reportModeDepth_ = std::max(0, before - 1);
  if (before <= 1) PlayForState(CurrentState(), false);
}

void AudioManager::EnterOpeningCinematicMode() {
  RunStep();
  ++reportModeDepth_;
  // Fixed targets replace those derived from the crisis.
  targetVolume_ = 0.28f;
  targetPitch_ = 1.0f;
  targetPulseInterval_ = 0;
  targetPulseVolume_ = 0;
  PlayBgmPath(MusicChoice::kOpeningCinematicBgm, false);
}

void AudioManager::EnterVideoCinematicMode() {
  RunStep();
  // The video brings its own sound; the tension and the voices are left alone.
  ++videoCinematicBgmHoldDepth_;
  StopMusic();
}

// With two holds open, the first release only lowers the depth to 1. Passing false on the last
// release drops the hold but starts no music here.
void AudioManager::ExitVideoCinematicMode(bool resumeStateBgm) {
  RunStep();
  const int before = videoCinematicBgmHoldDepth_;
  videoCinematicBgmHoldDepth_ = std::max(0, before - 1);
  if (before <= 1 && resumeStateBgm) PlayForState(CurrentState(), false);
}

const GameState* AudioManager::CurrentState() const {
  // Calling an empty std::function throws, so a view without this callback is treated as having no
  // game.
  return game_.state ? game_.state() : nullptr;
}

// The fallback length covers both a missing callback and a callback that finds no game.
int AudioManager::GetSeasonLengthDays() const {
  const std::optional<int> days = game_.seasonLengthDays ? game_.seasonLengthDays() : std::nullopt;
  return days.value_or(MusicChoice::kFallbackSeasonLengthDays);
}

CrisisProfile AudioManager::CrisisOf(const GameState& state) const {
  // The profile repairs what it reads, so it reads a copy: the bus hands out the live state as read-only.
  GameState copy = state;
  // The phase alone is not enough: at least one judgement must still be pending.
  const bool canJudge = state.phase == GamePhase::Judgement && !state.pendingJudgementIds.empty();
  return StateMath::BuildCrisisProfile(copy, GetSeasonLengthDays(), canJudge);
}

bool AudioManager::CanPlayAudibleAudio() const {
  const RunFlags& flags = GetScene().Flags();
  return flags.running && !flags.batch;
}

AudioManager::Clip AudioManager::LoadClip(std::string_view path) const {
  // The cache hands out shared clips as read-only; a clip has no operation that changes it, but a source asks for a
  // plain pointer because it shares the clip with the mixer.
  return std::const_pointer_cast<AudioClip>(App().Assets().Load<AudioClip>(path));
}

RoutineHandle AudioManager::StartRoutine(Routine routine) {
  return GetScene().GetRoutines().Start(*this, std::move(routine));
}

// Accepts null, so it can be used before the sources exist. The clip is dropped for the two music
// sources only; the tension and voice sources are given their clips with each one-shot.
void AudioManager::StopSource(AudioSource* source, bool clearClip) {
  if (!source) return;
  source->Stop();
  source->SetVolume(0);
  if (clearClip) source->SetClip(nullptr);
}

bool AudioManager::IsSourcePlaying(const AudioSource* source) {
  return source && source->IsPlaying();
}

// The fade counts as active only while the outgoing source still holds a clip and time is left on
// the timer.
bool AudioManager::DebugBgmFadeActive() const {
  return bgmFadeSource_ && bgmFadeSource_->Clip() && bgmFadeTimer_ > 0;
}

float AudioManager::DebugBgmFadeVolume() const {
  return bgmFadeSource_ ? bgmFadeSource_->Volume() : 0;
}

bool AudioManager::DebugImportantAudioPriority() const {
  // Initialize makes all four sources together, so checking the first one stands for the rest.
  if (!bgmSource_) return false;
  // The smaller number is the more important music source, and both effect sources must lie below
  // it: with the table's values, 16 and 20 are below min(32, 33) = 32, so the result is true.
  const int music = std::min(bgmSource_->Priority(), bgmFadeSource_->Priority());
  return tensionSource_->Priority() < music && voiceSource_->Priority() < music;
}

bool AudioManager::DebugNoAudioSourcesPlaying() const {
  return !IsSourcePlaying(bgmSource_.get()) && !IsSourcePlaying(bgmFadeSource_.get()) &&
         !IsSourcePlaying(tensionSource_.get()) && !IsSourcePlaying(voiceSource_.get());
}

}  // namespace Tollvane
