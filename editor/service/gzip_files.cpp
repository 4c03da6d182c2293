/*
 * Loads a whole file into a buffer, converts it in one go and starts an asynchronous save of the
 * result. Packing and unpacking share one function and differ by a flag.
 */
#include "editor/service/gzip_files.h"

#include <string>

#include "editor/service/compression.h"
#include "platform/gamemaker/buffer.h"
#include "platform/gamemaker/system.h"
#include "platform/gamemaker/zlib_extension.h"

namespace morvick {
namespace {

double convert(std::string_view source, std::string_view destination, bool inflate) {
  const double loaded = gm::buffer_load(source);
  if (loaded == -1) {
    gm::show_debug_message("Error reading file");
    return -1;
  }
  gm::buffer_seek(loaded, gm::buffer_seek_start, 0);
  const double size = gm::buffer_get_size(loaded);
  const double output = inflate ? buffer_inflate(loaded, 0, size, 1) : buffer_deflate(loaded, 0, size, 1);
  if (output == -1) {
    // Only the source is left to free here, since a failed run deletes the output buffer it made.
    gm::buffer_delete(loaded);
    gm::show_debug_message(std::string(inflate ? "Couldn't inflate" : "Couldn't deflate") +
                           ", error ID: " + gm::string(gm::buffer_zlib_get_status()));
    return -1;
  }
  // Saves up to the position, not the buffer's size: 100 bytes of output sit in a buffer of 16384.
  const double id = gm::buffer_save_async(output, destination, 0, gm::buffer_tell(output));
  gm::buffer_delete(loaded);
  gm::buffer_delete(output);
  return id;
}

}  // namespace

double gzip_unzip(std::string_view source, std::string_view destination) {
  return convert(source, destination, true);
}

double gzip_create(std::string_view source, std::string_view destination) {
  return convert(source, destination, false);
}

}  // namespace morvick
