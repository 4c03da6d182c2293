/*
 * Decides when the level's arena doors open or close and what touching a force wall or the endgame
 * zone does. Each pass of activatebossgate gathers the players' contacts into bossGatePush. A
 * client reports its pushing to the host and opens a gate only on a request stored by
 * readBossGateOpen; otherwise the gate opens once enough players push, and a host also waits for
 * its peers and sends the line first. Both ways end in openPushedBossGate, which prefers the
 * remembered gate, so that gate must be stored before the call. The remaining functions set whole
 * groups of gates at once.
 */
#include "game/objects/gate_rules.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/core/unit_kinds.h"
#include "game/level/level_services.h"
#include "game/level/spawn_entries.h"
#include "game/net/net_session.h"
#include "game/objects/boss_gate.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// The player fixtures whose touch counts: the solid body and the feet.
bool countsForBarriers(const b2Fixture& own) {
  const int k = fixtureKind(&own);
  return k == 1 || k == 3;
}

// Challenge gates (kind 32 and up) take part only in the level's early stages.
bool gateConsidered(const BossGate& g) {
  return g.spawnKind < kEntryChallengeGate || currentLevel.levelStage < kLevelStageChallengeEnded;
}

// A gate without an outline counts as standing at x 0.
float firstX(const BossGate& g) { return g.outline.empty() ? 0 : g.outline.front().x; }

// A null match accepts every considered gate. Of two gates at the same x the first one visited
// wins, since only a smaller x replaces it.
BossGate* leftmost(bool (*match)(const BossGate&, std::int32_t, std::int32_t), std::int32_t kind,
                   std::int32_t param) {
  BossGate* best = nullptr;
  forEachBossGate([&](BossGate& g) {
    if (!gateConsidered(g) || (match && !match(g, kind, param))) return;
    if (!best || firstX(g) < firstX(*best)) best = &g;
  });
  return best;
}

bool sameGate(const BossGate& g, std::int32_t kind, std::int32_t param) {
  return g.spawnKind == kind && g.gateParam == param;
}

// Status 15 is the one openPushedBossGate gives to every player, so under it they do not count as
// pushing another gate.
bool pushBlocked(const sPlayer& p) { return p.status == 15 || p.status == 16 || p.status == 17; }
}  // namespace

bool openPushedBossGate(std::int32_t kind, std::int32_t param) {
  BossGate* gate = bossGatePush.pushed;
  if (!gate) gate = leftmost(&sameGate, kind, param);
  if (!gate) gate = leftmost(nullptr, 0, 0);
  if (!gate) {
    logLine("ERROR: no BossGate found when activatebossgate called");
    return false;
  }
  // BossGate::open returns true only for the first opening, so opening the same gate again does
  // not raise the count.
  if (gate->open(gameClocks.gameClock)) ++runState.bossGatesOpened;
  if (gate->spawnKind < kEntryChallengeGate && gate->gateParam != 0) SoundSystem::stopMusic();
  for (sPlayer* p : players)
    if (p) p->setStatus(15, 1500);
  if (isSkullActive(7) && !bossGatePush.skullSoundPlayed) {
    bossGatePush.skullSoundPlayed = true;
    queueSound(221);
  }
  return true;
}

void readBossGateOpen(std::int32_t kind, std::int32_t param) {
  bossGatePush.openRequested = true;
  bossGatePush.requestedKind = kind;
  bossGatePush.requestedParam = param;
}

void receiveMinibossLock(int value) {
  lockMinibossGates(value);
  if (value == 0 && currentLevel.themeNumber == 6) {
    musicProgress.levelProgress = 3;
    musicProgress.levelProgressChanged = true;
  }
}

