#pragma once

#include "core/json_record.h"

/// The counts that are both the authored start of a run and its live state: people, stores and mood.
namespace Tollvane {

/// The stockade's people by origin. The rules read and change `han` and `hu`; the other two are only carried.
struct EthnicPopulation {
  int han = 0;
  int hu = 0;
  int scholar = 0;
  int retainer = 0;

  EthnicPopulation Clone() const { return *this; }
  friend bool operator==(const EthnicPopulation&, const EthnicPopulation&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, EthnicPopulation& r) {
  f("han", r.han);
  f("hu", r.hu);
  f("scholar", r.scholar);
  f("retainer", r.retainer);
}

/// The people. `injured` is a group of its own, not a part of the others; `total` is their sum once the
/// population arithmetic has touched it (an authored total stands until then).
struct PopulationState {
  int total = 0;
  int maleAdult = 0;
  int femaleAdult = 0;
  int elder = 0;
  int child = 0;
  int injured = 0;
  EthnicPopulation ethnic;

  PopulationState Clone() const { return *this; }
  friend bool operator==(const PopulationState&, const PopulationState&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, PopulationState& r) {
  f("total", r.total);
  f("maleAdult", r.maleAdult);
  f("femaleAdult", r.femaleAdult);
  f("elder", r.elder);
  f("child", r.child);
  f("injured", r.injured);
  f("ethnic", r.ethnic);
}

/// The stores; each is kept at 0 or more.
struct ResourceState {
  int food = 0;
  int wood = 0;
  int herb = 0;
  int wine = 0;
  int weapon = 0;
  int cloth = 0;
  int coin = 0;
  int prestige = 0;

  ResourceState Clone() const { return *this; }
  friend bool operator==(const ResourceState&, const ResourceState&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, ResourceState& r) {
  f("food", r.food);
  f("wood", r.wood);
  f("herb", r.herb);
  f("wine", r.wine);
  f("weapon", r.weapon);
  f("cloth", r.cloth);
  f("coin", r.coin);
  f("prestige", r.prestige);
}

/// The mood and strength of the stockade; `defense` and `skySecret` (the red-key debt) run to 999, the rest to 100.
struct MetricState {
  int morale = 0;
  int order = 0;
  int panic = 0;
  int defense = 0;
  int reportReliability = 0;
  int sycophancy = 0;
  int ethnicTension = 0;
  int skySecret = 0;

  MetricState Clone() const { return *this; }
  friend bool operator==(const MetricState&, const MetricState&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, MetricState& r) {
  f("morale", r.morale);
  f("order", r.order);
  f("panic", r.panic);
  f("defense", r.defense);
  f("reportReliability", r.reportReliability);
  f("sycophancy", r.sycophancy);
  f("ethnicTension", r.ethnicTension);
  f("skySecret", r.skySecret);
}

/// A change of population, carried by arrival templates and cards. Applying it ignores `total`.
struct PopulationDelta {
  int total = 0;
  int maleAdult = 0;
  int femaleAdult = 0;
  int elder = 0;
  int child = 0;
  int injured = 0;
  int han = 0;
  int hu = 0;
  int scholar = 0;
  int retainer = 0;

  friend bool operator==(const PopulationDelta&, const PopulationDelta&) = default;
};

template <class Fields>
void DescribeFields(Fields& f, PopulationDelta& r) {
  f("total", r.total);
  f("maleAdult", r.maleAdult);
  f("femaleAdult", r.femaleAdult);
  f("elder", r.elder);
  f("child", r.child);
  f("injured", r.injured);
  f("han", r.han);
  f("hu", r.hu);
  f("scholar", r.scholar);
  f("retainer", r.retainer);
}

}  // namespace Tollvane
