/*
 * Takes a request from a public Speak method, which picks a role and an emotion, through
 * BuildProfile, which makes them a rate and a pitch, to the private Speak, which cleans, compares
 * and cuts the text. From there the chunks go straight to the backend, or into a single waiting
 * slot that Tick empties once the backend is ready or the wait runs out. The key of the last
 * request is shared state: Speak tests against it, and Stop clears it so that the same line can be
 * heard again. Initialize puts a backend in place; after Shutdown there is none, and requests end
 * at the warning branch.
 */
#include "app/speech_manager.h"

#include <algorithm>
#include <array>

#include "app/speech_text.h"
#include "core/log.h"
#include "platform/scene/scene.h"
#include "platform/storage/preference_store.h"

namespace Tollvane {
namespace {

/// A role's voice, or an emotion's shading of it: its name in request keys and its rate and pitch (factors for
/// an emotion).
template <class Key>
struct VoiceRow {
  Key key;
  std::string_view name;
  float rate;
  float pitch;
};
// Found by key through RowOf, so the order of the rows is free. A name here becomes part of the
// request key, and two roles with one name would count as equal there.
constexpr std::array kRoleVoices{
    VoiceRow<SpeechRole>{SpeechRole::Narrator, "Narrator", 0.90f, 0.92f},
    VoiceRow<SpeechRole>{SpeechRole::Hero, "Hero", 0.98f, 1.00f},
    VoiceRow<SpeechRole>{SpeechRole::Elder, "Elder", 0.86f, 0.78f},
    VoiceRow<SpeechRole>{SpeechRole::Child, "Child", 1.08f, 1.22f},
    VoiceRow<SpeechRole>{SpeechRole::Woman, "Woman", 0.98f, 1.06f},
    VoiceRow<SpeechRole>{SpeechRole::Girl, "Girl", 1.06f, 1.16f},
    VoiceRow<SpeechRole>{SpeechRole::Youth, "Youth", 1.04f, 1.03f},
    VoiceRow<SpeechRole>{SpeechRole::Warrior, "Warrior", 0.88f, 0.78f},
    VoiceRow<SpeechRole>{SpeechRole::Strategist, "Strategist", 1.02f, 0.96f},
    VoiceRow<SpeechRole>{SpeechRole::Report, "Report", 0.86f, 0.88f},
};
// A role outside the table sounds like the hero but has an empty name, which leaves its field in
// the request key blank.
constexpr VoiceRow<SpeechRole> kOtherRole{SpeechRole::Hero, "", 0.98f, 1.00f};

// Gain has the factors of Warm, and Loss those of Sorrow; their names still differ, so their
// requests are not taken for repeats of each other.
constexpr std::array kEmotionShades{
    VoiceRow<SpeechEmotion>{SpeechEmotion::Neutral, "Neutral", 1, 1},
    VoiceRow<SpeechEmotion>{SpeechEmotion::Warm, "Warm", 1.03f, 1.05f},
    VoiceRow<SpeechEmotion>{SpeechEmotion::Tense, "Tense", 0.92f, 0.94f},
    VoiceRow<SpeechEmotion>{SpeechEmotion::Sorrow, "Sorrow", 0.90f, 0.92f},
    VoiceRow<SpeechEmotion>{SpeechEmotion::Danger, "Danger", 0.86f, 0.86f},
    VoiceRow<SpeechEmotion>{SpeechEmotion::Gain, "Gain", 1.03f, 1.05f},
    VoiceRow<SpeechEmotion>{SpeechEmotion::Loss, "Loss", 0.90f, 0.92f},
};
constexpr VoiceRow<SpeechEmotion> kOtherEmotion{SpeechEmotion::Neutral, "", 1, 1};

/// The row of a key, or `other` for a value outside the table.
template <class Key, std::size_t N>
const VoiceRow<Key>& RowOf(const std::array<VoiceRow<Key>, N>& rows, Key key, const VoiceRow<Key>& other) {
  const auto found = std::find_if(rows.begin(), rows.end(), [key](const auto& row) { return row.key == key; });
  return found == rows.end() ? other : *found;
}

struct VoiceType {
  std::string_view type;
  SpeechRole role;
};
// Matched exactly, case included. The narrator and the strategist have no word here, so a dialogue
// line cannot ask for them.
constexpr std::array kVoiceTypes{
    VoiceType{"report", SpeechRole::Report},   VoiceType{"youth", SpeechRole::Youth},
    VoiceType{"warrior", SpeechRole::Warrior}, VoiceType{"elder", SpeechRole::Elder},
    VoiceType{"girl", SpeechRole::Girl},       VoiceType{"child", SpeechRole::Child},
    VoiceType{"woman", SpeechRole::Woman},
};

// Indexed by the channel's number, so the order must follow SpeechChannel.
constexpr std::array<std::string_view, 5> kChannelNames{"None", "Dialogue", "Report", "Popup", "Cinematic"};

const VoiceRow<SpeechRole>& VoiceOf(SpeechRole role) {
  return RowOf(kRoleVoices, role, kOtherRole);
}

const VoiceRow<SpeechEmotion>& ShadeOf(SpeechEmotion emotion) {
  return RowOf(kEmotionShades, emotion, kOtherEmotion);
}

}  // namespace

std::string_view ChannelName(SpeechChannel channel) {
  // A negative value turns into a huge index here, so the one bound check below covers both ends.
  const auto index = static_cast<std::size_t>(channel);
  return index < kChannelNames.size() ? kChannelNames[index] : std::string_view{};
}
std::string_view RoleName(SpeechRole role) {
  return VoiceOf(role).name;
}
std::string_view EmotionName(SpeechEmotion emotion) {
  return ShadeOf(emotion).name;
}

SpeechManager::SpeechManager(PreferenceStore& preferences) : preferences_(preferences) {}
// Only the preference store is shared with the original. The backend, the waiting request and the
// flags start at their defaults, so a copy needs its own Initialize.
SpeechManager::SpeechManager(const SpeechManager& other) : ComponentOf(other), preferences_(other.preferences_) {}
SpeechManager::~SpeechManager() = default;

bool SpeechManager::Batch() const {
  return GetScene().Flags().batch;
}

void SpeechManager::Initialize(TollvaneApp& app) {
  ManagerBase::Initialize(app);
  // Stays 1 when reading throws, so an unreadable setting leaves speech on.
  int stored = 1;
  try {
    stored = preferences_.GetInt(EnabledPreferenceKey, 1);
  } catch (const std::exception& error) {
    Log::Warning(std::string("Tollvane speech setting could not be read: ") + error.what());
  }
  enabledForRuntime_ = stored != 0 && !Batch();
  const RunFlags& flags = GetScene().Flags();
  UseBackend(std::make_unique<NullSpeechBackend>(flags.running && !flags.batch ? "desktop" : "editor-idle"));
}

// The backend must not be null, as it is used at once. Its name is kept apart because the warning
// and the diagnostics may ask for it after Shutdown has let the backend go.
void SpeechManager::UseBackend(std::unique_ptr<ISpeechBackend> backend) {
  backend_ = std::move(backend);
  platformName_ = backend_->Name();
  backend_->Initialize();
}

// Multiplies voice by shade: an elder in danger gets a rate of 0.86 * 0.86 = 0.74 and a pitch of
// 0.78 * 0.86 = 0.67. With the present tables no pair reaches the clamps; they hold the range when
// a row changes.
SpeechManager::SpeechProfile SpeechManager::BuildProfile(SpeechRole role, SpeechEmotion emotion) {
  const auto& voice = VoiceOf(role);
  const auto& shade = ShadeOf(emotion);
  return {.role = role,
          .emotion = emotion,
          .rate = std::clamp(voice.rate * shade.rate, 0.55f, 1.65f),
          .pitch = std::clamp(voice.pitch * shade.pitch, 0.55f, 1.75f)};
}

SpeechRole SpeechManager::ResolveRole(std::string_view voiceType) {
  for (const VoiceType& row : kVoiceTypes) {
    if (row.type == voiceType) return row.role;
  }
  return SpeechRole::Hero;
}

// Warm, Tense and Sorrow have no tone that leads to them, so only SpeakNarration can bring them
// into a request.
SpeechEmotion SpeechManager::ToSpeechEmotion(GameFeedbackTone tone) {
  switch (tone) {
    case GameFeedbackTone::Gain:
      return SpeechEmotion::Gain;
    case GameFeedbackTone::Loss:
      return SpeechEmotion::Loss;
    case GameFeedbackTone::Danger:
      return SpeechEmotion::Danger;
    default:
      return SpeechEmotion::Neutral;
  }
}

void SpeechManager::SpeakDialogue(std::string_view text, std::string_view voiceType, GameFeedbackTone tone) {
  Speak(SpeechChannel::Dialogue, text, BuildProfile(ResolveRole(voiceType), ToSpeechEmotion(tone)));
}

void SpeechManager::SpeakReport(std::string_view text, GameFeedbackTone tone) {
  Speak(SpeechChannel::Report, text, BuildProfile(SpeechRole::Report, ToSpeechEmotion(tone)));
}

void SpeechManager::SpeakPopup(std::string_view title, std::string_view body, GameFeedbackTone tone) {
  std::string text;
  // The line break keeps the title and the body from running together; Clean later makes it a
  // blank and trims the last one.
  for (const std::string_view part : {title, body}) {
    if (!part.empty()) (text += part) += '\n';
  }
  Speak(SpeechChannel::Popup, text, BuildProfile(SpeechRole::Narrator, ToSpeechEmotion(tone)));
}

void SpeechManager::SpeakNarration(std::string_view text, SpeechRole role, SpeechEmotion emotion) {
  Speak(SpeechChannel::Cinematic, text, BuildProfile(role, emotion));
}

void SpeechManager::Speak(SpeechChannel channel, std::string_view text, const SpeechProfile& profile) {
  // The diagnostics are set before the early returns, so they also describe a request that is then
  // dropped, with a chunk count of 0 for an empty or repeated one.
  lastCleanText_ = SpeechText::Clean(text);
  lastChannel_ = channel;
  lastProfile_ = profile;
  lastChunkCount_ = 0;
  if (lastCleanText_.empty()) return;

  // For example "Dialogue|Elder|Neutral|Well met". Rate and pitch are left out because they follow
  // from the role and the emotion.
  std::string key = std::string(ChannelName(channel)) + "|" + std::string(RoleName(profile.role)) + "|" +
                    std::string(EmotionName(profile.emotion)) + "|" + lastCleanText_;
  if (key == lastRequestKey_) return;
  // Stored before the backend is asked, so a request that ends in the warning also counts as the
  // one before.
  lastRequestKey_ = std::move(key);

  std::vector<std::string> chunks = SpeechText::Split(lastCleanText_);
  lastChunkCount_ = static_cast<int>(chunks.size());
  if (chunks.empty()) return;

  // Support is tested ahead of readiness: a backend that supports nothing would otherwise leave
  // each request waiting until it times out.
  if (!enabledForRuntime_ || !backend_ || !backend_->IsSupported()) {
    WarnUnsupportedOnce();
    return;
  }
  if (backend_->IsReady()) {
    SpeakChunks(channel, chunks, profile);
    return;
  }
  // There is one slot, so a newer request replaces the waiting one and its age starts again at 0.
  hasPending_ = true;
  pendingChunks_ = std::move(chunks);
  pendingChannel_ = channel;
  pendingProfile_ = profile;
  pendingAge_ = 0;
  pendingCharged_.Begin(GetScene().Time());
}

void SpeechManager::SpeakChunks(SpeechChannel channel, const std::vector<std::string>& chunks,
                                const SpeechProfile& profile) {
  currentChannel_ = channel;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    // Only the first chunk flushes what is being spoken; flushing on a later one would cut off the
    // chunks before it. The first refusal gives up the rest.
    if (!backend_->Speak(chunks[i], i == 0, profile)) {
      WarnUnsupportedOnce();
      return;
    }
  }
}

