#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tollvane {

/// Which portrait a person gets and how a sprite fits its frame. The window loads the sprites; these rules say
/// which paths to try, in order, and what size the image takes.
namespace PortraitRules {

inline constexpr int kCorePortraitCount = 16;
inline constexpr std::string_view kYouthPortrait = "Tollvane/Art/Portraits/Ordinary/ordinary_youth";

/// The text hash shared with the work scene's choice of who calls the player: h = 23, then h·31 + each UTF-16
/// unit, wrapping at 32 bits; the result may be negative.
std::int32_t StableHash(std::string_view text);
/// The id with every ".", "/" and "\" made "_", so that no id reaches a subfolder.
std::string Sanitize(std::string_view id);

/// The character's own portrait.
std::string CharacterPortraitPath(std::string_view characterId);
/// The guide's portrait for the two guides; empty for everybody else.
std::string SupportPortraitPath(std::string_view characterId);
/// Which of the sixteen core portraits stands in for a character without art of its own; the same in every run.
int CorePortraitIndex(std::string_view characterId);
/// "Tollvane/Art/Portraits/Characters/character_core_" and the index in two digits.
std::string CorePortraitPath(int index);
/// The portrait of an ordinary type; an empty type is a youth.
std::string OrdinaryPortraitPath(std::string_view ordinaryType);

/// One place to look for a portrait: read directly (uncached, no warning) or through the asset manager.
struct PortraitStep {
  std::string path;
  bool throughAssets = false;

  friend bool operator==(const PortraitStep&, const PortraitStep&) = default;
};

/// Where to look for a named character's portrait, first found wins: its own, the guide's, a core portrait; the
/// last only with an asset manager. Nothing for an empty id.
std::vector<PortraitStep> CharacterPortraitSteps(std::string_view characterId, bool hasAssets);
/// Where to look for an ordinary person's portrait: the type's, then the youth's. Nothing without an asset manager.
std::vector<PortraitStep> OrdinaryPortraitSteps(std::string_view ordinaryType, bool hasAssets);

struct Size {
  float width = 0;
  float height = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

/// The frame's size: its laid-out size when both sides exceed 1, else its size delta (absolute) when both
/// exceed 1, else zero.
Size FrameSize(Size laidOut, Size sizeDelta);
/// The image size that fits the sprite into the frame inside the margin, keeping the sprite's aspect. A frame
/// whose smaller side is 1 or less counts as 220 × 260; a sprite with a zero side fills the box.
Size FitPortrait(Size frame, float margin, Size sprite);

}  // namespace PortraitRules
}  // namespace Tollvane
