// The game's entry: the start-up sequence, the main loop and the shutdown.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/render_frame.h"
#include "game/render/render_context.h"

class Texture;

struct GameOptions {
  bool headless = false;
  int frames = 0;          // 0: until quit
  std::string screenshot;  // the last presented frame is written there as a PNG at exit
  std::string menuRecord;  // the menu harness writes one line a frame there
  // Frames written as PNGs once presented: {frame number from 1, path}.
  std::vector<std::pair<int, std::string>> screenshotsAt;
};

// The process exit code: 0 after a normal end, 1 when the crash reporter
// cannot be installed. Fatal start-up errors end the process in fatalExit.
int runGame(const std::string& commandLine, const GameOptions& options = {});
int WinMain(const std::string& commandLine);

bool installCrashReporter();
void loadAllSaves();
void initDataTables();
void initScreenModules();
void initWorldModules();
void setupPhysicsHelpers();
void createSceneTarget();
void shutdownGame();
// Stops and joins the texture-loading thread (the fatal exit runs it first).
void stopTextureLoading();

inline std::shared_ptr<Texture> particleTexture;
