/*
 * Runs the dialogue window from opening to closing: it stores the arguments, binds and wires the
 * controls, and listens for game changes and new reports. Refresh is the centre, redrawing title,
 * body, avatar and buttons from the live game and the stored arguments. A changed body starts the
 * typewriter, which in turn starts the voice cue. A tap on an action goes to the GameManager,
 * whose work may refresh or close this window before the call returns. Controls must be bound
 * before they are wired, and what OnOpen subscribes OnClose unsubscribes.
 */
#include "ui/panels/dialogue/dialogue_window.h"

#include "app/asset_manager.h"
#include "app/audio_manager.h"
#include "app/event_bus.h"
#include "app/messages.h"
#include "app/speech_manager.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/dialogue/dialogue_buttons.h"
#include "ui/panels/kit/button_looks.h"
#include "ui/panels/kit/live_game.h"
#include "ui/panels/kit/screen_motion.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"
#include "ui/panels/portraits/portrait_resolver.h"

namespace Tollvane {
namespace {

/// The typewriter's pace: 18 ms a character, never under 0.35 s nor over 2.4 s.
constexpr float kSecondsPerCharacter = 0.018f;
// At 18 ms a character, 19 characters would take 0.342 s and are held to this floor, while 134
// would take 2.412 s and are cut to the ceiling.
constexpr float kMinRevealSeconds = 0.35f;
constexpr float kMaxRevealSeconds = 2.4f;
constexpr float kPortraitMargin = 0.1f;

// Searches depth first. A node with the right name but no Image does not end the search, which
// goes on below it and then through its siblings.
Image* FindImageBelow(const GameObject& node, std::string_view name) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    const GameObject& child = node.Child(i);
    if (child.Name() == name) {
      if (auto* image = child.GetComponent<Image>()) return image;
    }
    if (Image* found = FindImageBelow(child, name)) return found;
  }
  return nullptr;
}

/// The direct child of that name first, else the first image of that name anywhere below, hidden ones too.
Image* FindAvatarImage(const GameObject& root, std::string_view name) {
  if (auto* direct = FindPart<Image>(root, name)) return direct;
  return FindImageBelow(root, name);
}

// Makes sure there is one portrait image and that it sits under the pad. An existing one is reused
// wherever it lies below the root, so binding again does not add a second. Without a pad nothing
// is created or moved, and the result may be null.
Image* EnsureAvatarPortrait(const GameObject& root, Image* pad) {
  Image* portrait = FindAvatarImage(root, "AvatarPortrait");
  if (pad == nullptr) return portrait;
  if (portrait == nullptr) {
    portrait = &AddImage(pad->Owner(), "AvatarPortrait", {0.5f, 0.5f, 0.5f, 0.5f}, {.preserveAspect = true});
    RectOf(portrait->Owner()).sizeDelta = {0, 0};
  } else if (portrait->Owner().Parent() != &pad->Owner()) {
    // RefreshAvatar lays the portrait out against the pad's rectangle, so the pad has to be its
    // parent.
    portrait->Owner().SetParent(&pad->Owner());
  }
  // The portrait is decoration and must not take taps meant for what lies behind it.
  portrait->raycastTarget = false;
  return portrait;
}

Text* EnsureAvatarNameText(const GameObject& root, Image* pad) {
  if (auto* found = FindPart<Text>(root, "AvatarPad/AvatarNameText")) return found;
  if (pad == nullptr) return nullptr;
  Text& name = AddText(pad->Owner(), "AvatarNameText", {0.08f, 0, 0.92f, 0},
                       {.size = 18, .bold = true, .align = TextAlignX::Center, .color = {0.2f, 0.13f, 0.07f, 1}});
  RectTransform& rect = RectOf(name.Owner());
  // With the pivot on its lower edge, the name is a strip 28 units high that starts 8 units above
  // the bottom of the pad.
  rect.pivot = {0.5f, 0};
  rect.anchoredPosition = {0, 8};
  rect.sizeDelta = {0, 28};
  name.raycastTarget = false;
  return &name;
}

