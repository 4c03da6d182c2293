/*
 * Feeds short pieces of source through the tokenizer and the searches and compares the keys they
 * give. Most of the sources are raw strings, so quotes and comments inside them reach the scanner
 * as written. Each search has its own test with near misses beside the matches, and a last one
 * checks line numbers.
 */
#include "tools/test-main/source_literals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace srcscan {
namespace {

// Drops the lines, so a comparison covers the keys, their order and any repeats.
std::vector<std::string> keys(const std::vector<Found>& found) {
  std::vector<std::string> out;
  for (const Found& f : found) out.push_back(f.key);
  return out;
}

using Keys = std::vector<std::string>;

TEST(SourceLiterals, CallArgumentsTakeWholeLiteralsOnly) {
  struct Case {
    const char* source;
    int arg;
    Keys expected;
  };
  // Each source is searched for calls of get. An empty list means the literals there must be
  // refused: pieces of composed text, arguments of an inner call, or calls of something else.
  const Case cases[] = {
      {R"(f(get("a"));)", 0, {"a"}},
      {R"(get(x ? "a" : "b");)", 0, {"a", "b"}},
      {R"(get("a", "b"); get(1, "c");)", 1, {"b", "c"}},
      {R"(get(z ? std::string("a") : n + "min");)", 0, {"a"}},
      {R"(get(n + "min"); get("pre" + n);)", -1, {}},
      {R"(get("one" "two");)", 0, {"onetwo"}},
      {R"(// get("commented")
          /* get("block") */ get("kept");)",
       0,
       {"kept"}},
      {"#include \"get.h\"\n#define G get(\"macro\")\nget(\"real\");", 0, {"real"}},
      {R"(get('"'); get("x\"y");)", 0, {"x\"y"}},
      {R"(get(R"-(raw"text)-");)", 0, {"raw\"text"}},
      {R"(get(f(a, "inner"), "second");)", 0, {}},
      {R"(get(f(a, "inner"), "second");)", 1, {"second"}},
      {R"(get({"list", "of"}); get((x ? "a" : "b"));)", 0, {"list", "of", "a", "b"}},
      {R"(forget("no"); get.member("no");)", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(keys(callArguments(tokenize(c.source), "get", c.arg)), c.expected);
  }
}

TEST(SourceLiterals, TablesAndAssignmentsGiveTheirKeys) {
  const auto tokens = tokenize(R"(
      constexpr Entry kTable[] = {
          {"a", "labelA", "w"},
          {"b", nullptr, "w"},   // "commented"
          {"c", "labelC", "w"},
      };
      const std::array<Field, 2> fields{{{1, "x", 2}, {3, "y", 4}}};
      const char* kLines[] = {"one", "two"};
      const Row rows[] = {{"ID", "upper", {"A", "B", "C"}, {{"A", "nameA"}, {"B", "nameB"}}, 3},
                          {"ID2", "upper2", {}, {}, -1}};
      const char* key = nullptr;
      if (p) key = "first"; else key = q ? "second" : "third";
      key == "notAssigned";
  )");
  // The second row has nullptr in this field and adds no key.
  EXPECT_EQ(keys(tableEntries(tokens, "kTable", 1)), (Keys{"labelA", "labelC"}));
  EXPECT_EQ(keys(tableEntries(tokens, "fields", 1)), (Keys{"x", "y"}));
  EXPECT_EQ(keys(tableEntries(tokens, "kLines", -1)), (Keys{"one", "two"}));
  // Five fields pick the outer rows. With two, the next line reaches only the pairs nested in
  // them, and {"A", "B", "C"} fits neither width.
  EXPECT_EQ(keys(tableEntries(tokens, "rows", 1, 5)), (Keys{"upper", "upper2"}));
  EXPECT_EQ(keys(tableEntries(tokens, "rows", 1, 2)), (Keys{"nameA", "nameB"}));
  // The nullptr initialiser gives nothing, both branches of the conditional count, and "==" is no
  // assignment.
  EXPECT_EQ(keys(assignedValues(tokens, "key")), (Keys{"first", "second", "third"}));
  EXPECT_TRUE(tableEntries(tokens, "missing", -1).empty());
}

TEST(SourceLiterals, AVariableLeadsToItsTableOrItsValues) {
  const auto tokens = tokenize(R"(
      const char* kKeys[] = {"early"};
      void f() {
        static constexpr const char* kKeys[] = {"near", "too"};
        get(kKeys[i]);
        get(kKeys[i] + 1);
        const char* key = nullptr;
        if (a) key = "first"; else key = b ? "second" : "third";
        get(key);
        get(other.key);
      }
  )");
  // "early" is missing because the nearer table of the same name wins. The call with + 1 adds no
  // second "near" and "too", and other.key is no plain variable.
  EXPECT_EQ(keys(heldValues(tokens, "get")), (Keys{"near", "too", "first", "second", "third"}));
}

TEST(SourceLiterals, ARecordsFieldLeadsToItsTables) {
  const auto tokens = tokenize(R"(
      struct Row {
        const char *name, *key;
        int target = 3;
        bool shown() const { return true; }
        const char* other;
      };
      const Row rows[] = {{"n1", "k1", 1, "o1"}, {"n2", nullptr, 2, "o2"}};
      static constexpr std::array<Row, kCount> more{{{"n3", "k3", 3, "o3"}}};
      void f(const Row& r) { get(r.key); get(rows[0].key); }
  )");
  // Row has four members, as shown() is a function, and key is field 1 of 4. Two calls pass that
  // member, yet each key comes once; the row with nullptr gives none.
  EXPECT_EQ(keys(fieldValues(tokens, "get")), (Keys{"k1", "k3"}));
}

TEST(SourceLiterals, ANumberedStemGivesEachNumber) {
  const auto tokens = tokenize(
      R"(get("jeer" + std::to_string(crt::rand() % 3 + 1)); get("x" + std::to_string(n)); get("y" + z);)");
  EXPECT_EQ(keys(numberedStems(tokens, "get")), (Keys{"jeer1", "jeer2", "jeer3"}));
  // A stem is followed by "+", so the plain search must not report "jeer" as a key.
  EXPECT_TRUE(callArguments(tokens, "get", 0).empty());
}

TEST(SourceLiterals, LinesAreCounted) {
  const auto found = callArguments(tokenize("/* a\n b */\n#if 1 \\\n x\n#endif\nget(\n \"k\");"), "get", 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 7);
}

}  // namespace
}  // namespace srcscan
