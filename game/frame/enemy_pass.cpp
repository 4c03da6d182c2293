// The second half's first stages: the room block change, the enemy pass
// with the kill handling and the drops, and the upkeep after it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/chest.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/shopkeep.h"
#include "game/frame/game_helpers.h"
#include "game/frame/world_update.h"
#include "game/fx/vfx.h"
#include "game/level/level_services.h"
#include "game/levelgen/machine_rules.h"
#include "game/net/net_session.h"
#include "game/objects/fx.h"
#include "game/objects/object_services.h"
#include "game/objects/world_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/world/floating_text.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
std::string blockLine(const char* title, const std::vector<Room*>& block) {
  char buffer[2000];
  // `used` is the text length without its terminator. Each further room is formatted apart and
  // joined only if it fits whole, so the buffer stays a terminated string.
  int used =
      std::snprintf(buffer, sizeof buffer, "%s ROOMBLOCK size %d :", title, static_cast<int>(block.size()));
  for (const Room* r : block) {
    char part[200];
    const int n = std::snprintf(part, sizeof part, "\nX %02d Y %02d W %02d H %02d C %02d", r->column, r->row,
                                r->width, r->height, r->chunkId);
    // A block too long for the line is cut at a whole room.
    if (n < 0 || used + n >= static_cast<int>(sizeof buffer)) break;
    // The extra byte carries the terminator along, and the next room's copy then overwrites it.
    std::memcpy(buffer + used, part, static_cast<std::size_t>(n) + 1);
    used += n;
  }
  return buffer;
}

// Accepts null. Rank 2 is the miniboss; rank 3 takes the boss branches in giveScore and killUnit.
bool isMiniboss(const sUnit* u) { return u && u->unitRank == 2; }

// The frame's shake amount rises to the larger of the two.
void shakeAtLeast(float first, float second) { pendingScreenShake = std::max<double>(first, second); }

// Works out the points for a kill, queues a floating text at the unit's eye and adds the same
// number to the score. The early returns leave neither text nor score.
void giveScore(sUnit& u) {
  // No score from the challenge prompts up to the challenge's end (stages 2
  // and 3 between them come only from a host's stage line).
  const bool challengeStage = currentLevel.levelStage >= kLevelStageChallengePrompts &&
                              currentLevel.levelStage < kLevelStageChallengeEnded;
  if (!isGameMode6to9or11() || u.noReward || challengeStage) return;
  const b2Vec2 at = u.getPosition() + u.eyeOffset();
  char text[64];
  int points = 0;
  double duration = 4000;
  bool drawMode4 = false;
  if (u.unitRank == 3) {
    points = currentLevel.levelNumber * 50;
    // Integer division, done before the text is printed so that text and score agree: on level 5 a
    // boss pays 250, either gorilla kind 125, and the rolly boss 83 from difficulty 1 up.
    if (u.kind == kUnitGorillaBoss || u.kind == kUnitGorillaBossSecond) points /= 2;
    if (u.kind == kUnitRollyBoss && difficultyLevel() >= 1) points /= 3;
    std::snprintf(text, sizeof text, "+%d!!", points);
    duration = 10000;
    drawMode4 = true;
  } else {
    const int k = u.kind;
    if ((k >= 68 && k <= 71) || (k >= 87 && k <= 90) || k == 169 || k == 170 || k == 43) return;
    // The low 32 bits, read as signed, give a point per full 1000 hp: 4500 hp pays 4. 900 hp, or a
    // value that turns negative, ends at the minimum of 1 set below.
    points = static_cast<std::int32_t>(u.maxHp & 0xFFFFFFFF) / 1000;
    if (k == 8 && u.kindWord == 2) points = std::max(points, 2);
    points = std::max(points, 1);
    std::snprintf(text, sizeof text, "+%d", points);
    if (u.variant == 5) duration = 2000, drawMode4 = true;
  }
  std::u16string wide;
  // Widening char by char is enough because the text holds just ASCII signs and digits.
  for (const char* c = text; *c; ++c) wide += static_cast<char16_t>(*c);
  FloatingText ft(at.x, at.y, static_cast<float>(duration), wide, 7, 2);
  if (drawMode4) ft.fontKind = 4;
  pendingUnitTexts.push_back(ft);
  addScore(points);
}

