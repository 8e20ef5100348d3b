/*
 * Loads the design database at start-up, holds it for other code to read and announces it on the
 * event bus. Issues found by Validate become warnings and stop nothing: the database is still kept
 * and announced.
 */
#include "app/data_manager.h"

#include <string>

#include "app/event_bus.h"
#include "app/messages.h"
#include "app/tollvane_app.h"
#include "core/log.h"
#include "data/design_database.h"

namespace Tollvane {

DataManager::DataManager(const DesignDataSources& sources) : sources_(sources) {}
// Takes over only the reference to the sources; the copy has no database, and Loaded() is false,
// until its own Initialize runs.
DataManager::DataManager(const DataManager& other) : ComponentOf(other), sources_(other.sources_) {}
DataManager::~DataManager() = default;

void DataManager::Initialize(TollvaneApp& app) {
  ManagerBase::Initialize(app);
  database_ = std::make_shared<const TollvaneDesignDatabase>(TollvaneDesignDatabase::LoadDefault(sources_));
  const TollvaneDesignDatabase& database = *database_;
  for (const std::string& issue : database.Validate(sources_))
    Log::Warning("Tollvane config issue: " + issue);

  const ConfigLoaded loaded{.source = database.ConfigSource(),
                            .characterCount = static_cast<int>(database.Characters().size()),
                            .jobCount = static_cast<int>(database.Jobs().size()),
                            .eventCount = static_cast<int>(database.Events().size()),
                            .judgementCount = static_cast<int>(database.Judgements().size())};
  Log::Info("Tollvane config loaded from " + loaded.source + " | characters " + std::to_string(loaded.characterCount) +
            " | jobs " + std::to_string(loaded.jobCount) + " | events " + std::to_string(loaded.eventCount) +
            " | judgements " + std::to_string(loaded.judgementCount));
  // Comes last because Publish runs the handlers before it returns; database_ is set by now, so a
  // handler may call Database().
  app.Events().Publish(loaded);
}

}  // namespace Tollvane
