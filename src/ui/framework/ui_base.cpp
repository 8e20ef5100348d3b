/*
 * Names the layers and carries a screen through opening and closing, with isOpen_ deciding which
 * hooks run.
 */
#include "ui/framework/ui_base.h"

#include <array>
#include <utility>

namespace Tollvane {

std::string_view LayerName(UILayer layer) {
  constexpr std::array<std::pair<UILayer, std::string_view>, 6> kNames{{{UILayer::Background, "Background"},
                                                                        {UILayer::Panel, "Panel"},
                                                                        {UILayer::Window, "Window"},
                                                                        {UILayer::Guide, "Guide"},
                                                                        {UILayer::Message, "Message"},
                                                                        {UILayer::System, "System"}}};
  for (const auto& [value, name] : kNames) {
    if (value == layer) return name;
  }
  // A value outside the table is named like a panel, the layer a screen has before it is bound.
  return "Panel";
}

void UIBase::Bind(TollvaneApp* app, UIManager& ui, UILayer layer) {
  app_ = app;
  ui_ = &ui;
  layer_ = layer;
}

void UIBase::Open(const std::any& args) {
  if (!isOpen_) {
    // Set before OnOpen, so the hook already sees the screen as open and active.
    isOpen_ = true;
    Owner().SetActive(true);
    OnOpen(args);
  } else {
    OnReopen(args);
  }
  Refresh();
}

void UIBase::Close() {
  // Makes a second close harmless: OnClose does not run again.
  if (!isOpen_) return;
  // Closed and hidden even when the screen's own step fails, so that it can open again.
  const auto markClosed = [this] {
    isOpen_ = false;
    Owner().SetActive(false);
  };
  try {
    OnClose();
  } catch (...) {
    // The error still reaches the caller, but only after the state is settled.
    markClosed();
    throw;
  }
  markClosed();
}

}  // namespace Tollvane
