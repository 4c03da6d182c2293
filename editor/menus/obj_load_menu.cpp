#include "editor/menus/obj_load_menu.h"

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/library/chunk_library.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {
constexpr double kPanelSprite = 55;
}  // namespace

void objLoadMenu::create() {
  // The panel's top edge starts on the bottom edge of the view.
  loadMenuY = builderViewHeight + gm::sprite_get_yoffset(kPanelSprite);
  loadLevelFileName.clear();
  canDraw = true;
  levelList = getLevelList();
  levelListOffset = 0;
  maxLevelsShown = 5;
  selectedScrollBar = false;
  scrollBarRefY = 0;
  existTimer = 0;
  bgColDark = gm::make_colour_rgb(7, 7, 10);
  scrollBarCol = gm::make_colour_rgb(24, 25, 41);
  scrollBarSelectedCol = gm::make_colour_rgb(190, 152, 20);
}

void objLoadMenu::destroy() {
  canUseEditor = true;
  canUseAssetMenu = true;
  destroyLevelList(levelList);
  levelList = -4;
}

void objLoadMenu::alarm(int index) {
  if (index != 0) return;
  loadLevel(loadLevelFileName, true, true);
  gm::instance_destroy(*this);
}

}  // namespace morvick
