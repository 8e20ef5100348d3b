#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "data/shipped_season.h"

// The night report, the gate and the popups read the season's words as signals: a severe word claims a death or
// a famine, a marker moves the tone, a long line breaks the card. These hold the texts to what really happens.
namespace Tollvane {
namespace {

using Shipped::ReportLine;
using Shipped::ReportLines;
using Shipped::Season;
using Strings = std::vector<std::string>;

// Words that tell the reader something terrible has happened; the rules write them when it has.
constexpr std::array<std::string_view, 15> kSevereWords{
    "尸体",         "坟坡",     "祭天",       "命薄的人", "符水师", "旧仇",     "只剩一方活着", "白天还在你眼前",
    "名字无人应声", "没有答到", "腿上全是血", "满身泥血", "摔下坡", "人还活着", "血滴了一路"};

// Report sections that the screens classify; any other key would show raw.
constexpr std::array<std::string_view, 16> kSections{
    "Crisis",   "Forbidden", "FinalCrisis", "Ending", "Mood",    "Consumption", "Character",   "CharacterReport",
    "Intrigue", "Bond",      "Aftermath",   "Reveal", "Notable", "Judgement",   "WarPressure", "Work"};

// The label a marker carries, and what the line's own effects must change by that amount.
struct MarkerLabel {
  std::string_view label;
  std::string_view op;
  std::string_view name;
};
constexpr std::array<MarkerLabel, 14> kMarkerLabels{{
    {"粮食", "resource_delta", "food"},
    {"木材", "resource_delta", "wood"},
    {"草药", "resource_delta", "herb"},
    {"布匹", "resource_delta", "cloth"},
    {"民心", "metric_delta", "morale"},
    {"秩序", "metric_delta", "order"},
    {"恐慌", "metric_delta", "panic"},
    {"寨防", "metric_delta", "defense"},
    {"报告可信", "metric_delta", "reportReliability"},
    {"盲信", "metric_delta", "sycophancy"},
    {"旧恨", "metric_delta", "ethnicTension"},
    {"伤者", "population_delta", "injured"},
    {"兽骨", "item_delta", "item.beast_bone"},
    {"天然宝珠", "item_delta", "item.natural_gem"},
}};

int Change(const std::vector<EffectDef>& effects, const MarkerLabel& label) {
  int sum = 0;
  for (const EffectDef& e : effects) {
    const std::string& name = e.op == "resource_delta"     ? e.resource
                              : e.op == "metric_delta"     ? e.metric
                              : e.op == "population_delta" ? e.group
                                                           : e.item;
    if (e.op == label.op && name == label.name) sum += e.amount;
  }
  return sum;
}

std::string FirstSentence(const std::string& text) {
  const int end = Utf8::IndexOf(text, "。");
  return end < 0 ? text : Utf8::Left(text, end + 1);
}

TEST(ShippedWords, SevereWordsAreLeftToTheRules) {
  Strings found;
  for (const std::string& text : Shipped::AllTexts())
    for (std::string_view word : kSevereWords)
      if (Utf8::Contains(text, word)) found.push_back(std::string(word) + " in " + text);
  EXPECT_EQ(found, Strings{});
}

TEST(ShippedWords, ReportLinesReadAsTheyShould) {
  Strings wrong;
  for (const ReportLine& line : ReportLines()) {
    auto flag = [&](bool bad, std::string_view why) {
      if (bad) wrong.push_back(line.owner + ": " + std::string(why) + ": " + line.text);
    };
    flag(std::ranges::find(kSections, line.section) == kSections.end(), "unknown section " + line.section);
    flag(Utf8::Contains(line.text, "伤者 +") && !line.injures, "an injury that does not happen");
    flag(Utf8::Contains(line.text, "挡住"), "a victory word");
    flag(Utf8::Contains(line.text, "＋") || Utf8::Contains(line.text, "－"), "full-width sign");
    flag(Utf8::Contains(line.text, "+0"), "a marker of nothing");
    flag(Utf8::Length(FirstSentence(line.text)) > 42, "digest longer than 42");
    // A marker is the label, an ASCII space, the sign and the digits.
    const std::u32string text = Utf8::Decode(line.text);
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
      if ((text[i] == U'+' || text[i] == U'-') && text[i + 1] >= U'0' && text[i + 1] <= U'9')
        flag(text[i - 1] != U' ', "marker without a space");
  }
  EXPECT_EQ(wrong, Strings{});
}

// "粮食 +3" at the end of a line is a promise: the line's own effects keep it.
TEST(ShippedWords, MarkersSayWhatTheEffectsDo) {
  Strings wrong;
  for (const ReportLine& line : ReportLines())
    for (const MarkerLabel& label : kMarkerLabels)
      for (std::string_view sign : {" +", " -"}) {
        const std::string marker = std::string(label.label) + std::string(sign);
        const int at = Utf8::IndexOf(line.text, marker);
        if (at < 0) continue;
        const std::string digits = Utf8::Mid(line.text, at + Utf8::Length(marker), 2);
        const int amount = std::stoi(digits) * (sign == " -" ? -1 : 1);
        if (Change(*line.effects, label) != amount) wrong.push_back(line.owner + ": " + marker + digits);
      }
  EXPECT_EQ(wrong, Strings{});
}

TEST(ShippedWords, NamesAndCardsFitTheirPlaces) {
  const std::array<std::string_view, 8> kBannedInNames{"线索", "感情", "木材", "怀疑", "恐慌", "得到", "捡到", "错漏"};
  Strings wrong;
  auto check = [&](bool bad, const std::string& owner, std::string_view why) {
    if (bad) wrong.push_back(owner + ": " + std::string(why));
  };
  auto banned = [&](const std::string& text) {
    return std::ranges::any_of(kBannedInNames, [&](auto word) { return Utf8::Contains(text, word); });
  };
  // These three surnames give their owners' gate lines to whoever carries them.
  const std::array<std::pair<std::string_view, std::string_view>, 3> reserved{
      {{"贾", "character.jia_mi"}, {"祖", "character.zu_ti"}, {"陶", "character.tao_qian"}}};
  for (const CharacterDef& c : Season().Characters()) {
    check(banned(c.alias), c.id, "a report word in the alias");
    for (const auto& [surname, owner] : reserved)
      check(Utf8::Contains(c.alias, surname) != (c.id == owner), c.id, "reserved surname " + std::string(surname));
    check(Utf8::Length(c.shortDescription) >= 38, c.id, "shortDescription too long");
    check(Utf8::Length(c.publicFirstImpression) >= 38, c.id, "publicFirstImpression too long");
  }
  for (const JobDef& job : Season().Jobs()) {
    check(banned(job.label), job.id, "a report word in the label");
    check(Utf8::Length(job.baseEffect) > 15, job.id, "baseEffect cut at 15");
    check(!job.risk.empty() && job.risk != "高" && job.risk != "中", job.id, "risk the screens do not know");
  }
  for (const ItemDef& item : Season().Items())
    check(banned(item.label), item.id, "a report word in the label");
  for (const ArrivalTemplateDef& t : Season().Config().arrivalDeckRules->ordinaryRefugeeTemplates)
    check(Utf8::Length(t.initialDescription) >= 38, t.id, "initialDescription too long");
  EXPECT_EQ(wrong, Strings{});
}

// The opening tutorial has no fallback: five pages, each titled apart, each fitting its box.
TEST(ShippedWords, TheTutorialTeachesTheFirstDay) {
  std::set<std::string> titles;
  for (int page = 0; page < 5; ++page) {
    const std::string key = "tutorial.opening." + std::to_string(page);
    const std::string title = Season().GetUiText(key + ".title");
    const std::string body = Season().GetUiText(key + ".body");
    EXPECT_FALSE(title.empty()) << key;
    EXPECT_TRUE(titles.insert(title).second) << key;
    EXPECT_FALSE(body.empty()) << key;
    EXPECT_LE(Utf8::Length(body), 200) << key;
  }
}

}  // namespace
}  // namespace Tollvane
