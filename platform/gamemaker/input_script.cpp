/*
 * Turns a text script of timed input into calls on a Runner. parseInputScript cuts the text into
 * lines and words, and parseLine checks each against the table of forms and fills one
 * ScriptedInput. scheduleInputScriptFromEnvironment reads the file named by an environment
 * variable, parses all of it and only then schedules the events, each with its frame number.
 * Errors travel up as text and gain the line number and then the file name on the way.
 */
#include "platform/gamemaker/input_script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runner.h"

namespace gm {

namespace {

constexpr long kMaxFrame = 1L << 40;

// Runs of blanks and tabs count as one gap and yield no empty words. The results are views into
// the line, so they hold only as long as the script's text does.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole word must be the number: "12x" parses as 12 but stops short of the word's end and is
// refused. from_chars takes no leading "+" and reports a value too large for T as an error.
template <typename T>
bool number(std::string_view word, T& value) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// Leaves down untouched when the word is neither.
bool upDown(std::string_view word, bool& down) {
  if (word == "down" || word == "up") {
    down = word == "down";
    return true;
  }
  return false;
}

// The forms of a line after its frame: the event's word, the words of the whole line and its usage.
struct Form {
  std::string_view word;
  ScriptedInput::Kind kind;
  std::size_t words;
  const char* usage;
};
constexpr Form kForms[] = {
    {"key", ScriptedInput::Key, 4, "a key or button line is FRAME key|button CODE down|up"},
    {"button", ScriptedInput::Button, 4, "a key or button line is FRAME key|button CODE down|up"},
    {"mouse", ScriptedInput::Mouse, 4, "a mouse line is FRAME mouse X Y"},
    {"text", ScriptedInput::Text, 3, "a text line is FRAME text WORD"},
    {"close", ScriptedInput::Close, 2, "a close line is FRAME close"},
};

// One line's event; the reason when it is not one.
const char* parseLine(const std::vector<std::string_view>& w, ScriptedInput& e) {
  // Comes first because w[0] and w[1] are read below.
  if (w.size() < 2) return "a frame and an event are needed";
  if (!number(w[0], e.frame) || e.frame < 1 || e.frame > kMaxFrame) return "the frame is not a number from 1";
  const Form* form = nullptr;
  for (const Form& f : kForms)
    if (f.word == w[1]) form = &f;
  if (!form) return "the event is not key, mouse, button, text or close";
  e.kind = form->kind;
  // From here on the count matches the form, which is what allows w[2] and w[3] to be indexed
  // without further checks.
  if (w.size() != form->words) return form->usage;
  switch (e.kind) {
    case ScriptedInput::Key:
    case ScriptedInput::Button: {
      const int limit = e.kind == ScriptedInput::Key ? 255 : 3;
      if (!number(w[2], e.code) || e.code < 1 || e.code > limit)
        return "the key or button code is out of range";
      if (!upDown(w[3], e.down)) return "the last word is neither down nor up";
      return nullptr;
    }
    case ScriptedInput::Mouse:
      // from_chars accepts "inf" and "nan" as numbers. NaN would also slip past the size limits,
      // since every comparison with it is false, so isfinite is needed.
      if (!number(w[2], e.x) || !number(w[3], e.y) || !std::isfinite(e.x) || !std::isfinite(e.y) ||
          std::abs(e.x) > 1e6 || std::abs(e.y) > 1e6)
        return "the mouse position is not two numbers";
      return nullptr;
    // Copied because the event outlives the script's text. A word holds no blanks, so a line can't
    // type a space.
    case ScriptedInput::Text: e.text = std::string(w[2]); return nullptr;
    case ScriptedInput::Close: return nullptr;
  }
  return nullptr;
}

}  // namespace

// On failure, out keeps the events of the lines before the bad one; a caller should use it only
// after true.
bool parseInputScript(std::string_view text, std::vector<ScriptedInput>& out, std::string& error) {
  out.clear();
  if (text.size() > kMaxScriptBytes) {
    error = "the script is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
    return false;
  }
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A final line feed leaves nothing behind, so "1 close\n" is one line, and a last line without
    // one is still read.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Counted before blank and "#" lines are skipped, so they use up the limit too and the number
    // in an error matches the line in a text editor.
    if (++lineNumber > kMaxScriptLines) {
      error = "the script has more than " + std::to_string(kMaxScriptLines) + " lines";
      return false;
    }
    const std::vector<std::string_view> w = words(line);
    if (w.empty() || w[0].front() == '#') continue;
    ScriptedInput e{};
    if (const char* why = parseLine(w, e)) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
    out.push_back(std::move(e));
  }
  return true;
}

bool scheduleInputScriptFromEnvironment(Runner& runner, std::string& error) {
  const char* name = std::getenv("MORVICK_INPUT_SCRIPT");
  // A variable that is unset or empty means no script, which counts as success.
  if (!name || !*name) return true;
  const auto bytes = readFileBytes(std::filesystem::path(name), kMaxScriptBytes);
  if (!bytes) {
    error = std::string(name) + ": cannot be read (a regular file of at most " +
            std::to_string(kMaxScriptBytes) + " bytes)";
    return false;
  }
  std::vector<ScriptedInput> events;
  // One bad line stops everything before the runner has received any event, so a script is never
  // scheduled in part.
  if (!parseInputScript(*bytes, events, error)) {
    error = std::string(name) + ": " + error;
    return false;
  }
  for (const ScriptedInput& e : events) {
    using Press = void (Runner::*)(int, long);
    // Picks the down or up method by the event's flag and calls it on the runner, which lets keys
    // and buttons share one path.
    const auto press = [&](Press down, Press up) { (runner.*(e.down ? down : up))(e.code, e.frame); };
    switch (e.kind) {
      case ScriptedInput::Key: press(&Runner::keyDown, &Runner::keyUp); break;
      case ScriptedInput::Mouse: runner.mouseMove(e.x, e.y, e.frame); break;
      case ScriptedInput::Button: press(&Runner::mouseDown, &Runner::mouseUp); break;
      case ScriptedInput::Text: runner.typeText(e.text, e.frame); break;
      case ScriptedInput::Close: runner.closeWindow(e.frame); break;
    }
  }
  return true;
}

}  // namespace gm
