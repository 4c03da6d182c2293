// The editor's input script over any bytes: it is taken or refused with a
// reason, and what is taken holds only events of the forms it allows.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gamemaker/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<gm::ScriptedInput> events;
  std::string error;
  if (!gm::parseInputScript(text, events, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const gm::ScriptedInput& e : events) {
    if (e.frame < 1) std::abort();
    if (e.kind == gm::ScriptedInput::Key && (e.code < 1 || e.code > 255)) std::abort();
    if (e.kind == gm::ScriptedInput::Button && (e.code < 1 || e.code > 3)) std::abort();
    if (e.kind == gm::ScriptedInput::Mouse && (!std::isfinite(e.x) || !std::isfinite(e.y))) std::abort();
  }
  return 0;
}
