#pragma once

#include <functional>

#include "ui/panels/main_page/page_buttons.h"

namespace Tollvane {

class MainPagePanel;
class TollvaneApp;
class TollvaneGame;

/// What the main page's buttons do, and the windows and popups that the page opens itself.
namespace MainPage {

struct PageMemory;

/// The page as its actions reach it. `app` is null in a page opened without an application.
struct PageContext {
  TollvaneApp* app;
  MainPagePanel& page;
  PageMemory& memory;
};

/// The one tap handler of a button: a game manager operation, a window, or a popup of the page; empty for none.
std::function<void()> PageAction(const PageContext& context, PageButton button);
/// After the night, a judgement or the red key's first death: the council scene with the night report on top,
/// or the report alone once the run has ended.
void OpenNightReport(TollvaneApp& app);
}  // namespace MainPage
}  // namespace Tollvane
