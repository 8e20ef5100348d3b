#include "ui/panels/main_page/review_rules.h"

#include <gtest/gtest.h>

#include "ui/panels/main_page/page_fixture.h"

namespace Tollvane::MainPage {
namespace {

using PageTest::PageGame;

TEST(ReviewRecorder, TellsWhatChangedSinceTheLastStateChange) {
  PageGame page;
  ReviewRecorder review;
  review.OnRefresh(page.Game());
  page.State().resources.food += 6;
  review.OnReportCreated(page.Game());
  EXPECT_EQ(review.Memory().stateDelta.line, "刚刚变好：粮 +6");
  // The report leaves the snapshot where it was: the state change still counts from it.
  page.State().metrics.panic += 1;
  review.OnStateChanged(page.Game());
  EXPECT_EQ(review.Memory().stateDelta.line, "代价落下：恐慌 +1  粮 +6");
  EXPECT_EQ(review.Memory().stateDelta.tone, GameFeedbackTone::Danger);
  // Until the refresh after the change is over, the snapshot is still the old state.
  review.OnStateChanged(page.Game());
  EXPECT_EQ(review.Memory().stateDelta.line, "代价落下：恐慌 +1  粮 +6");
  review.AfterStateChangedRefresh(page.Game());
  // An operation that changes none of the numbers empties the line.
  review.OnStateChanged(page.Game());
  EXPECT_EQ(review.Memory().stateDelta.line, "");
}

TEST(ReviewRecorder, KeepsTheLastEchoThatSaidSomething) {
  PageGame page;
  ReviewRecorder review;
  review.OnFeedback(page.Game(), {.title = "木料受潮", .tone = GameFeedbackTone::Loss});
  review.OnFeedback(page.Game(), {.title = "存档"});
  review.OnFeedback(page.Game(), {.title = "现场来报", .important = true});
  EXPECT_EQ(review.Memory().feedbackAftershock.line, "刚刚：木料受潮。坏处还没完全显形，人已经先记住了。");
  EXPECT_EQ(review.Memory().feedbackAftershock.tone, GameFeedbackTone::Loss);
}

TEST(ReviewRecorder, ForgetsARunThatIsGone) {
  PageGame page;
  ReviewRecorder review;
  review.OnRefresh(page.Game());
  review.OnFeedback(page.Game(), {.title = "木料受潮", .tone = GameFeedbackTone::Loss});
  page.State().resources.food += 20;
  review.OnReportCreated(page.Game());
  ASSERT_FALSE(review.Memory().stateDelta.line.empty());

  page.Game().NewGame();
  review.OnRefresh(page.Game());
  EXPECT_EQ(review.Memory().stateDelta.line, "");
  EXPECT_EQ(review.Memory().feedbackAftershock.line, "");
  // The new run counts from its own first state, not from the old run's numbers.
  review.OnReportCreated(page.Game());
  EXPECT_EQ(review.Memory().stateDelta.line, "");
}

}  // namespace
}  // namespace Tollvane::MainPage