// killUnit must ask this after markDead, since the dying unit still stands in its room's list
// while the question is asked.
bool anyActiveMiniboss() {
  for (const Room* r : levelRoomState.roomBlock)
    for (const sUnit* u : r->units)
      if (isMiniboss(u) && u->isActive()) return true;
  return false;
}

void queueKillLine(const sUnit& u) {
  char line[32];
  formatText(line, sizeof line, "ke %d", u.unitNumber);
  netSession.queueMessage(line);
}

// Adds up the bonuses field by field over the players present; null slots are skipped, and with no
// players the default DropBonus comes back.
DropBonus dropContext() {
  DropBonus sum;
  for (const sPlayer* p : players) {
    if (!p) continue;
    sum.a += p->dropBonus.a, sum.b += p->dropBonus.b, sum.c += p->dropBonus.c;
    sum.d += p->dropBonus.d, sum.e += p->dropBonus.e;
  }
  return sum;
}

// A client rolls too but ends with an empty list, so the spawnDrops step in runEnemyPass makes no
// pickups there.
void rollDropList(sUnit& u, std::vector<std::int32_t>& drops) {
  drops = u.getDrops(dropContext());
  if (netSession.isClient()) drops.clear();
}
}  // namespace

// Compares the lists element by element, so the same rooms in another order also count as a change
// and have their tile meshes allocated again.
void updateRoomBlockChange(const std::vector<Room*>& previousBlock) {
  if (previousBlock == levelRoomState.roomBlock) return;
  logLine(blockLine("LEAVING", previousBlock).c_str());
  const std::string entering = blockLine("ENTERING", levelRoomState.roomBlock);
  std::vector<RoomCell> cells;
  for (Room* r : levelRoomState.roomBlock) cells.push_back({r->column, r->row, r->width, r->height, r});
  allocateTileMeshes(cells);
  logLine(entering.c_str());
}

