#pragma once

#include <string>
#include <string_view>

#include "core/json.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphic.h"

namespace Tollvane {

/// A readable JSON description of a UI tree: a "root" node and named "styles". A node has a "name", optionally
/// "active", "style" (a style's name, or a list of them, applied in order under the node's own keys), "rect",
/// "image", "text", "button", "canvasGroup", "canvas", "mask", "scrollView", "fitter" and "children". A style
/// holds the same keys as a node but "name", "style" and "children", so that a button's look is written once.
class UiTemplate {
 public:
  /// Reads and checks a whole template. Throws Error{Format} whose message names `source` and the node, by its
  /// path from the root, for any fault: malformed JSON, an unknown key or style, a value of the wrong type.
  static UiTemplate Parse(std::string_view json, std::string source);

  /// Builds the tree under `parent` (null: a root of the scene), last among its siblings. Sprites are loaded
  /// through `sprites`; a missing sprite leaves a flat colour and a warning.
  GameObject& Instantiate(Scene& scene, GameObject* parent, SpriteSource* sprites = nullptr) const;

  const std::string& Source() const { return source_; }

 private:
  UiTemplate(JsonValue document, std::string source);
  JsonValue document_;
  std::string source_;
};

}  // namespace Tollvane
