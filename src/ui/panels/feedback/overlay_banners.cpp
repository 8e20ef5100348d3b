/*
 * Shows three short overlay messages, the report pulse, the memory mark and the toast, each as a
 * canvas group that fades in, holds and fades out. Bind has to come first, since it collects the
 * parts and the stage that provides flashes and sounds. Each Show checks its parts, kills the
 * running animation, sets the starting pose and builds a new sequence, so a second message
 * replaces the first and does not queue. The memory mark also remembers the last key it met, so
 * that a refresh shows a scar once.
 */
#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_tweens.h"
#include "runtime/game_state.h"
#include "ui/panels/feedback/overlay_surfaces.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

// Its alpha of 0 is not used: the memory mark takes the red, green and blue and supplies its own
// 0.08.
constexpr Color kWoundFlash{0.72f, 0.02f, 0.01f, 0};
constexpr Color kToastWood{0.32f, 0.22f, 0.16f, 0.92f};

// A banner found in the template, or built where the overlay wants it: a scroll with one centred text.
struct BannerLook {
  std::string_view name;
  std::string_view textName;
  Anchors anchors;
  Color color;
  Anchors textAnchors;
  float textSize;
  Color textColor;
};

constexpr BannerLook kPulseLook{"ReportPulse",
                                "ReportPulseText",
                                {0.34f, 0.78f, 0.66f, 0.865f},
                                {0.30f, 0.20f, 0.14f, 0},
                                {0.04f, 0.10f, 0.96f, 0.90f},
                                18,
                                {1, 0.93f, 0.78f, 1}};
constexpr BannerLook kMarkLook{"MemoryMark",
                               "MemoryMarkText",
                               {0.60f, 0.565f, 0.94f, 0.70f},
                               {0.22f, 0.10f, 0.06f, 0},
                               {0.05f, 0.12f, 0.95f, 0.88f},
                               15,
                               {1, 0.92f, 0.74f, 1}};

// A banner already in the template keeps its own anchors, colour and text style; apart from the
// two names, the look applies to a banner built here.
OverlayPanel BindBanner(OverlayStage& stage, const BannerLook& look) {
  GameObject& root = stage.Root();
  GameObject* banner = root.Find(look.name);
  if (!banner) {
    const Anchors& at = look.anchors;
    banner = &CreateOverlayPanel(stage, std::string(look.name), root, at.xMin, at.yMin, at.xMax, at.yMax, look.color)
                  .Owner();
    AddText(*banner, std::string(look.textName), look.textAnchors,
            {.size = look.textSize,
             .bold = true,
             .align = TextAlignX::Center,
             .alignY = TextAlignY::Middle,
             .color = look.textColor,
             .autoSizeMin = 11});
  }
  Image* image = banner->GetComponent<Image>();
  if (image) image->raycastTarget = false;
  // The group starts at alpha 0, so the banner stays hidden until Show brings it up, and it lets
  // clicks through at all times.
  return {.image = image,
          .rect = &RectOf(*banner),
          .group = &PassThroughGroup(*banner, 0),
          .text = FindPart<Text>(*banner, look.textName)};
}

// Shown, held and faded: the group comes up while the banner settles (the caller joins its own steps), then it
// goes after the hold.
Tween StartBanner(const LivePanel& panel, float fadeInSeconds) {
  Tween sequence = panel.rect.GetScene().Tweens().Sequence();
  sequence.Append(TweenAlpha(panel.group, 1, fadeInSeconds));
  return sequence;
}

// Call this after the last Join: it appends the hold and the fade-out behind the entrance, and a
// step joined later would no longer belong to the entrance.
void EndBanner(Tween& sequence, const LivePanel& panel, float holdSeconds, float fadeOutSeconds) {
  sequence.AppendInterval(holdSeconds);
  sequence.Append(TweenAlpha(panel.group, 0, fadeOutSeconds));
}

}  // namespace

void OverlayReportPulse::Bind(OverlayStage& stage) {
  stage_ = &stage;
  panel_ = BindBanner(stage, kPulseLook);
}

