#pragma once

#include <string_view>

#include "data/state_records.h"

/// Changes of the eight resources and the eight metrics by their ids, the field names of ResourceState and
/// MetricState ("food", "skySecret"), matched exactly. After every change the whole record is back within
/// bounds: resources at 0 or more, "defense" and "skySecret" within 0..999, the other metrics within 0..100.
namespace Tollvane::DeltaApplier {

/// The named resource; 0 for an id that is not one of the eight.
int GetResource(const ResourceState& resources, std::string_view id);
/// The named metric; 0 for an id that is not one of the eight.
int GetMetric(const MetricState& metrics, std::string_view id);

/// Adds `amount` (may be negative) to the named resource, then clamps all eight. An empty id does nothing at all;
/// an unknown id changes no value but still clamps.
void AddResource(ResourceState& resources, std::string_view id, int amount);
/// The same for metrics, with the metric bounds.
void AddMetric(MetricState& metrics, std::string_view id, int amount);

}  // namespace Tollvane::DeltaApplier
