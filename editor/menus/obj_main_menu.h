// The menu room's object: the menu's state, its phases and the pages that run
// inside its draw event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/library/chunk_library.h"
#include "editor/library/game_link.h"
#include "editor/menus/dropdown.h"
#include "editor/service/browser_tables.h"
#include "editor/service/chunk_browsing.h"
#include "editor/service/service_menu.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// What the main menu keeps beyond its room.
struct MainMenuState {
  // Phases to go back to, the last on top; it outlives the menu room.
  double menuPhaseStack = -1;
  // The main menu's load button opens the older chunk list while set.
  bool isPressAlpha = false;
};
inline MainMenuState mainMenuState;

// The menu's pages by number (the numbers are pushed on menuPhaseStack and
// compared throughout the menus).
namespace phase {
inline constexpr double mainMenu = 0, createChunk = 1, loadChunk = 2, loadChunkOld = 3, settings = 4,
                        loginOrRegister = 5, createAccount = 6, validateEmail = 7,
                        validateEmailEnterPassword = 8, resendValidationEmail = 9, login = 10, myAccount = 11,
                        browseChunks = 12;
}
// Which routine draws a page.
namespace menu_type {
inline constexpr double normal = 0, blank = 1, largeWindow = 2, largeWindowOld = 3, mediumWindow = 4,
                        options = 5, createAccount = 6;
}

