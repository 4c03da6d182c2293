/*
 * Decides which characters a chunk name may hold and builds the file paths that carry such names.
 * The array for name fields and the test of a single character both work from the codes below 32
 * plus kRefused, so the two must change together. The path builders only join folder, name and
 * extension and check nothing themselves.
 */
#include "editor/common/chunk_names.h"

#include <string>
#include <string_view>
#include <vector>

namespace morvick {
namespace {
// The printable characters a name may not hold, besides the control characters 0 to 31.
constexpr std::string_view kRefused = "<>:\"/\\|?*";

// Every chunk file a name gives: the folder, the name, the chunk file's extension.
std::string chunkFileIn(const char* folder, const std::string& name) { return folder + name + ".zrlv"; }
}  // namespace

gm::Value getLevelNameDisallowedCharacters() {
  std::vector<gm::Value> characters;
  characters.reserve(41);
  // std::string(1, c) keeps code 0 as a text of one byte; built from a C string it would come out
  // empty.
  for (int code = 0; code < 32; ++code) characters.emplace_back(std::string(1, static_cast<char>(code)));
  for (char c : kRefused) characters.emplace_back(std::string(1, c));
  return gm::Value::array(std::move(characters));
}

bool isLevelNameDisallowedCharacter(char c) {
  // Where char is signed, a byte such as 0xC3 of a UTF-8 letter is negative and would count as
  // below 32; cast, it is 195 and passes.
  return static_cast<unsigned char>(c) < 32 || kRefused.find(c) != std::string_view::npos;
}

bool isFileSafeChunkName(const std::string& name) {
  // An empty name passes, as there is no character to refuse.
  for (char c : name)
    if (isLevelNameDisallowedCharacter(c)) return false;
  return true;
}

std::string localChunkPath(const std::string& name) { return chunkFileIn(kLocalChunkFolder, name); }

std::string backupChunkPath(const std::string& name) { return chunkFileIn(kBackupChunkFolder, name); }

std::string downloadedChunkPath(const std::string& name, int copy) {
  // Copy 2 of "a" gives "a (2)" before the extension; 0 or a negative number gives the plain name.
  return chunkFileIn(kDownloadedChunkFolder, copy > 0 ? name + " (" + std::to_string(copy) + ")" : name);
}

bool isChunkID(const gm::Value& text) {
  if (!text.isString() || text.asString().size() != 8) return false;
  for (unsigned char c : text.asString()) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace morvick
