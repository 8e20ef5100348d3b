#include "platform/host/sdl_painter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/error.h"
#include "core/utf8.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/line_breaking.h"

namespace Tollvane {

namespace {

class SdlTexture : public Texture {
 public:
  explicit SdlTexture(SDL_Texture* texture) : texture_(texture) {
    SDL_QueryTexture(texture, nullptr, nullptr, &width_, &height_);
  }
  ~SdlTexture() override { SDL_DestroyTexture(texture_); }
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  SDL_Texture* Handle() const { return texture_; }
  /// The pixels were replaced: frames that drew the old ones are not this picture's any more.
  void Changed() const { PixelsChanged(); }

 private:
  SDL_Texture* texture_;
  int width_ = 0, height_ = 0;
};

/// A texture drawn into by the renderer, with the picture of the size last drawn into it kept on the side: a
/// video sends one picture after another of the same size.
class SdlStreamingTexture final : public SdlTexture {
 public:
  using SdlTexture::SdlTexture;
  ~SdlStreamingTexture() override {
    if (picture_ != nullptr) SDL_DestroyTexture(picture_);
  }
  SdlStreamingTexture(const SdlStreamingTexture&) = delete;
  SdlStreamingTexture& operator=(const SdlStreamingTexture&) = delete;

  /// The side texture for pictures of this size, made anew when the size changes; null when it cannot be made.
  SDL_Texture* PictureOf(SDL_Renderer& renderer, int width, int height) {
    if (picture_ != nullptr && width == pictureWidth_ && height == pictureHeight_) return picture_;
    if (picture_ != nullptr) SDL_DestroyTexture(picture_);
    picture_ = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    pictureWidth_ = width;
    pictureHeight_ = height;
    if (picture_ != nullptr) {
      SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(picture_, SDL_ScaleModeLinear);
    }
    return picture_;
  }

