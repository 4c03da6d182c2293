/*
 * Switches the menu between pages and keeps the selection, slide timing and run flags in step with
 * the page shown. openPage does the central work: it tears the old page down, computes the layout,
 * has buildPage fill the element list, picks a selection and lets a pending level start. goBack
 * chooses the page to return to from the current one and opens it through openPage, which in turn
 * hands page 43 to goBack. The rest picks loadout records and answers range-checked table look-ups
 * for the page code.
 */
#include "game/menus/menu_container.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/loop_state.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/hud/hud_services.h"
#include "game/menus/menu_pages.h"
#include "game/render/render_helpers.h"
#include "game/render/texture_loader.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/world/player.h"

namespace {
// The pages that decide whether a run plays behind the menu.
constexpr int kPagePlay = 0;
constexpr int kPageMainMenu = 24;
constexpr int kPageWaitingForEditor = 159;
constexpr int kPageEditorDidNotStart = 160;
// The step of each run-summary counter, read by the summary draw.
std::array<int, 8> summaryCounterSteps{};
}  // namespace

int summaryCounterStep(std::size_t k) { return k < summaryCounterSteps.size() ? summaryCounterSteps[k] : 1; }

MenuContainer::MenuContainer() {
  // The table is zero before any constructor runs, so the global menuContainer can fill it
  // whatever the order in which files are initialised.
  summaryCounterSteps = {1000, 10, 10, 1, 10, 1000, 10, 10};
  for (auto& slots : loadoutChoice) slots.fill(&unlockState.loadoutItems[0]);
}

namespace {
std::int64_t keptMenuTime = 0;
int listEntry(const std::vector<int>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : 0;
}
}  // namespace

std::int64_t menuTime() { return keptMenuTime; }
void setMenuTime(std::int64_t t) { keptMenuTime = t; }
std::tm breakDownTime(std::int64_t t) { return gmtimeCopy(t); }
int itemListCount() { return static_cast<int>(itemTables.itemListA.size()); }
int itemListAt(int i) { return listEntry(itemTables.itemListA, i); }
int itemList2At(int i) { return listEntry(itemTables.itemListB, i); }
int toggleFlag(int i) {
  return i >= 0 && static_cast<std::size_t>(i) < toggleFlags.size() ? toggleFlags[static_cast<std::size_t>(i)]
                                                                    : 0;
}
int unlockFlag(int i) {
  return i >= 0 && i < 400 && unlockState.loadoutBought[static_cast<std::size_t>(i)] ? 1 : 0;
}
bool isUnlockBought(int i) { return unlockFlag(i) != 0; }

void MenuContainer::chooseLoadoutItem(int id) {
  if (id < 0 || id >= 400) return;
  const LoadoutItem& item = unlockState.loadoutItems[static_cast<std::size_t>(id)];
  // Record 0 stands for an empty slot and so cannot name one by its category; the slot being
  // picked for is used instead.
  const int slot = id != 0 ? item.category : pickSlot;
  if (slot < 0 || slot > 3) return;
  // The choice is a pointer into the loadout table, not a copy, so the table must stay where it
  // is. The mask keeps the player row at 0 or 1.
  loadoutChoice[static_cast<std::size_t>(menuOwner & 1)][static_cast<std::size_t>(slot)] = &item;
}

void MenuContainer::ensureFirstLoadoutItem(int player, int character) {
  auto& first = loadoutChoice[static_cast<std::size_t>(player & 1)][0];
  const auto& items = unlockState.loadoutItems;
  const bool empty = first == nullptr || first == &items[0];
  const auto column = static_cast<std::size_t>(std::clamp(character, 0, 6));
  // The empty test comes first and guards the null pointer. The unsigned cast turns a negative
  // requirement into a huge number, so one comparison refuses both negatives and values above
  // 1000.
  if (empty || static_cast<std::uint32_t>(first->requirement[column]) > 1000)
    first = &items[character == 0 ? 1 : 41];
}

MenuLayout MenuLayout::compute(std::uint32_t width, std::uint32_t height) {
  MenuLayout l;
  // All sizes scale with the height alone, so the panel keeps its shape on a wide screen; the
  // width only moves its centre.
  const float H = static_cast<float>(height), W = static_cast<float>(width), s = H / 1080.0f;
  l.unit = H / 8;
  l.s = s;
  l.panelHalfHeight = 461 * s;
  l.panelHalfWidth = 690 * s;
  l.rowGap = 40 * s;
  l.pad = 4 * s;
  l.tileSize = 136 * s;
  l.slotSize = 66 * s;
  l.panelLeft = W / 2 - l.panelHalfWidth + 2.5f * l.pad;
  // The 150 part is whole-number division and drops the fraction: a height of 768 gives 106, not
  // 106.67.
  l.panelTop = H / 2 - l.panelHalfHeight + static_cast<float>(height * 150 / 1080);
  l.row1 = l.panelTop + l.rowGap + l.pad;
  l.column2 = l.panelLeft + 4 * l.tileSize + 4 * l.pad;
  // The column ends two pads inside the panel's right edge. At 1920 x 1080 panelLeft is 280 and
  // column2 is 280 + 544 + 16 = 840, which leaves 960 + 690 - 8 - 840 = 802.
  l.column2Width = W / 2 + l.panelHalfWidth - 2 * l.pad - l.column2;
  return l;
}

