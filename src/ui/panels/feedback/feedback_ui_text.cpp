/*
 * Resolves feedback texts through the design database, using the caller's fallback when the
 * database pointer is null; the keyed form returns an empty string for an empty key before any
 * lookup.
 */
#include "ui/panels/feedback/feedback_ui_text.h"

#include "data/design_database.h"

namespace Tollvane {

std::string FeedbackUiText(const TollvaneDesignDatabase* database, std::string_view key, std::string_view fallback) {
  if (database == nullptr) return std::string(fallback);
  return database->GetUiText(key, fallback);
}

std::string FeedbackUiText(const TollvaneDesignDatabase* database, KeyedText text) {
  if (text.key.empty()) return {};
  return FeedbackUiText(database, text.key, text.fallback);
}

}  // namespace Tollvane
