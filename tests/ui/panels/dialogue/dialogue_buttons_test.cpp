/*
 * Pins down what a dialogue panel puts on its talk and inspect buttons, when each can be pressed,
 * how a voice cue is sized and how the speaker is drawn and named. The tests call free functions
 * on a played game and edit its state through Change between checks. Edits add up within one test:
 * the first goes from a plain day to a crisis, then a visited site, then a spent day, and each
 * stage must win over those before it.
 */
#include "ui/panels/dialogue/dialogue_buttons.h"

#include <gtest/gtest.h>

#include "ui/panels/panels_fixture.h"

namespace Tollvane {
namespace {

using namespace DialogueButtons;
using PanelsTest::Game;

// The two speakers share site and job, so a difference between their results comes from the kind
// of person: a character id here, the ordinary flag and a type below.
const DialogueArgs kNamed{.sceneId = "field", .jobId = "farm", .characterId = "character.zu_ti", .speakerName = "祖逖"};
const DialogueArgs kOrdinary{
    .sceneId = "field", .jobId = "farm", .speakerName = "阿六", .ordinary = true, .ordinaryType = "elder"};

TEST(DialogueButtons, CaptionsAndColoursFollowTheDayAndTheCrisis) {
  Game game;
  EXPECT_EQ(BuildTalkButtonLabel(*game, kNamed), "交谈(花一手)");
  EXPECT_EQ(BuildTalkButtonLabel(*game, kOrdinary), "听他说(记住他)");
  EXPECT_EQ(BuildInspectButtonLabel(*game, "field"), "看现场(花一手)");
  EXPECT_FALSE(TalkButtonStyle(*game, kNamed).pulses);
  EXPECT_EQ(TalkButtonStyle(*game, kNamed).normal, (PanelColour{0.34f, 0.47f, 0.78f, 1}));
  const PulsingButtonStyle listen = TalkButtonStyle(*game, kOrdinary);
  EXPECT_EQ(listen.normal, (PanelColour{0.32f, 0.58f, 0.25f, 1}));
  EXPECT_FLOAT_EQ(listen.pulseScale, 1.012f);
  EXPECT_FLOAT_EQ(listen.pulseDuration, 0.42f);
  EXPECT_FLOAT_EQ(listen.pulseReturnDuration, 0.56f);
  // The pressed green is the normal green darkened by 0.68: 0.58 becomes about 0.394.
  EXPECT_FLOAT_EQ(listen.pressed.g, 0.68f * 0.58f);
  EXPECT_FALSE(InspectButtonStyle(*game).pulses);

  game.Change([](GameState& s) { s.resources.food = 0; });  // less than a day of food: a crisis
  EXPECT_TRUE(IsCrisis(*game));
  EXPECT_EQ(BuildTalkButtonLabel(*game, kOrdinary), "先听他说");
  EXPECT_EQ(BuildInspectButtonLabel(*game, "field"), "看现场(抢这一刻)");
  // In a crisis the listening button pulses wider than the 1.012 of a plain day, while a named
  // person's button still does not pulse.
  EXPECT_FLOAT_EQ(TalkButtonStyle(*game, kOrdinary).pulseScale, 1.02f);
  EXPECT_EQ(InspectButtonStyle(*game).normal, (PanelColour{0.66f, 0.18f, 0.10f, 1}));
  EXPECT_FLOAT_EQ(InspectButtonStyle(*game).pulseScale, 1.018f);
  EXPECT_FALSE(TalkButtonStyle(*game, kNamed).pulses);

  // Food is still 0 here, so this also proves that a site already seen today outranks the crisis
  // caption.
  game.Change([](GameState& s) { s.flags.push_back("scene.visited.3.field"); });
  EXPECT_EQ(BuildInspectButtonLabel(*game, "field"), "此处已看");
  EXPECT_FALSE(CanInspect(*game, kOrdinary));
  EXPECT_TRUE(CanInspect(*game, DialogueArgs{.jobId = "farm"}));  // no site named: nothing to have seen

  // Slots run from 0 to 3, so 4 means that the day is spent. It beats both the crisis and the
  // visited flag, which are still set.
  game.Change([](GameState& s) { s.timeSlot = 4; });
  for (const DialogueArgs& args : {kNamed, kOrdinary}) {
    EXPECT_EQ(BuildTalkButtonLabel(*game, args), "今日已尽");
    EXPECT_FALSE(CanTalk(*game, args));
    EXPECT_EQ(TalkButtonStyle(*game, args).normal, (PanelColour{0.34f, 0.32f, 0.28f, 0.82f}));
    EXPECT_FALSE(TalkButtonStyle(*game, args).pulses);
  }
  EXPECT_EQ(BuildInspectButtonLabel(*game, "field"), "今日已尽");
  EXPECT_FALSE(InspectButtonStyle(*game).pulses);
}

TEST(DialogueButtons, TalkingNeedsSomebodyAndInspectingNeedsAJob) {
  Game game;
  EXPECT_TRUE(CanTalk(*game, kNamed));
  EXPECT_TRUE(CanTalk(*game, kOrdinary));
  // A name to show is not enough to talk to: without a character id or the ordinary flag there is
  // nobody behind it.
  EXPECT_FALSE(CanTalk(*game, DialogueArgs{.jobId = "farm", .speakerName = "来客"}));
  EXPECT_FALSE(CanInspect(*game, DialogueArgs{}));
  EXPECT_FALSE(CanTalk(*game, DialogueArgs{}));
}

TEST(DialogueButtons, VoiceCuesGrowWithTheBodyUpToTheirCap) {
  struct Case {
    int characters;
    int ordinaryPulses;
    int namedPulses;
  };
  // The counts fit one pulse plus one per 22 characters, with a floor of 2: 44 gives 3 and 132
  // gives 7. An ordinary voice stops at 6 and a named one at 7, so 220 characters add nothing.
  const Case cases[] = {{0, 2, 2}, {21, 2, 2}, {22, 2, 2}, {44, 3, 3}, {132, 6, 7}, {220, 6, 7}};
  Game game;
  for (const Case& c : cases) {
    EXPECT_EQ(BuildVoiceCue(&*game, kOrdinary, c.characters).pulses, c.ordinaryPulses) << c.characters;
    EXPECT_EQ(BuildVoiceCue(&*game, kNamed, c.characters).pulses, c.namedPulses) << c.characters;
  }
  const VoiceCue ordinary = BuildVoiceCue(&*game, kOrdinary, 30);
  EXPECT_EQ(ordinary.voiceType, "elder");
  EXPECT_EQ(ordinary.tone, GameFeedbackTone::Neutral);
  EXPECT_FLOAT_EQ(ordinary.interval, 0.145f);
  const VoiceCue named = BuildVoiceCue(&*game, kNamed, 30);
  EXPECT_EQ(named.tone, GameFeedbackTone::Gain);
  EXPECT_FLOAT_EQ(named.interval, 0.128f);

  EXPECT_EQ(BuildVoiceKey(kNamed, "体"), "character.zu_ti|祖逖|体");
  // The whole body is part of the key, so one added full stop already makes it a different speech.
  EXPECT_NE(BuildVoiceKey(kNamed, "体"), BuildVoiceKey(kNamed, "体。"));
}

TEST(DialogueButtons, TheAvatarIsColouredByKindAndNamedAsWellAsCanBe) {
  const AvatarColours ordinary = BuildAvatarColours(kOrdinary);
  EXPECT_EQ(ordinary.pad, (PanelColour{0.96f, 0.82f, 0.58f, 1}));
  EXPECT_EQ(ordinary.head, (PanelColour{0.92f, 0.78f, 0.62f, 1}));
  EXPECT_EQ(ordinary.body, (PanelColour{0.48f, 0.48f, 0.42f, 1}));
  DialogueArgs namedGirl = kNamed;
  namedGirl.ordinaryType = "girl";  // a named person takes the head of the type and the named body
  const AvatarColours named = BuildAvatarColours(namedGirl);
  EXPECT_EQ(named.pad, (PanelColour{0.95f, 0.75f, 0.48f, 1}));
  EXPECT_EQ(named.head, (PanelColour{1, 0.74f, 0.66f, 1}));
  EXPECT_EQ(named.body, (PanelColour{0.36f, 0.55f, 0.48f, 1}));
  // An ordinary hunter has the same body colour as a named person, so that colour alone does not
  // tell the two kinds apart.
  EXPECT_EQ(BuildAvatarColours({.ordinary = true, .ordinaryType = "hunter"}).body,
            (PanelColour{0.36f, 0.55f, 0.48f, 1}));

  Game game;
  game.Change([](GameState& s) {
    // One character is still hidden and one revealed. The id of kNamed is in neither entry, so its
    // name below has to come from the speaker name in the arguments.
    s.activeCharacters = {{.id = "c.a", .alias = "北来客", .trueName = "祖逖"},
                          {.id = "c.b", .alias = "哑巴", .trueName = "王猛", .revealed = true}};
  });
  EXPECT_EQ(BuildDisplayName(&*game, kNamed), "祖逖");
  // Until he is revealed the alias is shown, which keeps the true name from leaking through the
  // panel.
  EXPECT_EQ(BuildDisplayName(&*game, {.characterId = "c.a"}), "北来客");
  EXPECT_EQ(BuildDisplayName(&*game, {.characterId = "c.b"}), "王猛");
  // An id that matches nobody and a missing game both end in the same word for a guest, without a
  // failure.
  EXPECT_EQ(BuildDisplayName(&*game, {.characterId = "c.gone"}), "来客");
  EXPECT_EQ(BuildDisplayName(nullptr, {.characterId = "c.a"}), "来客");
  EXPECT_EQ(BuildDisplayName(&*game, {.ordinary = true}), "寨中人");
}

}  // namespace
}  // namespace Tollvane
