// Damaged saves through the save store's own load: each is either a run that plays on and saves again, or a
// refusal that says why and keeps the player's text, byte for byte, under a name of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/save_manager.h"
#include "app/save_text.h"
#include "core/error.h"
#include "core/json.h"
#include "core/log.h"
#include "core/random.h"
#include "data/shipped_season.h"
#include "fuzz/day_player.h"
#include "fuzz/mutation_run.h"
#include "game/rules/tollvane_game.h"
#include "platform/storage/preference_store.h"
#include "support/temporary_folder.h"

namespace Tollvane {
namespace {

using Fuzz::Mutation;
using Fuzz::Outcome;
using Fuzz::Verdict;

constexpr std::uint64_t kShortRun = 2000;
constexpr std::string_view kSaveKey = SaveManager::RegistrySaveValue;
constexpr std::string_view kSaveFile = SaveManager::SaveFileName;
constexpr std::string_view kStoreFile = PreferenceStore::kFileName;
constexpr std::string_view kRefusal = "Tollvane SaveManager failed to load save at ";
constexpr int kLargestCount = 1'000'000;  // a count the save reads beyond this comes back as this

/// The machine's files without the waits for the disk: these cases are about what is read, not what lasts.
class NoSyncFileSystem final : public FileSystem {
 public:
  bool IsFile(const Path& path) override { return real_.IsFile(path); }
  std::optional<FileHandle> OpenToRead(const Path& path) override { return real_.OpenToRead(path); }
  FileHandle OpenToWrite(const Path& path) override { return real_.OpenToWrite(path); }
  std::size_t Read(FileHandle& file, char* buffer, std::size_t size) override { return real_.Read(file, buffer, size); }
  void Write(FileHandle& file, std::string_view bytes) override { real_.Write(file, bytes); }
  void Sync(FileHandle&) override {}
  void Close(FileHandle& file) override { real_.Close(file); }
  void Rename(const Path& from, const Path& to) override { real_.Rename(from, to); }
  void SyncFolder(const Path&) override {}
  std::vector<std::string> List(const Path& folder) override { return real_.List(folder); }
  bool Remove(const Path& path) override { return real_.Remove(path); }
  void MakeFolders(const Path& folder) override { real_.MakeFolders(folder); }

 private:
  FileSystem& real_ = RealFileSystem();
};

/// Saves of one seeded season, taken whenever the day or the phase changed: dawns with people at the gate, days
/// of work, nights waiting for a judgement.
const std::vector<std::string>& RealSaves() {
  static const std::vector<std::string> saves = [] {
    constexpr int kLastDay = 7;
    std::vector<std::string> taken;
    TollvaneGame game(Shipped::Season(), 5);
    Random random(5);
    auto take = [&] {
      GameState copy = game.State();
      taken.push_back(SaveText::Write(copy));
    };
    take();
    for (int step = 0; step < 2000 && game.State().day < kLastDay && !game.IsEnded(); ++step) {
      const GameState before = game.State();
      if (!Fuzz::PlayOneStep(game, random)) break;
      if (game.State().day != before.day || game.State().phase != before.phase) take();
    }
    return taken;
  }();
  return saves;
}

/// Where the damaged text lies: in the store, in the fallback file, in the store with a sound file beside it, or
/// the store's own file damaged whole.
enum class Route { Store, File, StoreOverFile, StoreFile };

Route RouteOf(std::uint32_t caseSeed) {
  constexpr Route kRoutes[] = {Route::Store, Route::Store,         Route::Store,     Route::File,
                               Route::File,  Route::StoreOverFile, Route::StoreFile, Route::StoreFile};
  return kRoutes[caseSeed % std::size(kRoutes)];
}

/// The store's file as the game writes it, holding one save.
std::string StoreFileHolding(const std::string& save) {
  TemporaryFolder folder;
  PreferenceStore store(RealFileSystem(), folder.Path());
  store.SetString(kSaveKey, save);
  store.Flush();
  return folder.Get(kStoreFile);
}

/// The save's text in a store's file, read without a store (which would move a file that does not parse).
std::string SaveInStoreFile(const std::string& file) {
  try {
    const JsonValue document = ParseJson(file, "store");
    const JsonValue* save = document.Find(kSaveKey);
    return save && save->IsString() ? save->AsString() : std::string();
  } catch (const Error&) {
    return {};
  }
}

std::vector<std::string> KeptCopies(const TemporaryFolder& folder) {
  std::vector<std::string> copies;
  for (const std::string& name : RealFileSystem().List(folder.Path()))
    if (name.find("unreadable") != std::string::npos || name.find("beyond-a-million") != std::string::npos)
      copies.push_back(folder.Get(name));
  return copies;
}

/// The reason after the refusal's "at <where>: ", which must say what in the text is wrong.
std::optional<std::string> RefusalReason(const LogCapture& log) {
  for (const std::string& line : log.Texts(LogLevel::Warning)) {
    if (!line.starts_with(kRefusal)) continue;
    const std::size_t colon = line.find(": ", kRefusal.size());
    if (colon != std::string::npos) return line.substr(colon + 2);
  }
  return std::nullopt;
}

class SaveCase {
 public:
  SaveCase(const Mutation& input, std::uint32_t seed) : input_(input), seed_(seed), route_(RouteOf(seed)) {}

