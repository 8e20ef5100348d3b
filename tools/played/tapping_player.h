#pragma once

#include <string>
#include <vector>

#include "played/screen_reader.h"

namespace Tollvane {

class TollvaneGame;

/// A player who taps only what the top screen offers, and remembers no more than a player would: what it tapped
/// last and on which day it last opened the job window. The careful one gets past what only tells, takes in named
/// people always and families while the food lasts, works the field when food runs short and the wall once the
/// raid nears, ends the day when its work is done and answers judgements without the red key. The reckless one
/// takes everyone in, puts someone to work in the job window each day and never works the field or the wall.
class TappingPlayer {
 public:
  explicit TappingPlayer(bool reckless = false) : reckless_(reckless) {}

  /// The button this player taps next among `top` (the top screen's buttons), or null when `top` is empty.
  const ShownButton* Pick(const TollvaneGame& rules, const std::vector<ShownButton>& top) const;
  /// Remembers a tap on the button at `path`, made on the rules' current day.
  void Tapped(const TollvaneGame& rules, const std::string& path);

  const std::string& LastTap() const { return lastTap_; }
  int Taps() const { return taps_; }

 private:
  const ShownButton* PickInPopup(const TollvaneGame& rules, const std::vector<ShownButton>& top) const;
  const ShownButton* PickInJobs(const std::vector<ShownButton>& top) const;
  const char* SceneForToday(const TollvaneGame& rules) const;

  bool reckless_;
  std::string lastTap_;
  int jobsSeenOn_ = 0;
  int taps_ = 0;
};

}  // namespace Tollvane
