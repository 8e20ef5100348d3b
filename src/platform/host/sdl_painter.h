#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/text_layout.h"
#include "platform/ui/kept_picture.h"
#include "platform/ui/painter.h"
#include "platform/ui/streaming_texture.h"

struct SDL_Renderer;

namespace Tollvane {

/// The Painter over an SDL renderer: a window's or a software surface's. Every edge is rounded to a device pixel
/// on its own, so slices that meet in canvas units meet on the device too; glyphs come from the glyph cache and
/// are drawn one texel to one pixel. Its kept picture has the drawable's own pixel format, so that what is drawn
/// into it and laid down again is what would have been drawn on the drawable.
class SdlPainter final : public Painter, public StreamingTextures, public KeptPicture {
 public:
  /// `text` may be null when no font could be read: text is then not drawn.
  SdlPainter(SDL_Renderer& renderer, const TextEngine* text);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  /// A texture from a picture file (PNG, WebP, JPEG). Throws Error{Io} when it cannot be read or decoded.
  TextureRef LoadTexture(const std::string& path);
  /// A texture from the bytes of a picture file. Throws Error{Format} when they do not decode.
  TextureRef DecodeTexture(std::string_view bytes);

  /// A texture of `width` x `height` pixels, each 0xAARRGGBB, rows top down; for pictures made in code.
  TextureRef MakeTexture(int width, int height, std::span<const std::uint32_t> argb);
  /// Replaces the pixels of a texture that MakeTexture made, as a video does each frame.
  void UpdateTexture(const Texture& texture, std::span<const std::uint32_t> argb);

  TextureRef MakeStreamingTexture(int width, int height) override;
  /// Draws on the renderer: call it between frames, not while the UI is being drawn.
  void DrawPicture(Texture& texture, int width, int height, std::span<const std::uint8_t> rgba) override;

  /// Clears the drawable to a colour and forgets every clip: the start of a frame.
  void Clear(Color color);

  bool BeginKeeping(bool fresh) override;
  void EndKeeping() override;
  bool HoldsKept() const override;
  void DrawKept() override;
  /// Also when the renderer lost what its textures held.
  void DropKept() override;

  Vec2 Size() const override;
  void Fill(const Placement& where, Color color) override;
  void DrawTexture(const Texture& texture, const Rect& source, const Placement& where, Color tint) override;
  void DrawText(const TextLayout& layout, const Placement& where, const TextPaint& paint, int visibleCount) override;
  void PushClip(const Rect& deviceRect) override;
  void PopClip() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Tollvane
