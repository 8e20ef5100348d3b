#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "app/manager_base.h"
#include "platform/ui/graphic.h"

namespace Tollvane {

class StreamingTextures;

/// Resources by path through a cache of what was found: sprites, sound clips, window templates. Each kind is
/// read by a loader that the game's start hands in, so this room needs no device of its own.
class AssetManager final : public ComponentOf<AssetManager, ManagerBase>, public SpriteSource {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<const T>(std::string_view path)>;

  /// How resources of kind T are read; null when there is none at the path.
  template <class T>
  void SetLoader(Loader<T> loader) {
    loaders_[typeid(T)] = [loader = std::move(loader)](std::string_view path) -> std::shared_ptr<const void> {
      return loader(path);
    };
  }

  /// The resource at the path as a T. Null for an empty path, for a path first loaded as another kind, and for
  /// a missing resource, which warns every time and is tried again next time. Each path is loaded once.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path) {
    return std::static_pointer_cast<const T>(LoadAs(typeid(T), path));
  }
  /// The resource at the path read straight from its loader: not cached and no warning when it is missing, for
  /// the first choices of a lookup that falls back to others.
  template <class T>
  std::shared_ptr<const T> Peek(std::string_view path) const {
    return std::static_pointer_cast<const T>(PeekAs(typeid(T), path));
  }
  /// A copy of the window template at the path under `parent`, keeping its local placement; null when missing.
  GameObject* Instantiate(std::string_view path, GameObject* parent);
  SpriteRef LoadSprite(std::string_view path) override { return Load<Sprite>(path); }
  /// Where the textures whose picture changes while shown (a video's) are made; null when the start gave none.
  StreamingTextures* Streaming() const { return streaming_; }
  void SetStreaming(StreamingTextures* textures) { streaming_ = textures; }

  /// Empties the cache.
  void Shutdown() override;

 private:
  struct Cached {
    std::type_index type;
    std::shared_ptr<const void> object;
  };
  using ErasedLoader = std::function<std::shared_ptr<const void>(std::string_view)>;

  std::shared_ptr<const void> LoadAs(std::type_index type, std::string_view path);
  std::shared_ptr<const void> PeekAs(std::type_index type, std::string_view path) const;

  std::map<std::type_index, ErasedLoader> loaders_;
  std::map<std::string, Cached, std::less<>> cache_;
  StreamingTextures* streaming_ = nullptr;
};

}  // namespace Tollvane
