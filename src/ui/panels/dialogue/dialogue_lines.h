#pragma once

#include <string>
#include <string_view>

#include "game/rules/tollvane_game.h"

namespace Tollvane {

struct CharacterDef;

/// The open arguments of the dialogue window: who is spoken to, where and at which job.
struct DialogueArgs {
  std::string sceneId;      ///< may be empty
  std::string jobId;        ///< the job the person is shown at; inspecting needs it
  std::string characterId;  ///< empty for an ordinary person
  std::string speakerName;
  std::string prompt;  ///< shown first in the body; may be empty
  bool ordinary = false;
  std::string ordinaryType;  ///< "elder", "child", "woman", "girl", "youth" or another value

  friend bool operator==(const DialogueArgs&, const DialogueArgs&) = default;
};

/// The texts of the on-site conversation: the body typed out, the lines people say, and the voice family of a
/// named character.
namespace DialogueLines {

/// The whole body: the prompt, what the person says and who they are, the job, the time and the action line.
std::string BuildBody(TollvaneGame& game, const DialogueArgs& args);
/// What an ordinary person says: hunger and fear first, then the voice of the type.
std::string BuildOrdinaryVoiceLine(std::string_view ordinaryType, const GameState& state);
/// "老人", "小孩", "妇人", "少女", "青年", else "寨民".
std::string GetOrdinaryTypeLabel(std::string_view ordinaryType);
/// What is at stake with this person, after the name ("这个人" without one).
std::string BuildOrdinaryStakesLine(std::string_view speakerName, std::string_view ordinaryType, TollvaneGame& game);
/// What a named character says: suspicion and trust first, then the character's own line.
std::string BuildCharacterVoiceLine(const RuntimeCharacter& character, const GameState& state);
/// "来处：" and "底色：" of a revealed character, each only when written.
void AppendCharacterDef(std::string& text, const CharacterDef& character);
/// The first active character with this id, or null.
const RuntimeCharacter* FindRuntimeCharacter(const TollvaneGame& game, std::string_view characterId);
/// The voice-cue family of a named character: "hero", "warrior", "youth", "woman", "elder" or "report".
std::string ResolveCharacterVoiceType(const TollvaneGame* game, std::string_view characterId);

}  // namespace DialogueLines
}  // namespace Tollvane