void OverlayReportPulse::Show(const ReportPulse& pulse) {
  const std::optional<LivePanel> live = panel_.Live();
  // Leaving here also skips the flash and the sound, so a pulse without its banner has no effect
  // at all.
  if (!live) return;
  RectTransform& rect = live->rect;
  sequence_.Kill();
  // Tweens on the rect are killed as well as the sequence, or an old scale or shake could
  // overwrite the starting pose set below.
  KillTweens(rect);
  live->text.SetText(pulse.title + "\n" + pulse.body);
  live->image.color = GetReportPulseColor(pulse);
  live->group.alpha = 0;
  // A severe pulse starts too large and shrinks to 1, a mild one starts small and grows to 1.
  rect.scale = pulse.severe ? Vec2{1.08f, 1.08f} : Vec2{0.96f, 0.96f};
  // Lowered under the crisis word, where it stays for its whole showing.
  rect.anchoredPosition = {0, -78};

  sequence_ = StartBanner(*live, 0.12f);
  sequence_.Join(TweenScale(rect, 1.0f, 0.20f).SetEase(Ease::OutBack));
  if (pulse.severe) {
    sequence_.Join(ShakeAnchoredPosition(rect, 0.32f, 8, 14, 70));
    // The flash begins at the colour's alpha, 0.10, and fades to 0 in 0.72 s.
    stage_->Flash({0.72f, 0.02f, 0.01f, 0.10f}, 0, 0.72f);
  }
  EndBanner(sequence_, *live, pulse.severe ? 2.2f : 1.35f, 0.28f);

  const float volume = pulse.severe ? 0.82f : 0.52f;
  switch (pulse.tone) {
    case GameFeedbackTone::Gain:
      stage_->Play(OverlayStage::Clip::Gain, volume);
      break;
    case GameFeedbackTone::Loss:
      stage_->Play(OverlayStage::Clip::Loss, volume);
      break;
    case GameFeedbackTone::Danger:
      stage_->Play(OverlayStage::Clip::Danger, volume);
      break;
    // A neutral pulse is shown without a sound.
    case GameFeedbackTone::Neutral:
      break;
  }
}

void OverlayReportPulse::Stop() {
  sequence_.Kill();
}

void OverlayMemoryMark::Bind(OverlayStage& stage) {
  stage_ = &stage;
  panel_ = BindBanner(stage, kMarkLook);
}

// Marks the newest scar as already seen without showing it, so a Refresh on the same state stays
// quiet.
void OverlayMemoryMark::Remember(const GameState& state) {
  lastKey_ = BuildLatestMemoryMarkKey(state);
}

void OverlayMemoryMark::Refresh(const GameState& state) {
  std::string key = BuildLatestMemoryMarkKey(state);
  if (key.empty() || key == lastKey_) {
    // An empty key is stored too, so a scar whose key returns after an empty one is shown again.
    lastKey_ = std::move(key);
    return;
  }
  // Stored before Show, so a mark that found no live panel is not tried again on the next refresh.
  lastKey_ = std::move(key);
  // A non-empty key must mean that memoryScars is not empty and that the scar behind the key is at
  // its front.
  Show(state.memoryScars.front());
}

