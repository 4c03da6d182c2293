/*
 * Runs the walk over a small tree written to a temporary folder and compares the keys, their
 * places and the report of rules without a key. The tree object creates the folder and removes it
 * again. One test covers every part of the walk, so each source file put there plays its own role
 * in the expected lists.
 */
#include "tools/test-main/key_rules.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace srcscan {
namespace {

namespace fs = std::filesystem;

// A small source tree of the test's own, removed with what it holds.
class Tree {
 public:
  Tree() {
    std::string pattern = (fs::temp_directory_path() / "key-rules-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern then holds the real path. On failure the
    // root stays empty, which the test asserts against before it writes anything.
    if (::mkdtemp(pattern.data())) root_ = pattern;
  }
  ~Tree() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  void put(const std::string& file, const std::string& text) const {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file) << text;
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

TEST(KeyRules, TheWalkGathersEachRulesKeysWithTheirPlacesAndNamesRulesThatFindNone) {
  Tree tree;
  ASSERT_FALSE(tree.root().empty());
  tree.put("menus/a.cpp", "void f() {\n  lookup(\"one\");\n  pick(\"stem\");\n}\n");
  // Left out by its file name: "fromATest" must not show up among the keys.
  tree.put("menus/a_test.cpp", "void t() { lookup(\"fromATest\"); }\n");
  tree.put("hud/b.cpp", "const char* kKeys[] = {\"two\", \"three\"};\nvoid g() { lookup(\"one\"); }\n");
  tree.put("hud/minutes.cpp", "int n = 5;\n");
  const KeyRule rules[] = {
      {KeyRule::Call, nullptr, "lookup", 0},
      {KeyRule::Call, "menus/a.cpp", "pick", 0, 0, 2},
      {KeyRule::Table, "hud/b.cpp", "kKeys", -1},
      {KeyRule::Call, "hud/b.cpp", "pick", 0},
  };
  std::vector<std::string> extraFiles;
  const KeyWalk walk =
      walkKeyRules(tree.root(), rules, [&](const std::string& file, const std::vector<Token>&) {
        extraFiles.push_back(file);
        return file == "hud/minutes.cpp" ? std::vector<Found>{{"5min", 1}} : std::vector<Found>{};
      });
  std::vector<std::string> keys;
  for (const auto& [key, uses] : walk.keys) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"5min", "one", "stem1", "stem2", "three", "two"}));
  ASSERT_EQ(walk.keys.at("one").size(), 2u);
  // Files are walked in sorted order, so the use in hud comes before the one in menus.
  EXPECT_EQ(walk.keys.at("one")[0].file, "hud/b.cpp");
  EXPECT_EQ(walk.keys.at("one")[0].line, 2);
  EXPECT_EQ(walk.keys.at("one")[1].file, "menus/a.cpp");
  EXPECT_EQ(walk.keys.at("one")[1].line, 2);
  EXPECT_EQ(walk.keys.at("5min")[0].file, "hud/minutes.cpp");
  // The callback runs once for each code file, whether or not a rule found a key in it.
  EXPECT_EQ(extraFiles, (std::vector<std::string>{"hud/b.cpp", "hud/minutes.cpp", "menus/a.cpp"}));
  // pick is called in menus/a.cpp only, so the rule tied to hud/b.cpp ends with no hit.
  EXPECT_EQ(
      walk.movedRules,
      (std::vector<std::string>{"the key rule for pick in hud/b.cpp finds no key: the code has moved"}));
}

}  // namespace
}  // namespace srcscan
