// Every kind of widget that the screens use, on one page of the real UI tree in a real window: for looking at
// the sharpness of text and at the joins of sliced pictures at any window size. Closing the window ends it.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/error.h"
#include "platform/host/scene_client.h"
#include "platform/host/sprite_files.h"
#include "platform/host/window_host.h"
#include "platform/scene/scene.h"
#include "platform/storage/storage_folders.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace Tollvane {
namespace {

constexpr Color kPaper{0.93f, 0.88f, 0.78f, 1};
constexpr Color kInk{0.24f, 0.12f, 0.04f, 1};
// A pale tone close to the paper's own, so both labels that use it, Title and Large, also pass an
// outline width to AddText.
constexpr Color kGold{0.98f, 0.86f, 0.55f, 1};

// One string mixes Chinese, full-width punctuation, digits, a long dotted Latin word and a piece
// in angle brackets. The wrapping, ellipsis, auto-size, truncation, scrolling and typewriter
// samples share it, so their results can be compared directly.
constexpr const char* kParagraph =
    "城门外又来了人，有老有小，背着铺盖，说是从北边逃难来的。阿笙低声道：“收下他们，粮食 -6，民心 +2。”"
    "贺半策却摇头——“<人口 -1> 的账，今晚就要算。”Tollvane.RedKey.FirstForbiddenDeathSeen.v2 -> 记下。";

/// A carved frame of 48 x 48 pixels whose 14-pixel border is meant to stay unstretched.
std::vector<std::uint32_t> FramePicture() {
  std::vector<std::uint32_t> pixels(48 * 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      // Distance in pixels to the nearest side, 0 on the outermost ring. The bands end at 2, 5 and
      // 7, so the carving is 7 pixels wide and lies wholly inside the 14-pixel border.
      const int edge = std::min(std::min(x, y), std::min(47 - x, 47 - y));
      std::uint32_t colour = 0xFFF3E4C0u;
      if (edge < 2) {
        colour = 0xFF3A1E0Au;
      } else if (edge < 5) {
        colour = 0xFF9A5A24u;
      } else if (edge < 7) {
        colour = 0xFFE8C47Au;
      }
      // Rounded corners: transparent outside a radius of 6 pixels.
      const int cx = std::min(x, 47 - x);
      const int cy = std::min(y, 47 - y);
      // Runs after the bands, since it overwrites their colour. Pixel (1, 1) gives 25 + 25 = 50,
      // over 36, and is cleared; pixel (2, 2) gives 16 + 16 = 32 and stays.
      if (cx < 6 && cy < 6 && (6 - cx) * (6 - cx) + (6 - cy) * (6 - cy) > 36) colour = 0;
      pixels[static_cast<std::size_t>(y * 48 + x)] = colour;
    }
  }
  return pixels;
}

/// Builds the page: one call a widget, as the screens do.
class GalleryPage {
 public:
  // The sprites are all fetched here and held by reference count. The scene is kept by reference
  // and must outlive the page, while the loader and painter are not kept.
  GalleryPage(Scene& scene, SpriteFiles& sprites, SdlPainter& painter) : scene_(scene) {
    // The game's own pieces when the assets are there, a frame drawn here when they are not.
    const SpriteRef drawn = std::make_shared<Sprite>(Sprite{.texture = painter.MakeTexture(48, 48, FramePicture()),
                                                            .rect = {0, 0, 48, 48},
                                                            .border = {14, 14, 14, 14},
                                                            .pixelsPerUnit = 100});
    // An empty result from the loader becomes the drawn frame, so the panel, card and button
    // sprites are not empty afterwards.
    auto load = [&](std::string_view path, const SpriteRef& otherwise) {
      SpriteRef sprite = sprites.Load(path);
      return sprite ? sprite : otherwise;
    };
    panel_ = load("Tollvane/Art/UI/ui_paper_panel", drawn);
    card_ = load("Tollvane/Art/UI/ui_paper_card", drawn);
    button_ = load("Tollvane/Art/UI/ui_button_carved", drawn);
    portrait_ = sprites.Load("Tollvane/Art/Portraits/Guides/guide_asheng");
  }

