/*
 * Shows messages and asks for text, in a mode that dialogs::reset selects. Windowed calls go to an
 * SDL box or to promptWindow; the others write to the console, and get_string takes the oldest
 * queued answer. Both modes share one State.
 */
#include "platform/gamemaker/dialogs.h"

#include <SDL.h>

#include <deque>

#include "platform/gamemaker/input.h"
#include "platform/gamemaker/prompt_window.h"
#include "platform/gamemaker/window.h"

namespace gm {

namespace {

struct State {
  bool windowed = false;
  std::deque<std::string> answers;
};

State& st() {
  static State s;
  return s;
}

}  // namespace

void show_message(const Value& text) {
  std::string shown = string(text);
  if (!st().windowed) {
    consoleLog("show_message: " + shown);
    return;
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Morvick", shown.c_str(), windowing::sdlWindow());
  // Key releases went to the box: nothing stays held in the editor.
  input::releaseAll();
}

std::string get_string(const std::string& message, const std::string& defaultText) {
  if (st().windowed) return promptWindow(message, defaultText);
  std::string answer = defaultText;
  if (!st().answers.empty()) {
    answer = std::move(st().answers.front());
    st().answers.pop_front();
  }
  consoleLog("get_string: " + message + " -> " + answer);
  return answer;
}

namespace dialogs {

void reset(bool windowed) {
  // Replacing the whole state also drops answers still queued, so they must be queued after the
  // reset.
  st() = State{};
  st().windowed = windowed;
}

void queueAnswer(std::string answer) { st().answers.push_back(std::move(answer)); }

}  // namespace dialogs

}  // namespace gm
