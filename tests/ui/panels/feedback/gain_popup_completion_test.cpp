/*
 * Checks how a sparse popup template is filled up with the parts the window needs, on a bare scene
 * without the game. The fixture builds a minimal panel, and Complete runs the completion over it
 * with the same part and banter records each time. The tests then inspect the resulting tree:
 * names and order of children, anchors, layers, text styles and rotations. Completion has to be
 * repeatable, so parts that are already there are found and kept instead of being built again.
 */
#include "ui/panels/feedback/gain_popup_completion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/panels/feedback/gain_popup_banter.h"
#include "ui/panels/kit/screen_parts.h"
#include "ui/panels/kit/widgets.h"

namespace Tollvane {
namespace {

// Destroyed children are skipped because a node can still be listed under its parent after it was
// destroyed. The names come back in child order, so comparing two lists checks the order as well
// as the set.
std::vector<std::string> ChildNames(const GameObject& parent) {
  std::vector<std::string> names;
  for (int i = 0; i < parent.ChildCount(); ++i) {
    if (!parent.Child(i).Destroyed()) names.push_back(parent.Child(i).Name());
  }
  return names;
}

/// A popup template with only the four parts the popup cannot do without, outside any running frame.
struct CompletionTest : ::testing::Test {
  Scene scene;
  // The order of these members matters: they are initialised from top to bottom, the root needs
  // the scene, and the panel needs the root.
  GameObject& root = AddNode(scene.CreateObject("Canvas"), "GainPopupWindow", {});
  GameObject& panel = AddNode(root, "Panel", {});
  GainPopupParts parts;
  GuideBanter banter;

