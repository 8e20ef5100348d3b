/*
 * Checks how the arrival system deals the cards of a day, words them, and applies the decision to
 * accept or reject one. A Deck ties a database, a seeded random source and the system together;
 * Generate fills state.pendingArrivals, and Accept or Reject then takes a card out of that list
 * and changes characters, population, metrics or outside factions. Several tests also count random
 * draws, because an extra or missing draw shifts the results of all later ones from the same
 * source. Where a chance must pass or fail, the seed is searched for by its first draw.
 */
#include "systems/arrival_system.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/random.h"
#include "data/design_database.h"
#include "runtime/game_state.h"
#include "support/draws.h"

namespace Tollvane {
namespace {

using Fixtures::Draw;

// The true name and the alias are both built from the id with different prefixes, so a test can
// tell which of them a card shows. The id is used three times and therefore copied, not moved.
CharacterDef Character(std::string id, std::string tier, std::string impression = "") {
  CharacterDef character{
      .id = id, .trueName = "真名" + id, .implementationTier = std::move(tier), .alias = "化名" + id};
  character.publicFirstImpression = std::move(impression);
  return character;
}

ArrivalTemplateDef Template(std::string id, PopulationDelta delta) {
  return {.id = std::move(id), .label = "一户人家", .populationDelta = delta, .initialDescription = "他们来了。"};
}

// The roster has one character of each tier, which lets tests separate the early days, when the
// core tier alone may come, from later ones. A count of nullopt leaves the daily rule unset, and
// an empty template list leads to the plain refugee card.
TollvaneDesignConfig Config(std::optional<ArrivalCountDef> count, std::vector<ArrivalTemplateDef> templates) {
  TollvaneDesignConfig config;
  config.characterRoster = {Character("character.zu_ti", "core"), Character("character.tao_kan", "support")};
  config.arrivalDeckRules =
      ArrivalDeckRules{.dailyArrivalCount = count, .ordinaryRefugeeTemplates = std::move(templates)};
  return config;
}

// The metrics 50, 50 and 20 are the starting point for the numbers expected when groups are turned
// away. Population starts at zero, so later totals show just what the decisions added.
GameState Day(int day) {
  GameState state;
  state.day = day;
  state.metrics = {.morale = 50, .order = 50, .panic = 20};
  state.EnsureCollections();
  return state;
}

// Members are constructed in the order they are declared, and arrivals is built from database and
// random, so it must stay below both. The seed is kept beside the generator because counting the
// draws needs the starting seed as well as the generator's present state.
struct Deck {
  explicit Deck(TollvaneDesignConfig config, std::uint32_t withSeed = 7)
      : database(TollvaneDesignDatabase::FromConfig(std::move(config), "test")), seed(withSeed), random(withSeed) {}

  TollvaneDesignDatabase database;
  std::uint32_t seed;
  Random random;
  ArrivalSystem arrivals{database, random};
};

TEST(ArrivalDeck, DayOneAlwaysDealsACoreCharacterWithoutAChanceDraw) {
  Deck deck(Config(ArrivalCountDef{.min = 2, .max = 3}, {Template("ordinary.hu_youth", {.maleAdult = 1})}));
  GameState state = Day(1);
  const std::vector<ArrivalCard> cards = deck.arrivals.Generate(state);

  // Day 1 deals the maximum of 3: one character and two ordinary cards.
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0].id, "arrival.character.zu_ti");
  EXPECT_TRUE(cards[0].isHistorical);
  // The card shows the alias, not the true name.
  EXPECT_EQ(cards[0].displayName, "化名character.zu_ti");
  EXPECT_FALSE(cards[0].populationDelta.has_value());
  EXPECT_EQ(cards[0].riskHint, "此人看不透，先观察岗位表现。");
  // The number at the end is the card's position in the deal, counted from 0. The character holds
  // position 0, so the ordinary cards start at 1.
  EXPECT_EQ(cards[1].id, "arrival.ordinary.hu_youth.1");
  EXPECT_EQ(cards[2].id, "arrival.ordinary.hu_youth.2");
  // Generate returns the cards and also stores them in the state, where the later decision looks
  // for them.
  EXPECT_EQ(state.pendingArrivals, cards);
  // The pick among one candidate and one template draw per ordinary card: three draws, no chance.
  EXPECT_EQ(Fixtures::DrawsMade(deck.random, deck.seed), 3);
}

