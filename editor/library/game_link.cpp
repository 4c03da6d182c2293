#include "editor/library/game_link.h"

#include "editor/catalogue/sound.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

void recreateIfPresent(const char* folder) {
  if (!gm::directory_exists(folder)) return;
  gm::directory_destroy(folder);
  gm::directory_create(folder);
}

}  // namespace

void cleanTempDirectories() {
  for (const char* f : {"downloadedchunks", "tempchunks", "asciilevelpieces"}) recreateIfPresent(f);
}

void cleanCommunicationDirectory() { recreateIfPresent("communication"); }

void initServerThumbnailMode() {
  if (!gm::file_exists(gm::working_directory() + ".enable_batch_mode")) return;
  serverThumbnailGenerator = true;
  double file = gm::file_text_open_write("it_works");
  if (file >= 0) {
    gm::file_text_write_string(file, "It sure does!");
    gm::file_text_close(file);
  }
  gm::draw_enable_drawevent(false);
  gm::exception_unhandled_handler(gm::method(gm::Value(), [](gm::Value&, std::span<gm::Value>) {
    gm::game_end();
    return gm::Value();
  }));
  gm::room_goto(2);
}

void handleCommunicateGameSound() {
  communicatingWithGameSoundTimer += 1;
  if (communicatingWithGameSoundTimer < 60) return;
  communicatingWithGameSoundTimer = 0;
  const char* mute = "communication/game_ed_mute.comm";
  const char* unmute = "communication/game_ed_unmute.comm";
  if (gm::file_exists(mute)) {
    fileDeleteSafe(mute);
    mutedByGame = true;
    stopMusic(true);
  } else if (gm::file_exists(unmute)) {
    fileDeleteSafe(unmute);
    mutedByGame = false;
    if (gm::room() == 2) {
      playEditorMusic(selectedTheme, true);
    } else {
      playMusic(kMenuMusic);
    }
  }
}

}  // namespace morvick
