// The player passes of the world update: the first pass with its run start,
// timer hits, going down, room changes, homing shots and queued texts; the
// familiars; the second pass, the late level checks and the game over.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "game/bosses/bosses.h"
#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/familiar.h"
#include "game/frame/game_helpers.h"
#include "game/frame/world_update.h"
#include "game/fx/particle_burst.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/levelgen/machine_rules.h"
#include "game/net/net_session.h"
#include "game/objects/fx.h"
#include "game/objects/object_services.h"
#include "game/objects/world_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_score.h"
#include "game/run/run_values.h"
#include "game/saves/saves.h"
#include "game/saves/unlock_save.h"
#include "game/world/floating_text.h"
#include "game/world/machine_request.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// Widens byte by byte without decoding, which suits plain digits. The step through unsigned char
// keeps a byte above 0x7F from being sign-extended. The text must not be null; an empty one gives
// an empty string.
std::u16string widen(const char* text) {
  std::u16string out;
  for (; *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return out;
}

// The format must take a long long and then an int, in that order, as nothing checks it against
// the arguments. A line longer than 95 characters is cut off.
void sendLine(const char* format, long long a, int b) {
  char line[96];
  std::snprintf(line, sizeof line, format, a, b);
  netSession.queueMessage(line);
}

// Gives the first match in the level's list, or null when no such machine is in state 1, so
// callers have to test the result.
Machine* findWarpMachine() {
  for (Machine* m : levelMachines())
    if (m->typeId == 180 && m->machineKind == kMachineChallengeTeleporter && m->state == 1) return m;
  return nullptr;
}

bool bossPiece(int id) { return id >= 389 && id <= 406; }

// The first target a homing shot or a familiar may go for.
struct Target {
  bool found = false;
  b2Vec2 point{0, 0};
  std::int32_t id = 0;
  // Starts above every reach used below, the longest being 26, so the first target within reach is
  // taken and later ones must be nearer.
  float best = 200;
};

// Units of rank 3 count only during the boss fight and the rumble. The flag goes straight to
// isListedKind: homing shots pass false, familiars their owner's alternateLook.
bool countsAsTarget(const sUnit& u, bool flag) {
  if (u.isListedKind(flag)) return false;
  if (u.unitRank == 3 && currentLevel.levelStage != kLevelStageBossFight &&
      currentLevel.levelStage != kLevelStageRumble)
    return false;
  return u.isActive();
}

// Fires at most one shot every 400 ms while the stock lasts. The stock and the timer change only
// after a target is found, so a player with nothing in reach loses neither.
void runHomingShot(sPlayer& p) {
  if (p.homingShots <= 0 || !(gameClocks.gameClock > p.lastHomingShot + 400)) return;
  Target t;
  const b2Vec2 at = p.getPosition();
  for (Room* r : levelRoomState.roomBlock)
    for (sUnit* u : r->units) {
      if (!u || !countsAsTarget(*u, false)) continue;
      const b2Vec2 aim = u->getAimPoint(at.x, at.y);
      const float d = b2Distance(aim, at);
      // The distance tests come first, so the sight test is made only for a unit that would become
      // the nearest so far.
      if (d < (u->kind == 150 ? 14.0f : 8.0f) && d < t.best && p.canSee(aim.x, aim.y)) {
        t.found = true, t.point = aim, t.best = d;
      }
    }
  // Enemy shots compete with the units through the same best distance, so a shot is chosen only
  // when it is nearer than the unit already found.
  for (const sBullet* s : enemyShots) {
    if (!s || s->dead) continue;
    const b2Vec2 aim = s->getPosition();
    const float d = b2Distance(aim, at);
    if (d < 8 && d < t.best && p.canSee(aim.x, aim.y)) t.found = true, t.point = aim, t.best = d;
  }
  if (!t.found) return;
  const int n = --p.homingShots;
  p.lastHomingShot = gameClocks.gameClock;
  auto ownedShot = std::make_unique<sBullet>(physicsWorld, &p, 173, p.index, 0, gameClocks.gameClock);
  sBullet* shot = ownedShot.get();
  shot->angle = 90;
  // Fans successive shots out to alternate sides by the stock left. With n = 0, j is 0 and the
  // angle 90 degrees; n = 1 gives -1 and 60, n = 2 gives 1 and 120, n = 3 gives -2 and 30.
  const int j = n % 2 == 0 ? (n + 1) / 2 : -((n + 1) / 2);
  const double a = (90 + 30 * j) * M_PI / 180;
  const b2Vec2 start(at.x + static_cast<float>(2 * std::cos(a)),
                     at.y + static_cast<float>(2 * std::sin(a) + 2));
  shot->setPosition(start);
  const b2Vec2 toward = t.point - start;
  // A target lying exactly on the start point leaves no direction to normalize, so the shot then
  // keeps the velocity it was made with.
  if (toward.LengthSquared() > 0) shot->setVelocity(50 * normalize(toward));
  shot->faceVelocity();
  // The list takes ownership here; the raw pointer stays good for the spawn message, which is
  // built after position, velocity and facing are set.
  worldLists.playerShots.push_back(std::move(ownedShot));
  netSession.queueMessage(shot->spawnCommand());
  queueSharedSound(SoundRequest(135, at.x, at.y), true);
}

void goDown(sPlayer& p) {
  // Cleared first on both ways out. Left set, it would bring the player down again on the next
  // pass, even after a save item had been used.
  p.forcedDown = false;
  // A save item replaces the whole fall: no knock-out, no bursts, no message and no revive.
  if (p.hasSaveItem()) {
    p.useSaveItem();
    return;
  }
  p.knockOut();
  const b2Vec2 at = p.body ? p.body->GetPosition() : p.getPosition();
  ParticleBurstList::startDeathBursts(at.x, at.y + 1);
  if (!netSession.isClient()) {
    char line[32];
    std::snprintf(line, sizeof line, "kp %d", p.index);
    netSession.queueMessage(line);
  }
  // A revive needs at least two entries in the player list and is placed by the side that is not a
  // client; without a next boss room none is made.
  if (players.size() >= 2 && !netSession.isClient())
    if (Revive* revive = placeReviveAfterBossRoom(p.room)) netSession.queueMessage(revive->spawnCommand());
}

// Rooms are found on a grid of cells 30 wide and 24 high. Rounding down instead of cutting off
// keeps x = -1 in column -1 and out of column 0. Over filler or outside any room, p.room stays the
// last real room and its time stands still.
void changeRoom(sPlayer& p) {
  const b2Vec2 at = p.getPosition();
  Room* here = getRoom(static_cast<int>(std::floor(at.x / 30)), static_cast<int>(std::floor(at.y / 24)));
  if (here && here->kind == kRoomFiller) here = nullptr;
  if (here && here != p.room) {
    p.room = here;
    p.timeInRoom = 0;
    here->visited = true;
    if (currentLevel.themeNumber == 14 && here->chunkId == kLevelEndPiece)
      pickupDisplay.show(961, p.isInBossPiece(), 0, "");
    if (p.mapItem) {
      // Walks the room and a ring one cell wide around it, then marks the ring without its
      // corners. For a 1 by 1 room at column 5, row 3 that is (4,3), (6,3), (5,2) and (5,4).
      for (int c = here->column - 1; c <= here->column + here->width; ++c)
        for (int r = here->row - 1; r <= here->row + here->height; ++r) {
          const bool edge = c == here->column - 1 || c == here->column + here->width || r == here->row - 1 ||
                            r == here->row + here->height;
          const bool corner = (c == here->column - 1 || c == here->column + here->width) &&
                              (r == here->row - 1 || r == here->row + here->height);
          if (edge && !corner)
            if (Room* n = getRoom(c, r)) n->visited = true;
        }
    }
  } else if (here) {
    p.timeInRoom += gameClocks.frameStep;
    // Two opened gates are needed for the boss, but one is enough in the boss rush.
    const bool gatesOpen = runState.bossGatesOpened >= 2 ||
                           (runState.bossGatesOpened == 1 && playMode.gameMode == kGameModeBossRush);
    if (bossPiece(here->chunkId) &&
        (currentLevel.levelStage == kLevelStagePlay ||
         currentLevel.levelStage == kLevelStageChallengeEnded) &&
        gatesOpen) {
      // A client only asks for the change and keeps its own stage, so it asks again each pass
      // until that stage moves on. Otherwise the stage is set here, which makes the condition
      // above fail from the next pass.
      if (netSession.isClient()) {
        netSession.queueMessage("gsr 6");
      } else {
        currentLevel.levelStage = kLevelStageBossIntro;
        gameClocks.stageClock = gameClocks.gameClock + 500;
        levelValues.bossTransitionTime = gameClocks.stageClock;
        char line[64];
        std::snprintf(line, sizeof line, "gs %d %4.4f", kLevelStageBossIntro, gameClocks.stageClock);
        netSession.queueMessage(line);
      }
      pauseAllSounds(true);
    }
  }
  // A player without a room gives -1, which ends in pitch mode 0 like any ordinary room.
  const int kind = p.room ? p.room->kind : -1;
  SoundSystem::pitchMode = kind == 14 ? 1 : kind == 16 ? 2 : 0;
}

// While p stands in a boss piece, each remote player outside pieces 389 to 407 is named in a line
// with p's index. With p in 395, a partner in 120 is named and one in 407 is not; a partner with
// no room counts as 0, so outside. The line is repeated each pass until the partner is in.
void pullPartners(const sPlayer& p) {
  if (!p.room) return;
  const int id = p.room->chunkId;
  for (const sPlayer* other : players) {
    if (!other || other->local) continue;
    const int theirs = other->room ? other->room->chunkId : 0;
    const bool outside = !(theirs >= 389 && theirs <= 407);
    const bool ask = (id == kBossSequenceSecondPiece && theirs != kBossSequenceSecondPiece && outside) ||
                     (bossPiece(id) && outside);
    if (!ask) continue;
    char line[48];
    std::snprintf(line, sizeof line, "tptm %d %d", other->index, p.index);
    netSession.queueMessage(line);
  }
}

// Stacks the texts upwards from one unit above the player's head, half a unit apart: the third one
// (i = 2) stands 2 units above the top. The queue and the raise are cleared at the end, so a raise
// serves one batch.
void showQueuedTexts(sPlayer& p) {
  const float top = (p.body ? p.body->GetPosition().y : p.y()) + p.height / 2 + (p.textRaise ? 2.0f : 0.0f);
  for (std::size_t i = 0; i < p.queuedTexts.size(); ++i) {
    const sPlayer::QueuedText& q = p.queuedTexts[i];
    const float y = top + 0.5f * static_cast<float>(i) + 1;
    if (q.worldText) {
      addWorldFloatingText(q.text, p.x(), y, 4000);
    } else {
      pendingUnitTexts.emplace_back(p.x(), y, 4000.0f, textByKey(q.key), q.colour, 2);
    }
  }
  p.queuedTexts.clear();
  p.textRaise = false;
}
}  // namespace

