#include "editor/builder/phase_data.h"

#include <string>

#include "platform/gamemaker/dialogs.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/json.h"

namespace morvick {
namespace {

// The decoder takes text that is no valid object leniently, as a map whose
// only key "default" holds the text; phase data must be a real object.
bool decodedAnObject(std::string_view text, double map) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || text[first] != '{') return false;
  if (gm::ds_map_size(map) != 1 || !gm::ds_map_exists(map, "default")) return true;
  return text.find("\"default\"") != std::string_view::npos;
}

}  // namespace

double loadDebugPhaseDataMap() {
  const char* path = "Misc/PhaseData.json";
  // No file is the usual case; one refused in its place is said.
  if (std::string why; !gm::canReadWholeFile(path, gm::kMaxReadBytes, &why)) {
    if (!why.empty())
      gm::consoleLog(std::string(path) + " not read (" + why + "): loading without external phase data");
    return gm::ds_map_create();
  }
  std::string text;
  double file = gm::file_text_open_read(path);
  if (file >= 0) {
    while (!gm::file_text_eof(file)) {
      text += gm::file_text_read_string(file);
      gm::file_text_readln(file);
    }
    gm::file_text_close(file);
  }
  double map = gm::json_decode(text);
  if (map >= 0 && !decodedAnObject(text, map)) {
    gm::ds_map_destroy(map);
    map = -1;
  }
  if (map < 0) {
    gm::show_message("Your phase data JSON file is incorrect. Loading without external phase data.");
    return gm::ds_map_create();
  }
  return map;
}

}  // namespace morvick
