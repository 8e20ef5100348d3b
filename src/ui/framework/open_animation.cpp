/*
 * Chooses how a screen fades and scales in, from its layer and from whether it was already open.
 * The lookup only returns a profile; it animates nothing itself.
 */
#include "ui/framework/open_animation.h"

#include <array>

namespace Tollvane {

namespace {

struct LayerAnimation {
  UILayer layer;
  OpenAnimationProfile open;
  OpenAnimationProfile reopen;
};

// Windows and modals pop with a small overshoot; the overlay's messages rise; panels only fade.
constexpr std::array kLayerAnimations{
    LayerAnimation{UILayer::Window,
                   {"window-pop", 0.24f, 0.86f, 0.955f, Ease::OutBack},
                   {"window-refocus", 0.16f, 0.86f, 0.985f, Ease::OutBack}},
    LayerAnimation{UILayer::Message,
                   {"message-rise", 0.20f, 0.90f, 0.975f, Ease::OutCubic},
                   {"message-refocus", 0.12f, 0.90f, 0.975f, Ease::OutCubic}},
    LayerAnimation{UILayer::System,
                   {"modal-pop", 0.22f, 0.86f, 0.955f, Ease::OutBack},
                   {"modal-refocus", 0.16f, 0.86f, 0.985f, Ease::OutBack}},
};
// Starting at scale 1.0 means that a panel does not grow, only fades.
constexpr OpenAnimationProfile kPanelOpen{"panel-fade", 0.18f, 0.92f, 1.0f, Ease::OutCubic};
constexpr OpenAnimationProfile kPanelReopen{"panel-refocus", 0.10f, 0.92f, 1.0f, Ease::OutCubic};

}  // namespace

OpenAnimationProfile BuildOpenAnimationProfile(UILayer layer, bool reopened) {
  // Layers without a row, such as Guide, fall through to the panel profiles. A reopened Window
  // takes 0.16 s from scale 0.985; a Guide's first opening takes 0.18 s.
  for (const LayerAnimation& row : kLayerAnimations) {
    if (row.layer == layer) return reopened ? row.reopen : row.open;
  }
  return reopened ? kPanelReopen : kPanelOpen;
}

}  // namespace Tollvane
