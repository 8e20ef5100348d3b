/*
 * Reads from the live object tree what a player could see or tap. One walk goes down from the
 * canvas's layers and skips hidden or faded branches, and the button, text and cut-text lists are
 * each gathered by a visitor on that walk. The top screen's buttons are then picked out of the
 * full list with the help of the UI manager's stacks. Nothing is cached, so a list describes the
 * moment of its call and its object pointers last only as long as those objects.
 */
#include "played/screen_reader.h"

#include "app/tollvane_app.h"
#include "core/utf8.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "ui/framework/ui_base.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/screen_parts.h"

namespace Tollvane {
namespace {

// Below this a faded screen cannot be read, whatever its buttons say.
constexpr float kSeenAlpha = 0.05f;

// TopScreenButtons searches these layers in this order and no others, so a layer left out here
// would never supply the top screen.
constexpr UILayer kLayersFromTheTop[] = {UILayer::System, UILayer::Message, UILayer::Guide,
                                         UILayer::Window, UILayer::Panel,   UILayer::Background};

// An object counts as below itself, so a button on the screen's own root object is found too.
bool Below(const GameObject& object, const GameObject& root) {
  for (const GameObject* at = &object; at; at = at->Parent())
    if (at == &root) return true;
  return false;
}

template <class Visit>
void WalkShown(const GameObject& object, const std::string& path, Visit& visit) {
  // Returning here drops the whole branch, so a child of a hidden object is not visited even if it
  // is active itself. Parents are visited before their children.
  if (!object.ActiveSelf() || GroupAlpha(object) < kSeenAlpha) return;
  visit(object, path);
  for (int i = 0; i < object.ChildCount(); ++i) {
    const GameObject& child = object.Child(i);
    WalkShown(child, path.empty() ? child.Name() : path + "/" + child.Name(), visit);
  }
}

template <class Visit>
void WalkCanvas(const TollvaneApp& app, Visit visit) {
  const RectTransform* canvas = app.UI().CanvasRoot();
  if (!canvas || !canvas->Owner().ActiveInHierarchy()) return;
  for (int i = 0; i < canvas->Owner().ChildCount(); ++i) {
    const GameObject& layer = canvas->Owner().Child(i);
    // The path starts at the layer's name and leaves out the canvas's, which is the form
    // PlayedGame::Find takes.
    WalkShown(layer, layer.Name(), visit);
  }
}

// The button's label, else the first text drawn on it: built buttons carry their caption deeper down.
std::string CaptionOf(const GameObject& button) {
  // The search goes depth first: a text deep inside the first child wins over one directly on the
  // second. An empty result means that no text was found.
  if (std::string label = LabelOf(button); !label.empty()) return label;
  for (int i = 0; i < button.ChildCount(); ++i) {
    if (const auto* text = button.Child(i).GetComponent<Text>(); text && !text->GetText().empty())
      return text->GetText();
    if (std::string deeper = CaptionOf(button.Child(i)); !deeper.empty()) return deeper;
  }
  return {};
}

}  // namespace

std::vector<ShownButton> ShownButtons(const PlayedGame& game) {
  return ShownButtons(game.App());
}

std::vector<ShownButton> ShownButtons(const TollvaneApp& app) {
  std::vector<ShownButton> shown;
  WalkCanvas(app, [&](const GameObject& object, const std::string& path) {
    const auto* button = object.GetComponent<Button>();
    // A button whose canvas groups let raycasts through is left out, since a tap would pass it by.
    if (button && button->IsActiveAndEnabled() && button->IsInteractable() && GroupsBlockRaycasts(object))
      shown.push_back({path, CaptionOf(object), &object});
  });
  return shown;
}

std::vector<ShownButton> TopScreenButtons(const PlayedGame& game) {
  return TopScreenButtons(game.App());
}

std::vector<ShownButton> TopScreenButtons(const TollvaneApp& app) {
  const std::vector<ShownButton> shown = ShownButtons(app);
  const UIManager& ui = app.UI();
  for (UILayer layer : kLayersFromTheTop) {
    const std::vector<UIBase*> stack = ui.Stack(layer);
    // The back of a stack is its top. A screen without shown buttons is passed over, so a mere
    // notice in the Message layer does not hide the choices of a window below it.
    for (auto screen = stack.rbegin(); screen != stack.rend(); ++screen) {
      std::vector<ShownButton> own;
      for (const ShownButton& button : shown)
        if (Below(*button.object, (*screen)->Owner())) own.push_back(button);
      if (!own.empty()) return own;
    }
  }
  return {};
}

const ShownButton* FindShown(const std::vector<ShownButton>& buttons, const std::string& suffix) {
  // The slash makes the suffix match whole names: "CloseButton" matches "Window/A/CloseButton" but
  // not "Window/A/BigCloseButton". The result points into `buttons`, so that vector must outlive
  // it and stay unchanged.
  for (const ShownButton& button : buttons)
    if (button.path == suffix || button.path.ends_with("/" + suffix)) return &button;
  return nullptr;
}

std::vector<std::string> ShownTexts(const PlayedGame& game) {
  std::vector<std::string> shown;
  WalkCanvas(game.App(), [&](const GameObject& object, const std::string&) {
    const auto* text = object.GetComponent<Text>();
    if (text && text->IsActiveAndEnabled() && !text->GetText().empty()) shown.push_back(text->GetText());
  });
  return shown;
}

std::vector<CutText> CutTexts(const PlayedGame& game) {
  std::vector<CutText> cut;
  WalkCanvas(game.App(), [&](const GameObject& object, const std::string& path) {
    const auto* text = object.GetComponent<Text>();
    if (!text || !text->IsActiveAndEnabled() || text->GetText().empty()) return;
    const TextStyle& style = text->Style();
    // Only plain truncation can lose characters silently, so auto-sized texts and other overflow
    // modes are not checked.
    if (style.autoSize || style.overflow != TextOverflow::Truncate) return;
    // Counted in code points, not bytes: a common Chinese character takes three bytes in UTF-8 but
    // must count as one against the rendered count.
    const int characters = static_cast<int>(Utf8::CodePointCount(text->GetText()));
    const int rendered = text->RenderedCount();
    if (rendered < characters) cut.push_back({path, text->GetText(), characters, rendered});
  });
  return cut;
}

}  // namespace Tollvane