void activatebossgate() {
  int pushers = 0, required = 0;
  BossGate* pushed = nullptr;
  // A client reports its own players' pushing (all of its living ones, under
  // the first one's number); the host counts every player.
  int localPushers = 0, localRequired = 0;
  const sPlayer* localPusher = nullptr;
  BossGate* localPushed = nullptr;
  for (sPlayer* pp : players) {
    if (!pp) continue;
    sPlayer& p = *pp;
    if (p.isAlive() && p.isActive()) {
      ++required;
      if (p.local) ++localRequired;
    }
    BossGate* pushing = nullptr;
    forTouchingContacts(p.body, [&](b2Contact&, b2Fixture& own, b2Fixture& other) {
      sObj* o = bodyObject(other.GetBody());
      auto* gate =
          o && o->kind == kObjBossGate && (o->motionFlags & 0x1) ? dynamic_cast<BossGate*>(o) : nullptr;
      if (!gate) return;
      if (gate->opened) {
        // An opened gate is never a pushed one. Touching it only lets it shut again, which
        // closeBehind refuses for the first 3000 ms.
        gate->closeBehind();
        return;
      }
      if (pushBlocked(p) || fixtureKind(&own) == 15) return;
      pushing = gate;
    });
    if (!pushing) continue;
    pushed = pushing;
    // A player who is not active can still name the gate but does not count towards opening it.
    if (!p.isActive()) continue;
    ++pushers;
    if (!p.local) continue;
    ++localPushers;
    if (!localPusher) {
      localPusher = &p;
      localPushed = pushing;
    }
  }
  if (netSession.isClient()) {
    // The gate a "bo" opens first is the one this machine's player pushes.
    bossGatePush.pushed = localPushed;
    if (bossGatePush.openRequested) {
      bossGatePush.openRequested = false;
      openPushedBossGate(bossGatePush.requestedKind, bossGatePush.requestedParam);
    }
    char line[32];
    if (localPusher && localPushers >= localRequired) {
      // While the pushing lasts, the report is repeated at most once in 1000 ms.
      if (gameClocks.gameClock - bossGatePush.reportTime >= 1000) {
        std::snprintf(line, sizeof line, "br %d 1", localPusher->index);
        netSession.queueMessage(line);
        bossGatePush.reportTime = gameClocks.gameClock;
      }
      bossGatePush.reported = true;
      bossGatePush.reportedPlayer = localPusher->index;
    } else if (bossGatePush.reported) {
      // Uses the stored number, because by now there may be no local pusher left to ask.
      std::snprintf(line, sizeof line, "br %d 0", bossGatePush.reportedPlayer);
      netSession.queueMessage(line);
      bossGatePush.reported = false;
      // Set far back so that the next push is reported at once, without waiting out the rest of
      // the second.
      bossGatePush.reportTime = -1e9;
    }
    return;
  }
  bossGatePush.pushed = pushed;
  // At least one pusher is needed. Without the max, an inactive player's touch with nobody living
  // and active would compare 0 with 0 and open the gate.
  if (!pushed || pushers < std::max(required, 1)) return;
  // The host opens only once every peer has reported its players at a gate.
  if (netSession.isHost() && !netSession.allPeersAtBossGate()) return;
  if (netSession.isHost()) {
    char line[48];
    std::snprintf(line, sizeof line, "bo %d %d", pushed->spawnKind, pushed->gateParam);
    netSession.queueMessage(line);
  }
  openPushedBossGate(pushed->spawnKind, pushed->gateParam);
}

void touchBarriers(sPlayer& p) {
  if (!p.isActive()) return;
  forTouchingContacts(p.body, [&](b2Contact&, b2Fixture& own, b2Fixture& other) {
    if (!countsForBarriers(own)) return;
    sObj* o = bodyObject(other.GetBody());
    if (!o) return;
    if (o->kind == kObjForceWall) {
      auto* wall = dynamic_cast<ForceWall*>(o);
      // The wall refuses a second hit by the same player within 1000 ms, which limits the text as
      // well. The text is one of ids 542 to 546.
      if (wall && wall->addHitEffect(p.index, p.x(), p.y())) {
        const std::u16string& text = textById(542 + crt::rand() % 5);
        // Words, not a number: shown even when damage numbers are hidden.
        worldLists.worldTexts.add(p.x(), p.y() + p.eyeOffset().y, text, 1, false, 0, 0, 0, 0, 1000);
      }
    } else if (o->kind == kObjEndgame) {
      auto* zone = dynamic_cast<Endgame*>(o);
      if (zone && zone->trigger()) endRun(0);
    }
  });
}

void lockMinibossGates(int value) {
  // The gates leave the list only when they go; copy it against changes.
  const std::vector<MinibossGate*> gates = minibossGates;
  for (MinibossGate* g : gates) {
    // A gate already in the wanted state ignores the call, but the waking below runs on every
    // lock.
    if (value != 0)
      g->close(gameClocks.gameClock);
    else
      g->open(gameClocks.gameClock);
  }
  // The lock wakes the level's mini-bosses.
  if (value != 0)
    for (const RoomCell& cell : roomGrid)
      if (cell.room)
        for (sUnit* u : cell.room->units)
          if (u && u->isActive() && u->hp > 0 && u->unitRank == 2) u->activate();
}

void openEntranceGates() {
  // Also drops the pointer to a gate of the level before and lets the skull sound play once more.
  bossGatePush = {};
  // The count is of this level's boss gates: the boss piece waits for its own level's.
  runState.bossGatesOpened = 0;
  forEachBossGate([](BossGate& g) {
    // Opened directly and not through openPushedBossGate, so the entrance does not add to
    // bossGatesOpened.
    if (g.spawnKind == kEntryBossGate && g.gateParam == 0) g.open(gameClocks.gameClock);
  });
}

void openDefeatedBossGates() {
  forEachBossGate([](BossGate& g) {
    // State 4 is the open animation.
    if (g.motionFlags & 0x40000) openGateForGood(g, 4);
  });
}