void OverlayMemoryMark::Show(const MemoryScarState& scar) {
  const std::optional<LivePanel> live = panel_.Live();
  if (!live) return;
  const bool warm = IsWarmScar(scar);
  RectTransform& rect = live->rect;
  sequence_.Kill();
  KillTweens(rect);
  live->text.SetText(BuildMemoryMarkText(scar, warm));
  live->text.color = warm ? Color{0.90f, 1, 0.76f, 1} : Color{1, 0.78f, 0.66f, 1};
  live->image.color = warm ? Color{0.10f, 0.30f, 0.12f, 0.84f} : Color{0.42f, 0.05f, 0.03f, 0.88f};
  live->group.alpha = 0;
  // The mark starts 28 units to the side and slides to its resting place at 0 in 0.26 s.
  rect.anchoredPosition = {28, 0};
  rect.scale = warm ? Vec2{0.96f, 0.96f} : Vec2{1.04f, 1.04f};

  sequence_ = StartBanner(*live, 0.14f);
  sequence_.Join(TweenAnchoredPosition(rect, {0, 0}, 0.26f).SetEase(Ease::OutCubic));
  sequence_.Join(TweenScale(rect, 1.0f, 0.26f).SetEase(Ease::OutBack));
  if (!warm) {
    sequence_.Join(ShakeAnchoredPosition(rect, 0.30f, 4, 12, 70));
    stage_->Flash({kWoundFlash.r, kWoundFlash.g, kWoundFlash.b, 0.08f}, 0, 0.55f);
  }
  EndBanner(sequence_, *live, warm ? 1.95f : 2.35f, 0.32f);
  if (warm) {
    stage_->Play(OverlayStage::Clip::Gain, 0.48f);
  } else {
    stage_->Play(OverlayStage::Clip::Danger, 0.62f);
  }
}

void OverlayMemoryMark::Stop() {
  sequence_.Kill();
}

void OverlayToast::Bind(OverlayStage& stage) {
  stage_ = &stage;
  // The toast is not built on demand like the banners: the template has to supply it with its
  // title and body texts.
  GameObject& toast = RequirePart(stage.Root(), "Toast");
  toast.SetAsLastSibling();
  panel_ = {.image = &RequirePart<Image>(stage.Root(), "Toast"),
            .rect = &RectOf(toast),
            .group = &PassThroughGroup(toast, 0),
            .text = &RequirePart<Text>(toast, "BodyText")};
  title_ = &RequirePart<Text>(toast, "TitleText");
}

void OverlayToast::Show(const std::string& title, const std::string& body) {
  const std::optional<LivePanel> live = panel_.Live();
  Text* titleText = title_.Get();
  // The title lies outside the panel's four parts, so it needs its own check.
  if (!live || !titleText) return;
  sequence_.Kill();
  live->group.alpha = 0;
  // Raised on each showing, first the overlay among its siblings and then the toast within it,
  // because something may have been placed above them since Bind.
  stage_->Root().SetAsLastSibling();
  live->rect.Owner().SetAsLastSibling();
  // The previous body can still be typing after its toast has faded; left running, it would write
  // into the new message.
  typing_.Kill();
  titleText->SetText(title);
  live->text.SetText({});
  live->image.color = kToastWood;
  live->rect.scale = {0.92f, 0.92f};

  sequence_ = StartBanner(*live, kFadeInSeconds);
  sequence_.Join(TweenScale(live->rect, 1.0f, 0.22f).SetEase(Ease::OutBack));
  EndBanner(sequence_, *live, kHoldSeconds, kFadeOutSeconds);
  Weak<CanvasGroup> group = &live->group;
  // The callback holds a weak handle, so it does nothing if the group is gone when the sequence
  // ends.
  sequence_.OnComplete([group] {
    if (CanvasGroup* faded = group.Get()) faded->alpha = 0;
  });
  // One character every 18 ms; a long body goes on typing after the toast has faded.
  typing_ = TypeText(live->text, body, kTypingDelay, 0, 3600).tween;
}

void OverlayToast::HideImmediate() {
  // Both tweens are stopped before the parts are checked, so they end even when the toast's parts
  // no longer exist.
  sequence_.Kill();
  typing_.Kill();
  sequence_ = {};
  typing_ = {};
  const std::optional<LivePanel> live = panel_.Live();
  Text* titleText = title_.Get();
  if (!live || !titleText) return;
  live->group.alpha = 0;
  titleText->SetText({});
  live->text.SetText({});
  // Typing that was cut short may leave a limit on the visible characters; lifting it lets a later
  // text show whole.
  live->text.maxVisibleCharacters = Text::kAllVisible;
}

}  // namespace Tollvane
