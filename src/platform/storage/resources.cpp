/*
 * Resolves a resource path without extension to a file under the root: Find tries the kind's
 * extensions in table order and the first match wins, and ReadText loads what Find gives for Text.
 */
#include "platform/storage/resources.h"

#include <array>
#include <span>

#include "platform/storage/confined_path.h"

namespace Tollvane {
namespace {

struct KindExtensions {
  ResourceKind kind;
  std::array<std::string_view, 2> extensions;  // an empty one ends the list
};

constexpr std::array kExtensions{
    KindExtensions{ResourceKind::Text, {".json", ".txt"}},     KindExtensions{ResourceKind::Sprite, {".webp", ".png"}},
    KindExtensions{ResourceKind::AudioClip, {".ogg", ".wav"}}, KindExtensions{ResourceKind::Video, {".mp4", ""}},
    KindExtensions{ResourceKind::Template, {".json", ""}},
};

std::span<const std::string_view> ExtensionsOf(ResourceKind kind) {
  for (const auto& row : kExtensions) {
    if (row.kind != kind) continue;
    const auto used = row.extensions[1].empty() ? 1 : 2;
    // The span points into the static table, so `row` must stay a reference; a copy would leave it
    // dangling.
    return std::span(row.extensions).first(used);
  }
  return {};
}

}  // namespace

std::optional<Path> Resources::Find(std::string_view path, ResourceKind kind) const {
  const std::optional<Path> base = JoinInside(root_, path);
  if (!base) return std::nullopt;
  for (std::string_view extension : ExtensionsOf(kind)) {
    // A fresh copy each time, as += appends: "a/b.json", then "a/b.txt", not "a/b.json.txt".
    Path candidate = *base;
    candidate += std::string(extension);
    // The file itself may be a link out of the root, which shows only with its extension on.
    if (files_.IsFile(candidate) && ResolvesInside(root_, candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
  const std::optional<Path> file = Find(path, ResourceKind::Text);
  if (!file) return std::nullopt;
  return ReadWholeFile(files_, *file);
}

}  // namespace Tollvane
