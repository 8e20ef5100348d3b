/*
 * Turns a JSON document into a tree of scene nodes with their UI components. Parse checks the
 * outer shape, then builds the whole tree once in a throwaway scene, so faults in the nodes
 * surface at load time. Instantiate runs the same Builder on the real scene. For each node the
 * Builder lays the named styles and the node's own members over one another, creates the object,
 * adds its components from the merged result, recurses into the children and last adds the parts
 * that refer to them. Every object is read through Fields, whose Done rejects misspelt keys.
 */
#include "platform/ui/ui_template.h"

#include <array>

#include "core/error.h"
#include "core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/template_fields.h"
#include "platform/ui/text.h"

namespace Tollvane {

namespace {

constexpr std::array kAlignX{Choice<TextAlignX>{"left", TextAlignX::Left},
                             Choice<TextAlignX>{"center", TextAlignX::Center},
                             Choice<TextAlignX>{"right", TextAlignX::Right}};
constexpr std::array kAlignY{Choice<TextAlignY>{"top", TextAlignY::Top},
                             Choice<TextAlignY>{"middle", TextAlignY::Middle},
                             Choice<TextAlignY>{"bottom", TextAlignY::Bottom}};
constexpr std::array kOverflow{Choice<TextOverflow>{"overflow", TextOverflow::Overflow},
                               Choice<TextOverflow>{"truncate", TextOverflow::Truncate},
                               Choice<TextOverflow>{"ellipsis", TextOverflow::Ellipsis}};
constexpr std::array kImageType{Choice<ImageType>{"simple", ImageType::Simple},
                                Choice<ImageType>{"sliced", ImageType::Sliced}};
constexpr std::array kFit{Choice<FitMode>{"unconstrained", FitMode::Unconstrained},
                          Choice<FitMode>{"preferred", FitMode::PreferredSize}};

// The keys a style may hold and a node may hold besides kNodeKeys. A new component must be listed
// here as well as read in the Builder, or Parse refuses it in styles and Node refuses it in nodes.
constexpr std::array<std::string_view, 9> kComponentKeys{"rect",   "image", "text",       "button", "canvasGroup",
                                                         "canvas", "mask",  "scrollView", "fitter"};
// Members that belong to the node itself. Merge leaves them out, and Parse does not accept them in
// a style.
constexpr std::array<std::string_view, 4> kNodeKeys{"name", "active", "style", "children"};

// Lays `layer` over `merged`: an object member merges key by key, anything else replaces.
void Overlay(JsonValue& merged, const JsonValue& layer) {
  for (const auto& [key, value] : layer.Members()) {
    const JsonValue* held = merged.Find(key);
    // Merging goes one level deep. {"text": {"size": 20, "bold": true}} under {"text": {"size":
    // 30}} gives size 30 and bold true, but a "colors" object inside "button" is replaced as a
    // whole. The copy is changed and then set back, so the style it came from stays as it was.
    if (held && held->IsObject() && value.IsObject()) {
      JsonValue joined = *held;
      for (const auto& [inner, innerValue] : value.Members())
        joined.Set(inner, innerValue);
      merged.Set(key, std::move(joined));
    } else {
      merged.Set(key, value);
    }
  }
}

// Lives only for one Instantiate call: it points into the template's document and refers to its
// source string, and owns neither.
class Builder {
 public:
  Builder(const JsonValue* styles, const std::string& source, SpriteSource* sprites)
      : styles_(styles), source_(source), sprites_(sprites) {}

