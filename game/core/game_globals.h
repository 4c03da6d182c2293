// Game-wide values: the screen layout, the clocks, the level state and the
// run state that start-up sets and every part of the game reads, each group
// in one record.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PlatformBase;
class TextureLoader;
class Texture;

// The one platform object and the texture loader, created at start-up.
inline PlatformBase* platform = nullptr;
inline TextureLoader* textureLoader = nullptr;

// The screen's and the display's sizes, and the notice shown over the game.
struct ScreenState {
  int screenWidth = 1280, screenHeight = 800;
  int displayWidth = 1280, displayHeight = 800;
  // The notice text shown over the game, at most 4095 characters.
  std::u16string noticeText;
  // The notice text's character unit: its wrap counts characters 3 units wide.
  int noticeTextUnit = 16;
};
inline ScreenState screenState;

// Clocks in milliseconds: the main loop moves them, everything else reads them.
struct GameClocks {
  double frameStep = 17;
  double gameClock = 0;
  double realClock = 0;
  double runClock = 0;
  double lastFrameStamp = 0;
  int frameCounter = 0;       // frames since start-up or the last level clear, up to 10
  double freezeBudget = 0;    // hit-stop: while positive no clock moves
  double stageClock = 0;      // game clock when the level stage last changed
  double runStartClock = 0;   // game clock at the start of the run-start stage
  double levelStartTime = 0;  // the level's start time, from which the unit step's pattern counts
  double runStartTime = 0;    // the start time of the run's first level
};
inline GameClocks gameClocks;

// The stage of the current level. The host sends it to its clients, and
// ranges of it are compared, so the stages are plain numbers. Stages 2 and 3
// come only from a host's stage line; nothing here gives them a meaning.
inline constexpr int kLevelStagePlay = 0;
inline constexpr int kLevelStageChallengePrompts = 1;  // the bonus challenge's pay-to-unlock prompts are open
inline constexpr int kLevelStageChallengeEnded = 4;
inline constexpr int kLevelStageGateCountdown = 5;  // a boss gate counts down
inline constexpr int kLevelStageBossIntro = 6;
inline constexpr int kLevelStageBossHealthFill = 7;
inline constexpr int kLevelStageBossFight = 8;
inline constexpr int kLevelStageBossDefeated = 9;
inline constexpr int kLevelStageRumble = 10;
inline constexpr int kLevelStageRunStart = 11;
inline constexpr int kLevelStageInitial = 12;

// The current level: which one, its stage and theme, and whether it plays on.
struct CurrentLevel {
  int levelNumber = -1;  // -1 outside a run, 0 the hub, 1 and up a level
  int levelStage = kLevelStageInitial;
  int themeNumber = 17;
  bool levelLive = true;
  bool levelTransition = false;
  bool gameOverFlag = false;
  // Added to the difficulty step of a room's variant roll.
  static constexpr int difficultyBonus = 3;
  // Added by bosses and some large enemies to the difficulty step.
  int bossStepBonus = 3;
};
inline CurrentLevel currentLevel;

// The statistics: five blocks of 50 records; each run counts into the
// current block.
struct StatRecord {
  std::u16string name;
  std::uint32_t value = 0;
};

// What the saves keep and the save indicator: the statistics, the deferred
// save actions (0 idle, 1 requested, 2 due) and the signal the render pass
// shows.
struct SaveRecords {
  std::array<StatRecord, 250> statistics;
  int statisticsBlock = 0;
  std::array<std::int32_t, 7> deferredActions{};
  std::int32_t saveActivitySignal = 0;
};
inline SaveRecords saveRecords;

// The run's game mode. The number is stored in the run and campaign saves,
// sent to co-op peers and worked out from the starting machine's kind, so the
// modes are plain numbers. 2 is not used.
inline constexpr int kGameModeStandard = 0;  // the level teleporter's run
inline constexpr int kGameModeToHub = 1;     // a run that starts by going back to the hub
inline constexpr int kGameModeTestRun = 3;   // the editor's chunk test run; the defiant teleporter's run
inline constexpr int kGameModeCasual = 4;    // retries, no leaderboard upload, no achievements
inline constexpr int kGameModeCampaign = 5;
inline constexpr int kGameModeDaily = 6;  // the challenge modes run from here to kGameModeWeeklyHard
inline constexpr int kGameModeDailyHard = 7;
inline constexpr int kGameModeWeekly = 8;
inline constexpr int kGameModeWeeklyHard = 9;
inline constexpr int kGameModeBossRush = 10;
inline constexpr int kGameModeSeeded = 11;  // the seed machine's run, on a seed chosen before it

