// The object section (room steps, machines, unit steps) and the end of the
// update (carries, announcements, the merge, summoned units, room activity,
// input, fall rescue, delayed events).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/shopkeep.h"
#include "game/frame/game_helpers.h"
#include "game/frame/world_update.h"
#include "game/fx/vfx.h"
#include "game/level/level_services.h"
#include "game/levelgen/challenge_spawns.h"
#include "game/menus/menu_container.h"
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

// Steps the rooms of the current block, then settles what those steps left queued. For each room
// the object passes alternate with machine handling: the first object list after pass 0, the fifth
// after pass 1, and then the units. Shrine rewards, slot rolls and payouts are decided only on a
// machine that is not a network client, and go out as text messages on netSession. The end of the
// update works through shared lists: carry records, pending shots and units, a room spawn request
// and delayed events. Its order matters, because carried riders move before the fall check and
// summoned units join their rooms before room activity is updated.
void wakeWaitingUnit(sUnit& u);

namespace {
// The list owns the pickup and the caller gets a plain pointer to it. Callers finish any
// reservation or move on it before they ask for its spawn command.
Pickup* layPickup(int id, b2Vec2 at) {
  return worldLists.pickups.emplace_back<Pickup>(physicsWorld, id, at.x, at.y);
}

// A missing drawable reads as animation 0, so a revive machine without one never becomes due to
// burst.
int currentAnimation(const sObj& o) { return o.drawable ? o.drawable->currentAnimation(0) : 0; }

// Each of the 20 points lies within one unit of burstPoint on both axes, in steps of 0.2: a roll
// of 13 gives 13 % 11 - 5 = -3, so -0.6. The point is rolled before the effects option is tested,
// so those random draws are used up even with effects off.
void burst(Machine& m, b2Vec2 soundAt, const b2Vec2 burstPoint) {
  queueSoundAt(204, soundAt.x, soundAt.y);
  for (int i = 0; i < 20; ++i) {
    const b2Vec2 p = burstPoint + b2Vec2(static_cast<float>(crt::rand() % 11 - 5) / 5,
                                         static_cast<float>(crt::rand() % 11 - 5) / 5);
    if (options.postEffects == 0) continue;
    if (crt::rand() % 10 == 0) {
      spawnExplosionFx(204, true, 5.0f, gameClocks.gameClock, p.x, p.y, false);
    } else {
      spawnExplosionFx(229, false, 4.0f, gameClocks.gameClock, p.x, p.y, false);
    }
  }
  // burstDue tests this flag, so clearing it keeps the machine from bursting again on the next
  // frame.
  m.visible = false;
}

b2Vec2 burstPointOf(const Machine& m) {
  // Without an outline there is no first point to start the bounds from, so the machine's own
  // position stands in.
  if (m.outlinePoints.empty()) return m.getPosition();
  float left = m.outlinePoints[0].x, right = left, top = m.outlinePoints[0].y;
  for (const b2Vec2& p : m.outlinePoints) {
    left = std::min(left, p.x), right = std::max(right, p.x), top = std::max(top, p.y);
  }
  return outlineTopCentre({{left, right, top}});
}

// A used, visible machine bursts at once, except that the revive machine waits until its animation
// 86 is showing and the chase gate trigger never bursts.
bool burstDue(const Machine& m) {
  if (!m.used || !m.visible || m.machineKind == kMachineChaseGateTrigger) return false;
  return m.machineKind != kMachineRevive || currentAnimation(m) == 86;
}

// Start items for the players: the first rolls, players of the same
// character share its item, others roll their own.
void appendStartItems(std::vector<int>& list) {
  // With no first player the list stays as it is, so replaceElevens then only removes its elevens.
  if (players.empty() || !players.front()) return;
  const int firstItem = players.front()->rollStartItems(crt::rand());
  const int firstCharacter = players.front()->character;
  list.push_back(firstItem);
  for (std::size_t i = 1; i < players.size(); ++i)
    if (players[i])
      list.push_back(players[i]->character == firstCharacter ? firstItem
                                                             : players[i]->rollStartItems(crt::rand()));
}

// Each 11 becomes one start item per present player, added at the end: with two players, {11, 5,
// 11} becomes 5 followed by four rolled items. The count has to be taken before the erase, which
// removes what it counts.
void replaceElevens(std::vector<int>& list) {
  const auto elevens = std::count(list.begin(), list.end(), 11);
  std::erase(list, 11);
  for (long i = 0; i < elevens; ++i) appendStartItems(list);
}

// Hands pickups to the players in list order, using the caller's counter: with three players, four
// calls reserve for players 0, 1, 2 and 0. A lone player's pickups stay unreserved.
void reserveInTurn(Pickup& pickup, std::size_t& turn) {
  if (players.size() <= 1) return;
  if (turn >= players.size()) turn = 0;
  pickup.setReservedFor(players[turn]->netId);
  turn = (turn + 1) % players.size();
}

void shrineReward(FightShrine& shrine) {
  std::vector<int> rewards;
  shrine.addReward(&rewards);
  replaceElevens(rewards);
  campaign.markLevelBit1(currentLevel.levelNumber);
  const b2Vec2 at = shrine.promptPoint();
  std::size_t turn = 0;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // An empty entry lays nothing but still counts in the size and the index, so {0, 7} puts item
    // 7 two units to the right, not in the centre.
    if (!rewards[i]) continue;
    const float dx = rewards.size() == 1 ? 0.0f : i == 0 ? -2.0f : 2.0f;
    Pickup* pickup = layPickup(rewards[i], at + b2Vec2(dx, 0));
    const int category = itemCategory(rewards[i]);
    if (category == 3 || category == 8) reserveInTurn(*pickup, turn);
    netSession.queueMessage(pickup->spawnCommand());
  }
  queueSharedSound(SoundRequest(165, at.x, at.y), true);
  char line[48];
  std::snprintf(line, sizeof line, "fights %d %d", shrine.machineId, 1);
  netSession.queueMessage(line);
}

