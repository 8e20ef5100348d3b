/*
 * Looks up UI text by handing the design database, or null while it is not loaded, to
 * FeedbackUiText together with the key and the fallback.
 */
#include "ui/panels/kit/ui_text.h"

#include "app/data_manager.h"
#include "app/tollvane_app.h"
#include "ui/panels/feedback/feedback_ui_text.h"
#include "ui/panels/kit/app_parts.h"

namespace Tollvane {

const TollvaneDesignDatabase* DesignDatabaseOf(const TollvaneApp* app) {
  const DataManager* data = ManagerOf<DataManager>(app, "DataManager");
  return data && data->Loaded() ? &data->Database() : nullptr;
}

std::string UiText(const TollvaneApp* app, std::string_view key, std::string_view fallback) {
  return FeedbackUiText(DesignDatabaseOf(app), key, fallback);
}

}  // namespace Tollvane
