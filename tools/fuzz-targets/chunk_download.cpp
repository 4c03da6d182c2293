// A downloaded chunk file over any bytes: unpacking either fails or writes
// at most the inflation cap; the same bytes as a service date text are
// taken, and put into a URL they leave only plain characters and escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "editor/service/compression.h"
#include "editor/service/gzip_files.h"
#include "editor/service/service_dates.h"
#include "editor/service/url_encode.h"
#include "platform/gamemaker/buffer.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/zlib_extension.h"
#include "tools/fuzz-targets/editor_fuzz_support.h"

namespace {
constexpr std::size_t kCap = std::size_t{1} << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzzing::useScratchFolders();
    gm::setConsoleSink([](const std::string&) {});
    gm::zlib_extension::reset(kCap);
    morvick::buffer_zlib_init();
    return true;
  }();
  (void)ready;
  const std::filesystem::path folder = fuzzing::scratchFolder() / "data" / "tempchunks";
  std::error_code ec;
  std::filesystem::remove(folder / "x1234567.zrlv", ec);
  fuzzing::writeInput(folder / "x1234567.zrlv.gz", data, size);
  const double id = morvick::gzip_unzip("tempchunks/x1234567.zrlv.gz", "tempchunks/x1234567.zrlv");
  const bool written = std::filesystem::exists(folder / "x1234567.zrlv", ec);
  if (id < 0 ? (id != -1 || written)
             : (!written || std::filesystem::file_size(folder / "x1234567.zrlv") > kCap)) {
    std::abort();
  }
  gm::takeFinishedAsyncSaves();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (char c : morvick::urlEncode(text)) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       std::string_view("!'()*-._%").find(c) != std::string_view::npos;
    if (!plain) std::abort();
  }
  (void)morvick::parseISODateTime(text);
  return 0;
}
