/*
 * Gives tests an application whose game, audio and UI managers and whose screens write what they
 * are asked to do into one journal. A test makes an AppWorld, adds hooks or files, passes its
 * scene and Setup() to TollvaneApp::Ensure and then reads the journal. The setup points back into
 * the AppWorld, which therefore has to stay where it is for as long as the application runs.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_screens.h"
#include "app/tollvane_app.h"
#include "core/json_record.h"
#include "platform/scene/scene.h"
#include "platform/storage/preference_store.h"
#include "support/fixture_config.h"
#include "support/memory_sources.h"
#include "support/temporary_folder.h"

namespace Tollvane::Fixtures {

/// Who did what, in order: "init GameManager", "tick UIManager", "open main page" ...
using Journal = std::vector<std::string>;

/// Stands in for a manager of a room above the application, writing its steps into the journal.
class JournalManager : public ManagerBase {
 public:
  JournalManager(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
  // A copy keeps the name and writes to the same journal, but starts without the onInitialize
  // hook. Clone goes through here.
  JournalManager(const JournalManager& other) : ManagerBase(other), name_(other.name_), journal_(other.journal_) {}

  void Initialize(TollvaneApp& app) override {
    ManagerBase::Initialize(app);
    journal_.push_back("init " + name_);
    // Run after the entry is written, so whatever the hook journals follows "init" of this
    // manager.
    if (onInitialize) onInitialize(app);
  }
  void Tick(float) override { journal_.push_back("tick " + name_); }
  void Shutdown() override { journal_.push_back("shutdown " + name_); }

  const std::string& Name() const { return name_; }

  std::function<void(TollvaneApp&)> onInitialize;

 protected:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<JournalManager>(*this); }

 private:
  std::string name_;
  // Not owned; it has to outlive the manager and its clones.
  Journal& journal_;
};

/// The screens, as the journal sees them.
class JournalScreens final : public AppScreens {
 public:
  explicit JournalScreens(Journal& journal) : journal_(journal) {}

  void OpenInitialPanels(TollvaneApp&) override {
    journal_.push_back("open main page");
    journal_.push_back("open feedback overlay");
  }
  // The test sets the answer beforehand. The question itself leaves no journal entry.
  bool ShouldAutoPlayOpeningCinematic(TollvaneApp&) override { return cinematicDue; }
  void OpenOpeningCinematic(TollvaneApp&, std::function<void()> completed, bool forceReplay) override {
    journal_.push_back(forceReplay ? "open cinematic (replay)" : "open cinematic");
    // Kept and not called, so that the test decides when the cinematic ends. A second opening
    // replaces the callback of the first.
    cinematicCompleted = std::move(completed);
  }
  void OpenRedKeyPuzzle(TollvaneApp&) override { journal_.push_back("open red key puzzle"); }
  void CloseAllButInitialPanels(TollvaneApp&) override { journal_.push_back("close all but initial panels"); }

  bool cinematicDue = false;
  std::function<void()> cinematicCompleted;

 private:
  Journal& journal_;
};

/// Everything an application needs, on a temporary folder and the small design data.
struct AppWorld {
  AppWorld() {
    sources.files["shipped/tollvane_design_v0_1.json"] = DumpJson(WriteRecord(MakeSmallConfig()));
    sources.sprites.insert("Tollvane/Art/Scenes/field");
  }

  // Makes the pair of functions that find and create a manager. All journaled managers share one
  // component type, so the finder compares names too: an object holding "AudioManager" gives null
  // when "GameManager" is sought.
  ManagerMaker Journaled(std::string name) {
    return {[name](const GameObject& object) -> ManagerBase* {
              auto* manager = object.GetComponent<JournalManager>();
              return manager && manager->Name() == name ? manager : nullptr;
            },
            [this, name](GameObject& object) -> ManagerBase& {
              auto& manager = object.AddComponent<JournalManager>(name, journal);
              // The hook is copied at creation, so a test has to fill hooks before the application
              // starts.
              if (auto hook = hooks.find(name); hook != hooks.end()) manager.onInitialize = hook->second;
              return manager;
            }};
  }

  AppSetup Setup() {
    return {.files = RealFileSystem(),
            .preferences = preferences,
            .persistentFolder = folder.Path(),
            .designData = sources,
            .screens = &screens,
            .game = Journaled("GameManager"),
            .audio = Journaled("AudioManager"),
            .ui = Journaled("UIManager")};
  }

  // Members are built in this order: preferences needs the folder's path, and screens binds to the
  // journal.
  TemporaryFolder folder;
  PreferenceStore preferences{RealFileSystem(), folder.Path()};
  MemorySources sources;
  Journal journal;
  JournalScreens screens{journal};
  /// Run inside a journal manager's Initialize, by its name.
  std::map<std::string, std::function<void(TollvaneApp&)>> hooks;
  // Declared last and so destroyed first, while the journal that its managers refer to still
  // exists.
  Scene scene;
};

}  // namespace Tollvane::Fixtures