// Besides its own variables it holds the dropdown's, the chunk list's, the
// game answer wait's, the browser's lookup tables and choices, and the account state the service's answers
// change (menuPhase, accountErrors, drawingMessageEnterPassword, chunkBrowsingFindingID).
class objMainMenu : public gm::Object<objMainMenu>,
                    public DropdownCaller,
                    public LevelListState,
                    public GameAnswerWait,
                    public MainMenuServiceState,
                    public BrowserLookupTables,
                    public ChunkBrowsingState {
 public:
  void create() override;
  void step() override;
  void draw() override;
  void drawEnd() override;
  void alarm(int index) override;
  void cleanUp() override;

  // --- Phases -------------------------------------------------------------------------
  // Fills menuType, headerName, headerIcon and buttonNames in the current language.
  void initMenuPhases();
  void initMenuEnums() {}  // the menu's kinds are C++ enums: there is nothing to set up
  // Switches to the page, pushing the one left unless push is false (an
  // undefined push counts as true), resets the page input and runs the new
  // page's entry action.
  void changeMenuPhase(double newPhase, const gm::Value& push = {});
  // Back to the phase on top of the stack (the main menu when there is none).
  void menuGoBack();
  // The action of a button of the main menu.
  void menuSelectButton(double ofPhase, double index);

  // --- Pages ----------------------------------------------------------------------------
  void menuDrawBackground();
  void menuHandleNormal();
  void menuHandleBlank();
  void menuHandleLargeWindow();
  void menuHandleMediumWindow();
  void menuHandleLargeWindowOld();
  // Renders the labels of the current page anew when that is due: forced, on
  // the first draw, after a change of page, or when the first label is lost.
  void menuCreateOutlinedTextSurfaces(bool force = false);

  // --- Options page (menu type 5) and the older settings page --------------------------
  // Draws the option-menu record and hands confirmed values to the row setters.
  void menuHandleOptions();
  // Rebuilds the record from the recreate script and the items: texts are
  // headers, arrays [label, kind, getter, setter, choice texts...] rows.
  void createOptionsMenu(const gm::Value& recreateScript, const std::vector<gm::Value>& items);
  // The settings page's record, in the current language.
  void createGlobalSettingsMenu();
  // True while the mouse is in use and over the row's hot area.
  bool menuSettingsMouseOnSetting(double labelX, double valueX, double rowTop, double rowHeight);
  // The older two-page settings page inside the large window at (x, y).
  void menuHandleSettings(double x, double y);
  void menuSettingsHandleVideo(double pageTop, double pageLeft, double labelEnd, double valueStart);
  void menuSettingsHandleEditor(double pageTop, double pageLeft, double labelEnd, double valueStart);
  // Renders the older page's labels into outlinedTextSurfaces after the page title.
  void menuSettingsCreateLabels();

  // --- What the entry actions and the clean-up call of the other menu pages -----------
  void prepareOnlineLevelList();
  void clearChunkList();

  // --- Menu state -----------------------------------------------------------------------
  double prevMenuPhase = 0;
  double menuPhaseTimer = 0;  // steps since the page was entered
  double selection = 0;
  bool canSelectMenuButton = true;  // pages act on a click only while set
  double prevMouseX = 0, prevMouseY = 0;
  gm::Value funcGoToOnlineMenu;
  // By phase: the page's routine (a menu_type), its translated header, its
  // header icon (-4 none) and, for phase 0, its buttons: texts, or functions
  // that give the text.
  gm::Value menuType, headerName, headerIcon, buttonNames;

  // --- Look --------------------------------------------------------------------------------
  static constexpr double menuScale = 0.6;
  static constexpr double largeWindowHorPadding = 14;
  static constexpr double outlinedTextColSelected = 16777215;
  static inline const double outlinedTextCol = gm::make_colour_rgb(175, 225, 248);
  static constexpr double outlinedTextOutlineWidth = 2, outlinedTextOutlineQuality = 8;
  static constexpr double outlinedTextOutlineCol = 0;
  static inline const double outlinedTextOutlineColSelected = gm::make_colour_rgb(58, 127, 200);
  static inline const double largeWindowMainColor = gm::make_colour_rgb(10, 49, 99);
  static inline const double largeWindowSelectedColor = gm::make_colour_rgb(47, 103, 24);
  static inline const double largeWindowOverlayColor = gm::make_colour_rgb(0, 76, 152);
  static inline const double errorCol = gm::make_colour_rgb(227, 60, 60),
                             errorColBright = gm::make_colour_rgb(239, 10, 10);
  static inline const double grayColDark = gm::make_colour_rgb(80, 80, 80);
  static inline const double selectedTextCol = gm::make_colour_rgb(234, 193, 111);
  static inline const double yellowCol = gm::make_colour_rgb(190, 152, 20);
  double menuLoadColor = 16777215, menuLoadAngle = 0;  // the loading spinner

  // --- Background: five layers, front first, and seven car strips ---------------------
  static inline const std::vector<double> bgSprite{787, 788, 789, 791, 793};
  std::vector<double> bgY{0, 0, -400, -200, -300};
  static inline const std::vector<double> bgYMax{-4, -4, -150, -150, -4};  // -4: no limit
  static inline const std::vector<double> bgYSpeed{2, 1.25, 0.075, 0.0175, 0};
  std::vector<double> carSprite{834, 832, 837, 836, 840, 839, 842};
  std::vector<double> carX = std::vector<double>(7, 0);
  std::vector<double> carXSpeed{3, 3, 1.5, 1.5, 0.75, 0.75, 0.375};
  std::vector<double> carY{65, 105, 125, 145, 157, 169, 181};

  // --- Label caches ----------------------------------------------------------------------
  bool shouldCreateOutlinedTextSurfaces = true;
  // The page's labels, then on the wizard page the wizard's label groups.
  gm::Value outlinedTextSurfaces = gm::Value::array(), outlinedTextSelectedSurfaces = gm::Value::array();
  double textSurfaces = -4, textSelectedSurfaces = -4;  // the settings page's labels by key

  // --- Options menu ----------------------------------------------------------------------
  gm::Value optionRecreateSurfacesScript = -4;
  double optionHeaders = -4, optionHeaderContent = -4, optionScripts = -4;
  bool optionsMenuSelectingOption = false;
  double optionsMenuOptionOffset = 0, optionCount = 0, selectedOption = 0;
  static constexpr double distanceBetweenOptions = 20, optionHeaderAlpha = 0.35;
  std::uint64_t optionsMenuBuilds = 0;  // counts builds: a pass sees a rebuild made under it

  // --- Normal page highlight -------------------------------------------------------------
  double buttonHoverAlpha = 0;
  static constexpr double buttonHighlightAlphaMax = 1, buttonHighlightAlphaMin = 0.5;
  double buttonHighlightAlpha = 1;
  bool buttonHighlightAlphaIncrease = false;
  double buttonHighlightSizeMultiplier = 1;

  // --- Windows ---------------------------------------------------------------------------
  bool dropdownIsOpen = false;
  // The browser search button under the mouse last frame, -1 for none.
  double browseHoveredSearchButton = -1;
  double largeWindowMovePhase = 0, largeWindowY = 0, largeWindowScalePhase = 0;
  double largeWindowXScale = 1, largeWindowYScale = 1, largeWindowTextAlpha = 0;
  double windowXOffset = 0, windowYOffset = 0;  // from the view's centre

  // --- New-chunk wizard ------------------------------------------------------------------
  double chunkCreationSelectedSection = 0;
  bool chunkCreationCanSwitchSection = true;
  // Where each wizard label group starts in outlinedTextSurfaces.
  double chunkCreationCreateSurfacesArrayStart = 0, chunkCreationThemeSurfacesArrayStart = 0,
         chunkCreationSizeSurfacesArrayStart = 0, chunkCreationDifficultySurfacesArrayStart = 0,
         chunkCreationThemeNameSurfacesArrayStart = 0, chunkCreationThemeDescriptionSurfacesArrayStart = 0;
  gm::Value chunkCreationPhaseSurfacesArrayStart = gm::Value::array();  // by theme
  bool clickedLevelName = false;
  double themeOffset = 0, phaseOffset = 0;
  double themeSelection = 0, phaseSelection = 0;
  double sizeSelectedWidth = 0, sizeSelectedHeight = 0, difficultySelection = 0;

  // --- Text input --------------------------------------------------------------------------
  bool drawMenuVerticalLine = false;
  double menuVerticalLineTimer = 0, backspaceTimer = 0;
  std::string prevKeyboardString;

  // --- Chunk lists (the list itself and its view are LevelListState's) ----------------
  double levelListScrollArrowTimer = 0;

  // --- Chunk card and author card ----------------------------------------------------------
  double chunkCardSelection = 0;
  std::string chunkCardFileName, chunkCardName, chunkCardAuthor, chunkCardPhase, chunkCardDate, chunkCardID;
  bool chunkCardAuthorIsEmpty = false;
  double chunkCardAuthorIcon = 0, chunkCardTheme = 0;
  double chunkCardDifficulty = 0, chunkCardLikes = 0, chunkCardDislikes = 0, chunkCardPlays = 0;
  bool chunkCardVerified = false;
  gm::Value chunkCardButtons = gm::Value::array();
  double chunkCardThumbnail = -4;
  gm::Value chunkCardDataMap;
  bool canUseChunkCard = true, chunkCardIsAuthor = false, userCardLoadedStats = false;
  // The author's totals as the service's answer holds them (undefined when
  // a key is missing); only ever drawn as text.
  gm::Value userCardChunkCount = 0, userCardChunkPlays = 0, userCardChunkLikes = 0, userCardChunkDislikes = 0;
  // Counts the switches to the author: only the answer to the last one fills the totals.
  double userCardStatsRequest = 0;
  gm::Value userCardButtons = gm::Value::array();

  // --- Account pages and My Account --------------------------------------------------------
  std::string repeatPasswordString;
  // The profile as it stood when the create-account page was entered. When
  // a sign-up was sent from the page and the service did not take it, leaving
  // gives this back, so the sent name (which may be another user's) signs no
  // chunk; a leave without one keeps what was typed.
  std::string createAccountKeptName, createAccountKeptEmail;
  bool createAccountSignUpSent = false;
  double validateEmailCheckTimer = 0;
  static constexpr double validateEmailCheckTimerMax = 300;
  bool myAccountLoadedChunkStats = false, myAccountEditing = false;
  double myAccountChunkCount = 0, myAccountLikes = 0, myAccountDislikes = 0, myAccountPlays = 0;
  std::string myAccountCurrentPassword, myAccountNewUsername, myAccountNewEmail, myAccountNewPassword;
  double myAccountNewIcon = 0;

  // --- Older settings page -----------------------------------------------------------------
  double settingsSelectedSetting = 0;
  static constexpr double settingsDistanceBetweenSettings = 20;
  static constexpr double settingsVideoCount = 1, settingsEditorCount = 1;
  double settingsVideoSurfacesArrayStart = 0, settingsEditorSurfacesArrayStart = 0,
         settingsValueSurfacesArrayStart = 0, settingsResolutionSurfacesArrayStart = 0;

 private:
  void appendLabels(const gm::Value& surfaces);
  // The back button of a window at (x, y): drawn, and true when it was clicked.
  bool backButton(double sprite, double x, double y, bool mayHover);
  void windowHeader(double left, double top, double iconX, double iconY);
};

// Where the large window's opening animation starts: wholly below the view.
double largeWindowStartY(double menuScale);

}  // namespace morvick
