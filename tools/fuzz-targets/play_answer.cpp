// The builder's reader of the game's answer to a play-test over any file:
// the answer is the file's first line, without its line break.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/common/chunk_format.h"
#include "editor/library/game_link.h"
#include "platform/gamemaker/filesystem.h"
#include "tools/fuzz-targets/editor_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzzing::useScratchFolders();
    return true;
  }();
  (void)ready;
  fuzzing::writeInput(fuzzing::scratchFolder() / "data" / morvick::chunkformat::kPlayAnswerFile, data, size);
  const std::string answer = morvick::communicatePlayLevelResponse();
  if (answer.find_first_of("\r\n") != std::string::npos) std::abort();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // the reader skips a byte-order mark
  if (!text.starts_with(answer)) std::abort();
  return 0;
}