// Lays the prizes held in slotPrizes, which the roll filled on an earlier frame. Entries that are
// skipped, and 479, which brings an enemy instead of a pickup, take no reservation turn and add
// nothing to the stat.
void payOut(SlotMachine& slot) {
  const b2Vec2 at = slot.promptPoint();
  std::size_t turn = 0;
  for (const int id : slotPrizes) {
    if (id == 0 || ((id == 1 || id == 2) && runState.noBasicDrops)) continue;
    if (id == 479) {
      spawnKillDropEnemy(at.x, at.y);
      continue;
    }
    Pickup* pickup = layPickup(id, at);
    const int category = itemCategory(id);
    if (category >= 3 && category <= 8) reserveInTurn(*pickup, turn);
    addStat(21, 1);
    if (getStat(21, 0) + getStat(21, 1) + getStat(21, 2) >= 250) unlockAchievement("ACH_LUCKY", 0);
    if (category != 0) {
      // Prizes fan out in two rows of eleven, alternating left and right of the centre: 0, -2, 2,
      // -4, 4 and so on up to 10. For a counter of 14, j is 14 and c is 3, so the prize lands 4 to
      // the left and, in the second row, 0.5 above the prompt point. After 22 prizes the places
      // repeat. Category 0 prizes stay at the prompt point and use up no place.
      const int k = slot.payoutCounter++;
      const int j = k % 22, c = j % 11;
      const float s = c % 2 == 0 ? 1.0f : -1.0f;
      const b2Vec2 to(at.x + s * 2 * static_cast<float>((c + 1) / 2),
                      at.y - 1.5f + 2 * static_cast<float>(j / 11));
      pickup->setPosition(to);
      worldLists.effectsFront.emplace_back<FX>(physicsWorld, 0x4000, 73, false, nullptr, to);
    }
    // The command is built after the reservation and the move, when the pickup is in its final
    // state.
    netSession.queueMessage(pickup->spawnCommand());
  }
  slot.finishPayout();
  // Read after finishPayout, so the sound follows the animation showing once the payout has ended.
  const int animation = currentAnimation(slot);
  queueSharedSound(SoundRequest(animation == 12 ? 165 : animation == 4 ? 163 : 164, at.x, at.y), true);
  if (slot.used) {
    char line[32];
    std::snprintf(line, sizeof line, "amaxo %d", slot.machineId);
    netSession.queueMessage(line);
  }
}

