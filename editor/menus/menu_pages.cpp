#include "editor/menus/menu_pages.h"

#include "editor/common/ds_helpers.h"
#include "editor/library/chunk_library.h"
#include "editor/menus/account_pages.h"
#include "editor/menus/browse_chunks.h"
#include "editor/menus/chunk_card.h"
#include "editor/menus/chunk_creation.h"
#include "editor/menus/load_chunk.h"
#include "editor/menus/load_chunk_old.h"
#include "editor/menus/menu_callbacks.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/my_account.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/menus/settings.h"
#include "editor/service/account_requests.h"
#include "editor/service/accounts.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/system.h"

namespace morvick {
MenuPages defaultMenuPages() {
  MenuPages p;
  p.options = [](objMainMenu& m) { m.menuHandleOptions(); };
  p.createAccount = menuHandleCreateAccount;
  p.loginOrRegister = menuHandleLoginOrRegister;
  p.validateEmail = menuHandleValidateEmail;
  p.validateEmailEnterPassword = menuHandleValidateEmailEnterPassword;
  p.resendValidationEmail = menuHandleResendValidationEmail;
  p.login = menuHandleLogin;
  p.loadChunk = [](objMainMenu& m, double x, double y, double list, double columns, double rows,
                   double online, double selected, bool canUse) {
    menuHandleLoadChunk(m, x, y, list, columns, rows, online, selected, canUse);
  };
  p.chunkCard = [](objMainMenu& m, double online, double x, double y, double headerHeight) {
    menuHandleChunkCard(m, online != 0, x, y, headerHeight);
  };
  p.browseChunks = menuHandleBrowseChunks;
  p.myAccount = menuHandleMyAccount;
  p.chunkCreation = menuHandleChunkCreation;
  p.loadChunkOld = menuHandleLoadChunkOld;
  return p;
}

using menu_callbacks::action;

void askEnableAdvancedMode() {
  const gm::Value yes = action([](std::span<gm::Value>) {
    setAdvancedMode(1);
    destroyMenuMessage();
  });
  const gm::Value no = action([](std::span<gm::Value>) { destroyMenuMessage(); });
  const gm::Value dontAsk = action([](std::span<gm::Value>) {
    editorSettings.canAskSwitchAdvancedMode = false;
    gm::ini_open("settings/Checks.ini");
    gm::ini_write_real("Checks", "CanAskSwitchAdvanced", 0);
    gm::ini_close();
    destroyMenuMessage();
  });
  createMenuMessage({menuMessageText(getTranslation("askEnableAdvancedMode")),
                     menuMessageButtonRow({menuMessageRowButton(getTranslation("yes"), yes),
                                           menuMessageRowButton(getTranslation("no"), no)}),
                     menuMessageButton(getTranslation("dontAskAgain"), dontAsk)});
}

void linkMenuPagesToService() {
  serviceLinks.destroyMenuMessage = destroyMenuMessage;
  serviceLinks.askEnableAdvancedMode = askEnableAdvancedMode;
  serviceLinks.mainMenu = []() -> MainMenuServiceState* { return gm::instance_find<objMainMenu>(0); };
  serviceLinks.menuLoginCreateMessageBox = menuLoginCreateMessageBox;
  serviceLinks.createMenuMessageEnterPassword = [](const gm::Value& callback, bool incorrect) {
    createMenuMessageEnterPassword(callback, incorrect);
  };
}

void drawMenuSpinner(const objMainMenu& m, double sprite, double x, double y) {
  gm::draw_sprite_ext(sprite, 0, x, y, 1, 1, m.menuLoadAngle, m.menuLoadColor, 1);
}

void createMenuMessageRequiresAccount() {
  createMenuMessageYesNo(
      getTranslation("featureRequiresAccount"), gm::method(gm::Value(), [](gm::Value&, std::span<gm::Value>) {
        gm::with<objMainMenu>([](objMainMenu& m) { m.changeMenuPhase(phase::loginOrRegister); });
        destroyMenuMessage();
        return gm::Value();
      }));
}

void objMainMenu::clearChunkList() {
  if (gm::listFromHandle(levelList)) {
    closeCardOfListedChunk(*this);
    freeLevelListThumbnails(levelList);
    gm::ds_list_clear(levelList);
  }
  chunkListGeneration += 1;
  gm::with<objAPICommunicator>([](objAPICommunicator& r) { r.ignoreThumbnail(); });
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
  getOnlineChunkList(*this);
}

}  // namespace morvick
