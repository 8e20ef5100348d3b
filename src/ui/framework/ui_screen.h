#pragma once

#include <optional>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Tollvane {

/// The stacking planes of the screen. The numbers name the layers; the window manager draws them in the order
/// Background, Panel, Window, Guide, System, Message, so Message lies above System.
enum class UILayer : int {
  Background = 0,
  Panel = 100,
  Window = 200,
  Guide = 300,
  Message = 400,
  System = 500,
};

/// The layer's name, as its root object is called.
std::string_view LayerName(UILayer layer);

/// Where a screen's template lies among the resources and on which layer the screen opens. An empty path means
/// a screen that builds itself in code.
struct UITemplateAttribute {
  std::string_view resourcesPath;
  UILayer layer = UILayer::Panel;
};

/// What the window manager knows of a screen class. Each screen class declares its own specialisation, so a
/// class never takes its base's:
///
///   template <>
///   struct UIScreen<GainPopupWindow> {
///     static constexpr std::string_view kName = "GainPopupWindow";
///     static constexpr UITemplateAttribute kTemplate{"Tollvane/UI/GainPopupWindow", UILayer::System};
///   };
///
/// `kName` is required; a class without `kTemplate` opens on Panel and has no template.
template <class T>
struct UIScreen;

/// The template attribute declared on exactly this class, or none.
template <class T>
constexpr std::optional<UITemplateAttribute> TemplateAttributeOf() {
  if constexpr (requires { UIScreen<T>::kTemplate; }) {
    return UIScreen<T>::kTemplate;
  } else {
    return std::nullopt;
  }
}

/// A screen class as a value: what `Closed` reports and `CloseAllExcept` keeps.
struct UIScreenType {
  std::type_index id;
  std::string_view name;

  template <class T>
  static UIScreenType Of() {
    return {typeid(T), UIScreen<T>::kName};
  }
  friend bool operator==(const UIScreenType& a, const UIScreenType& b) { return a.id == b.id; }
};

}  // namespace Tollvane
