/*
 * Builds a round of the gate check without touching any window or game state. BuildRound
 * normalises what the newcomers said, cuts a snippet from the first usable line, gathers two false
 * lines that avoid it, and derives the true line's slot from a hash of the card id and the
 * snippet. There is no randomness, so the same card and lines give the same round. A null card is
 * accepted throughout and replaced with stock wording.
 */
#include "ui/panels/gate_check/gate_check_rules.h"

#include <algorithm>

#include "core/utf8.h"

namespace Tollvane::GateCheckRules {
namespace {

constexpr int kMinSnippet = 6;
constexpr int kMaxSnippet = 18;

// UTF-8 never matches a separator inside another character, so byte-wise search is safe here.
constexpr std::array<std::string_view, 10> kSeparators{"。", "！", "？", "；", "，", ",", ";", ".", "!", "?"};

constexpr std::array<std::string_view, 6> kDistractors{
    "他说过：我带了三袋粮，不想进门", "他说过：山下安全得很，我只是路过", "他说过：今晚直接入夜，不必再问",
    "他说过：红键会替寨主看清真相",   "他说过：我只吃饭，不做任何活",     "他说过：门外还有二十口人等着",
};

// Cuts at each separator and drops empty pieces. In “甲。乙” bytes 0 to 2 form the first piece, the
// three-byte mark moves `at` and `start` to 6, and the tail becomes the second.
std::vector<std::string> SplitOnSeparators(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto separator = std::find_if(kSeparators.begin(), kSeparators.end(),
                                        [&](std::string_view s) { return text.substr(at).starts_with(s); });
    if (separator == kSeparators.end()) {
      ++at;
      continue;
    }
    if (at > start) pieces.emplace_back(text.substr(start, at - start));
    at += separator->size();
    start = at;
  }
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  return pieces;
}

void RemoveAll(std::string& text, std::string_view mark) {
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
    text.erase(at, mark.size());
}

/// The text after the later of the last "：" and the last ":", when something follows it.
std::string AfterLastColon(const std::string& text) {
  const std::size_t wide = text.rfind("：");
  const std::size_t narrow = text.rfind(':');
  std::size_t end = std::string::npos;
  if (wide != std::string::npos) end = wide + std::string_view("：").size();
  // In “甲：乙:丙” the wide colon is at byte 3 and the narrow one at 9, so the text resumes at byte 10
  // with “丙”.
  if (narrow != std::string::npos && (wide == std::string::npos || narrow > wide)) end = narrow + 1;
  if (end == std::string::npos || end >= text.size()) return text;
  return Utf8::Trim(std::string_view(text).substr(end));
}

std::string SpeakerOf(const ArrivalCard* card) {
  return card != nullptr && !card->displayName.empty() ? card->displayName : "来人";
}

}  // namespace

std::int32_t StableHash(std::string_view text) {
  // Unsigned arithmetic makes the wrap-around well defined. “a” gives 23 * 31 + 97 = 810.
  std::uint32_t h = 23;
  for (char16_t unit : Utf8::ToUtf16(text))
    h = h * 31u + static_cast<std::uint32_t>(unit);
  return static_cast<std::int32_t>(h & 0x7FFFFFFFu);
}

int CountPeople(const ArrivalCard* card) {
  if (card == nullptr || !card->populationDelta) return 1;
  const PopulationDelta& d = *card->populationDelta;
  return std::max(1, d.total + d.elder + d.child + d.injured);
}

std::vector<std::string> NormalizeSubjectLines(const ArrivalCard* card, std::span<const std::string> lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (!Utf8::IsBlank(line)) kept.push_back(Utf8::Trim(line));
  }
  // The stock lines make sure the result is never empty, which BuildRound needs for front().
  if (!kept.empty()) return kept;
  const std::string speaker = SpeakerOf(card);
  return {speaker + "：能不能留下，听你一句话。但在那之前，至少让我把能做的事说清。",
          speaker + "：脏活累活都能试。若做不好，再赶我走也不迟。",
          speaker + "：我不是来添乱的。人在山路上走到这里，总得有个理由。"};
}