// Carries out a full death. The rolled ids go back through `drops`, and runEnemyPass then hands
// them to spawnDrops; the unit itself stays in its room's list until its linger time has run out.
void killUnit(sUnit& u, std::vector<std::int32_t>& drops) {
  u.knockOut();
  rollDropList(u, drops);
  giveScore(u);
  const b2Vec2 blast = u.getAnchor() + b2Vec2(0, u.eyeOffset().y);
  const float m = u.variant == 5 ? 3.0f : 1.0f, h = u.height, s = options.screenShakeScale;
  // The current shake is read first because shakeAtLeast overwrites it: the second argument has to
  // contain the old amount. With height 4, scale 1 and no variant, a shake of 0 becomes max(4, 0 +
  // 2) = 4, and one of 3 becomes max(4, 5) = 5.
  const auto a = static_cast<float>(pendingScreenShake);
  shakeAtLeast(m * h * s, a + m * h * 0.5f * s);
  // Read just by the burst loop for ranks 2 and 3. A miniboss gets 80; a boss of height 6.5 gets
  // 7, or 21 with a variant.
  int bursts = u.unitRank == 2 ? 80 : static_cast<int>(std::floor(h)) + 1;
  if (u.variant != 0) bursts *= 3;
  u.markDead(gameClocks.gameClock);
  u.stopSound();
  u.visible = false;
  // A time scale of zero stops the drawable's animation; chests and bosses keep theirs running.
  if (u.kind != kUnitChest && u.unitRank != 3 && u.drawable) u.drawable->setTimeScale(0, 0);
  if (u.kind == kUnitChest) {
    Chest::flagListedId(u.unitNumber);
  } else if (isMiniboss(&u) && !anyActiveMiniboss()) {
    // Reached when the last active miniboss of the room block falls. With two of them, the first
    // death changes nothing here and the second opens the gates.
    for (MinibossGate* gate : minibossGates) gate->open(gameClocks.gameClock);
    if (netSession.isClient()) {
      netSession.queueMessage("cbshowr");
    } else {
      showChoiceBalls(true);
    }
    if (currentLevel.themeNumber == 6) {
      musicProgress.levelProgress = 3;
      musicProgress.levelProgressChanged = true;
    }
    netSession.queueMessage("minilock 0");
  }
  if (u.status == 7) {
    auto shot = std::make_unique<sBullet>(physicsWorld, &u, 171, -1, 0, gameClocks.gameClock);
    // Queued as pending rather than put straight into the world's player shots.
    pendingPlayerShots.push_back(std::move(shot));
  }
  if (u.unitRank == 3 || u.unitRank == 2) {
    const auto now = static_cast<float>(pendingScreenShake);
    // Stacks on the shake added above: for height 4 and scale 1, starting from 0, the first call
    // leaves 4 and this one makes it max(4, 4 + 4) = 8.
    shakeAtLeast(m * h * s, now + m * h * s);
    const b2Vec2 base = (u.body ? u.body->GetPosition() : u.getPosition()) + b2Vec2(0, u.eyeOffset().y);
    for (int i = 0; i < bursts; ++i) {
      // The first burst is the large one, at the centre and at once. The others scatter up to 3
      // units each way in steps of 0.2, delayed by 0 to 1000 ms in steps of 50.
      if (i == 0) {
        spawnExplosionFx(204, true, 8.5f, gameClocks.gameClock, base.x, base.y, true);
        continue;
      }
      const float dx = static_cast<float>(crt::rand() % 31 - 15) / 5;
      const float dy = static_cast<float>(crt::rand() % 31 - 15) / 5;
      const double delay = (crt::rand() % 21) * 50.0;
      spawnExplosionFx(229, false, 5.0f, gameClocks.gameClock + delay, base.x + dx, base.y + dy, false);
    }
  } else if (u.kind != kUnitWallLaser) {
    if (u.variant == 0 || u.variant == 9 || u.variant == 10) {
      spawnExplosionFx(229, false, 5.0f, gameClocks.gameClock, blast.x, blast.y, false);
    } else {
      spawnExplosionFx(204, true, 8.5f, gameClocks.gameClock, blast.x, blast.y, true);
    }
  }
  // A kill that counts is how a player meets a foe: the data bank learns it
  // before the notice below looks for a recent unlock.
  if (!u.noReward) {
    ++runState.killCounter;
    meetFoe(u.kind, u.variant);
  }
  // The unlock's notice is an item notice: the option that hides those hides it.
  if (u.unitRank != 3 && !u.noReward && takeRecentUnlock(false) && !hideItemNoticesOption()) {
    // takeRecentUnlock is asked before the option, so a hidden notice still uses up the unlock,
    // while a boss kill or one without reward never asks for it.
    const bool inBoss = !players.empty() && players.front() && players.front()->isInBossPiece();
    pickupDisplay.show(850, inBoss, 2, "");
  }
  queueKillLine(u);
  // Drops the links to this unit and clears the holders' heldRef, so that no holder found here
  // keeps a pointer to a unit that runEnemyPass later destroys. erase returns the next iterator,
  // hence no increment in that branch.
  for (auto it = linkMap2.begin(); it != linkMap2.end();) {
    if (it->second == &u) {
      if (it->first) it->first->heldRef = nullptr;
      it = linkMap2.erase(it);
    } else {
      ++it;
    }
  }
}

// The lighter death for units that persist at zero hp: drops, a small explosion and the kill line,
// but no score, no kill count and no markDead. The active check keeps it from running on a unit
// already out.
void killPersistingUnit(sUnit& u, std::vector<std::int32_t>& drops) {
  if (netSession.isClient() || !u.isActive()) return;
  rollDropList(u, drops);
  u.knockOut();
  const b2Vec2 at = (u.body ? u.body->GetPosition() : u.getPosition()) + b2Vec2(0, u.eyeOffset().y);
  spawnExplosionFx(229, false, 5.0f, gameClocks.gameClock, at.x, at.y, false);
  queueKillLine(u);
}

