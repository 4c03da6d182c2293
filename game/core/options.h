// The options record and the key bindings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Per player, 17 actions x {DirectInput key code, controller button 0-31}.
struct KeyBindings {
  static constexpr int kActions = 17;
  using PlayerBindings = std::array<std::array<std::int32_t, 2>, kActions>;

  std::string text;
  std::array<PlayerBindings, 2> players{};
  std::array<std::int32_t, 2> extra{};

  std::int32_t key(int player, int action) const { return players[player & 1][action][0]; }
  std::int32_t button(int player, int action) const { return players[player & 1][action][1]; }
};

// One row of an option page: label, option id, widget kind (0 a button
// whose parameter names what it runs), parameter, column (the page's group)
// and row.
struct OptionEntry {
  std::u16string label;
  int id = 0, widget = 0, parameter = 0, column = 0, row = 0;
};

class Options {
 public:
  // The option pages' values by option id: the applied ones and the working
  // copy the pages edit until they are applied.
  static constexpr int kOptionIds = 82;
  std::array<double, kOptionIds> applied{};
  std::array<double, kOptionIds> working{};
  // The entry tables of the main, player 1 and 2 controls and advanced pages.
  std::vector<OptionEntry> mainEntries, controlEntries[2], advancedEntries;
  std::vector<std::u16string> languageNames{u"English"};
  std::array<double, 2> savedVolumes{};
  // Builds the entry tables from the text tables.
  void buildMenuEntries();
  // Steps the working value of an option (direction 0 left, 1 right, 2 up,
  // 3 down; toggles flip either way).
  void adjust(int id, int direction);
  // Applies the working copy; the change code of the first changed option
  // that has one, else 0.
  int apply();
  // The working copy back to the applied values.
  void syncWorking() { working = applied; }
  // The defaults of the option pages' values; `full` also the language and
  // display mode.
  void setDefaults(bool full);
  // Whether an option is an on/off switch.
  static bool isToggle(int id);
  // Defaults for the desktop size; starts loading "Zarn_opt001.opt".
  void setDefaults(int desktopWidth, int desktopHeight);
  void applyLoaded() {}
  // The default bindings for one player (1, any other value player 0); the
  // bindings file is written by the next deferred save.
  void resetKeyBindings(int player);
  // Binds a key (device 0) or controller button (device 1) to an action of
  // the player; false when refused. Escape stays the pause key of every
  // player, so it cannot be given to another action.
  bool bindInput(int action, int device, int code, int player);
  // The player's controller settings back to their defaults.
  void resetPadSettings(int player);

  int windowMode = 0;
  int windowModeShown = 0;
  int resolutionIndex = 0;
  std::int16_t volumePriority = 100;
  std::int16_t volumeSfx = 100;
  int language = 0;
  bool exclusiveModeFailed = false;
  // Per player.
  std::array<std::int16_t, 2> deadZone{50, 50};  // whole percent
  std::array<std::uint8_t, 2> centredAxis{};     // axes rest at 0 instead of 32768
  std::array<std::int32_t, 2> slotLayout{};      // one slot button instead of three
  float screenShakeScale = 1;                    // multiplies every screen shake
  std::vector<std::string> debugMenuList;        // the entries of the developer's debug menu
  // The start stage chosen in place of the run's own (read by the start-stage
  // choice) while the switch is on.
  bool stageOverride = false;
  int stageOverrideChoice = 0;
  // The stage-select option: an index into the stage-select list (0 none).
  bool stageSelectEnabled = false;
  int stageSelectIndex = 0;
  // A level starts only once every texture it asked for has arrived.
  bool waitForTextures = false;
  bool developerTimer = false;  // the timer display shows developer values
  int postEffects = 2;          // 0 off, 2 full post-processing
  bool distortion = true;
  int bloom = 2;                      // 0 off, 1 half, 2 full
  bool endFadeOff = false;            // no fade at the end of a level
  bool showRoomName = false;          // the version overlay names the player's chunk
  bool hidePartnerNotice = false;     // no notice when the co-op partner is down
  bool suppressUnlockNotice = false;  // the notice of a fresh unlock is not shown
  bool instantDeath = false;          // a timer hit takes everything
  bool fullHealth = false;            // hit points and energy stay full
  int confirmSetting = 0;             // 2: run machines ask before a run starts
  int difficultySetting = 0;
  bool hideExplosions = false;  // explosion effects and their batch are not drawn
  int effectsLevel = 2;         // 0: queued shader effects are not drawn
};
inline Options options;

// The bindings the players and the menu read.
inline KeyBindings keyBindings;
