#include "platform/d3d9/effect.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/d3d9/test_util.h"

namespace d3d9 {
namespace {

class EffectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory carries the running test's name, which keeps the tests' files apart.
    dir_ = testing::tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    device_ = Device::create({8, 8, WindowMode::windowed, nullptr});
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path write(const std::string& text) {
    const auto p = dir_ / "effect_dx9.fx";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Binary mode keeps each "\n" a single byte on Windows too.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  std::filesystem::path dir_;
  std::unique_ptr<Device> device_;
};

TEST_F(EffectFileTest, WrittenFileLoadsAndListsTheTableInOrder) {
  // The test does not create the two nested folders itself; the writer is handed the full path.
  const auto path = dir_ / "shaders" / "hlsl" / "effect_dx9.fx";
  ASSERT_TRUE(writeStandInEffectFile(path));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
  std::string reason;
  auto effect = Effect::load(*device_, path, &reason);
  ASSERT_TRUE(effect) << reason;
  EXPECT_EQ(effect->passCount(), 65);
  const std::string text = standInEffectText();
  EXPECT_NE(text.find("pass 0 Normal\n"), std::string::npos);
  // An unnamed entry ends right after its number, with no trailing space.
  EXPECT_NE(text.find("pass 26\n"), std::string::npos);
  EXPECT_NE(text.find("pass 64 UI_LinearSample_CS\n"), std::string::npos);
}

TEST_F(EffectFileTest, MissingOrReorderedFilesAreRefused) {
  std::string reason;
  EXPECT_FALSE(Effect::load(*device_, dir_ / "none.fx", &reason));
  EXPECT_TRUE(reason.empty());  // nothing was read, so there is nothing to report

  const std::string good = standInEffectText();
  // Each case makes one edit to a text that loads, so a failure points at that edit.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"two passes swapped",
       [&] {
         std::string s = good;
         const std::string two = "pass 1 FCV\npass 2 CS\n";
         // Only the names trade places; the numbers still run upwards, so checking the numbers
         // alone would not catch this.
         s.replace(s.find(two), two.size(), "pass 1 CS\npass 2 FCV\n");
         return s;
       }()},
      {"a name on an unnamed entry",
       [&] {
         std::string s = good;
         // The 8 is the length of "pass 26\n", newline included.
         s.replace(s.find("pass 26\n"), 8, "pass 26 X\n");
         return s;
       }()},
      {"a pass missing",
       [&] {
         std::string s = good;
         s.erase(s.find("pass 64 "), std::string("pass 64 UI_LinearSample_CS\n").size());
         return s;
       }()},
      {"no header", good.substr(good.find("technique"))},
      {"cut short", good.substr(0, good.find("pass 40"))},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    // Cleared so that the previous case's reason cannot satisfy the check below.
    reason.clear();
    EXPECT_FALSE(Effect::load(*device_, write(c.text), &reason)) << c.what;
    // Unlike a missing file, one that was read and refused must say why, even when it is empty.
    EXPECT_FALSE(reason.empty()) << c.what;
  }
  // A comment and a blank line ahead of the header are accepted.
  EXPECT_TRUE(Effect::load(*device_, write("# comment\n\n" + good)));
}

TEST(PassTableTest, NamesMapToIndicesAndTheFallbackFollowsTheDrawState) {
  EXPECT_EQ(passIndex("Normal"), 0);
  EXPECT_EQ(passIndex("Distort_Charge"), 35);
  EXPECT_EQ(passIndex("UI_LinearSample_CS"), 64);
  EXPECT_EQ(passIndex(""), std::nullopt);  // the unnamed entries cannot be reached by name
  // Lookup is case-sensitive.
  EXPECT_EQ(passIndex("normal"), std::nullopt);
  struct Case {
    const char *name, *fallback;
    int index;
    bool warn;
  } cases[] = {
      {"Font", "FCV_EF_Add", 55, false},       {"", "FCV_EF_Add", 10, false},
      {"NoSuchPass", "FCV_EF_Add", 10, false}, {"NoSuchPass", "", 0, true},
      {"NoSuchPass", "AlsoMissing", 0, true},
  };
  for (const Case& c : cases) {
    // The name is tried first, then the fallback, then pass 0. "NoSuchPass" with "FCV_EF_Add"
    // quietly gives 10; with "AlsoMissing" neither is found, so it gives 0 and sets warn.
    const PassLookup got = findPass(c.name, c.fallback);
    EXPECT_EQ(got.index, c.index) << c.name << " / " << c.fallback;
    EXPECT_EQ(got.warn, c.warn) << c.name << " / " << c.fallback;
  }
}

