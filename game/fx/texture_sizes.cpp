#include "game/fx/texture_sizes.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/win32/files.h"

void readTextureDims(const std::string& path) {
  textureDimsTable.clear();
  std::vector<std::uint8_t> bytes;
  if (!win32::readFile(win32::resolvePath(path).string(), bytes)) return;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string name, dims;
  while (std::getline(in, name) && std::getline(in, dims)) {
    if (!name.empty() && name.back() == '\r') name.pop_back();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    float w = 0, h = 0;
    std::istringstream(dims) >> w >> h;
    if (!name.empty()) textureDimsTable[name] = {w, h};
  }
}