void MenuContainer::setUp() {
  editing = false;
  int w = screenState.screenWidth, h = screenState.screenHeight;
  if (platform) platform->getScreenSize(&w, &h);
  // If either size is unusable both are replaced, so that width and height come from one source.
  // They are stored before openPage, which computes the layout from them.
  if (w <= 0 || h <= 0) w = screenState.screenWidth, h = screenState.screenHeight;
  screenWidth = static_cast<std::uint32_t>(w);
  screenHeight = static_cast<std::uint32_t>(h);
  menuValueA = 20.0f;
  menuFlagD = true;
  menuValueB = static_cast<float>(screenHeight) * 3 * 0.125f;
  openPage(22, false, false);
  screenFade.init(w, h);
}

// Searches the page's main list only, not the overlay or top lists. The first match wins, and the
// container keeps ownership.
MenuElement* MenuContainer::findByIndex(int index) const {
  for (const auto& e : elements)
    if (e->index == index) return e.get();
  return nullptr;
}

void MenuContainer::openPage(int page, bool keep, bool force) {
  if (page == currentPage && !force) return;
  const int leaving = currentPage;
  if (leaving == 9 || leaving == 11 || leaving == 12 || leaving == 155 || leaving == 156)
    requestDeferredAction(2);
  // Page 43 is never built. This must come before the teardown, since goBack still reads the
  // current page, its elements and the editing flag; the openPage it calls does the rest.
  if (page == 43) {
    goBack();
    return;
  }
  previousPage = currentPage;
  lastSelectedKind = selectedElement ? selectedElement->kind : 12;
  // The selection belongs to the page being torn down.
  selectedElement = rememberedElement = pageLastElement = chosenOption = nullptr;
  clearElements(keep);
  transitionLength = 500;
  // Read before transitionStart changes. Without keep, a slide under way goes on, except towards
  // pages 22 and 24, where moving the start back 500 ends it: started at 10000 and now 10200, it
  // becomes 9500 and is over.
  const bool running = transitionStart + 500 > gameClocks.realClock && page != 22 && page != 24;
  lastOpenTime = gameClocks.realClock;
  if (keep)
    transitionStart = gameClocks.realClock;
  else if (!running)
    transitionStart -= 500;
  editing = menuFlagF = challengeRun = false;
  menuOpenTime = 0;
  if (page != 0) soundPauseRequest = 1;
  // A page can be opened before setUp has stored a size; at least 1 x 1 is then used for the
  // layout.
  if (screenWidth == 0 || screenHeight == 0) {
    screenWidth = static_cast<std::uint32_t>(std::max(screenState.screenWidth, 1));
    screenHeight = static_cast<std::uint32_t>(std::max(screenState.screenHeight, 1));
  }
  layout = MenuLayout::compute(screenWidth, screenHeight);
  {
    const double w = screenWidth, h = screenHeight;
    // The first box ends at 0.84 of the height, where the second begins. At 1920 x 1080 they are
    // 1536 wide and, with fractions dropped, 64 and 86 high.
    descriptionBoxes[0] = {0.1 * w, 0.78 * h, static_cast<std::int32_t>(0.8 * w),
                           static_cast<std::int32_t>(0.06 * h)};
    descriptionBoxes[1] = {0.1 * w, 0.84 * h, static_cast<std::int32_t>(0.8 * w),
                           static_cast<std::int32_t>(0.08 * h)};
  }
  pageAnimated = keep;
  int shown = page;
  // buildPage may settle on another page than the one asked for, and its answer becomes the
  // current page. Until it returns, currentPage still names the page being left.
  if (page >= 0 && page <= 161) shown = buildPage(*this, page);
  currentPage = shown;
  // The main menu and the chunk editor's pages stand before no run of the
  // player's: the editor row opens play's page before its command opens its
  // waiting page, so that page sets the mark again.
  if (shown == kPageMainMenu || shown == kPageWaitingForEditor || shown == kPageEditorDidNotStart)
    runBehindEnded = true;
  else if (shown == kPagePlay)
    runBehindEnded = false;
  if (!selectedElement && !elements.empty()) {
    // Used only when the builder selected nothing. The search stops at the last element, so a page
    // with no selectable element gets its last one selected.
    std::size_t i = 0;
    while (i + 1 < elements.size() && elements[i]->isUnselectable()) ++i;
    selectedElement = elements[i].get();
    selectedElement->setSelected(true, false);
  }
  startPendingLevel();
}

