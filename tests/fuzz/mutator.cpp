/*
 * Damages a text in ways that a seed repeats. Mutate draws weighted entries from kEdits and
 * applies each to the result of the one before. Some edits work on raw bytes, some on the strings
 * and numbers that FindTokens locates, and the rest on the parsed document, which EditDocument
 * parses, hands to one edit function and prints again. An edit that returns false leaves the text
 * as it was, and Mutate then flips bits instead. All choices come from one Random, so adding,
 * removing or reordering draws changes what existing seeds produce.
 */
#include "fuzz/mutator.h"

#include <array>
#include <cstdint>
#include <limits>

#include "core/error.h"
#include "core/json.h"
#include "core/random.h"

namespace Tollvane::Fuzz {
namespace {

// ---- Where the tokens are, found without parsing, so that text that no longer parses can still be edited ----

struct Span {
  // A half-open range of byte offsets: end is one past the last byte, so end - begin is the
  // length.
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct Tokens {
  std::vector<Span> strings;  ///< each with its quotes
  std::vector<Span> numbers;
};

// Looks back over white space for the character that may come before a JSON value. In "[1, 25]"
// the 2 has a comma before it and starts a value, while the 5 has a digit before it and does not.
// The start of the text counts as well.
bool StartsValue(const std::string& text, std::size_t at) {
  while (at > 0) {
    const char before = text[--at];
    if (before == ' ' || before == '\n' || before == '\r' || before == '\t') continue;
    return before == ':' || before == '[' || before == ',';
  }
  return true;
}

Tokens FindTokens(const std::string& text) {
  constexpr std::string_view kNumberChars = "0123456789+-.eE";
  Tokens tokens;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '"') {
      const std::size_t begin = at++;
      // A backslash skips the character after it, so an escaped quote does not end the string.
      while (at < text.size() && text[at] != '"')
        at += text[at] == '\\' ? 2 : 1;
      // An unclosed string runs to the end of the text. A final backslash can even carry the index
      // one past the end, so the end is clamped to the size.
      tokens.strings.push_back({begin, std::min(at + 1, text.size())});
    } else if ((text[at] == '-' || (text[at] >= '0' && text[at] <= '9')) && StartsValue(text, at)) {
      const std::size_t begin = at;
      // Takes any run of number characters, well formed or not. Of "0x1F" only the 0 becomes a
      // token: the scan stops at the x, and the 1 after it does not start a value.
      while (at < text.size() && kNumberChars.find(text[at]) != std::string_view::npos)
        ++at;
      tokens.numbers.push_back({begin, at});
      // The for loop steps forward again, and without this it would pass over the character right
      // after the number, which may be a quote.
      --at;
    }
  }
  return tokens;
}

template <class T, std::size_t N>
const T& Pick(const std::array<T, N>& table, Random& random) {
  return table[static_cast<std::size_t>(random.NextInt(static_cast<int>(N)))];
}

// An offset of an existing byte, or with pastEnd also the offset just behind the last one, where
// an insertion appends. Without pastEnd the text must not be empty, as there would be nothing to
// draw from. The limit is capped because NextInt takes an int.
std::size_t Position(const std::string& text, Random& random, bool pastEnd = false) {
  const std::size_t limit = text.size() + (pastEnd ? 1 : 0);
  return static_cast<std::size_t>(random.NextInt(static_cast<int>(std::min<std::size_t>(limit, INT32_MAX))));
}

// ---- Bytes ----------------------------------------------------------------------------------------------------

// Bytes that are no UTF-8, or that JSON reads specially.
constexpr std::array<std::string_view, 18> kJunk{std::string_view("\0", 1),
                                                 "\xFF\xFE",
                                                 "\xC3",
                                                 "\xED\xA0\x80",
                                                 "\xC0\xAF",
                                                 "\xF4\x90\x80\x80",
                                                 "\xE6\xA3",
                                                 "\"",
                                                 "{",
                                                 "}",
                                                 "[",
                                                 "]",
                                                 ",",
                                                 ":",
                                                 "\\",
                                                 "\\u",
                                                 "\xEF\xBB\xBF",
                                                 "\x7F"};

bool FlipBits(std::string& text, Random& random) {
  if (text.empty()) return false;
  const int flips = random.NextInt(1, 9);
  // The flips are drawn independently, so two may hit the same bit and cancel out.
  for (int i = 0; i < flips; ++i)
    text[Position(text, random)] ^= static_cast<char>(1 << random.NextInt(8));
  return true;
}

bool CutShort(std::string& text, Random& random) {
  if (text.empty()) return false;
  // The new length is below the old one, so at least one byte goes and the text may become empty.
  text.resize(Position(text, random));
  return true;
}

// A span of 1 to 4096 bytes that stays inside the text, which must not be empty. With 10 bytes and
// begin at 7, longest is 3 and end falls between 8 and 10.
Span RandomSpan(const std::string& text, Random& random) {
  const std::size_t begin = Position(text, random);
  const std::size_t longest = std::min<std::size_t>(text.size() - begin, 4096);
  return {begin, begin + 1 + static_cast<std::size_t>(random.NextInt(static_cast<int>(longest)))};
}

bool RepeatSpan(std::string& text, Random& random) {
  if (text.empty()) return false;
  const Span span = RandomSpan(text, random);
  // Copied out first, since the insertion point may lie within the span itself.
  const std::string copy = text.substr(span.begin, span.end - span.begin);
  text.insert(Position(text, random, true), copy);
  return true;
}

bool LoseSpan(std::string& text, Random& random) {
  if (text.empty()) return false;
  const Span span = RandomSpan(text, random);
  text.erase(span.begin, span.end - span.begin);
  return true;
}

bool InsertJunk(std::string& text, Random& random) {
  // Insertion may append, so this edit works on an empty text too.
  text.insert(Position(text, random, true), Pick(kJunk, random));
  return true;
}

// ---- Tokens of a text that may not parse ------------------------------------------------------------------------

// What a careless hand or another program writes where a number belongs.
constexpr std::array<std::string_view, 27> kOddNumbers{"NaN",
                                                       "-NaN",
                                                       "Infinity",
                                                       "-Infinity",
                                                       "1e999",
                                                       "-1e999",
                                                       "1e-999",
                                                       "-0",
                                                       "0x1F",
                                                       "01",
                                                       "1.",
                                                       ".5",
                                                       "+1",
                                                       "1e",
                                                       "4294967296",
                                                       "9223372036854775808",
                                                       "-9223372036854775809",
                                                       "18446744073709551616",
                                                       "2147483648",
                                                       "-2147483649",
                                                       "1e308",
                                                       "3.4e38",
                                                       "3.5e38",
                                                       "0.5",
                                                       "1e6",
                                                       "1000001",
                                                       "-1000001"};

bool OddNumber(std::string& text, Random& random) {
  const Tokens tokens = FindTokens(text);
  if (tokens.numbers.empty()) return false;
  // The replacement goes in without quotes, so {"day": 12} may become {"day": 1e999}. Several of
  // the table's entries are not valid JSON, and after one of those the document edits no longer
  // apply to this text.
  const Span span = tokens.numbers[static_cast<std::size_t>(random.NextInt(static_cast<int>(tokens.numbers.size())))];
  text.replace(span.begin, span.end - span.begin, Pick(kOddNumbers, random));
  return true;
}

// Inside a string: bytes that are no UTF-8, escapes of lone surrogates and of nothing, raw control characters.
constexpr std::array<std::string_view, 12> kStringDamage{
    "\xC3",    "\xFF", "\xED\xA0\x80", "\xC0\xAF", "\\uD800",  "\\uDC00\\uD800",
    "\\u0000", "\x01", "\\x",          "\n",       "\xE6\xA3", "\\uFFFF"};

bool DamageString(std::string& text, Random& random) {
  // The tokens include object keys, so this edit can damage a key as well as a value.
  const Tokens tokens = FindTokens(text);
  if (tokens.strings.empty()) return false;
  const Span span = tokens.strings[static_cast<std::size_t>(random.NextInt(static_cast<int>(tokens.strings.size())))];
  // A single quote at the very end of the text gives a span of one byte, which has no inside.
  if (span.end - span.begin < 2) return false;
  // Falls between just after the opening quote and just before the closing one. For "ab" with its
  // quotes the length is 4, the draw is 0 to 2, and the offset is begin + 1 to begin + 3.
  const std::size_t inside = span.begin + 1 + static_cast<std::size_t>(random.NextInt(int(span.end - span.begin - 1)));
  text.insert(inside, Pick(kStringDamage, random));
  return true;
}

// ---- Edits of the parsed document, written out again -----------------------------------------------------------

struct Nodes {
  // These pointers lead into the document's own containers. Adding or removing members or items
  // can leave them dangling, so an edit picks its nodes first and makes its structural change
  // last.
  std::vector<JsonValue*> all;
  std::vector<JsonValue*> numbers;
  std::vector<JsonValue*> strings;
  std::vector<JsonValue*> objects;  ///< with members
  std::vector<JsonValue*> arrays;   ///< with items
};

// Visits the value before its children, so the root is in all and that list is never empty. Keys
// are not nodes and are not collected.
void Collect(JsonValue& value, Nodes& nodes) {
  nodes.all.push_back(&value);
  if (value.IsNumber()) nodes.numbers.push_back(&value);
  if (value.IsString()) nodes.strings.push_back(&value);
  if (value.IsObject()) {
    // Empty containers are left out of objects and arrays, so edits that remove or copy an element
    // can draw an index without checking the size.
    if (!value.Members().empty()) nodes.objects.push_back(&value);
    for (auto& [key, member] : value.Members())
      Collect(member, nodes);
  }
  if (value.IsArray()) {
    if (!value.Items().empty()) nodes.arrays.push_back(&value);
    for (JsonValue& item : value.Items())
      Collect(item, nodes);
  }
}

JsonValue* PickNode(const std::vector<JsonValue*>& nodes, Random& random) {
  if (nodes.empty()) return nullptr;
  return nodes[static_cast<std::size_t>(random.NextInt(static_cast<int>(nodes.size())))];
}

using DocumentEdit = bool (*)(JsonValue& document, Nodes& nodes, Random& random);

/// Parses, edits and prints the text again, on one line or indented; false when it does not parse.
bool EditDocument(std::string& text, Random& random, DocumentEdit edit) {
  JsonValue document;
  try {
    // Earlier edits may have broken the JSON. That is an expected outcome here, and the caller
    // falls back to another edit.
    document = ParseJson(text, "mutation");
  } catch (const Error&) {
    return false;
  }
  Nodes nodes;
  Collect(document, nodes);
  // The text is replaced only after the edit succeeded, so a false return leaves it unchanged.
  if (!edit(document, nodes, random)) return false;
  text = DumpJson(document, random.NextInt(2) == 0 ? 2 : -1);
  return true;
}

// Draws until the new value has another type than the old one. The choices cover several types, so
// some of them always differ.
JsonValue OtherValue(const JsonValue& old, Random& random) {
  for (;;) {
    JsonValue pick;
    switch (random.NextInt(9)) {
      case 0:
        pick = JsonValue();
        break;
      case 1:
        pick = JsonValue(random.NextInt(2) == 0);
        break;
      case 2:
        pick = JsonValue(0);
        break;
      case 3:
        pick = JsonValue(1.5);
        break;
      case 4:
        pick = JsonValue("");
        break;
      case 5:
        pick = JsonValue("棠");
        break;
      case 6:
        pick = JsonValue::MakeArray();
        break;
      case 7:
        pick = JsonValue::MakeObject();
        break;
      default:
        pick = JsonValue(JsonValue::Array{JsonValue(1), JsonValue("x")});
        break;
    }
    if (pick.GetType() != old.GetType()) return pick;
  }
}

bool ChangeType(JsonValue&, Nodes& nodes, Random& random) {
  // Needs no null check, because the root is always among the nodes. Changing the root replaces
  // the whole document.
  JsonValue* node = PickNode(nodes.all, random);
  *node = OtherValue(*node, random);
  return true;
}

bool RemoveKey(JsonValue&, Nodes& nodes, Random& random) {
  JsonValue* object = PickNode(nodes.objects, random);
  if (!object) return false;
  auto& members = object->Members();
  // Erases by position, so the other members keep their order.
  members.erase(members.begin() + random.NextInt(static_cast<int>(members.size())));
  return true;
}

bool AddUnknownKey(JsonValue&, Nodes& nodes, Random& random) {
  JsonValue* object = PickNode(nodes.objects, random);
  if (!object) return false;
  constexpr std::array<std::string_view, 4> kKeys{"colour", "Day", "unknown", ""};
  // Appended without looking for the key, so an object can end up with the same key twice. The
  // default value passed as old keeps that type out of the draw.
  object->Members().emplace_back(std::string(Pick(kKeys, random)), OtherValue(JsonValue(), random));
  return true;
}

bool RepeatItem(JsonValue&, Nodes& nodes, Random& random) {
  JsonValue* array = PickNode(nodes.arrays, random);
  if (!array) return false;
  auto& items = array->Items();
  // A copy rather than a reference, because the insertion moves the items. The extra position in
  // the draw below lets the copy land behind the last item.
  const JsonValue copy = items[static_cast<std::size_t>(random.NextInt(static_cast<int>(items.size())))];
  items.insert(items.begin() + random.NextInt(static_cast<int>(items.size()) + 1), copy);
  return true;
}

bool EmptyOrDropItem(JsonValue&, Nodes& nodes, Random& random) {
  JsonValue* array = PickNode(nodes.arrays, random);
  if (!array) return false;
  auto& items = array->Items();
  // One time in three the whole list goes, otherwise a single item, which also empties a list of
  // one.
  if (random.NextInt(3) == 0) {
    items.clear();
  } else {
    items.erase(items.begin() + random.NextInt(static_cast<int>(items.size())));
  }
  return true;
}

bool HugeNumber(JsonValue&, Nodes& nodes, Random& random) {
  JsonValue* number = PickNode(nodes.numbers, random);
  if (!number) return false;
  // The values sit at or beyond the limits of the common number types. 2147483647 still fits a
  // signed 32-bit integer and 2147483648 does not; 3.4e38 fits a float and 1e39 does not.
  const std::array<JsonValue, 11> kHuge{JsonValue(1e300),
                                        JsonValue(-1e300),
                                        JsonValue(std::int64_t{2147483648}),
                                        JsonValue(std::int64_t{-2147483649}),
                                        JsonValue(std::int64_t{4294967296}),
                                        JsonValue(std::numeric_limits<std::int64_t>::max()),
                                        JsonValue(std::numeric_limits<std::int64_t>::min()),
                                        JsonValue(1e39),
                                        JsonValue(3.4e38),
                                        JsonValue(std::int64_t{2147483647}),
                                        JsonValue(std::int64_t{1000001})};
  *number = Pick(kHuge, random);
  return true;
}

bool NegativeNumber(JsonValue&, Nodes& nodes, Random& random) {
  JsonValue* number = PickNode(nodes.numbers, random);
  if (!number) return false;
  switch (random.NextInt(3)) {
    // Turns the sign around, keeping integers as integers: 5 becomes -5, and -3 becomes 3.
    case 0:
      *number = number->IsInt() ? JsonValue(-number->AsInt()) : JsonValue(-number->AsDouble());
      break;
    case 1:
      *number = JsonValue(-1);
      break;
    default:
      *number = JsonValue(std::numeric_limits<std::int32_t>::min());
      break;
  }
  return true;
}

// Numbers that a day, a phase, a slot or a count may plausibly hold, so that the rules meet the odd corners.
bool PlausibleNumber(JsonValue&, Nodes& nodes, Random& random) {
  JsonValue* number = PickNode(nodes.numbers, random);
  if (!number) return false;
  constexpr std::array<int, 14> kSmall{0, 1, 2, 3, 4, 5, 7, 15, 24, 25, 100, 999, 1000, 1000000};
  *number = JsonValue(Pick(kSmall, random));
  return true;
}

bool DeepNesting(JsonValue&, Nodes& nodes, Random& random) {
  JsonValue* node = PickNode(nodes.all, random);
  constexpr std::array<int, 6> kDepths{20, 60, 126, 127, 128, 400};
  const int depth = Pick(kDepths, random);
  const bool arrays = random.NextInt(2) == 0;
  // The old value stays at the core, and each round wraps it once more. A 7 wrapped 20 times in
  // arrays prints with 20 brackets on either side.
  JsonValue nested = *node;
  for (int i = 0; i < depth; ++i) {
    if (arrays) {
      nested = JsonValue(JsonValue::Array{std::move(nested)});
    } else {
      JsonValue holder = JsonValue::MakeObject();
      holder.Set("a", std::move(nested));
      nested = std::move(holder);
    }
  }
  *node = std::move(nested);
  return true;
}

bool LongString(JsonValue&, Nodes& nodes, Random& random) {
  JsonValue* node = PickNode(nodes.strings, random);
  if (!node) return false;
  constexpr std::array<std::size_t, 4> kLengths{1000, 20000, 70000, 300000};
  const std::size_t length = Pick(kLengths, random);
  std::string text;
  // Three bytes is the longer of the two characters in UTF-8, so this is room enough for any mix.
  // A length of 300000 comes to about 600000 bytes on average.
  text.reserve(length * 3);
  for (std::size_t i = 0; i < length; ++i)
    text += random.NextInt(2) == 0 ? "寨" : "a";
  *node = JsonValue(std::move(text));
  return true;
}

// An id where another belongs, or nothing: references cross and break as they do after a hasty edit.
bool SwapString(JsonValue&, Nodes& nodes, Random& random) {
  JsonValue* node = PickNode(nodes.strings, random);
  // One time in four the string becomes empty. Otherwise it takes a copy of a string drawn from
  // the same list, which may be the node itself, and then nothing changes.
  if (!node) return false;
  *node = random.NextInt(4) == 0 ? JsonValue("") : *PickNode(nodes.strings, random);
  return true;
}

// Gives a document edit the same signature as a byte edit, so that kEdits can hold both kinds as
// plain function pointers.
template <DocumentEdit Edit>
bool OnDocument(std::string& text, Random& random) {
  return EditDocument(text, random, Edit);
}

struct EditKind {
  std::string_view name;
  bool (*apply)(std::string& text, Random& random);
  // A share of the total and not a percentage: an entry is drawn with the odds of its weight over
  // the sum of all weights.
  int weight;
};

// Byte damage mostly ends at the parser; the edits that keep the JSON readable reach the records and the rules,
// so they are drawn more often.
constexpr std::array kEdits{
    EditKind{"flip bits", FlipBits, 6},
    EditKind{"cut short", CutShort, 4},
    EditKind{"repeat a span", RepeatSpan, 4},
    EditKind{"lose a span", LoseSpan, 4},
    EditKind{"insert junk bytes", InsertJunk, 4},
    EditKind{"odd number text", OddNumber, 6},
    EditKind{"damage a string", DamageString, 6},
    EditKind{"change a value's type", OnDocument<ChangeType>, 10},
    EditKind{"remove a key", OnDocument<RemoveKey>, 8},
    EditKind{"add an unknown key", OnDocument<AddUnknownKey>, 3},
    EditKind{"repeat a list item", OnDocument<RepeatItem>, 6},
    EditKind{"empty or shorten a list", OnDocument<EmptyOrDropItem>, 6},
    EditKind{"huge number", OnDocument<HugeNumber>, 8},
    EditKind{"negative number", OnDocument<NegativeNumber>, 8},
    EditKind{"plausible number", OnDocument<PlausibleNumber>, 12},
    EditKind{"deep nesting", OnDocument<DeepNesting>, 3},
    EditKind{"long string", OnDocument<LongString>, 2},
    EditKind{"swap a string", OnDocument<SwapString>, 10},
};

// Walks the table, taking off each weight until the draw falls inside one. A draw of 8 passes the
// first entry (6), leaving 2, which is below the second entry's 4, so "cut short" is chosen.
const EditKind& DrawEdit(Random& random) {
  int total = 0;
  for (const EditKind& kind : kEdits)
    total += kind.weight;
  int draw = random.NextInt(total);
  for (const EditKind& kind : kEdits) {
    if (draw < kind.weight) return kind;
    draw -= kind.weight;
  }
  // The draw is below the total, so the loop has returned by now; this only gives the function a
  // value on every path.
  return kEdits.front();
}

}  // namespace

