/*
 * Adds amounts to resources and metrics named by a text id, and reads them back. Two constant
 * tables tie each id to a member pointer, so reading, adding and clamping walk the same rows and
 * need no branch per field. An addition looks up its row, adds with saturation and then clamps the
 * entire record, which also brings back a field that was out of range before the call. Nothing is
 * kept here between calls; the caller's record is the only state.
 */
#include "systems/delta_applier.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace Tollvane::DeltaApplier {
namespace {

struct ResourceField {
  std::string_view id;
  int ResourceState::*field;
};

constexpr std::array kResourceFields{
    ResourceField{"food", &ResourceState::food},     ResourceField{"wood", &ResourceState::wood},
    ResourceField{"herb", &ResourceState::herb},     ResourceField{"wine", &ResourceState::wine},
    ResourceField{"weapon", &ResourceState::weapon}, ResourceField{"cloth", &ResourceState::cloth},
    ResourceField{"coin", &ResourceState::coin},     ResourceField{"prestige", &ResourceState::prestige},
};

struct MetricField {
  std::string_view id;
  int MetricState::*field;
  int max;
};

constexpr std::array kMetricFields{
    MetricField{"morale", &MetricState::morale, 100},
    MetricField{"order", &MetricState::order, 100},
    MetricField{"panic", &MetricState::panic, 100},
    MetricField{"defense", &MetricState::defense, 999},
    MetricField{"reportReliability", &MetricState::reportReliability, 100},
    MetricField{"sycophancy", &MetricState::sycophancy, 100},
    MetricField{"ethnicTension", &MetricState::ethnicTension, 100},
    MetricField{"skySecret", &MetricState::skySecret, 999},
};

// Stores have no upper bound, so a sum is held at the ends of int rather than allowed to wrap.
int SaturatingAdd(int value, int amount) {
  // The sum of two ints always fits in 64 bits, so the clamp sees the true value: 2147483647 + 1
  // comes back as 2147483647.
  const std::int64_t sum = std::int64_t{value} + amount;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The result points into a constexpr table of static lifetime, so it stays valid after the return;
// null stands for an unknown id.
template <class Row>
const Row* FindField(const auto& table, std::string_view id) {
  for (const Row& row : table)
    if (row.id == id) return &row;
  return nullptr;
}

void ClampResources(ResourceState& resources) {
  for (const auto& row : kResourceFields)
    resources.*row.field = std::max(resources.*row.field, 0);
}

void ClampMetrics(MetricState& metrics) {
  for (const auto& row : kMetricFields)
    metrics.*row.field = std::clamp(metrics.*row.field, 0, row.max);
}

}  // namespace

int GetResource(const ResourceState& resources, std::string_view id) {
  const auto* row = FindField<ResourceField>(kResourceFields, id);
  return row != nullptr ? resources.*row->field : 0;
}

int GetMetric(const MetricState& metrics, std::string_view id) {
  const auto* row = FindField<MetricField>(kMetricFields, id);
  return row != nullptr ? metrics.*row->field : 0;
}

void AddResource(ResourceState& resources, std::string_view id, int amount) {
  if (id.empty()) return;
  if (const auto* row = FindField<ResourceField>(kResourceFields, id))
    resources.*row->field = SaturatingAdd(resources.*row->field, amount);
  // Runs after the sum, so an overdraft is lost rather than remembered: food 5 with amount -8
  // gives -3 and is then stored as 0.
  ClampResources(resources);
}

void AddMetric(MetricState& metrics, std::string_view id, int amount) {
  if (id.empty()) return;
  if (const auto* row = FindField<MetricField>(kMetricFields, id))
    metrics.*row->field = SaturatingAdd(metrics.*row->field, amount);
  ClampMetrics(metrics);
}

}  // namespace Tollvane::DeltaApplier
