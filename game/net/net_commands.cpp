/*
 * Splits received lines into fields and runs the handler of each line's first word. The dispatcher
 * takes the whole incoming list, then traces, looks up and screens each line before its handler
 * sees it. One line object serves them all, so a handler must not keep pointers to its fields.
 */
#include "game/net/net_commands.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/text_helpers.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_field_screen.h"
#include "game/net/net_session.h"

// line_ only refers to the caller's text, which must outlive its use. The buffer is a copy that
// the splits cut up, and zeroing it first keeps it terminated.
void NetCommandLine::assign(std::string_view line) {
  line_ = line;
  std::memset(buffer_, 0, sizeof buffer_);
  exact_ = nullptr;
  exactStarted_ = false;
  const std::size_t n = std::min(line.size(), kBufferBytes - 1);
  std::memcpy(buffer_, line.data(), n);
  cursor_ = buffer_;
}

const char* NetCommandLine::word() {
  if (!cursor_) return "";
  while (*cursor_ == ' ') ++cursor_;
  if (!*cursor_) {
    cursor_ = nullptr;
    return "";
  }
  char* start = cursor_;
  char* end = start + std::strcspn(start, " ");
  if (*end) {
    *end = '\0';
    cursor_ = end + 1;
  } else {
    cursor_ = nullptr;
  }
  return start;
}

// Starts where the skipping split stopped, so fields already read with word() are not seen again.
// After a bare word this is null and each exact field is empty.
void NetCommandLine::beginExact() {
  exact_ = cursor_;
  exactStarted_ = true;
}

const char* NetCommandLine::exactField() {
  if (!exactStarted_) beginExact();
  const char* field = nextToken(&exact_, " ");
  return field ? field : "";
}

int NetCommandLine::toInt(const char* text) { return fieldInt(text); }
std::int64_t NetCommandLine::toInt64(const char* text) { return fieldInt64(text); }
double NetCommandLine::toReal(const char* text) { return fieldReal(text); }

int netCommandIndex(std::string_view word) {
  for (std::size_t i = 0; i < netCommandWords.size(); ++i)
    if (word == netCommandWords[i]) return static_cast<int>(i);
  return -1;
}

void handleNetCommands() {
  static const int pc = netCommandIndex("pc"), psp = netCommandIndex("psp");
  // Lines that handlers add while this runs wait for the next call.
  std::vector<std::string> lines;
  lines.swap(netSession.incomingLines);
  if (lines.empty()) return;
  // Kept on the heap and reused, since each object carries an 8192 byte buffer.
  auto line = std::make_unique<NetCommandLine>("");
  for (const std::string& text : lines) {
    line->assign(text);
    if (netTraceSink) netTrace("INC: " + text);
    const char* word = line->word();
    if (!*word) continue;
    int index = netCommandIndex(word);
    if (index < 0) continue;
    // A number no world can hold never reaches a handler.
    if (const NetFieldRefusal refused = netScreenFields(index, text)) {
      const std::string name = netCommandWords[static_cast<std::size_t>(index)];
      const std::string field = std::to_string(refused.field);
      netWarnLimited(name + ":" + field, "NETWARN: dropped " + name + ": field " + field + " (" +
                                             refused.kind + ") out of range");
      continue;
    }
    // Done only after screening, so a refused "psp" is logged under its own word.
    if (index == psp) index = pc;
    if (NetCommandHandler handler = netCommandHandlers[index]) handler(*line);
  }
}
