/*
 * Checks how JSON text is parsed, looked up and dumped, and how bad text is reported.
 * FormatErrorOf supplies the error message for the failing cases, and Nested builds input of an
 * exact depth to probe the nesting limit.
 */
#include "core/json.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace Tollvane {
namespace {

// Parses under the source name "Config/jobs", which callers then look for at the start of the
// message.
std::string FormatErrorOf(std::string_view text) {
  try {
    ParseJson(text, "Config/jobs");
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Format);
    return e.what();
  }
  ADD_FAILURE() << "parsed: " << text;
  return {};
}

// A depth of 2 gives "[[]]".
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(Json, KeepsMemberOrderAndNumberKinds) {
  const JsonValue doc = ParseJson(R"({"z": 1, "a": 2.0, "m": [true, null, "粮"], "big": 18446744073709551615})", "t");
  ASSERT_TRUE(doc.IsObject());
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.Members())
    keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "big"}));
  EXPECT_TRUE(doc.Find("z")->IsInt());
  EXPECT_EQ(doc.Find("a")->GetType(), JsonValue::Type::Double);
  EXPECT_EQ(doc.Find("m")->Items()[2].AsString(), "粮");
  // 18446744073709551615 is beyond a signed 64-bit integer, so it is kept as a Double instead of
  // failing.
  EXPECT_EQ(doc.Find("big")->GetType(), JsonValue::Type::Double);
  EXPECT_EQ(doc.Find("missing"), nullptr);
}

TEST(Json, AcceptsAByteOrderMarkAndARepeatedKeyTakesItsLastValue) {
  const JsonValue doc = ParseJson("\xEF\xBB\xBF{\"a\": 1, \"b\": 2, \"a\": 3}", "t");
  // The repeated key makes no third member: "a" stays first, where it was first seen, and only its
  // value changes to 3.
  ASSERT_EQ(doc.Members().size(), 2u);
  EXPECT_EQ(doc.Members()[0].first, "a");
  EXPECT_EQ(doc.Find("a")->AsInt(), 3);
}

TEST(Json, ErrorsNameTheSource) {
  for (std::string_view bad : {"", "{", "{\"a\": }", "[1, 2] x", "{'a': 1}", "[1,]", "tru"}) {
    const std::string message = FormatErrorOf(bad);
    EXPECT_TRUE(message.starts_with("Config/jobs: ")) << message;
    // The parser library's own "json.exception" marker must not leak into the message.
    EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
  }
}

TEST(Json, NestingIsLimited) {
  EXPECT_NO_THROW(ParseJson(Nested(kJsonMaxDepth), "t"));
  EXPECT_NE(FormatErrorOf(Nested(kJsonMaxDepth + 1)).find("nesting"), std::string::npos);
  // Extreme depth must end in the same error, not in an exhausted stack.
  EXPECT_NE(FormatErrorOf(Nested(100000)).find("nesting"), std::string::npos);
  // The error says where the runaway nesting starts.
  std::string deep = R"({"rows": [1, {"cells": )" + Nested(kJsonMaxDepth) + "}]}";
  EXPECT_NE(FormatErrorOf(deep).find("under rows[1].cells[0][0][0]..."), std::string::npos) << FormatErrorOf(deep);
}

TEST(Json, DumpsReadablyAndReadsBack) {
  JsonValue doc = JsonValue::MakeObject();
  doc.Set("名", "棠溪垒");
  doc.Set("day", 3);
  doc.Set("ratio", 0.5);
  // A whole Double is dumped as 2.0, since a bare 2 would read back as an integer.
  doc.Set("whole", 2.0);
  doc.Set("list", JsonValue::Array{JsonValue(1), JsonValue(nullptr), JsonValue(false)});
  doc.Set("day", 4);  // replaces in place
  EXPECT_EQ(DumpJson(doc, -1), R"({"名":"棠溪垒","day":4,"ratio":0.5,"whole":2.0,"list":[1,null,false]})");
  EXPECT_EQ(DumpJson(JsonValue::Array{JsonValue(1)}, 2), "[\n  1\n]");
  EXPECT_EQ(ParseJson(DumpJson(doc), "t"), doc);
  // Text that is not UTF-8 is saved with replacement characters rather than failing.
  EXPECT_EQ(DumpJson(JsonValue("a\xFF"), -1), "\"a\xEF\xBF\xBD\"");
}

TEST(Json, IntegerConstructorsTakeEveryWidth) {
  EXPECT_EQ(JsonValue(5LL).AsInt(), 5);
  EXPECT_EQ(JsonValue(std::size_t{7}).AsInt(), 7);
  // 4000000000 does not fit a signed 32-bit integer, so narrowing on the way in would change it.
  EXPECT_EQ(JsonValue(std::uint32_t{4000000000U}).AsInt(), 4000000000LL);
  EXPECT_EQ(JsonValue(true).GetType(), JsonValue::Type::Bool);
  EXPECT_EQ(JsonValue(1.5f).GetType(), JsonValue::Type::Double);
}

}  // namespace
}  // namespace Tollvane
