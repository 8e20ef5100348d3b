/*
 * Checks the functions that decide how a feedback message is presented, and the queue that brings
 * popups up one at a time. The routing tests pass hand-made messages and state and compare the
 * route, text or card that comes back. The queue tests tell Offer whether a popup is already up,
 * then use closes to draw out the waiting payloads in order. No window is opened here.
 */
#include "ui/panels/feedback/feedback_routing.h"

#include <gtest/gtest.h>

#include "runtime/game_state.h"
#include "ui/panels/feedback/modal_queue.h"

namespace Tollvane {
namespace {

TEST(FeedbackRoutingTest, EachMessageGoesByTheFirstRowThatFits) {
  struct Case {
    GameFeedbackMessage message;
    FeedbackRoute route;
  };
  // The first message is both important and modal, yet its title sends it to HideToast, so the
  // title is judged before either flag. Without flags a message still needs a fitting title to
  // become a Toast: the last one ends at HideToast.
  const Case cases[] = {
      {{.title = "现场来报", .important = true, .modal = true}, FeedbackRoute::HideToast},
      {{.title = "收工", .important = true}, FeedbackRoute::Popup},
      {{.title = "先看寨门", .modal = true}, FeedbackRoute::Popup},
      {{.title = "存档完成"}, FeedbackRoute::Toast},
      {{.title = "读档"}, FeedbackRoute::Toast},
      {{.title = "今天看过这里了"}, FeedbackRoute::Toast},
      {{.title = "今天先换个地方"}, FeedbackRoute::Toast},
      {{.title = "风声"}, FeedbackRoute::HideToast},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RouteFeedback(c.message), c.route) << c.message.title;
}

TEST(FeedbackRoutingTest, TheRedKeyFlashesByLevelMarkOrWords) {
  EXPECT_TRUE(ShouldPlayForbiddenImpulse({.body = "他的真名写在纸上"}));
  EXPECT_TRUE(ShouldPlayForbiddenImpulse({.title = "你点了那个键"}));
  EXPECT_TRUE(ShouldPlayForbiddenImpulse({.markedArrivalAction = true}));
  // Level 1 is enough to play the impulse but does not count as strong; level 3 does.
  EXPECT_TRUE(ShouldPlayForbiddenImpulse({.forbiddenImpulseLevel = 1}));
  EXPECT_FALSE(ShouldPlayForbiddenImpulse({.title = "收工", .body = "粮食 +2"}));
  EXPECT_FALSE(IsStrongForbiddenImpulse(0));
  EXPECT_FALSE(IsStrongForbiddenImpulse(1));
  EXPECT_TRUE(IsStrongForbiddenImpulse(3));

  EXPECT_TRUE(GetForbiddenImpulseSubject(0).actionLabel.empty());
  EXPECT_EQ(GetForbiddenImpulseSubject(1).actionLabel, "红键代价在追");
  EXPECT_EQ(GetForbiddenImpulseSubject(3).actionLabel, "红键已经落账");
  EXPECT_EQ(GetForbiddenImpulseSubject(3).lines[0], "你不是获得了提示，你是提前偷走了一个人的答案。");
}

TEST(FeedbackRoutingTest, KeyJoinsTitleBodyAndToneName) {
  EXPECT_EQ(BuildModalKey("收工", "粮食 +2", GameFeedbackTone::Gain), "收工\n粮食 +2\nGain");
  EXPECT_NE(BuildModalKey("收工", "粮食 +2", GameFeedbackTone::Gain),
            BuildModalKey("收工", "粮食 +2", GameFeedbackTone::Danger));
  // Both line breaks and the tone name remain when title and body are empty, so a key built here
  // is never the empty key that the queue exempts from its duplicate check.
  EXPECT_EQ(BuildModalKey("", "", GameFeedbackTone::Neutral), "\n\nNeutral");
}

TEST(FeedbackRoutingTest, MarkedArrivalIsTheFirstCardTheKeyTouched) {
  GameState state;
  state.pendingArrivals.push_back({.id = "plain"});
  EXPECT_EQ(FindMarkedArrival(state), nullptr);
  state.pendingArrivals.push_back({.id = "clue", .bonusClueOnAccept = 1});
  // Either mark qualifies a card, and list order decides between them: "clue" stands before
  // "reveal" and is the one returned.
  state.pendingArrivals.push_back({.id = "reveal", .forceRevealOnAccept = true});
  ASSERT_NE(FindMarkedArrival(state), nullptr);
  EXPECT_EQ(FindMarkedArrival(state)->id, "clue");
  EXPECT_EQ(GetMarkedArrivalWords().rejectLabel, "不收这条命数");
}

TEST(ModalQueueTest, ThreePopupsShowOneAfterAnother) {
  ModalQueue<std::string> queue;
  EXPECT_EQ(queue.Offer("a", "first", false), ModalOffer::Show);
  EXPECT_EQ(queue.PendingCount(), 0);
  EXPECT_EQ(queue.Offer("b", "second", true), ModalOffer::Queued);
  EXPECT_EQ(queue.Offer("c", "third", true), ModalOffer::Queued);
  EXPECT_EQ(queue.PendingCount(), 2);
  // A close hands back the oldest waiting payload and makes its key the shown one, so the count
  // falls from 2 to 1.
  EXPECT_EQ(queue.OnPopupClosed(), "second");
  EXPECT_EQ(queue.PendingCount(), 1);
  EXPECT_EQ(queue.ShownKey(), "b");
  EXPECT_EQ(queue.OnPopupClosed(), "third");
  EXPECT_EQ(queue.PendingCount(), 0);
  EXPECT_EQ(queue.OnPopupClosed(), std::nullopt);
  EXPECT_EQ(queue.ShownKey(), std::nullopt);
}

TEST(ModalQueueTest, DuplicatesAreDroppedButEmptyKeysNeverAre) {
  ModalQueue<int> queue;
  ASSERT_EQ(queue.Offer("a", 1, false), ModalOffer::Show);
  // The key is compared with the shown popup first (Dropped) and with the waiting ones too
  // (AlreadyQueued); the payload plays no part. The final count of 3 is "b" plus the two empty
  // keys.
  EXPECT_EQ(queue.Offer("a", 2, true), ModalOffer::Dropped);
  EXPECT_EQ(queue.Offer("b", 3, true), ModalOffer::Queued);
  EXPECT_EQ(queue.Offer("b", 4, true), ModalOffer::AlreadyQueued);
  EXPECT_EQ(queue.Offer("", 5, true), ModalOffer::Queued);
  EXPECT_EQ(queue.Offer("", 6, true), ModalOffer::Queued);
  EXPECT_EQ(queue.PendingCount(), 3);
}

TEST(ModalQueueTest, APopupOpenedOverTheShownOneGivesItBackAndARestartEmptiesAll) {
  ModalQueue<int> queue;
  queue.Offer("a", 1, false);
  queue.Offer("b", 2, true);
  // The shown popup goes back ahead of "b" with its payload, so the next close returns 1 and not
  // 2.
  queue.ReturnShownToHead();
  EXPECT_EQ(queue.ShownKey(), std::nullopt);
  EXPECT_EQ(queue.PendingCount(), 2);
  EXPECT_EQ(queue.OnPopupClosed(), 1);
  queue.Clear();
  EXPECT_EQ(queue.PendingCount(), 0);
  EXPECT_EQ(queue.OnPopupClosed(), std::nullopt);
  EXPECT_EQ(queue.Offer("a", 1, false), ModalOffer::Show);
}

}  // namespace
}  // namespace Tollvane