void MenuContainer::startPendingLevel() {
  // A next level delayed to a later time is the main loop's to start.
  if (currentPage == 0 && newLevelPending && !currentLevel.levelTransition &&
      gameClocks.gameClock >= menuFlags.nextLevelTime) {
    // newLevelPending stays set here; it is levelTransition that keeps a later call from moving
    // the start time.
    currentLevel.levelTransition = true;
    loopRequests.levelTransitionTime = gameClocks.gameClock;
  }
}

void MenuContainer::clearElements(bool keep) {
  // Elements of an earlier slide go first, so only one old page is ever held as outgoing.
  outgoingElements.clear();
  if (keep) {
    outgoingElements = std::move(elements);
    elements.clear();
  } else {
    elements.clear();
  }
  // These are plain pointers to elements the lists own, and would dangle once those are destroyed.
  selectedElement = rememberedElement = pageLastElement = chosenOption = nullptr;
  extraElements.clear();
  overlayElements.clear();
  topElements.clear();
  popupDialog.reset();
  // The player preview belongs to the page it was built for; a page that
  // shows it builds it again.
  hud.clear();
  // openPage calls this before it changes currentPage, so the test is on the page being left.
  // Going from 86 to 84 keeps the day offset and filters, while coming from page 0 resets them.
  if (!((currentPage >= 84 && currentPage <= 98) || currentPage == 116)) {
    if (currentPage != 0 && loopRequests.levelStartStage <= 1) querying = false;
    friendsOnly = queryFailed = querySent = false;
    resetFirstRank();
    dayOffset = 0;
  }
}

void MenuContainer::goBack() {
  if (currentPage == 28 || currentPage == 88) {
    queueSound(161);
    return;
  }
  queueSound(177);
  // An open overlay takes the back command for itself, and the page stays. The selection returns
  // to the first element, or to the loadout tab that leads to the current page.
  if (navigateOverlay) {
    navigateOverlay = false;
    selectedElement = elements.empty() ? nullptr : elements.front().get();
    for (auto& e : elements)
      if (e->kind == kMenuKindLoadoutTab && e->targetPage == currentPage) {
        selectedElement = e.get();
        e->setSelected(true, false);
      }
    return;
  }
  // Back during an edit only ends the edit; it takes a second one to leave the page.
  if (editing) {
    editing = false;
    syncWorkingOptions();
    refreshOptionRows();
    return;
  }
  // A page that no branch below names stays open, with only the sound queued.
  const int p = currentPage;
  if (p == 24) return;
  if (p == 4) {
    openSlotPage(swapSource, false);
    return;
  }
  auto in = [p](std::initializer_list<int> pages) {
    return std::find(pages.begin(), pages.end(), p) != pages.end();
  };
  if (in({3, 8, 38, 60, 68, 69, 80, 81, 83, 84, 104, 114, 140, 156, 158, 161})) {
    openPage(0, true, false);
    queueSound(348);
  } else if (in({45, 71, 72, 73, 77, 78, 79})) {
    resetInteraction = true;
    openPage(0, true, false);
    queueSound(348);
  } else if (in({116, 117})) {
    resetInteraction = true;
    openPage(0, true, false);
  } else if (in({122, 123, 124})) {
    openPage(0, true, false);
  } else if (in({159, 160})) {
    // The editor pages' only button goes back to play; their back hint
    // promises the back key does the same.
    openPage(0, true, false);
  } else if (in({9, 10, 44, 103})) {
    if (p == 103) dataBankCategory = dataBankEntry = 0;
    openPage(3, true, false);
  } else if (p == 15) {
    openPage(9, true, false);
  } else if (in({13, 16, 17, 155})) {
    openPage(optionsFromMainMenu ? 11 : 9, true, false);
  } else if (in({11, 12, 27, 59, 85, 99, 101})) {
    openPage(24, false, false);
  } else if (p == 29) {
    openPage(27, false, false);
  } else if (p == 30) {
    openPage(28, false, false);
  } else if (p >= 86 && p <= 98) {
    // Page 88 was already refused at the top, so it does not reach this range.
    openPage(optionsFromMainMenu ? 85 : 84, false, false);
  } else if (in({62, 63})) {
    openPage(114, true, false);
  } else if (p == 65) {
    openPage(63, true, false);
  } else if (in({66, 67})) {
    openPage(65, true, false);
  } else if (p == 74) {
    openPage(71, true, false);
  } else if (in({36, 118, 120, 121})) {
    // The page number is passed by value, so openPage can overwrite previousPage with the page
    // being left and still open the right one.
    openPage(previousPage, true, false);
  } else if (p == 137) {
    // Pages 137 and 139 lead back to each other, so repeated back commands alternate between them.
    openPage(139, true, true);
  } else if (p == 139) {
    openPage(137, true, true);
  }
}

void MenuContainer::loadStartData() {
  // Static, so the texture stays held after the call returns.
  static std::shared_ptr<Texture> start;
  loadTexture(start, "img/Zarn_start.png");
  loadMenuLogo();
}

// The tips go into the global loadingTips, whichever object this is called on.
void LoadingTips::load(int language) { loadTips(language); }

// Nothing shows a challenge by a name of its own, so there is no list to build.
void buildChallengeNames() {}
