/*
 * Runs the opening as one of two shows, a video or a timed sequence of illustrated pages, and
 * brings every ending to CompleteCinematic. A start first tries the video; a missing source, a
 * reported failure or a preparation that takes too long leads to the pages instead. Update drives
 * the player, copies its pictures into a texture and watches the timeout, while the pages run on
 * scene tweens. Two flags remember which audio modes were entered, so that each is left once, and
 * completedOnce_ lets one ending through per start.
 */
#include "ui/panels/opening/opening_cinematic_window.h"

#include <algorithm>

#include "app/audio_manager.h"
#include "app/save_manager.h"
#include "app/speech_manager.h"
#include "core/log.h"
#include "data/design_data_sources.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/media/video_player.h"
#include "platform/scene/scene.h"
#include "platform/storage/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/streaming_texture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"
#include "ui/panels/opening/opening_visuals.h"

namespace Tollvane {

namespace {

constexpr Color kArtBeatStart{1, 1, 1, 0.38f};
constexpr float kArtBeatAlpha = 0.82f;
constexpr float kArtFadeSeconds = 1.1f;
constexpr float kBodySecondsPerCharacter = 0.03f;
constexpr float kBodyMinSeconds = 0.75f;
// Kept below the shortest page, which lasts 4.0 s, so that a body typed for this long is complete
// before the page turns.
constexpr float kBodyMaxSeconds = 3.8f;
constexpr float kCueInterval = 0.145f;
constexpr float kSealFrom = 0.92f;
constexpr float kSealTo = 1.04f;
constexpr float kSealSeconds = 1.25f;
constexpr std::string_view kSkipLabel = "跳过";
constexpr std::string_view kSkipHint = "点击跳过";
// The video is drawn into a texture the size of the screen, never smaller than this.
constexpr int kVideoMinWidth = 1280;
constexpr int kVideoMinHeight = 720;

const OpeningCinematicArgs* ArgsOf(const std::any& args) {
  // The pointer form of any_cast gives null instead of throwing when the arguments are empty or of
  // another type. StartCinematic takes null as a first showing without a completion.
  return std::any_cast<OpeningCinematicArgs>(&args);
}

bool RunsAsGame(const Scene& scene) {
  return scene.Flags().running;
}

TollvaneGame* GameOf(const TollvaneApp* app) {
  GameManager* manager = GameManagerOf(app);
  return manager ? &manager->Game() : nullptr;
}

/// The opening's video among the resources, else the file shipped beside them; none without the game's folders.
std::filesystem::path FindOpeningVideo(const TollvaneApp& app) {
  const DesignDataSources& sources = app.Setup().designData;
  const Resources resources(app.Setup().files, sources.DataFolder() / "resources");
  if (auto clip = resources.Find(OpeningCinematicWindow::VideoResourcesPath, ResourceKind::Video)) return *clip;
  // Written with forward slashes on every platform, as the player expects.
  return std::filesystem::path((sources.ShippedFolder() / OpeningCinematicWindow::StreamingVideoPath).generic_string());
}

}  // namespace

bool OpeningCinematicWindow::ShouldAutoPlayState(const GameState* state, bool isPlaying, bool isBatchMode) {
  if (!state || !isPlaying || isBatchMode) return false;
  // All three must hold, so a run loaded later on its first day does not start the opening even if
  // the flag is missing.
  if (state->day > 1 || state->phase != GamePhase::DawnArrival || state->timeSlot > 0) return false;
  return std::find(state->flags.begin(), state->flags.end(), CinematicCompletedFlag) == state->flags.end();
}

bool OpeningCinematicWindow::ShouldAutoPlay(const TollvaneApp* app) {
  if (!app) return false;
  const TollvaneGame* game = GameOf(app);
  const RunFlags& flags = app->GetScene().Flags();
  return ShouldAutoPlayState(game ? &game->State() : nullptr, flags.running, flags.batch);
}

void OpeningCinematicWindow::Play(TollvaneApp& app, std::function<void()> completed, bool forceReplay) {
  app.UI().Open<OpeningCinematicWindow>(OpeningCinematicArgs{std::move(completed), forceReplay});
}

void OpeningCinematicWindow::UseVideo(std::unique_ptr<OpeningVideo> video) {
  // The old player loses its handlers before it is destroyed, so it can no longer call into the
  // window. Passing null makes the next video start build the platform's player.
  StopVideo();
  video_ = std::move(video);
}

void OpeningCinematicWindow::OnOpen(const std::any& args) {
  EnsureVisuals();
  StartCinematic(ArgsOf(args));
}

void OpeningCinematicWindow::OnReopen(const std::any& args) {
  // The parts built by OnOpen are still there, so a reopening goes straight to a new start.
  StartCinematic(ArgsOf(args));
}

void OpeningCinematicWindow::EnsureVisuals() {
  // The art image stands for the whole set: once it exists, a further opening neither builds the
  // parts again nor adds a second skip listener.
  if (parts_.artImage) return;
  parts_ = BuildOpeningVisuals(Owner());
  if (Button* skip = parts_.skipButton.Get()) {
    skip->RemoveAllListeners();
    skip->AddListener([this] { CompleteCinematic(); });
  }
}

void OpeningCinematicWindow::StartCinematic(const OpeningCinematicArgs* args) {
  // These three lines arm the window for this run. Without the reset of completedOnce_, a reopened
  // window would ignore the skip button and the end of the show.
  completed_ = args ? args->Completed : nullptr;
  markSeenOnComplete_ = !args || !args->ForceReplay;
  completedOnce_ = false;
  // A new start replaces the pages of an earlier one, whose last step would otherwise end this one early.
  cinematicSequence_.Kill();
  bodyTween_.Kill();
  Owner().SetActive(true);
  if (Button* skip = parts_.skipButton.Get()) SetLabel(*skip, std::string(kSkipLabel));
  if (RunsAsGame(GetScene())) {
    if (!TryPlayVideo()) PlayFallbackCinematic();
  } else {
    ApplyBeat(GetFallbackBeats().front());  // a still preview of the first page
  }
}

bool OpeningCinematicWindow::TryPlayVideo() {
  // A false return comes before any part of the page is changed, and the caller then plays the
  // pages. True means that preparation has begun, not that the video will play: a later failure
  // arrives through the handler or the timeout in Update.
  StopVideo();
  TollvaneApp* app = App();
  if (!app) return false;
  const std::filesystem::path source = FindOpeningVideo(*app);
  if (source.empty()) return false;
  if (!video_) {
    // The video plays without the audio manager too, silently: it is only needed for its sound and the music.
    auto* audio = ManagerOf<AudioManager>(app, "AudioManager");
    video_ = MakePlayerOpeningVideo(audio ? &audio->Device() : nullptr);
  }
  EnsureVideoTexture();
  // The flag pairs the enter with the exit in ExitVideoAudioHold. A restart while the hold is
  // still on does not enter the mode a second time.
  if (!videoBgmHeld_) {
    if (auto* audio = ManagerOf<AudioManager>(app, "AudioManager")) {
      audio->EnterVideoCinematicMode();
      videoBgmHeld_ = true;
    }
  }
  if (RawImage* video = parts_.videoImage.Get()) {
    video->color = {1, 1, 1, 1};
    video->Owner().SetActive(true);
  }
  if (Image* art = parts_.artImage.Get()) art->Owner().SetActive(false);
  // Takes the band, the seal and the three story texts off the video; the hint is not among them,
  // so the way to skip can still be read.
  SetFallbackChromeVisible(false);
  if (Text* text = parts_.titleText.Get()) text->SetText("棠溪垒");
  if (Text* text = parts_.subtitleText.Get()) text->SetText("开篇");
  if (Text* text = parts_.bodyText.Get()) text->SetText("山下烟尘未散，山上只剩一扇门。");
  if (Text* text = parts_.hintText.Get()) text->SetText(std::string(kSkipHint));

  // The handlers are in place before Prepare, so an answer given during that call is not lost. The
  // prepared one checks completedOnce_ because the player may skip while the video is still
  // loading.
  video_->SetHandlers({.prepared =
                           [this] {
                             if (!video_ || completedOnce_) return;
                             waitingForVideoPrepare_ = false;
                             video_->Play();
                           },
                       .finished = [this] { CompleteCinematic(); },
                       .failed =
                           [this](const std::string&) {
                             waitingForVideoPrepare_ = false;
                             PlayFallbackCinematic();
                           }});
  // Set before Prepare: if that call reports a failure at once, the handler's false must be the
  // last value written.
  waitingForVideoPrepare_ = true;
  videoPrepareStartedAt_ = GetScene().Time().unscaledTime;
  video_->Prepare(source);
  return true;
}

void OpeningCinematicWindow::EnsureVideoTexture() {
  // Picture numbers are compared with this one, so a new start must forget the number left by the
  // last video.
  shownPicture_ = 0;
  StreamingTextures* textures = StreamingTexturesOf(App());
  if (!textures) return;  // nothing to draw with: the video's sound plays over black
  const Vec2 screen = GetScene().ScreenSize();
  // Each side is raised on its own: a screen of 1024 by 768 gives a texture of 1280 by 768. The
  // texture is kept for later starts until the size differs.
  const int width = std::max(kVideoMinWidth, static_cast<int>(screen.x));
  const int height = std::max(kVideoMinHeight, static_cast<int>(screen.y));
  if (!videoTexture_ || videoTexture_->Width() != width || videoTexture_->Height() != height) {
    videoTexture_ = textures->MakeStreamingTexture(width, height);
  }
  if (RawImage* video = parts_.videoImage.Get()) video->texture = videoTexture_;
}

void OpeningCinematicWindow::ShowVideoPicture() {
  const VideoFrame* picture = video_ ? video_->Picture() : nullptr;
  StreamingTextures* textures = StreamingTexturesOf(App());
  // Number 0 means that no picture has come yet, and an unchanged number that the texture already
  // holds this one, so the upload is spared.
  if (!picture || !textures || !videoTexture_ || picture->number == 0 || picture->number == shownPicture_) return;
  textures->DrawPicture(*videoTexture_, picture->width, picture->height, picture->rgba);
  shownPicture_ = picture->number;
}

void OpeningCinematicWindow::Update(float deltaTime) {
  if (video_) {
    video_->Tick(deltaTime);
    ShowVideoPicture();
  }
  // Asked after Tick, so a player that becomes ready in this very frame is not given up for the
  // pages.
  if (!waitingForVideoPrepare_ || (video_ && video_->IsPrepared())) return;
  if (GetScene().Time().unscaledTime - videoPrepareStartedAt_ < VideoPrepareTimeoutSeconds) return;
  Log::Warning("Tollvane opening video prepare timed out; falling back to illustrated cinematic.");
  PlayFallbackCinematic();
}

bool OpeningCinematicWindow::Animating() const {
  return video_ && video_->IsPlaying();
}

double OpeningCinematicWindow::SecondsUntilUpdate() const {
  return waitingForVideoPrepare_ ? 0 : UIWindow::SecondsUntilUpdate();
}

void OpeningCinematicWindow::StopVideo() {
  if (!video_) return;
  // Cleared before Stop, so that nothing reported while stopping can complete the opening or start
  // the pages. The player itself is kept for the next start.
  video_->SetHandlers({});
  waitingForVideoPrepare_ = false;
  video_->Stop();
}

void OpeningCinematicWindow::PlayFallbackCinematic() {
  StopVideo();
  waitingForVideoPrepare_ = false;
  // False because the audio goes into the opening's own mode right after; the endings pass true.
  ExitVideoAudioHold(false);
  if (!reportModeEntered_) {
    if (auto* audio = ManagerOf<AudioManager>(App(), "AudioManager")) {
      audio->EnterOpeningCinematicMode();
      reportModeEntered_ = true;
    }
  }
  if (RawImage* video = parts_.videoImage.Get()) video->Owner().SetActive(false);
  if (Image* art = parts_.artImage.Get()) art->Owner().SetActive(true);
  SetFallbackChromeVisible(true);

  cinematicSequence_.Kill();
  cinematicSequence_ = GetScene().Tweens().Sequence();
  // The pages begin at 0, 4.2, 9.0, 13.2 and 17.4 s, and the closing callback runs at 21.4 s.
  // Capturing the beat by reference is sound because it refers to the constant table and not to a
  // copy made by the loop.
  for (const CinematicBeat& beat : GetFallbackBeats()) {
    cinematicSequence_.AppendCallback([this, &beat] { ApplyBeat(beat); });
    cinematicSequence_.AppendInterval(beat.Duration);
  }
  cinematicSequence_.AppendCallback([this] { CompleteCinematic(); });
}

void OpeningCinematicWindow::ApplyBeat(const CinematicBeat& beat) {
  Image* art = parts_.artImage.Get();
  if (art) {
    // If the picture cannot be loaded, the one before stays, and the words, shade and sound of the
    // new page still apply.
    if (SpriteRef sprite = UncachedSprites(App()).LoadSprite(beat.SpritePath)) {
      art->sprite = std::move(sprite);
      art->SetEnabled(true);
    }
    // The guides' faces keep their proportions; the scenes fill the screen.
    art->preserveAspect = beat.KeepAspect;
    art->color = kArtBeatStart;
    // Tweens of the page before are ended here and on the rect below; a leftover one would go on
    // writing the same alpha or scale against the new one.
    KillTweens(*art);
    TweenAlpha(*art, kArtBeatAlpha, kArtFadeSeconds).SetEase(Ease::OutCubic);
    RectTransform& rect = RectOf(art->Owner());
    rect.SetAnchors(beat.ArtLeft, 0, beat.ArtRight, 1);
    KillTweens(rect);
    rect.scale = {beat.StartScale, beat.StartScale};
    // The zoom lasts as long as the page and runs evenly, so the picture is still moving when the
    // next page replaces it.
    TweenScale(rect, beat.EndScale, beat.Duration).SetEase(Ease::Linear);
  }
  if (Image* shade = parts_.shadeImage.Get()) shade->color = beat.ShadeColor;
  if (Text* text = parts_.titleText.Get()) text->SetText(std::string(beat.Title));
  if (Text* text = parts_.subtitleText.Get()) text->SetText(std::string(beat.Subtitle));

  if (auto* speech = ManagerOf<SpeechManager>(App(), "SpeechManager")) {
    speech->SpeakNarration(beat.Body, beat.Role, beat.Emotion);
  }
  if (auto* audio = ManagerOf<AudioManager>(App(), "AudioManager")) {
    audio->PlaySpeechCueSeries(GetSpeakerType(beat.Role), ToFeedbackTone(beat.Emotion), CinematicCuePulses(beat.Body),
                               kCueInterval);
  }
  if (Text* body = parts_.bodyText.Get()) {
    bodyTween_.Kill();
    bodyTween_ =
        TypeText(*body, std::string(beat.Body), kBodySecondsPerCharacter, kBodyMinSeconds, kBodyMaxSeconds).tween;
  }
  if (Text* hint = parts_.hintText.Get()) hint->SetText(std::string(kSkipHint));
  if (Image* seal = parts_.sealImage.Get()) {
    RectTransform& rect = RectOf(seal->Owner());
    KillTweens(rect);
    rect.scale = {kSealFrom, kSealFrom};
    // Two loops with Yoyo go out and back: 0.92 to 1.04 and again to 0.92, in 2.5 s.
    TweenScale(rect, kSealTo, kSealSeconds).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutSine);
  }
}

