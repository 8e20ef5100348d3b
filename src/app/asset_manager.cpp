/*
 * Serves resources by path from a shared cache, and asks the loader registered for the requested
 * type when a path is new.
 */
#include "app/asset_manager.h"

#include "core/log.h"
#include "platform/ui/ui_template.h"

namespace Tollvane {

std::shared_ptr<const void> AssetManager::LoadAs(std::type_index type, std::string_view path) {
  if (path.empty()) return nullptr;
  // The cache is keyed by path alone, so the stored type is compared first: Load casts the erased
  // pointer without a check of its own.
  if (const auto cached = cache_.find(path); cached != cache_.end())
    return cached->second.type == type ? cached->second.object : nullptr;

  const auto loader = loaders_.find(type);
  std::shared_ptr<const void> found = loader == loaders_.end() ? nullptr : loader->second(path);
  if (!found) {
    Log::Warning("Tollvane AssetManager could not find resource: " + std::string(path));
    return nullptr;
  }
  // Reached only with a found object, so a failed path goes back to its loader on the next call.
  cache_.emplace(std::string(path), Cached{type, found});
  return found;
}

std::shared_ptr<const void> AssetManager::PeekAs(std::type_index type, std::string_view path) const {
  if (path.empty()) return nullptr;
  const auto loader = loaders_.find(type);
  return loader == loaders_.end() ? nullptr : loader->second(path);
}

GameObject* AssetManager::Instantiate(std::string_view path, GameObject* parent) {
  const auto source = Load<UiTemplate>(path);
  if (!source) return nullptr;
  return &source->Instantiate(GetScene(), parent, this);
}

void AssetManager::Shutdown() {
  cache_.clear();
}

}  // namespace Tollvane