// First rewrites the id list, expanding or removing special ids, then makes a pickup for each id
// left and announces it to the session. The list is empty on return. `spreadStart` 0 stacks the
// pickups on one spot unless the rules below change it.
void spawnDrops(sUnit& u, std::vector<std::int32_t>& drops, int spreadStart) {
  if (drops.empty()) return;
  const bool several = players.size() >= 2;
  std::vector<std::int32_t> extra;
  std::vector<std::int32_t> kept, appended;
  for (const std::int32_t id : drops) {
    const bool weapon =
        (id >= 14 && id <= 26) || (id >= 30 && id <= 46) || (id >= 48 && id <= 53) || isListedPower(id);
    if (weapon) {
      kept.push_back(id);
      // With two or more players a weapon or a per-player item spreads the whole list out
      // sideways.
      if (several) spreadStart = -1;
    } else if (id >= 865 && id <= 880) {
      // One copy for each player: with three players, id 870 becomes three pickups.
      extra.insert(extra.end(), players.size(), id);
      if (several) spreadStart = -1;
    } else if (id == 97) {
      // Gives 2 to 4 pieces of id 1, fixed by the unit's seed: seed 7 gives 7 % 3 + 2 = 3.
      appended.insert(appended.end(), static_cast<std::size_t>(u.dropSeed % 3 + 2), 1);
    } else if (id == 98) {
      appended.insert(appended.end(), static_cast<std::size_t>(u.dropSeed % 3 + 2), 3);
    } else if (id == 99) {
      appended.insert(appended.end(), static_cast<std::size_t>(u.dropSeed % 3 + 4), 5);
    } else if (id == 100) {
      appended.insert(appended.end(), 2, 851);
    } else if (id == 479) {
      // Makes no pickup. runPostEnemyUpkeep turns the point into an enemy once runEnemyPass has
      // finished walking the unit lists.
      worldQueues.deferredSpawnPoints.push_back(u.getPosition() + b2Vec2(0, u.eyeOffset().y));
    } else if (id == 0 || (isBankItem(id) && playMode.gameMode >= kGameModeDaily)) {
      // dropped
    } else {
      kept.push_back(id);
    }
  }
  // The erased entries' replacements come after the kept ones, then the
  // per-player copies.
  drops = kept;
  drops.insert(drops.end(), appended.begin(), appended.end());
  drops.insert(drops.end(), extra.begin(), extra.end());

  int spread = spreadStart;
  std::size_t reserved = 0;
  const b2Vec2 anchor = u.getAnchor();
  const float eye = u.eyeOffset().y;
  for (const std::int32_t id : drops) {
    if (id == 0) continue;
    if ((id == 3 || id == 4) && !runRules.runParty.character0) continue;
    float dx = static_cast<float>(spread);
    // From -1 the offsets run -1, 1, -2, 2, -4, 4, widening to both sides; from 0 they stay 0. Ids
    // skipped above use up no place.
    spread = spread < 0 ? -spread : spread > 0 ? -2 * spread : 0;
    const float dy = id == 853 ? 2.0f : 0.0f;
    if (u.kind == kUnitChest && u.chestKind == kChestSoundTest)
      dx = static_cast<float>(crt::rand() % 61 - 30) / 3;
    auto ownedPickup = std::make_unique<Pickup>(physicsWorld, id, anchor.x + dx, anchor.y + eye + dy);
    Pickup* pickup = ownedPickup.get();
    pickup->dropperNumber = u.secondNumber;
    worldLists.pickups.push_back(std::move(ownedPickup));
    const int category = itemCategory(id);
    if ((category >= 3 && category <= 8) || isListedPower(id)) {
      const sPlayer* first = players.empty() ? nullptr : players.front();
      // In a shared game whose first player is character 2 or 3, items of category 3 and listed
      // powers go to the second player. Otherwise these items go to the players in list order, one
      // each, and those beyond the player count stay unreserved.
      if (players.size() > 1 && first && (first->character == 2 || first->character == 3) &&
          (category == 3 || isListedPower(id))) {
        pickup->setReservedFor(players[1]->netId);
      } else if (reserved < players.size()) {
        pickup->setReservedFor(players[reserved]->netId);
      }
      // Also counts items handed out by the character rule and those left unreserved.
      ++reserved;
    }
    netSession.queueMessage(pickup->spawnCommand());
    // The clock is in milliseconds: items of category 0 can be taken after a quarter second,
    // others after a full one.
    pickup->collectableAt = gameClocks.gameClock + (category != 0 ? 1000 : 250);
    if (u.kind == kUnitChest && id >= 150 && id <= 160) pickup->chestLoot = true;
  }
  drops.clear();
}

