// Zarn, the game.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/core/editor_link.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/level/tile_generation.h"
#include "game/platform/game_main.h"
#include "platform/input/scripted_devices.h"
#include "platform/win32/clock.h"
#include "platform/win32/files.h"
#include "platform/win32/folders.h"
#include "platform/win32/message_box.h"
#include "platform/win32/window.h"

namespace {
// The logs are open before the entry runs, beside the program.
const bool logsOpened = (openLogs(win32::programFolder()), true);
std::ofstream roomRecord;
}  // namespace

int main(int argc, char** argv) {
  (void)logsOpened;
  GameOptions game;
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      game.frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      // Kept from the folder the program was started in.
      game.screenshot = std::filesystem::absolute(argv[++i]).string();
    } else if (std::strcmp(argv[i], "--screenshot-at") == 0 && i + 2 < argc) {
      // A frame to keep as a picture: its number (from 1), then the file.
      char* end = nullptr;
      const long frame = std::strtol(argv[i + 1], &end, 10);
      if (*argv[i + 1] == '\0' || *end != '\0' || frame < 1 || frame > 100000000) {
        std::cerr << "zarn: --screenshot-at wants a frame number from 1, not " << argv[i + 1] << '\n';
        return 2;
      }
      game.screenshotsAt.emplace_back(static_cast<int>(frame),
                                      std::filesystem::absolute(argv[i + 2]).string());
      i += 2;
    } else if (std::strcmp(argv[i], "--input-script") == 0 && i + 1 < argc) {
      // A device script for the headless run, checked before the game starts.
      const std::string path = argv[++i];
      std::vector<std::uint8_t> bytes;
      std::string error;
      input::ScriptedDevices check;
      if (!win32::readFile(path, bytes)) {
        std::cerr << "zarn: cannot read the input script " << path << '\n';
        return 2;
      }
      headlessInputScript.assign(bytes.begin(), bytes.end());
      if (!check.loadScript(headlessInputScript, error)) {
        std::cerr << "zarn: input script " << path << ": " << error << '\n';
        return 2;
      }
    } else if (std::strcmp(argv[i], "--menu-record") == 0 && i + 1 < argc) {
      game.menuRecord = std::filesystem::absolute(argv[++i]).string();
    } else if (std::strcmp(argv[i], "--room-record") == 0 && i + 1 < argc) {
      // What each chunk's entries made in its room, a line a chunk, and the
      // answers given to the editor's play requests, a line an answer.
      const std::string path = std::filesystem::absolute(argv[++i]).string();
      roomRecord.open(path, std::ios::trunc);
      if (!roomRecord) {
        std::cerr << "zarn: cannot write the room record " << path << '\n';
        return 2;
      }
      roomRecordSink = [](const std::string& line) { roomRecord << line << std::endl; };
      editorAnswerSink = roomRecordSink;
    } else if (std::strcmp(argv[i], "--headless") == 0) {
      game.headless = true;
    } else {
      if (!commandLine.empty()) commandLine += ' ';
      commandLine += argv[i];
    }
  }
  // The game reads its data relative to its own folder.
  if (chdir(win32::programFolder().c_str()) != 0) {
    std::cerr << "zarn: cannot enter the program folder\n";
    return 2;
  }
  std::string whyNoVideo;
  if (!win32::startVideo(game.headless, &whyNoVideo)) {
    if (game.headless) {
      std::cerr << "zarn: no video driver: " << whyNoVideo << '\n';
      return 2;
    }
    // The start-up's window then fails as well and the game ends with its message.
    std::cerr << "zarn: cannot open a display (" << whyNoVideo << "); --headless runs without one\n";
  }
  if (win32::headless()) win32::processClock().useSteppedTime(60);
  // After the video start, whose library would take the signal for itself.
  win32::catchTerminationSignal();
  const int code = runGame(commandLine, game);
  win32::stopVideo();
  return code;
}
