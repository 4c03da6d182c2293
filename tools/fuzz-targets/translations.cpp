// The editor's translation file over any file: every line parses into a key
// and a text without its line end, and loading a language ends with the
// table filled from the file's lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"
#include "tools/fuzz-targets/editor_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzzing::useScratchFolders();
    gm::setConsoleSink([](const std::string&) {});  // no fonts here; the message box logs
    morvick::textState.strings = gm::ds_map_create();
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(start, end - start);
    start = end;
    for (double language : {0.0, 9.0}) {
      const gm::Value r = morvick::languageFileGetLineData(line, language);
      if (r.isArray()) {
        if (r.arrayLength() != 2 || !r.at(std::size_t{0}).isString()) std::abort();
        if (!r.at(std::size_t{1}).isString()) std::abort();
      } else if (r != gm::Value(-4)) {
        std::abort();
      }
    }
  }
  fuzzing::writeInput(fuzzing::scratchFolder() / "program/Misc/Translations.txt", data, size);
  morvick::initLanguage(3);
  // One entry at most per line; CR alone also ends a line for the reader.
  if (gm::ds_map_size(morvick::textState.strings) > static_cast<double>(size)) std::abort();
  return 0;
}
