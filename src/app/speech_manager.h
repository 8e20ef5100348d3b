#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/manager_base.h"
#include "app/messages.h"
#include "platform/scene/frame_time.h"

namespace Tollvane {

class PreferenceStore;

enum class SpeechChannel : int { None = 0, Dialogue = 1, Report = 2, Popup = 3, Cinematic = 4 };
enum class SpeechRole : int {
  Narrator = 0,
  Hero = 1,
  Elder = 2,
  Child = 3,
  Woman = 4,
  Girl = 5,
  Youth = 6,
  Warrior = 7,
  Strategist = 8,
  Report = 9
};
enum class SpeechEmotion : int { Neutral = 0, Warm = 1, Tense = 2, Sorrow = 3, Danger = 4, Gain = 5, Loss = 6 };

std::string_view ChannelName(SpeechChannel channel);
std::string_view RoleName(SpeechRole role);
std::string_view EmotionName(SpeechEmotion emotion);

/// The speech front end: cleans the screens' texts, cuts them into chunks at sentence breaks, gives each
/// request a voice (rate and pitch from a role and an emotion), drops a request equal to the one before and
/// keeps one waiting while the backend is not ready. This build's only backend speaks nothing, so the first
/// request logs that speech is not available, once a run.
class SpeechManager final : public ComponentOf<SpeechManager, ManagerBase> {
 public:
  static constexpr std::string_view EnabledPreferenceKey = "Tollvane.Speech.Enabled";
  static constexpr float PendingTimeoutSeconds = 8.0f;

  struct SpeechProfile {
    SpeechRole role = SpeechRole::Narrator;
    SpeechEmotion emotion = SpeechEmotion::Neutral;
    float rate = 1;
    float pitch = 1;
  };

  /// A voice that could read the chunks aloud.
  class ISpeechBackend {
   public:
    virtual ~ISpeechBackend() = default;
    virtual std::string Name() const = 0;
    virtual bool IsSupported() const = 0;
    virtual bool IsReady() const = 0;
    virtual void Initialize() = 0;
    /// False when the chunk was not spoken; `flush` drops what is still being spoken.
    virtual bool Speak(std::string_view text, bool flush, const SpeechProfile& profile) = 0;
    virtual void Stop() = 0;
    virtual void Shutdown() = 0;
  };

  /// Supports nothing and speaks nothing.
  class NullSpeechBackend final : public ISpeechBackend {
   public:
    explicit NullSpeechBackend(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    bool IsSupported() const override { return false; }
    bool IsReady() const override { return false; }
    void Initialize() override {}
    bool Speak(std::string_view, bool, const SpeechProfile&) override { return false; }
    void Stop() override {}
    void Shutdown() override {}

   private:
    std::string name_;
  };

  explicit SpeechManager(PreferenceStore& preferences);
  SpeechManager(const SpeechManager& other);
  ~SpeechManager() override;

  /// Reads the preference, makes the backend and starts it. Off in batch mode.
  void Initialize(TollvaneApp& app) override;
  /// Ages the pending request; hands it over once the backend is ready, drops it after 8 s.
  void Tick(float deltaTime) override;
  /// 0 (the next frame) while a request waits for the backend, which only a Tick asks; else never.
  double SecondsUntilDue() const override;
  /// Stops everything and lets the backend go.
  void Shutdown() override;

  /// A dialogue line in the voice of the speaker's type ("elder", "child", ...; anything else a hero).
  void SpeakDialogue(std::string_view text, std::string_view voiceType,
                     GameFeedbackTone tone = GameFeedbackTone::Neutral);
  void SpeakReport(std::string_view text, GameFeedbackTone tone);
  /// The title and the body, each only when not empty, each followed by a line break.
  void SpeakPopup(std::string_view title, std::string_view body, GameFeedbackTone tone);
  void SpeakNarration(std::string_view text, SpeechRole role, SpeechEmotion emotion);
  /// Stops one channel: its pending request goes, and the backend stops when it speaks that channel. None is
  /// every channel.
  void Stop(SpeechChannel channel);
  void Stop();
  /// Switches speech for the run and in the stored preference (not flushed here).
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabledForRuntime_; }

  /// For a test or a platform voice: replaces the backend.
  void UseBackend(std::unique_ptr<ISpeechBackend> backend);
  static SpeechProfile BuildProfile(SpeechRole role, SpeechEmotion emotion);
  static SpeechRole ResolveRole(std::string_view voiceType);
  static SpeechEmotion ToSpeechEmotion(GameFeedbackTone tone);

  /// What the last request was, for diagnostics.
  const std::string& DebugLastCleanText() const { return lastCleanText_; }
  int DebugLastChunkCount() const { return lastChunkCount_; }
  SpeechChannel DebugLastChannel() const { return lastChannel_; }
  std::string_view DebugLastRole() const { return RoleName(lastProfile_.role); }
  std::string_view DebugLastEmotion() const { return EmotionName(lastProfile_.emotion); }
  float DebugLastRate() const { return lastProfile_.rate; }
  float DebugLastPitch() const { return lastProfile_.pitch; }
  bool DebugBackendReady() const { return backend_ && backend_->IsReady(); }
  bool DebugHasPending() const { return hasPending_; }
  std::string DebugPlatform() const { return platformName_; }

 private:
  void Speak(SpeechChannel channel, std::string_view text, const SpeechProfile& profile);
  void SpeakChunks(SpeechChannel channel, const std::vector<std::string>& chunks, const SpeechProfile& profile);
  void ClearPending();
  void WarnUnsupportedOnce();
  bool Batch() const;

  PreferenceStore& preferences_;
  std::unique_ptr<ISpeechBackend> backend_;
  bool hasPending_ = false;
  std::vector<std::string> pendingChunks_;
  SpeechChannel pendingChannel_ = SpeechChannel::None;
  SpeechProfile pendingProfile_;
  float pendingAge_ = 0;
  StepStamp pendingCharged_;
  SpeechChannel currentChannel_ = SpeechChannel::None;
  SpeechChannel lastChannel_ = SpeechChannel::None;
  SpeechProfile lastProfile_;
  std::string lastRequestKey_;
  std::string lastCleanText_;
  std::string platformName_;
  int lastChunkCount_ = 0;
  bool enabledForRuntime_ = false;
  bool warnedUnsupported_ = false;
};

}  // namespace Tollvane
