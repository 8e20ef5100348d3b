/*
 * Saves and loads the run as text, in the preference store first and in a legacy file when the
 * store fails. Load gathers the texts from both places, tries the likelier newer one first and
 * moves a run read from the file back through Save. A text that cannot be read, or that was read
 * with clamped numbers, is first copied aside; if that copy fails, a guard flag makes Save pass
 * over the place, so the only copy is not overwritten. Load therefore decides where later saves
 * may go.
 */
#include "app/save_manager.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <vector>

#include "app/save_text.h"
#include "core/log.h"
#include "platform/storage/preference_store.h"
#include "runtime/game_state.h"

namespace Tollvane {

/// A save text and where it was found.
struct SaveManager::Source {
  // Also selects which guard flag is set and whether the kept copy is named "file-" or "store-".
  bool fromFile = false;
  std::string text;
};

namespace {

/// Where a save that the game does not take as it stands is kept, and how the log names it.
struct Aside {
  std::string_view prefix;
  std::string_view what;
};
constexpr Aside kUnreadable{"tollvane_save.unreadable-", "unreadable save"};
constexpr Aside kBeyondAMillion{"tollvane_save.beyond-a-million-", "save with numbers beyond a million"};

}  // namespace

SaveManager::SaveManager(PreferenceStore& store, FileSystem& files, Path persistentFolder)
    : store_(store), files_(files, std::move(persistentFolder)) {}

// The guard flags and lastSaveFailed_ are not taken over; they start from their initial values in
// the copy.
SaveManager::SaveManager(const SaveManager& other) : ComponentOf(other), store_(other.store_), files_(other.files_) {}

std::string SaveManager::SavePath() const {
  return "preference store " + store_.FilePath().string() + "/" + saveValueKey_;
}

std::string SaveManager::LegacySavePath() const {
  return files_.PathOf(legacySaveFileName_).string();
}

// An empty value in the store counts as no save, but the file is only tested for existence. An
// empty file therefore passes here, and Load finds out later that there is nothing in it.
bool SaveManager::HasSave() {
  try {
    if (!store_.GetString(saveValueKey_).empty()) return true;
  } catch (const std::exception&) {
    // A store that cannot be read holds no save that we could use; the file may.
  }
  try {
    return files_.Exists(legacySaveFileName_);
  } catch (const std::exception&) {
    return false;
  }
}

bool SaveManager::Save(GameState& state) {
  // Set first and cleared only on the two successful paths, so each early return, and an exception
  // from writing the text, leaves it true.
  lastSaveFailed_ = true;
  const std::string json = SaveText::Write(state);
  // A guarded store is skipped without an attempt, and the run goes to the file instead.
  if (!storeGuarded_ && TrySaveRegistry(json)) {
    Log::Info("Tollvane saved game to registry " + SavePath());
    lastSaveFailed_ = false;
    return true;
  }
  if (fileGuarded_) {
    Log::Warning("Tollvane SaveManager did not save: the unreadable save at " + LegacySavePath() +
                 " could not be kept aside, so it is not written over");
    return false;
  }
  try {
    files_.WriteText(legacySaveFileName_, json);
  } catch (const std::exception& error) {
    Log::Warning("Tollvane SaveManager failed to save the game at " + LegacySavePath() + ": " + error.what());
    return false;
  }
  Log::Warning("Tollvane saved game to legacy file because registry save failed: " + LegacySavePath());
  lastSaveFailed_ = false;
  return true;
}

// Counts as saved only when the text, the time and the flush have all gone through; a failure in
// any of them sends Save on to the file.
bool SaveManager::TrySaveRegistry(const std::string& json) {
  try {
    store_.SetString(saveValueKey_, json);
    // FileIsNewerThanStore compares this time with the file's write time, so it must be renewed
    // with each save.
    store_.SetString(savedAtValueKey_, SaveText::FormatTime(std::chrono::system_clock::now()));
    store_.Flush();
    return true;
  } catch (const std::exception& error) {
    Log::Warning(std::string("Tollvane SaveManager failed to write the save into the preference store: ") +
                 error.what());
    return false;
  }
}

std::optional<std::string> SaveManager::LoadRegistryJson() {
  try {
    if (!store_.HasKey(saveValueKey_)) return std::nullopt;
    return store_.GetString(saveValueKey_);
  } catch (const std::exception& error) {
    Log::Warning(std::string("Tollvane SaveManager failed to read the save from the preference store: ") +
                 error.what());
    return std::nullopt;
  }
}

// The flag separates a read that threw from one that gave no text, so that Load does not also
// report an empty save.
std::optional<std::string> SaveManager::LoadFileJson(bool& fileUnreadable) {
  try {
    return files_.ReadText(legacySaveFileName_);
  } catch (const std::exception& error) {
    Log::Warning("Tollvane SaveManager failed to load save at " + SavePath() + ": " + error.what());
    fileUnreadable = true;
    return std::nullopt;
  }
}

// Any doubt favours the store: with no readable saved time, or no write time for the file, the
// answer is false.
bool SaveManager::FileIsNewerThanStore() {
  using namespace std::chrono;
  const auto savedAt = SaveText::ParseTime(store_.GetString(savedAtValueKey_));
  if (!savedAt) return false;
  std::error_code error;
  const auto written = std::filesystem::last_write_time(files_.PathOf(legacySaveFileName_), error);
  if (error) return false;
  // The two clocks differ by a fixed offset; measuring it now is exact enough for saves seconds apart.
  const auto writtenUtc = system_clock::now() + duration_cast<system_clock::duration>(written - file_clock::now());
  return writtenUtc > *savedAt;
}

// Returns the state, or nothing when the text cannot be parsed; in that case the text is kept
// aside or its place guarded before Load tries the next source.
std::optional<GameState> SaveManager::ReadSource(const Source& source) {
  const std::string where = source.fromFile ? LegacySavePath() : SavePath();
  try {
    SaveText::ReadResult read = SaveText::ReadChecked(source.text);
    if (!read.clampedKeys.empty()) {
      Log::Warning("Tollvane SaveManager read " + std::to_string(read.clampedKeys.size()) +
                   " numbers beyond a million as a million in the save at " + where + ", the first at " +
                   read.clampedKeys.front());
      // The next save writes the numbers as read, so the text as it was is kept first.
      GuardUnlessKept(source, kBeyondAMillion.prefix, kBeyondAMillion.what);
    }
    // Clamped numbers do not fail the load, even when the text could not be kept aside; only the
    // guard is set then.
    return std::move(read.state);
  } catch (const std::exception& error) {
    Log::Warning("Tollvane SaveManager failed to load save at " + where + ": " + error.what());
  }
  GuardUnlessKept(source, kUnreadable.prefix, kUnreadable.what);
  return std::nullopt;
}

// A guard covers one place only. With the store guarded, Save writes to the file; with the file
// guarded, it may still write to the store; with both guarded, it writes nothing and returns
// false.
void SaveManager::GuardUnlessKept(const Source& source, std::string_view prefix, std::string_view what) {
  if (!KeepAside(source, prefix, what)) (source.fromFile ? fileGuarded_ : storeGuarded_) = true;
}

bool SaveManager::KeepAside(const Source& source, std::string_view prefix, std::string_view what) {
  try {
    // Counts up to the first free name, so copies kept earlier are not overwritten: if
    // tollvane_save.unreadable-store-1.json exists, the next is
    // tollvane_save.unreadable-store-2.json. The loop ends by returning or by an exception.
    for (int n = 1;; ++n) {
      const std::string name =
          std::string(prefix) + (source.fromFile ? "file-" : "store-") + std::to_string(n) + ".json";
      if (files_.Exists(name)) continue;
      files_.WriteText(name, source.text);
      Log::Warning("Tollvane SaveManager kept the " + std::string(what) + " at " + files_.PathOf(name).string());
      return true;
    }
  } catch (const std::exception& error) {
    Log::Warning("Tollvane SaveManager could not keep the " + std::string(what) +
                 " aside, so it stays as it is: " + error.what());
    return false;
  }
}

std::optional<GameState> SaveManager::Load(bool warnIfMissing) {
  try {
    if (!HasSave()) {
      if (warnIfMissing) Log::Warning("Tollvane SaveManager found no save at " + SavePath());
      return std::nullopt;
    }
    std::vector<Source> sources;
    // Empty text is left out, so it is neither parsed nor kept aside as unreadable.
    if (auto text = LoadRegistryJson(); text && !text->empty()) sources.push_back({false, std::move(*text)});
    bool fileUnreadable = false;
    if (auto text = LoadFileJson(fileUnreadable); text && !text->empty()) {
      // The file wins over a store that it was written after: the store's own write failed then.
      const bool newer = sources.empty() || FileIsNewerThanStore();
      // Sets the order of trial. With a store saved at 10:00 and a file written at 10:05, the file
      // comes first and the store remains as the fallback; with the times swapped, the store comes
      // first.
      sources.insert(newer ? sources.begin() : sources.end(), Source{true, std::move(*text)});
    }
    if (sources.empty()) {
      // A file that could not be read has been warned of already: it is a failed load, not an empty save.
      if (warnIfMissing && !fileUnreadable) Log::Warning("Tollvane SaveManager found an empty save at " + SavePath());
      return std::nullopt;
    }
    for (const Source& source : sources) {
      std::optional<GameState> state = ReadSource(source);
      // One bad source does not end the load; the other may still hold a run.
      if (!state) continue;
      // Once this save reaches the store, its saved time is later than the file's write time, so
      // the next load prefers the store although the file is still there. If the store is guarded,
      // Save writes the file again instead. A failure only warns, and the state is returned all
      // the same.
      if (source.fromFile && !Save(*state))
        Log::Warning("Tollvane SaveManager could not move the save of " + LegacySavePath() +
                     " into the preference store; the run goes on from the file");
      Log::Info("Tollvane loaded game from " + SavePath());
      return state;
    }
  } catch (const std::exception& error) {
    Log::Warning("Tollvane SaveManager failed to load save at " + SavePath() + ": " + error.what());
  }
  return std::nullopt;
}

// Removes the saved time along with the text, so that no old time is left to be compared with a
// file written later.
void SaveManager::DeleteRegistrySave() {
  try {
    if (store_.HasKey(saveValueKey_)) store_.DeleteKey(saveValueKey_);
    if (store_.HasKey(savedAtValueKey_)) store_.DeleteKey(savedAtValueKey_);
    store_.Flush();
  } catch (const std::exception& error) {
    Log::Warning(std::string("Tollvane SaveManager failed to delete the save from the preference store: ") +
                 error.what());
  }
}

// Both places must be cleared, or Load would bring the run back from the one left. Each deletion
// catches its own errors, so a failing store does not keep the file from being removed. Copies
// kept aside stay.
void SaveManager::DeleteSave() {
  DeleteRegistrySave();
  try {
    files_.Remove(legacySaveFileName_);
  } catch (const std::exception& error) {
    Log::Warning("Tollvane SaveManager failed to delete " + LegacySavePath() + ": " + error.what());
  }
}

}  // namespace Tollvane
