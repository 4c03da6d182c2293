#include "game/world/world_update.h"

#include "game/platform/editor_link.h"
#include "game/platform/game_globals.h"
#include "game/platform/platform.h"

void updateWorld() { checkMusicHandover(false); }

bool checkEditorPlayRequest(bool) {
  auto* p = static_cast<Platform_Windows*>(platform);
  return p && p->readEditorRequest(kPlayRequest, false);
}
void buildDropTables() {}