  Verdict Judge() {
    PutDamagedText();
    std::optional<GameState> loaded;
    {
      PreferenceStore store(files_, folder_.Path());
      SaveManager save(store, files_, folder_.Path());
      loaded = save.Load(true);
    }
    return loaded ? JudgeLoaded(std::move(*loaded)) : JudgeRefused();
  }

 private:
  void PutDamagedText() {
    if (route_ == Route::File || route_ == Route::StoreFile) {
      folder_.Put(route_ == Route::File ? kSaveFile : kStoreFile, input_.text);
      original_ = input_.text;
      if (route_ == Route::StoreFile) originalSave_ = SaveInStoreFile(original_);
      return;
    }
    PreferenceStore put(files_, folder_.Path());
    put.SetString(kSaveKey, input_.text);
    put.Flush();
    // Text that is no UTF-8 reaches the store's file with its bad bytes replaced; that file is the save.
    original_ = PreferenceStore(files_, folder_.Path()).GetString(kSaveKey);
    if (route_ == Route::StoreOverFile) folder_.Put(kSaveFile, RealSaves().front());
  }

  /// The save's text in the store's file, as a fresh store reads it.
  std::string StoredSave() { return PreferenceStore(files_, folder_.Path()).GetString(kSaveKey, "<absent>"); }

  /// The text as it lies where the case put it, now.
  std::string TextWhereItWas() {
    if (route_ == Route::File) return folder_.Get(kSaveFile);
    if (route_ == Route::StoreFile) return folder_.Get(kStoreFile);
    return StoredSave();
  }

  Verdict JudgeRefused() {
    if (route_ != Route::StoreOverFile && original_.empty()) return {Outcome::Refused, {}};  // nothing to keep
    if (route_ == Route::StoreFile && !RefusalReason(log_)) return JudgeStoreFileRefused();
    const std::optional<std::string> reason = RefusalReason(log_);
    if (!reason) return Verdict::Fault("refused without the warning that it could not be read");
    if (!reason->starts_with("save") && !reason->starts_with("state"))
      return Verdict::Fault("the refusal does not say what is wrong: " + *reason);
    if (Verdict kept = CheckKept(); !kept.fault.empty()) return kept;
    // The game goes on with a new run, whose first save must leave the kept text alone.
    TollvaneGame fresh(Shipped::Season(), static_cast<int>(seed_ % 1000));
    PreferenceStore store(files_, folder_.Path());
    SaveManager save(store, files_, folder_.Path());
    GameState state = fresh.State();
    if (!save.Save(state)) return Verdict::Fault("a new run after the refusal could not be saved");
    if (Verdict kept = CheckKept(); !kept.fault.empty()) return kept;
    return {Outcome::Refused, {}};
  }

  /// The store's file itself would not do: it is kept whole when it does not parse; when it parses, the save
  /// was not under its key, and the file, with whatever it holds, stays as it was.
  Verdict JudgeStoreFileRefused() {
    if (log_.Contains(LogLevel::Warning, "could not be read")) {
      if (Verdict kept = CheckKept(); !kept.fault.empty()) return kept;
    } else if (TextWhereItWas() != original_) {
      return Verdict::Fault("the store's file, holding no save under its key, was changed by loading");
    } else if (!log_.Contains(LogLevel::Warning, "found no save") &&
               !log_.Contains(LogLevel::Warning, "found an empty save")) {
      return Verdict::Fault("refused without a warning");
    }
    return {Outcome::Refused, {}};
  }

