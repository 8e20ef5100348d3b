#pragma once

#include <array>
#include <string_view>

#include "app/messages.h"
#include "app/speech_manager.h"
#include "platform/scene/geometry.h"

namespace Tollvane {

/// One narrated page of the illustrated opening: its words, its picture, the voice that reads it, the shade over
/// the picture, the slow zoom and how long it stays.
struct CinematicBeat {
  std::string_view Title;
  std::string_view Subtitle;
  std::string_view Body;
  std::string_view SpritePath;
  SpeechRole Role = SpeechRole::Narrator;
  SpeechEmotion Emotion = SpeechEmotion::Neutral;
  Color ShadeColor;
  float StartScale = 1;
  float EndScale = 1;
  float Duration = 4;
  /// A guide's portrait is shown whole at its own proportions; the scenes fill the screen.
  bool KeepAspect = false;
  /// Where the picture lies across the screen, as fractions of its width: a guide stands to one side, so that
  /// the title and its seal fall beside the face and not on it.
  float ArtLeft = 0;
  float ArtRight = 1;
};

/// The five pages, in the order they are shown: 21.4 s in all.
const std::array<CinematicBeat, 5>& GetFallbackBeats();

/// The voice cue family of a speaking role: "elder", "child", "woman", "girl", "youth", "warrior", "report" for
/// the strategist and the report, "hero" for the narrator, the hero and anything else.
std::string_view GetSpeakerType(SpeechRole role);
/// The tone of a speaking emotion: warmth and gain are Gain, tension and danger Danger, sorrow and loss Loss.
GameFeedbackTone ToFeedbackTone(SpeechEmotion emotion);
/// How many voice cues accompany a page: one per twelve UTF-16 units of its body, between 1 and 7, plus two.
int CinematicCuePulses(std::string_view body);

}  // namespace Tollvane