 private:
  SDL_Texture* picture_ = nullptr;
  int pictureWidth_ = 0, pictureHeight_ = 0;
};

/// The largest rectangle of the picture's proportions that fits the target, centred in it.
SDL_Rect FitCentred(int width, int height, int targetWidth, int targetHeight) {
  const double scale = std::min(static_cast<double>(targetWidth) / width, static_cast<double>(targetHeight) / height);
  const int w = static_cast<int>(std::lround(width * scale));
  const int h = static_cast<int>(std::lround(height * scale));
  return {(targetWidth - w) / 2, (targetHeight - h) / 2, w, h};
}

Uint8 Byte(float component) {
  return static_cast<Uint8>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

/// Each edge on its own device pixel: neighbours that share an edge in canvas units share it here, whatever their
/// positions and sizes round to.
SDL_FRect SnapEdges(const Rect& r) {
  const float left = std::round(r.x);
  const float top = std::round(r.y);
  return {left, top, std::round(r.x + r.width) - left, std::round(r.y + r.height) - top};
}

SDL_Rect SourcePixels(const Rect& r) {
  const int left = static_cast<int>(std::lround(r.x));
  const int top = static_cast<int>(std::lround(r.y));
  return {left, top, static_cast<int>(std::lround(r.x + r.width)) - left,
          static_cast<int>(std::lround(r.y + r.height)) - top};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool Drawn(char32_t c) {
  return !Utf8::IsWhiteSpace(c) && !IsLineBreakCharacter(c) && c >= 0x20;
}

// Outlines are kept to quarter pixels so that a few widths serve every size.
int OutlineOf(const TextPaint& paint, float scale) {
  if (paint.outlineWidth <= 0 || paint.outlineColor.a <= 0) return 0;
  return std::max(16, static_cast<int>(std::lround(paint.outlineWidth * scale * 4)) * 16);
}

// The texture of turned fills. Larger than one texel, so that a clip through it keeps a part to draw.
constexpr int kWhiteSize = 16;

struct GlyphQuad {
  int page = 0;
  SDL_Rect source;
  SDL_FRect target;
};

SDL_Texture* NewTexture(SDL_Renderer& renderer, int width, int height, SDL_ScaleMode scaling) {
  SDL_Texture* texture =
      SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) throw Error(ErrorKind::Unsupported, std::string("Cannot make a texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, scaling);
  return texture;
}

TextureRef FromSurface(SDL_Renderer& renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer, surface);
  SDL_FreeSurface(surface);
  if (texture == nullptr) throw Error(ErrorKind::Unsupported, std::string("Cannot make a texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(texture);
}

}  // namespace

struct SdlPainter::State {
  explicit State(SDL_Renderer& target) : renderer(target) {}

  SDL_Renderer& renderer;
  std::unique_ptr<GlyphCache> glyphs;
  std::vector<SDL_Texture*> pages;
  SDL_Texture* white = nullptr;
  std::vector<Rect> clips;
  Color cleared{0, 0, 0, 1};
  SDL_Texture* kept = nullptr;
  int keptWidth = 0, keptHeight = 0;

  void DropKept() {
    if (kept != nullptr) SDL_DestroyTexture(kept);
    kept = nullptr;
  }

  /// The kept picture at the drawable's size and in its pixel format (any format the renderer draws into when
  /// that one cannot be had), made anew when the size changed; null when the renderer cannot keep one.
  SDL_Texture* KeptOfSize(int width, int height) {
    if (kept != nullptr && width == keptWidth && height == keptHeight) return kept;
    DropKept();
    SDL_Window* window = SDL_RenderGetWindow(&renderer);
    const Uint32 format = window != nullptr ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    kept = SDL_CreateTexture(&renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (kept == nullptr) {
      kept = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    }
    if (kept == nullptr) return nullptr;
    // Laid down texel for pixel, in place of what is under it.
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept, SDL_ScaleModeNearest);
    keptWidth = width;
    keptHeight = height;
    return kept;
  }

  bool ClippedAway() const { return !clips.empty() && (clips.back().width <= 0 || clips.back().height <= 0); }

  void ApplyClip() {
    if (clips.empty()) {
      SDL_RenderSetClipRect(&renderer, nullptr);
      return;
    }
    const SDL_Rect pixels = SourcePixels(clips.back());
    SDL_RenderSetClipRect(&renderer, &pixels);
  }

  void Copy(SDL_Texture* texture, const SDL_Rect& source, const Placement& where, Color tint) {
    if (ClippedAway() || tint.a <= 0) return;
    const SDL_FRect target = SnapEdges(where.rect);
    if (target.w <= 0 || target.h <= 0) return;
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(tint.a));
    if (where.degreesClockwise == 0) {
      SDL_RenderCopyF(&renderer, texture, &source, &target);
      return;
    }
    const SDL_FPoint centre{where.pivot.x - target.x, where.pivot.y - target.y};
    SDL_RenderCopyExF(&renderer, texture, &source, &target, where.degreesClockwise, &centre, SDL_FLIP_NONE);
  }

  /// The quads of the visible glyphs, rasterised into the cache as needed.
  std::vector<GlyphQuad> Quads(const TextLayout& layout, Vec2 origin, int visibleCount, int outline64) {
    std::vector<GlyphQuad> quads;
    const float left = std::round(origin.x);
    const float top = std::round(origin.y);
    for (const LaidOutGlyph& glyph : layout.Glyphs()) {
      if (visibleCount >= 0 && glyph.characterIndex >= visibleCount) break;
      if (!Drawn(glyph.codePoint)) continue;
      const GlyphImage image = glyphs->Find(glyph.codePoint, layout.Weight(), layout.DeviceSize(), outline64);
      if (image.Empty()) continue;
      const float penX = left + std::round(glyph.x * layout.Scale());
      const float baseline = top + std::round(glyph.baseline * layout.Scale());
      quads.push_back({.page = image.page,
                       .source = {image.x, image.y, image.width, image.height},
                       .target = {penX + static_cast<float>(image.left), baseline + static_cast<float>(image.top),
                                  static_cast<float>(image.width), static_cast<float>(image.height)}});
    }
    return quads;
  }

  /// Sends the rows of the glyph pages that changed since the last upload.
  void UploadPages() {
    std::vector<Uint32> pixels;
    for (int page = 0; page < glyphs->PageCount(); ++page) {
      if (page == static_cast<int>(pages.size())) {
        pages.push_back(NewTexture(renderer, GlyphCache::kPageSize, GlyphCache::kPageSize, SDL_ScaleModeNearest));
      }
      const DirtyRows rows = glyphs->TakeDirtyRows(page);
      if (rows.top >= rows.bottom) continue;
      const std::uint8_t* coverage =
          glyphs->PageCoverage(page) + static_cast<std::ptrdiff_t>(rows.top) * GlyphCache::kPageSize;
      pixels.resize(static_cast<std::size_t>(rows.bottom - rows.top) * GlyphCache::kPageSize);
      std::transform(coverage, coverage + pixels.size(), pixels.begin(),
                     [](std::uint8_t alpha) { return (Uint32{alpha} << 24) | 0x00FFFFFFu; });
      const SDL_Rect area{0, rows.top, GlyphCache::kPageSize, rows.bottom - rows.top};
      SDL_UpdateTexture(pages[static_cast<std::size_t>(page)], &area, pixels.data(),
                        GlyphCache::kPageSize * static_cast<int>(sizeof(Uint32)));
    }
  }

  void DrawQuads(const std::vector<GlyphQuad>& quads, Color color, const Placement& where) {
    for (const GlyphQuad& quad : quads) {
      SDL_Texture* page = pages[static_cast<std::size_t>(quad.page)];
      SDL_SetTextureColorMod(page, Byte(color.r), Byte(color.g), Byte(color.b));
      SDL_SetTextureAlphaMod(page, Byte(color.a));
      if (where.degreesClockwise == 0) {
        SDL_RenderCopyF(&renderer, page, &quad.source, &quad.target);
        continue;
      }
      // Every glyph turns about the box's pivot, so the line turns as one piece.
      const SDL_FPoint centre{where.pivot.x - quad.target.x, where.pivot.y - quad.target.y};
      SDL_RenderCopyExF(&renderer, page, &quad.source, &quad.target, where.degreesClockwise, &centre, SDL_FLIP_NONE);
    }
  }

  /// Glyphs are sampled texel for pixel; a turned text is smoothed instead. What was drawn before is sent first,
  /// so that the change reaches only what follows.
  void FilterPages(SDL_ScaleMode scaling) {
    SDL_RenderFlush(&renderer);
    for (SDL_Texture* page : pages)
      SDL_SetTextureScaleMode(page, scaling);
  }
};

SdlPainter::SdlPainter(SDL_Renderer& renderer, const TextEngine* text) : state_(std::make_unique<State>(renderer)) {
  if (text != nullptr) state_->glyphs = std::make_unique<GlyphCache>(text->Faces());
  state_->white = NewTexture(renderer, kWhiteSize, kWhiteSize, SDL_ScaleModeNearest);
  const std::vector<Uint32> white(kWhiteSize * kWhiteSize, 0xFFFFFFFFu);
  SDL_UpdateTexture(state_->white, nullptr, white.data(), kWhiteSize * static_cast<int>(sizeof(Uint32)));
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
}

SdlPainter::~SdlPainter() {
  state_->DropKept();
  for (SDL_Texture* page : state_->pages)
    SDL_DestroyTexture(page);
  SDL_DestroyTexture(state_->white);
}

TextureRef SdlPainter::LoadTexture(const std::string& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) throw Error(ErrorKind::Io, "Cannot read the picture " + path + ": " + IMG_GetError());
  return FromSurface(state_->renderer, surface);
}

TextureRef SdlPainter::DecodeTexture(std::string_view bytes) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = stream == nullptr ? nullptr : IMG_Load_RW(stream, 1);
  if (surface == nullptr) throw Error(ErrorKind::Format, std::string("A picture does not decode: ") + IMG_GetError());
  return FromSurface(state_->renderer, surface);
}

TextureRef SdlPainter::MakeTexture(int width, int height, std::span<const std::uint32_t> argb) {
  auto texture = std::make_shared<SdlTexture>(NewTexture(state_->renderer, width, height, SDL_ScaleModeLinear));
  UpdateTexture(*texture, argb);
  return texture;
}

void SdlPainter::UpdateTexture(const Texture& texture, std::span<const std::uint32_t> argb) {
  const auto* ours = dynamic_cast<const SdlTexture*>(&texture);
  const auto pixels = static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height());
  if (ours == nullptr || argb.size() < pixels) return;
  SDL_UpdateTexture(ours->Handle(), nullptr, argb.data(), texture.Width() * static_cast<int>(sizeof(std::uint32_t)));
  ours->Changed();
}

TextureRef SdlPainter::MakeStreamingTexture(int width, int height) {
  SDL_Renderer& renderer = state_->renderer;
  SDL_Texture* handle = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (handle == nullptr) throw Error(ErrorKind::Unsupported, std::string("Cannot make a texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  auto texture = std::make_shared<SdlStreamingTexture>(handle);
  SDL_Texture* previous = SDL_GetRenderTarget(&renderer);
  SDL_SetRenderTarget(&renderer, handle);
  SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
  SDL_RenderClear(&renderer);
  SDL_SetRenderTarget(&renderer, previous);
  state_->ApplyClip();
  return texture;
}

void SdlPainter::DrawPicture(Texture& texture, int width, int height, std::span<const std::uint8_t> rgba) {
  auto* ours = dynamic_cast<SdlStreamingTexture*>(&texture);
  if (ours == nullptr || width <= 0 || height <= 0) return;
  if (rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return;
  SDL_Renderer& renderer = state_->renderer;
  SDL_Texture* picture = ours->PictureOf(renderer, width, height);
  if (picture == nullptr) return;
  SDL_UpdateTexture(picture, nullptr, rgba.data(), width * 4);
  SDL_Texture* previous = SDL_GetRenderTarget(&renderer);
  SDL_SetRenderTarget(&renderer, ours->Handle());
  SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
  SDL_RenderClear(&renderer);
  const SDL_Rect fitted = FitCentred(width, height, ours->Width(), ours->Height());
  SDL_RenderCopy(&renderer, picture, nullptr, &fitted);
  ours->Changed();
  SDL_SetRenderTarget(&renderer, previous);
  // Changing the target forgets the clip; a picture drawn between two clipped draws must not lose theirs.
  state_->ApplyClip();
}

void SdlPainter::Clear(Color color) {
  state_->cleared = color;
  state_->clips.clear();
  state_->ApplyClip();
  SDL_SetRenderDrawColor(&state_->renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_RenderClear(&state_->renderer);
}

bool SdlPainter::BeginKeeping(bool fresh) {
  SDL_Renderer& renderer = state_->renderer;
  if (!fresh && !HoldsKept()) return false;
  const Vec2 size = Size();
  SDL_Texture* kept = state_->KeptOfSize(static_cast<int>(size.x), static_cast<int>(size.y));
  if (kept == nullptr || SDL_SetRenderTarget(&renderer, kept) != 0) return false;
  if (fresh) {
    const Color c = state_->cleared;
    SDL_SetRenderDrawColor(&renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(&renderer);
  }
  // Changing the target forgets the clip.
  state_->ApplyClip();
  return true;
}

void SdlPainter::EndKeeping() {
  SDL_SetRenderTarget(&state_->renderer, nullptr);
  state_->ApplyClip();
}

bool SdlPainter::HoldsKept() const {
  const Vec2 size = Size();
  return state_->kept != nullptr && state_->keptWidth == static_cast<int>(size.x) &&
         state_->keptHeight == static_cast<int>(size.y);
}

void SdlPainter::DrawKept() {
  if (state_->kept == nullptr) return;
  SDL_RenderSetClipRect(&state_->renderer, nullptr);
  const SDL_Rect whole{0, 0, state_->keptWidth, state_->keptHeight};
  SDL_RenderCopy(&state_->renderer, state_->kept, &whole, &whole);
  state_->ApplyClip();
}

void SdlPainter::DropKept() {
  state_->DropKept();
}

Vec2 SdlPainter::Size() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(&state_->renderer, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlPainter::Fill(const Placement& where, Color color) {
  if (where.degreesClockwise != 0) {
    state_->Copy(state_->white, {0, 0, kWhiteSize, kWhiteSize}, where, color);
    return;
  }
  if (state_->ClippedAway() || color.a <= 0) return;
  // A rectangle of its own rather than a stretched texture: the software renderer loses a stretched copy that
  // a clip cuts through.
  const SDL_FRect target = SnapEdges(where.rect);
  SDL_SetRenderDrawColor(&state_->renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_RenderFillRectF(&state_->renderer, &target);
}

void SdlPainter::DrawTexture(const Texture& texture, const Rect& source, const Placement& where, Color tint) {
  const auto* ours = dynamic_cast<const SdlTexture*>(&texture);
  if (ours == nullptr) return;
  state_->Copy(ours->Handle(), SourcePixels(source), where, tint);
}

void SdlPainter::DrawText(const TextLayout& layout, const Placement& where, const TextPaint& paint, int visibleCount) {
  if (state_->glyphs == nullptr || state_->ClippedAway() || paint.color.a <= 0) return;
  const int outline64 = OutlineOf(paint, layout.Scale());
  std::vector<GlyphQuad> outlines;
  std::vector<GlyphQuad> fills;
  // When the cache starts over while this text fills it, the quads found before point at glyphs let go: find
  // them again in the fresh cache.
  for (int generation = -1; generation != state_->glyphs->Generation();) {
    generation = state_->glyphs->Generation();
    const Vec2 origin{where.rect.x, where.rect.y};
    if (outline64 > 0) outlines = state_->Quads(layout, origin, visibleCount, outline64);
    fills = state_->Quads(layout, origin, visibleCount, 0);
  }
  state_->UploadPages();
  const bool turned = where.degreesClockwise != 0;
  if (turned) state_->FilterPages(SDL_ScaleModeLinear);
  // Outlines first, all of them, so that no stroke lies over the neighbouring glyph's fill.
  state_->DrawQuads(outlines, paint.outlineColor, where);
  state_->DrawQuads(fills, paint.color, where);
  if (turned) state_->FilterPages(SDL_ScaleModeNearest);
}

void SdlPainter::PushClip(const Rect& deviceRect) {
  const SDL_FRect snapped = SnapEdges(deviceRect);
  Rect clip{snapped.x, snapped.y, std::max(0.0f, snapped.w), std::max(0.0f, snapped.h)};
  if (!state_->clips.empty()) clip = Intersect(state_->clips.back(), clip);
  state_->clips.push_back(clip);
  state_->ApplyClip();
}

void SdlPainter::PopClip() {
  if (!state_->clips.empty()) state_->clips.pop_back();
  state_->ApplyClip();
}

}  // namespace Tollvane
