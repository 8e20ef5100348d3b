#pragma once

#include <string>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/tween.h"
#include "platform/ui/graphic.h"

namespace Tollvane {

class Button;
class GameObject;
class Text;
class TollvaneDesignDatabase;
struct GainPopupArgs;

/// The guides' banter inside the result popup: 阿笙 on the left and 贺半策 on the right, each with a line revealed
/// letter by letter and a listen button that moves on to their next line, and the person concerned with up to
/// three lines and a button of their own. Lives inside the popup and is re-filled by every popup it shows.
class GuideBanter {
 public:
  /// Finds or builds the block "GuideBanter" under the popup's panel and leaves it hidden.
  void Ensure(GameObject& panel, SpriteSource* sprites);
  /// Shows the block filled from the popup's arguments, or hides it when they bring no lines; true when shown.
  bool Apply(const GainPopupArgs* popup, const TollvaneDesignDatabase* database, SpriteSource* sprites);
  /// Stops the three reveals where they are.
  void KillReveals();

 private:
  struct Speaker {
    Weak<Text> line;
    Weak<Button> listen;
    std::vector<std::string> choices;
    int index = 0;
    Tween reveal;
  };
  void Play(Speaker& speaker);
  void PlayNext(Speaker& speaker);
  void Wire(Speaker& speaker, const std::string& label, bool shown);

  Weak<GameObject> root_;
  Weak<Image> ashengPortrait_, strategistPortrait_;
  Weak<Text> ashengName_, strategistName_;
  Speaker asheng_, strategist_, subject_;
};

}  // namespace Tollvane
