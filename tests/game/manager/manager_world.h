#pragma once

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/event_bus.h"
#include "app/tollvane_app.h"
#include "game/manager/game_manager.h"
#include "game/rules/tollvane_game.h"
#include "support/rules_fixture.h"

namespace Tollvane::Fixtures {

/// What the bus carried, in order: "feedback 入夜点名", "report open", "report", "state".
struct BusRecord {
  std::vector<std::string> lines;
  std::vector<GameFeedbackMessage> feedback;

  void Listen(EventBus& bus) {
    bus.Subscribe<GameFeedbackMessage>({this, &kFeedbackTag}, [this](GameFeedbackMessage message) {
      lines.push_back("feedback " + message.title);
      feedback.push_back(std::move(message));
    });
    bus.Subscribe<ReportCreated>({this, &kReportTag}, [this](ReportCreated message) {
      lines.push_back(message.autoOpen ? "report open" : "report");
    });
    bus.Subscribe<GameStateChanged>({this, &kStateTag}, [this](GameStateChanged) { lines.push_back("state"); });
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  static inline const int kFeedbackTag = 0, kReportTag = 0, kStateTag = 0;
};

/// An application whose game manager is the real one, over the short season (or the design data given), in a
/// temporary folder that a second application can resume from.
struct ManagerWorld {
  explicit ManagerWorld(AppWorld& world, const TollvaneDesignConfig& config = MakeSeasonConfig()) : world_(world) {
    world_.sources.files["shipped/tollvane_design_v0_1.json"] = DumpJson(WriteRecord(config));
    AppSetup setup = world_.Setup();
    setup.game = MakerOf<GameManager>();
    app = &TollvaneApp::Ensure(world_.scene, setup);
    record.Listen(app->Events());
  }

  GameManager& Manager() const { return app->Game(); }
  TollvaneGame& Game() const { return app->Game().Game(); }

  AppWorld& world_;
  TollvaneApp* app = nullptr;
  BusRecord record;
};

}  // namespace Tollvane::Fixtures
