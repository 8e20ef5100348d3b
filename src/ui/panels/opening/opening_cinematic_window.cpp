#include "ui/panels/opening/opening_cinematic_window.h"

#include <algorithm>

#include "app/audio_manager.h"
#include "app/save_manager.h"
#include "app/speech_manager.h"
#include "core/log.h"
#include "data/design_data_sources.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/scene/scene.h"
#include "platform/storage/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/app_parts.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {

namespace {

constexpr Color kArtStart{1, 1, 1, 0.72f};
constexpr Color kArtBeatStart{1, 1, 1, 0.38f};
constexpr float kArtBeatAlpha = 0.82f;
constexpr float kArtFadeSeconds = 1.1f;
constexpr float kBodySecondsPerCharacter = 0.03f;
constexpr float kBodyMinSeconds = 0.75f;
constexpr float kBodyMaxSeconds = 3.8f;
constexpr float kCueInterval = 0.145f;
constexpr float kSealFrom = 0.92f;
constexpr float kSealTo = 1.04f;
constexpr float kSealSeconds = 1.25f;
constexpr std::string_view kSkipLabel = "跳过";
constexpr std::string_view kBandSprite = "Tollvane/Art/UI/ui_panel_band";
constexpr std::string_view kSealSprite = "Tollvane/Art/UI/ui_paper_card";
constexpr std::string_view kButtonSprite = "Tollvane/Art/UI/ui_button_carved";
constexpr Color kInkOutline{0.1f, 0.04f, 0.01f, 0.8f};
constexpr std::string_view kSkipHint = "点击跳过";

const OpeningCinematicArgs* ArgsOf(const std::any& args) {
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

SpriteRef LoadIfAny(SpriteSource* sprites, std::string_view path) {
  return sprites ? sprites->LoadSprite(path) : nullptr;
}

Text& AddCinematicText(GameObject& root, std::string name, Anchors anchors, const TextLook& look) {
  Text& text = AddText(root, std::move(name), anchors, look);
  text.raycastTarget = false;
  return text;
}

}  // namespace

bool OpeningCinematicWindow::ShouldAutoPlayState(const GameState* state, bool isPlaying, bool isBatchMode) {
  if (!state || !isPlaying || isBatchMode) return false;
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
  StopVideo();
  video_ = std::move(video);
}

void OpeningCinematicWindow::OnOpen(const std::any& args) {
  EnsureVisuals();
  StartCinematic(ArgsOf(args));
}

void OpeningCinematicWindow::OnReopen(const std::any& args) {
  StartCinematic(ArgsOf(args));
}

void OpeningCinematicWindow::EnsureVisuals() {
  if (artImage_) return;
  GameObject& root = Owner();
  RectOf(root).Stretch();
  Image& backdrop = root.GetOrAddComponent<Image>();
  backdrop.color = {0, 0, 0, 1};
  backdrop.raycastTarget = true;  // the windows beneath take no taps while the opening plays

  RawImage& video = AddNode(root, "VideoImage", {}).AddComponent<RawImage>();
  video.raycastTarget = false;
  video.Owner().SetActive(false);
  videoImage_ = video;
  artImage_ = AddImage(root, "ArtImage", {}, {.color = kArtStart});
  shadeImage_ = AddImage(root, "Shade", {}, {.color = {0.02f, 0.01f, 0, 0.48f}});
  // The band and the seal are torn paper and a stamped card, tinted: flat boxes would look unfinished.
  SpriteSource* sprites = SpritesOf(App());
  lowerBandImage_ = AddImage(root, "LowerBand", {0.05f, 0.06f, 0.95f, 0.29f},
                             {.color = {0, 0, 0, 0.76f}, .sprite = LoadIfAny(sprites, kBandSprite), .sliced = true});
  sealImage_ =
      AddImage(root, "TitleSeal", {0.45f, 0.52f, 0.55f, 0.65f},
               {.color = {0.80f, 0.05f, 0.02f, 0.70f}, .sprite = LoadIfAny(sprites, kSealSprite), .sliced = true});
  titleText_ = AddCinematicText(root, "TitleText", {0.35f, 0.66f, 0.65f, 0.75f},
                                {.size = 48,
                                 .bold = true,
                                 .align = TextAlignX::Center,
                                 .color = {1, 0.86f, 0.58f, 1},
                                 .outlineColor = kInkOutline,
                                 .outlineWidth = 1.5f});
  subtitleText_ = AddCinematicText(root, "SubtitleText", {0.40f, 0.56f, 0.60f, 0.63f},
                                   {.size = 20,
                                    .bold = true,
                                    .align = TextAlignX::Center,
                                    .color = {0.95f, 0.68f, 0.36f, 1},
                                    .outlineColor = kInkOutline,
                                    .outlineWidth = 1.2f});
  Text& body = AddCinematicText(root, "BodyText", {0.11f, 0.12f, 0.82f, 0.24f},
                                {.size = 25, .color = {0.98f, 0.90f, 0.76f, 1}, .autoSizeMin = 18});
  TextStyle& style = body.EditStyle();
  style.overflow = TextOverflow::Ellipsis;
  style.marginLeft = 18;
  style.marginTop = 10;
  style.marginRight = 18;
  style.marginBottom = 10;
  bodyText_ = body;
  hintText_ =
      AddCinematicText(root, "HintText", {0.70f, 0.025f, 0.875f, 0.065f},
                       {.size = 14, .bold = true, .align = TextAlignX::Right, .color = {0.86f, 0.72f, 0.52f, 0.82f}});

  Image& face = AddImage(root, "SkipButton", {0.89f, 0.022f, 0.965f, 0.078f},
                         {.color = {0.28f, 0.12f, 0.05f, 0.86f},
                          .sprite = LoadIfAny(sprites, kButtonSprite),
                          .sliced = true,
                          .raycastTarget = true});
  Button& skip = face.Owner().AddComponent<Button>();
  skip.targetGraphic = &face;
  Text& label = AddCinematicText(face.Owner(), "Label", {},
                                 {.size = 15,
                                  .bold = true,
                                  .align = TextAlignX::Center,
                                  .alignY = TextAlignY::Middle,
                                  .color = {1, 1, 1, 1},
                                  .autoSizeMin = 12});
  label.EditStyle().overflow = TextOverflow::Ellipsis;
  skip.RemoveAllListeners();
  skip.AddListener([this] { CompleteCinematic(); });
  skipButton_ = skip;
}

void OpeningCinematicWindow::StartCinematic(const OpeningCinematicArgs* args) {
  completed_ = args ? args->Completed : nullptr;
  markSeenOnComplete_ = !args || !args->ForceReplay;
  completedOnce_ = false;
  // A new start replaces the pages of an earlier one, whose last step would otherwise end this one early.
  cinematicSequence_.Kill();
  bodyTween_.Kill();
  Owner().SetActive(true);
  if (Button* skip = skipButton_.Get()) SetLabel(*skip, std::string(kSkipLabel));
  if (RunsAsGame(GetScene())) {
    if (!TryPlayVideo()) PlayFallbackCinematic();
  } else {
    ApplyBeat(GetFallbackBeats().front());  // a still preview of the first page
  }
}

bool OpeningCinematicWindow::TryPlayVideo() {
  StopVideo();
  TollvaneApp* app = App();
  if (!app) return false;
  const std::filesystem::path source = FindOpeningVideo(*app);
  if (source.empty()) return false;
  if (!video_) {
    auto* audio = ManagerOf<AudioManager>(app, "AudioManager");
    if (!audio) return false;
    video_ = MakePlayerOpeningVideo(audio->Device());
  }
  if (!videoBgmHeld_) {
    if (auto* audio = ManagerOf<AudioManager>(app, "AudioManager")) {
      audio->EnterVideoCinematicMode();
      videoBgmHeld_ = true;
    }
  }
  if (RawImage* video = videoImage_.Get()) {
    video->color = {1, 1, 1, 1};
    video->Owner().SetActive(true);
  }
  if (Image* art = artImage_.Get()) art->Owner().SetActive(false);
  SetFallbackChromeVisible(false);
  if (Text* text = titleText_.Get()) text->SetText("棠溪垒");
  if (Text* text = subtitleText_.Get()) text->SetText("开篇");
  if (Text* text = bodyText_.Get()) text->SetText("山下烟尘未散，山上只剩一扇门。");
  if (Text* text = hintText_.Get()) text->SetText(std::string(kSkipHint));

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
  waitingForVideoPrepare_ = true;
  videoPrepareStartedAt_ = GetScene().Time().unscaledTime;
  video_->Prepare(source);
  return true;
}

void OpeningCinematicWindow::Update(float deltaTime) {
  if (video_) video_->Tick(deltaTime);
  if (!waitingForVideoPrepare_ || (video_ && video_->IsPrepared())) return;
  if (GetScene().Time().unscaledTime - videoPrepareStartedAt_ < VideoPrepareTimeoutSeconds) return;
  Log::Warning("Tollvane opening video prepare timed out; falling back to illustrated cinematic.");
  PlayFallbackCinematic();
}

void OpeningCinematicWindow::StopVideo() {
  if (!video_) return;
  video_->SetHandlers({});
  waitingForVideoPrepare_ = false;
  video_->Stop();
}

void OpeningCinematicWindow::PlayFallbackCinematic() {
  StopVideo();
  waitingForVideoPrepare_ = false;
  ExitVideoAudioHold(false);
  if (!reportModeEntered_) {
    if (auto* audio = ManagerOf<AudioManager>(App(), "AudioManager")) {
      audio->EnterOpeningCinematicMode();
      reportModeEntered_ = true;
    }
  }
  if (RawImage* video = videoImage_.Get()) video->Owner().SetActive(false);
  if (Image* art = artImage_.Get()) art->Owner().SetActive(true);
  SetFallbackChromeVisible(true);

  cinematicSequence_.Kill();
  cinematicSequence_ = GetScene().Tweens().Sequence();
  for (const CinematicBeat& beat : GetFallbackBeats()) {
    cinematicSequence_.AppendCallback([this, &beat] { ApplyBeat(beat); });
    cinematicSequence_.AppendInterval(beat.Duration);
  }
  cinematicSequence_.AppendCallback([this] { CompleteCinematic(); });
}

void OpeningCinematicWindow::ApplyBeat(const CinematicBeat& beat) {
  Image* art = artImage_.Get();
  if (art) {
    SpriteSource* sprites = SpritesOf(App());
    if (SpriteRef sprite = sprites && !beat.SpritePath.empty() ? sprites->LoadSprite(beat.SpritePath) : nullptr) {
      art->sprite = std::move(sprite);
      art->SetEnabled(true);
    }
    // The guides' faces keep their proportions; the scenes fill the screen.
    art->preserveAspect = beat.KeepAspect;
    art->color = kArtBeatStart;
    KillTweens(*art);
    TweenAlpha(*art, kArtBeatAlpha, kArtFadeSeconds).SetEase(Ease::OutCubic);
    RectTransform& rect = RectOf(art->Owner());
    KillTweens(rect);
    rect.scale = {beat.StartScale, beat.StartScale};
    TweenScale(rect, beat.EndScale, beat.Duration).SetEase(Ease::Linear);
  }
  if (Image* shade = shadeImage_.Get()) shade->color = beat.ShadeColor;
  if (Text* text = titleText_.Get()) text->SetText(std::string(beat.Title));
  if (Text* text = subtitleText_.Get()) text->SetText(std::string(beat.Subtitle));

  if (auto* speech = ManagerOf<SpeechManager>(App(), "SpeechManager")) {
    speech->SpeakNarration(beat.Body, beat.Role, beat.Emotion);
  }
  if (auto* audio = ManagerOf<AudioManager>(App(), "AudioManager")) {
    audio->PlaySpeechCueSeries(GetSpeakerType(beat.Role), ToFeedbackTone(beat.Emotion), CinematicCuePulses(beat.Body),
                               kCueInterval);
  }
  if (Text* body = bodyText_.Get()) {
    bodyTween_.Kill();
    bodyTween_ =
        TypeText(*body, std::string(beat.Body), kBodySecondsPerCharacter, kBodyMinSeconds, kBodyMaxSeconds).tween;
  }
  if (Text* hint = hintText_.Get()) hint->SetText(std::string(kSkipHint));
  if (Image* seal = sealImage_.Get()) {
    RectTransform& rect = RectOf(seal->Owner());
    KillTweens(rect);
    rect.scale = {kSealFrom, kSealFrom};
    TweenScale(rect, kSealTo, kSealSeconds).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutSine);
  }
}

