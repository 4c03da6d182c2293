// The menu container: the one record that owns the page on screen, its
// elements and its selection. The open page is the screen state (0 play, 152
// and 153 the loading screen, 159 waiting for the chunk editor).
#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/owned_list.h"
#include "game/menus/menu_element.h"
#include "game/net/leaderboard.h"
#include "game/net/net_session.h"
#include "game/objects/object_services.h"
#include "game/saves/unlock_save.h"
#include "game/world/player.h"
#include "game/world/player_hud.h"

using ElementList = std::vector<std::unique_ptr<MenuElement>>;

// The layout values every page builder reads, from the screen size.
struct MenuLayout {
  float unit = 0, s = 0, panelHalfHeight = 0, panelHalfWidth = 0, rowGap = 0, pad = 0, tileSize = 0,
        slotSize = 0;
  float panelLeft = 0, panelTop = 0, row1 = 0, column2 = 0;
  float column2Width = 0;
  static MenuLayout compute(std::uint32_t width, std::uint32_t height);
};

class MenuContainer {
 public:
  MenuContainer();

  // Set up once the fonts and texts are loaded: the screen size and the
  // title page.
  void setUp();
  void setup(int width, int height) {
    (void)width;
    (void)height;
    setUp();
  }
  // Builds a page. `keep` keeps the old page's elements for the 500 ms slide;
  // `force` rebuilds a page that is already shown. Page 43 is the back command.
  void openPage(int page, bool keep, bool force);
  // Play (page 0) with a new level pending starts the level transition; a
  // command that asks for the level after its element opened page 0 calls
  // this itself.
  void startPendingLevel();
  void clearElements(bool keep = false);
  void goBack();
  // The selection moves in a direction (0 left, 1 right, 2 up, 3 down); true
  // when it moved, a page opened or an option value changed.
  bool navigate(int direction);
  // Activates an element: the command code for the menu command handler.
  int activate(MenuElement* element);
  // One key of the seed text field; false when refused.
  bool typeKey(int keyCode, bool shift);
  // Activation rules of the pause-screen slots, the casual picks and the
  // leaderboard browser buttons.
  int activateSlot(int slot, int action);
  // Page 3 again with the slot element selected (the old selection shown
  // unselected, at once when `instant`).
  void openSlotPage(int slot, bool instant);
  void activateCasualPick(int entry);
  // The page of a pending system message of the main loop; a message whose
  // condition fails (3 outside play, 5 in the hub) opens nothing.
  void showSystemMessage(int message);
  // A core on the inventory page switched on or off within the equip budget.
  void activateInventoryEntry(int entry);
  // A run modifier one level up or down (page 83); false at its limit.
  bool changeModifierLevel(int modifier, bool raise);
  // A permanent upgrade bought (page 81); false when the buy was refused.
  bool buyPermanentUpgrade(int entry);
  // The shown player's augments: one entry per item taken (parts aside),
  // with how often it was taken.
  struct AugmentEntry {
    int id = 0, count = 0;
  };
  std::vector<AugmentEntry> augmentEntries() const;
  // The augment icons the run summary built, which its reveal shows in turn.
  std::uint32_t summaryAugmentIcons() const;
  void activateBrowserButton(int kind);
  // Every seed label (kind 49) shows the seed text.
  void showSeedText();
  // Draws the page; the cue is 0 none, 1 tick, 2 step.
  int draw(double now, bool previousPass);
  void setMenuMatrices(bool previousPass);

  void pushElement(std::unique_ptr<MenuElement> e) { elements.push_back(std::move(e)); }
  // The overlay list (navigated while `navigateOverlay`) and the list drawn
  // above everything.
  void pushOverlayElement(std::unique_ptr<MenuElement> e) { overlayElements.push_back(std::move(e)); }
  void pushTopElement(std::unique_ptr<MenuElement> e) { topElements.push_back(std::move(e)); }
  template <class T, class... Args>
  T* addTo(ElementList& list, Args&&... args) {
    auto e = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = e.get();
    list.push_back(std::move(e));
    return raw;
  }
  template <class T, class... Args>
  T* add(Args&&... args) {
    auto e = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = e.get();
    elements.push_back(std::move(e));
    return raw;
  }
  MenuElement* findByIndex(int index) const;
  static bool isOptionsPage(int page) { return (page >= 9 && page <= 13) || page == 15; }
  static bool isOptionsListPage(int page) { return page >= 155 && page <= 158; }

