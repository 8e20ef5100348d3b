/*
 * Follows text on its way to a voice: cleaned of markup, cut into chunks, given a rate and pitch,
 * then held until a backend is ready. The first tests call the text and profile functions
 * directly; the later ones use the speech manager of a whole application, in which a recording
 * backend can replace the application's own. Time passes only when a test advances the scene, so
 * the limit of eight seconds is tested without waiting.
 */
#include "app/speech_manager.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/speech_text.h"
#include "app/task_manager.h"
#include "core/log.h"
#include "core/utf8.h"

namespace Tollvane {
namespace {

using Profile = SpeechManager::SpeechProfile;

/// A voice that says what it was asked, ready or not as the test says.
class RecordingBackend final : public SpeechManager::ISpeechBackend {
 public:
  std::string Name() const override { return "recording"; }
  bool IsSupported() const override { return true; }
  bool IsReady() const override { return ready; }
  void Initialize() override {}
  // A leading "!" marks a chunk that asked for a flush, so one string shows both the text and the
  // flag. Returning true tells the manager that the chunk was accepted, and `lastRate` keeps only
  // the latest call's rate.
  bool Speak(std::string_view text, bool flush, const Profile& profile) override {
    std::string line(flush ? "!" : "");
    line.append(text);
    spoken.push_back(std::move(line));
    lastRate = profile.rate;
    return true;
  }
  void Stop() override { ++stops; }
  void Shutdown() override {}

  bool ready = true;
  std::vector<std::string> spoken;
  float lastRate = 0;
  int stops = 0;
};

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += piece;
  return out;
}

// Counts in the units of the chunk limit, not in bytes: 字 takes three bytes in UTF-8 but counts as
// one, and a character beyond U+FFFF counts as two.
std::vector<int> Lengths(const std::vector<std::string>& chunks) {
  std::vector<int> lengths;
  for (const std::string& chunk : chunks)
    lengths.push_back(Utf8::Length(chunk));
  return lengths;
}

TEST(SpeechTextTest, CleaningDropsMarkupAndControlsAndFoldsWhiteSpace) {
  struct Case {
    std::string_view text, clean;
  };
  // A control character leaves no gap of its own, so 粮 and 食 join up, while the two spaces around
  // the one in "a \x01 b" must still fold into one. A tag that is never closed takes the rest of
  // the text with it.
  for (const Case& c :
       {Case{"<b>守住寨门</b>\n\n  今夜点名", "守住寨门 今夜点名"}, Case{"  \t\u3000开门", "开门"},
        Case{"粮\x01食", "粮食"}, Case{"a \x01 b", "a b"}, Case{"未闭合<b 后面", "未闭合"}, Case{"", ""}}) {
    EXPECT_EQ(SpeechText::Clean(c.text), c.clean) << c.text;
  }
}

TEST(SpeechTextTest, ChunksEndAtASentenceBreakInTheSecondHalfOfTheWindow) {
  const std::string plain = Repeat("字", 950);
  EXPECT_EQ(Lengths(SpeechText::Split(plain)), (std::vector<int>{900, 50}));

  // The full stop is unit 601, past the middle of the window at 450, so the cut falls right after
  // it and 349 units remain.
  const std::string late = Repeat("字", 600) + "。" + Repeat("字", 349);
  EXPECT_EQ(Lengths(SpeechText::Split(late)), (std::vector<int>{601, 349}));

  // A break before the window's second half does not count: the cut stays at 900.
  const std::string early = Repeat("字", 300) + "。" + Repeat("字", 649);
  EXPECT_EQ(Lengths(SpeechText::Split(early)), (std::vector<int>{900, 50}));

  // A character of two units across the 900th unit goes whole into the next chunk.
  const std::string pair = Repeat("字", 899) + "\U00020000" + Repeat("字", 10);
  // A cut at 900 would split the pair, so the first chunk ends at 899 and the second holds 2 + 10
  // = 12 units.
  EXPECT_EQ(Lengths(SpeechText::Split(pair)), (std::vector<int>{899, 12}));
}

TEST(SpeechProfileTest, RolesAndEmotionsMultiply) {
  // The cast makes a role outside the named ones, which must still get a usable profile.
  const Profile other = SpeechManager::BuildProfile(static_cast<SpeechRole>(42), SpeechEmotion::Neutral);
  EXPECT_FLOAT_EQ(other.rate, 0.98f);
  EXPECT_FLOAT_EQ(other.pitch, 1.0f);
  const Profile child = SpeechManager::BuildProfile(SpeechRole::Child, SpeechEmotion::Danger);
  // The role's factor and the emotion's are multiplied: 1.08 * 0.86 = 0.9288 for the rate, and
  // likewise for the pitch.
  EXPECT_FLOAT_EQ(child.rate, 1.08f * 0.86f);
  EXPECT_FLOAT_EQ(child.pitch, 1.22f * 0.86f);
  EXPECT_EQ(SpeechManager::ResolveRole("elder"), SpeechRole::Elder);
  EXPECT_EQ(SpeechManager::ResolveRole("Elder"), SpeechRole::Hero);  // exact, case-sensitive
  EXPECT_EQ(SpeechManager::ToSpeechEmotion(GameFeedbackTone::Loss), SpeechEmotion::Loss);
}

class SpeechManagerTest : public ::testing::Test {
 protected:
  // Starts the application and swaps in the recorder. The plain pointer is taken before ownership
  // moves to the manager, so `backend` is null until this has run and is valid only while the
  // manager keeps the recorder.
  SpeechManager& Speech() {
    SpeechManager& speech = TollvaneApp::Ensure(world.scene, world.Setup()).Speech();
    auto owned = std::make_unique<RecordingBackend>();
    backend = owned.get();
    speech.UseBackend(std::move(owned));
    return speech;
  }

