/*
 * Adds shakes and punches to an offset channel as tweens. Shake precomputes a path of random
 * points and Punch uses a damped sine; both hand a function of progress to Offset, which wraps it
 * in a tween. While that tween runs it writes its own share into the channel under a fresh id, and
 * its finish step removes that share, so overlapping effects add up in Sum without disturbing one
 * another.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/random.h"
#include "platform/scene/tween.h"

// Shakes and punches: tweens of an offset channel, which other tweens of the same value never touch.

namespace Tollvane {

Vec2 OffsetChannel::Sum() const {
  Vec2 sum;
  for (const auto& [id, share] : shares_)
    sum = sum + share;
  return sum;
}

// The first write under an id appends an entry and later ones overwrite it, so a running effect
// holds a single share.
void OffsetChannel::Set(std::uint64_t id, Vec2 share) {
  for (auto& [owner, held] : shares_) {
    if (owner == id) {
      held = share;
      return;
    }
  }
  shares_.emplace_back(id, share);
}

void OffsetChannel::Remove(std::uint64_t id) {
  std::erase_if(shares_, [id](const auto& entry) { return entry.first == id; });
}

namespace {

// Needs at least two points. With 11 points, k = 0.25 gives at = 2.5, halfway between points 2 and
// 3. At k = 1 the index is held at 9 with f = 1, which lands on the last point without reading
// past it.
Vec2 Sample(const std::vector<Vec2>& points, float k) {
  const float at = std::clamp(k, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(at), points.size() - 2);
  const float f = at - static_cast<float>(i);
  return points[i] + (points[i + 1] - points[i]) * f;
}

}  // namespace

// The channel lives in the target, and Finish skips the ending of a tween whose target is gone.
Tween TweenSystem::Offset(TweenTarget target, OffsetChannel& channel, float duration,
                          std::function<Vec2(float)> offsetAt) {
  const std::uint64_t share = nextShare_++;
  OffsetChannel* into = &channel;
  Tween tween = Make(
      std::move(target), duration, {},
      [into, share, offsetAt = std::move(offsetAt)](float k) { into->Set(share, offsetAt(k)); },
      [into, share] { into->Remove(share); });
  return tween.SetEase(Ease::Linear);
}

Tween TweenSystem::Shake(TweenTarget target, OffsetChannel& channel, float duration, Vec2 strength, int vibrato,
                         float randomness, bool fadeOut) {
  // Vibrato 10 over 0.5 seconds gives 5 segments. The floor of 2 keeps one moving point between
  // the resting ends, which the loop below leaves untouched.
  const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  std::vector<Vec2> points(static_cast<std::size_t>(count) + 1);
  Random random(shakeSeed_++);
  auto angle = static_cast<float>(random.NextDouble() * 2 * std::numbers::pi);
  for (int i = 1; i < count; ++i) {
    // Each turn heads roughly back the way it came, strayed by up to `randomness` degrees.
    if (i > 1)
      angle += std::numbers::pi_v<float> * (1 + (static_cast<float>(random.NextDouble()) * 2 - 1) * randomness / 180);
    const float decay = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1;
    points[static_cast<std::size_t>(i)] = {strength.x * decay * std::cos(angle), strength.y * decay * std::sin(angle)};
  }
  return Offset(std::move(target), channel, duration,
                [points = std::move(points)](float k) { return Sample(points, k); });
}

Tween TweenSystem::Punch(TweenTarget target, OffsetChannel& channel, Vec2 punch, float duration, int vibrato,
                         float elasticity) {
  // Vibrato 10 makes 11 half swings, odd ones towards the punch and even ones away, scaled by
  // elasticity. The factor 1 - k brings the end to zero.
  const float swings = static_cast<float>(std::max(0, vibrato) + 1);
  return Offset(std::move(target), channel, duration, [punch, swings, elasticity](float k) {
    float swing = std::sin(std::numbers::pi_v<float> * swings * k);
    if (swing < 0) swing *= elasticity;
    return punch * ((1 - k) * swing);
  });
}

}  // namespace Tollvane
