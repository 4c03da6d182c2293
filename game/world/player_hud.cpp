// The player HUD's life beside the world lists that hold it; its layout and
// drawing are in game/hud.
#include "game/world/player_hud.h"

#include "game/render/mesh.h"
#include "game/render/ui_element.h"

BossHealthBar::BossHealthBar() = default;
BossHealthBar::~BossHealthBar() = default;
BossHealthBar::BossHealthBar(BossHealthBar&&) noexcept = default;
BossHealthBar& BossHealthBar::operator=(BossHealthBar&&) noexcept = default;

PlayerHud::PlayerHud() = default;

// What it still holds is freed with it: owners need not clear before destruction.
PlayerHud::~PlayerHud() = default;

PlayerHud::PlayerHud(PlayerHud&& other) noexcept { *this = std::move(other); }

PlayerHud& PlayerHud::operator=(PlayerHud&& other) noexcept {
  if (this == &other) return *this;
  elements = std::move(other.elements);
  built = other.built;
  screenHeight = other.screenHeight, screenWidth = other.screenWidth;
  shownMaxHp = other.shownMaxHp, shownMaxEnergy = other.shownMaxEnergy, shownHp = other.shownHp;
  shownEnergy = other.shownEnergy, shownArmour = other.shownArmour, inputDevice = other.inputDevice;
  bossBar = std::move(other.bossBar);
  rebuildRequested = other.rebuildRequested;
  bossBarRebuildRequested = other.bossBarRebuildRequested;
  draws = other.draws;
  return *this;
}
