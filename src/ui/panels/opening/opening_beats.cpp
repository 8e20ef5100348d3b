/*
 * Holds the script of the illustrated opening as a constant table and turns a page's role, emotion
 * and body into a cue family, a feedback tone and a number of cues. The opening window walks the
 * table from front to back and passes these three results to the audio manager as each page
 * appears. There is no changing state here, so the functions can be called in any order.
 */
#include "ui/panels/opening/opening_beats.h"

#include <algorithm>

#include "core/utf8.h"

namespace Tollvane {

namespace {

// clang-format off
constexpr std::array<CinematicBeat, 5> kBeats{{
    {"棠溪垒", "永嘉乱后，旧土未收",
     "山下烽火连着天，老寨主带能打的人随祖逖北上，只把山寨和一口锅留给你。",
     "Tollvane/Art/Scenes/workscene_wall", SpeechRole::Narrator, SpeechEmotion::Tense,
     {0.03f, 0.015f, 0.01f, 0.50f}, 1.06f, 1.14f, 4.2f, false},
    {"二十四日", "守寨，先查人",
     "前线说二十四日后会有回信。粮会少，人会来，夜里还会有人点不到名。",
     "Tollvane/Art/Scenes/workscene_gate", SpeechRole::Report, SpeechEmotion::Sorrow,
     {0.04f, 0.01f, 0.01f, 0.56f}, 1.08f, 1.18f, 4.8f, false},
    {"阿笙看锅", "妇人先知道锅底",
     "阿笙说，粮袋会漏，话也会漏。你若只看数，山上先冷的是人心。",
     "Tollvane/Art/Portraits/Guides/guide_asheng", SpeechRole::Woman, SpeechEmotion::Warm,
     {0.02f, 0.04f, 0.02f, 0.46f}, 0.92f, 1.02f, 4.2f, true, 0.0f, 0.44f},
    {"贺半策看门", "坏主意也要有人管",
     "贺半策说，门开一寸是人命，门关一寸也是人命。你来按下第一手。",
     "Tollvane/Art/Portraits/Guides/guide_he_bance", SpeechRole::Strategist, SpeechEmotion::Tense,
     {0.05f, 0.025f, 0.005f, 0.50f}, 0.92f, 1.02f, 4.2f, true, 0.56f, 1.0f},
    {"开寨", "第一批人已经在门外",
     "从这一刻起，棠溪垒不是城池，是一群人试着活过今晚。",
     "Tollvane/Art/Scenes/workscene_council", SpeechRole::Narrator, SpeechEmotion::Gain,
     {0.02f, 0.025f, 0.01f, 0.44f}, 1.05f, 1.12f, 4.0f, false},
}};
// clang-format on

struct RoleVoice {
  SpeechRole role;
  std::string_view speakerType;
};
// A role without a row, such as Narrator, falls through to "hero" in GetSpeakerType.
constexpr std::array kRoleVoices{
    RoleVoice{SpeechRole::Elder, "elder"},       RoleVoice{SpeechRole::Child, "child"},
    RoleVoice{SpeechRole::Woman, "woman"},       RoleVoice{SpeechRole::Girl, "girl"},
    RoleVoice{SpeechRole::Youth, "youth"},       RoleVoice{SpeechRole::Warrior, "warrior"},
    RoleVoice{SpeechRole::Strategist, "report"}, RoleVoice{SpeechRole::Report, "report"},
};

struct EmotionTone {
  SpeechEmotion emotion;
  GameFeedbackTone tone;
};
// Neutral has no row and gets its tone from the return after the loop in ToFeedbackTone.
constexpr std::array kEmotionTones{
    EmotionTone{SpeechEmotion::Warm, GameFeedbackTone::Gain},
    EmotionTone{SpeechEmotion::Gain, GameFeedbackTone::Gain},
    EmotionTone{SpeechEmotion::Tense, GameFeedbackTone::Danger},
    EmotionTone{SpeechEmotion::Danger, GameFeedbackTone::Danger},
    EmotionTone{SpeechEmotion::Sorrow, GameFeedbackTone::Loss},
    EmotionTone{SpeechEmotion::Loss, GameFeedbackTone::Loss},
};

}  // namespace

// The reference stays valid for the whole program, which the window relies on: its timed callbacks
// keep references to single beats until their page comes up.
const std::array<CinematicBeat, 5>& GetFallbackBeats() {
  return kBeats;
}

std::string_view GetSpeakerType(SpeechRole role) {
  for (const RoleVoice& voice : kRoleVoices) {
    if (voice.role == role) return voice.speakerType;
  }
  return "hero";
}

GameFeedbackTone ToFeedbackTone(SpeechEmotion emotion) {
  for (const EmotionTone& row : kEmotionTones) {
    if (row.emotion == emotion) return row.tone;
  }
  return GameFeedbackTone::Neutral;
}

int CinematicCuePulses(std::string_view body) {
  // The division drops the remainder: 34 units give 2, plus 2 makes 4 cues. An empty body gives 0,
  // raised to 1, so 3 cues; from 84 units on the result stays at 9.
  return std::max(1, std::min(Utf8::Length(body) / 12, 7)) + 2;
}

}  // namespace Tollvane