  GameObject& Node(const JsonValue& node, Scene& scene, GameObject* parent, const std::string& parentPath) const {
    // The name is not known yet, so a fault here is placed under the parent: a nameless child of
    // "Menu" is reported as "Menu/?", while a child named "Title" gets the path "Menu/Title".
    const std::string where = parentPath.empty() ? "(root)" : parentPath + "/?";
    if (!node.IsObject()) FailTemplate(source_, where, "a node must be an object");
    const JsonValue* name = node.Find("name");
    if (!name || !name->IsString() || name->AsString().empty()) FailTemplate(source_, where, "a node needs a \"name\"");
    const std::string path = parentPath.empty() ? name->AsString() : parentPath + "/" + name->AsString();
    // Merged before the object is created, so a bad style reference fails without leaving a new
    // object for this node.
    const JsonValue merged = Merge(node, path);

    GameObject& object = scene.CreateObject(name->AsString(), parent);
    Fields own(&node, source_, path, "the node");
    own.Take("name");
    own.Take("style");
    object.SetActive(own.Bool("active", true));
    // Only marks the component keys as read, so that Done catches just the unknown ones. Their
    // contents are checked later, from the merged result.
    for (std::string_view key : kComponentKeys)
      own.Take(key);
    const JsonValue* children = own.Take("children");
    own.Done();
    if (children && !children->IsArray()) FailTemplate(source_, path, "\"children\" must be a list of nodes");

    Rect(object, merged, path);
    Add(object, merged, path);
    if (children) {
      for (const JsonValue& child : children->Items())
        Node(child, scene, &object, path);
    }
    // Runs when the whole subtree exists, because the scroll view looks its targets up in it.
    AddAfterChildren(object, merged, path);
    return object;
  }

 private:
  JsonValue Merge(const JsonValue& node, const std::string& path) const {
    JsonValue merged = JsonValue::MakeObject();
    std::vector<std::string> names;
    if (const JsonValue* style = node.Find("style")) {
      if (style->IsString()) {
        names.push_back(style->AsString());
      } else if (style->IsArray()) {
        for (const JsonValue& item : style->Items()) {
          if (!item.IsString()) FailTemplate(source_, path, "\"style\" must be a style's name or a list of names");
          names.push_back(item.AsString());
        }
      } else {
        FailTemplate(source_, path, "\"style\" must be a style's name or a list of names");
      }
    }
    // Later layers win: the styles apply in the order listed, and the node's own members go on top
    // of them all.
    for (const std::string& name : names) {
      const JsonValue* style = styles_ ? styles_->Find(name) : nullptr;
      if (!style) FailTemplate(source_, path, "unknown style \"" + name + "\"");
      Overlay(merged, *style);
    }
    JsonValue own = JsonValue::MakeObject();
    for (const auto& [key, value] : node.Members()) {
      if (std::find(kNodeKeys.begin(), kNodeKeys.end(), key) == kNodeKeys.end()) own.Set(key, value);
    }
    Overlay(merged, own);
    return merged;
  }

  void Rect(GameObject& object, const JsonValue& merged, const std::string& path) const {
    // Every node gets a RectTransform, with or without a "rect"; when it is absent, the reads
    // below yield their fallbacks.
    auto& rect = object.AddComponent<RectTransform>();
    Fields f(merged.Find("rect"), source_, path, "\"rect\"");
    // Two points, minimum then maximum. By default both are the middle of the parent.
    const auto anchors = f.Numbers("anchors", 4, {0.5f, 0.5f, 0.5f, 0.5f});
    rect.anchorMin = {anchors[0], anchors[1]};
    rect.anchorMax = {anchors[2], anchors[3]};
    rect.pivot = f.Pair("pivot", rect.pivot);
    rect.sizeDelta = f.Pair("sizeDelta", {});
    rect.anchoredPosition = f.Pair("position", {});
    // An empty result can only mean that the key is absent, as a written list must have four
    // numbers. The offsets are applied after the anchors, pivot, size and position are set.
    if (const auto offsets = f.Numbers("offsets", 4, {}); !offsets.empty()) {
      rect.SetOffsets({offsets[0], offsets[1]}, {offsets[2], offsets[3]});
    }
    rect.scale = f.Pair("scale", rect.scale);
    rect.rotation = f.Number("rotation", 0);
    f.Done();
  }

  // The keys shared by image and text. It does not call Done, since the caller still has keys of
  // its own to read from the same Fields.
  void Graphic(Tollvane::Graphic& graphic, Fields& f) const {
    graphic.color = f.Colour("color", graphic.color);
    graphic.raycastTarget = f.Bool("raycastTarget", graphic.raycastTarget);
    graphic.SetEnabled(f.Bool("enabled", true));
  }