// Returns null when the player has no room or no boss room follows. The loose objects own the
// revive and the room lists it too; the caller sends the spawn message.
Revive* placeReviveAfterBossRoom(Room* downedIn) {
  Room* revivalRoom = downedIn ? downedIn->nextBossRoom() : nullptr;
  if (!revivalRoom) return nullptr;
  // The room's start point is its revive point: where a player comes into
  // the room, or the chunk's RESURRECT or PLAYERSPAWN marker.
  const float rx = revivalRoom->startPoint.x, ry = revivalRoom->startPoint.y;
  // The four points run down the left side, along the foot and up the right: 2 wide and 6 high,
  // standing on the start point.
  auto* revive = worldLists.looseObjects.push_back(std::make_unique<Revive>(
      physicsWorld, 1, false,
      std::vector<b2Vec2>{{rx - 1, ry + 6}, {rx - 1, ry}, {rx + 1, ry}, {rx + 1, ry + 6}}));
  revive->machineId = 9001;
  revivalRoom->addObject(revive, 1);
  revivalRoom->addObject(revive, 5);
  return revive;
}

// Takes each player through a fixed order: arrival, update, timer hit, costs, refills, going down,
// room, familiars, shots, texts. Later steps read what earlier ones set, so moving one changes the
// result of the same frame. The count of living players it leaves is what checkGameOver reads.
void runFirstPlayerPass(bool timerExpired) {
  bool teleportedIn = false;
  worldPass.livingPresentPlayers = 0;
  for (std::size_t index = 0; index < players.size(); ++index) {
    sPlayer* pp = players[index];
    if (!pp) continue;
    sPlayer& p = *pp;
    if (gameClocks.gameClock > gameClocks.runStartClock + 1000) {
      if (gameGlobals.teleportInPending) {
        p.teleportIn(1);
        queueSound(currentLevel.levelNumber > 0 ? 118 : 117);
        teleportedIn = true;
        if (!netSession.isHost() && !netSession.isClient() && currentLevel.levelNumber >= 2 &&
            playMode.gameMode < kGameModeDaily)
          runSave.remove(false);
      } else if (gameClocks.gameClock > gameClocks.runStartClock + 4000 && !p.visible && p.status != 9 &&
                 p.status != 10 && !sceneScript.sceneActive) {
        p.visible = true;
      }
      if (p.teleportOutroPending && gameClocks.gameClock > p.teleportOutroTime) {
        p.teleportOutroPending = false;
        addScreenShake(3);
        queueSound(341);
        if (p.character == 1) p.playAnimationByName("teleportoutro");
      }
    }
    if (netSession.isHost() || netSession.isClient()) p.checkDelayedTeleportIn();
    // The update may change the pending swap, so the earlier value is kept; it is also the value
    // the message carries. Only the first player in the list is watched.
    const int swapBefore = p.pendingSwapCharacter;
    p.update(gameClocks.gameClock);
    if (index == 0 && p.pendingSwapCharacter != swapBefore) {
      sendLine("cc %lld %d", static_cast<long long>(p.userId), swapBefore);
      sendPlayerStatus();
    }
    if (p.local && (p.character == 1 || p.character == 4))
      if (const int cue = p.takeVoiceCue(); cue && !muteVoicesOption()) queueSound(cue <= 6 ? 89 + cue : 96);
    if (timerExpired && p.isActive()) {
      p.applyHit(options.instantDeath ? 99999000 : 1000, p.local, false, false);
      p.hitFacing = p.facing;
      // playHurtSound comes after this, so the number has to be in place before it; the rumble
      // stage swaps it for 202 below.
      hurtSound = 220;
      const b2Vec2 at = (p.body ? p.body->GetPosition() : p.getPosition()) + b2Vec2(0, p.textHeight);
      char number[32];
      std::snprintf(number, sizeof number, "%d", p.shownDamage);
      // shownDamage is read after applyHit, so the text shows that hit; with instant death a fixed
      // text stands in for the number.
      pendingUnitTexts.emplace_back(at.x, at.y, 1000.0f, options.instantDeath ? textById(530) : widen(number),
                                    1, 2);
      sendPlayerDamage(p);
      if (currentLevel.levelStage != kLevelStageRumble) {
        p.effectRequests |= 0x10;  // the hit's effect on the player, at its draw
      } else {
        hurtSound = 202;
      }
      p.playHurtSound();
    }
    if ((p.status == 11 || p.status == 14) && p.body && p.body->IsEnabled()) p.body->SetEnabled(false);
    if (p.channelling) {
      // The kind's value is a cost per second, and each point of reduction takes off one percent.
      // A value of 3000 with a 20 ms frame and a reduction of 10 costs 3000 * 20 / 1000 * 0.9 =
      // 54. Fractions are cut off when the energy is spent.
      const double cost = static_cast<double>(sBullet::kindValueB(p.channelKind)) * gameClocks.frameStep /
                          1000 * (1 - 0.01 * p.energyCostReduction);
      if (static_cast<double>(p.energy) >= cost) {
        p.spendEnergy(static_cast<std::int64_t>(cost));
      } else {
        // Too little energy ends the channel and this player's tornado children with it; other
        // players' shots are told apart by ownerId.
        p.channelling = false;
        for (sBullet* b : worldLists.playerShots)
          if (b && b->isTornadoChild() && b->ownerId == p.index) b->die(4);
      }
    }
    // Stands after the timer hit and the channel cost and before the check for going down, so the
    // refill undoes both in time. A forced fall still happens.
    if (options.invulnerable && playMode.gameMode < kGameModeDaily) {
      p.hp = p.maxHp;
      p.energy = p.maxEnergy;
    }
    if (p.pickupPull) {
      for (Pickup* pickup : worldLists.pickups) {
        if (!pickup || itemCategory(pickup->itemId) != 0) continue;
        const b2Vec2 d = p.getPosition() - pickup->getPosition();
        // A pickup exactly at the player has no direction to normalize and is passed over, like
        // those more than 12 units away.
        if (d.Length() > 12 || d.LengthSquared() == 0) continue;
        const b2Vec2 dir = normalize(d) + b2Vec2(0, 1);
        // Adds to the velocity in proportion to the frame time, with an upward part that lifts the
        // pickup on its way. The pull lasts one pass, as the flag is cleared below.
        pickup->setVelocity(pickup->velocity() + static_cast<float>(gameClocks.frameStep / 50) * dir);
      }
      p.pickupPull = false;
    }
    if (p.warpRequest && gameClocks.gameClock > p.warpRequestTime + 2000) {
      if (Machine* m = findWarpMachine(); m && p.local) startWarpOut(&p, m);
      // Dropped whether or not a machine was found, so a late machine does not answer an old
      // request.
      p.warpRequest = false;
    }
    // Health and shield must both be gone, and a client does not decide that by itself; forcedDown
    // works on every side.
    if (p.isActive() && ((p.hp <= 0 && p.shield <= 0 && !netSession.isClient()) || p.forcedDown)) goDown(p);
    p.tickMeters(gameClocks.frameStep);
    // Familiars and homing shots search the room block for targets, so it is extended before they
    // run; likewise the room change comes before pullPartners reads p.room.
    extendRoomBlock(p);
    changeRoom(p);
    pullPartners(p);
    runFamiliars(p);
    runHomingShot(p);
    showQueuedTexts(p);
    // Counted last, so a player who went down in this pass is judged by the new state.
    if (p.isAlive() && p.secondVisible) ++worldPass.livingPresentPlayers;
  }
  // Cleared after the loop, since clearing it at the first player would leave the others without
  // their arrival.
  if (teleportedIn) gameGlobals.teleportInPending = false;
}

