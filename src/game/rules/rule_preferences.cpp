/*
 * Passes each settings call straight on to the PreferenceStore held by reference, which must
 * outlive this object; nothing is cached or checked on the way.
 */
#include "game/rules/rule_preferences.h"

#include "platform/storage/preference_store.h"

namespace Tollvane {

int StoredRulePreferences::GetInt(std::string_view key, int fallback) {
  return store_.GetInt(key, fallback);
}

void StoredRulePreferences::SetInt(std::string_view key, int value) {
  store_.SetInt(key, value);
}

void StoredRulePreferences::DeleteKey(std::string_view key) {
  store_.DeleteKey(key);
}

void StoredRulePreferences::Flush() {
  store_.Flush();
}

}  // namespace Tollvane
