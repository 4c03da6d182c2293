/*
 * Writes stamped lines to a log file, formats text into callers' buffers, ends the program and
 * keeps the timed messages of an overlay. Log lines are dropped until openLogs has succeeded, and
 * afterwards may wait in the stdio buffer until a flush or a close. The overlay's text is rebuilt
 * from its message list whenever that list changes.
 */
#include "game/core/log.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "game/core/game_globals.h"
#include "platform/win32/files.h"

namespace {
// One log file, opened through the checked path and written through stdio.
class LogFile {
 public:
  ~LogFile() { close(); }
  bool isOpen() const { return file_ != nullptr; }
  void open(const std::filesystem::path& path, const char* firstLine) {
    if (file_) return;
    win32::OpenRefusal why = win32::OpenRefusal::None;
    const int fd = win32::openForAppending(path, &why);
    if (fd >= 0) file_ = ::fdopen(fd, "ab");
    if (!file_) {
      // A failed fdopen leaves the descriptor open, so it is closed here; after a success, fclose
      // releases both.
      if (fd >= 0) ::close(fd);
      std::cerr << "Zarn: " << path.filename().string() << " not opened (" << win32::refusalReason(why)
                << "); running without it\n";
      return;
    }
    write(firstLine);
    flush();
  }
  void write(std::string_view text) {
    if (file_) std::fwrite(text.data(), 1, text.size(), file_);
  }
  void flush() {
    if (file_) std::fflush(file_);
  }
  void close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

 private:
  std::FILE* file_ = nullptr;
};

LogFile& logStream() {
  static LogFile s;
  return s;
}
LogFile& netLogStream() {
  static LogFile s;
  return s;
}
}  // namespace

DebugOverlay debugOverlay;

void openLogs(const std::filesystem::path& folder) {
  logStream().open(folder / "log.txt", "debug log activated\n");
  netLogStream().open(folder / "netlog.txt", "netlog activated\n");
}

bool logIsOpen() { return logStream().isOpen(); }

std::string formatLogLine(const std::tm& localTime, std::string_view message) {
  char stamp[100];
  const std::size_t n = std::strftime(stamp, sizeof stamp, "%m/%d/%y  %H:%M:%S", &localTime);
  std::string line(stamp, n);
  line += " | ";
  line += message;
  line += '\n';
  return line;
}

void logLine(std::string_view message) {
  auto& s = logStream();
  // An overlong message is dropped whole, not cut.
  if (!s.isOpen() || message.size() > kLogMessageMax) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  s.write(formatLogLine(local, message));
}

void logfv(std::string_view format, const std::vector<crt::FormatArg>& args) {
  std::string text = crt::vformat(format, args);
  if (text.size() > 1023) text.resize(1023);
  logLine(text);
}

void closeLogs() {
  auto& s = logStream();
  if (s.isOpen()) {
    // Has to come before the close, since logLine writes nothing once the file is closed.
    logLine("debuglog close called -- closing file");
    s.close();
  }
  netLogStream().close();
}

void debugPrintText(std::u16string_view text) {
  std::cout << crt::narrow(text);
  std::cout.flush();
}

int formatTextV(char* buffer, std::size_t size, const char* format, va_list args) {
  if (!buffer || size == 0) return -1;
  const int n = std::vsnprintf(buffer, size, format, args);
  if (n < 0) return -1;
  // vsnprintf reports the length of the full text: 12 characters for a buffer of 8 give 12, but
  // only 7 were stored, so 7 is returned.
  return static_cast<std::size_t>(n) < size ? n : static_cast<int>(size - 1);
}

void fatalExit(int status) {
  logLine("Exit game called.");
  // Runs ahead of the flush, so that lines logged by the hook are written out too.
  if (beforeFatalExit) beforeFatalExit();
  logStream().flush();
  std::exit(status);
}

void DebugOverlay::init() {
  text_.clear();
  enabled = false;
  const double w = screenState.screenWidth, h = screenState.screenHeight;
  panel.left = std::floor(0.05 * w);
  panel.top = std::floor(0.05 * h);
  panel.width = 0.95 * w - 0.05 * w;
  panel.height = 0.95 * h - 0.05 * h;
}

void DebugOverlay::addMessage(std::string_view text, double durationMs) {
  messages_.push_back({std::string(text), gameClocks.gameClock + durationMs});
  rebuildText();
}

void DebugOverlay::expireMessages() {
  const auto before = messages_.size();
  // A message stays 5000 past its expiry: added at clock 1000 with a duration of 2000, it goes
  // once the clock passes 8000.
  std::erase_if(messages_, [](const DebugMessage& m) { return gameClocks.gameClock > m.expiry + 5000; });
  if (messages_.size() != before) rebuildText();
}

void DebugOverlay::rebuildText() {
  text_.clear();
  std::size_t total = 0;
  for (const auto& m : messages_) {
    total += m.text.size() + 1;
    // The oldest messages come first, so when the limit is reached the newer ones are left out of
    // the text. They stay in the list and can appear once older ones expire.
    if (total > kTextLimit) break;
    text_ += m.text;
    text_ += '\n';
  }
}