TEST(ArrivalDeck, CardCountFollowsTheDayAndTheRules) {
  struct Case {
    std::optional<ArrivalCountDef> count;
    int day;
    std::size_t cards;
  };
  // Days 1 and 2 take the maximum and day 3 takes the minimum, so {2, 4} gives 4, 4, 2. The result
  // never falls below one card: a maximum of -1 on day 1 and a minimum of -3 on day 9 both give 1.
  // Without a rule the count is 3, early or late.
  for (const Case& c :
       {Case{ArrivalCountDef{.min = 2, .max = 4}, 1, 4}, Case{ArrivalCountDef{.min = 2, .max = 4}, 2, 4},
        Case{ArrivalCountDef{.min = 2, .max = 4}, 3, 2}, Case{ArrivalCountDef{.min = 0, .max = -1}, 1, 1},
        Case{ArrivalCountDef{.min = -3, .max = 5}, 9, 1}, Case{std::nullopt, 1, 3}, Case{std::nullopt, 9, 3}}) {
    Deck deck(Config(c.count, {}));
    GameState state = Day(c.day);
    EXPECT_EQ(deck.arrivals.Generate(state).size(), c.cards) << "day " << c.day;
  }
}

TEST(ArrivalDeck, ACharacterAloneCanFillTheDay) {
  // With a single place on day 1 the character takes it, and the template is left unused.
  Deck deck(Config(ArrivalCountDef{.min = 1, .max = 1}, {Template("ordinary.hu_youth", {})}));
  GameState state = Day(1);
  const std::vector<ArrivalCard> cards = deck.arrivals.Generate(state);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_TRUE(cards[0].isHistorical);
}

// Day 5: one chance draw, then (when it passes) the pick, then the ordinary cards.
TEST(ArrivalDeck, LaterDaysDrawTheChanceOfACharacter) {
  // Draw{s, 0} is the first number that seed s yields. Searching for a seed by that number pins
  // the outcome of the day 5 chance of 0.45 without relying on a hand-picked seed.
  const std::uint32_t lucky = Fixtures::FindSeed([](std::uint32_t s) { return Draw{s, 0}.AsDouble() <= 0.45; });
  const std::uint32_t unlucky = Fixtures::FindSeed([](std::uint32_t s) { return Draw{s, 0}.AsDouble() > 0.45; });
  {
    Deck deck(Config(ArrivalCountDef{.min = 2, .max = 2}, {}), lucky);
    GameState state = Day(5);
    const std::vector<ArrivalCard> cards = deck.arrivals.Generate(state);
    EXPECT_TRUE(cards[0].isHistorical);
    EXPECT_EQ(cards[1].id, "arrival.ordinary.1");
    // The two draws are the chance and the pick. With no templates the ordinary card costs no
    // draw.
    EXPECT_EQ(Fixtures::DrawsMade(deck.random, lucky), 2);
  }
  {
    Deck deck(Config(ArrivalCountDef{.min = 2, .max = 2}, {}), unlucky);
    GameState state = Day(5);
    const std::vector<ArrivalCard> cards = deck.arrivals.Generate(state);
    // No character came, so the ordinary cards are numbered from 0.
    EXPECT_EQ(cards[0].id, "arrival.ordinary.0");
    EXPECT_EQ(cards[1].id, "arrival.ordinary.1");
    // Just the chance was drawn, as a failed chance leads to no pick.
    EXPECT_EQ(Fixtures::DrawsMade(deck.random, unlucky), 1);
  }
}