void SpeechManager::Tick(float deltaTime) {
  if (!hasPending_) return;
  // A request of this very step has waited for nothing yet.
  if (pendingCharged_.Charge(GetScene().Time())) pendingAge_ += deltaTime;
  // Readiness is tested before the age, so a backend that becomes ready in the very step the time
  // runs out still gets the request.
  if (backend_ && backend_->IsReady()) {
    // Moved out first: the hand-over may bring a new request.
    const std::vector<std::string> chunks = std::move(pendingChunks_);
    // Copied now because ClearPending sets the pending channel back to None.
    const SpeechChannel channel = pendingChannel_;
    const SpeechProfile profile = pendingProfile_;
    ClearPending();
    SpeakChunks(channel, chunks, profile);
  } else if (pendingAge_ >= PendingTimeoutSeconds) {
    ClearPending();
  }
}

double SpeechManager::SecondsUntilDue() const {
  return hasPending_ ? 0 : ManagerBase::SecondsUntilDue();
}

// The profile and the step stamp may stay as they are: they are read only while a request waits,
// and Speak sets both when it parks one.
void SpeechManager::ClearPending() {
  hasPending_ = false;
  pendingChunks_.clear();
  pendingChannel_ = SpeechChannel::None;
  pendingAge_ = 0;
}

