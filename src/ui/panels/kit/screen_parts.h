#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "platform/scene/game_object.h"

namespace Tollvane {

class Button;

/// The part of a screen's template at `path` below `root`: a plain name is a direct child, "Panel/TitleText"
/// descends. Inactive parts are found too. Null when there is none.
GameObject* FindPart(const GameObject& root, std::string_view path);

/// The component T on that part, or null.
template <class T>
T* FindPart(const GameObject& root, std::string_view path) {
  GameObject* part = FindPart(root, path);
  return part ? part->GetComponent<T>() : nullptr;
}

/// A part the screen cannot work without. Throws Error{Format} naming the screen's root and the path when the
/// part, or its component T, is missing, so a broken template fails its opening loudly.
GameObject& RequirePart(const GameObject& root, std::string_view path);
template <class T>
T& RequirePart(const GameObject& root, std::string_view path) {
  if (T* found = RequirePart(root, path).GetComponent<T>()) return *found;
  throw Error(ErrorKind::Format,
              "the template of " + root.Name() + " has no " + std::string(path) + " of the kind wanted");
}

/// The caption of a button: the text of its child "Label". Nothing for a button without one.
void SetLabel(const GameObject& button, std::string text);
void SetLabel(const Button& button, std::string text);
/// The caption, or empty.
std::string LabelOf(const GameObject& button);

/// Replaces every listener of the button with `action`: a screen wires its buttons again at every opening.
void SetOnlyListener(Button& button, std::function<void()> action);

/// A deep copy of `source` named `name`, last among `source`'s siblings: children and skin references follow the
/// copy; it carries no click listeners and no tweens.
GameObject& CloneNextTo(const GameObject& source, std::string name);

}  // namespace Tollvane
