// The editor's INI and text-file readers over any file: the settings file's
// keys read as numbers are always finite, a rewrite keeps the file readable,
// and text lines come out until the end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/ini.h"
#include "tools/fuzz-targets/editor_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzzing::useScratchFolders();
    return true;
  }();
  (void)ready;
  fuzzing::writeInput(fuzzing::scratchFolder() / "data/settings.ini", data, size);

  gm::ini_open("settings.ini");
  for (const char* key : {"Resolution", "Fullscreen", "Volume"}) {
    const double v = gm::ini_read_real("Settings", key, 1);
    if (!std::isfinite(v)) std::abort();
    (void)gm::ini_read_string("Settings", key, "");
  }
  gm::ini_write_real("Settings", "Volume", 0.5);
  gm::ini_close();
  gm::ini_open("settings.ini");
  if (gm::ini_read_real("Settings", "Volume", 7) != 0.5) std::abort();
  gm::ini_close();

  fuzzing::writeInput(fuzzing::scratchFolder() / "data/lines.txt", data, size);
  const double f = gm::file_text_open_read("lines.txt");
  if (f < 0) std::abort();
  // Every call moves on or reaches the end, so this loop ends.
  for (std::size_t calls = 0; !gm::file_text_eof(f); ++calls) {
    (void)(calls % 2 ? gm::file_text_readln(f) : gm::file_text_read_string(f));
    if (calls > 2 * size + 2) std::abort();
  }
  gm::file_text_close(f);
  return 0;
}