void runSecondPlayerPass() {
  for (sPlayer* p : players) {
    if (!p) continue;
    // A stun pulse gives the units of the room block status 3 for 3000 ms, but spares rank 3 until
    // the boss fight stage is reached.
    if (p->checkStunPulse() && p->stunPulse) {
      queueSound(133);
      for (Room* r : levelRoomState.roomBlock)
        for (sUnit* u : r->units)
          if (u && (u->unitRank != 3 || currentLevel.levelStage >= kLevelStageBossFight))
            u->setStatus(3, 3000);
    }
    // Sent only when the status changed. The three counters at the end belong to the run, so they
    // are the same in every player's line.
    if (p->statusChanged()) {
      char line[200];
      std::snprintf(line, sizeof line, "pe %lld %lld %lld %lld %lld %lld %d %d %d",
                    static_cast<long long>(p->userId), static_cast<long long>(p->hp),
                    static_cast<long long>(p->energy), static_cast<long long>(p->maxHp),
                    static_cast<long long>(p->maxEnergy), static_cast<long long>(p->shield),
                    runCounters[4].value(), runCounters[5].value(), runCounters[2].value());
      netSession.queueMessage(line);
    }
  }
}

void runLateChecks() {
  if (currentLevel.levelNumber == 8 && currentLevel.levelStage == kLevelStageBossFight &&
      runState.movementFlag && gameClocks.gameClock >= bossStageTimes.bossFightStart + 60000 &&
      runCourse.runStageNumber == 2) {
    // Dropping the flag makes the unlock happen once; it must still be set 60 seconds into the
    // fight to get here.
    runState.movementFlag = false;
    unlockAchievement("ACH_MOVELIKE", 0);
  }
  if (currentLevel.levelStage == kLevelStageRumble &&
      gameClocks.gameClock >= bossStageTimes.bossFightStart + 500) {
    // Tenths of a second since the last rumble, scaled by the frame time. 3000 ms with a 20 ms
    // frame give 30 * 20 / 16.67, cut to 35. Once that reaches the threshold the shake is 3.5,
    // with 10 as its limit before scaling.
    const double e = std::floor((gameClocks.gameClock - bossStageTimes.bossFightStart) / 100);
    const auto v = static_cast<long long>(e * gameClocks.frameStep / static_cast<double>(16.67f));
    if (v >= bossStageTimes.rumbleThreshold) {
      queueSound(197);
      pendingScreenShake += std::min(static_cast<double>(v) / 10, 10.0) * options.screenShakeScale;
      // In this stage the fight's start serves as the time of the last rumble. A new threshold of
      // 0 still waits the 500 ms tested above.
      bossStageTimes.bossFightStart = gameClocks.gameClock;
      bossStageTimes.rumbleThreshold = crt::rand() % 100;
    }
  }
  if (runState.warpPointSet) {
    const int cx = static_cast<int>(std::floor(runState.warpPointX / 30));
    const int cy = static_cast<int>(std::floor(runState.warpPointY / 24));
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        // Adds the rooms of the 3 by 3 cells around the warp point. The search of the block keeps
        // a room already in it from being added twice.
        Room* r = getRoom(cx + dx, cy + dy);
        if (r && r->kind != kRoomFiller &&
            std::find(levelRoomState.roomBlock.begin(), levelRoomState.roomBlock.end(), r) ==
                levelRoomState.roomBlock.end())
          levelRoomState.roomBlock.push_back(r);
      }
  }
  if (netSession.isClient() && !processedIds.empty()) {
    for (const int id : processedIds) {
      char line[32];
      std::snprintf(line, sizeof line, "procw %d", id);
      netSession.queueMessage(line);
    }
    // Emptied after sending, so each id is reported once; when this is not a client the list is
    // left alone.
    processedIds.clear();
  }
  if (machineRequestCancel) {
    machineRequest.clear();
    machineRequestCancel = false;
  }
}

