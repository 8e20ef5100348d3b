#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/tollvane_app.h"
#include "core/error.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/feedback/gain_popup_window.h"
#include "ui/panels/kit/screen_parts.h"

namespace Tollvane {

/// The real game with the result popup opened straight onto it, and short ways to its parts.
struct GainPopupTest : ::testing::Test {
  TemporaryFolder player;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), nullptr};

  static constexpr std::string_view kRoot = "System/GainPopupWindow/";

  /// Opens the popup and lets its opening animations finish, so that taps land where the player sees buttons.
  GainPopupWindow& Open(GainPopupArgs args = {}) {
    GainPopupWindow& popup = game.App().UI().Open<GainPopupWindow>(std::move(args));
    game.Step(0.25);
    return popup;
  }
  bool IsOpen() const { return game.App().UI().IsOpen<GainPopupWindow>(); }
  GameObject* Part(std::string_view path) const { return game.Find(std::string(kRoot) + std::string(path)); }
  /// The component of a part that must be there; a missing one fails the test with its path.
  template <class T>
  T& Get(std::string_view path) const {
    GameObject* root = game.Find("System/GainPopupWindow");
    if (!root) throw Error(ErrorKind::InvalidOperation, "the popup has never opened");
    return RequirePart<T>(*root, path);
  }
  Text& TextAt(std::string_view path) const { return Get<Text>(path); }
  std::string Shown(std::string_view path) const { return TextAt(path).GetText(); }
  std::string Caption(std::string_view button) const { return LabelOf(Get<Button>(button).Owner()); }
  bool Active(std::string_view path) const {
    GameObject* part = Part(path);
    return part && part->ActiveInHierarchy();
  }
  bool Tap(std::string_view path) { return game.Tap(std::string(kRoot) + std::string(path)); }
  std::string Body() const { return Shown("Panel/BodyScroll/Viewport/BodyText"); }
};

}  // namespace Tollvane
