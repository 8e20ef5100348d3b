#pragma once

#include "platform/ui/affine.h"
#include "platform/ui/painter.h"

namespace Tollvane {

/// Where a node draws: its map to canvas space, the canvas's device pixels per unit and the screen's height
/// (canvas y points up, device y down), and the alpha of the groups above it.
struct DrawFrame {
  Affine toCanvas;
  float scale = 1;
  float screenHeight = 0;
  float alpha = 1;

  /// A rectangle of the node's own space on the device: unrotated, then turned about the node's pivot.
  Placement Place(const Rect& local) const;
  /// The device rectangle that holds the node's rectangle, turned or not; for clips.
  Rect DeviceBounds(const Rect& local) const;
  /// Device pixels per unit of the node's own space, for text that stays sharp at any size.
  float DeviceScale() const { return toCanvas.ScaleX() * scale; }
};

}  // namespace Tollvane
