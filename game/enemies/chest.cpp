/*
 * Settles a chest's kind, fills it and draws it until it has faded away. The constructor fixes the
 * kind first, since hit points, size, sound and look all follow from it, and then enters the unit
 * in openedChests. The drop seed has to be in place before setup, which turns it into presetDrops;
 * getDrops returns that list and limitDropsNow thins it. Opening is recorded in savedOpenedChests,
 * a separate list from the one the constructor fills.
 */
#include "game/enemies/chest.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/enemy_services.h"
#include "game/fx/fx.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// The hidden bits include the time sensor's bit, so a chest with the wide sensor is also invisible
// and its box collides with nothing.
constexpr std::uint32_t kHiddenBits = 0xC0080, kTimeSensorBit = 0x80;
constexpr double kDeathFadeLength = 5000;

bool challengeMode() {
  return playMode.gameMode == kGameModeDaily || playMode.gameMode == kGameModeDailyHard ||
         playMode.gameMode == kGameModeWeekly || playMode.gameMode == kGameModeWeeklyHard ||
         playMode.gameMode == kGameModeSeeded;
}
}  // namespace

Chest::Chest(float x, float y, float w, float h, float placementValue, std::uint32_t flags, std::int32_t kind,
             std::int32_t id)
    : EnemyUnit(
          b2_staticBody, kTypeId, x, y, w, h,
          {placementValue, static_cast<double>(flags), static_cast<double>(kind), static_cast<double>(id)},
          0),
      enemyId(id) {
  motionFlags = static_cast<std::int32_t>(flags);
  team = 6;
  // A chest is opened, not fought: touching it hurts nobody.
  attackPower = 0;
  knockOutSound = 576;
  if (kind != kChestNormal && kind != kChestBetter && kind != kChestAug && kind != kChestPrimary &&
      kind != kChestCore && kind != kChestSoundTest)
    kind = kChestAug;
  // The order of these swaps matters: under skull 8 a core chest (12) first becomes 3 here, and
  // the skull 8 test below then turns that into 2.
  if ((isSkullActive(3) || isSkullActive(8)) && kind == kChestCore) kind = kChestAug;
  if (onlySpecialCharacters() && !challengeMode() && (kind == kChestPrimary || kind == kChestCore))
    kind = kChestAug;
  if (isSkullActive(8) && (kind == kChestAug || kind == kChestPrimary)) {
    kind = kChestBetter;
    // Changing the parameters, not only the members, makes the box and sensor below follow the
    // smaller size.
    w = h = 2.0f;
  }
  chestKind = kind;
  width = w;
  height = h;
  setMaxHp(kind == kChestNormal ? 2000 : 5000, false);
  active = true;
  clearFixtures();
  if (body) {
    body->SetFixedRotation(true);
    // The body's position is the middle of the chest's foot. A width of 2 gives a box reaching
    // about 1.67 to each side and h upward.
    if (b2Fixture* f = addPolygon({{-w / 1.2f, h}, {-w / 1.2f, 0}, {w / 1.2f, 0}, {w / 1.2f, h}}, 1, 0xC1B)) {
      f->SetFriction(0);
      f->SetRestitution(0);
      if (flags & kHiddenBits) {
        visible = false;
        setFixtureMask(f, 0);
      }
    }
    // The sensor is lopsided, 8 widths to the left and 5 to the right, and twice the chest's
    // height.
    if (flags & kTimeSensorBit)
      if (b2Fixture* s =
              addPolygon({{-8 * w, 2 * h}, {-8 * w, 0}, {5 * w, 0}, {5 * w, 2 * h}}, -1, 0x2, true)) {
        s->SetFriction(0);
        setFixtureFilter(s, 0x4000, 0x2, 0);
      }
    body->SetGravityScale(0);
  }
  if (kind == kChestCore) knockOutSound = 577;
  drawable = copyFx(401);
  // Kinds 1, 11 and 15 share the default look. The "aug" and "core" cases set no interval and so
  // keep the header's 50 ms.
  switch (kind) {
    case 2:
      variantName = "better";
      sparkleSpreadX = 1.0f, sparkleSpreadY = 1.75f, sparkleInterval = 100;
      break;
    case 3:
      variantName = "aug";
      sparkleSpreadX = 1.5f, sparkleSpreadY = 2.0f;
      break;
    case 12:
      variantName = "core";
      sparkleSpreadX = 1.5f, sparkleSpreadY = 2.0f;
      break;
    default:
      variantName = "normal";
      sparkleSpreadX = 0.75f, sparkleSpreadY = 1.5f, sparkleInterval = 150;
      break;
  }
  if (drawable) drawable->playAnimation(variantName + "idle", false);
  openedChests.push_back({unitNumber, 0});
}