TEST(ArrivalDeck, TheChanceIsDrawnEvenWhenNobodyIsLeftToCome) {
  Deck deck(Config(ArrivalCountDef{.min = 1, .max = 1}, {}));
  GameState state = Day(4);
  // Both characters of the roster are already inside, so there is no candidate left. The single
  // draw counted below is the chance, which is spent all the same; skipping it would change what
  // later draws in the run return.
  state.activeCharacters = {{.id = "character.zu_ti"}, {.id = "character.tao_kan"}};
  deck.arrivals.Generate(state);
  EXPECT_EQ(Fixtures::DrawsMade(deck.random, deck.seed), 1);
}

TEST(ArrivalDeck, WhoCanComeToTheGate) {
  // Days 1 and 2 only the core tier; from day 3 everyone; never the present nor the turned away.
  const std::uint32_t seed = Fixtures::FindSeed([](std::uint32_t s) { return Draw{s, 0}.AsDouble() <= 0.40; });
  for (int day : {1, 2}) {
    Deck deck(Config(ArrivalCountDef{.min = 1, .max = 1}, {}), seed);
    GameState state = Day(day);
    // The prefix "missed." before a character id records someone turned away. That rules out the
    // one core character, and the support character may not come yet, so the card has to be
    // ordinary.
    state.externalFactions.push_back({.id = "missed.character.zu_ti", .threat = 40});
    EXPECT_FALSE(deck.arrivals.Generate(state)[0].isHistorical) << "day " << day;
  }
  Deck deck(Config(ArrivalCountDef{.min = 1, .max = 1}, {}), seed);
  GameState state = Day(3);
  // The core character is inside and day 3 opens the gate to the support tier, which leaves one
  // candidate.
  state.activeCharacters = {{.id = "character.zu_ti"}};
  EXPECT_EQ(deck.arrivals.Generate(state)[0].id, "arrival.character.tao_kan");
}

TEST(ArrivalDeck, NamedGroupsBringAtLeastTheirOwnPeople) {
  const ArrivalTemplateDef han = Template("ordinary.han_family", {.maleAdult = 1, .han = 1});
  const ArrivalTemplateDef elders = Template("ordinary.elder_children", {.elder = 1, .child = 2, .han = 5});
  const ArrivalTemplateDef hu = Template("ordinary.hu_youth", {.maleAdult = 1, .hu = 0});
  const ArrivalTemplateDef other = Template("ordinary.monks", {.maleAdult = 2});
  // The named groups have a minimum that raises a lower number and leaves a higher one alone. The
  // han family goes from 1 to 3, the elder group keeps its 5, and the hu youth goes from 0 to 1. A
  // group with another id passes through unchanged.
  EXPECT_EQ(ArrivalSystem::NormalizePopulationDelta(han), (PopulationDelta{.maleAdult = 1, .han = 3}));
  EXPECT_EQ(ArrivalSystem::NormalizePopulationDelta(elders), (PopulationDelta{.elder = 1, .child = 2, .han = 5}));
  EXPECT_EQ(ArrivalSystem::NormalizePopulationDelta(hu), (PopulationDelta{.maleAdult = 1, .hu = 1}));
  EXPECT_EQ(ArrivalSystem::NormalizePopulationDelta(other), (PopulationDelta{.maleAdult = 2}));
  // The correction is made on a copy; the template keeps its 1, so dealing it again starts from
  // the same numbers.
  EXPECT_EQ(han.populationDelta.han, 1);
}

TEST(ArrivalDeck, WithoutTemplatesAPlainRefugeeCardIsDealt) {
  Deck deck(Config(ArrivalCountDef{.min = 1, .max = 1}, {}));
  GameState state = Day(1);
  // Day 1 would otherwise deal the core character into the only place. Having him inside forces an
  // ordinary card.
  state.activeCharacters = {{.id = "character.zu_ti"}};
  const ArrivalCard card = deck.arrivals.Generate(state).at(0);
  EXPECT_EQ(card.id, "arrival.ordinary.0");
  EXPECT_EQ(card.displayName, "流民");
  EXPECT_EQ(card.populationDelta, (PopulationDelta{.maleAdult = 1, .han = 1}));
  EXPECT_EQ(card.publicDescription,
            "一小队流民求一口饭和一个避风处。\n门口一眼：他们站得很齐，像怕散开后就再也聚不回来。");
  EXPECT_EQ(card.riskHint, "收留会多一圈碗，拒绝会把他们推回山路。");
}