template <class Manager>
Manager* ManagerOf(TollvaneApp* app, std::string_view name) {
  // Null when there is no app, when its managers are not built yet, or when the manager found
  // under that name has another type. Callers must cope with null.
  if (app == nullptr || !app->ManagersBuilt()) return nullptr;
  return dynamic_cast<Manager*>(app->ManagerAt(TollvaneApp::IndexOf(name)));
}

/// Restyles one action button and restarts its pulse in the slot.
void StyleActionButton(Button* button, Tween& slot, const PulsingButtonStyle& style) {
  if (button == nullptr) return;
  GameObject& node = button->Owner();
  // A button that lacks an image or a rectangle keeps its present look and its slot is left
  // untouched.
  if (node.GetComponent<Image>() == nullptr || node.GetComponent<RectTransform>() == nullptr) return;
  DressButton(*button, style, slot);
}

}  // namespace

void DialogueWindow::OnOpen(const std::any& args) {
  BindControls();
  WireButtons();
  // The pointer form of any_cast gives null instead of throwing when the window is opened with
  // nothing or with another type; the window then starts from default arguments.
  const auto* given = std::any_cast<DialogueArgs>(&args);
  current_ = given != nullptr ? *given : DialogueArgs{};
  if (TollvaneApp* app = App()) {
    app->Events().Subscribe<&DialogueWindow::OnGameStateChanged>(*this);
    app->Events().Subscribe<&DialogueWindow::OnReportCreated>(*this);
  }
}

// Replaces only the arguments. The bindings and subscriptions from OnOpen are still in force, and
// subscribing here would register the handlers a second time.
void DialogueWindow::OnReopen(const std::any& args) {
  const auto* given = std::any_cast<DialogueArgs>(&args);
  current_ = given != nullptr ? *given : DialogueArgs{};
}

void DialogueWindow::OnClose() {
  TollvaneApp* app = App();
  if (auto* audio = ManagerOf<AudioManager>(app, "AudioManager")) audio->StopSpeechCueSeries();
  if (auto* speech = ManagerOf<SpeechManager>(app, "SpeechManager")) speech->Stop(SpeechChannel::Dialogue);
  // Stops the reveal and both pulses, so that none goes on driving a control of a closed window,
  // and empties the slots.
  for (Tween* tween : {&bodyTween_, &talkButtonTween_, &inspectButtonTween_}) {
    tween->Kill();
    *tween = {};
  }
  // Forgetting the body lets the same text be typed out again at the next opening. lastVoiceKey_
  // is kept, so the same person with the same body is not voiced again.
  lastBodyText_.clear();
  if (app != nullptr) {
    app->Events().Unsubscribe<&DialogueWindow::OnGameStateChanged>(*this);
    app->Events().Unsubscribe<&DialogueWindow::OnReportCreated>(*this);
  }
}

void DialogueWindow::OnGameStateChanged(GameStateChanged /*message*/) {
  Refresh();
}

void DialogueWindow::OnReportCreated(ReportCreated message) {
  // A report that opens by itself ends the day's talk: yesterday's speaker must not stay above it.
  if (message.autoOpen) {
    UI().Close<DialogueWindow>();
    // Refreshing after the close would start the typewriter and the voice that OnClose has just
    // stopped.
    return;
  }
  Refresh();
}

// The title and the three buttons are required; the body and the avatar parts may be null and are
// tested before use. The pad must be found before the portrait and the name, which are created
// under it when they do not exist.
void DialogueWindow::BindControls() {
  const GameObject& root = Owner();
  titleText_ = &RequirePart<Text>(root, "TitleText");
  bodyText_ = FindPart<Text>(root, "BodyText");
  talkButton_ = &RequirePart<Button>(root, "TalkButton");
  inspectButton_ = &RequirePart<Button>(root, "InspectButton");
  closeButton_ = &RequirePart<Button>(root, "CloseButton");
  avatarPad_ = FindAvatarImage(root, "AvatarPad");
  avatarHead_ = FindAvatarImage(root, "AvatarHead");
  avatarBody_ = FindAvatarImage(root, "AvatarBody");
  avatarPortrait_ = EnsureAvatarPortrait(root, avatarPad_);
  avatarNameText_ = EnsureAvatarNameText(root, avatarPad_);
}

