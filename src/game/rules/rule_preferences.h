#pragma once

#include <string_view>

namespace Tollvane {

class PreferenceStore;

/// The few device settings that the rules read and write: the red key remembers across runs whether its first
/// press has happened on this device. The application hands in its preference store; tests hand in a map.
class RulePreferences {
 public:
  virtual ~RulePreferences() = default;

  /// The integer under the key, or `fallback` when there is none.
  virtual int GetInt(std::string_view key, int fallback) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  /// Makes the changes lasting at once.
  virtual void Flush() = 0;
};

/// The rules' settings kept in the player's preference store.
class StoredRulePreferences final : public RulePreferences {
 public:
  explicit StoredRulePreferences(PreferenceStore& store) : store_(store) {}

  int GetInt(std::string_view key, int fallback) override;
  void SetInt(std::string_view key, int value) override;
  void DeleteKey(std::string_view key) override;
  void Flush() override;

 private:
  PreferenceStore& store_;
};

}  // namespace Tollvane