TEST(ArrivalTexts, TheFirstImpressionChoosesTheGuidesLines) {
  struct Case {
    const char* impression;
    const char* asheng;
  };
  // The first impression mentions both a blade and a noble air and gets the same line as the plain
  // soldier below, so the martial rule wins over the noble one. The empty impression gets the
  // general line.
  for (const Case& c : {Case{"腰间挂刀，谈吐却贵气", "他手上有硬茧，眼里有火。收进门能护人，也能伤人。"},
                        Case{"一个落魄书生", "读书人的嘴有时比刀快，你别一听顺耳就点头。"},
                        Case{"气数古怪", "这人看不透，越看不透越要让他先干活。"},
                        Case{"", "这人不像普通逃难的。先别被名头吓住，也别被破衣服骗了。"}}) {
    CharacterDef character = Character("character.x", "core", c.impression);
    const std::string text = ArrivalSystem::BuildHistoricalArrivalDescription(character);
    // Without a short description the text opens with a stock sentence.
    EXPECT_EQ(text.substr(0, text.find('\n')), "一个看不透的人站在寨门外，求见寨主。");
    EXPECT_NE(text.find(std::string("\n阿笙：") + c.asheng + "\n贺半策："), std::string::npos) << c.impression;
  }
  // A short description replaces the stock opening, while the impression still chooses the lines
  // of both guides.
  CharacterDef soldier = Character("character.x", "core", "兵");
  soldier.shortDescription = "一个披甲的人。";
  EXPECT_EQ(ArrivalSystem::BuildHistoricalArrivalDescription(soldier),
            "一个披甲的人。\n阿笙：他手上有硬茧，眼里有火。收进门能护人，也能伤人。\n"
            "贺半策：能打的人最好用，也最吓人。我的建议是收，但别让我睡他隔壁。");
}

// A guide's line falls back when it is blank, ideographic spaces included; the description only when empty.
TEST(ArrivalTexts, OrdinaryDescriptionFallsBackLineByLine) {
  // The description " " is blank but not empty, so it is kept. The second guide's line is given
  // and kept too, while the first guide's, a lone ideographic space, is replaced.
  EXPECT_EQ(ArrivalSystem::BuildOrdinaryArrivalDescription("ordinary.hu_youth", " ", "\u3000", "当心口角。"),
            " \n门口一眼：他把手从刀柄边挪开，先露出空掌，再低头等你发话。寨门两边的人都在看他。\n"
            "阿笙：他先露空掌，这是给咱们台阶。寨里的人要是不服，我去骂。\n贺半策：当心口角。");
  // With all three texts empty, each one gets its fallback.
  EXPECT_EQ(ArrivalSystem::BuildOrdinaryArrivalDescription("ordinary.monks", "", "", ""),
            "有人站在寨门外，求一口饭和一个避风处。\n门口一眼：他们没有哭，只是把声音压得很低，像怕求生也会惹人厌。\n"
            "阿笙：人到门前了，先看眼神，再看粮袋。\n贺半策：收人是添碗，拒人是添仇。好消息是两样都不用我亲自背。");
  EXPECT_EQ(ArrivalSystem::BuildOrdinaryRiskHint("ordinary.elder_children"),
            "几乎没有劳力，粮碗却会更浅；可若拒绝，两个孩子今晚就要回到山路。");
}

// The alias on the card matters on rejection, when it becomes the leader name of the new outside
// faction.
ArrivalCard HistoricalCard(std::string characterId) {
  return {.id = "arrival." + characterId, .displayName = "化名", .isHistorical = true, .characterId = characterId};
}