  // Sets status_ and typed_, which the button listeners follow without a null check, so it has to
  // finish before input reaches the scene. The listeners also hold this page's address, so the
  // page must stay in place while buttons can be pressed.
  void Build() {
    GameObject& canvas = scene_.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = 100;
    canvas.AddComponent<CanvasScaler>();
    scene_.CreateObject("EventSystem").AddComponent<EventSystem>();
    Box(canvas, "Paper", {0, 0, 1, 1}).color = kPaper;

    GameObject& panel = Frame(canvas, "TextPanel", {0.02f, 0.47f, 0.48f, 0.97f}, panel_).Owner();
    AddText(panel, "Title", {0.04f, 0.84f, 0.96f, 0.97f}, "棠溪垒 · 第三日 清晨",
            {.weight = FontWeight::Bold, .size = 32, .alignX = TextAlignX::Center}, kGold, 2);
    AddText(panel, "Body", {0.04f, 0.45f, 0.96f, 0.82f}, kParagraph, {.size = 17, .lineSpacing = 20});
    AddText(panel, "Ellipsis", {0.04f, 0.27f, 0.48f, 0.42f}, kParagraph,
            {.size = 15, .overflow = TextOverflow::Ellipsis});
    AddText(panel, "AutoSize", {0.52f, 0.27f, 0.96f, 0.42f}, kParagraph,
            {.size = 20, .autoSize = true, .autoSizeMin = 8, .autoSizeMax = 20});
    AddText(panel, "Right", {0.04f, 0.15f, 0.96f, 0.24f}, "右对齐的一行：恐慌 +8，民心 -6",
            {.size = 16, .alignX = TextAlignX::Right});
    AddText(panel, "Truncate", {0.04f, 0.04f, 0.96f, 0.13f}, kParagraph,
            {.size = 16, .wrap = false, .overflow = TextOverflow::Truncate});

    const char* labels[]{"点名入夜", "去寨门看看", "再等等"};
    for (int i = 0; i < 3; ++i) {
      // Each button is 0.145 wide on a step of 0.157, leaving a gap of 0.012. The third runs from
      // 0.834 to 0.979, just inside the 0.98 edge of the status line below.
      const float left = 0.52f + static_cast<float>(i) * 0.157f;
      Button& button = AddButton(canvas, labels[i], {left, 0.88f, left + 0.145f, 0.955f});
      // The last button shows the disabled look; it still gets a listener like the others.
      if (i == 2) button.SetInteractable(false);
      // The index is captured by value because the loop variable is gone by the time a press
      // arrives.
      button.AddListener([this, i] { Pressed(i); });
    }
    status_ = &AddText(canvas, "Status", {0.52f, 0.82f, 0.98f, 0.87f}, "轻点上面的按钮。",
                       {.size = 15, .alignY = TextAlignY::Middle});

    BuildScrollView(canvas);
    BuildLowerRow(canvas);
  }

 private:
  // The Rect here holds two corners as fractions of the parent, not a position and a size: its
  // width and height fields carry the far corner. {0.52, 0.45, 0.98, 0.8} therefore spans 0.46 by
  // 0.35 of the parent.
  Image& Box(GameObject& parent, const std::string& name, Rect anchors) {
    GameObject& node = parent.AddChild(name);
    node.AddComponent<RectTransform>().SetAnchors(anchors.x, anchors.y, anchors.width, anchors.height);
    return node.AddComponent<Image>();
  }

  Image& Frame(GameObject& parent, const std::string& name, Rect anchors, const SpriteRef& sprite) {
    Image& image = Box(parent, name, anchors);
    image.sprite = sprite;
    image.type = ImageType::Sliced;
    return image;
  }

  // The given style replaces the label's whole style, so whatever a caller leaves out takes
  // TextStyle's default rather than an earlier value.
  Text& AddText(GameObject& parent, const std::string& name, Rect anchors, const std::string& text, TextStyle style,
                Color color = kInk, float outline = 0) {
    GameObject& node = parent.AddChild(name);
    node.AddComponent<RectTransform>().SetAnchors(anchors.x, anchors.y, anchors.width, anchors.height);
    Text& label = node.AddComponent<Text>();
    label.SetText(text);
    label.EditStyle() = style;
    label.color = color;
    label.outlineWidth = outline;
    label.outlineColor = {0.2f, 0.08f, 0.02f, 1};
    // Labels stay out of pointer hits, so a tap on a caption, which covers its whole button, goes
    // to the button's image.
    label.raycastTarget = false;
    return label;
  }

  // The label serves both as the node's name and as the caption.
  Button& AddButton(GameObject& parent, const std::string& label, Rect anchors) {
    Image& image = Frame(parent, label, anchors, button_);
    image.color = {0.62f, 0.8f, 0.6f, 1};
    Button& button = image.Owner().AddComponent<Button>();
    AddText(image.Owner(), "Label", {0, 0, 1, 1}, label,
            {.weight = FontWeight::Bold, .size = 20, .alignX = TextAlignX::Center, .alignY = TextAlignY::Middle});
    return button;
  }

  // Nests three nodes: the card frame with the ScrollView, a viewport that clips, and the text
  // that moves inside it.
  void BuildScrollView(GameObject& canvas) {
    Image& frame = Frame(canvas, "BodyScroll", {0.52f, 0.45f, 0.98f, 0.8f}, card_);
    ScrollView& scroll = frame.Owner().AddComponent<ScrollView>();
    Image& viewport = Box(frame.Owner(), "Viewport", {0.03f, 0.06f, 0.97f, 0.94f});
    // Zero alpha lets the card show through; the viewport is there for its rectangle and its mask.
    viewport.color = {1, 1, 1, 0};
    viewport.Owner().AddComponent<RectMask>();
    Text& body = AddText(viewport.Owner(), "BodyText", {0, 1, 1, 1},
                         std::string(kParagraph) + "\n\n" + kParagraph + "\n\n" + kParagraph, {.size = 18});
    auto& rect = *body.Owner().GetComponent<RectTransform>();
    // The anchors pin the text to the viewport's top edge at full width, and a pivot on its own
    // top edge makes added height extend downwards.
    rect.pivot = {0.5f, 1};
    // Zero width means exactly the anchored width. The 240 is a starting height, which the fitter
    // below replaces with the text's preferred height.
    rect.sizeDelta = {0, 240};
    body.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    scroll.content = rect;
    scroll.viewport = *viewport.Owner().GetComponent<RectTransform>();
    scroll.scrollSensitivity = 24;
  }

