#pragma once

#include <limits>

#include "platform/scene/game_object.h"

namespace Tollvane {

class TollvaneApp;

/// What the application asks of each of its eight managers.
class IManager {
 public:
  virtual ~IManager() = default;
  /// Called once at start-up, in manager order.
  virtual void Initialize(TollvaneApp& app) = 0;
  /// Called once a frame with the frame time in seconds.
  virtual void Tick(float deltaTime) = 0;
  /// Seconds of frame time until Tick next has work to do (0: the next frame); infinity while only a call from
  /// outside can give it any. Work here is time, not drawing: what a manager does in Tick draws nothing itself.
  virtual double SecondsUntilDue() const = 0;
  /// Called once when the application goes, in reverse manager order; also on a manager never initialised.
  virtual void Shutdown() = 0;
};

/// The base of every manager: a component on a child object of the application's object.
class ManagerBase : public Component, public IManager {
 public:
  /// Stores the application; every override calls this first.
  void Initialize(TollvaneApp& app) override { app_ = &app; }
  void Tick(float /*deltaTime*/) override {}
  /// Never: the base's Tick does nothing.
  double SecondsUntilDue() const override { return std::numeric_limits<double>::infinity(); }
  void Shutdown() override {}
  /// False until Initialize has run.
  bool Initialized() const { return app_ != nullptr; }

 protected:
  ManagerBase() = default;
  ManagerBase(const ManagerBase& other) : Component(other) {}
  /// The application; only after Initialize.
  TollvaneApp& App() const { return *app_; }

 private:
  TollvaneApp* app_ = nullptr;
};

}  // namespace Tollvane