TEST(ArrivalDecision, AcceptingACharacterBringsThemInAsOneHanMan) {
  Deck deck(Config(std::nullopt, {}));
  GameState state = Day(2);
  ArrivalCard marked = HistoricalCard("character.zu_ti");
  marked.forceRevealOnAccept = true;
  marked.bonusClueOnAccept = 2;
  marked.bonusTrustOnAccept = 1;
  // The first card carries all three bonuses and the second none, so the two acceptances can be
  // compared.
  state.pendingArrivals = {marked, HistoricalCard("character.tao_kan")};

  // Accept receives a reference to an element of the very list it removes the card from. After the
  // call index 0 is the next card, which is why the same expression is used again further down.
  deck.arrivals.Accept(state, state.pendingArrivals[0]);
  ASSERT_EQ(state.activeCharacters.size(), 1u);
  // This reference points into activeCharacters. The second Accept appends to that vector and may
  // move its elements, so everything about the first character is checked before it.
  const RuntimeCharacter& zuTi = state.activeCharacters[0];
  EXPECT_TRUE(zuTi.revealed);
  EXPECT_EQ(zuTi.clue, 2);
  EXPECT_EQ(zuTi.trust, 1);
  EXPECT_EQ(zuTi.currentJob, "farm");
  // A forced reveal leaves two flags, one for the recruitment and one for a payoff still pending.
  EXPECT_EQ(state.flags, (std::vector<std::string>{"forbidden.recruit.character.zu_ti",
                                                   "forbidden.recruit.payoff.pending.character.zu_ti"}));
  EXPECT_EQ(state.pendingArrivals.size(), 1u);

  deck.arrivals.Accept(state, state.pendingArrivals[0]);
  const RuntimeCharacter& taoKan = state.activeCharacters[1];
  EXPECT_FALSE(taoKan.revealed);
  EXPECT_EQ(taoKan.trust + taoKan.clue, 0);
  EXPECT_EQ(taoKan.alias, "化名character.tao_kan");
  // Each accepted character counts as one adult man and one han, so two acceptances give 2 in
  // both, and the total follows.
  EXPECT_EQ(state.population.maleAdult, 2);
  EXPECT_EQ(state.population.ethnic.han, 2);
  EXPECT_EQ(state.population.total, 2);
  EXPECT_TRUE(state.pendingArrivals.empty());
}

TEST(ArrivalDecision, AcceptingSomeoneAlreadyInsideOnlyClearsTheCard) {
  Deck deck(Config(std::nullopt, {}));
  GameState state = Day(2);
  // The character is placed inside directly, without adding to the population, so a total still at
  // 0 shows that nobody was counted in.
  state.activeCharacters = {{.id = "character.zu_ti", .currentJob = "patrol"}};
  state.pendingArrivals = {HistoricalCard("character.zu_ti")};
  deck.arrivals.Accept(state, state.pendingArrivals[0]);
  EXPECT_EQ(state.activeCharacters.size(), 1u);
  EXPECT_EQ(state.population.total, 0);
  EXPECT_TRUE(state.pendingArrivals.empty());
}

TEST(ArrivalDecision, AStrangerToTheRosterThrowsAndStaysAtTheGate) {
  Deck deck(Config(std::nullopt, {}));
  GameState state = Day(2);
  state.pendingArrivals = {HistoricalCard("character.nobody")};
  // Catching by hand gives access to the error's kind and message. FAIL covers the case where
  // nothing is thrown.
  try {
    deck.arrivals.Accept(state, state.pendingArrivals[0]);
    FAIL() << "expected the missing-id error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::MissingId);
    EXPECT_STREQ(error.what(), "Missing character id: character.nobody");
  }
  // The lookup has to fail before the state is changed: the card remains and no half-made
  // character is left behind.
  EXPECT_EQ(state.pendingArrivals.size(), 1u);
  EXPECT_TRUE(state.activeCharacters.empty());
}

