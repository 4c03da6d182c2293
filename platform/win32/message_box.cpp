/*
 * Records each box, then either shows it through SDL or logs it and takes the next queued answer;
 * one mutex guards both the record and the queue.
 */
#include "platform/win32/message_box.h"

#include <SDL.h>

#include <atomic>
#include <deque>
#include <iostream>
#include <mutex>

namespace win32 {

namespace {
std::atomic<bool> headlessMode{false};
std::mutex boxLock;
std::vector<MessageBoxRecord> shown;
std::deque<int> answers;
}  // namespace

void setHeadless(bool h) { headlessMode.store(h); }
bool headless() { return headlessMode.load(); }

int messageBox(std::string_view text, std::string_view caption, SDL_Window* owner) {
  {
    // The lock ends with this block, before the modal dialog waits for the user; otherwise
    // shownMessageBoxes() would block just as long.
    std::lock_guard lock(boxLock);
    shown.push_back({std::string(caption), std::string(text)});
  }
  if (!headless()) {
    // SDL needs null-terminated strings, which a string_view does not promise; it returns 0 on
    // success.
    const std::string t(text), c(caption);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, c.c_str(), t.c_str(), owner) == 0) {
      return kAnswerOk;
    }
    // No display to show it on: fall through to the headless answer.
  }
  std::cerr << "MSGBOX " << caption << " | " << text << std::endl;
  std::lock_guard lock(boxLock);
  if (answers.empty()) return kAnswerOk;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

std::vector<MessageBoxRecord> shownMessageBoxes() {
  std::lock_guard lock(boxLock);
  return shown;
}

void clearShownMessageBoxes() {
  std::lock_guard lock(boxLock);
  shown.clear();
  answers.clear();
}

void queueMessageBoxAnswer(int answer) {
  std::lock_guard lock(boxLock);
  answers.push_back(answer);
}

}  // namespace win32