// The run's mode and who plays it.
struct PlayMode {
  int gameMode = kGameModeStandard;
  // The campaign run's level index; the title background adds its droplets from 1.
  int campaignLevelIndex = 0;
  int runPlayerCount = 1;
  int processPlayerCount = 1;
  // The weekly challenge's date and the one before it (day, month, year, set flag).
  std::array<int, 4> weeklyDate{}, previousWeeklyDate{};
};
inline PlayMode playMode;

// A stored version text; readers take a copy of it (versionText).
struct VersionText {
  std::string text = "versionString uninit";
};
// Version texts set by start-up: the build label ("v0.17.0, b<build>", or
// "0.17.0, bUNK" without the store) that the player sees (its wide form is
// the version crash reports name), and the bare version number that co-op
// lobbies compare.
struct BuildTexts {
  VersionText buildText{"buildString uninit"};
  VersionText versionString;
  std::u16string buildTextW = u"buildString uninit";
  std::u16string windowTitle = u"Kelt vUNK";
  inline static const std::string versionNumber = "0.17.0";
};
inline BuildTexts buildTexts;
inline std::string versionText(const VersionText& version = buildTexts.buildText) { return version.text; }

struct CoopState {
  // A co-op notice for the main loop to show as a menu page (0 none; 4 a join
  // request while joining is closed, 5 the partner left, 7 the host left, 9 the
  // lobby was left).
  std::int32_t netNotice = 0;
  // Whether a store join request is acted on and the host accepts new lobby
  // members (together with the hub being the current level).
  bool joinAllowed = true;
};
inline CoopState coopState;

// Progress values the sound system hands to the music, each sent once per
// raising of its changed flag.
struct MusicProgress {
  bool soundLiveUpdate = false;
  std::uint32_t levelProgress = 0;
  bool levelProgressChanged = false;
  std::uint32_t bossProgress = 0;
  bool bossProgressChanged = false;
};
inline MusicProgress musicProgress;

// Level bounds of the screen layout, each {x, y, width, height}.
struct ScreenRegion {
  double x = 0, y = 0;
  std::int32_t width = 0, height = 0;
};
struct Viewport {
  std::int32_t x = 0, y = 0, width = 0, height = 0, minDepth = 0, maxDepth = 1;
};

class GameGlobals {
 public:
  // Creates the platform object and sets the defaults. With resetRun, made at
  // the top (game/platform): both reach into the subsystems.
  void init();
  void layoutScreen();
  // The reset of a return to the menu.
  void resetRun();
  // Stamps of the run and the level, and the two pairs that a reset sets to -1.
  double levelStamps[3] = {};
  double resetPairs[4] = {};
  // The difficulty setting: 1, and 2 once a co-op partner's new-level line
  // starts a level; the record of the last run keeps it.
  int difficulty = 1;
  bool pendingHub = false;
  // The first-player pass teleports the players in while this is raised.
  bool teleportInPending = true;
  // The warp-out's last warp source (99,999,999: none); its two points are
  // the run state's.
  static constexpr std::int32_t kNoWarpSource = 99'999'999;
  std::int32_t lastWarpSource = kNoWarpSource;
  // The run's copy of the theme, set with the theme by the start-stage choice.
  int runTheme = 17;
  // The run's wide text.
  std::u16string runText;

  std::array<ScreenRegion, 18> regions{};
  Viewport viewport{};
};
inline GameGlobals gameGlobals;

// Fixture user data: a fixture of kind k points at entry k, which holds k.
inline std::array<std::int32_t, 26> fixtureTags{};

// Statistics: five blocks of fifty records.
void addStat(int n, int amount);
// Record n of the current block takes the value.
void setStat(int n, int value);
// 0 for a record above 49.
int getStat(int n, int block);
void clearStatValues();

// Sets the action's state to requested unless it is pending already.
void requestDeferredAction(int index);

int currentLevelNumber();
// The four dated challenge modes (daily, weekly and their hard forms).
bool isGameMode6to9();
// The challenge modes: the dated ones and the seeded run, which score their
// kills and raise the difficulty step to at least 2.
bool isGameMode6to9or11();
bool isGameModeAbove5();
void rememberWeeklyDate();

// The store server's time (seconds, shifted back 8 hours); false without
// a network object.
bool getServerTime(std::int64_t& out);

// The broken-down UTC time of a time in seconds.
std::tm gmtimeCopy(std::int64_t time);

// Word-wraps the text into the notice for two fifths of the screen width
// (of the display width outside windowed mode).
void setNoticeText(std::u16string_view text);

// vsnprintf into the buffer (cut and terminated); the full length of the
// formatted text, or -1 on an error.
int formatText(char* buffer, std::size_t size, const char* format, ...);
void zeroMemory(void* buffer, std::size_t length);
