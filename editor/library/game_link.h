// The link to the game: the play requests and answers in "communication",
// the builder's and the main menu's waits for the answer, the temporary
// folders, the game's mute requests and the switch-on of the batch mode.
#pragma once

#include <string>

#include "editor/common/chunk_format.h"
#include "editor/common/game_link_flags.h"
#include "platform/gamemaker/value.h"

namespace morvick {

inline double communicatingWithGameSoundTimer = 0;

// The copy handed over for a chunk whose name holds a character above asciiRange.
inline constexpr const char* kAsciiChunkCopy = "asciilevelpieces/nonasciichunk.zrlv";
inline constexpr double kGameAnswerSteps = 600;  // 10 seconds

// Empties "downloadedchunks", "tempchunks" and "asciilevelpieces" where they exist.
void cleanTempDirectories();
// Empties "communication" when it exists.
void cleanCommunicationDirectory();
// Batch mode when ".enable_batch_mode" is in the working folder: no drawing,
// errors end the program, the builder room comes next.
void initServerThumbnailMode();
// Looks at the game's mute and unmute files once every 60 calls.
void handleCommunicateGameSound();

// Writes the play request of the local chunk of that name: its path (the
// ASCII-named copy for a name beyond asciiRange), a line feed and the theme's
// ID. A name that would lead out of "levelpieces/" writes nothing.
void communicatePlayLevel(const std::string& name, double theme);
// The game's answer: the first line of "communication/game_playresponse.comm",
// or "" while there is none.
std::string communicatePlayLevelResponse();
// Once per builder step while a play-test waits: the game's answer, or after
// 600 steps "cantCommunicate"; either ends the wait and empties the folder.
void handleCommunicationResponse();

// The main menu's one wait for an answer file of the game (the menu object
// holds it); the callback takes the answer's first line, "" after a time-out.
struct GameAnswerWait {
  bool communicatingWithGame = false;
  double communicatingWithGameTimer = 0;
  std::string communicatingWithGameFileName;
  gm::Value communicatingWithGameCallback;
  bool communicatingWithGameHasTimeout = true;
};
// The menu play: waits (with time-out) for "game_playresponse.comm" and
// writes the local chunk's request.
void communicatePlayLevelMenu(GameAnswerWait& wait, const std::string& name, double theme,
                              const gm::Value& callback);
// The upload test: waits without time-out for "game_chunk_play.comm" and
// writes "ed_play.comm" naming chunkPath as it is.
void communicatePlayLevelUpload(GameAnswerWait& wait, const std::string& chunkPath, double theme,
                                const gm::Value& callback);
// The online play: waits (with time-out) for "game_play_online.comm" and
// writes "ed_play_online.comm" naming chunkPath as it is.
void communicatePlayOnlineChunk(GameAnswerWait& wait, const std::string& chunkPath, double theme,
                                const gm::Value& callback);
// Once per main menu step: hands the answer to the callback when its file is
// there (or "" after 600 steps with time-out), then empties the folder.
void handleGameAnswerWait(GameAnswerWait& wait);

}  // namespace morvick
