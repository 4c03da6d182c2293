// The game's text log ("log.txt" and "netlog.txt" in the game's folder), the
// single fatal exit, and the developer's on-screen message overlay.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/crt.h"

// Opens both logs for appending in `folder` (the working folder when empty);
// a log already open is left alone.
void openLogs(const std::filesystem::path& folder = {});
void logLine(std::string_view message);
void logfv(std::string_view format, const std::vector<crt::FormatArg>& args);
template <typename... Args>
void logf(std::string_view format, const Args&... args) {
  logfv(format, {crt::FormatArg(args)...});
}
void closeLogs();
bool logIsOpen();

// One finished log line for a local time: "%m/%d/%y  %H:%M:%S | message\n".
std::string formatLogLine(const std::tm& localTime, std::string_view message);
inline constexpr std::size_t kLogMessageMax = 2048;

template <typename... Args>
void debugPrint(std::u16string_view format, const Args&... args) {
  void debugPrintText(std::u16string_view text);
  debugPrintText(crt::wformat(format, args...));
}

// Bounded formatting: the length written, or -1 on an error.
int formatTextV(char* buffer, std::size_t size, const char* format, va_list args);

// The status of a run that ended on an error it could not go on from:
// whoever started the game (a shell, the editor, a test) sees that it failed.
inline constexpr int kFatalErrorStatus = 1;
// Ends the process with `status` after logging "Exit game called.": an error
// unless the caller says otherwise (the player's own exit passes 0). The
// texture-loading thread is stopped first, so that static destructors never
// run under it.
[[noreturn]] void fatalExit(int status = kFatalErrorStatus);
// Run by fatalExit before it ends the process; the start-up sets it to stop
// the texture-loading thread as soon as it creates the texture loader.
inline void (*beforeFatalExit)() = nullptr;

struct DebugMessage {
  std::string text;
  double expiry = 0;
};

// The debug overlay's messages; the renderer draws them (drawDebugOverlay).
class DebugOverlay {
 public:
  static constexpr std::size_t kTextLimit = 8000;

  void init();
  void addMessage(std::string_view text, double durationMs);
  void expireMessages();
  void rebuildText();

  const std::vector<DebugMessage>& messages() const { return messages_; }
  const std::string& text() const { return text_; }
  bool enabled = false;
  struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
  } panel;

 private:
  std::vector<DebugMessage> messages_;
  std::string text_;
};

extern DebugOverlay debugOverlay;