// The first piece of fitting length wins, not the longest. In the first stock line the pieces
// before “至少让我把能做的事说清” have 5 units each and are passed over; that one has 11 and is returned. If
// none fits, the longest is used, cut to 18 units when needed.
std::string ExtractSpeechSnippet(std::string_view line) {
  if (Utf8::IsBlank(line)) return "我能做事，不是来添乱的";
  std::string text = AfterLastColon(Utf8::Trim(line));
  RemoveAll(text, "“");
  RemoveAll(text, "”");
  std::string longest;
  int longestLength = -1;
  for (const std::string& raw : SplitOnSeparators(text)) {
    const std::string piece = Utf8::Trim(raw);
    const int length = Utf8::Length(piece);
    if (length >= kMinSnippet && length <= kMaxSnippet) return piece;
    if (length > longestLength) {
      longest = piece;
      longestLength = length;
    }
  }
  const std::string fallback = longestLength >= 0 ? longest : text;
  return Utf8::Length(fallback) > kMaxSnippet ? Utf8::Left(fallback, kMaxSnippet) : fallback;
}

std::array<std::string, 2> BuildDistractors(const ArrivalCard* card, std::string_view snippet) {
  std::vector<std::string> taken;
  const auto consider = [&](std::string_view line) {
    // A false line containing the snippet would be a second right answer, and a repeated one would
    // waste a slot.
    if (taken.size() < 2 && line.find(snippet) == std::string_view::npos &&
        std::find(taken.begin(), taken.end(), line) == taken.end())
      taken.emplace_back(line);
  };
  // A historical card's line goes first, then the one for a crowd, then the common ones.
  if (card != nullptr && card->isHistorical) consider("他说过：我没有名字，也没有来历");
  if (CountPeople(card) >= 3) consider("他说过：只有我一个人，没有老小");
  for (std::string_view line : kDistractors)
    consider(line);
  // Filler goes in without those checks, so both elements read below exist even when the
  // candidates were rejected.
  while (taken.size() < 2)
    taken.emplace_back("他说过：这句话不是刚才那句");
  return {taken[0], taken[1]};
}

Round BuildRound(const ArrivalCard* card, std::span<const std::string> subjectLines) {
  Round round;
  const std::vector<std::string> lines = NormalizeSubjectLines(card, subjectLines);
  round.snippet = ExtractSpeechSnippet(lines.front());
  const std::array<std::string, 2> distractors = BuildDistractors(card, round.snippet);
  const std::string id = card != nullptr ? card->id : std::string();
  // The hash is never negative, so the remainder is 0, 1 or 2 and fits a slot.
  round.correctIndex = StableHash(id + round.snippet) % 3;
  std::size_t next = 0;
  for (int slot = 0; slot < 3; ++slot) {
    // With correctIndex 1, slot 0 takes distractors[0] and slot 2 takes distractors[1]; `next`
    // advances on false slots alone.
    round.choices[static_cast<std::size_t>(slot)] =
        slot == round.correctIndex ? "他说过：" + round.snippet : distractors[next++];
  }
  return round;
}

std::string BuildTitle(const ArrivalCard* card) {
  return "寨门验话：" + (card != nullptr ? card->displayName : std::string("来投者"));
}

// An empty description or risk hint is replaced just as for a missing card, so neither part is
// left blank.
std::string BuildBody(const ArrivalCard* card) {
  const std::string description =
      card != nullptr && !card->publicDescription.empty() ? card->publicDescription : "门外的人等着你开口。";
  const std::string risk = card != nullptr && !card->riskHint.empty() ? card->riskHint : "话还没问透。";
  return description + "\n\n线索：这拨约 " + std::to_string(CountPeople(card)) + " 口人。\n风险：" + risk +
         "\n\n现在不再猜身份，只验一件事：你有没有听见来人亲口说过什么。\n从下面三句里选出他说过的一句。选错就会把局面"
         "问散。";
}

}  // namespace Tollvane::GateCheckRules
