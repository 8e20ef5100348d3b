/*
 * Checks how the bus delivers messages: in subscription order, synchronously, to handlers of the
 * matching type, with a failing handler contained. The listeners append to one shared list, so its
 * contents show both who heard a message and in what order. Handlers are subscribed either as
 * member functions of a listener or as lambdas under an explicit key.
 */
#include "app/event_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/messages.h"
#include "core/error.h"
#include "core/log.h"

namespace Tollvane {
namespace {

/// A screen-like listener that writes down the titles it heard.
struct Listener {
  std::string name;
  // A reference to the test's common list, which must outlive the listener.
  std::vector<std::string>& heard;
  void OnFeedback(GameFeedbackMessage message) { heard.push_back(name + ":" + message.title); }
};

class EventBusTest : public ::testing::Test {
 protected:
  void Publish(std::string title) { bus.Publish(GameFeedbackMessage{.title = std::move(title)}); }

  EventBus bus;
  // Declared before the listeners, since members are built in declaration order and all three bind
  // to it.
  std::vector<std::string> heard;
  Listener a{"A", heard}, b{"B", heard}, c{"C", heard};
};

TEST_F(EventBusTest, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
  bus.Subscribe<&Listener::OnFeedback>(a);
  bus.Subscribe<&Listener::OnFeedback>(b);
  bus.Subscribe<&Listener::OnFeedback>(a);
  Publish("入夜点名");
  EXPECT_EQ(heard, (std::vector<std::string>{"A:入夜点名", "B:入夜点名", "A:入夜点名"}));

  // One unsubscription removes the last of A's two places.
  heard.clear();
  bus.Unsubscribe<&Listener::OnFeedback>(a);
  Publish("x");
  // Had A's first place been removed instead, the order would be B and then A.
  EXPECT_EQ(heard, (std::vector<std::string>{"A:x", "B:x"}));
}

TEST_F(EventBusTest, UnsubscribingWhatWasNeverSubscribedOrEmptyingTheListIsHarmless) {
  bus.Unsubscribe<&Listener::OnFeedback>(a);  // no entry at all
  bus.Subscribe<&Listener::OnFeedback>(a);
  bus.Unsubscribe<&Listener::OnFeedback>(b);  // an entry, but not B
  Publish("1");
  bus.Unsubscribe<&Listener::OnFeedback>(a);
  Publish("2");
  // The list for this message type was emptied above; a new subscription must still work on it.
  bus.Subscribe<&Listener::OnFeedback>(c);
  Publish("3");
  EXPECT_EQ(heard, (std::vector<std::string>{"A:1", "C:3"}));
}

TEST_F(EventBusTest, AFailingHandlerIsLoggedAndTheNextStillRuns) {
  // Must exist before the publish to catch what the bus logs during it.
  LogCapture log;
  bus.Subscribe<&Listener::OnFeedback>(a);
  bus.Subscribe<GameFeedbackMessage>(
      {&b, nullptr}, [](GameFeedbackMessage) { throw Error(ErrorKind::MissingId, "Missing character id: x"); });
  bus.Subscribe<&Listener::OnFeedback>(c);
  // The exception stays inside Publish: the caller sees nothing, and C, which comes after the
  // failing handler, still hears the message.
  EXPECT_NO_THROW(Publish("t"));
  EXPECT_EQ(heard, (std::vector<std::string>{"A:t", "C:t"}));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "Missing character id: x"));
}

TEST_F(EventBusTest, ChangesDuringADispatchCountFromTheNextPublish) {
  Listener late{"L", heard};
  bus.Subscribe<&Listener::OnFeedback>(a);
  bus.Subscribe<GameFeedbackMessage>({&b, nullptr}, [&](GameFeedbackMessage message) {
    heard.push_back("B:" + message.title);
    // Without this guard the inner publish would enter this handler again and publish without end.
    if (message.title != "first") return;
    bus.Unsubscribe<&Listener::OnFeedback>(c);
    bus.Subscribe<&Listener::OnFeedback>(late);
    // A publish inside a handler is a whole dispatch of its own, done before C hears the first.
    bus.Publish(GameFeedbackMessage{.title = "inner"});
  });
  bus.Subscribe<&Listener::OnFeedback>(c);

  Publish("first");
  // The outer dispatch keeps the handlers it began with, so C still hears "first" after being
  // unsubscribed and L does not. The inner publish starts after both changes, so it reaches L and
  // skips C.
  EXPECT_EQ(heard, (std::vector<std::string>{"A:first", "B:first", "A:inner", "B:inner", "L:inner", "C:first"}));
  heard.clear();
  Publish("second");
  EXPECT_EQ(heard, (std::vector<std::string>{"A:second", "B:second", "L:second"}));
}

TEST_F(EventBusTest, EachHandlerGetsItsOwnCopyAndTypesAreApart) {
  std::vector<std::string> titles;
  bus.Subscribe<GameFeedbackMessage>({&a, nullptr}, [&](GameFeedbackMessage message) {
    message.title = "changed";
    titles.push_back(message.title);
  });
  bus.Subscribe<GameFeedbackMessage>({&b, nullptr},
                                     [&](GameFeedbackMessage message) { titles.push_back(message.title); });
  int states = 0;
  bus.Subscribe<GameStateChanged>({&c, nullptr}, [&](GameStateChanged) { ++states; });

  Publish("原样");
  // The first handler changed its message, yet the second still reads the original title, so a
  // handler may alter its argument freely.
  EXPECT_EQ(titles, (std::vector<std::string>{"changed", "原样"}));
  EXPECT_EQ(states, 0);
  bus.Publish(ConfigLoaded{});  // nobody listens: nothing happens
}

TEST(MessagesTest, DefaultsAreTheQuietOnes) {
  const GameFeedbackMessage message{.title = "t", .body = "b"};
  EXPECT_FALSE(message.important);
  EXPECT_EQ(message.tone, GameFeedbackTone::Neutral);
  EXPECT_FALSE(message.modal);
  EXPECT_EQ(message.forbiddenImpulseLevel, 0);
  EXPECT_TRUE(ReportCreated{}.autoOpen);
  // Pins the numeric value, so reordering the tones or inserting one before Danger fails here.
  EXPECT_EQ(static_cast<int>(GameFeedbackTone::Danger), 3);
}

}  // namespace
}  // namespace Tollvane
