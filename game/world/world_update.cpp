/*
 * Runs the music check of each world update, passes on the editor's play requests and sets the
 * globals that start a test run of a chunk.
 */
#include "game/world/world_update.h"

#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/level/level_services.h"
#include "game/menus/menu_container.h"
#include "game/saves/saves.h"

void updateWorld() { checkMusicHandover(false); }

bool checkEditorPlayRequest(bool) {
  // The cast relies on the platform object being a Platform_Windows; null stays null and is
  // handled.
  auto* p = static_cast<Platform_Windows*>(platform);
  return p && p->readEditorRequest(kPlayRequest, false);
}
void buildDropTables() {}

namespace {
void beginTestRun(Platform_Windows& p) {
  TileArt::clearAll();
  options.stageOverride = false;
  options.stageOverrideChoice = 0;
  levelChunkName = p.editorChunkPath();
  editorTestRun = true;
}
}  // namespace

void startTestChunkRun() {
  auto* p = static_cast<Platform_Windows*>(platform);
  if (!p) return;
  // A pending chunk comes before the list's selection. Only the list path sets the theme.
  if (p->testPending()) {
    beginTestRun(*p);
  } else if (p->setTestChunkFromName(testChunkList.selectedText())) {
    beginTestRun(*p);
    testChunkFromList = true;
    themeNumber = themeFromEditorWord(p->editorTheme());
  } else {
    return;
  }
  newLevelPending = true;
  menuContainer.openPage(0, 0, 0);
  editorTestRun = true;
}