void firstListMachines(Room& room) {
  for (sObj* o : room.objects[0]) {
    auto* m = o && o->kind == kObjMachine ? dynamic_cast<Machine*>(o) : nullptr;
    if (!m) continue;
    if (auto* shrine = m->machineKind == kMachineFightShrine ? dynamic_cast<FightShrine*>(m) : nullptr) {
      // On a client a complete shrine does not pay here; it falls through to checkWave like an
      // unfinished one.
      if (shrine->complete() && !netSession.isClient()) {
        shrineReward(*shrine);
      } else if (shrine->checkWave()) {
        std::vector<std::string> lines;
        spawnchallengeenemies(worldLists, shrine->room, lines);
        for (auto& line : lines) netSession.queueMessage(line);
        for (const sPlayer* p : players)
          if (p && p->secondVisible)
            netSession.queueMessage(layPickup(1, shrine->promptPoint())->spawnCommand());
      }
    }
    if (burstDue(*m)) burst(*m, burstPointOf(*m), burstPointOf(*m));
    if (auto* slot = (m->machineKind == kMachineSlotTen || m->machineKind == kMachineSlot)
                         ? dynamic_cast<SlotMachine*>(m)
                         : nullptr) {
      for (const sPlayer* p : players)
        if (p) slot->watchPlayer(p->x(), p->y());
      if (!netSession.isClient()) {
        if (slot->readyToRoll()) {
          // The order matters: elevens are replaced first, so start items that fall in categories
          // 4 to 8 are copied per player too, and the state line is sent only once the list is
          // final. Paying is the other branch, so a roll and its payout never share a frame.
          slot->roll();
          replaceElevens(slotPrizes);
          // With two players, a category 5 prize A and a category 0 prize B turn from {A, B} into
          // {B, A, A}. The copies sit side by side, so the turns in payOut reserve one for each
          // player.
          std::vector<int> copies;
          for (const int id : slotPrizes)
            if (const int c = itemCategory(id); c >= 4 && c <= 8)
              copies.insert(copies.end(), players.size(), id);
          std::vector<int> kept;
          for (const int id : slotPrizes)
            if (const int c = itemCategory(id); !(c >= 4 && c <= 8)) kept.push_back(id);
          kept.insert(kept.end(), copies.begin(), copies.end());
          slotPrizes = kept;
          netSession.queueMessage(slot->stateLine());
        } else if (slot->readyToPay()) {
          payOut(*slot);
        }
      }
    }
    if (m->machineKind >= kMachineFirstPod && m->machineKind <= kMachineStasisPod) {
      const int event = takeIntFlag(m->pendingEvent);
      // Any event other than 1, 2 or 3 gives sound 0, which means silence.
      const int sound = event == 1 ? 192 : event == 2 ? 193 : event == 3 ? 195 : 0;
      const b2Vec2 at = m->promptPoint();
      if (sound) queueSharedSound(SoundRequest(sound, at.x, at.y), true);
    }
  }
}

void fifthListMachines(Room& room) {
  for (sObj* o : room.objects[4]) {
    auto* m = o && o->kind == kObjMachine ? dynamic_cast<Machine*>(o) : nullptr;
    if (!m) continue;
    // The revive machine's use records who used it; its done test reports that use once.
    if (m->machineKind == kMachineRevive && m->isAnimDone()) {
      // The user is not owned: only a player still in the list revives anyone.
      sPlayer* activator =
          std::find(players.begin(), players.end(), m->user) != players.end() ? m->user : nullptr;
      const b2Vec2 at = m->promptPoint();
      if (activator) {
        for (sPlayer* p : players) {
          // Only players who are down are revived; the giver and those still active are left
          // alone.
          if (!p || p == activator || p->isActive()) continue;
          activator->shareHp(*p);
          p->reviveValues[0] = activator->reviveValues[0];
          p->reviveValues[1] = activator->reviveValues[1];
          p->setStatus(6, 2000);
          // The body is set one unit below the prompt point, upright, while the message carries
          // the prompt point itself: for (12, 5) the player appears at (12, 4) and the line says
          // 12 and 5.
          if (p->body) p->body->SetTransform(at - b2Vec2(0, 1), 0);
          p->teleportIn(1);
        }
        char line[96];
        // The peer finds the giver by its player number.
        std::snprintf(line, sizeof line, "re %d %4.4f %4.4f", activator->index, at.x, at.y);
        netSession.queueMessage(line);
      }
    }
    if (burstDue(*m)) burst(*m, m->getPosition(), burstPointOf(*m));
  }
}

// Runs after each unit's turn on every frame, so a shopkeeper of either kind is told again for as
// long as the stage lasts.
void markShopDone(sUnit& u) {
  if (currentLevel.levelStage != kLevelStageBossDefeated || (u.kind != 211 && u.kind != 212)) return;
  if (auto* shop = dynamic_cast<Shopkeep*>(&u)) shop->markLevelDone();
}
}  // namespace

