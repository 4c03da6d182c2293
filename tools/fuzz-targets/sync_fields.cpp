// The readers of a co-op line's fields over any line: the units' field
// reader, the head of a unit's state line and the command reader, each
// field read as an integer, a real, a flag or a word as the input's bytes
// choose. Every real the units' reader gives is finite and inside the
// float's range, and an int agrees with the 64-bit reading of the same text
// held to the int's limits.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "game/core/text_helpers.h"
#include "game/net/net_commands.h"

namespace {

void checkFloat(float value) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) std::abort();
}

void checkInt(const char* text) {
  const std::int64_t wide = fieldInt64(text);
  const std::int64_t held =
      std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (fieldInt(text) != held) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses how each field is read, two bits a field, in turn.
  const std::uint8_t choice = size > 0 ? data[0] : 0;
  if (size > 0) ++data, --size;
  const std::string line(reinterpret_cast<const char*>(data), size);

  // The units' reader, on the line as the "pse" handler hands it on.
  std::string copy = line;
  copy.resize(std::min(copy.size(), NetCommandLine::kBufferBytes - 1));
  copy = copy.substr(0, copy.find('\0'));
  char* cursor = copy.data();
  LineFields field(&cursor);
  for (unsigned i = 0; i < 64 && cursor; ++i) {
    switch ((choice >> (2 * (i % 4))) & 3) {
      case 0: (void)field.integer(); break;
      case 1: checkFloat(field.real()); break;
      case 2: (void)field.flag(); break;
      default: checkInt(field.text()); break;
    }
  }

  // The head of a unit's state line, over and over to the line's end.
  std::string again = copy;
  char* headCursor = again.data();
  LineFields heads(&headCursor);
  for (unsigned i = 0; i < 16 && headCursor; ++i) {
    const SyncHead head = readSyncHead(heads);
    checkFloat(head.x);
    checkFloat(head.y);
    checkFloat(head.turn);
    (void)head.number();
  }

  // The command reader, both splits: its reals come as written, for the
  // handlers to check.
  NetCommandLine command(line);
  for (unsigned i = 0; i < 32; ++i) {
    if ((choice >> (i % 8)) & 1) {
      (void)command.readReal();
    } else {
      const char* word = command.word();
      checkInt(word);
      (void)NetCommandLine::toReal(word);
    }
  }
  command.beginExact();
  for (unsigned i = 0; i < 32; ++i) {
    if ((choice >> (i % 8)) & 1)
      (void)command.exactReal();
    else
      (void)command.exactInt64();
  }
  return 0;
}
