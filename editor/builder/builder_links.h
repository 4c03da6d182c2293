// What the builder's object and actions reach in the folders above the
// builder: the chunk files, the game link and chunk library, and the
// tutorial. Each of those folders connects its part (linkChunkFilesToBuilder,
// linkLibraryToBuilder, linkTutorialToBuilder); the program's start-up runs
// all three. A link left unset does nothing, so the builder runs on its own in
// its tests.
#pragma once

#include <string>

namespace morvick {

struct BuilderLinks {
  // The chunk files.
  void (*saveLevel)(const std::string& path, bool closeMessage, bool second, bool dropBackup) = nullptr;
  // False when the chunk was not read.
  bool (*loadLevel)(const std::string& path, bool closeMessage, bool offerBackup) = nullptr;
  // The chunk library and the game link.
  void (*askLoadBackup)(const std::string& name) = nullptr;
  void (*createBackup)() = nullptr;
  void (*handleCommunicationResponse)() = nullptr;
  void (*serverGenerateThumbnails)() = nullptr;
  void (*saveChunkThumbnail)(const std::string& path) = nullptr;  // empty: the chunk's own thumbnail
  void (*communicatePlayLevel)(const std::string& name, double theme) = nullptr;
  void (*askResaveAllChunks)() = nullptr;
  // The tutorial object, acting on every instance there is (none: nothing).
  void (*createTutorial)(double depth) = nullptr;
  void (*startTutorial)() = nullptr;
  bool (*tutorialExists)() = nullptr;
  void (*tutorialClickedPlayChunk)() = nullptr;
  void (*tutorialClickedSaveChunk)() = nullptr;
  void (*tutorialCountAsset)() = nullptr;
  void (*tutorialUncountAsset)() = nullptr;             // a placed asset was deleted
  void (*tutorialCountTiles)(double change) = nullptr;  // placed +1, deleted -1
  void (*tutorialRegisterLastAsset)(double instance) = nullptr;
  void (*tutorialPlaySuccessful)(bool successful) = nullptr;
};

inline BuilderLinks builderLinks;

}  // namespace morvick