  void Add(GameObject& object, const JsonValue& merged, const std::string& path) const {
    // A component is added when its object is present, even an empty one, which then takes the
    // fallbacks; the blocks below work the same way.
    if (Fields f(merged.Find("canvas"), source_, path, "\"canvas\""); f.Present()) {
      auto& canvas = object.AddComponent<Canvas>();
      canvas.sortingOrder = f.Integer("sortingOrder", 0);
      // On by default, so a nested canvas becomes a layer of its own unless the template says
      // otherwise.
      canvas.overrideSorting = f.Bool("overrideSorting", true);
      f.Done();
    }
    if (Fields f(merged.Find("canvasGroup"), source_, path, "\"canvasGroup\""); f.Present()) {
      auto& group = object.AddComponent<CanvasGroup>();
      group.alpha = f.Number("alpha", 1);
      group.interactable = f.Bool("interactable", true);
      group.blocksRaycasts = f.Bool("blocksRaycasts", true);
      group.ignoreParentGroups = f.Bool("ignoreParentGroups", false);
      f.Done();
    }
    if (Fields f(merged.Find("image"), source_, path, "\"image\""); f.Present()) {
      auto& image = object.AddComponent<Image>();
      Graphic(image, f);
      image.type = f.Word("type", kImageType, ImageType::Simple);
      image.preserveAspect = f.Bool("preserveAspect", false);
      image.pixelsPerUnitMultiplier = f.Number("pixelsPerUnitMultiplier", 1);
      // Without a sprite source, as in the trial build, the name is read but nothing is loaded. A
      // sprite that fails to load is only a warning, and the image stays without one.
      if (const std::string sprite = f.String("sprite", ""); !sprite.empty() && sprites_) {
        image.sprite = sprites_->LoadSprite(sprite);
        if (!image.sprite) Log::Warning("UI template " + source_ + ": node '" + path + "': no sprite " + sprite);
      }
      f.Done();
    }
    if (Fields f(merged.Find("text"), source_, path, "\"text\""); f.Present()) AddText(object, f);
    // A plain flag and not an object, so a node can write false to switch off a mask that its
    // style turned on.
    if (const JsonValue* mask = merged.Find("mask")) {
      if (!mask->IsBool()) FailTemplate(source_, path, "\"mask\" must be true or false");
      if (mask->AsBool()) object.AddComponent<RectMask>();
    }
    if (Fields f(merged.Find("button"), source_, path, "\"button\""); f.Present()) {
      auto& button = object.AddComponent<Button>();
      // Null when there are no "colors": then each read keeps the button's own colour and Done has
      // nothing to check.
      Fields c(f.Take("colors"), source_, path, "\"button\" \"colors\"");
      ColorBlock& colors = button.colors;
      colors.normal = c.Colour("normal", colors.normal);
      colors.highlighted = c.Colour("highlighted", colors.highlighted);
      colors.pressed = c.Colour("pressed", colors.pressed);
      colors.selected = c.Colour("selected", colors.selected);
      colors.disabled = c.Colour("disabled", colors.disabled);
      colors.colorMultiplier = c.Number("multiplier", 1);
      c.Done();
      colors.fadeDuration = f.Number("fadeDuration", colors.fadeDuration);
      button.SetInteractable(f.Bool("interactable", true));
      f.Done();
    }
  }

  void AddText(GameObject& object, Fields& f) const {
    auto& text = object.AddComponent<Text>();
    Graphic(text, f);
    TextStyle& style = text.EditStyle();
    text.SetText(f.String("text", ""));
    style.size = f.Number("size", style.size);
    style.weight = f.Bool("bold", false) ? FontWeight::Bold : FontWeight::Regular;
    style.alignX = f.Word("alignX", kAlignX, style.alignX);
    style.alignY = f.Word("alignY", kAlignY, style.alignY);
    style.wrap = f.Bool("wrap", style.wrap);
    style.overflow = f.Word("overflow", kOverflow, style.overflow);
    style.characterSpacing = f.Number("characterSpacing", 0);
    style.lineSpacing = f.Number("lineSpacing", 0);
    // The order is left, top, right, bottom.
    const auto margins = f.Numbers("margins", 4, {0, 0, 0, 0});
    style.marginLeft = margins[0];
    style.marginTop = margins[1];
    style.marginRight = margins[2];
    style.marginBottom = margins[3];
    // The minimum, then the maximum; giving the pair is what turns automatic sizing on. [18, 36]
    // lets the size range from 18 to 36.
    if (const auto bounds = f.Numbers("autoSize", 2, {}); !bounds.empty()) {
      style.autoSize = true;
      style.autoSizeMin = bounds[0];
      style.autoSizeMax = bounds[1];
    }
    text.outlineColor = f.Colour("outlineColor", text.outlineColor);
    text.outlineWidth = f.Number("outlineWidth", 0);
    text.scrollable = f.Bool("scrollable", false);
    f.Done();
  }

