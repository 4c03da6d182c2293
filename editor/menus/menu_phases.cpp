// The phase table, the phase changes with their entry actions, going back and
// the main menu's buttons.
#include <vector>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/common/settings_values.h"
#include "editor/library/chunk_library.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/account_requests.h"
#include "editor/service/accounts.h"
#include "editor/service/server.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/system.h"

namespace morvick {

using gm::Value;

namespace {

constexpr double kChunkListIcon = 966, kAccountIcon = 453;

}  // namespace

void objMainMenu::initMenuPhases() {
  std::vector<Value> types(13, Value(0)), headers(13, Value(0)), icons(13, Value(0));
  const auto set = [&](double p, double type, const char* header = nullptr, double icon = 0) {
    types[static_cast<std::size_t>(p)] = type;
    if (header) headers[static_cast<std::size_t>(p)] = getTranslation(header);
    if (icon != 0) icons[static_cast<std::size_t>(p)] = icon;
  };
  set(phase::mainMenu, menu_type::normal);
  // The account button's label is asked for each time it is drawn, so it
  // follows playingWithoutAccount without a rebuild.
  Value mainButtons = menu_art::translations(
      {"mainMenuCreateChunk", "mainMenuLoadChunk", "mainMenuOnline", "mainMenuSettings", "mainMenuTutorial"});
  mainButtons.push(gm::method(id(), [](Value&, std::span<Value>) -> Value {
    return getTranslation(editorSettings.playingWithoutAccount ? "subMenuCreateAccount"
                                                               : "mainMenuMyAccount");
  }));
  buttonNames = Value::array({mainButtons});
  set(phase::createChunk, menu_type::largeWindowOld, "subMenuCreateChunk", -4);
  set(phase::loadChunk, menu_type::largeWindow, "subMenuLoadChunk", kChunkListIcon);
  set(phase::loadChunkOld, menu_type::largeWindowOld, "subMenuLoadChunk");
  set(phase::settings, menu_type::options, "subMenuSettings");
  set(phase::loginOrRegister, menu_type::blank);
  set(phase::createAccount, menu_type::createAccount, "subMenuCreateAccount", kAccountIcon);
  set(phase::validateEmail, menu_type::blank);
  set(phase::validateEmailEnterPassword, menu_type::blank);
  set(phase::resendValidationEmail, menu_type::blank);
  set(phase::login, menu_type::blank);
  set(phase::myAccount, menu_type::mediumWindow, "subMenuMyAccount", kAccountIcon);
  set(phase::browseChunks, menu_type::largeWindow, "subMenuBrowseChunks", kChunkListIcon);
  menuType = Value::array(std::move(types));
  headerName = Value::array(std::move(headers));
  headerIcon = Value::array(std::move(icons));
}

void objMainMenu::changeMenuPhase(double newPhase, const Value& push) {
  const bool fromCreateAccount = Value(menuPhase) == Value(phase::createAccount);
  if (fromCreateAccount && Value(newPhase) != Value(phase::createAccount) &&
      Value(newPhase) != Value(phase::validateEmail)) {
    // Left without an account: a name the service was sent and did not take
    // belongs to none. The typed passwords stay, for the log-in page to
    // offer, until the page is entered again.
    if (createAccountSignUpSent) {
      localProfile.profileName = createAccountKeptName;
      serverSession.email = createAccountKeptEmail;
    }
    createAccountSignUpSent = false;
  }
  if ((push.isUndefined() || push.truthy()) && gm::stackFromHandle(mainMenuState.menuPhaseStack))
    gm::ds_stack_push(mainMenuState.menuPhaseStack, menuPhase);
  menuPhase = newPhase;
  menuPhaseTimer = 0;
  selection = 0;
  canSelectMenuButton = false;
  dropdownIsOpen = false;
  optionsMenuSelectingOption = false;
  optionsMenuOptionOffset = 0;
  windowXOffset = windowYOffset = 0;
  drawMenuVerticalLine = false;
  menuVerticalLineTimer = 0;
  prevKeyboardString.clear();
  backspaceTimer = 0;
  gm::keyboard_string.clear();

  const Value p(newPhase);
  if (p == Value(phase::createChunk)) {
    chunkCreationSelectedSection = 0;
  } else if (p == Value(phase::loadChunk) || p == Value(phase::loadChunkOld)) {
    morvick::prepareLevelList(*this);
  } else if (p == Value(phase::settings)) {
    createGlobalSettingsMenu();
  } else if (p == Value(phase::createAccount)) {
    if (!fromCreateAccount) {
      createAccountKeptName = localProfile.profileName;
      createAccountKeptEmail = serverSession.email;
      createAccountSignUpSent = false;
    }
    localProfile.profileName.clear();
    serverSession.password.clear();
    serverSession.email.clear();
    repeatPasswordString.clear();
    accountErrors = Value::array();
  } else if (p == Value(phase::validateEmail)) {
    validateEmailCheckTimer = 0;
  } else if (p == Value(phase::login)) {
    accountErrors = Value::array();
  } else if (p == Value(phase::myAccount)) {
    accountErrors = Value::array();
    myAccountEditing = false;
    myAccountLoadedChunkStats = false;
    // The answer may come after the menu room is gone: then nobody hears it.
    const Value stats = gm::method(id(), [](Value&, std::span<Value> a) -> Value {
      const auto arg = [&a](std::size_t i) { return i < a.size() && a[i].isNumber() ? a[i].asReal() : 0.0; };
      gm::with<objMainMenu>([&](objMainMenu& m) {
        m.myAccountLoadedChunkStats = true;
        m.myAccountChunkCount = arg(0);
        m.myAccountLikes = arg(1);
        m.myAccountDislikes = arg(2);
        m.myAccountPlays = arg(3);
      });
      return {};
    });
    apiUserChunkStats(localProfile.profileName, stats);
  } else if (p == Value(phase::browseChunks)) {
    prepareOnlineLevelList();
  }

  const Value type = menu_art::elementOr(menuType, newPhase);
  if (type == Value(menu_type::largeWindowOld) || type == Value(menu_type::options)) {
    largeWindowMovePhase = 0;
    largeWindowY = largeWindowStartY(menuScale);
    largeWindowScalePhase = 0;
    largeWindowXScale = largeWindowYScale = 1;
    largeWindowTextAlpha = 0;
  }
}

void objMainMenu::menuGoBack() {
  Value back = gm::stackFromHandle(mainMenuState.menuPhaseStack)
                   ? gm::ds_stack_pop(mainMenuState.menuPhaseStack)
                   : Value();
  if (back.isUndefined()) {
    gm::show_debug_message("Undefined menu phase");
    back = phase::mainMenu;
  }
  playSFX(menu_art::kBackSound);
  changeMenuPhase(back.asReal(), false);
}

void objMainMenu::menuSelectButton(double ofPhase, double index) {
  if (Value(ofPhase) != Value(phase::mainMenu)) return;
  const Value i(index);
  double chosen = -1;
  if (i == Value(0)) {
    chosen = phase::createChunk;
  } else if (i == Value(1)) {
    chosen = mainMenuState.isPressAlpha ? phase::loadChunkOld : phase::loadChunk;
  } else if (i == Value(2)) {
    // With an account but no token the password is asked for first.
    if (serverSession.accessToken.empty() && !editorSettings.playingWithoutAccount)
      createMenuMessageEnterPassword(funcGoToOnlineMenu);
    else
      funcGoToOnlineMenu();
  } else if (i == Value(3)) {
    chosen = phase::settings;
  } else if (i == Value(4)) {
    if (builderLinks.startTutorial) builderLinks.startTutorial();
  } else if (i == Value(5)) {
    chosen = editorSettings.playingWithoutAccount ? phase::loginOrRegister : phase::myAccount;
  }
  if (chosen != -1) changeMenuPhase(chosen);
}

}  // namespace morvick