// Relies on the count of the first player pass, so it must run after it. gameOverFlag is set at
// once and keeps the rest from running again while it stays set.
void checkGameOver() {
  if (worldPass.livingPresentPlayers > 0 || currentLevel.gameOverFlag || currentLevel.levelTransition) return;
  currentLevel.gameOverFlag = true;
  currentLevel.levelLive = false;
  worldPass.gameOverTime = gameClocks.gameClock;
  // Handles for which stopSound returns false stay in the list.
  std::erase_if(worldQueues.worldSoundHandles, [](std::int32_t h) { return stopSound(h); });
  if (playMode.gameMode == kGameModeCampaign && !netSession.isClient()) {
    campaign.captureRun(players);
    requestDeferredAction(6);
  }
  // In this mode the level is only marked for a retry and a running challenge is closed as failed.
  // The early return skips the score line, the unlock notice and the record below.
  if (isGameMode4Flagged()) {
    if (levelChallenge.active && !levelChallenge.ended) {
      levelChallenge.resultTime = gameClocks.gameClock;
      levelChallenge.failed = levelChallenge.ended = true;
      checkChallengeFailed();
    }
    runState.retryFlag = true;
    runState.retryLevel = currentLevel.levelNumber;
    return;
  }
  const sPlayer* first = players.empty() ? nullptr : players.front();
  sendLevelUpdate(currentLevel.levelNumber, runScore.value(), static_cast<int>(gameClocks.runClock / 1000), 0,
                  first ? first->character : 0, runState.coop ? 1 : 0, 0);
  if (playMode.gameMode == kGameModeDailyHard) clearSkulls();
  if (playMode.gameMode <= kGameModeCasual && !runState.coop && !runRules.runParty.character5 &&
      !runRules.runParty.character4) {
    // Only one notice is given, the first missing unlock winning. Level 3 without the first gives
    // 2; level 5 with the first but without the second gives 4.
    if (currentLevel.levelNumber > 2 && !lastRunResult.unlocksOwned[0]) {
      runState.unlockNotice = 2;
    } else if (currentLevel.levelNumber > 4 && !lastRunResult.unlocksOwned[1]) {
      runState.unlockNotice = 4;
    }
  }
  if (first && first->room) {
    const int chunk = first->room->chunkId == 389 ? kBossSequenceSecondPiece : first->room->chunkId;
    // Up to 100 random picks look for a seen item that is not excluded. With nothing seen, or only
    // excluded picks, it stays 0.
    int item = 0;
    if (!first->itemsSeen.empty())
      for (int tries = 0; tries < 100; ++tries) {
        const int candidate =
            first->itemsSeen[static_cast<std::size_t>(crt::rand()) % first->itemsSeen.size()];
        if (!itemExcluded(candidate)) {
          item = candidate;
          break;
        }
      }
    // The record of the run is kept with the unlocks, written with their save.
    const int c = first->character;
    // Other characters write a record of zeros, which replaces whatever entry was there.
    if (c == 0 || c == 1 || c == 4 || c == 5) {
      unlockState.levelEntry.set(gameGlobals.difficulty, c, item, chunk);
    } else {
      unlockState.levelEntry.set(0, 0, 0, 0);
    }
  }
}