void DialogueWindow::WireButtons() {
  // Refresh can wire the buttons a second time, and without clearing them first one tap would run
  // its action twice.
  talkButton_->RemoveAllListeners();
  inspectButton_->RemoveAllListeners();
  closeButton_->RemoveAllListeners();
  talkButton_->AddListener([this] { Talk(); });
  inspectButton_->AddListener([this] { Inspect(); });
  closeButton_->AddListener([this] { UI().Close<DialogueWindow>(); });
}

void DialogueWindow::Refresh() {
  if (App() == nullptr) return;
  if (titleText_ == nullptr || bodyText_ == nullptr || talkButton_ == nullptr) {
    BindControls();
    WireButtons();
  }
  TollvaneGame* game = LiveGameOf(App());
  // Without a live game the window keeps showing what it last showed.
  if (game == nullptr) return;
  titleText_->SetText(current_.speakerName.empty() ? std::string("现场对话") : current_.speakerName);
  SetBodyText(DialogueLines::BuildBody(*game, current_));
  RefreshAvatar();
  SetLabel(*talkButton_, DialogueButtons::BuildTalkButtonLabel(*game, current_));
  SetLabel(*inspectButton_, DialogueButtons::BuildInspectButtonLabel(*game, current_.sceneId));
  SetLabel(*closeButton_, "离开");
  talkButton_->SetInteractable(DialogueButtons::CanTalk(*game, current_));
  inspectButton_->SetInteractable(DialogueButtons::CanInspect(*game, current_));
  RefreshButtonPressure(*game);
}

void DialogueWindow::SetBodyText(const std::string& text) {
  if (bodyText_ == nullptr) return;
  // Game changes arrive often and many leave the body as it was. This comparison keeps them from
  // restarting the typewriter, the scroll position and the voice.
  if (text == lastBodyText_) {
    // The same body again: shown whole, while a reveal under way goes on from where it is.
    bodyText_->maxVisibleCharacters = Text::kAllVisible;
    return;
  }
  lastBodyText_ = text;
  // The old reveal has to end before the next one starts, or two tweens would drive the visible
  // characters of the same text.
  bodyTween_.Kill();
  bodyText_->SetScrollOffset(0);
  const Typing typing = TypeText(*bodyText_, text, kSecondsPerCharacter, kMinRevealSeconds, kMaxRevealSeconds);
  bodyTween_ = typing.tween;
  // Hands on the count from TypeText, not text.size(), which counts bytes: a Chinese character
  // takes three in UTF-8 and would inflate the number of pulses.
  PlayVoiceCue(text, typing.characters);
}

void DialogueWindow::PlayVoiceCue(const std::string& body, int renderedCount) {
  TollvaneApp* app = App();
  if (app == nullptr) return;
  std::string key = DialogueButtons::BuildVoiceKey(current_, body);
  if (key == lastVoiceKey_) return;
  // Recorded before the managers are looked up, so a body that found no manager is not tried again
  // on the next refresh.
  lastVoiceKey_ = std::move(key);
  const DialogueButtons::VoiceCue cue = DialogueButtons::BuildVoiceCue(LiveGameOf(app), current_, renderedCount);
  if (auto* audio = ManagerOf<AudioManager>(app, "AudioManager"))
    audio->PlaySpeechCueSeries(cue.voiceType, cue.tone, cue.pulses, cue.interval);
  if (auto* speech = ManagerOf<SpeechManager>(app, "SpeechManager"))
    speech->SpeakDialogue(body, cue.voiceType, cue.tone);
}

