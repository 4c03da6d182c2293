// Effect expiry, the boss-room lockout and the warp-out of the world update.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/sound_system.h"
#include "game/frame/world_update.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/level/spawn_entries.h"
#include "game/net/net_player_senders.h"
#include "game/net/net_session.h"
#include "game/objects/boss_gate.h"
#include "game/objects/fx.h"
#include "game/objects/gate_rules.h"
#include "game/run/run_rules.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// A dead object stays listed until the game clock passes its death time plus its linger: dead at
// 5000 with a linger of 200, it goes on the first call after 5200.
void expireList(OwnedList<sObj>& list) {
  for (auto it = list.begin(); it != list.end();) {
    sObj* o = *it;
    if (o->dead && gameClocks.gameClock > o->lingerTime + static_cast<float>(o->deathTime)) {
      // The link is keyed by the object's address and the list owns the object, so the key has to
      // go first; left behind, it would point at nothing.
      if (o->kind == FX::kKind) linkMap1.erase(o);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

void expireEffects() {
  expireList(worldLists.effectsFront);
  expireList(worldLists.effectsBehind);
}

// Moves local living players from behind a shut gate to its inner side, keeping their height.
// Player slots may be empty, and a player with no room, or in one of the three exempt kinds, stays
// put.
void lockOutOfBossRoom() {
  forEachBossGate([](BossGate& gate) {
    if (gate.spawnKind >= kEntryChallengeGate && currentLevel.levelStage >= kLevelStageChallengeEnded) return;
    for (sPlayer* p : players) {
      if (!p || !p->isAlive() || !p->local || !gate.isShutBehind(p->x())) continue;
      if (!p->room || p->room->kind == kRoomShop || p->room->kind == kRoomPrototype ||
          p->room->kind == kRoomBonus)
        continue;
      if (p->body) p->body->SetTransform(b2Vec2(gate.innerX(), p->y()), 0);
      logLine("WARNING: character locked out of boss room, teleporting in");
      auto ownedEffect = std::make_unique<FX>(physicsWorld, 1, 73, false, p, p->getPosition());
      // The raw pointer is taken before the move empties ownedEffect, because the link map needs
      // the address afterwards.
      FX* effect = ownedEffect.get();
      worldLists.effectsFront.push_back(std::move(ownedEffect));
      linkMap1[effect] = p;
      queueSoundAt(230, p->x(), p->y());
    }
  });
}

void runWarpOut() {
  if (!runState.warpPending || netSession.isClient()) return;
  bool stillWarping = false;
  for (sPlayer* p : players) {
    if (!p) continue;
    // Tested before the block below sets warped, so the call in which a player leaves still counts
    // as warping.
    if (!p->warped || p->warpTime + 1000 > gameClocks.gameClock) stillWarping = true;
    if (!p->warped && (gameClocks.gameClock > runState.warpStart + 3000 || !p->isActive())) {
      p->warped = true;
      p->warpTime = gameClocks.gameClock;
      p->teleportOut(false);
      queueSound(159);
      char line[32];
      std::snprintf(line, sizeof line, "warpf %d", p->index);
      netSession.queueMessage(line);
    }
  }
  // With warpStart at 10000, active players leave just after 13000 and everyone is moved on the
  // first call past 14000 at the latest. If all were already inactive at 10000, the move comes at
  // 11000.
  if (!(stillWarping && gameClocks.gameClock <= runState.warpStart + 4000))
    warpPlayers(nullptr, runState.warpX, runState.warpY, false);
}

void warpPlayers(sPlayer* only, float x, float y, bool received) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  for (sPlayer* p : players) {
    if (!p || (only && p != only)) continue;
    p->setPosition(b2Vec2(x, y));
    p->teleportIn(1);
    p->returnPoint = b2Vec2(x, y);
    // The player pass enters the room at the point afresh.
    p->room = nullptr;
    p->timeInRoom = 0;
    if (!only && !received && netSession.isHost())
      netSession.queueMessage(crt::format("warp %4.2f %4.2f", x, y));
  }
  // A warp of one player leaves warpPending alone, so a warp-out of the whole group keeps running.
  if (only) {
    if (!received) netSession.queueMessage(crt::format("warpso %4.2f %4.2f %d", x, y, only->index));
    return;
  }
  runState.warpPending = false;
}

void sendPlayerDamage(const sPlayer& player) {
  // Each machine reports only its own player's hits: the peer's copy is
  // hit there too and reports it itself.
  if (!netSession.isHost() && !netSession.isClient()) return;
  if (!player.isLocal() || player.shownDamage <= 0) return;
  char line[48];
  std::snprintf(line, sizeof line, "pdmg %d %d", player.index, player.shownDamage);
  netSession.queueMessage(line);
}

namespace {
// The currency spent on energy that the last report covered.
std::int32_t energyCostReported = 0;
}  // namespace

// Sends the change since the last call: a total of 120 against a mark of 100 sends 20. The mark
// moves on every call, so no amount is sent twice.
void reportEnergyCost() {
  // Only a client reports; on the host and alone the mark follows, so that a
  // later session starts from nothing.
  const std::int32_t unreported = runMarks.currencySpentTotal - energyCostReported;
  if (netSession.isClient() && unreported != 0) sendEnergyCost(unreported);
  energyCostReported = runMarks.currencySpentTotal;
}
