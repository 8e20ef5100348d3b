// What the engine layer costs: starting the headless host, laying out and rasterising text, drawing a frame.

#include <benchmark/benchmark.h>

#include "platform/host/headless_host.h"
#include "platform/text/font_faces.h"
#include "platform/text/text_layout.h"

namespace Tollvane {
namespace {

// Laid out by both PageClient and LayoutParagraph, so changing this text shifts the figures of
// FullFrame and LayoutParagraph together.
constexpr const char* kParagraph =
    "城门外又来了人，有老有小，背着铺盖，说是从北边逃难来的。阿笙低声道：“收下他们，粮食 -6，民心 +2。”"
    "贺半策却摇头——“<人口 -1> 的账，今晚就要算。”";

class PageClient final : public FrameClient {
 public:
  // The text is laid out once, here, so the frames that are timed later pay for drawing it and not
  // for breaking it into lines.
  explicit PageClient(const TextEngine& text) : layout_(text.Layout(kParagraph, {.size = 17}, 680, 200, 1)) {}
  void Resize(Vec2 size) override { size_ = size; }
  void Pointer(const PointerInput&) override {}
  void Wheel(Vec2, float) override {}
  void Back() override {}
  void Advance(double) override {}
  double SecondsUntilDue() const override { return 0; }
  void Draw(Painter& painter) override {
    painter.Fill({.rect = {0, 0, size_.x, size_.y}, .degreesClockwise = 0, .pivot = {}}, {0.93f, 0.88f, 0.78f, 1});
    TextPaint paint;
    paint.color = {0.24f, 0.12f, 0.04f, 1};
    // The boxes start at y = 40, 140 and so on to 740 and are 200 high, so each overlaps the next
    // by 100.
    for (int i = 0; i < 8; ++i)
      painter.DrawText(
          layout_, {.rect = {40, 40.0f + 100.0f * static_cast<float>(i), 680, 200}, .degreesClockwise = 0, .pivot = {}},
          paint, -1);
  }

 private:
  TextLayout layout_;
  Vec2 size_;
};

void HeadlessStart(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the loop, so each iteration times the host's destruction as well as its
    // construction.
    HeadlessHost host(1600, 900);
    benchmark::DoNotOptimize(host.Text());
  }
}
BENCHMARK(HeadlessStart)->Unit(benchmark::kMillisecond);

void FullFrame(benchmark::State& state) {
  HeadlessHost host(1600, 900);
  // The page's layout comes from the host's text engine; declared after the host, the page is
  // destroyed before it.
  PageClient page(*host.Text());
  host.Start(page);
  // One frame is drawn untimed, which keeps work that only a first frame needs out of the figures.
  host.DrawFrame();
  for (auto _ : state)
    benchmark::DoNotOptimize(host.DrawFrame());
}
BENCHMARK(FullFrame)->Unit(benchmark::kMillisecond);

void LayoutParagraph(benchmark::State& state) {
  const TextEngine text(SystemFontPath(FontWeight::Regular), SystemFontPath(FontWeight::Bold));
  // The benchmark's argument is a switch: 0 keeps the size at 17, 1 lets the layout choose between
  // 8 and 30.
  const TextStyle style{.size = 17, .autoSize = state.range(0) != 0, .autoSizeMin = 8, .autoSizeMax = 30};
  for (auto _ : state)
    benchmark::DoNotOptimize(text.Layout(kParagraph, style, 680, 80, 1.5f));
}
BENCHMARK(LayoutParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void RasteriseGlyph(benchmark::State& state) {
  const FontFaces faces(SystemFontPath(FontWeight::Regular), SystemFontPath(FontWeight::Bold));
  const PixelSize64 size = static_cast<PixelSize64>(state.range(0)) * 64;
  const int outline = static_cast<int>(state.range(1));
  // The character moves on with each iteration, so the figure is an average over different glyphs
  // and not one glyph repeated.
  char32_t c = U'一';
  for (auto _ : state)
    benchmark::DoNotOptimize(faces.Rasterise(c++, FontWeight::Regular, size, outline));
}
// Sizes in device pixels, outlines in 1/64 pixel: small text is hinted, large text is not.
BENCHMARK(RasteriseGlyph)->Args({17, 0})->Args({40, 0})->Args({17, 2 * 64})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tollvane

BENCHMARK_MAIN();
