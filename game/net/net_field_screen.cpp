#include "game/net/net_field_screen.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/net/net_commands.h"

namespace {

// How a word's handler cuts its line into fields.
enum class Split { Skipping, Exact };

// The kinds of field, one letter each, with the reader the handler uses:
//   .  not checked here (its handler checks it, or it has no bound)
//   t  a time in milliseconds, read as a real
//   k  a reading of a run clock in milliseconds, read as a real: the clocks
//      count from the program's start, so none is negative
//   T  a time in hundredths of a millisecond, read as a 64-bit integer
//   p  a position in world units, read as a real
//   P  a position in world units, read as an integer
//   c  a position in hundredths of a world unit, read as a real
//   C  a position in hundredths of a world unit, read as an integer
//   V  a velocity in hundredths of a world unit a second, read as an integer
//   n  any other number, read as a real
// A kind followed by "*" holds for every field from there on.
struct FieldRule {
  std::string_view word;
  Split split;
  std::string_view kinds;
};

constexpr std::array kRules = {
    FieldRule{"ps", Split::Skipping, ".k"},
    FieldRule{"pse", Split::Exact, ".ppn*"},
    FieldRule{"pc", Split::Exact, ".pp"},
    FieldRule{"psp", Split::Exact, ".pp"},
    FieldRule{"ap", Split::Skipping, ".ppnn..n"},
    FieldRule{"ae", Split::Skipping, ".ppnn..n......n...tCC"},
    FieldRule{"sv", Split::Skipping, ".pp"},
    FieldRule{"sact", Split::Exact, "pp"},
    FieldRule{"g", Split::Exact, "k"},
    FieldRule{"om", Split::Skipping, "PPPP....CCCCCC"},
    FieldRule{"so", Split::Exact, "..pp"},
    FieldRule{"gs", Split::Exact, ".t"},
    FieldRule{"sigs", Split::Exact, "pp"},
    FieldRule{"re", Split::Exact, ".pp"},
    FieldRule{"e", Split::Exact, "ccnn....ccnnnn"},
    FieldRule{"fxg", Split::Exact, ".pppp"},
    FieldRule{"fxr", Split::Exact, ".pp"},
    FieldRule{"fxping", Split::Exact, "pp.t"},
    FieldRule{"fxc", Split::Exact, "CC"},
    FieldRule{"warp", Split::Exact, "pp"},
    FieldRule{"warpso", Split::Exact, "pp"},
    FieldRule{"effb", Split::Exact, "..pp"},
    FieldRule{"gseri", Split::Exact, "...T"},
    FieldRule{"pseris", Split::Exact, "...pp"},
    FieldRule{"ci", Split::Skipping, "CCVV"},
    FieldRule{"bts", Split::Exact, "t"},
};

// The rule of each word, by its place among the command words.
const std::array<const FieldRule*, netCommandWords.size()>& rulesByWord() {
  static const auto table = [] {
    std::array<const FieldRule*, netCommandWords.size()> t{};
    for (const FieldRule& r : kRules)
      if (const int i = netCommandIndex(r.word); i >= 0) t[static_cast<std::size_t>(i)] = &r;
    return t;
  }();
  return table;
}

const char* kindName(char kind) {
  switch (kind) {
    case 't':
    case 'T':
    case 'k': return "time";
    case 'p':
    case 'P':
    case 'c':
    case 'C': return "position";
    case 'V': return "velocity";
    default: return "number";
  }
}

// Whether a field of `kind` holds a value some world can take. The text is
// read both ways a handler may read a real (the command reader's and the C
// library's, which the units' own readers use), so neither sees more.
bool fits(char kind, const std::string& text) {
  double value = 0;
  if (kind == 'T' || kind == 'P' || kind == 'C' || kind == 'V') {
    value = static_cast<double>(NetCommandLine::toInt64(text.c_str()));
  } else {
    const double a = NetCommandLine::toReal(text.c_str());
    const double b = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    value = std::fabs(a) > std::fabs(b) ? a : b;
  }
  if (kind == 'T' || kind == 'c' || kind == 'C' || kind == 'V') value /= 100;
  switch (kind) {
    case 't':
    case 'T': return std::fabs(value) <= kNetTimeLimit;
    case 'k': return value >= 0 && value <= kNetTimeLimit;
    case 'p':
    case 'P':
    case 'c':
    case 'C': return std::fabs(value) <= kNetPositionLimit;
    case 'V': return std::fabs(value) <= kNetSpeedLimit;
    default: return std::fabs(value) <= kNetNumberLimit;
  }
}

// The kind of the field at `index` (from 0); 0 past the last checked one.
char kindOf(std::string_view kinds, std::size_t index) {
  const bool repeats = !kinds.empty() && kinds.back() == '*';
  if (repeats) kinds.remove_suffix(1);
  if (index < kinds.size()) return kinds[index];
  return repeats && !kinds.empty() ? kinds.back() : '\0';
}

}  // namespace

NetFieldRefusal netScreenFields(int wordIndex, std::string_view line) {
  if (wordIndex < 0 || static_cast<std::size_t>(wordIndex) >= netCommandWords.size()) return {};
  const FieldRule* rule = rulesByWord()[static_cast<std::size_t>(wordIndex)];
  if (!rule) return {};
  // As the dispatcher's buffer holds the line: cut to its size and at a zero byte.
  line = line.substr(0, NetCommandLine::kBufferBytes - 1);
  line = line.substr(0, line.find('\0'));
  std::size_t at = line.find_first_not_of(' ');
  if (at == std::string_view::npos) return {};
  at = line.find(' ', at);  // past the command word
  if (at == std::string_view::npos) return {};
  ++at;
  for (std::size_t field = 0; at <= line.size(); ++field) {
    const char kind = kindOf(rule->kinds, field);
    if (!kind) break;  // past the last checked field
    if (rule->split == Split::Skipping) {
      at = line.find_first_not_of(' ', at);
      if (at == std::string_view::npos) break;
    }
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    if (kind != '.' && !fits(kind, std::string(line.substr(at, end - at))))
      return {static_cast<int>(field) + 1, kindName(kind)};
    at = end + 1;
  }
  return {};
}
