// The options file the game writes with its defaults, for the tests that
// start the built game on a saved options file of their own.
#pragma once
#include <map>
#include <string>

namespace zarn::testing {

// The options file "Zarn_opt001.opt" as the game writes it (version 2, a
// byte an option but the unstored 62, then the remembered character 0), each
// option at its default but those given in `changed` (id, byte).
inline std::string defaultOptionsImage(const std::map<int, int>& changed = {}) {
  std::string bytes{0, 0, 0, 2};
  for (int id = 0; id <= 76; ++id) {
    if (id == 62) continue;
    int b = 0;
    switch (id) {
      case 0: b = 255; break;  // the largest display mode, as with no file
      case 1:
      case 28:
      case 63:
      case 64: b = 1; break;
      case 2:
      case 3:
      case 8: b = 50; break;
      case 7:
      case 22: b = 45; break;
      case 9:
      case 32: b = 100; break;
      case 16:
      case 27: b = 2; break;
      case 39: b = 8; break;
      case 54:
      case 55: b = 255; break;
      default: break;
    }
    if (const auto it = changed.find(id); it != changed.end()) b = it->second;
    bytes.push_back(static_cast<char>(b));
  }
  bytes.push_back(0);  // the remembered character
  return bytes;
}

}  // namespace zarn::testing
