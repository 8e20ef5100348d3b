/*
 * Checks which capture receives a log line, when debug lines are kept and how exceptions are
 * turned into text. A LogCapture collects lines while it is in scope, and the tests read them back
 * from it.
 */
#include "core/log.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/error.h"

namespace Tollvane {
namespace {

TEST(Log, CapturesNestAndTheInnermostWins) {
  LogCapture outer;
  Log::Info("Tollvane one");
  {
    // The inner capture keeps its line to itself. Once its block ends the outer one receives
    // again, so outer holds two lines, not three.
    LogCapture inner;
    Log::Warning("Tollvane two");
    EXPECT_EQ(inner.Texts(LogLevel::Warning), std::vector<std::string>{"Tollvane two"});
  }
  Log::Exception("Tollvane three");
  ASSERT_EQ(outer.Lines().size(), 2u);
  EXPECT_EQ(outer.Lines()[0].level, LogLevel::Info);
  EXPECT_TRUE(outer.Contains(LogLevel::Exception, "three"));
  EXPECT_FALSE(outer.Contains(LogLevel::Info, "three"));
  outer.Clear();
  EXPECT_TRUE(outer.Lines().empty());
}

TEST(Log, DebugLinesAreDroppedUnlessShown) {
  LogCapture capture;
  Log::Debug("Tollvane hidden");
  Log::ShowDebug(true);
  Log::Debug("Tollvane shown");
  // The switch belongs to Log, not to the capture, so it must be turned off again here or it would
  // outlive this test.
  Log::ShowDebug(false);
  Log::Debug("Tollvane hidden again");
  EXPECT_EQ(capture.Texts(LogLevel::Debug), std::vector<std::string>{"Tollvane shown"});
  EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(Log, ExceptionsCarryTheirKindOrTypeName) {
  LogCapture capture;
  Log::Exception("Tollvane SaveManager failed to load save at a.json", Error(ErrorKind::Io, "denied"));
  // With an empty context the text starts at the type name, without a leading colon.
  Log::Exception("", std::out_of_range("index 3"));
  EXPECT_EQ(capture.Texts(LogLevel::Exception),
            (std::vector<std::string>{"Tollvane SaveManager failed to load save at a.json: IoError: denied",
                                      "std::out_of_range: index 3"}));
}

}  // namespace
}  // namespace Tollvane
