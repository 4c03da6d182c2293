// Scene scripts: ".ssc" files of timed commands on named actors, loaded into
// one queue that the world update takes due commands from each frame.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SceneCommand {
  std::string actor;  // an object's name, "CAMERA" or "nil"
  std::int32_t kind = 0;
  double time = 0;  // game clock when due
  std::string argument;
  std::int32_t x = 0, y = 0, extra = 0;
};
// The executor's name for a command.
using SceneAction = SceneCommand;

// Command kinds; 1, 10 and 12 are also made by the parser and the queue.
inline constexpr int kSceneMove = 0;
inline constexpr int kSceneEndOfMove = 1;
inline constexpr int kSceneSetAnimation = 2;
inline constexpr int kSceneTalk = 3;
inline constexpr int kSceneSound = 4;
inline constexpr int kSceneStopSound = 5;
inline constexpr int kSceneCreate = 6;
inline constexpr int kScenePlay = 7;
inline constexpr int kSceneExit = 8;
inline constexpr int kSceneLoad = 9;
inline constexpr int kSceneExitFade = 10;
inline constexpr int kScenePlayEffect = 11;
inline constexpr int kSceneSetVisible = 12;
inline constexpr int kSceneCharacterSwap = 13;
inline constexpr int kSceneOther = 14;

// The value of `sceneLoadMode` while the scene plays in the scene room.
inline constexpr int kSceneLoadModeSceneRoom = 1;

// The kind a script's command word selects (14 for none).
int sceneCommandKind(std::string_view word);

struct SceneScript {
  // Loads and starts "data/scripts/<name>.ssc" unless a scene is active;
  // a missing script plays "data/scripts/fallback.ssc".
  void load(const std::string& name);
  // Empties the queue and ends the scene, with a fade that waited for the
  // scene to lift it.
  void reset();
  void clearSceneCommands() { sceneCommands.clear(); }
  // Cuts a script's text into lines and parses each in order.
  void parseScript(std::string_view text);
  void parseSceneLine(std::string_view line);

  // The executor's names for the queue's two operations.
  void postponeActions(double seconds);
  void takeDueActions(std::vector<SceneCommand>& out, bool talking);

  std::vector<SceneCommand> sceneCommands;  // insertion order
  bool sceneActive = false;
  std::int32_t sceneLoadMode = 0;  // 1: the scene plays in the scene room
};
inline SceneScript sceneScript;

// Moves every due command out of the queue into `out` (only end-of-move
// commands while paused) and ends a scene that ran dry with a "nil" exit.
void takeDueSceneCommands(std::vector<SceneCommand>& out, bool paused);
// Moves every queued command but the ends of moves later.
void delayPendingSceneCommands(double seconds);

// The full-screen fade a scene drives; the frame draws it.
struct SceneFade {
  double duration = 0, start = 0;
  bool fadingOut = false, fadingIn = false, returnAfterFadeOut = false;
  // The black level at a time (0 clear, 1 black; negative when no fade
  // runs); a fade-out that asks to return turns into a fade-in once it
  // has run twice its duration, and a fade-in ends once it is clear.
  float level(double now);
};
inline SceneFade sceneFade;
