/*
 * Plays the character window in a running game by tapping its parts and reading back captions,
 * images and state. Buttons and texts are found by their path under the window, so renaming a
 * template object breaks these tests. A state edited before the window opens is simply shown; one
 * edited afterwards has to be published before the texts are read again.
 */
#include "ui/panels/character/character_window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/graphic.h"
#include "ui/panels/played_day.h"

namespace Tollvane {
namespace {

constexpr std::string_view kWindow = "Window/CharacterWindow/";

std::string At(std::string_view part) {
  return std::string(kWindow) + std::string(part);
}

struct CharacterWindowTest : PlayedDay, ::testing::Test {
  // Searches by name below the window, so it finds the image wherever it hangs; the path drops the
  // prefix's final slash to name the window itself. It throws if the object or its Image is
  // absent, so callers always get a usable reference.
  const Image& Portrait() const {
    const GameObject* image = Part(kWindow.substr(0, kWindow.size() - 1)).FindDescendant("PortraitImage");
    if (!image || !image->GetComponent<Image>()) throw std::runtime_error("no portrait image");
    return *image->GetComponent<Image>();
  }
};

TEST_F(CharacterWindowTest, PagingByTapSelectsTheFirstOfTheNewPage) {
  StartTheDay();
  Roster(13);
  CharacterWindow& window = Open<CharacterWindow>();
  ASSERT_TRUE(Tap(At("CharacterButton3")));
  EXPECT_EQ(window.SelectedIndex(), 3);
  ASSERT_TRUE(Tap(At("NextButton")));
  EXPECT_EQ(window.PageStart(), 6);
  EXPECT_EQ(window.SelectedIndex(), 6);
  ASSERT_TRUE(Tap(At("NextButton")));
  EXPECT_EQ(window.PageStart(), 12);
  EXPECT_EQ(window.SelectedIndex(), 12);
  // Thirteen people fill two pages of six and leave one for the third, so the first button alone
  // has someone to show and there is no next page.
  EXPECT_TRUE(Part(At("CharacterButton0")).ActiveSelf());
  EXPECT_FALSE(Part(At("CharacterButton1")).ActiveSelf());
  EXPECT_FALSE(ButtonAt(At("NextButton")).Interactable());
  ASSERT_TRUE(Tap(At("PrevButton")));
  EXPECT_EQ(window.SelectedIndex(), 6);
}

TEST_F(CharacterWindowTest, ARevealedPersonGoesByTrueNameAndShowsAFaceInTheFrame) {
  StartTheDay();
  Roster(2);
  State().activeCharacters[0].revealed = true;
  Open<CharacterWindow>();
  const RuntimeCharacter& first = State().activeCharacters[0];
  const RuntimeCharacter& second = State().activeCharacters[1];
  // The 2 is for the "> " of the selected row. Lengths are in bytes on both sides, so the UTF-8
  // names are cut at the right place.
  EXPECT_EQ(Caption(At("CharacterButton0")).substr(0, 2 + first.trueName.size()), "> " + first.trueName);
  EXPECT_EQ(Caption(At("CharacterButton1")).substr(0, second.alias.size()), second.alias);
  EXPECT_NE(TextAt(At("BodyText")).find(first.alias + " / " + first.trueName), std::string::npos);

  const Image& portrait = Portrait();
  ASSERT_TRUE(portrait.sprite);
  EXPECT_TRUE(portrait.Enabled());
  EXPECT_EQ(portrait.Owner().Parent(), &Part(At("PortraitFrame")));
  // Fitted inside the frame's 220 x 260 less the margin, keeping the picture's shape.
  const Vec2 size = RectAt(At("PortraitFrame/PortraitImage")).sizeDelta;
  // 92% of the frame is 202.4 by 239.2; the 0.01 allows for float rounding.
  EXPECT_LE(size.x, 220 * 0.92f + 0.01f);
  EXPECT_LE(size.y, 260 * 0.92f + 0.01f);
  EXPECT_NEAR(size.x / size.y, portrait.sprite->rect.width / portrait.sprite->rect.height, 1e-3);
}

TEST_F(CharacterWindowTest, ATalkByTapSpendsADayActionAndAnEmptyRosterHasNobodyToTalkTo) {
  StartTheDay();
  Roster(1);
  Open<CharacterWindow>();
  const int slot = State().timeSlot;
  ASSERT_TRUE(ButtonAt(At("TalkButton")).Interactable());
  EXPECT_NE(Caption(At("TalkButton")), "交谈");  // a hint of how the talk may go
  ASSERT_TRUE(Tap(At("TalkButton")));
  EXPECT_EQ(State().timeSlot, slot + 1);

  State().activeCharacters.clear();
  // The roster was emptied behind the window's back, so the change is announced here before the
  // captions are read.
  game.App().Game().PublishStateChanged(false);
  EXPECT_EQ(Caption(At("TalkButton")), "交谈");
  EXPECT_FALSE(ButtonAt(At("TalkButton")).Interactable());
  EXPECT_FALSE(Part(At("CharacterButton0")).ActiveSelf());
  const std::string body = TextAt(At("BodyText"));
  EXPECT_NE(body.find("寨中还没有可派的人。"), std::string::npos);
  EXPECT_NE(body.find("关注凡人"), std::string::npos);
  EXPECT_TRUE(Portrait().sprite);  // the ordinary youth stands in
}

}  // namespace
}  // namespace Tollvane
