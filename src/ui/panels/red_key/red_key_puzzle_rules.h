#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Tollvane {

/// The timed number puzzle before the red key: nine shuffled tiles tapped from 1 to 9 before a deadline that
/// shrinks with every earlier press of the run.
namespace RedKeyPuzzleRules {

inline constexpr int kTileCount = 9;
inline constexpr float kBaseTimeLimitSeconds = 15;
inline constexpr float kTimePenaltyPerPressSeconds = 2;
inline constexpr float kMinimumTimeLimitSeconds = 3;
inline constexpr float kWrongTilePenaltySeconds = 3;

inline constexpr std::string_view kTitle = "红键碎图";
inline constexpr std::string_view kGiveUpLabel = "放弃";
inline constexpr std::string_view kRulesBody =
    "按顺序点完 1 到 9。成功：拿奖励并触发红键答案；失败：粮食 -5，红键债增加。\n第一次挑战 15 秒，之后每按一次红键少 "
    "2 "
    "秒，最低 3 秒。";

/// Seconds for an attempt after that many earlier presses: 15, 2 fewer a press, never under 3.
float CalculateTimeLimit(int forbiddenButtonCount);
/// The numbers 1 to 9 in grid order (rows from the top, left to right), the same for the same salt.
std::array<int, kTileCount> BuildShuffledValues(int salt);
/// "剩 N 秒", N the remaining seconds rounded up, never below 0.
std::string BuildTimerText(double remainingSeconds);
/// What a wrong tile costs and which number is wanted now.
std::string BuildWrongTileBody(int nextNumber);
/// The number wanted after a right tile.
std::string BuildRightTileBody(int nextNumber);

}  // namespace RedKeyPuzzleRules
}  // namespace Tollvane