namespace {
// The first player's distances from a point: across, and how far the point
// lies above the player (below it only where `below` allows); 1000 when that
// player is not in play.
void firstPlayerDistances(float px, float py, bool below, float& dx, float& dy) {
  // The defaults mean out of reach. dy keeps its 1000 when the player stands above the point and
  // `below` is false: for a point at y 10, a player at 8 gives 2, and one at 12 gives -2 or 1000.
  dx = dy = 1000;
  for (const sPlayer* p : players) {
    if (!p || p->index != 0 || !p->isActive()) continue;
    dx = std::fabs(p->x() - px);
    const float d = py - p->y();
    if (d >= 0 || below) dy = d;
    return;
  }
}
}  // namespace

// Lets the keeper react to the first player at its own place. If it did not, and it is one of four
// types, it is offered the other shop spots in turn, each with the player's distances from that
// spot.
void runShopkeeper(Shopkeep& shop) {
  const std::int16_t t = shop.type();
  const bool below = currentLevel.levelNumber > 0 && (t == kShopkeepSpotTwo || t == kShopkeepRed);
  float dx = 1000, dy = 1000;
  firstPlayerDistances(shop.x(), shop.y(), below, dx, dy);
  const int talked = shop.react(dx, dy);
  if (talked == 2) queueSoundAt(156, shop.x(), shop.y());
  if (talked != 0 ||
      (t != kShopkeepAl && t != kShopkeepKeeper && t != kShopkeepSpotOne && t != kShopkeepSpotTwo))
    return;
  for (std::size_t c = 0; c < shopSpots.size(); ++c) {
    if (static_cast<std::int32_t>(c) == shop.ownSpot) continue;
    firstPlayerDistances(shopSpots[c].x, shopSpots[c].y, below, dx, dy);
    if (const int hop = shop.offer(dx, dy, static_cast<std::int32_t>(c))) {
      // The flash stands where the keeper goes.
      worldLists.effectsBehind.emplace_back<FX>(physicsWorld, 1, 74, hop == 2 ? 1 : 0, nullptr,
                                                b2Vec2(shopSpots[c].x, shopSpots[c].y - 0.5f));
      queueSound(122);
    }
  }
}