void runObjectSection() {
  // The clocks run in milliseconds and units are stepped with seconds: 12500 on a level begun at
  // 10000 gives 2.5.
  const double levelTime = (gameClocks.gameClock - gameClocks.levelStartTime) / 1000;
  for (Room* room : levelRoomState.roomBlock) {
    // Set before the living-player test, so rooms are marked as in the block even when nothing in
    // them is stepped.
    room->inBlock = true;
    if (!worldPass.anyPlayerAlive) continue;
    room->stepDecorations();
    room->stepKind175(static_cast<float>(gameClocks.frameStep));
    if (currentLevel.levelNumber == 0) room->showSkullCount(static_cast<unsigned>(countActiveSkulls()));
    room->objectPass(2);
    room->objectPass(0);
    firstListMachines(*room);
    room->objectPass(1);
    fifthListMachines(*room);
    const bool client = netSession.isClient();
    // Walks by index and reads the size afresh each time, so a unit added to the room during a
    // step cannot invalidate the loop and is reached in the same frame.
    for (std::size_t i = 0; i < room->units.size(); ++i) {
      sUnit* u = room->units[i];
      if (!u) continue;
      if (client) {
        if (u->localUnit) {
          unitStep(*u, levelTime);
        } else {
          // A client does not simulate units that are not its own; it only wakes them when their
          // spawn time has passed and runs their status timers.
          if (u->isWaiting() && gameClocks.gameClock > u->spawnTime) wakeWaitingUnit(*u);
          u->tickStatus();
        }
      } else if (u != worldPass.standaloneTrigger) {
        // The standalone trigger is left out because runEndOfUpdate steps it, and it would
        // otherwise move twice in a frame.
        unitStep(*u, levelTime);
      }
      markShopDone(*u);
    }
  }
  // The deadline's chase wall belongs to no room: it is stepped here, on the machine that simulates it.
  if (worldLists.chaseWall && worldPass.anyPlayerAlive && !netSession.isClient())
    unitStep(*worldLists.chaseWall, levelTime);
}