Mutation Mutate(std::string_view text, std::uint32_t seed) {
  Random random(seed);
  Mutation mutation{std::string(text), {}};
  const int edits = random.NextInt(1, 4);
  for (int i = 0; i < edits; ++i) {
    const EditKind* kind = &DrawEdit(random);
    // An edit that finds nothing to work on (no number left, text no longer JSON) gives way to flipped bits.
    if (!kind->apply(mutation.text, random)) {
      // Relies on the bit flips being the first entry of kEdits, so that entry must keep its
      // place.
      kind = &kEdits.front();
      // Flipping fails only on an empty text, and then the round is skipped with no name recorded.
      if (!kind->apply(mutation.text, random)) continue;
    }
    // Records the edit that took effect, so a fallback is listed as "flip bits" and not as the
    // edit first drawn.
    mutation.edits.emplace_back(kind->name);
  }
  return mutation;
}

// The seed depends on the run seed and the case number alone, so one case can be replayed without
// running those before it.
std::uint32_t CaseSeed(std::uint32_t runSeed, std::uint64_t number) {
  // The multiplier is odd and the sum wraps at 32 bits, so case numbers that differ in their low
  // 32 bits start Random from different values. Case 0 starts from the run seed itself.
  Random mix(runSeed + static_cast<std::uint32_t>(number) * 0x9E3779B1u);
  return static_cast<std::uint32_t>(mix.NextInt(INT32_MAX));
}

}  // namespace Tollvane::Fuzz
