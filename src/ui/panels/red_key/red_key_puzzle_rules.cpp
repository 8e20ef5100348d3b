/*
 * Holds the puzzle's arithmetic and wording as pure functions, so the window keeps the clock and
 * the progress.
 */
#include "ui/panels/red_key/red_key_puzzle_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace Tollvane::RedKeyPuzzleRules {

// Four presses leave 15 - 8 = 7 seconds; from six on the limit is 3. A negative count is taken as
// 0.
float CalculateTimeLimit(int forbiddenButtonCount) {
  const float presses = static_cast<float>(std::max(0, forbiddenButtonCount));
  return std::max(kMinimumTimeLimitSeconds, kBaseTimeLimitSeconds - kTimePenaltyPerPressSeconds * presses);
}

std::array<int, kTileCount> BuildShuffledValues(int salt) {
  std::array<int, kTileCount> values{};
  for (int i = 0; i < kTileCount; ++i)
    values[static_cast<std::size_t>(i)] = i + 1;
  // In 64 bits, so that a huge salt neither overflows nor meets the one value whose magnitude has no int.
  std::int64_t offset = static_cast<std::int64_t>(salt) * 17 + 51;
  // Swapping keeps each number present exactly once. With salt 0 the offset starts at 51, so slot
  // 0 swaps with 51 % 9 = 6, then slot 1 with 56 % 9 = 2.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto j = static_cast<std::size_t>(std::llabs(offset) % kTileCount);
    std::swap(values[i], values[j]);
    offset += 5;
  }
  return values;
}

std::string BuildTimerText(double remainingSeconds) {
  // Rounded up, so 0.2 seconds still reads as 1 and 0 appears when the time is out.
  const auto seconds = static_cast<long long>(std::ceil(std::max(0.0, remainingSeconds)));
  return "剩 " + std::to_string(seconds) + " 秒";
}

std::string BuildWrongTileBody(int nextNumber) {
  return "点错了，红线乱了一下，少 " + std::to_string(static_cast<int>(kWrongTilePenaltySeconds)) +
         " 秒。\n现在要点：" + std::to_string(nextNumber);
}

std::string BuildRightTileBody(int nextNumber) {
  return "对。下一块：" + std::to_string(nextNumber);
}

}  // namespace Tollvane::RedKeyPuzzleRules
