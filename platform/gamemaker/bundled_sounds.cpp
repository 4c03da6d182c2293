#include "platform/gamemaker/bundled_sounds.h"

#include <sstream>
#include <string>

#include "platform/gamemaker/assets.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"

namespace gm::bundled {

void loadSounds() {
  std::string why;
  const std::optional<std::string> list = readWholeFile("Sounds/sounds.txt", kMaxReadBytes, &why);
  if (!list) {
    // A missing list is a folder without bundled sounds; something else in its place is said.
    if (!why.empty())
      consoleLog("Sounds/sounds.txt not read (" + why + "): the editor runs without its bundled sounds");
    return;
  }
  std::istringstream lines(*list);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::size_t used = 0;
    int index = -1;
    try {
      index = std::stoi(line, &used);
    } catch (const std::exception&) {
    }
    if (index < 0 || index >= audio::kFirstSoundInstance) {
      consoleLog("Sounds/sounds.txt: skipped the line \"" + line + "\"");
      continue;
    }
    // An optional name after the index lets the editor look the sound up by it.
    std::istringstream rest(line.substr(used));
    if (std::string assetName; rest >> assetName) assets::add_name(std::move(assetName), index);
    const std::string name = "Sounds/" + std::to_string(index) + ".wav";
    if (auto file = findReadableFile(name)) {
      audio::registerSoundFile(index, *file);
    } else {
      consoleLog("Missing sound " + name);
    }
  }
}

}  // namespace gm::bundled