void Chest::setup() {
  presetDrops.clear();
  // The last two digits of the seed choose the row of contents; the whole seed then sets amounts
  // and the pool pick.
  const std::int32_t s = dropSeed, d = s % 100, L = currentLevel.levelNumber;
  const bool skull1 = isSkullActive(1);
  const auto add = [&](std::int32_t id, std::int32_t times = 1) {
    for (std::int32_t i = 0; i < times; ++i) presetDrops.push_back(id);
  };
  if (L == 0 && !menuFlags.hubMusic) {
    add(151);
    return;
  }
  if (chestKind == kChestNormal) {
    if (d < 20) {
      // Only d = 0, 1, 10 and 11 give the 851. Under skull 1 the rest of this range leaves the
      // chest empty.
      if (s % 10 < 2)
        add(851);
      else if (!skull1)
        add(1, 2);
    } else if (d < 40) {
      add(5, 2);
    } else if (d < 68) {
      // Level 4 with seed 41 gives 4 / 2 + 1 + 41 % 3 = 5 pieces.
      add(5, L / 2 + 1 + s % 3);
    } else if (d < 88) {
      if (!skull1) add(2);
    } else if (d < 98) {
      add(6);
    } else {
      chestKind = 3;  // it keeps its "normal" look
    }
  } else if (chestKind == kChestBetter) {
    if (d >= 95) {
      chestKind = 3;
    } else {
      // Seed 778 at level 2: 778 % 256 = 10 and 10 % 3 + 2 = 3 of the first, then 778 / 256 = 3
      // and 3 % 4 + 1 + 2 = 6 of the second.
      if (!skull1) add(1, (s % 256) % 3 + 2);
      add(5, (s / 256) % 4 + L / 2 + 2);
    }
  }
  // This must follow the seeded rolls, because they may just have changed the kind to 3. Kinds 1
  // and 2 that kept theirs fall to the default with their list already filled.
  switch (chestKind) {
    case 3:
      if (!isSkullActive(8)) add(itemPool.pickRandom(0, s));
      break;
    case 11: add(11); break;
    case 12: add(itemPool.pickRandom(3, s)); break;
    case 15:
      for (const std::int32_t id : {182, 183, 185, 184, 186, 187, 1, 2}) add(id);
      break;
    default: break;
  }
}

std::vector<std::int32_t> Chest::getDrops(DropBonus) { return presetDrops; }

void Chest::limitDropsNow() {
  limitDrops = true;
  std::erase_if(presetDrops, [](std::int32_t id) { return !(id >= 1 && id <= 4) && id != 851; });
}

std::string Chest::spawnCommand() {
  const b2Vec2 p = getPosition();
  std::string line = "e ";
  for (const long long v : {static_cast<long long>(p.x * 100), static_cast<long long>(p.y * 100), 1LL, 1LL,
                            static_cast<long long>(enemyId), static_cast<long long>(unitNumber),
                            static_cast<long long>(variant), 0LL, 0LL, 0LL})
    line += crt::format("%d ", v);
  return line;
}

void Chest::flagListedId(int number) {
  // The level's load has kept its chests as the saved register by the time
  // one can be opened; a retry compares that one by position.
  for (OpenedChest& c : savedOpenedChests)
    if (c.unitId == number) {
      c.opened = 1;
      return;
    }
}

void Chest::draw(double clock, int) {
  if (!visible) return;
  const bool faded = applyDeathFade(clock);
  float alpha = 1.0f;
  if (dead) {
    // Opacity falls with the square of the time left in the last second: 500 ms before the end it
    // is 0.25.
    const double e = std::abs(clock - (deathTime + kDeathFadeLength));
    if (e < 1000) alpha = static_cast<float>((e / 1000) * (e / 1000));
  }
  if (!drawable) return;
  if (chestKind == kChestNormal || chestKind == kChestPrimary) setColorTint(0, 0, 0, 0.2f, 2.0f);
  if (chestKind == kChestSoundTest) setColorTint(0, 0, 0, 1.0f, 2.0f);
  if (clock > lastGlintTime + 2000) {
    lastGlintTime = clock;
    drawable->playAnimation(variantName + "glint", false);
  }
  const b2Vec2 at = getPosition();
  if (clock > lastSparkleTime + sparkleInterval) {
    lastSparkleTime = clock;
    // For a "better" chest the sparkle rises 0.5 to 2.25 above the position and lies up to 1 to
    // either side.
    const float dy = static_cast<float>(crt::rand() % 101) / 100 * sparkleSpreadY + 0.5f;
    const float dx = static_cast<float>(100 - crt::rand() % 201) / 100 * sparkleSpreadX;
    worldLists.effectsFront.emplace_back<FX>(world, 0, 401, 0, nullptr, at + b2Vec2(dx, dy));
  }
  drawable->update(clock);
  drawable->draw(at.x, at.y + 1.0f, true, false, false, alpha, false, chestKind < kChestCore, false, 0, 0);
  // The tint set above must not reach whatever is drawn next.
  if (chestKind == kChestNormal || chestKind == kChestBetter || chestKind == kChestPrimary ||
      chestKind == kChestCore || chestKind == kChestSoundTest) {
    resetColorShift();
    resetColorTint();
  }
  if (faded) clearDeathFade();
}
