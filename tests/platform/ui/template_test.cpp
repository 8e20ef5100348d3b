/*
 * Turns a JSON description of a UI into a tree of objects in two stages. Parse checks the text and
 * throws a Format error for a bad template before anything is built; Instantiate then creates the
 * nodes under a parent and asks the SpriteSource for images. A missing sprite is therefore no
 * parse error: it shows up only at Instantiate, as a warning. A parsed template can be
 * instantiated repeatedly.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/log.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "ui_fixture.h"

namespace Tollvane {
namespace {

// A popup that combines the features the first test looks at. CloseButton uses the style Carved
// but also has an image colour of its own, so style and node must be merged key by key inside
// "image", not block by block. BodyScroll names its content and viewport by paths that start at
// its own node, and its body begins inactive.
constexpr std::string_view kPopup = R"({
  "styles": {
    "Carved": {
      "image": {"sprite": "Art/UI/button", "type": "sliced", "color": [0.38, 0.7, 0.41]},
      "button": {"colors": {"pressed": [0.5, 0.5, 0.5, 1]}, "fadeDuration": 0.05}
    }
  },
  "root": {
    "name": "GainPopupWindow",
    "rect": {"anchors": [0, 0, 1, 1]},
    "children": [
      {"name": "Panel", "rect": {"anchors": [0.2, 0.1, 0.8, 0.9]}, "image": {"color": [1, 0.9, 0.8, 1]},
       "canvasGroup": {"alpha": 0.5},
       "children": [
        {"name": "TitleText", "rect": {"anchors": [0.06, 0.84, 0.75, 0.98]},
         "text": {"text": "入夜点名", "size": 25, "bold": true, "alignX": "center", "overflow": "ellipsis",
                  "autoSize": [16, 25], "raycastTarget": false}},
        {"name": "CloseButton", "style": "Carved", "rect": {"anchors": [0.38, 0.065, 0.62, 0.155]},
         "image": {"color": [0.9, 0.2, 0.2, 1]},
         "children": [{"name": "Label", "rect": {"anchors": [0, 0, 1, 1]}, "text": {"text": "关闭"}}]},
        {"name": "BodyScroll", "rect": {"anchors": [0.06, 0.2, 0.94, 0.8]},
         "scrollView": {"content": "Viewport/BodyText", "viewport": "Viewport", "sensitivity": 24},
         "children": [{"name": "Viewport", "rect": {"anchors": [0, 0, 1, 1]}, "mask": true,
                       "image": {"color": [1, 1, 1, 0]},
                       "children": [{"name": "BodyText", "active": false, "rect": {"anchors": [0, 1, 1, 1],
                                     "pivot": [0.5, 1], "sizeDelta": [0, 240]}, "text": {},
                                     "fitter": {"vertical": "preferred"}}]}]}
      ]}
    ]
  }
})";

// Knows a single path and answers others with null, so a test reaches the missing-sprite branch
// just by naming another path. The paths asked for are kept in order.
class Sprites : public SpriteSource {
 public:
  SpriteRef LoadSprite(std::string_view path) override {
    asked.emplace_back(path);
    if (path != "Art/UI/button") return nullptr;
    return std::make_shared<Sprite>(Sprite{std::make_shared<FakeTexture>(64, 64), {0, 0, 64, 64}, {8, 8, 8, 8}});
  }
  std::vector<std::string> asked;
};

TEST(UiTemplate, BuildsTheTreeWithStylesUnderTheNodesOwnKeys) {
  UiFixture ui;
  Sprites sprites;
  const UiTemplate popup = UiTemplate::Parse(kPopup, "UI/GainPopupWindow");
  GameObject& root = popup.Instantiate(ui.scene, &ui.canvas, &sprites);
  EXPECT_EQ(root.Name(), "GainPopupWindow");
  ASSERT_NE(root.Find("Panel/TitleText"), nullptr);
  const Text* title = Must(root.Find("Panel/TitleText")).GetComponent<Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetText(), "入夜点名");
  // The template's boolean "bold" arrives as a font weight.
  EXPECT_EQ(title->Style().weight, FontWeight::Bold);
  EXPECT_EQ(title->Style().overflow, TextOverflow::Ellipsis);
  EXPECT_TRUE(title->Style().autoSize);
  EXPECT_FALSE(title->raycastTarget);

  GameObject* close = &Must(root.Find("Panel/CloseButton"));
  const Image* face = &Must(close->GetComponent<Image>());
  EXPECT_EQ(face->color, (Color{0.9f, 0.2f, 0.2f, 1})) << "the node's colour over the style's";
  // The node's "image" block sets nothing but the colour, so sprite and type must survive from the
  // style.
  EXPECT_EQ(face->type, ImageType::Sliced) << "the style's type stays";
  ASSERT_NE(face->sprite, nullptr);
  EXPECT_EQ(Must(close->GetComponent<Button>()).colors.pressed, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Must(Must(close->Find("Label")).GetComponent<Text>()).GetText(), "关闭");

  auto* scroll = Must(root.Find("Panel/BodyScroll")).GetComponent<ScrollView>();
  GameObject* body = &Must(root.Find("Panel/BodyScroll/Viewport/BodyText"));
  // The path "Viewport/BodyText" has been resolved to the object of this very instance, and it is
  // found even though that node is inactive.
  EXPECT_TRUE(scroll->content.Is(body->GetComponent<RectTransform>()));
  EXPECT_FALSE(body->ActiveSelf());
  EXPECT_NE(Must(root.Find("Panel/BodyScroll/Viewport")).GetComponent<RectMask>(), nullptr);
  EXPECT_FLOAT_EQ(Must(Must(root.Find("Panel")).GetComponent<CanvasGroup>()).alpha, 0.5f);

  // The template is const and holds no tie to the first tree, so a second call builds a separate
  // one beside it.
  GameObject& second = popup.Instantiate(ui.scene, &ui.canvas, &sprites);
  EXPECT_NE(&second, &root);
  EXPECT_EQ(ui.canvas.ChildCount(), 2);
}

TEST(UiTemplate, AMissingSpriteLeavesAFlatColourAndAWarning) {
  UiFixture ui;
  Sprites sprites;
  // Must exist before Instantiate, because Parse is given no sprite source and the warning can
  // only come later.
  LogCapture log;
  const UiTemplate plain = UiTemplate::Parse(
      R"({"root": {"name": "Band", "image": {"sprite": "Art/UI/none", "color": [1, 0, 0]}}})", "UI/Band");
  GameObject& band = plain.Instantiate(ui.scene, &ui.canvas, &sprites);
  EXPECT_EQ(Must(band.GetComponent<Image>()).sprite, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Art/UI/none"));
}

// A template that must be refused, paired with a piece of the expected message. Matching a piece
// leaves the surrounding wording free to change.
struct BadCase {
  const char* json;
  const char* fragment;  // the message must contain it
};

TEST(UiTemplate, ABadTemplateNamesTheFileAndTheNode) {
  // Nodes are named by their path from the root, with ? standing in for a missing name, as in
  // 'A/?'. The JSON that breaks off has no node to name, so it checks the file name alone. For the
  // numbers, 1e39 fits a double but exceeds a float's maximum of about 3.4e38, 1e10 exceeds a
  // 32-bit int's 2147483647, and 2.5 is in range but not whole.
  const BadCase cases[] = {
      {R"({"root": {"name": "A", "children": [{"name": "B", "imag": {}}]}})", "node 'A/B': unknown key \"imag\""},
      {R"({"root": {"name": "A", "children": [{"name": "B", "text": {"size": "big"}}]}})",
       "node 'A/B': \"text\" \"size\" must be a number, not string"},
      {R"({"root": {"name": "A", "style": "Missing"}})", "node 'A': unknown style \"Missing\""},
      {R"({"root": {"name": "A", "children": [{"rect": {}}]}})", "node 'A/?': a node needs a \"name\""},
      {R"({"root": {"name": "A", "rect": {"anchors": [0, 1]}}})", "\"anchors\" must be a list of 4 numbers"},
      {R"({"root": {"name": "A", "text": {"alignX": "middle"}}})", "must be one of left, center, right"},
      {R"({"root": {"name": "A", "scrollView": {"content": "Nope"}}})", "names no child \"Nope\""},
      {R"({"root": {"name": "A", "image": {"colour": [1, 1, 1]}}})", "unknown key \"colour\" in \"image\""},
      {R"({"styles": {"S": {"name": "x"}}, "root": {"name": "A"}})", "style \"S\": unknown key \"name\""},
      {R"({"root": {"name": "A",)", "UI/Broken"},
      // Numbers that no float or int can hold, whose casts would be undefined.
      {R"({"root": {"name": "A", "rect": {"rotation": 1e39}}})", "\"rect\" \"rotation\" is beyond the range"},
      {R"({"root": {"name": "A", "rect": {"anchors": [0, 0, 1e300, 1]}}})", "\"anchors\" is beyond the range"},
      {R"({"root": {"name": "A", "canvas": {"sortingOrder": 1e10}}})", "\"sortingOrder\" must be a whole number"},
      {R"({"root": {"name": "A", "canvas": {"sortingOrder": 2.5}}})", "\"sortingOrder\" must be a whole number"},
  };
  for (const BadCase& c : cases) {
    try {
      UiTemplate::Parse(c.json, "UI/Broken");
      // Reached only when Parse did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const Error& error) {
      EXPECT_EQ(error.Kind(), ErrorKind::Format);
      const std::string message = error.what();
      // Searching backwards from position 0 can match only at the very start, so this tests for a
      // prefix: the message must open with the file name.
      EXPECT_EQ(message.rfind("UI/Broken", 0), 0u) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace Tollvane
