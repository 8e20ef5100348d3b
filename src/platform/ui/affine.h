#pragma once

#include <cmath>
#include <numbers>

#include "platform/scene/geometry.h"

namespace Tollvane {

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// This map after `inner`: first inner, then this.
  Affine operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Affine Inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  /// The turn, anticlockwise in degrees, and the lengths of the two axes.
  float Degrees() const { return std::atan2(b, a) * 180 / std::numbers::pi_v<float>; }
  float ScaleX() const { return std::hypot(a, b); }
  float ScaleY() const {
    const float sx = ScaleX();
    return sx == 0 ? 0 : (a * d - b * c) / sx;
  }

  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine Rotate(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
  }
};

}  // namespace Tollvane
