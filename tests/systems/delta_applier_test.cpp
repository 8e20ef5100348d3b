/*
 * Adds amounts to metrics and resources by string id and reads them back, checking the limits on
 * both. The tests build plain records, call the DeltaApplier functions without an object and look
 * at the fields afterwards, so nothing carries over from one test to the next. Metrics are held
 * between 0 and an upper limit that depends on the metric; resources get a floor of 0 and stop at
 * INT_MAX.
 */
#include "systems/delta_applier.h"

#include <gtest/gtest.h>

#include <climits>

namespace Tollvane {
namespace {

TEST(DeltaApplier, MetricsStayWithinTheirBounds) {
  struct Case {
    const char* id;
    int before;
    int amount;
    int after;
  };
  for (const Case& c :
       {Case{"morale", 90, 30, 100}, Case{"defense", 990, 30, 999}, Case{"skySecret", 3, -5, 0},
        Case{"skySecret", 900, 50, 950}, Case{"panic", 10, -20, 0}, Case{"ethnicTension", 95, 9, 100}}) {
    MetricState metrics;
    // The five fields share one start value, so the 990 meant for defense is out of bounds for
    // morale as well; the check reads back just the metric named by the case.
    metrics.morale = metrics.defense = metrics.skySecret = metrics.panic = metrics.ethnicTension = c.before;
    DeltaApplier::AddMetric(metrics, c.id, c.amount);
    EXPECT_EQ(DeltaApplier::GetMetric(metrics, c.id), c.after) << c.id << " " << c.before << " " << c.amount;
  }
}

// An unknown id (the match is exact) changes no value, yet the record is still brought into bounds.
TEST(DeltaApplier, UnknownIdStillClampsButEmptyIdDoesNothing) {
  MetricState metrics{.morale = 150, .order = 40};
  DeltaApplier::AddMetric(metrics, "", 5);
  EXPECT_EQ(metrics.morale, 150);
  DeltaApplier::AddMetric(metrics, "Morale", 5);
  EXPECT_EQ(metrics.morale, 100);
  EXPECT_EQ(metrics.order, 40);

  ResourceState resources{.food = -4, .wood = 3};
  DeltaApplier::AddResource(resources, "", 2);
  EXPECT_EQ(resources.food, -4);
  DeltaApplier::AddResource(resources, "gold", 2);
  EXPECT_EQ(resources.food, 0);
  EXPECT_EQ(resources.wood, 3);
}

TEST(DeltaApplier, ReadsEveryIdAndZeroForOthers) {
  // Positional values tie the ids to the declaration order of the struct: food is 1 and prestige
  // is 8, so reordering the fields breaks the loop below.
  const ResourceState resources{1, 2, 3, 4, 5, 6, 7, 8};
  const char* resourceIds[] = {"food", "wood", "herb", "wine", "weapon", "cloth", "coin", "prestige"};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(DeltaApplier::GetResource(resources, resourceIds[i]), i + 1) << resourceIds[i];
  EXPECT_EQ(DeltaApplier::GetResource(resources, "gold"), 0);

  const MetricState metrics{1, 2, 3, 4, 5, 6, 7, 8};
  const char* metricIds[] = {"morale",     "order",         "panic",    "defense", "reportReliability",
                             "sycophancy", "ethnicTension", "skySecret"};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(DeltaApplier::GetMetric(metrics, metricIds[i]), i + 1) << metricIds[i];
  EXPECT_EQ(DeltaApplier::GetMetric(metrics, "food"), 0);
}

// Successive changes are clamped one by one: from 3, -7 then +2 gives 2, not 0.
TEST(DeltaApplier, EachChangeIsClampedOnItsOwn) {
  ResourceState resources{.food = 3};
  DeltaApplier::AddResource(resources, "food", -7);
  DeltaApplier::AddResource(resources, "food", 2);
  EXPECT_EQ(resources.food, 2);
}

TEST(DeltaApplier, HugeStoresDoNotWrapAround) {
  // Adding 10 in plain int would overflow, which is undefined behaviour for signed numbers.
  ResourceState resources{.coin = INT_MAX - 1};
  DeltaApplier::AddResource(resources, "coin", 10);
  EXPECT_EQ(resources.coin, INT_MAX);
}

}  // namespace
}  // namespace Tollvane
