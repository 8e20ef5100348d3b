/*
 * Checks what a built database answers: Get calls throw an error that names the missing id, while
 * Find and TryGet calls return null. Other tests add repeated or blank records to the fixture and
 * capture the warnings logged while the database is built, then look at which record won. Several
 * checks compare addresses, to show that lookups lead into the database's own lists.
 */
#include "data/design_database.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/log.h"
#include "support/fixture_config.h"

namespace Tollvane {
namespace {

// Passes only if the lookup throws an Error with both the MissingId kind and the exact text. When
// nothing is thrown, the failure is recorded and the test goes on, so the remaining lookups are
// still tried.
template <class Lookup>
void ExpectMissing(Lookup lookup, const std::string& message) {
  try {
    lookup();
    ADD_FAILURE() << "expected " << message;
  } catch (const Error& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::MissingId);
    EXPECT_EQ(std::string(error.what()), message);
  }
}

TEST(DesignDatabase, LookupsFindIndexedRecordsAndNameMissingIds) {
  const TollvaneDesignDatabase db = Fixtures::MakeSmallDatabase();
  EXPECT_EQ(db.GetCharacter("character.zu_ti").trueName, "祖逖");
  EXPECT_EQ(db.GetJob("rest").label, "休息");
  EXPECT_EQ(db.GetItem("item.hunter_bow_team").label, "猎弓");
  EXPECT_EQ(db.GetCraftRecipe("recipe.bow").label, "制弓");
  EXPECT_EQ(db.GetEvent("event.first_rain").phase, "night");
  EXPECT_EQ(db.GetJudgement("judge.warehouse_theft").title, "粮仓失窃");
  ASSERT_NE(db.TryGetJudgement("judge.warehouse_theft"), nullptr);
  EXPECT_EQ(db.TryGetJudgement("judge.none"), nullptr);
  EXPECT_EQ(db.TryGetJudgement(""), nullptr);
  // Comparing addresses shows that the lookup hands out the list's own element and not a copy.
  EXPECT_EQ(db.FindCharacter("character.tao_kan"), &db.Characters()[1]);
  EXPECT_EQ(db.FindCharacter("character.nobody"), nullptr);
  EXPECT_EQ(db.FindJob("hunt"), &db.Jobs()[2]);
  EXPECT_EQ(db.FindItem(""), nullptr);
  EXPECT_EQ(db.FindWorkScene("field"), &db.WorkScenes()[0]);
  EXPECT_EQ(db.FindWorkScene("wall"), nullptr);

  ExpectMissing([&] { db.GetCharacter("character.nobody"); }, "Missing character id: character.nobody");
  // Ids are case-sensitive: the capital C alone makes this one missing.
  ExpectMissing([&] { db.GetCharacter("Character.zu_ti"); }, "Missing character id: Character.zu_ti");
  ExpectMissing([&] { db.GetJob(""); }, "Missing job id: ");
  ExpectMissing([&] { db.GetItem("item.x"); }, "Missing item id: item.x");
  ExpectMissing([&] { db.GetCraftRecipe("recipe.x"); }, "Missing craft recipe id: recipe.x");
  ExpectMissing([&] { db.GetEvent("event.x"); }, "Missing event id: event.x");
  ExpectMissing([&] { db.GetJudgement("judge.x"); }, "Missing judgement id: judge.x");
}

TEST(DesignDatabase, FirstRecordOfAnIdWinsAndEveryRecordStaysListed) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  config.characterRoster.push_back({.id = "character.zu_ti", .trueName = "冒名者"});
  // An id of two spaces counts as no id. The record gets a warning and cannot be looked up by id,
  // yet it stays in the list.
  config.characterRoster.push_back({.id = "  ", .trueName = "无名"});
  // The repeated recipe id is resolved to the first record without a warning; the expected log has
  // two lines, both about characters.
  config.craftRecipes.push_back({.id = "recipe.bow", .label = "又一张弓"});
  // The capture has to exist before FromConfig runs, because the warnings are logged during that
  // call.
  LogCapture log;
  const TollvaneDesignDatabase db = TollvaneDesignDatabase::FromConfig(config, "test");
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Tollvane config has duplicate character id: character.zu_ti",
                                      "Tollvane config has character without id."}));
  EXPECT_EQ(db.GetCharacter("character.zu_ti").trueName, "祖逖");
  // Two characters of the fixture plus the two added above make 4.
  EXPECT_EQ(db.Characters().size(), 4u);
  EXPECT_EQ(db.GetCraftRecipe("recipe.bow").label, "制弓");
}

// Copies keep their indexes pointing into their own lists.
TEST(DesignDatabase, CopyLooksUpItsOwnRecords) {
  const TollvaneDesignDatabase original = Fixtures::MakeSmallDatabase();
  const TollvaneDesignDatabase copy = original;
  // If the copy had kept the original's indexes, this lookup would return a record of the
  // original's list and the addresses would differ.
  EXPECT_EQ(&copy.GetJob("farm"), &copy.Jobs()[0]);
}

TEST(DesignDatabase, UiTextFallsBackUnlessConfiguredNonEmpty) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  // The second "a" is dropped, and so is the entry whose key is an ideographic space, which counts
  // as blank. Unlike the roster, this table does not keep rejected entries: 4 - 2 leaves 2.
  config.uiText = {{.key = "a", .text = "甲"},
                   {.key = "a", .text = "乙"},
                   {.key = "empty", .text = ""},
                   {.key = "\u3000", .text = "丙"}};
  LogCapture log;
  const TollvaneDesignDatabase db = TollvaneDesignDatabase::FromConfig(config, "test");
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"Tollvane config has duplicate ui text key: a",
                                                                    "Tollvane config has ui text without key."}));
  EXPECT_EQ(db.GetUiText("a", "备用"), "甲");
  // A key that is configured with empty text behaves like a missing key, so the caller's fallback
  // is used.
  EXPECT_EQ(db.GetUiText("empty", "备用"), "备用");
  EXPECT_EQ(db.GetUiText("missing", "备用"), "备用");
  EXPECT_EQ(db.GetUiText(""), "");
  EXPECT_EQ(db.UiText().size(), 2u);
}

TEST(DesignDatabase, UnseenCharactersSkipThePresentAndTheIdless) {
  TollvaneDesignConfig config = Fixtures::MakeSmallConfig();
  config.characterRoster.push_back({.trueName = "无名"});
  const TollvaneDesignDatabase db = TollvaneDesignDatabase::FromConfig(config, "test");
  const auto all = db.GetUnseenCharacters({});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->id, "character.zu_ti");
  EXPECT_EQ(all[1]->id, "character.tao_kan");
  // An id that is not in the roster does no harm among those present; only zu_ti is taken out.
  const std::vector<std::string> present{"character.zu_ti", "character.other"};
  const auto unseen = db.GetUnseenCharacters(present);
  ASSERT_EQ(unseen.size(), 1u);
  EXPECT_EQ(unseen[0]->id, "character.tao_kan");
}

TEST(DesignDatabase, OpVocabularies) {
  // The counts and the end entries pin both lists, so adding an op means changing this test as
  // well.
  EXPECT_EQ(TollvaneDesignDatabase::SupportedConditionOps().size(), 17u);
  EXPECT_EQ(TollvaneDesignDatabase::SupportedEffectOps().size(), 22u);
  EXPECT_EQ(TollvaneDesignDatabase::SupportedConditionOps().front(), "character_present");
  EXPECT_EQ(TollvaneDesignDatabase::SupportedEffectOps().back(), "resolve_final_raid");
}

}  // namespace
}  // namespace Tollvane
