/*
 * Reads a text file line by line into one string; a missing file and one that fails to open both
 * give an empty string.
 */
#include "editor/chunkfile/file_contents.h"

#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/files.h"

namespace morvick {

std::string fileGetContents(std::string_view path) {
  if (!gm::file_exists(path)) return "";
  const double file = gm::file_text_open_read(path);
  if (file < 0) return "";
  std::string text;
  while (!gm::file_text_eof(file)) text += gm::file_text_readln(file);
  gm::file_text_close(file);
  return text;
}

}  // namespace morvick
