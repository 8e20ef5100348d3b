/*
 * Holds the shipped content to the names, ids and conventions that the rules and screens depend
 * on. The name lists at the top say what is known, small accessors turn absent lists into empty
 * ones, and the ForEach visitors walk the effects and conditions of the loaded season. Broad
 * checks collect offenders as strings and compare them with an empty list, so one run names them
 * together. The tests only read the shared season, so they can run in any order.
 */
#include "data/shipped_season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"

// What the checker at start-up cannot know: the names that only the rules give meaning to, the ids and flags
// that the rules and screens look for, and the words that the night report reads as signals.
namespace Tollvane {
namespace {

using Shipped::Season;
using Strings = std::vector<std::string>;

// Names are compared exactly, so a difference in case or spelling makes a name unknown.
constexpr std::array<std::string_view, 4> kPhases{"character_personality_events", "spy_and_sycophant_events",
                                                  "global_crisis_events", "ending_check"};
constexpr std::array<std::string_view, 8> kResources{"food",   "wood",  "herb", "wine",
                                                     "weapon", "cloth", "coin", "prestige"};
constexpr std::array<std::string_view, 8> kMetrics{
    "morale", "order", "panic", "defense", "reportReliability", "sycophancy", "ethnicTension", "skySecret"};
constexpr std::array<std::string_view, 5> kMeters{"trust", "suspicion", "influence", "ambitionAwake", "clue"};
constexpr std::array<std::string_view, 8> kGroups{"total", "maleAdult", "femaleAdult", "elder",
                                                  "child", "injured",   "ethnic.han",  "ethnic.hu"};
// The formula is compared as text, so one with the same result but other spacing is refused. Half
// rations for children are rounded up: 3 children need ceil(1.5) = 2.
constexpr std::string_view kDayRationFormula = "-(maleAdult + femaleAdult + elder + injured + ceil(child * 0.5))";
// Tied to the shipped project settings by the first test; the raid and omen checks at the end
// count from it, so both have to change together.
constexpr int kSeasonLength = 24;

// The size is deduced, which lets one helper serve arrays of 4, 5 and 8 names.
template <std::size_t N>
bool In(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

bool Has(const Strings& list, std::string_view value) {
  return std::ranges::find(list, value) != list.end();
}

// Absent lists read as empty, as every reader of the season takes them.
const std::vector<JudgementChoiceDef>& Choices(const JudgementDef& judgement) {
  static const std::vector<JudgementChoiceDef> kNone;
  return judgement.choices ? *judgement.choices : kNone;
}

// The static empty list gives the reference something lasting to point to when the event has no
// trigger.
const std::vector<ConditionDef>& All(const EventDef& e) {
  static const std::vector<ConditionDef> kNone;
  return e.trigger ? e.trigger->all : kNone;
}

// Kept apart from All because the tests that demand a guard, such as the raid's last-night
// condition, accept it in the "all" list alone.
const std::vector<ConditionDef>& Any(const EventDef& e) {
  static const std::vector<ConditionDef> kNone;
  return e.trigger ? e.trigger->any : kNone;
}

const std::vector<CraftCostDef>& Costs(const CraftRecipeDef& recipe) {
  static const std::vector<CraftCostDef> kNone;
  return recipe.costs ? *recipe.costs : kNone;
}

// Every list of effects in the season, each with the name of its owner for the failure message.
void ForEachEffectList(const std::function<void(const std::string&, const std::vector<EffectDef>&)>& visit) {
  for (const EventDef& e : Season().Events())
    visit(e.id, e.effects);
  // Choices are named as judgement id, slash, choice id, so a failure message leads straight to
  // the record.
  for (const JudgementDef& j : Season().Judgements())
    for (const JudgementChoiceDef& c : Choices(j))
      visit(j.id + "/" + c.id, c.effects);
  for (const CharacterDef& c : Season().Characters())
    visit(c.id + " expelEffect", c.expelEffect);
}

void ForEachEffect(const std::function<void(const std::string&, const EffectDef&)>& visit) {
  ForEachEffectList([&](const std::string& owner, const std::vector<EffectDef>& effects) {
    for (const EffectDef& effect : effects)
      visit(owner, effect);
  });
}

// Covers both condition lists of an event; an event without a trigger is passed over.
void ForEachCondition(const std::function<void(const std::string&, const ConditionDef&)>& visit) {
  for (const EventDef& e : Season().Events()) {
    for (const ConditionDef& c : All(e))
      visit(e.id, c);
    for (const ConditionDef& c : Any(e))
      visit(e.id, c);
  }
}

// Counts only flags that an effect adds. Flags of the starting state and the marks that the engine
// leaves are not in the set, so a test that accepts those has to allow for them itself.
std::set<std::string> FlagsSetByContent() {
  std::set<std::string> flags;
  ForEachEffect([&](const std::string&, const EffectDef& effect) {
    if (effect.op == "flag_add") flags.insert(effect.flag);
  });
  return flags;
}

const JudgementDef& Judgement(std::string_view id) {
  return Season().GetJudgement(id);
}

bool HasChoice(const JudgementDef& judgement, std::string_view choiceId) {
  return std::ranges::any_of(Choices(judgement), [&](const auto& c) { return c.id == choiceId; });
}

// Matching by prefix lets one call cover a family such as "strongman.contained."; a full flag name
// works too, but also matches longer flags that begin with it.
bool SetsFlag(const JudgementChoiceDef& choice, std::string_view prefix) {
  return std::ranges::any_of(choice.effects,
                             [&](const EffectDef& e) { return e.op == "flag_add" && e.flag.starts_with(prefix); });
}

TEST(ShippedSeason, LoadsFromTheResourcesAndTheCheckerFindsNothing) {
  EXPECT_EQ(Season().ConfigSource(), "resources:Tollvane/Config/manifest");
  // Here the sources are the real assets, so the pictures of the work scenes are looked up among
  // the shipped files.
  EXPECT_EQ(Season().Validate(Shipped::Sources()), Strings{});
  EXPECT_EQ(Season().Config().project.seasonLengthDays, kSeasonLength);
  EXPECT_EQ(Season().Config().project.workingTitle, "棠溪垒");
  EXPECT_GE(Season().Events().size(), 80u);
  EXPECT_GE(Season().Judgements().size(), 24u);
}

// Names the checker passes unread: a wrong one silently does nothing all season.
TEST(ShippedSeason, EveryNameIsOneTheRulesKnow) {
  Strings wrong;
  // Records the failure instead of asserting, so the walk goes on to the remaining records.
  auto check = [&](bool known, const std::string& owner, std::string_view what, const std::string& name) {
    if (!known) wrong.push_back(owner + ": " + std::string(what) + " " + name);
  };
  // An empty name means that the field is unused and is passed over here. Whether an op may leave
  // it empty is decided by the checks for that op.
  auto checkDelta = [&](const std::string& owner, const std::string& resource, const std::string& metric) {
    if (!resource.empty()) check(In(kResources, resource), owner, "resource", resource);
    if (!metric.empty()) check(In(kMetrics, metric), owner, "metric", metric);
  };
  for (const EventDef& e : Season().Events())
    check(In(kPhases, e.phase), e.id, "phase", e.phase);
  ForEachCondition([&](const std::string& owner, const ConditionDef& c) {
    checkDelta(owner, c.resource, c.metric);
    if (!c.group.empty()) check(In(kGroups, c.group), owner, "group", c.group);
    if (!c.meter.empty()) check(In(kMeters, c.meter), owner, "meter", c.meter);
    // The second half of the check: a metric condition without a metric passes checkDelta, since
    // there is no name to compare, and is caught here.
    if (c.op.starts_with("metric_")) check(!c.metric.empty(), owner, "metric for", c.op);
    if (c.op.starts_with("resource_")) check(!c.resource.empty(), owner, "resource for", c.op);
    if (c.op.starts_with("population_")) check(!c.group.empty(), owner, "group for", c.op);
    if (c.op == "character_meter_gte") check(!c.meter.empty(), owner, "meter for", c.op);
    // Both ends are excluded, so a chance of 0 or of 1 is refused.
    if (c.op == "random_chance") check(c.chance > 0 && c.chance < 1, owner, "chance for", c.op);
  });
  ForEachEffect([&](const std::string& owner, const EffectDef& e) {
    checkDelta(owner, e.resource, e.metric);
    // A condition may read "total", but an effect may not change it directly.
    if (!e.group.empty()) check(In(kGroups, e.group) && e.group != "total", owner, "group", e.group);
    if (!e.meter.empty()) check(In(kMeters, e.meter), owner, "meter", e.meter);
    if (!e.formula.empty()) check(e.formula == kDayRationFormula, owner, "formula", e.formula);
    // An amount of 0 would change nothing, so the three delta ops checked here must carry a real
    // one; for a meter delta only the meter's name is demanded.
    if (e.op == "metric_delta") check(!e.metric.empty() && e.amount != 0, owner, "metric and amount for", e.op);
    if (e.op == "resource_delta") check(!e.resource.empty() && e.amount != 0, owner, "resource and amount for", e.op);
    if (e.op == "population_delta") check(!e.group.empty() && e.amount != 0, owner, "group and amount for", e.op);
    if (e.op == "character_meter_delta") check(!e.meter.empty(), owner, "meter for", e.op);
    if (e.op == "flag_add" || e.op == "flag_remove") check(!e.flag.empty(), owner, "flag for", e.op);
    if (e.op == "add_report") check(!e.section.empty() && !e.text.empty(), owner, "section and text for", e.op);
    check(e.op != "score_delta" && e.op != "modify_report_reliability", owner, "op that does nothing", e.op);
  });
  for (const JobDef& job : Season().Jobs()) {
    // Pointers let one loop go over the four lists without copying them.
    for (const auto* list : {&job.baseOutput, &job.cost, &job.costOptional, &job.requires_})
      for (const DeltaDef& d : *list)
        checkDelta("job " + job.id, d.resource, d.metric);
    // Keeps the two kinds of output apart. A baseOutput entry with the metric "morale" passes the
    // loop above, because the name is known, and fails here, because metrics belong in
    // baseMetricOutput.
    for (const DeltaDef& d : job.baseOutput)
      check(d.metric.empty(), "job " + job.id, "metric in baseOutput", d.metric);
    // An empty metric fails as well, since no entry of the list is empty.
    for (const DeltaDef& d : job.baseMetricOutput)
      check(In(kMetrics, d.metric) && d.resource.empty(), "job " + job.id, "baseMetricOutput", d.metric);
  }
  // Only the resource is looked at here; a cost that names a missing item is already reported by
  // the checker at start-up.
  for (const CraftRecipeDef& recipe : Season().CraftRecipes())
    for (const CraftCostDef& cost : Costs(recipe))
      checkDelta("recipe " + recipe.id, cost.resource, "");
  EXPECT_EQ(wrong, Strings{});
}

TEST(ShippedSeason, EveryFlagThatIsReadIsSetSomewhere) {
  const std::set<std::string> set = FlagsSetByContent();
  Strings neverSet;
  // The engine leaves "event.fired." + id behind a once-event that has fired.
  auto firedOnce = [](const std::string& flag) {
    constexpr std::string_view kFired = "event.fired.";
    if (!flag.starts_with(kFired)) return false;
    // For "event.fired.event.nights_move_on" this leaves "event.nights_move_on". The existence
    // test must come first, because GetEvent throws on an unknown id.
    const std::string id = flag.substr(kFired.size());
    return Season().HasEvent(id) && Season().GetEvent(id).once;
  };
  ForEachCondition([&](const std::string& owner, const ConditionDef& c) {
    if ((c.op == "flag_set" || c.op == "flag_not_set") && !set.contains(c.flag) && !firedOnce(c.flag))
      neverSet.push_back(owner + " reads " + c.flag);
  });
  // Recipes are held to a stricter rule than conditions: the flag must be added by an effect, and
  // the fired mark of a once-event is not accepted in its place.
  for (const CraftRecipeDef& recipe : Season().CraftRecipes())
    if (!recipe.requiresFlag.empty() && !set.contains(recipe.requiresFlag))
      neverSet.push_back(recipe.id + " needs " + recipe.requiresFlag);
  EXPECT_EQ(neverSet, Strings{});
}

// The rules and screens read these, and nothing but the season's own choices and events sets them.
TEST(ShippedSeason, FlagsLeftToTheSeasonAreSet) {
  const std::set<std::string> set = FlagsSetByContent();
  for (std::string_view flag : {"cult.talisman_rule",
                                "ran_min.promoted_after_killing",
                                "ran_min.contained_after_warning",
                                "response.raider.ambush_water_path",
                                "response.raider.comfort_victims",
                                "response.raider.gate_watch",
                                "response.vendetta.inquest",
                                "strongman.contained.rotation",
                                "strongman.contained.vanguard",
                                "strongman.contained.sky_oath",
                                "ending.chief_assassinated",
                                "ending.low_morale_rebellion",
                                "sent.xun_guan_for_help",
                                "protected.loyalist",
                                "protected.slow_talent",
                                "rationed.all",
                                "crisis.low_food_answered",
                                "warning.chief_targeted",
                                "event.warehouse_theft.resolved",
                                "craft.hint.hunter_bow",
                                "craft.hint.gem_spirit_bow",
                                "craft.hint.supply_chain"})
    EXPECT_TRUE(set.contains(std::string(flag))) << flag;
}

TEST(ShippedSeason, IdsTheRulesLookFor) {
  const TollvaneDesignDatabase& season = Season();
  for (std::string_view id :
       {"zu_ti",       "ran_min",  "liu_kun",  "wang_meng",   "fu_jian", "xie_an",      "xie_daoyun", "sima_zhong",
        "pan_yue",     "wen_yang", "zhao_suo", "murong_chui", "jia_mi",  "tao_qian",    "shi_le",     "ge_hong",
        "fo_tu_cheng", "a_sheng",  "he_bance", "xun_guan",    "sun_xiu", "wang_guobao", "du_mapper"})
    EXPECT_TRUE(season.HasCharacter("character." + std::string(id))) << id;
  // The list above has 23 different ids, so this count makes the roster exactly that list. Adding
  // a character means extending both.
  EXPECT_EQ(season.Characters().size(), 23u);
  for (const CharacterDef& c : season.Characters())
    EXPECT_TRUE(c.id.starts_with("character.")) << c.id;

  for (std::string_view job : {"farm", "forage", "hunt", "lumber", "build", "patrol", "trainMilitia", "pacify", "care",
                               "manageWarehouse", "scout", "rest", "craft"})
    EXPECT_TRUE(season.HasJob(job)) << job;
  // The same holds for jobs: 13 names are checked above and 13 are allowed.
  EXPECT_EQ(season.Jobs().size(), 13u);
  // These two must stay open to a stockade with empty stores, so they may have neither a cost, not
  // even an optional one, nor a requirement.
  for (std::string_view free : {"farm", "rest"}) {
    const JobDef& job = season.GetJob(free);
    EXPECT_TRUE(job.cost.empty() && job.requires_.empty() && job.costOptional.empty()) << free;
  }

  // The first site that lists a job is where the screens send its workers.
  const std::map<std::string, std::string> primary{
      {"farm", "field"},    {"care", "field"},        {"forage", "hunting"}, {"hunt", "hunting"},
      {"scout", "hunting"}, {"lumber", "workshop"},   {"build", "workshop"}, {"manageWarehouse", "workshop"},
      {"patrol", "wall"},   {"trainMilitia", "wall"}, {"pacify", "gate"},    {"rest", "council"}};
  std::map<std::string, std::string> firstSite;
  for (const WorkSceneDef& scene : season.WorkScenes()) {
    EXPECT_FALSE(scene.shortLabel.empty()) << scene.id;
    // emplace keeps the first entry for a job and ignores later ones, which is what makes this the
    // first site; plain assignment would leave the last. value_or returns a copy that lives as
    // long as the loop.
    for (const std::string& job : scene.jobIds.value_or(std::vector<std::string>{}))
      firstSite.emplace(job, scene.id);
  }
  // The index operator gives an empty name for a job that no scene lists, so a missing job shows
  // up as a mismatch.
  for (const auto& [job, scene] : primary)
    EXPECT_EQ(firstSite[job], scene) << job;
  EXPECT_EQ(firstSite["craft"], "workshop");
  EXPECT_EQ(season.WorkScenes().size(), 6u);
  // The hunting site also takes forage and scout, but hunt has to stand first in its list.
  EXPECT_EQ(season.FindWorkScene("hunting")->jobIds->front(), "hunt");

  for (std::string_view item : {"item.beast_bone", "item.hide_bundle", "item.natural_gem", "item.wooden_shields",
                                "item.hunter_bow_team", "item.gem_spirit_bow"})
    EXPECT_TRUE(season.HasItem(item)) << item;
  EXPECT_EQ(season.GetItem("item.beast_bone").label, "兽骨");
  EXPECT_EQ(season.GetItem("item.natural_gem").label, "天然宝珠");
  for (std::string_view recipe : {"recipe.bone_arrows", "recipe.hunter_bow_team", "recipe.gem_spirit_bow",
                                  "recipe.herb_pack", "recipe.wooden_shields", "recipe.iron_axe_set"})
    EXPECT_FALSE(Costs(season.GetCraftRecipe(recipe)).empty()) << recipe;
  // Six different recipes were found above, so at most six means exactly those six.
  EXPECT_LE(season.CraftRecipes().size(), 6u);

  Strings templates;
  for (const ArrivalTemplateDef& t : season.Config().arrivalDeckRules->ordinaryRefugeeTemplates)
    templates.push_back(t.id);
  for (std::string_view id : {"ordinary.han_family", "ordinary.hu_youth", "ordinary.elder_children"})
    EXPECT_TRUE(Has(templates, id)) << id;
  // Asks for at least one template outside the three families named above, judged by the words in
  // its id.
  EXPECT_TRUE(std::ranges::any_of(templates, [](const std::string& id) {
    return !Utf8::Contains(id, "han_family") && !Utf8::Contains(id, "hu_youth") &&
           !Utf8::Contains(id, "elder_children");
  }));
  EXPECT_GE(templates.size(), 6u);
}

// Best bonuses only count when they score higher, and a hunting tool needs every hunt field to show its line.
TEST(ShippedSeason, ToolsReachEveryBonusLine) {
  std::set<std::string> outputJobs, metricJobs;
  // Gathers the jobs that some item helps, apart for output and for metrics; a bonus of 0 does not
  // count as help.
  for (const ItemDef& item : Season().Items())
    for (const ItemJobBonusDef& b : item.jobBonuses) {
      if (b.outputBonus != 0) outputJobs.insert(b.job);
      if (b.metricBonus != 0) metricJobs.insert(b.job);
      // Holds for every item that helps the hunt, not just for the best one.
      if (b.job == "hunt") {
        EXPECT_GE(b.outputBonus, 1) << item.id;
        EXPECT_GT(b.hitBonus, 0) << item.id;
      }
    }
  for (std::string_view job : {"farm", "lumber", "patrol", "hunt"})
    EXPECT_TRUE(outputJobs.contains(std::string(job)));
  // Either care or pacify is enough here, while patrol needs both kinds: an output bonus above and
  // a metric bonus below.
  EXPECT_TRUE(metricJobs.contains("care") || metricJobs.contains("pacify"));
  EXPECT_TRUE(metricJobs.contains("patrol"));
  // The comparison takes the first bonus of each bow, so the order of jobBonuses matters for these
  // two items.
  const auto& bow = Season().GetItem("item.hunter_bow_team").jobBonuses.front();
  const auto& gem = Season().GetItem("item.gem_spirit_bow").jobBonuses.front();
  EXPECT_GT(gem.outputBonus, bow.outputBonus);
  EXPECT_TRUE(gem.hitBonus > 0 && gem.escapeReduction > 0 && gem.injuryReduction > 0 && gem.maxExtraHits > 0);
}

TEST(ShippedSeason, TheStockadeStartsAsTheOpeningSays) {
  const InitialGameStateConfig& start = *Season().Config().initialGameState;
  const PopulationState& p = start.population;
  // The five groups do not overlap: an injured person is counted under injured and not again under
  // a sex or an age. The ethnic split then covers the same people a second time.
  EXPECT_EQ(p.total, p.maleAdult + p.femaleAdult + p.elder + p.child + p.injured);
  EXPECT_EQ(p.ethnic.han + p.ethnic.hu, p.total);
  EXPECT_GT(p.elder, 0);
  EXPECT_GT(p.child, 0);
  EXPECT_LT(p.total, 24);
  EXPECT_LT(start.resources.food, 80);
  EXPECT_LE(start.metrics.defense, 10);
  EXPECT_EQ(start.resources.weapon, 0);
  EXPECT_EQ(start.metrics.skySecret, 0);
  EXPECT_GE(start.metrics.morale, 51);
  EXPECT_GE(start.metrics.order, 41);
  EXPECT_LT(start.metrics.panic, 40);
  // Adding 1 before the integer division rounds up, as ceil does in the ration formula. With 4
  // men, 4 women, 2 elders, 1 injured and 3 children this is 4 + 4 + 2 + 1 + 2 = 13.
  const int ration = p.maleAdult + p.femaleAdult + p.elder + p.injured + (p.child + 1) / 2;
  // The stores must last three days. A ration of 13 needs at least 39 food, which still fits under
  // the limit of 80 above.
  EXPECT_GE(start.resources.food, 3 * ration);
  int threat = 0;
  // The limit is for all factions together: threats of 2 and 1 pass, 2 and 2 do not.
  for (const InitialExternalFactionDef& f : start.externalFactions)
    threat += f.threat;
  EXPECT_LE(threat, 3);

  // The guides live in the stockade from the first day, or the gate would deal them as strangers.
  for (std::string_view guide : {"character.a_sheng", "character.he_bance"})
    EXPECT_TRUE(std::ranges::any_of(start.activeCharacters, [&](const auto& c) { return c.id == guide; })) << guide;

  const ArrivalDeckRules& deck = *Season().Config().arrivalDeckRules;
  EXPECT_EQ(deck.dailyArrivalCount->max, 2);
  // With the maximum fixed at 2, this leaves 2 as the only daily count.
  EXPECT_GE(deck.dailyArrivalCount->min, 2);
  for (const ArrivalTemplateDef& t : deck.ordinaryRefugeeTemplates) {
    const PopulationDelta& d = t.populationDelta;
    // Here total counts grown men and women only, unlike the total of the starting population,
    // while the ethnic split covers everyone. A family of one man, one woman and one child has a
    // total of 2, but han and hu add up to 3.
    EXPECT_EQ(d.total, d.maleAdult + d.femaleAdult) << t.id;
    EXPECT_EQ(d.han + d.hu, d.maleAdult + d.femaleAdult + d.elder + d.child + d.injured) << t.id;
  }
}

TEST(ShippedSeason, TheCastCoversWhatTheRulesTest) {
  const TollvaneDesignDatabase& season = Season();
  auto stats = [&](std::string_view id) { return *season.GetCharacter(id).hiddenStats; };
  const CharacterDef& ranMin = season.GetCharacter("character.ran_min");
  EXPECT_EQ(ranMin.implementationTier, "core");
  EXPECT_GE(stats("character.ran_min").combat + stats("character.ran_min").ambition, 15);
  EXPECT_GE(stats("character.ran_min").combat, 9);

  // Each of these turns true once some character fits, so the cast as a whole has to cover every
  // case, not any single person.
  bool otherCoup = false, crisisOnly = false, hunter = false, crafterNoHunt = false, neither = false, hu = false;
  bool expel = false;
  for (const CharacterDef& c : season.Characters()) {
    EXPECT_TRUE(c.gender == "male" || c.gender == "female") << c.id;
    EXPECT_FALSE(c.preferredJobs.empty()) << c.id;
    // The expectation above does not end the test, so front() must be kept from an empty list.
    if (!c.preferredJobs.empty()) {
      EXPECT_NE(c.preferredJobs.front(), "craft") << c.id;
    }
    const HiddenStats s = *c.hiddenStats;
    // Ran_min is left out, so someone else has to reach the line too. Combat 9 with ambition 6
    // makes 15 and counts here; 9 with 5 makes 14 and counts as crisisOnly on the next line.
    if (c.id != ranMin.id && s.combat + s.ambition >= 15) otherCoup = true;
    if (s.combat >= 9 && s.combat + s.ambition < 15) crisisOnly = true;
    const bool hunts = Has(c.preferredJobs, "hunt"), crafts = Has(c.preferredJobs, "craft");
    hunter = hunter || hunts;
    // Since craft may not be the first preferred job, this person must list it second or later and
    // leave out hunt.
    crafterNoHunt = crafterNoHunt || (crafts && !hunts);
    neither = neither || (!crafts && !hunts);
    hu = hu || Utf8::Contains(c.ethnicityPublic, "胡");
    expel = expel || !c.expelEffect.empty();
  }
  EXPECT_TRUE(otherCoup && crisisOnly && hunter && crafterNoHunt && neither && hu && expel);
}

// Everyone but the two guides has a reveal event with a short Chinese id, the name the character sheet prints,
// and at least one more event of their own.
TEST(ShippedSeason, EachStrangerHasARevealAndAStory) {
  for (const CharacterDef& c : Season().Characters()) {
    const bool guide = c.implementationTier == "guide";
    // Works in both directions: a stranger without a threshold fails, and so does a guide with
    // one.
    EXPECT_EQ(c.revealThreshold > 0, !guide) << c.id;
    if (guide) continue;
    // Has to stop the test, because GetEvent below throws when the event does not exist.
    ASSERT_TRUE(Season().HasEvent(c.naturalRevealEvent)) << c.id;
    // A first byte above 0x7F means that the id starts with a character outside ASCII. The cast
    // matters where char is signed, since such a byte would compare as negative.
    EXPECT_GT(static_cast<unsigned char>(c.naturalRevealEvent.front()), 0x7F) << c.naturalRevealEvent;
    EXPECT_LE(Utf8::Length(c.naturalRevealEvent), 6) << c.naturalRevealEvent;
    const EventDef& reveal = Season().GetEvent(c.naturalRevealEvent);
    EXPECT_TRUE(std::ranges::any_of(All(reveal), [&](const ConditionDef& k) {
      return k.op == "character_revealed" && k.id == c.id;
    })) << c.id;
    // Any condition on this person in an event's "all" list counts, whatever its op; the reveal
    // itself is left out, and a person named only under "any" does not count.
    const auto own = std::ranges::count_if(Season().Events(), [&](const EventDef& e) {
      return e.id != reveal.id && std::ranges::any_of(All(e), [&](const ConditionDef& k) { return k.id == c.id; });
    });
    EXPECT_GE(own, 1) << c.id;
  }
}

// A line that repeats every night reads as a stuck record, so each repeatable event that writes one rests once it
// has been told, until the night that moves on clears its mark; a mark that nothing clears would silence the event
// for the rest of the season. A hint that came after its person's reveal would hint at what is already known.
TEST(ShippedSeason, RepeatedLinesRestAndHintsStopOnceThePersonIsKnown) {
  ASSERT_TRUE(Season().HasEvent("event.nights_move_on"));
  const EventDef& movesOn = Season().GetEvent("event.nights_move_on");
  // Works for conditions and effects alike, since both have an op and a flag; the two must match
  // on the same entry.
  const auto has = [](const auto& list, std::string_view op, std::string_view flag) {
    return std::ranges::any_of(list, [&](const auto& item) { return item.op == op && item.flag == flag; });
  };
  for (const EventDef& e : Season().Events()) {
    const bool writes = std::ranges::any_of(e.effects, [](const EffectDef& x) { return x.op == "add_report"; });
    // Once-events do not repeat, and an event that writes no line has nothing to wear out, so
    // neither needs a mark.
    if (e.once || !writes) continue;
    // The three places must use the same mark: the event's condition reads it, its own effects add
    // it, and the shared event removes it.
    const std::string mark = "event.fired." + e.id;
    EXPECT_TRUE(has(All(e), "flag_not_set", mark)) << e.id;
    EXPECT_TRUE(has(e.effects, "flag_add", mark)) << e.id;
    EXPECT_TRUE(has(movesOn.effects, "flag_remove", mark)) << e.id;
  }
  for (const CharacterDef& c : Season().Characters()) {
    // Swaps the part before the first dot, so "character.ran_min" gives "event.hint.ran_min".
    // Characters without such an event are skipped.
    const std::string hint = "event.hint." + c.id.substr(c.id.find('.') + 1);
    if (!Season().HasEvent(hint)) continue;
    // The mark is the one left when the person's reveal event has fired, so the hint falls silent
    // from then on.
    EXPECT_TRUE(has(All(Season().GetEvent(hint)), "flag_not_set", "event.fired." + c.naturalRevealEvent)) << hint;
  }
}

// The guides' lines at the gate are picked by words of the first impression, first row winning: cover all four.
TEST(ShippedSeason, FirstImpressionsReachEveryGuideLine) {
  const std::array<std::vector<std::string_view>, 3> rows{
      {{"武", "刀", "杀", "兵"}, {"士", "书", "谈", "贵"}, {"气数", "异常", "看不透"}}};
  std::set<std::size_t> reached;
  for (const CharacterDef& c : Season().Characters()) {
    if (c.implementationTier == "guide") continue;
    // Stops at the first row with a word in the text, so an impression with words of rows 0 and 1
    // counts as 0. When no row matches, row ends at 3, which stands for the fourth line.
    std::size_t row = 0;
    while (row < rows.size() &&
           std::ranges::none_of(rows[row], [&](auto word) { return Utf8::Contains(c.publicFirstImpression, word); }))
      ++row;
    reached.insert(row);
  }
  EXPECT_EQ(reached, (std::set<std::size_t>{0, 1, 2, 3}));
}

TEST(ShippedSeason, JudgementsAreRealChoices) {
  for (const JudgementDef& j : Season().Judgements()) {
    EXPECT_LE(Utf8::Length(j.title), 24) << j.id;
    EXPECT_GE(Choices(j).size(), 2u) << j.id;
    EXPECT_LE(Choices(j).size(), 4u) << j.id;
    std::set<std::string> ids;
    int forbidden = 0;
    bool alwaysOpen = false;
    for (const JudgementChoiceDef& c : Choices(j)) {
      // insert reports false for an id that is already there, so a choice id may appear once
      // within its judgement.
      EXPECT_TRUE(ids.insert(c.id).second) << j.id << "/" << c.id;
      forbidden += c.forbidden ? 1 : 0;
      // At least one choice must be neither forbidden nor tied to a person's presence, so that the
      // player is never left without an ordinary way out.
      alwaysOpen = alwaysOpen || (c.requiresAnyPresent.empty() && !c.forbidden);
      EXPECT_FALSE(c.warning.ends_with("。")) << j.id << "/" << c.id;
      // A choice may lead to another judgement, but not put its own back on the table.
      for (const EffectDef& e : c.effects)
        EXPECT_FALSE(e.op == "offer_judgement" && e.judgementId == j.id) << j.id << "/" << c.id;
    }
    EXPECT_LE(forbidden, 1) << j.id;
    EXPECT_TRUE(alwaysOpen) << j.id;
  }
  EXPECT_TRUE(Choices(Judgement("judge.expel_weak_for_food")).size() >= 2);
  for (auto [judgement, choice] :
       {std::pair{"judge.expel_weak_for_food", "ration_all"}, std::pair{"judge.warehouse_theft", "audit"}}) {
    // The projection compares the ids while the search returns the whole choice.
    const auto& c = *std::ranges::find(Choices(Judgement(judgement)), std::string(choice), &JudgementChoiceDef::id);
    EXPECT_TRUE(c.warning.empty() && !c.forbidden) << choice;
  }
}

// The ids of the aftermath lines, and who puts each judgement on the table: the rules or one of our events.
TEST(ShippedSeason, EveryNamedJudgementIsThereAndOffered) {
  // Keys leave out the "judge." prefix. An empty list asks only that the judgement exists.
  const std::map<std::string, Strings> named{
      {"chief_targeted_response", {"decoy_lamp", "move_sleeping_mat", "public_inquest"}},
      {"du_mapper_old_maps", {"seize_maps"}},
      {"expel_weak_for_food", {"press", "ration_all"}},
      {"external_refugee_camp_response", {"brutal_clear"}},
      {"hidden_vendetta_response", {"bury_and_forbid", "collect_blood_debt", "inquest_split_pots", "public_reckoning"}},
      {"listen_to_sun_xiu", {"listen"}},
      {"protect_remembered_ordinary", {"bait", "night_guard", "remember_only", "safe_work"}},
      {"raider_harassment_response", {"ambush_water_path", "revenge_raid", "seal_gate_comfort", "train_gate_watch"}},
      {"ran_min_killing", {"promote", "punish"}},
      {"ran_min_second_cut", {"name_with_sky", "night_watch_oath", "separate_fire"}},
      {"sky_secret_backlash", {"admit_only_signs", "ask_calm_speaker", "lean_into_omen", "silence_rumors"}},
      {"strongman_coup_response", {"frontline_oath", "rotate_keys", "sky_oath"}},
      {"wang_guobao_inform_box", {"approve"}},
      {"warehouse_theft", {"audit", "blame_hu"}},
      {"xun_guan_breakout", {"mock_child", "send_her"}},
      {"heavenly_master_talisman", {}}};
  for (const auto& [id, choices] : named) {
    ASSERT_NE(Season().TryGetJudgement("judge." + id), nullptr) << id;
    for (const std::string& choice : choices)
      EXPECT_TRUE(HasChoice(Judgement("judge." + id), choice)) << id << choice;
  }
  const std::set<std::string> byRules{"judge.expel_weak_for_food",        "judge.heavenly_master_talisman",
                                      "judge.hidden_vendetta_response",   "judge.protect_remembered_ordinary",
                                      "judge.raider_harassment_response", "judge.ran_min_second_cut",
                                      "judge.sky_secret_backlash",        "judge.strongman_coup_response"};
  // Starts from the judgements that the rules offer themselves; without them, one that no effect
  // offers would be reported below.
  std::set<std::string> offered = byRules;
  ForEachEffect([&](const std::string&, const EffectDef& e) {
    if (e.op == "offer_judgement") offered.insert(e.judgementId);
  });
  // Goes over every judgement, not just the named ones, so a new one needs an effect that offers
  // it or a place in byRules.
  for (const JudgementDef& j : Season().Judgements())
    EXPECT_TRUE(offered.contains(j.id)) << j.id << " never offered";

  // A choice that sets no lasting containment keeps the coup and ran_min's third cut reachable.
  const auto free = [](const JudgementDef& j, std::string_view prefix) {
    // One choice without the flag is enough: if two of three choices set it, the third keeps the
    // way open.
    return std::ranges::any_of(Choices(j), [&](const auto& c) { return !SetsFlag(c, prefix); });
  };
  EXPECT_TRUE(free(Judgement("judge.strongman_coup_response"), "strongman.contained."));
  EXPECT_TRUE(free(Judgement("judge.ran_min_second_cut"), "ran_min.contained_after_warning"));
  EXPECT_TRUE(free(Judgement("judge.chief_targeted_response"), "chief.guarded"));
}

// The shock of a red-key choice is picked by words of its key, first family winning: each family is reached.
TEST(ShippedSeason, EveryRedKeyShockCanHappen) {
  // The slash in the last family ties it to the start of the choice id, since keys are built as
  // judgement id, slash, choice id.
  const std::array<std::vector<std::string_view>, 6> families{{
      {"expel_weak_for_food", "seize_weak_rations", "force_old_young_labor", "force_weak_pathfinders"},
      {"sky_secret_backlash", "fake_omen", "forbidden_oracle", "lean_into_omen"},
      {"brutal", "revenge", "scapegoat", "purge", "blood_debt"},
      {"loot"},
      {"mock", "listen_to_sun_xiu", "inform_box", "dirty_work", "clique", "court"},
      {"/peek"},
  }};
  std::set<std::size_t> reached;
  for (const JudgementDef& j : Season().Judgements())
    for (const JudgementChoiceDef& c : Choices(j)) {
      if (!c.forbidden) continue;
      // The judgement's id is part of the key, so every forbidden choice of
      // judge.expel_weak_for_food falls to the first family, whatever the choice is called.
      const std::string key = j.id + "/" + c.id;
      for (std::size_t family = 0; family < families.size(); ++family)
        if (std::ranges::any_of(families[family], [&](auto word) { return Utf8::Contains(key, word); })) {
          reached.insert(family);
          // Ends the search at the first match; going on would credit later families that this key
          // does not reach in the game.
          break;
        }
      // Independent of the family found above: a forbidden peek must reveal a name even when an
      // earlier family claimed its key.
      if (c.id.starts_with("peek")) {
        EXPECT_TRUE(std::ranges::any_of(c.effects, [](const EffectDef& e) { return e.op == "reveal_true_name"; }))
            << key;
      }
    }
  // Only valid indexes go into the set, so equal sizes mean that every family was reached.
  EXPECT_EQ(reached.size(), families.size());
}

// Nothing ends the season but the raid that we write, on its last night, after every other ending.
TEST(ShippedSeason, TheSeasonEndsInTheRaid) {
  // The pointers lead into the season's own event list, which outlives the test.
  std::vector<const EventDef*> raids, endings;
  for (const EventDef& e : Season().Events()) {
    if (std::ranges::any_of(e.effects, [](const EffectDef& k) { return k.op == "resolve_final_raid"; }))
      raids.push_back(&e);
    if (std::ranges::any_of(e.effects, [](const EffectDef& k) { return k.flag.starts_with("ending."); }))
      endings.push_back(&e);
  }
  // Has to stop the test, because front() below needs an element.
  ASSERT_EQ(raids.size(), 1u);
  const EventDef& raid = *raids.front();
  EXPECT_EQ(raid.phase, "ending_check");
  EXPECT_TRUE(raid.once);
  // The value must be the season's length itself: day_gte 24 passes, while 23 would let the raid
  // come a night early.
  EXPECT_TRUE(std::ranges::any_of(All(raid),
                                  [](const ConditionDef& c) { return c.op == "day_gte" && c.value == kSeasonLength; }));
  // Reads the first effect of the event, so the effect with the raid's power has to lead the list.
  EXPECT_GT(raid.effects.front().raidPower, 0);
  for (const EventDef& e : Season().Events()) {
    if (e.phase == raid.phase && &e != &raid) {
      // Within the phase the raid needs the strictly lowest priority; a tie with another event
      // fails too. Comparing addresses above keeps the raid from being measured against itself.
      EXPECT_LT(raid.priority, e.priority) << e.id;
    }
  }
  for (const EventDef* ending : endings) {
    // The search cannot come up empty, because an event is in this list for having such an effect.
    // The first ending flag of the event is the one checked.
    const EffectDef& flag =
        *std::ranges::find_if(ending->effects, [](const EffectDef& k) { return k.flag.starts_with("ending."); });
    EXPECT_EQ(ending->phase, "ending_check") << ending->id;
    // For each ending flag the raid must have its own flag_not_set condition, so a new ending
    // event means a new condition on the raid.
    EXPECT_TRUE(std::ranges::any_of(All(raid), [&](const ConditionDef& c) {
      return c.op == "flag_not_set" && c.flag == flag.flag;
    })) << flag.flag;
    EXPECT_TRUE(std::ranges::any_of(ending->effects, [](const EffectDef& k) {
      return k.op == "add_report" && k.section == "Ending";
    })) << ending->id;
  }
  // A raid omen on the last night would be quoted in place of the battle.
  for (const EventDef& e : Season().Events())
    for (const EffectDef& k : e.effects)
      if (k.section == "FinalCrisis") {
        // The limit must lie before the last night: day_lte 23 passes and day_lte 24 fails.
        EXPECT_TRUE(std::ranges::any_of(All(e), [](const ConditionDef& c) {
          return c.op == "day_lte" && c.value < kSeasonLength;
        })) << e.id;
      }
}

}  // namespace
}  // namespace Tollvane
