#include "platform/win32/bounded_parse.h"

#include <gtest/gtest.h>

#include <string>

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
