// Modal message boxes with an OK button. Headless they never block: the text
// is logged to stderr ("MSGBOX caption | text") and recorded, and the answer
// comes from a queue that tests fill (OK when it is empty).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace win32 {

// Set once at start-up: no window, no blocking dialogs.
void setHeadless(bool headless);
bool headless();

inline constexpr int kAnswerOk = 1;

struct MessageBoxRecord {
  std::string caption;
  std::string text;
};

// Shows the box on `owner` (may be null) and returns the button pressed.
int messageBox(std::string_view text, std::string_view caption, SDL_Window* owner = nullptr);

// Every box shown so far, in order (headless and windowed alike).
std::vector<MessageBoxRecord> shownMessageBoxes();
void clearShownMessageBoxes();
// The answer of the next headless box.
void queueMessageBoxAnswer(int answer);

}  // namespace win32