  // Page helpers.
  void setPickups(ListView<sPlayer> players);
  std::u16string selectionDescription() const;
  std::u16string selectionName() const;
  // Copies of an award's offers; null keeps the held ones.
  void setChoiceOptions(const std::vector<ChoiceOption>* offers);
  // The offer of `chosenEntry`, the empty offer when it is out of range.
  ChoiceOption currentChoiceOption() const;
  int currentChoiceIndex() const;
  // Page 67 from a lobby search answer; ignored unless page 66 shows.
  void showLobbyList(const std::vector<LobbyEntry>* lobbies);
  // The host lines (1000-1007) and join buttons (2000-2007) of page 67.
  void fillLobbyRows(const std::vector<LobbyEntry>& lobbies);
  // The waiting animation of the network pages.
  void addWaitSpinner();
  // Casual picks that a co-op game cannot use become item 406.
  void adjustCasualPicks(bool onlineSession);
  std::uint64_t typedSeed() const;
  void setSeedText(std::string_view text);
  void addPromptRows(bool noAccept);
  // The accept hint (unless `backOnly`) and the back hint at the foot of the
  // page, with the menu owner's bound key or button.
  void addButtonHints(bool backOnly) { addPromptRows(backOnly); }
  void refreshOptionRows();

  // Leaderboard queries and the run's score uploads.
  void setLeaderboard(const BoardSpec& description) { board = description; }
  void requestLeaderboardPage(const BoardSpec& description, int fromRank, int mode);
  void refreshOwnEntry() { requestLeaderboardPage(board, 0, 1); }
  void resetFirstRank() { firstRank = 1; }
  void submitRunScores(int detail1, int score1, int score2, bool hasSecondScore, int detail2, bool force);
  void pollLeaderboard();

  // Per frame: the board pages and uploads, then the two dated-entry
  // queries below, each taken over once the service has finished it.
  void pollStoreQueries();
  void step() {}  // the pages step in the menu step; the container has nothing of its own
  void refreshPage() { refreshRequested = false; }
  static void loadStartData();
  // The menu's timer runs while its start + duration lies after the real clock.
  bool timerActive() const;
  double timerStart = 0, timerDuration = 0;
  // A dated board's entry query: {board kind, 0, two-player flag, day,
  // month 1-12, year}.
  struct Query {
    int kind = 0, zero = 0, twoPlayers = 0, day = 0, month = 0, year = 0;
  };
  // Its answer: the service query's state (0 new, 1 at the store, 2 done,
  // 3 failed) and the number of entries received.
  struct QueryResult {
    int status = 0;
    int entries = 0;
  };
  // The loop's challenge check: the player's own entry on the board `q`
  // names (from rank `fromRank`, `mode` as for the board pages: 1 own
  // entry). `queryBusy` holds until the answer is taken over; without a
  // service the query fails at once.
  void sendQuery(const Query& q, int fromRank, int mode);
  Query query;
  QueryResult* queryResult = nullptr;
  bool queryBusy = false;
  QueryResult challengeResult;
  LeaderboardQueryPtr challengeQuery;
  // The menu keeps nothing of a starting run.
  void prepareRun(bool /*coop*/) {}
  // A daily machine's own look-up of the player's entry on the board of the
  // run date, which the machine prepares in `dailyQuery`; `dailyLookupBusy`
  // holds until `dailyResult` has the answer.
  void startDailyLookup();
  Query dailyQuery;
  QueryResult dailyResult;
  LeaderboardQueryPtr dailyLookup;
  bool dailyLookupBusy = false;

  // Loadout choice: record `id` goes into its own slot (the pick list's slot
  // for the empty record 0).
  void chooseLoadoutItem(int id);
  // Slot 0 of a player's loadout back to the character's default item when
  // it holds the empty record or one the character cannot use.
  void ensureFirstLoadoutItem(int player, int character);

