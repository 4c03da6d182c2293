// Writes the small stand-in rigs of the game's data set: a box figure with the
// bone and slot names the game's drawables look up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace spine {

struct StandInRig {
  std::filesystem::path jsonPath;   // folder/"skeleton.json"
  std::filesystem::path atlasPath;  // folder/"skeleton.atlas"
  std::filesystem::path pagePath;   // folder/(name + ".png")
  int pageWidth = 0, pageHeight = 0;
};

// The animations a rig gets when the caller names none. Known names get their
// own motion and events: "idle" (loops a bob), "walk" ("stomp" at 0.4 s),
// "attack" ("crack" at 0.2 s), "hit" (torso fades), "death" (falls over, loses
// the helmet); any other name gets the idle motion.
std::vector<std::string> standInAnimations();

// Writes skeleton.json, skeleton.atlas and the page picture into folder
// (created when missing); each file is written whole or not at all. Throws
// std::runtime_error naming the file that could not be written. Without
// keyEvents the animations key no events (the events stay declared): a
// skeleton whose owner sets no event place must not raise them. With
// struckLook the figure is drawn red all over while "hit" plays.
StandInRig writeStandInRig(const std::filesystem::path& folder, const std::string& name,
                           const std::vector<std::string>& animations = standInAnimations(),
                           bool keyEvents = true, bool struckLook = false);

}  // namespace spine