// The type decides the branch: 1, 3, 4 and 8 go for enemies, 2 and 9 fetch pickups and later drop
// their own, 7 dashes around its owner and fires in a ring. Target searches use the room block, so
// the block must be up to date before this call.
void runFamiliars(sPlayer& owner) {
  const double now = gameClocks.gameClock;
  for (Familiar* f : owner.familiars) {
    if (!f) continue;
    const b2Vec2 at = f->getPosition(), home = owner.getPosition();
    const auto steer = [&](b2Vec2 point, float gain, float pull) {
      // Halves the old velocity and adds gain * (pull + n) towards the point. With gain 0.2, pull
      // 10 and 10 units to go that adds 4. Keeping n at 1 or more avoids a division by zero and
      // softens the last unit.
      const b2Vec2 d = point - f->getPosition();
      const float n = std::max(d.Length(), 1.0f);
      f->setVelocity(0.5f * f->velocity() + gain * (pull + n) / n * d);
    };
    const float speedBonus = static_cast<float>(familiarRateItems);
    const int t = f->type;
    if (t == 1 || t == 3 || t == 4 || t == 8) {
      const bool stageOk = (currentLevel.levelStage >= kLevelStagePlay &&
                            currentLevel.levelStage <= kLevelStageChallengeEnded) ||
                           currentLevel.levelStage == kLevelStageBossFight ||
                           currentLevel.levelStage == kLevelStageBossDefeated ||
                           currentLevel.levelStage == kLevelStageRumble;
      if (currentLevel.levelLive && stageOk && !(now - owner.spawnTime < 500) && owner.isActive() &&
          owner.room && owner.room->chunkId != kBossSequenceSecondPiece) {
        Target target;
        // Type 4 measures from itself alone and reaches 8. The others reach 20 from themselves or
        // their owner, whichever is nearer, and units of kind 150 may be 6 farther off.
        const float range = t == 4 ? 8.0f : 20.0f;
        for (Room* r : levelRoomState.roomBlock)
          for (sUnit* u : r->units) {
            if (!u || !countsAsTarget(*u, owner.alternateLook)) continue;
            const b2Vec2 aim = u->getAimPoint(home.x, home.y);
            float d = b2Distance(aim, at);
            if (t != 4) d = std::min(d, b2Distance(aim, home));
            const float reach = range + (u->kind == 150 ? 6.0f : 0.0f);
            if (!(d < std::min(reach, target.best))) continue;
            // Type 8 needs no line of sight: its target must lie within 1 unit of its own height,
            // or be a break wall with an aim point up to 4.5 above it.
            const bool sees = t == 8 ? (std::fabs(at.y - aim.y) <= 1 ||
                                        (u->kind == kUnitBreakWall && aim.y >= at.y && aim.y <= at.y + 4.5f))
                                     : f->canSee(aim.x, aim.y);
            if (!sees) continue;
            target.found = true, target.point = aim, target.id = u->unitNumber, target.best = d;
          }
        if (target.found) {
          if (t == 3 && !f->locked && f->getActionTime() < now && target.best <= 10) {
            // The number is kept instead of a pointer, because the unit may be gone by the next
            // pass; it is looked up afresh while the hunt lasts.
            f->targetId = target.id;
            f->hunting = f->locked = true;
            f->playAnimation(11);
          } else {
            f->think(target.point.x, target.point.y, now);
            const int code = f->act(target.point.x, target.point.y, now);
            // The tiny lift keeps the vector from being zero when the target is exactly at the
            // familiar.
            const b2Vec2 dir = normalize(target.point - at + b2Vec2(0, 1e-6f));
            const auto shotDamage = [&](sBullet& b) {
              // Both damage fields get the raised value. A base of 100 with retakeCount 2 and
              // damageBonus 1 becomes 100 * 2 * 1.25 = 250.
              b.kindDamage = b.attackPower =
                  static_cast<std::int64_t>(static_cast<double>(b.kindDamage) * (1 + 0.5 * f->retakeCount) *
                                            (1 + 0.25 * owner.damageBonus));
            };
            if (code == 18) {
              auto ownedB = std::make_unique<sBullet>(physicsWorld, &owner, 232, owner.index, 0, now);
              sBullet* b = ownedB.get();
              b->setPosition(at);
              b->setVelocity(10 * (1 + 0.2f * static_cast<float>(f->retakeCount)) * dir);
              b->faceVelocity();
              shotDamage(*b);
              worldLists.playerShots.push_back(std::move(ownedB));
              netSession.queueMessage(b->spawnCommand());
              // It turns toward its shot.
              f->angle = static_cast<float>(std::atan2(dir.y, dir.x) * 180 / M_PI);
              queueSharedSound(SoundRequest(135, at.x, at.y), true);
            } else if (code == 19) {
              const int L = f->retakeCount;
              // The fan spans 60 degrees and holds L + 3 shots. L = 0 gives -30, 0 and 30; L = 1
              // shifts by half a step of 20 and gives -30, -10, 10 and 30; L = 2 gives five shots
              // 15 apart.
              const double h = L % 2 ? 0.5 : 0.0, s = 30.0 / ((L + 2) / 2.0);
              for (int i = -((L + 1) / 2 + 1); i <= L / 2 + 1; ++i) {
                const double a = (i + h) * s * M_PI / 180;
                const b2Vec2 d(static_cast<float>(dir.x * std::cos(a) - dir.y * std::sin(a)),
                               static_cast<float>(dir.x * std::sin(a) + dir.y * std::cos(a)));
                auto ownedB = std::make_unique<sBullet>(physicsWorld, &owner, 247, owner.index, 0, now);
                sBullet* b = ownedB.get();
                b->setPosition(at);
                b->setVelocity(8 * d);
                b->faceVelocity();
                shotDamage(*b);
                worldLists.playerShots.push_back(std::move(ownedB));
                netSession.queueMessage(b->spawnCommand());
                queueSharedSound(SoundRequest(135, at.x, at.y), true);
              }
            } else if (code == 20) {
              auto ownedB = std::make_unique<sBullet>(physicsWorld, &owner, 242, owner.index, 0, now);
              sBullet* b = ownedB.get();
              b->behind = true;
              // A fixed damage that neither the familiar's level nor the owner's bonus changes.
              // The shot gets no velocity here and starts at the aim offset.
              b->kindDamage = b->attackPower = 999900;
              b->setPosition(at + f->aimOffset);
              worldLists.playerShots.push_back(std::move(ownedB));
              netSession.queueMessage(b->spawnCommand());
              worldQueues.delayedEvents.push_back(queueDelayedHitMarker(now + 500, 1));
              queueSharedSound(SoundRequest(239, home.x, home.y), true);
            }
          }
        }
        // The hunt and the way back run only while the familiars may fight.
        if (t == 3 && f->locked) {
          // The hunt ends when the unit is gone, inactive or more than 30 away. The familiar then
          // steers home and unlocks only when close, with a second's wait before the next hunt.
          sUnit* prey = findUnitById(f->targetId);
          if (prey && prey->isActive() && b2Distance(prey->getPosition(), at) <= 30) {
            steer(prey->getAimPoint(home.x, home.y), 0.3f, 10 * (1 + 0.5f * speedBonus));
          } else if (b2Distance(home, at) <= 1.5f * (1 + 0.5f * speedBonus)) {
            f->locked = f->hunting = false;
            f->setActionTime(now + 1000);
            f->playAnimation(1);
            f->setVelocity(b2Vec2(0, 0));
          } else {
            steer(home, 0.3f, 10 * (1 + 0.5f * speedBonus));
          }
        }
      }
    } else if ((t == 2 || t == 9) && !f->done) {
      if (!f->released) {
        if (!f->hunting && !f->locked && (t == 2 || f->charge < f->maxCharge)) {
          float best = 200;
          for (Pickup* pickup : worldLists.pickups) {
            const int id = pickup->itemId;
            // Type 2 looks for items 5 and 6, type 9 for items 1 and 2, the nearest within 20
            // units.
            if (!(t == 2 ? (id == 5 || id == 6) : (id == 1 || id == 2))) continue;
            const float d = b2Distance(pickup->getPosition(), at);
            if (d < std::min(20.0f, best)) {
              best = d;
              f->targetId = pickup->pickupId;
              f->hunting = f->locked = true;
            }
          }
          if (f->hunting && t == 2) f->playAnimation(f->alternateLook ? 25 : 2);
        } else {
          Pickup* prey = nullptr;
          if (f->hunting)
            for (Pickup* pickup : worldLists.pickups)
              if (pickup->pickupId == f->targetId) prey = pickup;
          if (prey && b2Distance(prey->getPosition(), at) <= 30 && f->charge < f->maxCharge) {
            steer(prey->getPosition(), 0.2f, 10);
          } else {
            // The chase is over but locked stays set until the familiar is within 1.5 units of its
            // owner, so it looks for nothing new on the way back.
            f->hunting = false;
            if (b2Distance(home, at) <= 1.5f) {
              f->locked = false;
              if (t == 2) f->playAnimation(f->alternateLook ? 26 : 6);
            } else {
              steer(home, 0.2f, 10);
            }
          }
        }
      }
      // Health in whole thousandths, so about a quarter or less: 2500 of 10000 gives 250 and
      // counts. The test of maxHp guards the division.
      const bool lowHealth = owner.maxHp > 0 && owner.hp * 1000 / owner.maxHp < 251;
      if (!f->locked && f->isCharged() && (t != 9 || lowHealth)) {
        // The release takes two steps. One pass starts the animation and notes the time; a later
        // one, when the animation or the wait is over, sets done and drops the items, so they fall
        // once.
        if (!f->released) {
          f->playAnimation(f->alternateLook ? 28 : 4);
          f->released = true;
          f->releaseTime = now;
          queueSharedSound(SoundRequest(240, at.x, at.y), true);
        } else if ((f->drawable && f->drawable->currentAnimation(0) == 86) || f->releaseDone()) {
          f->done = true;
          queueSharedSound(SoundRequest(241, at.x, at.y), true);
          const float y = at.y + f->height;
          const auto drop = [&](int id, float x) {
            // An id of 0 stands for no item, so nothing is made or sent for it.
            if (!id) return;
            auto* pickup = worldLists.pickups.emplace_back<Pickup>(physicsWorld, id, x, y);
            netSession.queueMessage(pickup->spawnCommand());
          };
          if (t == 2) {
            drop(itemPool.pickRandom(4, crt::rand()), at.x - 1);
            drop(itemPool.pickRandom(4, crt::rand()), at.x + 1);
          } else {
            // One item for every two charges, so a charge of 5 drops 2, each up to a quarter unit
            // to either side.
            for (int i = 0; i < f->charge / 2; ++i)
              drop(1, at.x + static_cast<float>(crt::rand() % 21) / 40 - 0.25f);
          }
        }
      }
    } else if (t == 7) {
      const b2Vec2 guardHome = home + b2Vec2(0, owner.eyeOffset().y);
      f->locked = true;
      const b2Vec2 d = guardHome - at;
      const bool stageOk =
          (currentLevel.levelStage >= kLevelStagePlay &&
           currentLevel.levelStage <= kLevelStageChallengeEnded) ||
          (currentLevel.levelStage >= kLevelStageBossFight && currentLevel.levelStage <= kLevelStageRumble);
      // Left more than 30 behind, it is set down at its owner's eye height and waits a second
      // before acting.
      if (d.Length() > 30) {
        f->setPosition(guardHome);
        f->setActionTime(now + 1000);
        f->setVelocity(b2Vec2(0, 0));
      } else if (f->getActionTime() < now && currentLevel.levelLive && stageOk && owner.room &&
                 owner.room->chunkId != kBossSequenceSecondPiece) {
        // Each retake takes 10 percent off the 2000 ms, down to a quarter at the least, and rate
        // items divide the rest. Three retakes and one item give 2000 * 0.7 / 1.3, about 1077 ms.
        f->setActionTime(now + 2000 * std::max(0.25, 1 - 0.1 * f->retakeCount) / (1 + 0.3 * speedBonus));
        f->playAnimation(2);
        queueSharedSound(SoundRequest(136, at.x, at.y), true);
        // Dashes along one axis only, the one with the greater distance, towards the owner. The
        // speed is that distance plus 4, so it moves even when it is already there.
        if (std::fabs(d.x) >= std::fabs(d.y)) {
          const float dirX = home.x < at.x ? -1.0f : 1.0f;
          if (f->body) f->body->SetLinearVelocity(b2Vec2(dirX * (std::fabs(d.x) + 4), 0));
          f->angle = dirX < 0 ? -180.0f : 0.0f;
        } else {
          const float dirY = guardHome.y < at.y ? -1.0f : 1.0f;
          if (f->body) f->body->SetLinearVelocity(b2Vec2(0, dirY * (std::fabs(d.y) + 4)));
          f->angle = dirY < 0 ? -90.0f : 90.0f;
        }
        const int shots = f->retakeCount >= 3 ? 8 : 4;
        for (int i = 0; i < shots; ++i) {
          // The first four shots go out at 0, 90, 180 and 270 degrees; from the third retake four
          // more fill the diagonals, starting at 45.
          const double a = (i < 4 ? i * 90 : 45 + (i - 4) * 90) * M_PI / 180;
          auto ownedB = std::make_unique<sBullet>(physicsWorld, &owner, 197, 0, 0, now);
          sBullet* b = ownedB.get();
          b->setPosition(at);
          b->setVelocity(b2Vec2(static_cast<float>(20 * std::cos(a)), static_cast<float>(20 * std::sin(a))));
          b->kindDamage = b->attackPower =
              static_cast<std::int64_t>(static_cast<double>(b->kindDamage) * (1 + 0.5 * f->retakeCount) *
                                        (1 + 0.25 * owner.damageBonus));
          worldLists.playerShots.push_back(std::move(ownedB));
          netSession.queueMessage(b->spawnCommand());
        }
      } else if (f->body) {
        const b2Vec2 v = f->body->GetLinearVelocity();
        // Between dashes it loses 10 units of speed per second, 0.2 in a 20 ms frame, and stops at
        // 0 without turning round. The test for speed above 0 keeps the division sound.
        const float speed = v.Length(),
                    slower = std::max(0.0f, speed - static_cast<float>(gameClocks.frameStep * 10 / 1000));
        if (speed > 0) f->body->SetLinearVelocity((slower / speed) * v);
      }
    }
    // Asked last and for every type, so a return overrides whatever place the steps above gave the
    // familiar.
    if (f->takeReturn()) {
      f->playAnimation(2);
      f->setPosition(owner.getPosition());
    }
  }
}

// The entries in at are indices into powerList, not powers themselves. Only the first weapon slot
// is sent.
std::string loadoutLine(const sPlayer& p) {
  char line[160];
  // The three power slots are what the player's own HUD shows in them.
  const auto at = p.powerSlotEntries();
  std::snprintf(line, sizeof line, "ccw %lld %d %d %d %d %lld %lld", static_cast<long long>(p.userId),
                p.weaponSlots[0], p.powerList[at[0]], p.powerList[at[1]], p.powerList[at[2]],
                static_cast<long long>(p.maxHp), static_cast<long long>(p.maxEnergy));
  return line;
}

// Sends the loadout of the first local player and stops; without a local player nothing is sent.
void sendPlayerStatus() {
  for (const sPlayer* p : players)
    if (p && p->isLocal()) {
      netSession.queueMessage(loadoutLine(*p));
      return;
    }
}