  // ---- the record
  ElementList elements, outgoingElements, extraElements, overlayElements, topElements;
  std::unique_ptr<MenuElement> popupDialog;
  MenuElement* selectedElement = nullptr;
  MenuElement* rememberedElement = nullptr;
  MenuElement* pageLastElement = nullptr;
  MenuElement* chosenOption = nullptr;
  std::uint32_t screenWidth = 0, screenHeight = 0;
  MenuLayout layout;
  float menuValueA = 0, menuValueB = 0, menuValueC = 1.0f;
  bool menuFlagD = false;
  int soundPauseRequest = 0;
  int currentPage = 0;
  int previousPage = 0;
  bool navigateOverlay = false;
  bool editing = false;  // a key capture, an option value or the seed text is being edited
  bool menuFlagF = false;
  bool optionsFromMainMenu = false;
  // The main menu or a chunk editor page has been opened since play last
  // ran: the world behind the menus is what an ended run left, not a run to
  // go back to.
  bool runBehindEnded = false;
  bool resetInteraction = false;
  bool fastForward = false;
  bool fadingOut = false;
  double fadeStart = 0;
  bool seedConfirmed = false;
  bool inputHandled = false;
  bool challengeRun = false;
  bool hidePopupPass = false;
  double transitionStart = 0;
  double transitionLength = 0;
  double lastOpenTime = 0;  // real clock of the last page opening; the run summary's phase clock
  double lastTick = 0;
  double menuOpenTime = 0;
  bool pageAnimated = false;  // the page being built slides in (openPage's keep)
  int lastSelectedKind = 12;
  int menuSound = 169;
  // Credits.
  float creditsLength = 0, creditsScroll = 0;
  // Run summary.
  bool revealingIcons = false, countingUp = false, revealingRows = false, typingText = false;
  std::uint32_t iconsShown = 0, rowsShown = 0, charsShown = 0;
  std::vector<int> counterTargets, counterValues;
  std::u16string summaryMessage;
  std::uint32_t summaryTextLength = 0;
  bool uploadStatusShown = false;
  static constexpr int kUploadSubmitting = 1, kUploadDone = 2, kUploadFailed = 3;
  int uploadState = 0, lastUploadState = 0;
  bool expiredBoard = false;
  // Leaderboard browsing.
  bool querying = false, friendsOnly = false, queryFailed = false, querySent = false, rowsChanged = false;
  bool resultsArrived = false;
  int firstRank = 1, dayOffset = 0, totalEntries = 0;
  BoardSpec board;
  bool coopBoards = false;        // the board pages show the co-op boards
  std::map<int, int> scoreRanks;  // score to the first rank seen with it (ties)
  // The last rank and score placed on a board (ties are kept by
  // scoreRanks); the board list starts them again.
  int lastRankPlaced = -1, lastScorePlaced = -1;
  std::shared_ptr<LeaderboardQuery> pageQuery;
  std::vector<LeaderboardRow> rows;
  struct Submission {
    int detail1 = 0, score1 = 0, score2 = 0;
    bool hasSecondScore = false;
    int detail2 = 0;
    bool force = false;
  };
  Submission lastSubmission;
  std::vector<std::shared_ptr<LeaderboardQuery>> uploadQueries;
  // The players shown.
  int menuOwner = 0;
  ListView<sPlayer> previewPlayers;
  // The shown player's item list and inventory.
  const std::vector<int>* playerItems = nullptr;
  const std::vector<sPlayer::InventoryEntry>* playerInventory = nullptr;
  std::vector<ChoiceOption> choiceOptions;
  // The players' panels the inventory pages show.
  PlayerHud hud;
  int menuCharacter = 0;
  std::array<int, 12> slotItems{}, equipment{};
  std::array<int, 4> armourSlots{};
  std::array<int, 2> ownerCharacter{6, 6};
  int pickSlot = 0;
  int campaignMapCell = 0;  // the campaign map cell activated last
  int lastToggledItem = 0;  // the casual item picked or unpicked last
  bool aroundMe = false;    // one-shot: the board shows the rows around the player
  // Per player, the loadout record chosen for each of the four slots (null
  // none; the empty record 0 at construction).
  std::array<std::array<const LoadoutItem*, 4>, 2> loadoutChoice{};
  int swapSource = 0, swapTarget = 0;
  int dataBankCategory = 0, dataBankEntry = 0;  // the data bank's category and entry
  bool dataBankTabFlag = false;                 // the category changed by the tab keys
  int chosenEntry = 0;
  int chosenTape = 0;  // the tape library's choice, checked at every visit
  int listChoice = 0;
  bool hostChoice = false;  // the friends card of the domain page: lobbies for friends only
  int domainChoice = 0;
  int lastUnlockEntry = 0;
  int coreCursor = 0;         // the core switched last; page 5 selects it
  int lastSkullChanged = -1;  // the run modifier changed last (none at first)
  bool lastSkullRaised = false;
  std::string seedText;       // at most 19 characters
  bool seedFromText = false;  // page 78 took the run seed from the text
  std::vector<int> casualStartItems;
  bool onlineSessionMenu = false, sessionChoice = false;