TEST(ArrivalDecision, AcceptingAGroupAddsItsPeople) {
  Deck deck(Config(std::nullopt, {}));
  GameState state = Day(2);
  state.pendingArrivals = {
      {.id = "arrival.ordinary.hu_youth.1", .populationDelta = PopulationDelta{.total = 9, .maleAdult = 2, .hu = 2}}};
  // The total of 9 on the card is not taken over. The new total comes from the groups, two men,
  // and is therefore 2.
  deck.arrivals.Accept(state, state.pendingArrivals[0]);
  EXPECT_EQ(state.population.total, 2);
  EXPECT_EQ(state.population.ethnic.hu, 2);
  EXPECT_TRUE(state.pendingArrivals.empty());
}

TEST(ArrivalDecision, TurningACharacterAwayLeavesThemOutside) {
  Deck deck(Config(std::nullopt, {}));
  GameState state = Day(2);
  // A record for the second character exists already, with its threat 2 below the cap of 99.
  state.externalFactions = {{.id = "missed.character.tao_kan", .leader = "旧名", .threat = 97, .actionCount = 1}};
  state.pendingArrivals = {HistoricalCard("character.zu_ti"), HistoricalCard("character.tao_kan")};
  deck.arrivals.Reject(state, state.pendingArrivals[0]);
  // This is the second character, since the first call shortened the list. His record is updated,
  // not doubled: 97 + 3 stops at 99, actionCount goes from 1 to 2, and the old leader name stays.
  deck.arrivals.Reject(state, state.pendingArrivals[0]);
  ASSERT_EQ(state.externalFactions.size(), 2u);
  EXPECT_EQ(state.externalFactions[0].threat, 99);
  EXPECT_EQ(state.externalFactions[0].leader, "旧名");
  EXPECT_EQ(state.externalFactions[0].actionCount, 2);
  EXPECT_EQ(state.externalFactions[1],
            (ExternalFactionState{.id = "missed.character.zu_ti", .leader = "化名", .threat = 3, .actionCount = 1}));
  EXPECT_TRUE(state.pendingArrivals.empty());
  // Refusing a character costs no morale, unlike refusing an ordinary group.
  EXPECT_EQ(state.metrics.morale, 50);
}

TEST(ArrivalDecision, TheFifthGroupTurnedAwayStartsARefugeeCamp) {
  Deck deck(Config(std::nullopt, {}));
  GameState state = Day(6);
  // Three refusals are already counted, so the loop makes the fourth, fifth and sixth.
  state.runStats.rejectedOrdinaryGroups = 3;
  struct Step {
    int morale;
    int panic;
    int order;
    int campThreat;
  };
  // Every refusal costs 1 morale. The fifth also adds 6 panic, takes 4 order and founds the camp
  // with threat 1; the sixth raises that threat to 2 but leaves panic and order alone.
  for (const Step& expected : {Step{49, 20, 50, 0}, Step{48, 26, 46, 1}, Step{47, 26, 46, 2}}) {
    // Reject removes the card, so each step puts a new one at the gate.
    state.pendingArrivals = {{.id = "arrival.ordinary.0"}};
    deck.arrivals.Reject(state, state.pendingArrivals[0]);
    EXPECT_EQ(state.metrics.morale, expected.morale);
    EXPECT_EQ(state.metrics.panic, expected.panic);
    EXPECT_EQ(state.metrics.order, expected.order);
    // Before the fifth refusal there is no faction to read, and the absent camp counts as threat
    // 0.
    const int threat = state.externalFactions.empty() ? 0 : state.externalFactions[0].threat;
    EXPECT_EQ(threat, expected.campThreat);
  }
  EXPECT_EQ(state.runStats.rejectedOrdinaryGroups, 6);
  EXPECT_EQ(state.externalFactions[0].id, "faction.rejected_refugees");
  EXPECT_EQ(state.externalFactions[0].leader, "山外流民营");
  EXPECT_EQ(state.externalFactions[0].actionCount, 2);
}

}  // namespace
}  // namespace Tollvane
