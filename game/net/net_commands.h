// The co-op command lines: a command word and its fields separated by
// blanks, and the dispatcher that runs each received line's handler.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One received line as its handler reads it. Fields come in order, either
// by the skipping split (runs of blanks count as one) or, after beginExact,
// by the exact split (every blank ends a field). An absent field reads as
// 0 or the empty word; nothing reads past the line.
class NetCommandLine {
 public:
  static constexpr std::size_t kBufferBytes = 8192;

  // Copies the line, cut to kBufferBytes - 1 bytes.
  explicit NetCommandLine(std::string_view line) { assign(line); }
  // Starts over on another line.
  void assign(std::string_view line);
  // The received line itself, whole, for handlers that take raw bytes.
  std::string_view line() const { return line_; }

  // The next token of the skipping split; "" when the line has ended.
  const char* word();
  int readInt() { return toInt(word()); }
  std::int64_t readInt64() { return toInt64(word()); }
  double readReal() { return toReal(word()); }

  // Takes the rest of the line after the blank that ended the command word
  // for the exact split.
  void beginExact();
  const char* exactField();
  int exactInt() { return toInt(exactField()); }
  std::int64_t exactInt64() { return toInt64(exactField()); }
  double exactReal() { return toReal(exactField()); }

  // The field readers, those of every co-op line (fieldInt, fieldInt64 and
  // fieldReal): an integer too large for its type stops at the type's
  // limit; a real is read as written, for the handler to check.
  static int toInt(const char* text);
  static std::int64_t toInt64(const char* text);
  static double toReal(const char* text);

 private:
  std::string_view line_;
  char buffer_[kBufferBytes] = {};
  char* cursor_ = nullptr;  // null once the line has ended
  char* exact_ = nullptr;
  bool exactStarted_ = false;
};

using NetCommandHandler = void (*)(NetCommandLine& line);

// Every command word, in the order they are tested.
inline constexpr std::array<const char*, 137> netCommandWords = {
    "ps",        "pse",       "pc",         "psp",      "pe",
    "u",         "cc",        "ccn",        "ccw",      "memen",
    "preq",      "pack",      "f",          "ap",       "ae",
    "apz",       "aprojk",    "aprojt",     "cfsp",     "tptm",
    "sv",        "ffa",       "kp",         "ankh",     "ke",
    "hp",        "pdmg",      "he",         "ci",       "di",
    "qi",        "gi",        "scp",        "csreq",    "csresp",
    "qci",       "gci",       "dci",        "ncjs",     "transreq",
    "transmute", "sact",      "fights",     "r",        "rh",
    "dact",      "rs",        "wl",         "wlv",      "g",
    "retry",     "om",        "delm",       "respls",   "so",
    "br",        "bo",        "bwc",        "gs",       "gsr",
    "tf",        "sw",        "cycl",       "sigs",     "bts",
    "amr",       "ama",       "amt",        "amaxo",    "aml",
    "amle",      "cballact",  "cballget",   "cgater",   "minilock",
    "cbshow",    "cbshowr",   "re",         "seta",     "smst",
    "e",         "fxg",       "fxr",        "fxping",   "fxc",
    "dfs",       "tbsp",      "tbdsp",      "chrs",     "chrss",
    "cfail",     "cju",       "ccomplete",  "sgp",      "updl",
    "actph",     "spst",      "hpst",       "dol",      "warpr",
    "warp",      "warpso",    "trighp",     "trigla",   "dtrig",
    "pisyn",     "piack",     "effb",       "gseri",    "gf1seri",
    "gf2seri",   "gslot",     "gslotb",     "pseris",   "pserip",
    "pseriru",   "reconn",    "rgp",        "procw",    "insan",
    "reroll",    "rerollreq", "rerolldeny", "protosyn", "protoga",
    "bye",       "lml",       "lmlc",       "neterror", "lhead",
    "lchunk",    "lcomplete", "lsyncdone",  "rskel",    "rskelcomplete",
    "mmsynclv",  "mmsyncps"};

// The handler of each word, by its place in netCommandWords; an empty one
// does nothing. "psp" runs the handler of "pc".
inline NetCommandHandler netCommandHandlers[netCommandWords.size()] = {};

// The place of `word` in netCommandWords, or -1.
int netCommandIndex(std::string_view word);

// Handles every line received so far, oldest first, and removes them from
// the session's incoming list.
void handleNetCommands();

// The network trace: nothing is kept unless a diagnostic sink is attached.
inline void (*netTraceSink)(std::string_view text) = nullptr;
inline void netTrace(std::string_view text) {
  if (netTraceSink) netTraceSink(text);
}
