#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/tollvane_app.h"
#include "data/design_database.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "played/played_game.h"
#include "support/temporary_folder.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/kit/screen_parts.h"

namespace Tollvane {

/// The real game played headless, for the task windows: helpers to stage a day and to read a window's parts.
struct PlayedDay {
  TemporaryFolder player;
  PlayedGame game{SourceTreeFolders(TOLLVANE_SOURCE_DIR, player.Path()), nullptr};

  TollvaneGame& Rules() const { return game.App().Game().Game(); }
  GameState& State() const { return Rules().MutableState(); }
  const TollvaneDesignDatabase& Design() const { return Rules().Database(); }

  /// Everybody at the gate taken in: the day's work can be given out.
  void StartTheDay() {
    game.App().Game().AcceptAllArrivals();
    game.Step(0.1);
  }
  /// The roster replaced by the design's first `count` people, none revealed, all idle.
  void Roster(int count) const {
    State().activeCharacters.clear();
    for (int i = 0; i < count; ++i) {
      const CharacterDef& person = Design().Characters().at(static_cast<std::size_t>(i));
      State().activeCharacters.push_back({.id = person.id, .alias = person.alias, .trueName = person.trueName});
    }
  }
  /// Opens the window and lets its opening animation finish, so that taps land where the window lies.
  template <class Window>
  Window& Open() {
    Window& window = game.App().UI().Open<Window>();
    game.Step(0.6);
    return window;
  }

  GameObject& Part(std::string_view path) const {
    GameObject* found = game.Find(path);
    if (!found) throw std::runtime_error("no part " + std::string(path));
    return *found;
  }
  Button& ButtonAt(std::string_view path) const {
    Button* button = Part(path).GetComponent<Button>();
    if (!button) throw std::runtime_error("no button at " + std::string(path));
    return *button;
  }
  RectTransform& RectAt(std::string_view path) const {
    RectTransform* rect = Part(path).GetComponent<RectTransform>();
    if (!rect) throw std::runtime_error("no rectangle at " + std::string(path));
    return *rect;
  }
  std::string Caption(std::string_view path) const { return LabelOf(Part(path)); }
  std::string TextAt(std::string_view path) const {
    const Text* text = Part(path).GetComponent<Text>();
    if (!text) throw std::runtime_error("no text at " + std::string(path));
    return text->GetText();
  }
  bool Tap(std::string_view path) { return game.Tap(path); }
};

}  // namespace Tollvane
