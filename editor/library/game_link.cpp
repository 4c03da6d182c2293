/*
 * Talks with the game through small text files: a request holds a path, a line feed and a theme
 * word, and the answer is the first line of a file that is polled step by step. The builder's wait
 * keeps its state in the builder object, while the menu's waits keep theirs in a GameAnswerWait
 * that is armed, polled and then answered. Both kinds end by emptying the communication folder, so
 * that an old answer is not taken for the next one. Mute requests from the game are polled
 * separately, on a slower timer.
 */
#include "editor/library/game_link.h"

#include <cmath>
#include <string>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_format.h"
#include "editor/common/chunk_names.h"
#include "editor/common/ds_helpers.h"
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

// Destroys the whole folder and creates it again. A folder that is missing stays missing.
void recreateIfPresent(const char* folder) {
  if (!gm::directory_exists(folder)) return;
  gm::directory_destroy(folder);
  gm::directory_create(folder);
}

// The first line of the file (up to CR, LF or its end); "" when it is missing.
std::string firstLine(const std::string& path) {
  if (!gm::file_exists(path)) return "";
  const double file = gm::file_text_open_read(path);
  // A file that exists but cannot be opened reads as "", the same as a missing one.
  if (file < 0) return "";
  std::string line = gm::file_text_read_string(file);
  gm::file_text_close(file);
  return line;
}

std::string themeWord(double theme) {
  const double i = std::trunc(theme);
  // Written as !(i >= 0) so that NaN is refused too. The fraction is cut first: 2.9 picks entry 2,
  // and -0.5 becomes -0, which passes and picks entry 0.
  if (!themeCatalogue.themeID.isArray() || !(i >= 0) ||
      i >= static_cast<double>(themeCatalogue.themeID.arrayLength()))
    return "";
  const gm::Value& word = themeCatalogue.themeID.at(static_cast<std::size_t>(i));
  return word.isString() ? word.asString() : "";
}

// The local chunk's request: its own path, or the ASCII-named copy's. False
// for a name that would lead out of the folder: nothing is written then.
bool writeLocalPlayRequest(const std::string& name, double theme) {
  if (!isFileSafeChunkName(name)) {
    gm::show_debug_message("No play request for a chunk name that is no file name: " + name);
    return false;
  }
  std::string path = localChunkPath(name);
  if (stringContainsNonASCII(name)) {
    // A failed copy must leave no earlier copy behind for the game to play
    // in this chunk's place: without one it answers "filenotfound".
    fileDeleteSafe(kAsciiChunkCopy);
    gm::file_copy(path, kAsciiChunkCopy);
    path = kAsciiChunkCopy;
  }
  // Written after the copy, so a game that sees the request finds the copy already in place. An
  // unknown theme leaves the second line empty.
  writeTextFile(chunkformat::kPlayRequestFile, path + "\n" + themeWord(theme));
  return true;
}

// Replaces whatever wait was there: an earlier callback is dropped without being called, and the
// count starts again at 0.
void armWait(GameAnswerWait& wait, const char* answerFile, const gm::Value& callback, bool timeout) {
  wait.communicatingWithGame = true;
  wait.communicatingWithGameTimer = 0;
  wait.communicatingWithGameFileName = answerFile;
  wait.communicatingWithGameCallback = callback;
  wait.communicatingWithGameHasTimeout = timeout;
}

void answerWait(GameAnswerWait& wait, const std::string& answer) {
  // Cleared before the callback runs, so the callback already finds the wait ended.
  wait.communicatingWithGame = false;
  wait.communicatingWithGameTimer = 0;
  const gm::Value callback = wait.communicatingWithGameCallback;
  // An undefined callback is skipped, but the folder is still emptied.
  if (!callback.isUndefined()) gm::script_execute(callback, gm::Value(answer));
  cleanCommunicationDirectory();
}

}  // namespace

void cleanTempDirectories() {
  for (const char* f : {"downloadedchunks", "tempchunks", "asciilevelpieces"}) recreateIfPresent(f);
}

void cleanCommunicationDirectory() { recreateIfPresent("communication"); }

void initServerThumbnailMode() {
  // The file's presence alone is the switch; its content isn't read. The name is appended without
  // a separator, so working_directory() must end in one.
  if (!gm::file_exists(gm::working_directory() + ".enable_batch_mode")) return;
  gameLinkFlags.serverThumbnailGenerator = true;
  writeTextFile("it_works", "It sure does!");
  gm::draw_enable_drawevent(false);
  // An uncaught error ends the program instead of bringing up GameMaker's error window, which
  // would stay until someone closed it.
  gm::exception_unhandled_handler(gm::method(gm::Value(), [](gm::Value&, std::span<gm::Value>) {
    gm::game_end();
    return gm::Value();
  }));
  gm::room_goto(2);
}

