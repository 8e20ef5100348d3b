// Every kind of thing the screens draw, on one page, in a real window: for looking at text sharpness and at
// the joins of sliced pictures at any window size. Escape or closing the window ends it.

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/error.h"
#include "platform/host/frame_client.h"
#include "platform/host/window_host.h"

namespace Tollvane {
namespace {

constexpr Vec2 kReference{1600, 900};
constexpr Color kPaper{0.93f, 0.88f, 0.78f, 1};
constexpr Color kInk{0.24f, 0.12f, 0.04f, 1};
constexpr Color kGold{0.98f, 0.86f, 0.55f, 1};

constexpr const char* kParagraph =
    "城门外又来了人，有老有小，背着铺盖，说是从北边逃难来的。阿笙低声道：“收下他们，粮食 -6，民心 +2。”"
    "贺半策却摇头——“<人口 -1> 的账，今晚就要算。”Tollvane.RedKey.FirstForbiddenDeathSeen.v2 -> 记下。";

/// A carved frame of 48 x 48 pixels whose 14-pixel border is meant to stay unstretched.
std::vector<std::uint32_t> FramePicture() {
  std::vector<std::uint32_t> pixels(48 * 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const int edge = std::min(std::min(x, y), std::min(47 - x, 47 - y));
      std::uint32_t colour = 0xFFF3E4C0u;
      if (edge < 2)
        colour = 0xFF3A1E0Au;
      else if (edge < 5)
        colour = 0xFF9A5A24u;
      else if (edge < 7)
        colour = 0xFFE8C47Au;
      // Rounded corners: transparent outside a radius of 6 pixels.
      const int cx = std::min(x, 47 - x);
      const int cy = std::min(y, 47 - y);
      if (cx < 6 && cy < 6 && (6 - cx) * (6 - cx) + (6 - cy) * (6 - cy) > 36) colour = 0;
      pixels[static_cast<std::size_t>(y * 48 + x)] = colour;
    }
  }
  return pixels;
}

Placement Flat(Rect rect) {
  return {.rect = rect, .degreesClockwise = 0, .pivot = {}};
}

/// The page, laid out in reference units and scaled to the drawable like the game's canvas.
class Gallery final : public FrameClient {
 public:
  Gallery(SdlPainter& painter, const TextEngine* text)
      : text_(text), frame_(painter.MakeTexture(48, 48, FramePicture())) {}

  void Resize(Vec2 deviceSize) override {
    size_ = deviceSize;
    // Width and height weighed half and half in log space, as the canvas scaler does.
    scale_ = std::exp(0.5f * std::log(deviceSize.x / kReference.x) + 0.5f * std::log(deviceSize.y / kReference.y));
  }
  void Pointer(const PointerInput&) override {}
  void Wheel(Vec2, float notches) override { scroll_ = std::max(0.0f, scroll_ - notches * 24); }
  void Back() override {}
  void Advance(float) override {}
  double SecondsUntilDue() const override { return std::numeric_limits<double>::infinity(); }

