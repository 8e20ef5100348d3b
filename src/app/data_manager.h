#pragma once

#include <memory>

#include "app/manager_base.h"

namespace Tollvane {

class DesignDataSources;
class TollvaneDesignDatabase;

/// Loads and checks the design database at start-up; the screens and the game manager read it from here.
class DataManager final : public ComponentOf<DataManager, ManagerBase> {
 public:
  explicit DataManager(const DesignDataSources& sources);
  DataManager(const DataManager& other);
  ~DataManager() override;

  /// Loads the database from its default places (a configuration that cannot be read throws), logs each issue
  /// that the checker finds as "Tollvane config issue: ", logs the summary and publishes ConfigLoaded.
  void Initialize(TollvaneApp& app) override;

  /// The loaded database; only after Initialize.
  const TollvaneDesignDatabase& Database() const { return *database_; }
  bool Loaded() const { return database_ != nullptr; }

 private:
  const DesignDataSources& sources_;
  std::shared_ptr<const TollvaneDesignDatabase> database_;
};

}  // namespace Tollvane
