#pragma once

#include <any>

#include "platform/scene/game_object.h"
#include "ui/framework/ui_screen.h"

namespace Tollvane {

class TollvaneApp;
class UIManager;

/// The base of every screen: its layer, its open state, the application and the window manager, and the hooks
/// through which the window manager opens, reopens, refreshes and closes it and asks the back key's leave.
/// Screens never open or close themselves directly; they ask the window manager, which keeps its stacks right.
class UIBase : public Component {
 public:
  /// The layer the screen was bound to.
  UILayer Layer() const { return layer_; }
  /// True from the window manager's opening to its closing, also inside OnOpen and OnClose.
  bool IsOpen() const { return isOpen_; }

  /// Redraws the screen from the current state; runs at the end of every opening.
  virtual void Refresh() {}
  /// Whether the back key may close the screen.
  bool CanCloseByBack() { return OnCanCloseByBack(); }

 protected:
  UIBase() = default;
  UIBase(const UIBase& other) : Component(other) {}

  /// The screen opens while closed, with the caller's arguments (empty for none).
  virtual void OnOpen(const std::any& /*args*/) {}
  /// The screen is opened again while open.
  virtual void OnReopen(const std::any& /*args*/) {}
  /// The screen is being closed.
  virtual void OnClose() {}
  virtual bool OnCanCloseByBack() { return true; }

  /// The application; null before start-up has finished, and in tests without one.
  TollvaneApp* App() const { return app_; }
  UIManager& UI() const { return *ui_; }

 private:
  friend class UIManager;
  /// Stores what the window manager gives each time it creates or re-attaches the screen.
  void Bind(TollvaneApp* app, UIManager& ui, UILayer layer);
  /// Open while closed: marked open, shown, then OnOpen; open already: OnReopen. Refresh last in both cases. An
  /// error in OnOpen leaves the screen open and reaches the caller.
  void Open(const std::any& args);
  /// Open: OnClose, then marked closed and hidden. Closed: nothing.
  void Close();

  TollvaneApp* app_ = nullptr;
  UIManager* ui_ = nullptr;
  UILayer layer_ = UILayer::Panel;
  bool isOpen_ = false;
};

/// A screen that stays open: the main page and the feedback overlay.
class UIPanel : public UIBase {
 protected:
  using UIBase::UIBase;
};

/// A screen that comes and goes.
class UIWindow : public UIBase {
 public:
  virtual bool BlocksInput() const { return true; }

 protected:
  using UIBase::UIBase;
};

}  // namespace Tollvane