void SpeechManager::WarnUnsupportedOnce() {
  const RunFlags& flags = GetScene().Flags();
  // A call in batch mode or outside a run returns before the flag is set, so it does not use up
  // the one warning.
  if (warnedUnsupported_ || flags.batch || !flags.running) return;
  warnedUnsupported_ = true;
  Log::Warning("Tollvane speech is not available on this runtime: " + platformName_);
}

void SpeechManager::Stop() {
  ClearPending();
  lastRequestKey_.clear();
  currentChannel_ = SpeechChannel::None;
  if (backend_) backend_->Stop();
}

void SpeechManager::Stop(SpeechChannel channel) {
  if (channel == SpeechChannel::None) {
    Stop();
    return;
  }
  // The waiting request and the one being spoken can be on different channels: with Dialogue
  // waiting and Report current, stopping Dialogue drops the wait and lets the report go on.
  if (hasPending_ && pendingChannel_ == channel) {
    ClearPending();
    lastRequestKey_.clear();
  }
  if (channel == currentChannel_) Stop();
}

void SpeechManager::SetEnabled(bool enabled) {
  enabledForRuntime_ = enabled && !Batch();
  // Stores the wish as given, not the effective state: in batch mode, enabling writes 1 while
  // Enabled() stays false.
  preferences_.SetInt(EnabledPreferenceKey, enabled ? 1 : 0);
  if (!enabledForRuntime_) Stop();
}

void SpeechManager::Shutdown() {
  // Has to come first, since it still needs the backend that is let go below.
  Stop();
  if (backend_) backend_->Shutdown();
  backend_.reset();
}

}  // namespace Tollvane
