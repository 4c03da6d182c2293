#include "platform/win32/bounded_parse.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace win32 {
namespace {

std::string arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
std::string elements(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<a>";
  for (int i = 0; i < depth; ++i) s += "</a>";
  return s;
}

// Texts at the bound parse, one level more is refused unparsed, whatever the
// depth; a malformed text is told apart from a deep one.
TEST(BoundedParseTest, JsonAtTheBoundParsesAndDeeperIsRefused) {
  const struct {
    const char* name;
    std::string text;
    JsonExtent extent;
    BoundedParse result;
  } cases[] = {
      {"at the bound", arrays(kMaxNesting), JsonExtent::Whole, BoundedParse::Parsed},
      {"one deeper", arrays(kMaxNesting + 1), JsonExtent::Whole, BoundedParse::TooDeep},
      {"far deeper, unclosed", std::string(400000, '['), JsonExtent::Whole, BoundedParse::TooDeep},
      {"objects one deeper", "{\"a\":" + std::string("{\"a\":") + arrays(kMaxNesting - 1) + "}}",
       JsonExtent::Whole, BoundedParse::TooDeep},
      {"brackets inside strings", "[\"" + std::string(1000, '[') + "\\\"\"]", JsonExtent::Whole,
       BoundedParse::Parsed},
      {"not json", "{\"a\":", JsonExtent::Whole, BoundedParse::Malformed},
      {"empty", "", JsonExtent::Whole, BoundedParse::Malformed},
      {"text after the value", "[1] tail", JsonExtent::Whole, BoundedParse::Malformed},
      {"text after the first value", "[1] tail", JsonExtent::FirstValue, BoundedParse::Parsed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rapidjson::Document doc;
    EXPECT_EQ(parseBoundedJson(doc, c.text, c.extent), c.result);
    if (c.result == BoundedParse::TooDeep) {
      EXPECT_TRUE(doc.IsNull());
    }
  }
}

std::string written(double d) {
  // The editor writes doubles with 32 significant digits, and ".0" after a
  // whole one.
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 32).ptr;
  std::string text(buf, end);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// Doubles written with more digits than a double holds read back bit for
// bit, random ones across the whole range and the extremes.
TEST(BoundedParseTest, DoublesWithManyDigitsReadBackExactly) {
  std::mt19937_64 random(20261228);
  std::vector<double> values = {std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::lowest(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                0.1,
                                1.0 / 3.0,
                                -2.5e-300};
  while (values.size() < 3007) {
    const double d = std::bit_cast<double>(random());
    if (std::isfinite(d)) values.push_back(d);
  }
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + written(values[i]);
  text += "]";
  rapidjson::Document doc;
  ASSERT_EQ(parseBoundedJson(doc, text), BoundedParse::Parsed);
  ASSERT_TRUE(doc.IsArray());
  ASSERT_EQ(doc.Size(), values.size());
  int wrong = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_TRUE(doc[static_cast<rapidjson::SizeType>(i)].IsDouble()) << written(values[i]);
    const double got = doc[static_cast<rapidjson::SizeType>(i)].GetDouble();
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(values[i])) {
      if (++wrong <= 5) ADD_FAILURE() << written(values[i]) << " read as " << written(got);
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Each number takes the kind the library's reader gives it: whole numbers
// stay integers of the narrowest kind, past 64 bits they become doubles;
// values past a double's range become an infinity or a zero with their sign,
// and an exponent past any double is refused.
TEST(BoundedParseTest, NumbersKeepTheirKindAndOutOfRangeValuesAreSafe) {
  enum Kind { Int, Uint, Int64, Uint64, Double, Refused };
  const struct {
    const char* text;
    Kind kind;
    double value;  // as a double, for the double cases and as a check
  } cases[] = {
      {"0", Uint, 0},
      {"-0", Int, 0},
      {"7", Uint, 7},
      {"-7", Int, -7},
      {"4294967295", Uint, 4294967295.0},
      {"4294967296", Uint64, 4294967296.0},
      {"-2147483648", Int, -2147483648.0},
      {"-2147483649", Int64, -2147483649.0},
      {"18446744073709551615", Uint64, 18446744073709551615.0},
      {"18446744073709551616", Double, 18446744073709551616.0},
      {"-9223372036854775808", Int64, -9223372036854775808.0},
      {"-9223372036854775809", Double, -9223372036854775809.0},
      {"1.5", Double, 1.5},
      {"3.0", Double, 3.0},
      {"1e2", Double, 100},
      {"0E+87", Double, 0},
      {"-0e-400", Double, -0.0},
      {"1e-400", Double, 0},
      {"-1e-99999999999999999999", Double, -0.0},
      {"2e308", Double, std::numeric_limits<double>::infinity()},
      {"-1000000000000000000000000000000e300", Double, -std::numeric_limits<double>::infinity()},
      {"25.5e307", Double, std::numeric_limits<double>::infinity()},
      {"12.5e307", Double, 12.5e307},
      {"0.0000025e-320", Double, 0},
      {"1e400", Refused, 0},
      {"0e400", Refused, 0},
      {"1e99999999999999999999", Refused, 0},
      {"1.", Refused, 0},
      {"-", Refused, 0},
      {"01", Refused, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    rapidjson::Document doc;
    const std::string text = std::string("[") + c.text + "]";
    const BoundedParse parsed = parseBoundedJson(doc, text);
    if (c.kind == Refused) {
      EXPECT_EQ(parsed, BoundedParse::Malformed);
      continue;
    }
    ASSERT_EQ(parsed, BoundedParse::Parsed);
    const rapidjson::Value& v = doc[0];
    switch (c.kind) {
      case Int:
        EXPECT_TRUE(v.IsInt());
        EXPECT_FALSE(v.IsDouble());
        break;
      case Uint:
        EXPECT_TRUE(v.IsUint());
        EXPECT_FALSE(v.IsDouble());
        break;
      case Int64:
        EXPECT_TRUE(v.IsInt64() && !v.IsInt());
        EXPECT_FALSE(v.IsDouble());
        break;
      case Uint64:
        EXPECT_TRUE(v.IsUint64() && !v.IsUint());
        EXPECT_FALSE(v.IsDouble());
        break;
      default: EXPECT_TRUE(v.IsDouble());
    }
    EXPECT_EQ(v.GetDouble(), c.value);
    EXPECT_EQ(std::signbit(v.GetDouble()), std::signbit(c.value));
  }
}

// Numbers are read alike when the parse stops at the first value, inside
// objects as keys' values, and the strings beside them are left as they are.
TEST(BoundedParseTest, NumbersInObjectsAndFirstValueReads) {
  rapidjson::Document doc;
  const std::string text = "{\"x\":" + written(0.1) + ",\"n\":-12,\"s\":\"1.5\"} trailing";
  ASSERT_EQ(parseBoundedJson(doc, text, JsonExtent::FirstValue), BoundedParse::Parsed);
  EXPECT_EQ(doc["x"].GetDouble(), 0.1);
  EXPECT_TRUE(doc["n"].IsInt());
  EXPECT_EQ(doc["n"].GetInt(), -12);
  ASSERT_TRUE(doc["s"].IsString());
  EXPECT_STREQ(doc["s"].GetString(), "1.5");
}

TEST(BoundedParseTest, XmlDepthCountsElementsAsTheParserNestsThem) {
  EXPECT_EQ(xmlNestingDepth(elements(kMaxNesting)), kMaxNesting);
  EXPECT_EQ(xmlNestingDepth(elements(kMaxNesting + 1)), kMaxNesting + 1);
  std::string withLeaf = "<m>";
  for (int i = 2; i < kMaxNesting; ++i) withLeaf += "<a>";
  withLeaf += "<leaf/>";
  for (int i = 2; i < kMaxNesting; ++i) withLeaf += "</a>";
  withLeaf += "</m>";
  EXPECT_EQ(xmlNestingDepth(withLeaf), kMaxNesting);
  EXPECT_EQ(xmlNestingDepth("<m><!-- <a><a> --><![CDATA[<a><a>]]><b x=\"<a>\"/></m>"), 2);
}

}  // namespace
}  // namespace win32
