#pragma once

#include <functional>

#include "ui/panels/main_page/page_buttons.h"

namespace Tollvane {

class MainPagePanel;
class TollvaneApp;
class TollvaneGame;
class UIManager;

/// What the main page's buttons do, and the windows that the page opens itself.
namespace MainPage {

/// The page as its actions reach it. `app` is null in a page opened without an application.
struct PageContext {
  TollvaneApp* app;
  UIManager& ui;
  MainPagePanel& page;
};

/// The one tap handler of a button: a game manager operation, a window, or a popup of the page.
std::function<void()> PageAction(const PageContext& context, PageButton button);

}  // namespace MainPage
}  // namespace Tollvane