void handleCommunicateGameSound() {
  communicatingWithGameSoundTimer += 1;
  // Calls 1 to 59 stop here; the 60th looks at the files and starts the count again.
  if (communicatingWithGameSoundTimer < 60) return;
  communicatingWithGameSoundTimer = 0;
  const char* mute = chunkformat::kMuteRequestFile;
  const char* unmute = chunkformat::kUnmuteRequestFile;
  // Mute goes first: if both files exist, the unmute file is left for the next look, 60 calls
  // later.
  if (gm::file_exists(mute)) {
    // Deleting the file marks the request as handled; left in place, it would be carried out again
    // at the next look.
    fileDeleteSafe(mute);
    gameLinkFlags.mutedByGame = true;
    stopMusic(true);
  } else if (gm::file_exists(unmute)) {
    fileDeleteSafe(unmute);
    gameLinkFlags.mutedByGame = false;
    if (gm::room() == 2) {
      playEditorMusic(themeCatalogue.selectedTheme, true);
    } else {
      playMusic(kMenuMusic);
    }
  }
}

void communicatePlayLevel(const std::string& name, double theme) { writeLocalPlayRequest(name, theme); }

std::string communicatePlayLevelResponse() { return firstLine(chunkformat::kPlayAnswerFile); }

void handleCommunicationResponse() {
  objBuilderGlobal* b = builder();
  if (!b) return;
  if (!b->communicating) {
    // Held at 0 between waits, so each new wait gets its full number of steps.
    b->communicatingTimeoutTimer = 0;
    return;
  }
  const std::string answer = communicatePlayLevelResponse();
  // The tutorial's step waits for a successful play: false while the wait goes on.
  if (builderLinks.tutorialPlaySuccessful)
    builderLinks.tutorialPlaySuccessful(answer == chunkformat::kAnswerLoaded);
  const char* key = nullptr;
  if (answer == chunkformat::kAnswerLoaded) {
    key = "playSuccessful";
  } else if (answer == chunkformat::kAnswerNotFound) {
    key = "playFileNotFound";
  } else if (answer == chunkformat::kAnswerCopyFailed) {
    key = "playCannotCopyFile";
  } else {
    // An empty or unknown answer counts as none yet and is read again next step. Steps 1 to 599
    // return here; the 600th goes on to report the time-out.
    b->communicatingTimeoutTimer += 1;
    if (b->communicatingTimeoutTimer < kGameAnswerSteps) return;
    key = "cantCommunicate";
  }
  drawMessage(1, getTranslation(key));
  cleanCommunicationDirectory();
  b->communicating = false;
  b->communicatingTimeoutTimer = 0;
}

void communicatePlayLevelMenu(GameAnswerWait& wait, const std::string& name, double theme,
                              const gm::Value& callback) {
  // Armed before the request is written, because a refused name ends the wait at once. In the
  // other order, arming would revive a wait already answered. The callback can therefore run
  // before this function returns.
  armWait(wait, chunkformat::kPlayAnswerFile, callback, true);
  // A refused name has no file the game could find: the answer comes at once.
  if (!writeLocalPlayRequest(name, theme)) answerWait(wait, std::string(chunkformat::kAnswerNotFound));
}

void communicatePlayLevelUpload(GameAnswerWait& wait, const std::string& chunkPath, double theme,
                                const gm::Value& callback) {
  // Shares the request file with the local play but waits for a different answer file. Without a
  // time-out, polling alone ends this wait only when that file appears.
  armWait(wait, chunkformat::kChunkPlayedFile, callback, false);
  writeTextFile(chunkformat::kPlayRequestFile, chunkPath + "\n" + themeWord(theme));
}

void communicatePlayOnlineChunk(GameAnswerWait& wait, const std::string& chunkPath, double theme,
                                const gm::Value& callback) {
  armWait(wait, chunkformat::kOnlinePlayAnswerFile, callback, true);
  writeTextFile(chunkformat::kOnlinePlayRequestFile, chunkPath + "\n" + themeWord(theme));
}

void handleGameAnswerWait(GameAnswerWait& wait) {
  if (!wait.communicatingWithGame) return;
  // Checked before the count, so an answer that arrives by the 600th step still wins over the
  // time-out.
  if (gm::file_exists(wait.communicatingWithGameFileName)) {
    answerWait(wait, firstLine(wait.communicatingWithGameFileName));
    return;
  }
  if (!wait.communicatingWithGameHasTimeout) return;
  wait.communicatingWithGameTimer += 1;
  if (wait.communicatingWithGameTimer >= kGameAnswerSteps) answerWait(wait, "");
}

}  // namespace morvick