  LogCapture log;
  Fixtures::AppWorld world;
  RecordingBackend* backend = nullptr;
};

TEST_F(SpeechManagerTest, TheSameRequestTwiceIsSpokenOnceUntilStopped) {
  SpeechManager& speech = Speech();
  // 950 units without a break make two chunks, of 900 and 50.
  const std::string text = Repeat("长", 950);
  speech.SpeakReport(text, GameFeedbackTone::Danger);
  speech.SpeakReport(text, GameFeedbackTone::Danger);
  ASSERT_EQ(backend->spoken.size(), 2u);  // two chunks, the first flushing
  EXPECT_EQ(backend->spoken[0].front(), '!');
  EXPECT_NE(backend->spoken[1].front(), '!');
  EXPECT_FLOAT_EQ(backend->lastRate, 0.86f * 0.86f);

  speech.Stop();
  speech.SpeakReport(text, GameFeedbackTone::Danger);
  // Stopping also forgets the last request, so the same text is spoken again: two chunks more,
  // four in all.
  EXPECT_EQ(backend->spoken.size(), 4u);
}

TEST_F(SpeechManagerTest, ARequestWaitsForTheBackendUpToEightSeconds) {
  SpeechManager& speech = Speech();
  backend->ready = false;
  speech.SpeakDialogue("先看寨门", "elder");
  world.scene.Advance(7.5);
  EXPECT_TRUE(speech.DebugHasPending());
  backend->ready = true;
  // 7.6 seconds have passed, still under eight, so the waiting request goes out as soon as the
  // backend is ready.
  world.scene.Advance(0.1);
  EXPECT_EQ(backend->spoken, (std::vector<std::string>{"!先看寨门"}));

  backend->ready = false;
  speech.SpeakDialogue("再等等", "elder");
  world.scene.Advance(8);
  EXPECT_FALSE(speech.DebugHasPending());
  backend->ready = true;
  // Ready again and given more time, the backend still has one line: the late request was dropped,
  // not put off.
  world.scene.Advance(1);
  EXPECT_EQ(backend->spoken.size(), 1u);
}

TEST_F(SpeechManagerTest, ARequestMadeDuringALongStepWaitsItsWholeEightSecondsAfterIt) {
  SpeechManager& speech = Speech();
  backend->ready = false;
  // Asked by a task in a step that carried 7.9 s of a still page: that time is not the request's.
  TollvaneApp::Ensure(world.scene, world.Setup()).Tasks().RunNextFrame([&speech] {
    speech.SpeakDialogue("先看寨门", "elder");
  });
  world.scene.Advance(7.9);
  // The first advance runs the task that asks. If its 7.9 seconds counted, the request would now
  // be 15.8 seconds old and gone; counted from the end of that step it is 7.9, and the next 0.2
  // take it past eight.
  world.scene.Advance(7.9);
  EXPECT_TRUE(speech.DebugHasPending());
  world.scene.Advance(0.2);
  EXPECT_FALSE(speech.DebugHasPending());
}

TEST_F(SpeechManagerTest, StoppingAChannelDropsOnlyItsPendingRequest) {
  SpeechManager& speech = Speech();
  backend->ready = false;
  speech.SpeakReport("夜里的报告", GameFeedbackTone::Neutral);
  speech.Stop(SpeechChannel::Dialogue);
  EXPECT_TRUE(speech.DebugHasPending());
  EXPECT_EQ(backend->stops, 0);
  speech.Stop(SpeechChannel::Report);
  EXPECT_FALSE(speech.DebugHasPending());
  EXPECT_EQ(backend->stops, 0);  // nothing of the report had reached the backend
}

TEST_F(SpeechManagerTest, APopupWithoutTitleSpeaksItsBody) {
  SpeechManager& speech = Speech();
  speech.SpeakPopup("", "粮食 -6", GameFeedbackTone::Loss);
  EXPECT_EQ(speech.DebugLastCleanText(), "粮食 -6");
  speech.SpeakPopup("今日结束", "点名入夜", GameFeedbackTone::Danger);
  EXPECT_EQ(speech.DebugLastCleanText(), "今日结束 点名入夜");
}

TEST_F(SpeechManagerTest, TheSilentBackendWarnsOncePerRun) {
  // The recorder is not installed here, so the application's own backend answers.
  SpeechManager& speech = TollvaneApp::Ensure(world.scene, world.Setup()).Speech();
  speech.SpeakNarration("永嘉之后", SpeechRole::Narrator, SpeechEmotion::Sorrow);
  // The text differs from the first, so it cannot be skipped as a repeat; only the rule of one
  // warning keeps the log at a single line.
  speech.SpeakNarration("山中有寨", SpeechRole::Narrator, SpeechEmotion::Sorrow);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"Tollvane speech is not available on this runtime: desktop"});
}

TEST_F(SpeechManagerTest, InBatchModeSpeechIsOffAndSilent) {
  // Must be set before Ensure, which starts the speech manager.
  world.scene.SetFlags({.running = true, .batch = true});
  SpeechManager& batch = TollvaneApp::Ensure(world.scene, world.Setup()).Speech();
  EXPECT_FALSE(batch.Enabled());
  batch.SpeakNarration("永嘉之后", SpeechRole::Narrator, SpeechEmotion::Sorrow);
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

}  // namespace
}  // namespace Tollvane
