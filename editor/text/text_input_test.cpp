#include "editor/text/text_input.h"

#include <gtest/gtest.h>

#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

// One field's owner, as the input field widget keeps it: the buffer is copied
// after each step.
class TextInput : public ::testing::Test {
 protected:
  void SetUp() override { gm::input::reset(false); }
  void TearDown() override { gm::input::reset(false); }
  // One step: the keys go down or up, the text is typed, then the field is fed.
  TextInputResult step(std::initializer_list<int> down = {}, std::initializer_list<int> up = {},
                       std::string_view typed = "", const gm::Value& disallowed = gm::Value(),
                       bool fourArguments = false) {
    gm::input::newFrame();
    for (int k : down) gm::input::key(k, true);
    for (int k : up) gm::input::key(k, false);
    gm::input::text(typed);
    const TextInputResult r =
        fourArguments ? getTextInput(text_, prev_, timer_, disallowed) : getTextInput(text_, prev_, timer_);
    text_ = r.str;
    timer_ = r.backspaceTimer;
    prev_ = gm::keyboard_string;
    return r;
  }
  std::string text_, prev_;
  double timer_ = 0;
};

TEST_F(TextInput, TypedCharactersAreAppended) {
  EXPECT_TRUE(step({'A'}, {}, "a\u00e9").changed);
  EXPECT_EQ(text_, "a\u00e9");
  EXPECT_FALSE(step().changed);  // the key is still down, nothing new typed
  EXPECT_EQ(text_, "a\u00e9");
  // With no key down nothing is taken, whatever the buffer holds.
  gm::input::newFrame();
  gm::input::key('A', false);
  gm::keyboard_string += "zz";
  EXPECT_FALSE(getTextInput(text_, prev_, 0).changed);
  // An emptied buffer is not longer than before: nothing is appended.
  gm::keyboard_string.clear();
  EXPECT_FALSE(step({'B'}).changed);
  EXPECT_EQ(text_, "a\u00e9");
}

TEST_F(TextInput, BackspaceRepeatsAfterAPause) {
  text_ = std::string(40, 'x');
  std::vector<int> changedSteps;
  for (int s = 1; s <= 30; ++s) {
    const TextInputResult r = step({gm::vk_backspace}, {}, s == 5 ? "typed" : "");
    if (r.changed) changedSteps.push_back(s);
    EXPECT_TRUE(gm::keyboard_string.empty());  // emptied while held
  }
  EXPECT_EQ(changedSteps, (std::vector<int>{1, 27, 29}));
  EXPECT_EQ(text_.size(), 37u);
  EXPECT_EQ(timer_, 30);
  // Released for one step: the timer starts again and the next press deletes at once.
  EXPECT_FALSE(step({}, {gm::vk_backspace}).changed);
  EXPECT_EQ(timer_, 0);
  EXPECT_TRUE(step({gm::vk_backspace}).changed);
  EXPECT_EQ(text_.size(), 36u);
  // Nothing typed while it was held arrives later.
  EXPECT_FALSE(step({'Q'}, {gm::vk_backspace}).changed);
  EXPECT_EQ(text_.size(), 36u);
  // On an empty text nothing goes, while the timer still counts.
  text_.clear();
  timer_ = 0;
  const TextInputResult r = step({gm::vk_backspace});
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.backspaceTimer, 1);
  text_ = "ab\u00e9";
  timer_ = 0;
  step({gm::vk_backspace});
  EXPECT_EQ(text_, "ab");  // a whole character
}

TEST_F(TextInput, CtrlVPastesTheClipboard) {
  gm::clipboard_set_text("ab\ncd");
  text_ = "x";
  const TextInputResult r = step({gm::vk_control, 'V'}, {}, "v");
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(text_, "xab\ncd");  // line breaks too; the typed "v" is not taken
  // V held, not pressed again: no second paste.
  EXPECT_FALSE(step().changed);
  gm::clipboard_set_text("");
  EXPECT_FALSE(step({}, {'V'}).changed);
  EXPECT_FALSE(step({'V'}).changed);  // an empty clipboard pastes nothing
  EXPECT_EQ(text_, "xab\ncd");
  // No limit on the length.
  gm::clipboard_set_text(std::string(100000, 'y'));
  step({}, {'V'});
  step({'V'});
  EXPECT_EQ(text_.size(), 6u + 100000u);
}

TEST_F(TextInput, DisallowedCharactersAreDropped) {
  const gm::Value chunkName = gm::Value::array({"/", "?", "\n"});
  EXPECT_TRUE(step({'A'}, {}, "a/b", chunkName, true).changed);
  EXPECT_EQ(text_, "ab");
  EXPECT_FALSE(step({'B'}, {}, "?", chunkName, true).changed);
  EXPECT_EQ(text_, "ab");
  gm::clipboard_set_text("c\nd");
  step({gm::vk_control, 'V'}, {}, "", chunkName, true);
  EXPECT_EQ(text_, "abcd");
  // Invalid bytes are single characters, as the runtime counts them: a
  // disallowed stray byte goes even right after another character.
  gm::clipboard_set_text(
      "e\x80\x80"
      "f\xe0\x80\x80");
  step({}, {'V'}, "", chunkName, true);
  step({'V'}, {}, "", gm::Value::array({"\x80"}), true);
  EXPECT_EQ(text_, "abcdef\xe0");
  // Anything but an array restricts nothing.
  EXPECT_TRUE(step({'C'}, {}, "?/", gm::Value(5), true).changed);
  EXPECT_EQ(text_, "abcdef\xe0?/");
}

}  // namespace
}  // namespace morvick
