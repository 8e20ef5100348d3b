/*
 * Decides which portrait paths to try for a person and how large the sprite is drawn, as pure
 * functions that load nothing. The step builders combine the path functions into lists in order of
 * preference, and the hash picks a core portrait from the id alone. The size functions work in
 * sequence: FrameSize finds a usable frame, and FitPortrait takes the margin off it and fits the
 * sprite.
 */
#include "ui/panels/portraits/portrait_rules.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/utf8.h"

namespace Tollvane::PortraitRules {
namespace {

constexpr std::string_view kCharacterFolder = "Tollvane/Art/Portraits/Characters/";

struct Guide {
  std::string_view id;
  std::string_view path;
};

// The first path is also spelled out as GuideSpritePath in the portrait factory; the two must
// change together.
constexpr Guide kGuides[] = {
    {"character.a_sheng", "Tollvane/Art/Portraits/Guides/guide_asheng"},
    {"character.he_bance", "Tollvane/Art/Portraits/Guides/guide_he_bance"},
};

}  // namespace

std::int32_t StableHash(std::string_view text) {
  // Unsigned, because signed overflow would be undefined. "ab" gives 23 × 31 + 97 = 810, then 810
  // × 31 + 98 = 25208.
  std::uint32_t h = 23;
  for (char16_t unit : Utf8::ToUtf16(text))
    h = h * 31u + static_cast<std::uint32_t>(unit);
  return static_cast<std::int32_t>(h);
}

// Ids that differ just in these characters share a path: "a.b" and "a/b" both become "a_b".
std::string Sanitize(std::string_view id) {
  std::string out(id);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == '.' || c == '/' || c == '\\'; }, '_');
  return out;
}

std::string CharacterPortraitPath(std::string_view characterId) {
  return std::string(kCharacterFolder) + Sanitize(characterId);
}

std::string SupportPortraitPath(std::string_view characterId) {
  for (const Guide& guide : kGuides) {
    if (guide.id == characterId) return std::string(guide.path);
  }
  return {};
}

int CorePortraitIndex(std::string_view characterId) {
  const std::int32_t h = StableHash(characterId);
  // The smallest value has no positive counterpart; it takes the first portrait.
  if (h == std::numeric_limits<std::int32_t>::min()) return 0;
  // "ab" hashes to 25208, and 25208 % 16 = 8, so it gets character_core_08. Changing the count
  // would give many characters another face.
  return std::abs(h) % kCorePortraitCount;
}

std::string CorePortraitPath(int index) {
  std::string digits = std::to_string(index);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return std::string(kCharacterFolder) + "character_core_" + digits;
}

std::string OrdinaryPortraitPath(std::string_view ordinaryType) {
  return "Tollvane/Art/Portraits/Ordinary/ordinary_" + std::string(ordinaryType.empty() ? "youth" : ordinaryType);
}

std::vector<PortraitStep> CharacterPortraitSteps(std::string_view characterId, bool hasAssets) {
  std::vector<PortraitStep> steps;
  if (characterId.empty()) return steps;
  steps.push_back({CharacterPortraitPath(characterId)});
  if (std::string guide = SupportPortraitPath(characterId); !guide.empty()) steps.push_back({std::move(guide)});
  if (hasAssets) steps.push_back({CorePortraitPath(CorePortraitIndex(characterId)), true});
  return steps;
}

std::vector<PortraitStep> OrdinaryPortraitSteps(std::string_view ordinaryType, bool hasAssets) {
  if (!hasAssets) return {};
  // For an empty type both steps name the youth's picture, first read directly and then through
  // the asset manager.
  return {{OrdinaryPortraitPath(ordinaryType)}, {std::string(kYouthPortrait), true}};
}

Size FrameSize(Size laidOut, Size sizeDelta) {
  if (laidOut.width > 1 && laidOut.height > 1) return laidOut;
  // A stretched rectangle can have a negative delta, hence the absolute values. Sides of the two
  // sources are not mixed: 200 × 0 laid out with a delta of -40 × 90 gives 40 × 90.
  const Size delta{std::abs(sizeDelta.width), std::abs(sizeDelta.height)};
  if (delta.width > 1 && delta.height > 1) return delta;
  return {};
}

Size FitPortrait(Size frame, float margin, Size sprite) {
  Size box = std::min(frame.width, frame.height) <= 1 ? Size{220, 260} : frame;
  // The margin is the share lost in total, not at each edge; the clamp keeps a margin above 1 from
  // making the box negative.
  const float keep = 1 - std::clamp(margin, 0.0f, 1.0f);
  box = {box.width * keep, box.height * keep};
  if (sprite.width <= 0 || sprite.height <= 0) return box;
  const float aspect = sprite.width / sprite.height;
  // A zero box has no aspect of its own; it stays zero.
  if (box.height <= 0) return box;
  // A 200 × 300 frame with margin 0.1 leaves 180 × 270, an aspect of 0.67. A square sprite is
  // wider than that and becomes 180 × 180; a 1:2 sprite becomes 135 × 270.
  if (aspect > box.width / box.height) return {box.width, box.width / aspect};
  return {box.height * aspect, box.height};
}

}  // namespace Tollvane::PortraitRules