  // Kept by the menu step and the commands.
  int soundRequest = 0;  // a cue another part asks the next draw to return
  // Where the frame writes the focused element's name and description on
  // the pages that describe it: two lines across the lower part of the
  // screen, above the button hints.
  std::array<ScreenRegion, 2> descriptionBoxes{};
  bool rebuildMark = false;  // the menu is rebuilt when it next opens
  bool refreshRequested = false;
  bool titleStarted = false;
  ChoiceBall* shownChoice = nullptr;
  int choicePlayer = 0;
  int lobbyChoice = 0;
};

inline MenuContainer menuContainer;

// A time stamp the date pages keep, and its calendar fields (UTC).
std::int64_t menuTime();
void setMenuTime(std::int64_t t);
std::tm breakDownTime(std::int64_t t);
// The item pool's two id lists; entries out of range are 0.
int itemListCount();
int itemListAt(int i);
int itemList2At(int i);
// Byte i of the switch table, 0 out of range.
int toggleFlag(int i);
// The bought flag of loadout record i, 0 outside 0-399.
int unlockFlag(int i);
// Whether loadout record i is bought.
bool isUnlockBought(int i);
// Whether lore entry n of the shown lore category counts as discovered.
bool isLoreEntryUnlocked(int n);

// The text of a text id.
std::u16string menuTextById(int id);
// Base-36 run seeds.
std::uint64_t parseSeedBase36(std::string_view text);
std::string seedToBase36(std::uint64_t seed);
// The value text of an option row, "" when the row keeps its text.
bool optionValueText(int optionId, std::u16string& out);

// The menu's list of test chunks and its selected entry.
struct TestChunkList {
  std::vector<std::string> entries;
  std::size_t selected = 0;
  std::string selectedText() const { return selected < entries.size() ? entries[selected] : std::string(); }
};
inline TestChunkList testChunkList;

// Set by the commands that start a level; opening page 0 turns it into the
// level start of the next world frame.
inline bool newLevelPending = false;

class LoadingTips {
 public:
  void load(int language);
  std::vector<std::u16string> tips;
};
inline LoadingTips loadingTips;
void loadTips(int language);
// Reads the tips of a language out of the tip file's text.
std::vector<std::u16string> readTips(std::u16string_view text, int language);

struct TipBox {
  std::uint32_t index = 0;
  double x = 0, y = 0;
  std::int32_t width = 0, height = 0;
  std::uint32_t screenHeight = 0, screenWidth = 0;
  void layout(std::uint32_t w, std::uint32_t h);
  void pickTip(double time);
  void draw(double time) const;
  // The chosen tip as drawn: cut and wrapped.
  std::u16string shownText() const;
};
inline TipBox tipBox;
// Gives the loading screen the tip box to lay out, pick and draw.
void installLoadingTips();

void buildChallengeNames();
void loadMenuTextures();
inline void loadMenuPageTextures() { loadMenuTextures(); }
void loadMenuLogo();
// The menu texture set by file path; two entries of one file are two holders.
std::shared_ptr<Texture> menuTexture(std::string_view path, int occurrence = 0);
inline bool menuTexturesLoaded = false;
// Drops every texture the menus hold (before the render context goes).
void releaseMenuTextures();
std::shared_ptr<Texture> bossPortrait(int boss);
