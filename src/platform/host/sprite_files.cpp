/*
 * Builds a sprite from a resource path in two halves: the picture, found and decoded on every
 * load, and its slice borders, looked up in a table that is read once per folder and then kept. A
 * failed picture gives a null sprite, while a failed table only leaves the sprites of that folder
 * without borders. The resources and the painter are held by reference, so both must outlive this
 * object.
 */
#include "platform/host/sprite_files.h"

#include "core/error.h"
#include "core/json.h"
#include "core/log.h"

namespace Tollvane {

namespace {

constexpr float kPixelsPerUnit = 100;

// Cuts at the last slash: "ui/icons/gear" gives "ui/icons", and a path without a slash gives an
// empty view. The result points into `path` and lives no longer than it.
std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

// A side that is absent or not a number counts as 0, so a row may name only the sides it needs.
float Edge(const JsonValue& border, std::string_view side) {
  const JsonValue* value = border.Find(side);
  return value != nullptr && value->IsNumber() ? static_cast<float>(value->AsDouble()) : 0.0f;
}

/// The table's rows; a table that cannot be read or parsed is logged and counts as empty.
std::map<std::string, SliceBorder, std::less<>> ReadSlices(const Resources& resources, const std::string& table) {
  std::map<std::string, SliceBorder, std::less<>> borders;
  try {
    const std::optional<std::string> text = resources.ReadText(table);
    if (!text) return borders;
    const JsonValue rows = ParseJson(*text, table);
    // Thrown to the handler below, so a table of the wrong shape is logged like one that does not
    // parse.
    if (!rows.IsObject()) throw Error(ErrorKind::Format, table + ": the slice borders are not an object");
    for (const auto& [path, border] : rows.Members()) {
      // The order is left, bottom, right, top, as SliceBorder is filled by position; swapping two
      // names here would swap the edges without any error.
      borders[path] = {Edge(border, "left"), Edge(border, "bottom"), Edge(border, "right"), Edge(border, "top")};
    }
  } catch (const Error& error) {
    Log::Exception("The slice borders are not read; sprites show without them", error);
  }
  return borders;
}

}  // namespace

SpriteFiles::SpriteFiles(const Resources& resources, SdlPainter& painter) : resources_(resources), painter_(painter) {}

SliceBorder SpriteFiles::BorderOf(std::string_view path) {
  const std::string_view folder = FolderOf(path);
  auto known = folders_.find(folder);
  if (known == folders_.end()) {
    const std::string table = folder.empty() ? "ui_slices" : std::string(folder) + "/ui_slices";
    // An empty result is stored too, so a missing or broken table is read, and logged, once per
    // folder and not for every sprite.
    known = folders_.emplace(std::string(folder), ReadSlices(resources_, table)).first;
  }
  // Rows are keyed by the full resource path, folder included, not by the bare file name.
  const auto row = known->second.find(path);
  return row == known->second.end() ? SliceBorder{} : row->second;
}

SpriteRef SpriteFiles::Load(std::string_view path) {
  const std::optional<Path> file = resources_.Find(path, ResourceKind::Sprite);
  if (!file) return nullptr;
  try {
    const TextureRef texture = painter_.LoadTexture(file->string());
    // The sprite covers its whole texture: a 64 x 32 picture gets the rectangle 0, 0, 64, 32.
    const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(
        Sprite{.texture = texture, .rect = whole, .border = BorderOf(path), .pixelsPerUnit = kPixelsPerUnit});
  } catch (const Error& error) {
    Log::Warning(std::string("The sprite ") + std::string(path) + " is not a picture: " + error.what());
    return nullptr;
  }
}

}  // namespace Tollvane
