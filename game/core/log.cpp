#include "game/core/log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "game/core/game_globals.h"

namespace {
std::ofstream& logStream() {
  static std::ofstream s;
  return s;
}
std::ofstream& netLogStream() {
  static std::ofstream s;
  return s;
}

void openOne(std::ofstream& s, const std::filesystem::path& path, const char* firstLine) {
  if (s.is_open()) return;
  s.open(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!s.is_open()) return;
  s << firstLine;
  s.flush();
}
}  // namespace

DebugOverlay debugOverlay;

void openLogs(const std::filesystem::path& folder) {
  openOne(logStream(), folder / "log.txt", "debug log activated\n");
  openOne(netLogStream(), folder / "netlog.txt", "netlog activated\n");
}

bool logIsOpen() { return logStream().is_open(); }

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
  if (!s.is_open() || message.size() > kLogMessageMax) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  s << formatLogLine(local, message);
}

void logfv(std::string_view format, const std::vector<crt::FormatArg>& args) {
  std::string text = crt::vformat(format, args);
  if (text.size() > 1023) text.resize(1023);
  logLine(text);
}

void closeLogs() {
  auto& s = logStream();
  if (s.is_open()) {
    logLine("debuglog close called -- closing file");
    s.flush();
    s.close();
  }
  auto& n = netLogStream();
  if (n.is_open()) {
    n.flush();
    n.close();
  }
}

void debugPrintText(std::u16string_view text) {
  std::cout << crt::narrow(text);
  std::cout.flush();
}

int formatTextV(char* buffer, std::size_t size, const char* format, va_list args) {
  if (!buffer || size == 0) return -1;
  const int n = std::vsnprintf(buffer, size, format, args);
  if (n < 0) return -1;
  return static_cast<std::size_t>(n) < size ? n : static_cast<int>(size - 1);
}

void fatalExit() {
  logLine("Exit game called.");
  if (beforeFatalExit) beforeFatalExit();
  logStream().flush();
  std::exit(0);
}

void DebugOverlay::init() {
  text_.clear();
  enabled = false;
  const double w = screenWidth, h = screenHeight;
  panel.left = std::floor(0.05 * w);
  panel.top = std::floor(0.05 * h);
  panel.width = 0.95 * w - 0.05 * w;
  panel.height = 0.95 * h - 0.05 * h;
}

void DebugOverlay::addMessage(std::string_view text, double durationMs) {
  messages_.push_back({std::string(text), gameClock + durationMs});
  rebuildText();
}

void DebugOverlay::expireMessages() {
  const auto before = messages_.size();
  std::erase_if(messages_, [](const DebugMessage& m) { return gameClock > m.expiry + 5000; });
  if (messages_.size() != before) rebuildText();
}

void DebugOverlay::rebuildText() {
  text_.clear();
  std::size_t total = 0;
  for (const auto& m : messages_) {
    total += m.text.size() + 1;
    if (total > kTextLimit) break;
    text_ += m.text;
    text_ += '\n';
  }
}