TEST_F(EffectFileTest, ParametersKeepWhatWasSetAndUnknownNamesAreLoggedOnce) {
  ASSERT_TRUE(writeStandInEffectFile(dir_ / "e.fx"));
  auto effect = Effect::load(*device_, dir_ / "e.fx");
  std::vector<std::string> log;
  // The view is copied into a string, so the log does not depend on the caller's buffer.
  effect->setLog([&](std::string_view s) { log.emplace_back(s); });

  // Starts at -1 so that reading 0 proves getInt wrote the default.
  int i = -1;
  ASSERT_TRUE(effect->getInt("SideWipeIn", i));  // known, never set: its default
  EXPECT_EQ(i, 0);
  effect->setInt("SideWipeIn", 1);
  ASSERT_TRUE(effect->getInt("SideWipeIn", i));
  EXPECT_EQ(i, 1);

  float m[16];
  ASSERT_TRUE(effect->getMatrix("World", m));
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[1], 0);
  // Both values are exact in binary, which allows the plain equality check below.
  const float flash[2] = {0.25f, 0.5f};
  effect->setFloatArray("EnemyFlash", flash, 2);
  float back[2] = {};
  ASSERT_TRUE(effect->getFloatArray("EnemyFlash", back, 2));
  EXPECT_EQ(back[1], 0.5f);
  // Asking for more floats than the two that were set fails.
  EXPECT_FALSE(effect->getFloatArray("EnemyFlash", back, 3));

  bool b = true;
  EXPECT_FALSE(effect->getBool("Typo", b));
  // An unknown name is still stored, and the last value set wins; before this first set, reading
  // it failed.
  effect->setBool("Typo", true);
  effect->setBool("Typo", false);
  ASSERT_TRUE(effect->getBool("Typo", b));
  EXPECT_FALSE(b);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Typo"), std::string::npos);

  // One line per unknown name, however often it is set; a name already noted
  // as a parameter is not noted again as a texture (nor the other way round).
  for (int twice = 0; twice < 2; ++twice) {
    effect->setTexture("samplerTex", nullptr);
    effect->setTexture("otherTexture", nullptr);
    effect->setTexture("Typo", nullptr);
    effect->setFloat("otherTexture", 1);
  }
  // The eight calls in the loop add just one line, since samplerTex is known and "Typo" was
  // already logged.
  EXPECT_EQ(log, (std::vector<std::string>{"effect: parameter \"Typo\" is not one the passes read",
                                           "effect: texture \"otherTexture\" is not one the passes read"}));
}

TEST_F(EffectFileTest, PassesAreBracketedAndSetTheirSamplers) {
  ASSERT_TRUE(writeStandInEffectFile(dir_ / "e.fx"));
  auto effect = Effect::load(*device_, dir_ / "e.fx");
  EXPECT_EQ(effect->beginPass(0), Result::invalidCall);  // outside begin/end
  ASSERT_EQ(effect->begin(), Result::ok);
  // Valid passes run from 0 to 64. The refusal leaves no pass open, so the next beginPass
  // succeeds.
  EXPECT_EQ(effect->beginPass(65), Result::invalidCall);
  ASSERT_EQ(effect->beginPass(61), Result::ok);
  EXPECT_EQ(effect->beginPass(0), Result::invalidCall);  // one pass at a time
  EXPECT_EQ(device_->samplerState(1), (SamplerState{Filter::linear, Address::clamp}));
  EXPECT_EQ(device_->samplerState(0), (SamplerState{Filter::point, Address::clamp}));
  EXPECT_EQ(effect->endPass(), Result::ok);
  EXPECT_EQ(effect->end(), Result::ok);
  // The first end closed the bracket, so a second has nothing to close.
  EXPECT_EQ(effect->end(), Result::invalidCall);
}

}  // namespace
}  // namespace d3d9
