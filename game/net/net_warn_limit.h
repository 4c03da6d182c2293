// Holds back repeats of a warning: a peer that sends the same bad line in a
// flood must not fill the log, nor spend the frame writing it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class NetWarnLimiter {
 public:
  // One line per key at most this often; the others are counted.
  static constexpr std::int64_t kIntervalMs = 1000;
  // Keys beyond this many share one, so a peer naming ever new ones cannot grow the table.
  static constexpr std::size_t kMostKeys = 512;

  // Whether the warning of `key` at `nowMs` is written; when it is, `held`
  // gets how many of that key were held back since the last one written.
  bool allow(std::string_view key, std::int64_t nowMs, int* held) {
    if (held) *held = 0;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      if (entries_.size() >= kMostKeys) it = entries_.find(std::string_view());
      if (it == entries_.end()) {
        entries_.emplace(entries_.size() >= kMostKeys ? std::string() : std::string(key), Entry{nowMs, 0});
        return true;
      }
    }
    Entry& e = it->second;
    // A clock that went back (a new session's) lets the next line through.
    if (nowMs - e.lastMs < kIntervalMs && nowMs >= e.lastMs) {
      ++e.held;
      return false;
    }
    if (held) *held = e.held;
    e = Entry{nowMs, 0};
    return true;
  }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    std::int64_t lastMs = 0;
    int held = 0;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

// The co-op session's warnings of dropped lines and of a full outgoing queue.
inline NetWarnLimiter netWarnLimiter;
