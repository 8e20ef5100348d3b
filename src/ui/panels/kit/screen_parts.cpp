/*
 * Finds the named parts of a screen's template and works on their captions, listeners and copies.
 * FindPart answers null for an absent part and RequirePart turns that null into an exception, so
 * the choice between them decides whether a part is optional.
 */
#include "ui/panels/kit/screen_parts.h"

#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Tollvane {

GameObject* FindPart(const GameObject& root, std::string_view path) {
  return path.empty() ? nullptr : root.Find(path);
}

GameObject& RequirePart(const GameObject& root, std::string_view path) {
  if (GameObject* part = FindPart(root, path)) return *part;
  throw Error(ErrorKind::Format, "the template of " + root.Name() + " has no " + std::string(path));
}

void SetLabel(const GameObject& button, std::string text) {
  if (Text* label = FindPart<Text>(button, "Label")) label->SetText(std::move(text));
}

void SetLabel(const Button& button, std::string text) {
  SetLabel(button.Owner(), std::move(text));
}

std::string LabelOf(const GameObject& button) {
  const Text* label = FindPart<Text>(button, "Label");
  return label ? label->GetText() : std::string();
}

GameObject& CloneNextTo(const GameObject& source, std::string name) {
  GameObject& copy = source.Clone(source.Parent());
  copy.SetName(std::move(name));
  return copy;
}

void SetOnlyListener(Button& button, std::function<void()> action) {
  // Without the removal, a second wiring would leave two actions on one click.
  button.RemoveAllListeners();
  button.AddListener(std::move(action));
}

}  // namespace Tollvane