  // The scroll view names its content and viewport by paths below its node, so it comes after the children.
  void AddAfterChildren(GameObject& object, const JsonValue& merged, const std::string& path) const {
    if (Fields f(merged.Find("scrollView"), source_, path, "\"scrollView\""); f.Present()) {
      auto& scroll = object.AddComponent<ScrollView>();
      for (auto [key, slot] : {std::pair{"content", &scroll.content}, std::pair{"viewport", &scroll.viewport}}) {
        const std::string below = f.String(key, "");
        // A path left out leaves the slot unset; a scroll view without a viewport uses its own
        // rectangle.
        if (below.empty()) continue;
        GameObject* found = object.Find(below);
        if (!found)
          FailTemplate(source_, path, "\"scrollView\" \"" + std::string(key) + "\" names no child \"" + below + "\"");
        *slot = found->GetComponent<RectTransform>();
      }
      scroll.inertia = f.Bool("inertia", true);
      scroll.scrollSensitivity = f.Number("sensitivity", scroll.scrollSensitivity);
      scroll.decelerationRate = f.Number("deceleration", scroll.decelerationRate);
      f.Done();
    }
    if (Fields f(merged.Find("fitter"), source_, path, "\"fitter\""); f.Present()) {
      auto& fitter = object.AddComponent<ContentSizeFitter>();
      // Only the modes are stored here; the node takes its new size when ApplyLayout runs the
      // fitter.
      fitter.horizontalFit = f.Word("horizontal", kFit, FitMode::Unconstrained);
      fitter.verticalFit = f.Word("vertical", kFit, FitMode::Unconstrained);
      f.Done();
    }
  }

  const JsonValue* styles_;
  const std::string& source_;
  SpriteSource* sprites_;
};

}  // namespace

UiTemplate::UiTemplate(JsonValue document, std::string source)
    : document_(std::move(document)), source_(std::move(source)) {}

UiTemplate UiTemplate::Parse(std::string_view json, std::string source) {
  JsonValue document = ParseJson(json, source);
  if (!document.IsObject()) throw Error(ErrorKind::Format, source + ": a template must be an object");
  for (const auto& [key, value] : document.Members()) {
    if (key != "root" && key != "styles") throw Error(ErrorKind::Format, source + ": unknown key \"" + key + "\"");
  }
  const JsonValue* root = document.Find("root");
  if (!root || !root->IsObject()) throw Error(ErrorKind::Format, source + ": a template needs a \"root\" node");
  const JsonValue* styles = document.Find("styles");
  if (styles && !styles->IsObject()) throw Error(ErrorKind::Format, source + ": \"styles\" must be an object");
  if (styles) {
    for (const auto& [name, style] : styles->Members()) {
      if (!style.IsObject()) throw Error(ErrorKind::Format, source + ": style \"" + name + "\" must be an object");
      for (const auto& [key, value] : style.Members()) {
        // Checked for every style, also for one that no node uses and the trial build would never
        // reach.
        if (std::find(kComponentKeys.begin(), kComponentKeys.end(), key) == kComponentKeys.end()) {
          throw Error(ErrorKind::Format, source + ": style \"" + name + "\": unknown key \"" + key + "\"");
        }
      }
    }
  }
  // The root and styles pointers refer to the document moved from here and must not be used below;
  // Instantiate finds both again in the stored one.
  UiTemplate parsed(std::move(document), std::move(source));
  // A trial build checks every node and value once, so that a bad template fails here and not on a screen.
  Scene trial;
  // No parent and no sprite source, so the trial loads no pictures and logs no missing ones. Its
  // nodes go away with the local scene.
  parsed.Instantiate(trial, nullptr, nullptr);
  return parsed;
}

GameObject& UiTemplate::Instantiate(Scene& scene, GameObject* parent, SpriteSource* sprites) const {
  const Builder builder(document_.Find("styles"), source_, sprites);
  // Parse has made sure that "root" exists, so the lookup is not tested. The empty parent path
  // makes this node's name the start of every path in the messages.
  return builder.Node(*document_.Find("root"), scene, parent, "");
}

}  // namespace Tollvane
