// What the sound system, the input devices and the controls use of the rest
// of the game shell: the log, the debug overlay, the editor's music handover,
// the game-state values the sound system reads, and the platform object's
// input devices. Defined by the game's logging, editor link, globals and
// platform object.
#pragma once

#include <cstdint>
#include <string_view>

class InputDevices;

void logLine(std::string_view message);

class DebugOverlay {
 public:
  static void addMessage(std::string_view text, double durationMs);
};

// The editor link takes the music back (false) or hands it to the editor.
void yieldMusicToEditor(bool yield);
// Set while the music is handed to the editor.
extern bool musicYieldedToEditor;

// Read and cleared by the sound system's update: 0 none, 1 stop the music,
// 2 play the current level's track.
extern int musicRequest;
extern std::uint32_t levelProgress;
extern bool levelProgressChanged;
extern std::uint32_t bossProgress;
extern bool bossProgressChanged;
// -1 outside a run, 0 the hub, 1 and up a level.
extern int levelNumber;
extern int themeNumber;
extern bool hubMusic;

// The platform object's input devices (null before it exists).
InputDevices* platformInput();
