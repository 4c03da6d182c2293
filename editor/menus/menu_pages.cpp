#include "editor/menus/menu_pages.h"

#include "editor/common/ds_helpers.h"
#include "editor/library/chunk_library.h"
#include "editor/menus/chunk_creation.h"
#include "editor/menus/load_chunk.h"
#include "editor/menus/load_chunk_old.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/accounts.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

void openDialog(objMainMenu&) {
  if (!gm::instance_exists<objMenuMessage>()) createMenuMessage();
}

}  // namespace

MenuPages defaultMenuPages() {
  MenuPages p;
  p.options = [](objMainMenu& m) { m.menuHandleOptions(); };
  p.createAccount = [](objMainMenu&) {};
  p.loginOrRegister = p.validateEmail = p.validateEmailEnterPassword = p.resendValidationEmail = p.login =
      openDialog;
  p.loadChunk = [](objMainMenu& m, double x, double y, double list, double columns, double rows,
                   double online, double selected, bool canUse) {
    menuHandleLoadChunk(m, x, y, list, columns, rows, online, selected, canUse);
  };
  p.chunkCard = [](objMainMenu& m, double online, double x, double y, double) {
    menuHandleChunkCard(m, online != 0, x, y);
  };
  p.browseChunks = [](objMainMenu&, double, double, double) {};
  p.myAccount = [](objMainMenu& m, double, double, double) { m.windowYOffset = 0; };
  p.chunkCreation = menuHandleChunkCreation;
  p.loadChunkOld = menuHandleLoadChunkOld;
  return p;
}

void createMenuMessageEnterPassword(const gm::Value& callback, const gm::Value&) {
  incorrectPasswordCallback = callback;
  createMenuMessage();
}

void createMenuMessageRequiresAccount() {
  createMenuMessageYesNo(
      getTranslation("featureRequiresAccount"), gm::method(gm::Value(), [](gm::Value&, std::span<gm::Value>) {
        destroyMenuMessage();
        gm::with<objMainMenu>([](objMainMenu& m) { m.changeMenuPhase(phase::loginOrRegister); });
        return gm::Value();
      }));
}

void objMainMenu::clearChunkList() {
  if (gm::listFromHandle(levelList)) {
    freeLevelListThumbnails(levelList);
    gm::ds_list_clear(levelList);
  }
  gm::with<objAPICommunicator>([](objAPICommunicator& r) { r.ignoreThumbnailRequest = true; });
}

void objMainMenu::prepareOnlineLevelList() {
  canUseLevelList = true;
  levelListOffset = levelListScrollBarYOffset = levelListKeyboardOption = 0;
  levelListDraggingScrollBar = 0;
  chunkCardOpen = false;
  chunkBrowsingTempSearchTerm.clear();
  chunkBrowsingSearchTerm.clear();
  chunkBrowsingTempSearchUsername.clear();
  chunkBrowsingUsername.clear();
  chunkBrowsingFindingID = false;
  chunkBrowsingPage = 0;
  chunkBrowsingCanLoadMorePages = true;
}

void objMainMenu::initMenuLookupTables() {
  chunkFilterTypeNames = gm::Value::array();
  for (double* map : {&chunkFilterStatusNames, &chunkFilterStatusAPIValues, &chunkFilterThemeNames,
                      &chunkFilterThemeAPIValues, &chunkFilterDifficultyNames,
                      &chunkFilterDifficultyAPIValues, &chunkSortingNames, &chunkSortingAPIValues})
    *map = gm::ds_map_create();
}

void objMainMenu::freeMenuLookupTables() {
  for (double map :
       {chunkFilterStatusNames, chunkFilterStatusAPIValues, chunkFilterThemeNames, chunkFilterThemeAPIValues,
        chunkFilterDifficultyNames, chunkFilterDifficultyAPIValues, chunkSortingNames, chunkSortingAPIValues})
    dsMapDestroySafe(map);
}

}  // namespace morvick
