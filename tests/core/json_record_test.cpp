/*
 * Checks the mapping between JSON text and plain structs. The DescribeFields overloads pair keys
 * with members, and both ReadRecord and WriteRecord work from those pairs, so one listing serves
 * reading and writing. Read returns the filled State for good input, while ErrorOf returns the
 * message of the Format error that bad input must raise.
 */
#include "core/json_record.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace Tollvane {
namespace {

// The values skip 1, so reading 2 as Night shows that the number itself is converted, not a
// position in the list.
enum class Phase { Dawn = 0, Night = 2 };

// The defaults are not zero, so a kept default can be told apart from a zeroed member.
struct Population {
  int total = 10;
  float share = 0.5f;
};

// The order of the calls is the order of the keys in written JSON. The record comes by non-const
// reference because reading stores through it.
template <class Fields>
void DescribeFields(Fields& f, Population& r) {
  f("total", r.total);
  f("share", r.share);
}

struct State {
  std::int64_t seed = 13579;
  std::uint32_t tick = 0;
  Phase phase = Phase::Dawn;
  bool ended = false;
  double ratio = 1.0;
  std::string name = "寨";
  Population population;
  std::vector<std::string> flags;
  std::vector<Population> groups;
  // While empty it is left out of the written object altogether, not written as null.
  std::optional<int> protectedUntil;
  JsonKeyed<int> counters;
  JsonValue extra;
};

template <class Fields>
void DescribeFields(Fields& f, State& r) {
  f("seed", r.seed);
  f("tick", r.tick);
  f("phase", r.phase);
  f("ended", r.ended);
  f("ratio", r.ratio);
  f("name", r.name);
  f("population", r.population);
  f("flags", r.flags);
  f("groups", r.groups);
  f("protectedUntil", r.protectedUntil);
  f("counters", r.counters);
  f("extra", r.extra);
}

// "save" names the source for syntax errors, and "state" is the root of the key path in field
// errors.
State Read(std::string_view text) {
  return ReadRecord<State>(ParseJson(text, "save"), "state");
}

// Input that reads without error records a failure and gives an empty text.
std::string ErrorOf(std::string_view text) {
  try {
    Read(text);
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Format);
    return e.what();
  }
  ADD_FAILURE() << "read: " << text;
  return {};
}

TEST(JsonRecord, AbsentNullAndUnknownKeysKeepDefaults) {
  const State s =
      Read(R"({"seed": null, "population": {"total": null}, "unknown": [1, 2], "flags": ["a", null, "b"]})");
  EXPECT_EQ(s.seed, 13579);
  EXPECT_EQ(s.population.total, 10);
  EXPECT_EQ(s.name, "寨");
  // The null inside the list is dropped, so three elements give two strings.
  EXPECT_EQ(s.flags, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(s.protectedUntil.has_value());
}

TEST(JsonRecord, NumbersConvertWhereNothingIsLost) {
  const State s = Read(R"({"seed": 3.0, "tick": 4294967295, "ratio": 2, "population": {"total": 1e2, "share": 1},
                           "phase": 2, "protectedUntil": 0})");
  EXPECT_EQ(s.seed, 3);
  EXPECT_EQ(s.tick, 4294967295U);
  EXPECT_EQ(s.ratio, 2.0);
  EXPECT_EQ(s.population.total, 100);
  EXPECT_EQ(s.population.share, 1.0f);
  EXPECT_EQ(s.phase, Phase::Night);
  // A written 0 fills the optional; only an absent or null key leaves it empty.
  EXPECT_EQ(s.protectedUntil, 0);
}

TEST(JsonRecord, WrongTypesAndRangesNameTheKeyPath) {
  struct Case {
    std::string_view text;
    std::string_view message;
  };
  // Keys join with dots and list positions go in brackets counted from 0, so the second group
  // gives state.groups[1].share.
  constexpr Case kCases[] = {
      {R"({"population": {"total": "9"}})", "state.population.total: expected an integer, got string"},
      {R"({"population": {"total": 1.5}})", "state.population.total: expected an integer, got number"},
      {R"({"population": {"total": 3000000000}})",
       "state.population.total: expected an integer from -2147483648 to 2147483647, got 3000000000"},
      {R"({"tick": -1})", "state.tick: expected an integer from 0 to 4294967295, got -1"},
      {R"({"groups": [{}, {"share": true}]})", "state.groups[1].share: expected a number, got boolean"},
      {R"({"population": {"share": 1e300}})", "state.population.share: expected a number within the range"},
      {R"({"ended": 1})", "state.ended: expected a boolean, got integer"},
      {R"({"flags": "a"})", "state.flags: expected an array, got string"},
      {R"({"counters": {"hunt": "x"}})", "state.counters.hunt: expected an integer, got string"},
      {R"({"population": []})", "state.population: expected an object, got array"},
      {R"([])", "state: expected an object, got array"},
  };
  for (const auto& c : kCases)
    EXPECT_TRUE(ErrorOf(c.text).starts_with(c.message)) << ErrorOf(c.text);
}

TEST(JsonRecord, WritesFieldsInOrderAndReadsThemBack) {
  State s;
  s.phase = Phase::Night;
  s.population.share = 0.1f;
  s.flags = {"event.fired.a"};
  s.groups = {Population{3, 0.25f}};
  s.counters = {{"z", 2}, {"a", 1}};
  s.extra = JsonValue::Array{JsonValue("x")};
  const JsonValue json = WriteRecord(s);
  // The share is expected as 0.1, not as the longer digits that 0.1f shows once widened to double.
  // The counters keep insertion order, z before a.
  EXPECT_EQ(DumpJson(json, -1),
            R"({"seed":13579,"tick":0,"phase":2,"ended":false,"ratio":1.0,"name":"寨",)"
            R"("population":{"total":10,"share":0.1},"flags":["event.fired.a"],"groups":[{"total":3,"share":0.25}],)"
            R"("counters":{"z":2,"a":1},"extra":["x"]})");
  const State back = ReadRecord<State>(ParseJson(DumpJson(json), "save"), "state");
  // State has no equality operator, so the round trip is compared as JSON.
  EXPECT_EQ(WriteRecord(back), json);
  s.protectedUntil = 7;
  EXPECT_EQ(WriteRecord(s).Find("protectedUntil")->AsInt(), 7);
}

}  // namespace
}  // namespace Tollvane
