// A script of input for a whole run of the program, for process tests of a
// program that is started by another one (and so takes no arguments): the
// environment variable MORVICK_INPUT_SCRIPT names a file of lines
//
//   FRAME key VK down|up      a virtual key (vk_*) goes down or up
//   FRAME mouse X Y           the mouse moves to window pixel (X, Y)
//   FRAME button B down|up    mouse button B (mb_left 1, mb_right 2, mb_middle 3)
//   FRAME text WORD           typed text (one word, no blanks)
//   FRAME close               the window's close button is clicked
//
// each applied at the start of frame FRAME (from 1). Blank lines and lines
// starting with '#' are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gm {

class Runner;

struct ScriptedInput {
  enum Kind { Key, Mouse, Button, Text, Close } kind;
  long frame;
  int code = 0;  // the key or the button
  bool down = false;
  double x = 0, y = 0;
  std::string text;
};

inline constexpr std::size_t kMaxScriptBytes = std::size_t(1) << 20;
inline constexpr std::size_t kMaxScriptLines = 100000;

// The script's events in order; false with *error naming the line and the
// reason when a line is not one of the forms above.
bool parseInputScript(std::string_view text, std::vector<ScriptedInput>& out, std::string& error);

// Reads the script named by MORVICK_INPUT_SCRIPT (when set) and hands it to
// the runner; false with *error when the file cannot be read or parsed.
bool scheduleInputScriptFromEnvironment(Runner& runner, std::string& error);

}  // namespace gm
