/*
 * Builds, refills and animates the block of talk inside the result popup. Ensure finds or builds
 * the block, repairs its layout and binds weak handles to its parts, so it has to run before
 * Apply, which gives up when the root handle is empty. Apply turns the popup's arguments into line
 * choices for three speakers, starts their first lines and wires their listen buttons. A tap goes
 * through PlayNext to Play, which replaces the speaker's running reveal. The speakers share no
 * state with one another, but their choices and index last until the next shown popup overwrites
 * them.
 */
#include "ui/panels/feedback/gain_popup_banter.h"

#include <array>
#include <span>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/panels/feedback/banter.h"
#include "ui/panels/feedback/gain_popup_args.h"
#include "ui/panels/feedback/gain_popup_completion.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/portraits/guide_portrait_factory.h"

namespace Tollvane {

namespace {

constexpr std::string_view kStrategistSprite = "Tollvane/Art/Portraits/Guides/guide_he_bance";
constexpr Color kGuideInk{0.24f, 0.12f, 0.04f, 1};
// Placed in fractions of the panel, while the anchors below are fractions of this block. Its
// columns stay apart: portraits up to 0.2 and from 0.8, listen buttons from 0.23 to 0.35, lines
// from 0.37 to 0.78. Widening one column means moving its neighbour.
constexpr Anchors kBlockAnchors{0.055f, 0.435f, 0.945f, 0.78f};
constexpr Anchors kAshengPortraitAnchors{0, 0.05f, 0.2f, 0.98f};
constexpr Anchors kStrategistPortraitAnchors{0.8f, 0.05f, 1, 0.98f};
constexpr Anchors kAshengNameAnchors{0, 0, 0.2f, 0.14f};
constexpr Anchors kStrategistNameAnchors{0.8f, 0, 1, 0.14f};
// At this rate the lower bound of 0.35 seconds corresponds to about 19 characters and the upper
// bound of 1.7 seconds to about 94.
constexpr float kLineRevealSecondsPerCharacter = 0.018f;
constexpr float kLineRevealMinSeconds = 0.35f;
constexpr float kLineRevealMaxSeconds = 1.7f;

/// A listen button: where it sits, its caption when built, and its colour.
struct ListenButton {
  std::string_view name;
  std::string_view label;
  Anchors anchors;
  Color base;
};
constexpr ListenButton kListenAsheng{
    "ListenAshengButton", "听阿笙", {0.23f, 0.66f, 0.35f, 0.8f}, {0.46f, 0.64f, 0.35f, 1}};
constexpr ListenButton kListenSubject{
    "ListenSubjectButton", "听他说", {0.23f, 0.42f, 0.35f, 0.56f}, {0.54f, 0.42f, 0.31f, 1}};
constexpr ListenButton kListenStrategist{
    "ListenStrategistButton", "听半策说", {0.23f, 0.16f, 0.35f, 0.3f}, {0.44f, 0.42f, 0.58f, 1}};
constexpr std::array kListenButtons{kListenAsheng, kListenSubject, kListenStrategist};

/// A line of talk and where it sits.
struct LineText {
  std::string_view name;
  Anchors anchors;
};
constexpr LineText kAshengLine{"AshengLineText", {0.37f, 0.62f, 0.78f, 0.82f}};
constexpr LineText kSubjectLine{"SubjectLineText", {0.37f, 0.36f, 0.78f, 0.58f}};
constexpr LineText kStrategistLine{"StrategistLineText", {0.37f, 0.08f, 0.78f, 0.33f}};
constexpr std::array kLineTexts{kAshengLine, kSubjectLine, kStrategistLine};

// Truncation is only the starting mode: Ensure later switches the three lines of talk to an
// ellipsis, while the two names keep it. Taps pass through these texts.
Text& CreateGuideText(GameObject& root, std::string_view name, Anchors anchors, const TextLook& look,
                      std::string text = {}) {
  Text& made = AddText(root, std::string(name), anchors, look, std::move(text));
  made.EditStyle().overflow = TextOverflow::Truncate;
  made.raycastTarget = false;
  return made;
}

// The names sit in the middle of their strip under the portraits; the lines read from the top left.
constexpr TextLook kNameLook{
    .size = 14, .bold = true, .align = TextAlignX::Center, .alignY = TextAlignY::Middle, .color = kGuideInk};
constexpr TextLook kLineLook{.size = 13, .bold = true, .align = TextAlignX::Left, .color = kGuideInk};

// A missing source or sprite switches the image off, so no blank rectangle stands in for the
// portrait. Since Apply calls this again, a sprite that loads later still appears.
void LoadStrategistPortrait(Image& image, SpriteSource* sprites) {
  image.sprite = sprites ? sprites->LoadSprite(kStrategistSprite) : nullptr;
  image.preserveAspect = true;
  image.SetEnabled(image.sprite != nullptr);
}

GameObject& BuildBlock(GameObject& panel, SpriteSource* sprites) {
  GameObject& root = AddNode(panel, "GuideBanter", kBlockAnchors);
  TollvaneAshengPortraitFactory::Create(root, "AshengPortrait", kAshengPortraitAnchors, sprites);
  Image& strategist = AddImage(root, "StrategistPortrait", kStrategistPortraitAnchors, {});
  LoadStrategistPortrait(strategist, sprites);
  CreateGuideText(root, "AshengNameText", kAshengNameAnchors, kNameLook, "阿笙");
  CreateGuideText(root, "StrategistNameText", kStrategistNameAnchors, kNameLook, "贺半策");
  for (const ListenButton& listen : kListenButtons) {
    // Created without their anchors; Ensure places them right after this build, together with
    // buttons it finds in an existing block.
    FindOrCreateActionButton(root, listen.name, listen.label, listen.base, sprites);
  }
  for (const LineText& line : kLineTexts)
    CreateGuideText(root, line.name, line.anchors, kLineLook);
  return root;
}

// Null when either the child or its component is missing, which leaves the handle empty; the code
// that uses the handles tests for that.
template <class T>
T* PartOf(const GameObject& root, std::string_view name) {
  GameObject* found = root.Find(name);
  return found ? found->GetComponent<T>() : nullptr;
}

// Takes the text's present size as the starting size and lets it shrink between 10 and 13. The
// side margins keep the glyphs off the edges of the box.
void ConfigureGuideConversationText(Text* text) {
  if (!text) return;
  ConfigureText(text, text->Style().size, 10, 13, TextOverflow::Ellipsis);
  TextStyle& style = text->EditStyle();
  style.marginLeft = 2;
  style.marginRight = 2;
}

}  // namespace

// Can run repeatedly on the same panel. A block found there may be incomplete, so portrait,
// buttons and the subject's line are found or added first, and only then are the handles bound;
// binding earlier would miss parts added here.
void GuideBanter::Ensure(GameObject& panel, SpriteSource* sprites) {
  GameObject* root = panel.Find("GuideBanter");
  if (!root) root = &BuildBlock(panel, sprites);
  TollvaneAshengPortraitFactory::FindOrCreate(root, "AshengPortrait", kAshengPortraitAnchors, sprites);
  for (const ListenButton& listen : kListenButtons) {
    Button& button = FindOrCreateActionButton(*root, listen.name, listen.label, listen.base, sprites);
    SetAnchors(&RectOf(button.Owner()), listen.anchors);
    // A button that already existed comes back with whatever caption the last popup gave it, so
    // the default caption is written again.
    SetLabel(button, std::string(listen.label));
  }
  if (!root->Find(kSubjectLine.name)) CreateGuideText(*root, kSubjectLine.name, kSubjectLine.anchors, kLineLook);
  for (const LineText& line : kLineTexts) {
    if (GameObject* found = root->Find(line.name)) SetAnchors(&RectOf(*found), line.anchors);
  }

  root_ = root;
  ashengPortrait_ = PartOf<Image>(*root, "AshengPortrait");
  strategistPortrait_ = PartOf<Image>(*root, "StrategistPortrait");
  ashengName_ = PartOf<Text>(*root, "AshengNameText");
  strategistName_ = PartOf<Text>(*root, "StrategistNameText");
  if (GameObject* portrait = root->Find("StrategistPortrait"))
    SetAnchors(&RectOf(*portrait), kStrategistPortraitAnchors);
  if (GameObject* portrait = root->Find("AshengPortrait")) SetAnchors(&RectOf(*portrait), kAshengPortraitAnchors);
  if (Text* name = ashengName_.Get()) SetAnchors(&RectOf(name->Owner()), kAshengNameAnchors);
  if (Text* name = strategistName_.Get()) SetAnchors(&RectOf(name->Owner()), kStrategistNameAnchors);

  asheng_.line = PartOf<Text>(*root, kAshengLine.name);
  subject_.line = PartOf<Text>(*root, kSubjectLine.name);
  strategist_.line = PartOf<Text>(*root, kStrategistLine.name);
  asheng_.listen = PartOf<Button>(*root, kListenAsheng.name);
  subject_.listen = PartOf<Button>(*root, kListenSubject.name);
  strategist_.listen = PartOf<Button>(*root, kListenStrategist.name);
  // Needs the line handles bound just above; an empty handle is passed on as null and skipped.
  for (Speaker* speaker : {&asheng_, &subject_, &strategist_})
    ConfigureGuideConversationText(speaker->line.Get());
  root->SetActive(false);
}

// The request's span borrows the popup's own strings, so it is used only within this call, while
// the choices kept in the speakers are strings of their own. A null popup takes the hiding path.
bool GuideBanter::Apply(const GainPopupArgs* popup, const TollvaneDesignDatabase* database, SpriteSource* sprites) {
  BanterRequest request;
  if (popup) {
    request = {.ashengLine = popup->ashengLine,
               .strategistLine = popup->strategistLine,
               .subjectLine = popup->subjectLine,
               .subjectLines = std::span<const std::string>(popup->subjectLines),
               .title = popup->title,
               .primaryActionDanger = popup->primaryActionDanger};
  }
  const bool wanted = popup && ShouldShowGuideBanter(request);
  GameObject* root = root_.Get();
  if (!root) return false;
  root->SetActive(wanted);
  // Hiding also stops the reveals and drops the listeners, so nothing from the previous popup
  // keeps running in the hidden block. The guides' old texts may stay, as they are hidden with the
  // root and typed afresh next time.
  if (!wanted) {
    KillReveals();
    for (Speaker* speaker : {&asheng_, &subject_, &strategist_}) {
      if (Button* listen = speaker->listen.Get()) {
        listen->Owner().SetActive(false);
        listen->RemoveAllListeners();
      }
    }
    if (Text* line = subject_.line.Get()) {
      line->Owner().SetActive(false);
      line->SetText({});
    }
    return false;
  }

  subject_.choices = BuildSubjectLineChoices(request);
  const auto ashengLines = BuildGuideLineChoices(GuideSpeaker::Asheng, request, database);
  const auto strategistLines = BuildGuideLineChoices(GuideSpeaker::Strategist, request, database);
  asheng_.choices.assign(ashengLines.begin(), ashengLines.end());
  strategist_.choices.assign(strategistLines.begin(), strategistLines.end());
  // Must be reset along with the choices. If the last popup stopped at index 2 and this one brings
  // a single line, Play would otherwise read past the end of the vector.
  asheng_.index = subject_.index = strategist_.index = 0;

  const bool subjectSpeaks = !subject_.choices.empty();
  Play(asheng_);
  if (Text* line = subject_.line.Get()) line->Owner().SetActive(subjectSpeaks);
  if (subjectSpeaks) {
    Play(subject_);
  } else {
    // Play returns before its own Kill when there are no choices, so a reveal left from the
    // previous popup has to be stopped here.
    subject_.reveal.Kill();
  }
  Play(strategist_);

  Wire(asheng_, std::string(GetGuideListenLabel(GuideSpeaker::Asheng)), true);
  Wire(strategist_, std::string(GetGuideListenLabel(GuideSpeaker::Strategist)), true);
  // The subject's button is wired even when there is nothing to say, but then stays hidden;
  // PlayNext would also ignore an empty list.
  Wire(subject_, GetSubjectListenLabel(popup->subjectActionLabel), subjectSpeaks);

  if (Image* portrait = ashengPortrait_.Get()) {
    portrait->sprite = TollvaneAshengPortraitFactory::LoadIdleSprite(sprites);
    portrait->preserveAspect = true;
    portrait->SetEnabled(portrait->sprite != nullptr);
    TollvaneAshengPortraitFactory::UseStaticPortrait(portrait, sprites);
  }
  if (Image* portrait = strategistPortrait_.Get()) LoadStrategistPortrait(*portrait, sprites);
  return true;
}

void GuideBanter::KillReveals() {
  for (Speaker* speaker : {&asheng_, &subject_, &strategist_})
    speaker->reveal.Kill();
}

// Expects the index to lie within the choices. The running reveal is killed before its replacement
// starts, so two reveals do not write different lines into the same text; the new tween is kept so
// that it can be killed in turn.
void GuideBanter::Play(Speaker& speaker) {
  Text* text = speaker.line.Get();
  if (!text || speaker.choices.empty()) return;
  speaker.reveal.Kill();
  speaker.reveal = TypeText(*text, speaker.choices[static_cast<std::size_t>(speaker.index)],
                            kLineRevealSecondsPerCharacter, kLineRevealMinSeconds, kLineRevealMaxSeconds)
                       .tween;
}

// The empty check comes first because there is no next index in a list of size zero.
void GuideBanter::PlayNext(Speaker& speaker) {
  if (speaker.choices.empty()) return;
  speaker.index = NextGuideLineIndex(speaker.index, static_cast<int>(speaker.choices.size()));
  Play(speaker);
}

// Old listeners go first: without that, every popup shown would add another one and a single tap
// would advance several lines. The listener holds this object and a reference to one of its own
// speakers, so the banter must stay at the same address for as long as the button can be tapped.
void GuideBanter::Wire(Speaker& speaker, const std::string& label, bool shown) {
  Button* listen = speaker.listen.Get();
  if (!listen) return;
  listen->RemoveAllListeners();
  listen->AddListener([this, &speaker] { PlayNext(speaker); });
  SetLabel(*listen, label);
  listen->Owner().SetActive(shown);
}

}  // namespace Tollvane