  Verdict CheckKept() {
    const std::vector<std::string> copies = KeptCopies(folder_);
    for (const std::string& copy : copies)
      if (copy == original_) return {};
    // A store's file that parses but holds a damaged save: the save's own text is what is kept.
    if (route_ == Route::StoreFile) {
      for (const std::string& copy : copies)
        if (copy == originalSave_) return {};
    }
    return Verdict::Fault("the unreadable text was not kept byte for byte (" + std::to_string(copies.size()) +
                          " copies)");
  }

  Verdict JudgeLoaded(GameState loaded) {
    // A damaged store over a sound file: the file's run loads, and the store's text must have been kept first.
    if (route_ == Route::StoreOverFile && RefusalReason(log_)) {
      if (Verdict kept = CheckKept(); !kept.fault.empty()) return kept;
    } else if (TextWhereItWas() != original_) {
      return Verdict::Fault("loading changed the saved text");
    }
    // Numbers read as a million are saved so by the next save: the text as it was must be kept first.
    if (log_.Contains(LogLevel::Warning, "numbers beyond a million")) {
      if (Verdict kept = CheckKept(); !kept.fault.empty()) return kept;
    }
    GameState written = loaded;
    try {
      if (SaveText::Read(SaveText::Write(written)) != written)
        return Verdict::Fault("the loaded run saves differently");
    } catch (const std::exception& error) {
      return Verdict::Fault(std::string("the loaded run, saved again, does not read back: ") + error.what());
    }
    TollvaneGame game(Shipped::Season(), static_cast<int>(seed_ % 1000));
    game.LoadState(std::move(loaded));
    if (std::string stuck = Fuzz::PlayOneDay(game, seed_); !stuck.empty()) return Verdict::Fault(stuck);

    GameState played = game.State();
    {
      PreferenceStore store(files_, folder_.Path());
      SaveManager save(store, files_, folder_.Path());
      if (!save.Save(played)) return Verdict::Fault("the day played after loading could not be saved");
    }
    PreferenceStore store(files_, folder_.Path());
    SaveManager save(store, files_, folder_.Path());
    log_.Clear();
    // Counts beyond a million come back as a million; the run itself, its day and its memory, must come back.
    const std::optional<GameState> again = save.Load(false);
    if (!again) {
      const std::vector<std::string> warnings = log_.Texts(LogLevel::Warning);
      return Verdict::Fault("the day played after loading does not load back: " +
                            (warnings.empty() ? std::string("no warning") : warnings.front()));
    }
    if (again->day != std::min(played.day, kLargestCount) || again->phase != played.phase ||
        again->flags != played.flags)
      return Verdict::Fault("the day played after loading loads back as another run");
    return {Outcome::Loaded, {}};
  }

  const Mutation& input_;
  std::uint32_t seed_;
  Route route_;
  LogCapture log_;
  TemporaryFolder folder_;
  NoSyncFileSystem files_;
  std::string original_;
  std::string originalSave_;  ///< the save's text in a damaged store file, when it still parses
};

TEST(SaveMutations, EachDamagedSaveLoadsAndPlaysOnOrIsRefusedAndKept) {
  const std::vector<std::string>& saves = RealSaves();
  ASSERT_GE(saves.size(), 5u);
  std::vector<std::string> storeFiles;
  for (const std::string& save : saves)
    storeFiles.push_back(StoreFileHolding(save));
  const Fuzz::Tally tally = Fuzz::RunMutations(
      "SAVE", kShortRun,
      [&](std::uint32_t seed) {
        const std::size_t which = (seed >> 8) % saves.size();
        return Fuzz::Mutate(RouteOf(seed) == Route::StoreFile ? storeFiles[which] : saves[which], seed);
      },
      [](const Mutation& input, std::uint32_t seed) { return SaveCase(input, seed).Judge(); });
  Fuzz::ExpectBothOutcomes(tally);
}

}  // namespace
}  // namespace Tollvane
