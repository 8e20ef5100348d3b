/*
 * Gives buttons a click sound that fits their name and caption. UIManager::BindButtonSounds walks
 * a tree and puts a marker on the buttons it finds; a tap then goes from the marker's observer
 * through OnTap to PlaySemanticButtonSound. There the button's text decides the kind, the kind
 * picks the clip, and kind and crisis together set volume and pitch. Binding comes first, as it
 * loads the clips and attaches the observers. The manager remembers the last sound played.
 */
#include "ui/framework/button_sounds.h"

#include <array>

#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "ui/framework/ui_manager.h"

namespace Tollvane {

namespace {

struct SoundWords {
  ButtonSoundStyle style;
  std::array<std::string_view, 5> objectNames;
  std::array<std::string_view, 20> words;
};

// Tested in this order; the first kind that matches wins. Empty entries pad the rows.
constexpr std::array kSoundWords{
    SoundWords{ButtonSoundStyle::Danger,
               {"Expel", "Judgement", "Choice", "Reject"},
               {"断粮",   "锅见底",     "再入夜", "再按",     "点名",    "裁断",     "驱老弱", "关门", "危险", "别按",
                "坏消息", "合上这一页", "继续看", "代价压手", "风险:高", "风险：高", "出岗前", "高!",  "杀",   "血"}},
    SoundWords{ButtonSoundStyle::Time,
               {"NightButton", "MonitorButton", "InspectButton"},
               {"耗一时段", "花一手", "入夜结算", "入夜", "换岗"}},
    SoundWords{ButtonSoundStyle::Warm,
               {"TalkButton", "PromoteButton", "AcceptFirstButton", "AcceptAllButton", "RecipeButton"},
               {"记住", "多信一点", "收下这点好处", "收好这一夜", "今晚多一线活路", "可做：", "火边", "收留", "全收",
                "护住人心", "提拔", "笑声", "获得"}},
};

template <std::size_t N>
bool ContainsAny(std::string_view text, const std::array<std::string_view, N>& needles) {
  for (std::string_view needle : needles) {
    // The padding has to be skipped: an empty string is found in any text, so it would make the
    // first row match every button.
    if (!needle.empty() && text.find(needle) != std::string_view::npos) return true;
  }
  return false;
}

// Without a crisis profile the answer is false, so the ordinary danger levels apply.
bool Grave(const std::optional<CrisisProfile>& crisis) {
  return crisis && (crisis->RiskLevel >= 3 || crisis->MoodStage == CommunityMoodStage::Tearing ||
                    crisis->MoodStage == CommunityMoodStage::Collapse);
}

}  // namespace

std::string_view ButtonSoundStyleName(ButtonSoundStyle style) {
  switch (style) {
    case ButtonSoundStyle::Danger:
      return "danger";
    case ButtonSoundStyle::Time:
      return "time";
    case ButtonSoundStyle::Warm:
      return "warm";
    case ButtonSoundStyle::Plain:
      break;
  }
  return "plain";
}

// A "NightButton" captioned "入夜" gives "NightButton|入夜". Without a label or its text the signal
// ends at the bar.
std::string GetButtonSignalText(const Button& button) {
  std::string signal = button.Owner().Name() + "|";
  if (const GameObject* label = button.Owner().Find("Label")) {
    if (const auto* text = label->GetComponent<Text>()) signal += text->GetText();
  }
  return signal;
}

// A row's names and words are both tried before the next row, so an earlier kind's word beats a
// later kind's name: "AcceptAllButton" captioned "继续看" is Danger, not Warm. Likewise "再入夜" is
// Danger although it contains the Time word "入夜".
ButtonSoundStyle ClassifyButtonSound(std::string_view objectName, std::string_view signalText) {
  for (const SoundWords& row : kSoundWords) {
    if (ContainsAny(objectName, row.objectNames) || ContainsAny(signalText, row.words)) return row.style;
  }
  return ButtonSoundStyle::Plain;
}

ButtonSoundProfile ButtonSoundLevels(ButtonSoundStyle style, std::string_view signalText,
                                     const std::optional<CrisisProfile>& crisis) {
  const std::string_view name = ButtonSoundStyleName(style);
  switch (style) {
    case ButtonSoundStyle::Danger:
      return Grave(crisis) ? ButtonSoundProfile{name, {}, 0.74f, 0.70f} : ButtonSoundProfile{name, {}, 0.82f, 0.76f};
    case ButtonSoundStyle::Time: {
      const float volume = crisis && crisis->RiskLevel >= 2 ? 0.66f : 0.52f;
      const float pitch = signalText.find("入夜") != std::string_view::npos ? 0.88f : 0.96f;
      return {name, {}, volume, pitch};
    }
    case ButtonSoundStyle::Warm:
      return {name, {}, 0.48f, 1.05f};
    case ButtonSoundStyle::Plain:
      break;
  }
  return {name, {}, 0.45f, 1.0f};
}

void RemoveClickImpact(Button& button) {
  GameObject* impact = button.Owner().Find("ClickImpact");
  // Only a direct child is removed; a match that hangs deeper belongs to something else and stays.
  if (!impact || impact->Parent() != &button.Owner()) return;
  if (button.GetScene().Flags().running) {
    impact->Destroy();
  } else {
    impact->DestroyImmediate();
  }
}

void UIButtonSoundMarker::Bind(UIManager& owner, Button& target) {
  ui_ = owner;
  button_ = target;
  // Binding again to the same button keeps the existing observer, so repeated passes do not make
  // one tap sound twice.
  if (!observed_.Is(&target)) {
    // The token belongs to the old button and must be given back before observer_ is overwritten.
    if (Button* old = observed_.Get()) old->RemoveTapObserver(observer_);
    // The marker may go before its button; the observer then finds it dead and stays quiet.
    observer_ = target.AddTapObserver([marker = Weak<UIButtonSoundMarker>(this)] {
      if (UIButtonSoundMarker* alive = marker.Get()) alive->OnTap();
    });
    observed_ = target;
  }
  RemoveClickImpact(target);
}

void UIButtonSoundMarker::OnDestroy() {
  if (Button* button = observed_.Get()) button->RemoveTapObserver(observer_);
}

void UIButtonSoundMarker::OnTap() {
  UIManager* ui = ui_.Get();
  Button* button = button_.Get();
  if (!ui || !button || !button->IsActiveAndEnabled() || !button->Interactable()) return;
  ui->PlaySemanticButtonSound(*button);
}

void UIManager::LoadMissingClips() {
  if (!services_.loadClip) return;
  constexpr std::array<std::string_view, 4> kPaths{"Tollvane/Audio/ui_click", "Tollvane/Audio/ui_danger",
                                                   "Tollvane/Audio/ui_gain", "Tollvane/Audio/time_shift"};
  std::array<std::shared_ptr<const AudioClip>*, 4> clips{&clickClip_, &dangerClip_, &gainClip_, &timeClip_};
  for (std::size_t i = 0; i < kPaths.size(); ++i) {
    // Clips already held are kept, and one that failed to load is asked for again at the next
    // binding. Both arrays must stay in the same order.
    if (!*clips[i]) *clips[i] = services_.loadClip(kPaths[i]);
  }
}

void UIManager::BindButtonSounds(GameObject& root) {
  if (!services_.playUiSound) return;
  LoadMissingClips();
  // The click clip is the fallback for the other kinds, so without it no markers are attached.
  if (!clickClip_) return;
  // Depth first over the whole tree, inactive objects included.
  std::vector<GameObject*> pending{&root};
  while (!pending.empty()) {
    GameObject& object = *pending.back();
    pending.pop_back();
    if (object.Destroyed()) continue;
    if (Button* button = object.GetComponent<Button>()) {
      object.GetOrAddComponent<UIButtonSoundMarker>().Bind(*this, *button);
    }
    // Pushed last to first, so that the stack yields the first child next.
    for (int i = object.ChildCount() - 1; i >= 0; --i)
      pending.push_back(&object.Child(i));
  }
}

ButtonSoundProfile UIManager::BuildButtonSoundProfile(const Button& button) const {
  const std::string signal = GetButtonSignalText(button);
  const ButtonSoundStyle style = ClassifyButtonSound(button.Owner().Name(), signal);
  // Computed anew on every click: the crisis changes through the day.
  const std::optional<CrisisProfile> crisis = services_.currentCrisis ? services_.currentCrisis() : std::nullopt;
  ButtonSoundProfile profile = ButtonSoundLevels(style, signal, crisis);
  // Indexed by the enum's value, so the order must stay Danger, Time, Warm, Plain.
  constexpr std::array kClipOf{&UIManager::dangerClip_, &UIManager::timeClip_, &UIManager::gainClip_,
                               &UIManager::clickClip_};
  profile.clip = this->*kClipOf[static_cast<std::size_t>(style)];
  return profile;
}

void UIManager::PlaySemanticButtonSound(Button& button) {
  if (!services_.playUiSound) return;
  ButtonSoundProfile profile = BuildButtonSoundProfile(button);
  // A kind whose clip is absent borrows the click clip but keeps its own volume and pitch.
  if (!profile.clip) profile.clip = clickClip_;
  if (!profile.clip) return;
  services_.playUiSound(profile.clip, profile.volume, profile.pitch);
  RemoveClickImpact(button);
  // Reached only after a sound was requested, so a silent click leaves the previous record
  // standing.
  lastClickStyle_ = std::string(profile.style);
  lastClickButtonName_ = button.Owner().Name();
  lastClickVolume_ = profile.volume;
  lastClickPitch_ = profile.pitch;
}

}  // namespace Tollvane
