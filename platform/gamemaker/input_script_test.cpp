// The input script a process test hands to the program through its
// environment: the lines it takes, the lines it refuses with their reason,
// and the events reaching the program at their frames.
#include "platform/gamemaker/input_script.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runner.h"

namespace gm {
namespace {

// A folder of the test's own, removed with what it holds.
class Folder {
 public:
  // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
  // buffer. When it fails, path_ stays empty.
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gm-script-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    // With path_ empty there is no folder of the test's own to remove. The error_code overload
    // reports a failed removal through ec, since an exception leaving a destructor would end the
    // process.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would name the same folder, and whichever object went first would remove it under the
  // other.
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::filesystem::path operator/(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Nine lines give seven events, as the comment and the blank line yield none. The text also mixes
// in a CRLF ending, leading blanks and a tab between words, which must not end up in the parsed
// values.
TEST(InputScript, EachFormOfLineIsTaken) {
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(
      parseInputScript("# a comment\n\n3 key 40 down\r\n4 key 40 up\n5 mouse 200.5 -3\n"
                       "  6\tbutton 1 down\n7 button 3 up\n8 text Road\n9 close\n",
                       events, error))
      << error;
  // An assertion rather than an expectation, because the lines below index up to events[6].
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].kind, ScriptedInput::Key);
  EXPECT_EQ(events[0].frame, 3);
  EXPECT_EQ(events[0].code, 40);
  EXPECT_TRUE(events[0].down);
  EXPECT_FALSE(events[1].down);
  EXPECT_EQ(events[2].kind, ScriptedInput::Mouse);
  // 200.5 has an exact binary form, so comparing doubles for equality is sound here.
  EXPECT_EQ(events[2].x, 200.5);
  EXPECT_EQ(events[2].y, -3);
  EXPECT_EQ(events[3].kind, ScriptedInput::Button);
  EXPECT_EQ(events[3].frame, 6);
  EXPECT_EQ(events[4].code, 3);
  EXPECT_EQ(events[5].kind, ScriptedInput::Text);
  EXPECT_EQ(events[5].text, "Road");
  EXPECT_EQ(events[6].kind, ScriptedInput::Close);
  EXPECT_EQ(events[6].frame, 9);
}

// Each case breaks one rule, and the whole message is compared, so a change of wording in the
// parser has to be made here too. The codes 256 and 4 lie just past the highest ones allowed.
TEST(InputScript, ABadLineIsRefusedWithItsNumberAndReason) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 key 40 down\n2 jump\n", "line 2: the event is not key, mouse, button, text or close"},
      {"0 key 40 down\n", "line 1: the frame is not a number from 1"},
      {"x key 40 down\n", "line 1: the frame is not a number from 1"},
      {"1\n", "line 1: a frame and an event are needed"},
      {"1 key 256 down\n", "line 1: the key or button code is out of range"},
      {"1 button 4 up\n", "line 1: the key or button code is out of range"},
      {"1 key 40 sideways\n", "line 1: the last word is neither down nor up"},
      {"1 key 40\n", "line 1: a key or button line is FRAME key|button CODE down|up"},
      {"1 mouse 3 nan\n", "line 1: the mouse position is not two numbers"},
      {"1 mouse 3 1e9\n", "line 1: the mouse position is not two numbers"},
      {"1 text two words\n", "line 1: a text line is FRAME text WORD"},
      {"1 close now\n", "line 1: a close line is FRAME close"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptedInput> events;
    std::string error;
    EXPECT_FALSE(parseInputScript(c.text, events, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::vector<ScriptedInput> events;
  std::string error;
  // One comment line of 1048577 bytes would otherwise be skipped without complaint, so only the
  // size limit can refuse it.
  EXPECT_FALSE(parseInputScript(std::string(kMaxScriptBytes + 1, '#'), events, error));
  EXPECT_EQ(error, "the script is larger than 1048576 bytes");
  std::string many;
  // The <= makes 100001 line breaks, one over the limit. At one byte each they stay far below the
  // byte limit, so it is the line count that refuses them, and blank lines count towards it.
  for (std::size_t i = 0; i <= kMaxScriptLines; ++i) many += "\n";
  EXPECT_FALSE(parseInputScript(many, events, error));
  EXPECT_EQ(error, "the script has more than 100000 lines");
}

// The variable's value for the test, and the earlier one back afterwards.
class ScriptVariable {
 public:
  explicit ScriptVariable(const std::string& value) {
    // The value is copied before setenv runs, because setenv may invalidate the pointer getenv
    // returned.
    if (const char* v = getenv("MORVICK_INPUT_SCRIPT")) saved_ = v, had_ = true;
    setenv("MORVICK_INPUT_SCRIPT", value.c_str(), 1);
  }
  ~ScriptVariable() {
    // had_ tells a variable that was unset from one that was set to an empty string, so each is
    // put back as it was.
    if (had_) {
      setenv("MORVICK_INPUT_SCRIPT", saved_.c_str(), 1);
    } else {
      unsetenv("MORVICK_INPUT_SCRIPT");
    }
  }
  ScriptVariable(const ScriptVariable&) = delete;
  ScriptVariable& operator=(const ScriptVariable&) = delete;

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(InputScript, TheNamedFileReachesTheProgramAtItsFrames) {
  Folder folder;
  const std::filesystem::path script = folder / "script.txt";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the script is read.
  std::ofstream(script) << "2 key 40 down\n3 key 40 up\n3 button 1 down\n4 button 1 up\n6 close\n";
  const ScriptVariable variable(script.string());
  Runner runner;
  std::string error;
  ASSERT_TRUE(scheduleInputScriptFromEnvironment(runner, error)) << error;
  runner.start();
  // Each step(1) runs one frame, so the checks after the n-th call see the state of frame n.
  // Nothing is scheduled for frame 1.
  runner.step(1);
  EXPECT_FALSE(keyboard_check(vk_down));
  runner.step(1);
  EXPECT_TRUE(keyboard_check(vk_down));
  // Frame 3 has two lines, the key going up and the button going down, and both must show in the
  // same frame.
  runner.step(1);
  EXPECT_FALSE(keyboard_check(vk_down));
  EXPECT_TRUE(mouse_check_button(mb_left));
  runner.step(1);
  EXPECT_FALSE(mouse_check_button(mb_left));
  // The window's close button at frame 6 ends the program there.
  runner.step(1);
  EXPECT_FALSE(runner.ended());
  // Five more frames are asked for, 6 to 10, but the close in frame 6 stops the run, so the frame
  // counter stays at 6.
  runner.step(5);
  EXPECT_TRUE(runner.ended());
  EXPECT_EQ(runner.frame(), 6);
}

TEST(InputScript, AFileThatCannotBeReadOrParsedIsNamedInTheError) {
  Folder folder;
  Runner runner;
  std::string error;
  {
    // The inner block ends this variable's life before the next one is made, so the two never
    // overlap and each restores what it found.
    const ScriptVariable variable((folder / "missing.txt").string());
    EXPECT_FALSE(scheduleInputScriptFromEnvironment(runner, error));
    EXPECT_EQ(error, (folder / "missing.txt").string() +
                         ": cannot be read (a regular file of at most 1048576 bytes)");
  }
  std::ofstream(folder / "bad.txt") << "1 key 40 down\n1 wave\n";
  const ScriptVariable variable((folder / "bad.txt").string());
  EXPECT_FALSE(scheduleInputScriptFromEnvironment(runner, error));
  EXPECT_EQ(error,
            (folder / "bad.txt").string() + ": line 2: the event is not key, mouse, button, text or close");
}

}  // namespace
}  // namespace gm
