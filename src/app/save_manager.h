#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/manager_base.h"
#include "platform/storage/persistent_files.h"

namespace Tollvane {

class PreferenceStore;
struct GameState;

/// The one save of the run: the state as indented JSON in the preference store, with the time of the save
/// beside it, and in a file of the player's folder when the store cannot be written. A run is never lost to
/// the store: a save that cannot be read is copied aside before anything may write over it.
class SaveManager final : public ComponentOf<SaveManager, ManagerBase> {
 public:
  static constexpr std::string_view SaveFileName = "tollvane_save.json";
  static constexpr std::string_view RegistrySaveValue = "Tollvane.Save.Json.v2";
  static constexpr std::string_view RegistrySavedAtValue = "Tollvane.Save.LastSavedUtc.v2";

  SaveManager(PreferenceStore& store, FileSystem& files, Path persistentFolder);
  SaveManager(const SaveManager& other);

  /// Repairs the state in place and writes it: into the store, else into the fallback file. False, with a
  /// warning, when neither took it; the caller carries on.
  bool Save(GameState& state);
  /// The saved state, or nothing when there is none or none could be read (with a warning, and the unreadable
  /// text kept aside). A save found only in the file, or newer there, is written back into the store. Never
  /// throws.
  std::optional<GameState> Load(bool warnIfMissing = true);
  /// Removes both keys and the fallback file.
  void DeleteSave();

  /// True when the store holds a save text or the fallback file exists.
  bool HasSave();
  /// True when the latest Save wrote nowhere.
  bool LastSaveFailed() const { return lastSaveFailed_; }
  /// Names the store and the key, for log lines.
  std::string SavePath() const;
  std::string LegacySavePath() const;

 private:
  struct Source;

  bool TrySaveRegistry(const std::string& json);
  std::optional<std::string> LoadRegistryJson();
  /// The fallback file's text; `fileUnreadable` becomes true when the file is there but cannot be read.
  std::optional<std::string> LoadFileJson(bool& fileUnreadable);
  std::optional<GameState> ReadSource(const Source& source);
  /// Copies the text under a fresh name; when that fails, nothing may write over it where it is.
  void GuardUnlessKept(const Source& source, std::string_view prefix, std::string_view what);
  bool KeepAside(const Source& source, std::string_view prefix, std::string_view what);
  bool FileIsNewerThanStore();
  void DeleteRegistrySave();

  PreferenceStore& store_;
  PersistentFiles files_;
  std::string saveValueKey_{RegistrySaveValue};
  std::string savedAtValueKey_{RegistrySavedAtValue};
  std::string legacySaveFileName_{SaveFileName};
  // An unreadable save that could not be copied aside: nothing may write over it.
  bool storeGuarded_ = false;
  bool fileGuarded_ = false;
  bool lastSaveFailed_ = false;
};

}  // namespace Tollvane