  CompletionTest() {
    scene.SetFlags({.running = false});
    AddImage(panel, "Header", {}, {});
    AddText(panel, "TitleText", {}, {});
    AddButton(panel, "CloseButton", {}, "确认");
  }
  void Complete() { CompleteGainPopupTemplate(panel, parts, banter, nullptr); }
};

TEST_F(CompletionTest, TheFourRequiredPartsAreEnoughAndASecondOpeningBuildsNothingMore) {
  Complete();
  const std::vector<std::string> expected{"Header",
                                          "TitleText",
                                          "CloseButton",
                                          "BodyScroll",
                                          "AftertasteText",
                                          "AssignmentActionButton",
                                          "PrimaryActionButton",
                                          "GuideBanter",
                                          "ToneBadge",
                                          "FocusLine",
                                          "QueueHintText",
                                          "CornerTL",
                                          "CornerTR",
                                          "CornerBL",
                                          "CornerBR"};
  EXPECT_EQ(ChildNames(panel), expected);
  EXPECT_NE(panel.Find("BodyScroll/Viewport/BodyText"), nullptr);
  EXPECT_NE(panel.Find("GuideBanter/SubjectLineText"), nullptr);
  EXPECT_NE(panel.Find("GuideBanter/StrategistPortrait"), nullptr);
  // Optional parts are built inactive; until a popup has content for them they must not show.
  EXPECT_FALSE(RequirePart(panel, "GuideBanter").ActiveSelf());
  EXPECT_FALSE(RequirePart(panel, "PrimaryActionButton").ActiveSelf());
  // The second run must find everything by name. A part it failed to find would appear twice in
  // the list, and the block's own children are compared for the same reason.
  Complete();
  EXPECT_EQ(ChildNames(panel), expected);
  EXPECT_EQ(ChildNames(RequirePart(panel, "GuideBanter")),
            (std::vector<std::string>{"AshengPortrait", "StrategistPortrait", "AshengNameText", "StrategistNameText",
                                      "ListenAshengButton", "ListenSubjectButton", "ListenStrategistButton",
                                      "AshengLineText", "SubjectLineText", "StrategistLineText"}));
}

TEST_F(CompletionTest, ALooseBodyMovesIntoABuiltViewportAnchoredToTheTop) {
  // The text lies directly under the panel and the scroll node is bare, so completion has to build
  // the viewport and then move the existing text into it. The words must survive the move, and the
  // old path must no longer find anything.
  AddText(panel, "BodyText", {0.1f, 0.1f, 0.9f, 0.9f}, {}, "正文");
  GameObject& scroll = AddNode(panel, "BodyScroll", {});
  AddNode(panel, "ToneAura", {});
  Complete();
  EXPECT_EQ(RequirePart<Text>(panel, "BodyScroll/Viewport/BodyText").GetText(), "正文");
  EXPECT_EQ(panel.Find("BodyText"), nullptr);
  // This node is removed by the completion, not merely hidden.
  EXPECT_EQ(panel.Find("ToneAura"), nullptr);
  const RectTransform& rect = RequirePart<RectTransform>(panel, "BodyScroll/Viewport/BodyText");
  // Anchors from (0, 1) to (1, 1) span the viewport's width along its top edge, and the pivot sits
  // on that edge too. Text that grows taller therefore extends downwards and its first line stays
  // in place.
  EXPECT_EQ(rect.anchorMin, (Vec2{0, 1}));
  EXPECT_EQ(rect.anchorMax, (Vec2{1, 1}));
  EXPECT_EQ(rect.pivot, (Vec2{0.5f, 1}));
  EXPECT_EQ(rect.sizeDelta.y, 240);
  EXPECT_NE(FindPart<RectMask>(scroll, "Viewport"), nullptr);
  const Image& catcher = RequirePart<Image>(scroll, "Viewport");
  // Alpha 0 keeps the image invisible, but as a raycast target it can still receive the pointer
  // over gaps between the letters.
  EXPECT_EQ(catcher.color, (Color{1, 1, 1, 0}));
  EXPECT_TRUE(catcher.raycastTarget);
  // Compared by address: the scroll view must move this very rect and not a copy or a leftover
  // one.
  EXPECT_EQ(RequirePart<ScrollView>(panel, "BodyScroll").content.Get(), &rect);
}

/// Every sprite asked for is there.
class EverySprite final : public SpriteSource {
 public:
  // A lookup never fails here, so a null sprite found in a test means that none was assigned.
  SpriteRef LoadSprite(std::string_view) override { return std::make_shared<Sprite>(); }
};

TEST_F(CompletionTest, ABuiltButtonHasItsLayersInOrderAndAFoundOneIsLeftAlone) {
  EverySprite sprites;
  Button& built = FindOrCreateActionButton(panel, "Made", "去看看", {0.38f, 0.7f, 0.41f, 1}, &sprites);
  EXPECT_EQ(ChildNames(built.Owner()),
            (std::vector<std::string>{"ButtonBottomShade", "ButtonEdge", "ButtonTopLight", "Label"}));
  EXPECT_NE(RequirePart<Image>(panel, "Made").sprite, nullptr) << "the face is the carved board";
  // The skin recolours the layers from the base colour as it applies; what the button itself gives them is a
  // plain image each, with no sprite.
  for (std::string_view name : {"ButtonBottomShade", "ButtonEdge", "ButtonTopLight"}) {
    const Image& layer = RequirePart<Image>(built.Owner(), name);
    EXPECT_EQ(layer.sprite, nullptr) << name << " is a plain coloured image";
    EXPECT_FALSE(layer.raycastTarget) << name;
  }
  EXPECT_EQ(LabelOf(built.Owner()), "去看看");
  // Label, colour and sprite source all differ from the first call. The same button comes back and
  // still reads "去看看", so these arguments matter when the button is built and not when it is
  // found.
  Button& again = FindOrCreateActionButton(panel, "Made", "别的", {1, 0, 0, 1}, nullptr);
  EXPECT_EQ(&again, &built);
  EXPECT_EQ(LabelOf(built.Owner()), "去看看");
}

TEST_F(CompletionTest, TheGuidesNamesAreCentredUnderTheirPortraits) {
  Complete();
  for (std::string_view name : {"GuideBanter/AshengNameText", "GuideBanter/StrategistNameText"}) {
    const TextStyle& style = RequirePart<Text>(panel, name).Style();
    EXPECT_EQ(style.alignX, TextAlignX::Center) << name;
    EXPECT_EQ(style.alignY, TextAlignY::Middle) << name;
  }
}

TEST_F(CompletionTest, CornersTurnIntoTheirOwnCorners) {
  Complete();
  // One corner drawing serves all four places through quarter turns, with the top left as the
  // unturned one.
  const std::vector<std::pair<std::string, float>> turns{
      {"CornerTL", 0}, {"CornerTR", -90}, {"CornerBL", 90}, {"CornerBR", 180}};
  for (const auto& [name, degrees] : turns) {
    EXPECT_EQ(RequirePart<RectTransform>(panel, name).rotation, degrees) << name;
  }
  // The image array follows the order TL, TR, BL, BR, which puts the bottom right at index 3.
  EXPECT_EQ(parts.cornerImages[3].Get(), &RequirePart<Image>(panel, "CornerBR"));
}

}  // namespace
}  // namespace Tollvane