void OpeningCinematicWindow::SetFallbackChromeVisible(bool visible) {
  for (const Component* part : std::initializer_list<const Component*>{
           lowerBandImage_.Get(), sealImage_.Get(), titleText_.Get(), subtitleText_.Get(), bodyText_.Get()}) {
    if (part) part->Owner().SetActive(visible);
  }
}

void OpeningCinematicWindow::CompleteCinematic() {
  if (completedOnce_) return;
  completedOnce_ = true;
  if (markSeenOnComplete_) MarkCinematicCompleted();
  ExitVideoAudioHold(true);
  // Taken first: the close may open windows, and the callback belongs to this run of the opening only.
  std::function<void()> completed = std::move(completed_);
  completed_ = nullptr;
  UI().Close<OpeningCinematicWindow>();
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
  if (auto* save = ManagerOf<SaveManager>(App(), "SaveManager")) save->Save(state);
}

void OpeningCinematicWindow::ExitVideoAudioHold(bool resume) {
  if (!videoBgmHeld_) return;
  if (auto* audio = ManagerOf<AudioManager>(App(), "AudioManager")) audio->ExitVideoCinematicMode(resume);
  videoBgmHeld_ = false;
}

void OpeningCinematicWindow::OnClose() {
  StopVideo();
  cinematicSequence_.Kill();
  cinematicSequence_ = {};
  bodyTween_.Kill();
  bodyTween_ = {};
  if (auto* speech = ManagerOf<SpeechManager>(App(), "SpeechManager")) speech->Stop(SpeechChannel::Cinematic);
  if (reportModeEntered_) {
    if (auto* audio = ManagerOf<AudioManager>(App(), "AudioManager")) audio->ExitReportMode();
  }
  ExitVideoAudioHold(true);
  reportModeEntered_ = false;
  waitingForVideoPrepare_ = false;
}

bool OpeningCinematicWindow::OnCanCloseByBack() {
  CompleteCinematic();
  return false;
}

}  // namespace Tollvane