void OpeningCinematicWindow::SetFallbackChromeVisible(bool visible) {
  for (const Component* part : std::initializer_list<const Component*>{
           parts_.lowerBandImage.Get(), parts_.sealImage.Get(), parts_.titleText.Get(), parts_.subtitleText.Get(),
           parts_.bodyText.Get()}) {
    if (part) part->Owner().SetActive(visible);
  }
}

void OpeningCinematicWindow::CompleteCinematic() {
  // The skip button, the back key and the end of the show can each arrive here, and the close
  // below must not lead to a second completion.
  if (completedOnce_) return;
  completedOnce_ = true;
  // Marked and saved before the window closes and the completion runs, so that whatever follows
  // already finds the flag in the state.
  if (markSeenOnComplete_) MarkCinematicCompleted();
  ExitVideoAudioHold(true);
  // Taken first: the close may open windows, and the callback belongs to this run of the opening only.
  std::function<void()> completed = std::move(completed_);
  completed_ = nullptr;
  UI().Close<OpeningCinematicWindow>();
  // Works on the local copy: after Close nothing of the window is touched any more.
  if (completed) completed();
}

void OpeningCinematicWindow::MarkCinematicCompleted() {
  TollvaneGame* game = GameOf(App());
  if (!game) return;
  GameState& state = game->MutableState();
  state.EnsureCollections();
  if (std::find(state.flags.begin(), state.flags.end(), CinematicCompletedFlag) == state.flags.end()) {
    state.flags.emplace_back(CinematicCompletedFlag);
  }
  // Saves even if the flag was already there. Without a save manager the flag lives on in the
  // running state alone.
  if (auto* save = ManagerOf<SaveManager>(App(), "SaveManager")) save->Save(state);
}