void runEndOfUpdate() {
  // Deltas are added to the rider's current position, so two records for one rider add up: 0.2 and
  // 0.3 carry it 0.5. This list matches players only; the second uses isPlayer to choose between
  // players and units.
  for (const RiderEvent& r : carryLists[0]) {
    if (!r.filled) continue;
    for (sPlayer* p : players)
      if (p && p->netId == r.riderId) p->setPosition(p->getPosition() + r.delta);
  }
  for (const RiderEvent& r : carryLists[1]) {
    if (!r.filled) continue;
    if (r.isPlayer) {
      for (sPlayer* p : players)
        if (p && p->netId == r.riderId) p->setPosition(p->getPosition() + r.delta);
    } else if (sUnit* u = findUnitById(r.riderId)) {
      u->setPosition(u->getPosition() + r.delta);
    }
  }
  pruneCarryRecords();
  FaithBlock::expireReveal();
  stepItinerantRoom();
  // Emptied before the standalone trigger steps, so whatever that step adds is still there for the
  // next frame.
  worldLists.attackPoints.clear();
  worldQueues.playerNoises.clear();
  if (worldPass.standaloneTrigger)
    unitStep(*worldPass.standaloneTrigger, (gameClocks.gameClock - gameClocks.levelStartTime) / 1000);
  for (sBullet* s : pendingEnemyShots) netSession.queueMessage(s->spawnCommand());
  for (sBullet* s : pendingPlayerShots) netSession.queueMessageCopy(s->spawnCommand());
  std::vector<std::string> lines;
  worldLists.mergePending(&lines);
  if (!netSession.isClient())
    for (const std::string& line : lines) netSession.queueMessageCopy(line);
  // Each waiting unit leaves the list for its room, in order.
  OwnedList<sUnit> arrived = std::move(pendingNewUnits);
  while (!arrived.empty()) {
    std::unique_ptr<sUnit> owned = arrived.takeAt(0);
    const b2Vec2 p = owned->getPosition();
    // Rooms are 30 by 24 units. Rounding down matters left of or below zero: x = -3 belongs to
    // column -1, where a plain cast would give 0.
    Room* room = getRoom(static_cast<int>(std::floor(p.x / 30)), static_cast<int>(std::floor(p.y / 24)));
    // Nothing takes a unit that found no room: it goes here.
    if (!room) continue;
    sUnit* u = room->units.push_back(std::move(owned));
    u->cosineAmplitudeX = 0;
    u->cosineAmplitudeY = -3;
    u->cosinePeriod = 1;
    if (u->spawnTime < 0) u->flashUntil = gameClocks.gameClock + 1000;
    // Called once the unit is in its room and its motion values are set, and before the spawn
    // command is built from it.
    u->setup();
    netSession.queueMessage(u->spawnCommand());
    if (u->kind != kUnitChest) u->noReward = true;
  }
  // A client takes the host's groups instead of making its own, and drops
  // the request: kept, it would fire when the session ends and this machine
  // plays on alone.
  if (worldQueues.roomSpawnRequest.set && !netSession.isClient()) {
    for (Room* room : levelRoomState.roomBlock) {
      if (room->chunkId != 406) continue;
      // The unsigned cast sends negative values to the upper branch: 150 gives 2, while 200 and -1
      // both give 3.
      const int mode = static_cast<std::uint32_t>(worldQueues.roomSpawnRequest.first) < 200 ? 2 : 3;
      std::vector<std::string> spawned;
      spawntb2enemies(worldLists, room, spawned, mode, mode, worldQueues.roomSpawnRequest.first);
      spawntb2enemies(worldLists, room, spawned, 4, mode, worldQueues.roomSpawnRequest.second);
      for (auto& line : spawned) netSession.queueMessage(line);
      break;
    }
  }
  // Cleared even if no room in the block has chunk 406, so a request is never tried again on a
  // later frame.
  worldQueues.roomSpawnRequest.set = false;
  updateRoomActivity();
  // While a menu page is open, player input is not read and no energy cost is reported. Either
  // hook may be unset, and then its step is skipped.
  if (menuContainer.currentPage != 0) {
    if (worldMenuStep) worldMenuStep();
  } else if (worldReadPlayerInput) {
    worldReadPlayerInput();
    reportEnergyCost();
  }
  for (sPlayer* p : players) {
    if (!p || !p->inLevel || !p->room) continue;
    const float floorLine = static_cast<float>(p->room->row * 24 - 5);
    const b2Vec2 at = p->getPosition();
    if (at.y < floorLine) {
      // The cell comes from the player's present position, not from its room: below the floor line
      // of row 2, at 43, the player is already in row 1 or lower, and that cell's neighbours are
      // the ones tested.
      const int cx = static_cast<int>(std::floor(at.x / 30)), cy = static_cast<int>(std::floor(at.y / 24));
      float margin = 0;
      const float across = (at.x - 30.0f * static_cast<float>(cx)) / 30;
      // A room to the side allows a deeper fall the nearer the player is to it, up to 24. At x =
      // 39 across is 0.3, so a left neighbour allows 16.8 and a right one 7.2, and the larger
      // counts. A room one or two rows down replaces both with 48.
      if (roomExistsAt(cx - 1, cy)) margin = (1 - across) * 24;
      if (roomExistsAt(cx + 1, cy)) margin = std::max(margin, across * 24);
      if (roomExistsAt(cx, cy - 1) || roomExistsAt(cx, cy - 2)) margin = 48;
      if (at.y < floorLine - margin) {
        // The rescue itself tells the peer of a fall of this machine's own player.
        p->rescueFall();
      }
    }
    // Players who are down are held still each frame, after the fall check.
    if (!p->isActive()) p->setVelocity(0, 0);
  }
  const float strength = options.screenShakeScale;
  for (const DelayedEvent& e : worldQueues.delayedEvents) {
    if (!(gameClocks.gameClock > e.dueTime)) continue;
    if (e.kind == 0) {
      // A new shake counts in full on its own but only by half on top of one still pending: with 4
      // pending and a scaled amount of 5, the result is max(5, 6.5) = 6.5.
      const double a = e.amount * strength;
      pendingScreenShake = std::max(a, pendingScreenShake + a * 0.5);
    } else if (e.kind == 1) {
      // A position of exactly (0, 0) stands for no position, and the sound is queued without one.
      if (e.x == 0 && e.y == 0) {
        SoundQueue::push(SoundRequest(e.sound));
      } else {
        SoundQueue::push(SoundRequest(e.sound, e.x, e.y));
      }
    }
  }
  // Uses the same test as the loop on an unchanged clock, so exactly the events just handled are
  // removed, including those of a kind the loop does nothing for.
  std::erase_if(worldQueues.delayedEvents,
                [](const DelayedEvent& e) { return gameClocks.gameClock > e.dueTime; });
}
