// The HUD pieces that the world lists hold: the player HUD and the list of
// texts shown at world positions. They are declared here, beside the lists;
// the HUD's code (game/hud) builds and clears them.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/owned_list.h"
#include "game/world/floating_text.h"

class sPlayer;
class Mesh;
class UIElement;

// The kinds of the player HUD's elements.
inline constexpr int kHudHealthPip = 0;
inline constexpr int kHudEnergyPip = 1;
inline constexpr int kHudArmourPip = 2;
inline constexpr int kHudPowersPanel = 5;
inline constexpr int kHudStaticPiece = 12;  // panels, preview pips and glyphs
inline constexpr int kHudItemSlot = 29;
inline constexpr int kHudPowerSlotFirst = 30;   // power slots 1 to 4: 30 to 33
inline constexpr int kHudPowerGlyphFirst = 34;  // their button glyphs: 34 to 37
inline constexpr int kHudPowerGlyphLast = 37;
inline constexpr int kHudPreviewGlyphFirst = 38;  // the controls preview: 38 to 42
inline constexpr int kHudPreviewGlyphLast = 42;
inline constexpr int kHudCoopMark = 52;
inline constexpr int kHudNameLabel = 53;

struct BossBarEntry {
  float maxHealth = 0;
  float targetHealth = 0;  // the health given at the latest draw
  float shownHealth = 0;   // the trailing value drawn in yellow
  double lastChange = 0;   // game clock of the latest change of targetHealth
};

// One vertical bar per boss at the right edge of the screen: a three-piece
// frame whose middle is filled by the current health (red) and a trailing
// yellow layer. It can spin away off the screen.
class BossHealthBar {
 public:
  BossHealthBar();
  ~BossHealthBar();
  BossHealthBar(BossHealthBar&&) noexcept;
  BossHealthBar& operator=(BossHealthBar&&) noexcept;

  void setup(std::uint32_t screenWidth, std::uint32_t screenHeight, std::uint32_t count,
             const std::vector<float>& maxHealth);
  // The piece's name for a build for the current screen; the player HUD uses it.
  void layout(std::uint32_t screenWidth, std::uint32_t screenHeight, std::uint32_t count,
              const std::vector<float>& maxHealth) {
    setup(screenWidth, screenHeight, count, maxHealth);
  }
  void draw(const std::vector<float>& health);
  void clear(bool resetExit);
  static void loadTextures();
  // Lets the shared textures go (program end); the next build loads them again.
  static void releaseTextures();
  void setMatrices(std::uint32_t width, std::uint32_t height);

  bool active = false;
  std::uint32_t screenWidth = 0, screenHeight = 0;
  std::vector<BossBarEntry> entries;
  double lastDrawTime = 0;
  float centreX = 0, centreY = 0;
  std::vector<std::unique_ptr<Mesh>> bottomPieces, middlePieces, topPieces;
  bool exiting = false;
  double exitStart = 0;
  float angle = 0, offsetX = 0, offsetY = 0;
  std::uint32_t count = 0;
  static inline bool texturesLoaded = false;
};

// The strip of panels in the top-left corner for each local player: the
// character panel, health, armour and energy pips, power and item slots with
// their buttons, the co-op name and status mark; and the boss bar.
class PlayerHud {
 public:
  PlayerHud();
  ~PlayerHud();
  PlayerHud(PlayerHud&&) noexcept;
  PlayerHud& operator=(PlayerHud&&) noexcept;

  void setup(int screenWidth, int screenHeight, ListView<sPlayer> players, bool preview = false,
             int previewUnit = 0);
  void clear();
  void update(ListView<sPlayer> players);
  void drawPlayer(int screenWidth, int screenHeight, ListView<sPlayer> players, int highlightIndex,
                  int coopMode, double now);
  void addControlsPreview(int screenHeight, float columnStep, int previewUnit, int character, float x0,
                          float y0);
  void layoutBossBar(int count, const float* maxHealth);
  void drawBossBar(const std::vector<float>& health, const std::vector<float>& maxHealth);
  void dismissBossBar();
  static void loadTextures();
  // Lets the shared textures go (program end); the next set-up loads them again.
  static void releaseTextures();
  // The frame renderer's part: rebuild when asked, update, then draw (or,
  // while a scene plays in the scene room, only set the matrices) with the
  // menu slide held at 0.
  void drawFrame(ListView<sPlayer> players, bool sceneInRoom, int coopMode, double now);
  // The colour shift of the health pips for a health (3, 4 or 0 for none);
  // both in thousandths.
  static int pipColourShift(std::int64_t health, std::int64_t maxHealth);
  // The pickup a power slot or its glyph (kinds 30-37) shows from the first
  // nine entries of the power list: -1 when it is skipped, 0 when hidden.
  static int slotPickup(int kind, int character, int powerSelectMode,
                        const std::array<std::int32_t, 12>& powers, const std::vector<int>& slots);

  OwnedList<UIElement> elements;
  bool built = false;
  int screenHeight = 0, screenWidth = 0;
  std::array<int, 4> shownMaxHp{}, shownMaxEnergy{}, shownHp{}, shownEnergy{}, shownArmour{}, inputDevice{};
  BossHealthBar bossBar;
  bool rebuildRequested = false;
  bool bossBarRebuildRequested = false;
  // Players drawn by the last drawPlayer, and the elements it drew while
  // UIElement::recordDraws is set: each one's kind, the icon it was given
  // and the colour shift in force (for checks).
  struct DrawnElement {
    int kind, icon, colourShift;
  };
  int draws = 0;
  std::vector<DrawnElement> drawnElements;

 private:
  void layoutPlayer(const sPlayer& player, int position, bool first);
};

// The world's floating texts: new amounts merge into a text of the same
// source that is still on screen instead of stacking a second one.
class FloatingTextList {
 public:
  // The icons beside floating numbers: floating numbers are drawn as text
  // alone, so there are none to load.
  static void loadIcons() {}
  struct Entry {
    std::unique_ptr<FloatingText> text;
    std::int32_t sourceKey = 0, sourceSubKey = 0;
    bool mergeable = false;
    std::int32_t total = 0;
    std::int32_t textKind = 0;  // 2 money, 3 health, 4 energy
  };
  void add(float x, float y, const std::u16string& text, unsigned colourKind, bool mergeable,
           std::int32_t amount, std::int32_t sourceKey, std::int32_t sourceSubKey, std::int32_t textKind,
           double duration);
  void draw() const;
  void removeExpired();
  void clear() { entries.clear(); }
  // The shown text of a merged total of a kind.
  static std::u16string mergedText(std::int32_t total, std::int32_t textKind);

  std::vector<Entry> entries;
};