  void BuildLowerRow(GameObject& canvas) {
    // A turned frame, and a portrait that keeps its aspect.
    Image& turned = Frame(canvas, "Turned", {0.04f, 0.1f, 0.14f, 0.28f}, card_);
    turned.Owner().GetComponent<RectTransform>()->rotation = 12;
    if (portrait_) {
      Image& portrait = Box(canvas, "Portrait", {0.17f, 0.03f, 0.3f, 0.42f});
      portrait.sprite = portrait_;
      portrait.preserveAspect = true;
    }
    // A faded group and a popup on a canvas of its own order, drawn over what follows it in the tree.
    GameObject& faded = Frame(canvas, "Faded", {0.32f, 0.05f, 0.5f, 0.25f}, card_).Owner();
    faded.AddComponent<CanvasGroup>().alpha = 0.5f;
    AddText(faded, "Label", {0.08f, 0.1f, 0.92f, 0.9f}, "半透明的一组：民心 60，秩序 55。", {.size = 15});
    // Lies within the faded card's area but is a child of the canvas, so the group's alpha of 0.5
    // does not reach it.
    Text& stamp =
        AddText(canvas, "CrisisMarkText", {0.34f, 0.12f, 0.48f, 0.2f}, "人心将散",
                {.weight = FontWeight::Bold, .size = 28, .alignX = TextAlignX::Center}, {0.7f, 0.1f, 0.05f, 1});
    stamp.Owner().GetComponent<RectTransform>()->rotation = -9;

    GameObject& popup = Frame(canvas, "Popup", {0.56f, 0.04f, 0.96f, 0.4f}, panel_).Owner();
    auto& popupCanvas = popup.AddComponent<Canvas>();
    // Without this the nested canvas would take its order from the page's canvas, 100, instead of
    // its own 200.
    popupCanvas.overrideSorting = true;
    popupCanvas.sortingOrder = 200;
    typed_ = &AddText(popup, "Typed", {0.05f, 0.35f, 0.95f, 0.92f}, kParagraph, {.size = 16});
    AddText(popup, "Small", {0.05f, 0.2f, 0.95f, 0.32f}, "小字 11：寨中人口 42，粮 118，柴 35。", {.size = 11});
    AddText(popup, "Large", {0.05f, 0.02f, 0.95f, 0.2f}, "大字 描边", {.weight = FontWeight::Bold, .size = 40}, kGold,
            3);
    // Needs typed_, set just above; the first run of the typewriter starts with the page.
    Retype();
  }

  // The index counts from 0 and the message from 1, so the first button reports 1. Each press also
  // restarts the popup's typing.
  void Pressed(int which) {
    status_->SetText("按下了第 " + std::to_string(which + 1) + " 个按钮。");
    Retype();
  }

  // The typewriter of the popups: every character visible after a linear run.
  void Retype() {
    // The character count comes out of the layout, so the layout is brought up to date before it
    // is read.
    typed_->ForceLayout();
    const int count = typed_->RenderedCount();
    typed_->maxVisibleCharacters = 0;
    // The duration grows with the count, which keeps the pace the same for any text: 100
    // characters take 1.8 seconds.
    TweenVisibleCharacters(*typed_, 0, count, static_cast<float>(count) * 0.018f);
  }

  Scene& scene_;
  SpriteRef panel_;
  SpriteRef card_;
  SpriteRef button_;
  SpriteRef portrait_;
  Text* status_ = nullptr;
  Text* typed_ = nullptr;
};

}  // namespace
}  // namespace Tollvane

int main() {
  try {
    // Declared first and so destroyed last: the text engine and the painter used below belong to
    // it.
    Tollvane::WindowHost host({.fillDesktop = true});
    // Must come before Build, which already lays out text when it starts the typewriter.
    Tollvane::Text::UseEngine(host.Text());
    const Tollvane::Resources resources(
        Tollvane::RealFileSystem(),
        Tollvane::FindAssetsFolder(Tollvane::CurrentExecutable(), "tollvane") / "resources");
    Tollvane::SpriteFiles sprites(resources, host.GetPainter());
    Tollvane::Scene scene;
    Tollvane::GalleryPage page(scene, sprites, host.GetPainter());
    page.Build();
    Tollvane::SceneClient client(scene);
    host.Run(client);
  } catch (const Tollvane::Error& error) {
    std::fprintf(stderr, "widget_gallery: %s\n", error.what());
    return 1;
  }
  return 0;
}
