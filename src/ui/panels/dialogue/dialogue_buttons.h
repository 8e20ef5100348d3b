#pragma once

#include <string>
#include <string_view>

#include "app/messages.h"
#include "game/rules/tollvane_game.h"
#include "ui/panels/dialogue/dialogue_lines.h"
#include "ui/panels/panel_colour.h"

namespace Tollvane {

/// How the dialogue's two actions, its avatar and its voice read the moment.
namespace DialogueButtons {

/// The risk is 3 or more, or the stockade is tearing or collapsing.
bool IsCrisis(TollvaneGame& game);

/// "今日已尽", "交谈(花一手)", or for an ordinary person "先听他说" in a crisis, else "听他说(记住他)".
std::string BuildTalkButtonLabel(TollvaneGame& game, const DialogueArgs& args);
/// "今日已尽", "此处已看" on a site seen today, "看现场(抢这一刻)" when it is urgent, else "看现场(花一手)".
std::string BuildInspectButtonLabel(TollvaneGame& game, std::string_view sceneId);
/// Talking needs a day action and somebody to talk to.
bool CanTalk(const TollvaneGame& game, const DialogueArgs& args);
/// Inspecting needs a day action, a job, and a site not yet seen today.
bool CanInspect(const TollvaneGame& game, const DialogueArgs& args);

/// Grey once the day is spent; an ordinary person's talk button pulses, the inspect button only in a crisis.
PulsingButtonStyle TalkButtonStyle(TollvaneGame& game, const DialogueArgs& args);
PulsingButtonStyle InspectButtonStyle(TollvaneGame& game);

struct AvatarColours {
  PanelColour pad;
  PanelColour head;
  PanelColour body;
};
/// The placeholder avatar's colours, by the kind of person.
AvatarColours BuildAvatarColours(const DialogueArgs& args);
/// The name under the avatar: the speaker's, else the character's shown name, else "寨中人" or "来客".
std::string BuildDisplayName(const TollvaneGame* game, const DialogueArgs& args);

/// The voice cues that go with a typed body.
struct VoiceCue {
  std::string voiceType;
  GameFeedbackTone tone = GameFeedbackTone::Neutral;
  int pulses = 0;
  float interval = 0;
};
VoiceCue BuildVoiceCue(const TollvaneGame* game, const DialogueArgs& args, int renderedCount);
/// Who says what: the same person with the same body speaks once.
std::string BuildVoiceKey(const DialogueArgs& args, std::string_view body);

}  // namespace DialogueButtons
}  // namespace Tollvane
