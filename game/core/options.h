// The options record and the key bindings. Their operations and files are
// made in game/saves.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct UserDataQuery;

// Per player, 17 actions x {DirectInput key code, controller button}.
struct KeyBindings {
  static constexpr int kActions = 17;
  using PlayerBindings = std::array<std::array<std::int32_t, 2>, kActions>;

  std::string path;
  std::shared_ptr<UserDataQuery> loadRequest;
  std::array<PlayerBindings, 2> players{};

  std::int32_t key(int player, int action) const { return players[player & 1][action][0]; }
  std::int32_t button(int player, int action) const { return players[player & 1][action][1]; }
  std::int32_t code(int player, int action, int device) const {
    return players[player & 1][action][device == 0 ? 0 : 1];
  }
};

// One row of an option page: label, option id, widget kind (0 a button
// whose parameter names what it runs), parameter, column and row.
struct OptionEntry {
  std::u16string label;
  int id = 0, widget = 0, parameter = 0, column = 0, row = 0;
};

// A sound test: the chunk it plays and the theme's name.
struct SoundTestEntry {
  std::string chunkPath;
  std::u16string themeName;
  bool available = true;
};
// A boss test: the boss handed to the test run and its name.
struct BossTestEntry {
  std::int32_t bossId = 0;
  std::u16string name;
};

class Options {
 public:
  // Every value by its option id (the slot of the options file): the applied
  // ones and the working copy the option pages edit until they are applied.
  static constexpr int kOptionIds = 82;
  // The values that the named fields below start from, so that publishing
  // before the first load or reset keeps them.
  static constexpr std::array<double, kOptionIds> initialValues() {
    std::array<double, kOptionIds> v{};
    v[8] = 1;
    v[16] = 2;
    v[27] = 2;
    v[28] = 1;
    v[62] = 1;
    return v;
  }
  std::array<double, kOptionIds> applied = initialValues();
  std::array<double, kOptionIds> working = initialValues();

  std::string path;
  std::shared_ptr<UserDataQuery> loadRequest;
  // The main, player 1 and 2 controls, advanced, debug and test-chunk pages,
  // and a seventh table that is only ever cleared.
  std::vector<OptionEntry> mainEntries, controlEntries[2], advancedEntries, debugEntries, testChunkEntries,
      spareEntries;
  std::vector<std::u16string> languageNames{u"English"};
  std::vector<SoundTestEntry> soundTests;
  std::vector<BossTestEntry> bossTests;
  std::vector<std::string> levelLoadTypeNames;
  // The volumes when the page began editing a row; a sync puts them back live.
  std::array<double, 2> savedVolumes{};
  std::int32_t desktopWidth = 0, desktopHeight = 0;
  std::uint8_t rememberedCharacter = 0;
  // Full-screen creation failed: the display mode stays 0 or 1.
  bool displayModeFallback = false;
  bool bossTestRequested = false;

  // Start-up: desktop size, no resolution chosen, both players' controls
  // reset; then the path is set and the file's load starts.
  void init(int desktopWidth, int desktopHeight);
  void setPath(int desktopWidth, int desktopHeight);
  // Parses the loaded file or takes the full defaults; true when parsed.
  bool load();
  // load, then the working copy from the applied values.
  void loadAndSync();
  // The defaults (full: also display mode 1 and the platform's language).
  void setDefaults(bool full);
  // Player 1 for 1, player 0 for any other value.
  void resetPlayerControls(int player);
  // The working copy from the applied values; the volumes from the saved ones.
  void syncWorking();
  // The working volumes made live; true when they differed.
  bool previewVolumes();
  // Builds the entry tables and the debug lists from the text tables.
  void buildMenuEntries();
  // Steps the working value of an option (direction 0 left or down, 1 right
  // or up; toggles flip either way).
  void adjust(int id, int direction);
  // Applies the working copy; the change code the page turns into a refresh.
  int apply();
  void setRememberedCharacter(int index);
  // The chunk of the selected sound test; empty outside the list.
  std::string soundTestPath() const;
  // Whether an option is an on/off switch.
  static bool isToggle(int id);
  // In windowed mode, steps the resolution down (from the first mode to the
  // last) until a mode fits the desktop; with none fitting it stays.
  void fitResolution();
  // Sets the applied and working display mode (the window's fallback).
  void setDisplayMode(int mode);

  // The applied values the rest of the game reads by name, refreshed from
  // `applied` whenever it changes.
  int resolutionIndex = 1000;
  int displayMode = 1;
  std::int16_t musicVolume = 50;
  std::int16_t soundVolume = 50;
  int language = 0;
  std::array<std::int16_t, 2> deadZone{45, 45};  // whole percent
  int bloomLevel = 2;                            // 0 off, 1 half, 2 full
  bool distortion = true;
  bool hideExplosions = false;  // explosion effects and their batch are not drawn
  float screenShakeScale = 1;   // the shake option: multiplies every screen shake
  // Both follow the graphics quality option (0 low, 2 high).
  int postEffects = 2;          // 0 off, 2 full post-processing
  int effectsLevel = 2;         // 0: queued shader effects are not drawn
  bool fastLoadScreen = false;  // the loading screen comes and goes without its fades
  int forceLevel = 1;           // the debug page's level a new game starts at (1-10)
  // Per player, the arcade-controls switch: an arcade stick's axes rest at 0
  // instead of 32768.
  std::array<std::uint8_t, 2> arcadeControls{};
  // The debug page's invulnerability: hit points and energy stay full.
  bool invulnerable = false;
  void publish();

  // Not in the options file.
  std::array<std::int32_t, 2> slotLayout{};  // one slot button instead of three
  // The start stage chosen in place of the run's own (read by the start-stage
  // choice) while the switch is on: the level load type, published from the
  // applied values, until a test or developer command clears it.
  bool stageOverride = false;
  int stageOverrideChoice = 0;
  // The level load type the start-stage option was last taken from: a
  // command that clears the override keeps it cleared until the type changes.
  int publishedLevelLoadType = -1;
  // The stage-select option: an index into the stage-select list (0 none).
  bool stageSelectEnabled = false;
  int stageSelectIndex = 0;
  // A level starts only once every texture it asked for has arrived.
  bool waitForTextures = false;
  bool endFadeOff = true;          // no fade at the end of a level: the boss fade switch is off
  bool showRoomName = false;       // the version overlay names the player's chunk
  bool hidePartnerNotice = false;  // no notice when the co-op partner is down
  bool instantDeath = false;       // a timer hit takes everything
  int confirmSetting = 0;          // 2: run machines ask before a run starts
};
inline Options options;
// No floating numbers in the world.
inline bool hideDamageNumbersOption() { return options.applied[11] != 0; }
// No notice of a taken item.
inline bool hideItemNoticesOption() { return options.applied[12] != 0; }
// No voice sounds of the players' characters.
inline bool muteVoicesOption() { return options.applied[35] != 0; }
// The style of the pad's button glyphs (0-3).
inline int buttonGlyphStyleOption() { return static_cast<int>(options.applied[34]); }
// A player's input device: 0 the keyboard, n the n-th controller. A new save
// stores 255, no controller chosen: that player is on the keyboard, as the
// binding capture and the menu's own glyph rows take it.
inline int inputDeviceOption(int player) {
  const int device = static_cast<int>(options.applied[player == 1 ? 55 : 54]);
  return device == 255 ? 0 : device;
}

// The bindings the players and the menu read.
inline KeyBindings keyBindings;