// Takes each unit of the room block through its glide, the out-of-bounds check, death and drops,
// then its after-death steps. The index moves by hand because a removal shifts the next unit into
// the same slot.
void runEnemyPass() {
  for (Room* room : levelRoomState.roomBlock) {
    auto& units = room->units;
    for (std::size_t i = 0; i < units.size();) {
      sUnit* u = units[i];
      if (u->status == 12 || u->status == 14) u->glideStep();
      if (u->isActive() || u->isFlaggedKind()) {
        const b2Vec2 p = u->getPosition();
        // Marked dead ahead of the kill tests, which want a unit not yet dead, so one that strays
        // this far from its spawn point goes without score or drops. Variant 6, minibosses and
        // bosses are exempt.
        if ((std::fabs(p.y - u->spawnY) > 1000 || std::fabs(p.x - u->spawnX) > 300) && u->variant != 6 &&
            u->unitRank != 2 && u->unitRank != 3)
          u->markDead(gameClocks.gameClock);
        std::vector<std::int32_t> drops;
        // A kill request works whatever the hp, and also on units that persist at zero.
        if ((u->hp <= 0 && !u->dead && !u->persistsAtZero) || (u->killRequest && !u->dead)) {
          killUnit(*u, drops);
        } else if (u->hp <= 0 && !u->dead && u->persistsAtZero && u->active && !netSession.isClient()) {
          killPersistingUnit(*u, drops);
        }
        if (!drops.empty()) spawnDrops(*u, drops, 0);
        // A keeper watches while alive and in the frame it dies, never after.
        if (u->kind >= kUnitShopkeepFirst && u->kind <= kUnitShopkeepLast)
          if (auto* shop = dynamic_cast<Shopkeep*>(u)) runShopkeeper(*shop);
      }
      // Asked afresh, so a unit that died just above can come in here in the same frame.
      if (!u->isActive() && !u->isFlaggedKind()) {
        if ((u->summonKind == 1 || u->summonKind == 2) &&
            gameClocks.gameClock > static_cast<float>(u->deathTime) + 100) {
          const int summon = u->summonKind;
          // Cleared before the owner is looked up, so the summon is tried once; if that player has
          // left, no shot appears.
          u->summonKind = 0;
          const auto owner = std::find_if(players.begin(), players.end(),
                                          [&](const sPlayer* p) { return p && p->netId == u->summonOwner; });
          if (owner != players.end()) {
            auto ownedShot =
                std::make_unique<sBullet>(physicsWorld, *owner, summon == 1 ? 207 : 71,
                                          static_cast<int>((*owner)->netId), 0, gameClocks.gameClock);
            sBullet* shot = ownedShot.get();
            shot->setPosition(b2Vec2(u->x(), u->y() + u->eyeOffset().y));
            if (summon == 1) shot->applyPowerLevel(0);
            worldLists.playerShots.push_back(std::move(ownedShot));
            netSession.queueMessageCopy(shot->spawnCommand());
          }
          // Skips the removal below for this frame; the unit is looked at again in the next pass.
          ++i;
          continue;
        }
        if (u->dead && gameClocks.gameClock > static_cast<float>(u->deathTime) + u->lingerTime) {
          // Must come before eraseAt, which destroys the unit the links refer to.
          unlinkObject(u);
          units.eraseAt(i);
          continue;
        }
      }
      ++i;
    }
  }
}

void runPostEnemyUpkeep() {
  for (const b2Vec2& p : worldQueues.deferredSpawnPoints) spawnKillDropEnemy(p.x, p.y);
  worldQueues.deferredSpawnPoints.clear();
  // Units changing rooms wait here, owned by this list, until the walk is over. Adding them to a
  // room at once could have a later room's walk meet them a second time.
  std::vector<std::pair<Room*, std::unique_ptr<sUnit>>> moves;
  for (Room* room : levelRoomState.roomBlock) {
    auto& units = room->units;
    for (std::size_t i = 0; i < units.size();) {
      sUnit* u = units[i];
      const b2Vec2 p = u->getPosition();
      // Rooms sit on a grid of 30 by 24 units: (65, 50) lies in column 2, row 2. floor keeps small
      // negative positions out of cell 0.
      Room* target = getRoom(static_cast<int>(std::floor(p.x / 30)), static_cast<int>(std::floor(p.y / 24)));
      // This kind follows the first player's room instead of its own position, and stays put when
      // there is no such player or room.
      if (u->kind == kUnitSplodeWall)
        target = players.empty() || !players.front() ? nullptr : players.front()->room;
      if (target && target != room) {
        moves.emplace_back(target, units.takeAt(i));
      } else {
        ++i;
      }
    }
  }
  // The structured binding's pointer is moved out, so ownership passes to the new room.
  for (auto& [target, u] : moves) target->units.push_back(std::move(u));
  auto& loose = worldLists.looseObjects;
  loose.eraseIf([](const sObj* o) { return o->dead; });
  std::erase_if(worldLists.unitTexts,
                [](const FloatingText& t) { return t.isExpired(gameClocks.gameClock); });
  worldLists.worldTexts.removeExpired();
}