void OpeningCinematicWindow::ExitVideoAudioHold(bool resume) {
  // Makes a repeated call harmless: CompleteCinematic releases the hold, and OnClose asks again
  // for closes that did not come through it.
  if (!videoBgmHeld_) return;
  if (auto* audio = ManagerOf<AudioManager>(App(), "AudioManager")) audio->ExitVideoCinematicMode(resume);
  videoBgmHeld_ = false;
}

// Undoes what a start set going, whichever way the window closes. It does not run the completion,
// which belongs to CompleteCinematic.
void OpeningCinematicWindow::OnClose() {
  StopVideo();
  cinematicSequence_.Kill();
  // Emptied as well as killed, so the window keeps no handle to a finished tween until the next
  // start.
  cinematicSequence_ = {};
  bodyTween_.Kill();
  bodyTween_ = {};
  if (auto* speech = ManagerOf<SpeechManager>(App(), "SpeechManager")) speech->Stop(SpeechChannel::Cinematic);
  // Leaves the mode that the pages entered; when the video ran through to its end the flag is
  // false and this is skipped.
  if (reportModeEntered_) {
    if (auto* audio = ManagerOf<AudioManager>(App(), "AudioManager")) audio->ExitReportMode();
  }
  ExitVideoAudioHold(true);
  reportModeEntered_ = false;
  waitingForVideoPrepare_ = false;
}

bool OpeningCinematicWindow::OnCanCloseByBack() {
  CompleteCinematic();
  // The window has already been closed by the line above, so the back key is told not to close it.
  return false;
}

}  // namespace Tollvane
