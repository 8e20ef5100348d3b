#pragma once

#include <string>

#include "platform/scene/geometry.h"
#include "platform/scene/tween.h"

namespace Tollvane {

class GameObject;
class Text;

/// The attention pulse of an element, one endless sequence: up to `scale` while its image goes to the skin tint
/// of `highlighted` by 0.1, then back to scale 1 while it goes to the tint of `normal` by 0.12, each half
/// `halfSeconds` long with an in-out sine. The element's earlier tweens are killed and its scale reset first, so
/// the pulse always starts from scale 1 and the colours just applied.
Tween StartAttentionPulse(GameObject& element, Color normal, Color highlighted, float scale, float halfSeconds);
/// The same pulse with a swell of `upSeconds` and a return of `downSeconds`.
Tween StartAttentionPulse(GameObject& element, Color normal, Color highlighted, float scale, float upSeconds,
                          float downSeconds);
/// Kills every tween of the element's rectangle and image and puts its scale back to 1.
void StopAttention(GameObject& element);

/// A text typed out.
struct Typing {
  Tween tween;         ///< dead when there was nothing to type
  int characters = 0;  ///< the rendered characters, blanks and line breaks included
  float seconds = 0;
};
/// Sets the text, lays it out at once (also on a hidden node) and types it: the visible-character limit goes from
/// 0 to the rendered count, linearly, over count x `secondsPerCharacter` clamped to [minSeconds, maxSeconds].
/// The text's earlier typing is killed first. An empty text shows at once with the limit back at "all".
Typing TypeText(Text& text, std::string value, float secondsPerCharacter, float minSeconds, float maxSeconds);
/// Stops the typing and shows the whole text.
void FinishTyping(Text& text);

/// Pages of `count` items, `perPage` a page: at least one.
constexpr int PageCountOf(int count, int perPage) {
  if (perPage <= 0 || count <= 0) return 1;
  return (count + perPage - 1) / perPage;
}
/// The page kept inside 0 .. pages - 1.
constexpr int ClampPage(int page, int pageCount) {
  if (page < 0) return 0;
  return page >= pageCount ? (pageCount > 0 ? pageCount - 1 : 0) : page;
}

}  // namespace Tollvane