  void Draw(Painter& painter) override {
    painter.Fill(Flat({0, 0, size_.x, size_.y}), kPaper);
    NineSlice(painter, {30.3f, 24.6f, 740.5f, 420.2f}, {1, 1, 1, 1});
    Text(painter, "棠溪垒 · 第三日 清晨", {60, 40, 680, 50},
         {.weight = FontWeight::Bold, .size = 32, .alignX = TextAlignX::Center}, kGold, 2);
    Text(painter, kParagraph, {60, 100, 680, 200}, {.size = 17, .lineSpacing = 20}, kInk, 0);
    Text(painter, kParagraph, {60, 300, 330, 52}, {.size = 15, .overflow = TextOverflow::Ellipsis}, kInk, 0);
    Text(painter, kParagraph, {410, 300, 330, 52}, {.size = 20, .autoSize = true, .autoSizeMin = 8, .autoSizeMax = 20},
         kInk, 0);
    Text(painter, "右对齐的一行：恐慌 +8，民心 -6", {60, 370, 680, 30}, {.size = 16, .alignX = TextAlignX::Right}, kInk,
         0);
    Text(painter, kParagraph, {60, 405, 680, 26}, {.size = 16, .wrap = false, .overflow = TextOverflow::Truncate}, kInk,
         0);

    const char* labels[]{"点名入夜", "去寨门看看", "再等等"};
    for (int i = 0; i < 3; ++i) {
      const Rect button{820.4f + static_cast<float>(i) * 250.3f, 40.7f, 230.6f, 64.3f};
      NineSlice(painter, button, i == 2 ? Color{0.6f, 0.6f, 0.6f, 1} : Color{1, 0.92f, 0.8f, 1});
      Text(painter, labels[i], button,
           {.weight = FontWeight::Bold, .size = 20, .alignX = TextAlignX::Center, .alignY = TextAlignY::Middle}, kInk,
           0);
    }
    // Slices of every fractional size in a row: any seam shows as a paper-coloured line.
    float x = 820.25f;
    for (int i = 0; i < 40; ++i) {
      const float width = 3.3f + static_cast<float>(i % 7) * 0.45f;
      painter.Fill(ToDevice({x, 130.6f, width, 40.4f}), i % 2 == 0 ? kInk : Color{0.5f, 0.2f, 0.05f, 1});
      x += width;
    }
    NineSlice(painter, {820.4f, 190.2f, 740.3f, 300.7f}, {1, 1, 1, 1});
    const Rect view = ToDevice({840, 210, 700, 260}).rect;
    painter.PushClip(view);
    Text(painter, std::string(kParagraph) + "\n" + kParagraph + "\n" + kParagraph, {850, 215 - scroll_, 680, 800},
         {.size = 18, .lineSpacing = 10}, kInk, 0);
    painter.PopClip();

    Placement turned = ToDevice({120.5f, 520.5f, 160, 160});
    turned.degreesClockwise = -12;
    turned.pivot = {turned.rect.x + turned.rect.width / 2, turned.rect.y + turned.rect.height / 2};
    painter.DrawTexture(*frame_, {0, 0, 48, 48}, turned, {1, 1, 1, 1});
    Text(painter, "小字 11：寨中人口 42，粮 118，柴 35。", {360, 540, 700, 24}, {.size = 11}, kInk, 0);
    Text(painter, "中字 14：民心 60，秩序 55，恐慌 12。", {360, 570, 700, 24}, {.size = 14}, kInk, 0);
    Text(painter, "大字 48 描边", {360, 610, 900, 70}, {.weight = FontWeight::Bold, .size = 48}, kGold, 3);
  }

 private:
  Placement ToDevice(Rect canvas) const {
    return Flat({canvas.x * scale_, canvas.y * scale_, canvas.width * scale_, canvas.height * scale_});
  }

  void NineSlice(Painter& painter, Rect canvas, Color tint) const {
    const Rect r = ToDevice(canvas).rect;
    const float border = 14 * scale_;
    const float xs[]{r.x, r.x + border, r.x + r.width - border, r.x + r.width};
    const float ys[]{r.y, r.y + border, r.y + r.height - border, r.y + r.height};
    const float sources[]{0, 14, 34, 48};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const Rect source{sources[column], sources[row], sources[column + 1] - sources[column],
                          sources[row + 1] - sources[row]};
        painter.DrawTexture(*frame_, source,
                            Flat({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}), tint);
      }
    }
  }

  void Text(Painter& painter, const std::string& text, Rect canvas, TextStyle style, Color color, float outline) const {
    if (text_ == nullptr) return;
    const TextLayout layout = text_->Layout(text, style, canvas.width, canvas.height, scale_);
    TextPaint paint;
    paint.color = color;
    paint.outlineColor = {0.2f, 0.08f, 0.02f, 1};
    paint.outlineWidth = outline;
    painter.DrawText(layout, {canvas.x * scale_, canvas.y * scale_}, paint, -1);
  }

  const TextEngine* text_;
  TextureRef frame_;
  Vec2 size_;
  float scale_ = 1;
  float scroll_ = 0;
};

}  // namespace
}  // namespace Tollvane

int main() {
  try {
    Tollvane::WindowHost host({.fillDesktop = true});
    Tollvane::Gallery gallery(host.GetPainter(), host.Text());
    host.Run(gallery);
  } catch (const Tollvane::Error& error) {
    std::fprintf(stderr, "widget_gallery: %s\n", error.what());
    return 1;
  }
  return 0;
}