void DialogueWindow::RefreshAvatar() {
  // Pad, head and body are coloured together or not at all; if one is absent, the portrait and the
  // name are skipped too.
  if (avatarPad_ == nullptr || avatarHead_ == nullptr || avatarBody_ == nullptr) return;
  const DialogueButtons::AvatarColours colours = DialogueButtons::BuildAvatarColours(current_);
  avatarPad_->color = ToColor(colours.pad);
  avatarHead_->color = ToColor(colours.head);
  avatarBody_->color = ToColor(colours.body);
  if (avatarPortrait_ == nullptr) return;
  const SpriteRef sprite = ResolvePortrait();
  PortraitLayout::Apply(avatarPortrait_, sprite, avatarPad_->Owner().GetComponent<RectTransform>(), kPortraitMargin);
  // The drawn head and body stand in for a portrait, so they show only while there is no sprite.
  avatarHead_->SetEnabled(sprite == nullptr);
  avatarBody_->SetEnabled(sprite == nullptr);
  if (avatarNameText_ != nullptr)
    avatarNameText_->SetText(DialogueButtons::BuildDisplayName(LiveGameOf(App()), current_));
}

// Loads the portrait only when the person changes, since each refresh asks for it. The key is the
// kind of person plus the type or id, such as "ordinary|elder". A lookup that yields no sprite is
// remembered as well and not repeated for the same key.
SpriteRef DialogueWindow::ResolvePortrait() {
  TollvaneApp* app = App();
  auto* assets = ManagerOf<AssetManager>(app, "AssetManager");
  const TollvaneGame* game = LiveGameOf(app);
  const RuntimeCharacter* character =
      game != nullptr ? DialogueLines::FindRuntimeCharacter(*game, current_.characterId) : nullptr;
  // One who has left the roster resolves as nobody.
  std::string key = current_.ordinary ? "ordinary|" + current_.ordinaryType
                                      : "character|" + (character != nullptr ? character->id : std::string());
  // Without an asset manager the key is emptied, and an empty key never counts as a match, so the
  // portrait is looked up again on the next refresh.
  if (assets == nullptr) key.clear();
  if (key.empty() || key != portraitKey_) {
    portrait_ = current_.ordinary ? PortraitResolver::LoadOrdinaryPortrait(assets, current_.ordinaryType)
                                  : PortraitResolver::LoadCharacterPortrait(assets, character);
    portraitKey_ = std::move(key);
  }
  return portrait_;
}

void DialogueWindow::RefreshButtonPressure(TollvaneGame& game) {
  StyleActionButton(talkButton_, talkButtonTween_, DialogueButtons::TalkButtonStyle(game, current_));
  StyleActionButton(inspectButton_, inspectButtonTween_, DialogueButtons::InspectButtonStyle(game));
}

void DialogueWindow::Talk() {
  TollvaneGame* game = LiveGameOf(App());
  if (game == nullptr) return;
  // A copy: the operation refreshes this window, and a reopening may replace the arguments.
  const DialogueArgs args = current_;
  GameManager& manager = App()->Game();
  // The ordinary flag is tested before the id, so arguments with both count as listening to an
  // ordinary person. The spoken line is built before the call begins and therefore reflects the
  // state before the action is spent.
  if (args.ordinary) {
    manager.ListenToOrdinary(args.speakerName, args.ordinaryType, args.jobId,
                             DialogueLines::BuildOrdinaryVoiceLine(args.ordinaryType, game->State()));
  } else if (!args.characterId.empty()) {
    manager.TalkToCharacter(args.characterId);
  } else {
    return;
  }
  // The action may bring a report that opens by itself, which closes this window through
  // OnReportCreated; a closed window must not be redrawn.
  if (IsOpen()) Refresh();
}

void DialogueWindow::Inspect() {
  if (LiveGameOf(App()) == nullptr || current_.jobId.empty()) return;
  // Copied for the same reason as in Talk. The sceneId may be empty here, since only the job is
  // required.
  const DialogueArgs args = current_;
  App()->Game().VisitJobLocation(args.jobId, args.sceneId);
  if (IsOpen()) Refresh();
}

}  // namespace Tollvane
