#include "game/levelgen/machine_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/chunk_format.h"
#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/core/unit_kinds.h"
#include "game/fx/vfx.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/levelgen/level_passes.h"
#include "game/net/net_player_senders.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/objects/gate_rules.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/run/machine_run_values.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/world/floating_text.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
void send(const std::string& line) { netSession.queueMessage(line); }

// The co-op view of a machine: its own, or, without the binding, the one
// with the id the peers share.
NetMachine* netMachineOf(Machine& m) {
  if (netMachineView) return netMachineView(m);
  for (NetMachine* n : netWorld->machines())
    if (n->machineId() == m.machineId) return n;
  return nullptr;
}

void useMachine(Machine& m, sPlayer& p) {
  m.use(&p);
  if (m.machineKind != kMachineVoteStand || !m.used || !menuFlags.editorTestRun) return;
  // The editor learns that its chunk was beaten only from the run it asked for.
  if (menuFlags.editorReport && platform) {
    platform->reportChunkPlayed(chunkformat::kPlayedCompleted);
    menuFlags.editorReport = false;
  }
  if (requestMenuPage) requestMenuPage(88);
}

sUnit* firstMiniboss() {
  for (const RoomCell& c : roomGrid) {
    if (!c.room) continue;
    for (sUnit* u : c.room->units)
      if (u && u->isActive() && !u->dead && u->unitRank == 2) return u;
  }
  return nullptr;
}

sPlayer* playerByIndex(int index) {
  for (sPlayer* p : players)
    if (p && p->index == index) return p;
  return nullptr;
}

// The challenge modes run without the tutorial's scenes.
bool specialMode() {
  return (playMode.gameMode >= kGameModeDaily && playMode.gameMode <= kGameModeWeeklyHard) ||
         playMode.gameMode == kGameModeSeeded;
}

void refuse(sPlayer& p, int text) {
  queueSound(161);
  if (text) addWorldFloatingText(textById(text), p.x(), p.y() + 2, 4000);
}

// The character a pod stands for.
int podCharacter(int kind) {
  return kind == kMachineFirstPod ? 0 : kind == kMachineSecondPod ? 1 : kind == kMachineThirdPod ? 5 : 4;
}
// Characters 2 and 3 are the alternates of 0 and 1: their pods are theirs too.
int baseCharacter(int character) { return character == 2 || character == 3 ? character - 2 : character; }

void usePod(Charsel& pod, sPlayer& p) {
  int character = podCharacter(pod.machineKind);
  if (character <= 1 && runState.unlockFlag && p.alternateLook) character += 2;
  if (p.character == character) {
    refuse(p, 557);
    return;
  }
  const b2Vec2 at = pod.getPosition();
  queueSoundAt(205, at.x, at.y);
  // The rebuild leaves the character field to its caller; the player stays
  // at the pod. The new character's loadout and the remembered character
  // follow the change.
  p.character = character;
  p.setCharacter(character, 0, 0);
  if (ensureLoadoutItem) ensureLoadoutItem(p.index, character);
  options.setRememberedCharacter(character);
  sendCharacterTaken(p.userId);  // co-op: the peer's copy changes too
  for (auto* list : {&worldLists.machines, &worldLists.looseObjects})
    for (sObj* o : *list) {
      auto* other = o && o->kind == kObjMachine ? dynamic_cast<Charsel*>(o) : nullptr;
      if (!other || (other->machineKind != kMachineFirstPod && other->machineKind != kMachineSecondPod))
        continue;
      bool taken = false;
      for (const sPlayer* q : players)
        taken = taken || (q && baseCharacter(q->character) == podCharacter(other->machineKind));
      other->setActive(!taken, gameClocks.gameClock);
    }
  pod.use(nullptr);
}

// The host's (or a lone game's) use of the machines that a client asks for.
void activate(Machine& m, sPlayer& p) {
  if (auto* ball = m.machineKind == kMachineChoiceBall ? dynamic_cast<ChoiceBall*>(&m) : nullptr) {
    if (openChoiceMenu) openChoiceMenu(*ball, p.index);
    queueSound(576);
    return;
  }
  auto* shrine = m.machineKind == kMachineFightShrine ? dynamic_cast<FightShrine*>(&m) : nullptr;
  if (!shrine) return;
  shrine->use(&p);
  const b2Vec2 at = shrine->promptPoint();
  for (sPlayer* q : players) {
    if (!q || (q->getPosition() - at).Length() <= 5) continue;
    q->setPosition(at);
    if (netSession.isHost()) send(crt::format("warpso %4.4f %4.4f %d", at.x, at.y, q->index));
  }
  send(crt::format("ama %d %d %d %d", p.index, m.machineId, 0, 0));
}

void interact(Machine& m, sPlayer& p) {
  const int k = m.machineKind;
  if (k >= kMachineFirstPod && k <= kMachineFourthPod) {
    if (auto* pod = dynamic_cast<Charsel*>(&m)) usePod(*pod, p);
    return;
  }
  if (k == kMachineChoiceBall || k == kMachineFightShrine) {
    if (netSession.isClient())
      send(crt::format("amr %d %d", p.index, m.machineId));
    else
      activate(m, p);
    return;
  }
  if (k == kMachineMemoryIndex || k == kMachineEntropy) {
    if (netSession.isClient()) {
      refuse(p, 556);
      return;
    }
    const auto& q = m.outlinePoints;
    if (q.size() >= 3) queueSoundAt(205, (q[0].x + q[2].x) / 2, q[2].y + 1);
    m.use(&p);
    if (requestMenuPage) requestMenuPage(k == kMachineMemoryIndex ? 81 : 83);
    return;
  }
  if (k == kMachineShopTeleporter || k == kMachineVending || k == kMachineItemVending || k == kMachineToken) {
    if (k != kMachineShopTeleporter || m.promptOpen) {
      machinePayment(p, m);
      return;
    }
    const b2Vec2 to = m.warpPoint();
    p.setPosition(to);
    send(crt::format("warpr %d %d", p.index, m.machineId));
    return;
  }
  if (k == kMachineAlexia) {
    // The character machine plays its scene.
    queueSound(576);
    sceneScript.load("sample_sharp");
  }
  useMachine(m, p);
  if (k == kMachineStageSelector) {
    // The open stage selector takes the party on to the stage it offers:
    // the host (or a lone game) picks it and ends the level for everyone; a
    // client names the selector so that the host picks the same.
    if (netWorld) netWorld->exitLevel(netMachineOf(m));
    return;
  }
  requestRunStart(m);
  // The map, entropy and save-and-quit stands open their pages only where
  // the party's menus run; a client asks the host for the map, whose answer
  // opens it.
  if (netSession.isClient()) {
    if (k == kMachineCampaignShop) sendCampaignMapRequest();
    return;
  }
  if (!requestAnimatedMenuPage) return;
  if (k == kMachineCampaignShop) {
    requestAnimatedMenuPage(80, false);
    if (setMenuOwner) setMenuOwner(0);
  } else if (k == kMachineSkullShrine) {
    if (setMenuOwner) setMenuOwner(p.index == 1 ? 1 : 0);
    requestAnimatedMenuPage(83, true);
  } else if (k == kMachineSaveQuit) {
    const b2Vec2 at = m.getPosition();
    queueSoundAt(205, at.x, at.y);
    requestAnimatedMenuPage(100, false);
  }
}
}  // namespace

void touchMachine(sPlayer& p, Machine& m, const b2Fixture& touched) {
  const int k = m.machineKind;
  if (!m.isUsable() || (!p.local && k != kMachineFakeTeleporter && k != kMachineChaseGateTrigger)) return;
  m.playerAt = p.index;
  m.playerAtCharacter = p.character;
  if (k == kMachineFakeTeleporter) {
    if (!m.isAnimDone()) return;
    if (m.outlinePoints.size() >= 3) {
      const auto& q = m.outlinePoints;
      spawnExplosionFx(0, true, 8.5f, gameClocks.gameClock, (q[1].x + q[2].x) / 2, q[1].y + 2, false);
    }
    // The level's bonus chase starts once: not again while it is asked for
    // or already running, and never from a client (the host tells it).
    if (!netSession.isClient() && !levelRuleRequest.deadlineRequested &&
        currentLevel.levelStage != kLevelStageRumble) {
      levelRuleRequest.deadlineRequested = true;
      send("trige");
    }
    return;
  }
  if (k == kMachineChaseGateTrigger) {
    auto* trigger = dynamic_cast<ChaseGateTrigger*>(&m);
    if (!trigger) return;
    if (netSession.isClient())
      send(crt::format("cgater %d %d %d", p.index, m.machineId, fixtureKind(&touched)));
    else
      chaseGateActivate(*trigger, p, fixtureKind(&touched));
    return;
  }
  if (p.interactPressed) {
    p.interactPressed = false;
    interact(m, p);
  }
}

bool machinePayment(sPlayer& p, Machine& m) {
  int price = 0;
  switch (m.machineKind) {
    case kMachineVending: price = 3; break;
    case kMachineItemVending: price = 1; break;
    case kMachineShopTeleporter: price = 5; break;
    case kMachineSlotTen: price = 10; break;
    case kMachineToken:
      if (auto* token = dynamic_cast<TokenMachine*>(&m)) price = token->price();
      break;
    default: return false;
  }
  // Machines are paid from the run's currency, as pickups are.
  if (runCounters[4].value() - runMarks.currencyFloor < price) {
    queueSound(161);
    return false;
  }
  spendCurrency(price);
  const b2Vec2 at = m.promptPoint();
  // A token bought counts towards the hub's token price.
  if (m.machineKind == kMachineToken) noteTokenGained();
  if (m.machineKind == kMachineToken || m.machineKind == kMachineSlotTen)
    addWorldFloatingText(crt::wformat(m.machineKind == kMachineToken ? u"-#%d" : u"-$%d", price), p.x(),
                         p.y() + 2, 2000);
  if (m.machineKind == kMachineShopTeleporter) {
    m.closePrompt();
  } else {
    m.use(nullptr);
    if ((m.machineKind == kMachineVending || m.machineKind == kMachineItemVending) && m.used) {
      std::vector<int> items;
      m.rollSlotPayout(items);
      // The host owns the pickups: the partner hears of each one.
      for (const int id : items) {
        auto* pickup = worldLists.pickups.emplace_back<Pickup>(physicsWorld, id, at.x, at.y);
        if (netSession.isHost()) send(pickup->spawnCommand());
      }
    }
  }
  // The peer marks the machine used by the third field.
  send(crt::format("ama %d %d %d %d", p.index, m.machineId, m.used ? 1 : 0, 0));
  return true;
}

void startWarpOut(sPlayer* player, Machine* machine) {
  if (runState.warpPending || !player) return;
  levelValues.levelEventTime = gameClocks.gameClock;
  runState.warpPending = true;
  runState.warpStart = gameClocks.gameClock;
  const b2Vec2 at = player->getPosition();
  runState.warpPointX = at.x;
  runState.warpPointY = at.y;
  runState.warpPointSet = true;
  const b2Vec2 to = machine ? machine->warpPoint() : at;
  runState.warpX = to.x;
  runState.warpY = to.y;
  // Every player leaves again for this warp.
  for (sPlayer* p : players)
    if (p) p->warped = false;
}

void teleporterRule(sPlayer& p, Teleporter& pad) {
  pad.touch(p.index);
  if (pad.partner) pad.partner->touch(p.index);
  if (pad.isCoolingDown(p.index)) return;
  if (pad.flagWord & 0x20000) {
    // The exit pad never pairs: it starts the level's exit, whose sound,
    // notice and 1900 ms timer the level's end gives on the host and in a
    // lone game; a client gives them itself and asks the host for that end.
    // Nobody warps: the players stand in the level until the next one, which
    // they enter visible.
    if ((netSession.isClient() || !netWorld) && machineTeleports.exitNoticeEnd == 0) {
      queueSound(166);
      setNoticeText(textById(169));
      machineTeleports.exitNoticeEnd = gameClocks.gameClock + kExitNoticeMs;
    }
    if (netWorld) netWorld->exitLevel(nullptr);
    return;
  }
  if (!pad.partner) return;
  if (pad.flagWord & 0x10000) {
    const bool inSequence =
        std::any_of(machineTeleports.teleportArrivals.begin(), machineTeleports.teleportArrivals.end(),
                    [&](const TeleportArrival& a) { return a.playerIndex == p.index; });
    if (!inSequence)
      machineTeleports.teleportArrivals.push_back({p.index, pad.arrival, gameClocks.gameClock + 1000, false});
    return;
  }
  // The player is pulled over, not set down: the pull carries it there.
  p.startPull(p.x(), p.y(), pad.arrival.x, pad.arrival.y, false, 0);
  pad.playAnimation(6);
  pad.partner->playAnimation(6);
  queueSoundAt(159, p.x(), p.y());
}

void chaseGateActivate(ChaseGateTrigger& trigger, sPlayer& p, int value) {
  if (value == 9) trigger.enteringPlayer = p.index != 0 ? 1 : 0;
  if (!trigger.used && trigger.enteringPlayer != -1 && !trigger.chaserPlaced) {
    trigger.chaserPlaced = true;
    // The chaser is pulled up, never back.
    if (sUnit* chaser = firstMiniboss(); chaser && trigger.catchUpPoint.x > chaser->x())
      chaser->setPosition(trigger.catchUpPoint);
  }
  if (!trigger.isAnimDone()) return;
  // The lock closes the gates and wakes the chaser; the tutorial's start
  // closes them itself.
  if (specialMode() || !startMiniTutorial()) lockMinibossGates(1);
  send("minilock 1");
  const b2Vec2 at = p.getPosition();
  for (sPlayer* q : players) {
    if (!q || q == &p) continue;
    q->setPosition(at);
    if (netSession.isHost()) send(crt::format("warpso %4.4f %4.4f %d", at.x, at.y, q->index));
  }
}

void chaserContactRule(sUnit& unit) {
  if (unit.kind != kUnitRollyGiant || !unit.body) return;
  forTouchingContacts(unit.body, [](b2Contact&, b2Fixture&, b2Fixture& other) {
    if (!(fixtureCategory(&other) & 0x2000)) return;
    sObj* o = bodyObject(other.GetBody());
    auto* trigger = o && o->kind == kObjMachine ? dynamic_cast<ChaseGateTrigger*>(o) : nullptr;
    if (trigger && trigger->machineKind == kMachineChaseGateTrigger) trigger->chaserTouched = true;
  });
}

Machine* findMachine(std::int32_t machineId) {
  for (auto* list : {&worldLists.machines, &worldLists.looseObjects})
    for (sObj* o : *list) {
      auto* m = o && o->kind == kObjMachine ? dynamic_cast<Machine*>(o) : nullptr;
      if (m && m->machineId == machineId) return m;
    }
  return nullptr;
}

void answerMachineRequest(int playerIndex, std::int32_t machineId) {
  Machine* m = findMachine(machineId);
  sPlayer* p = playerByIndex(playerIndex);
  if (!m || !p || m->used) return;
  if (m->machineKind == kMachineFightShrine) activate(*m, *p);
}

void receiveChaseGateTouch(int playerIndex, int value) {
  ChaseGateTrigger* trigger = nullptr;
  for (sObj* o : worldLists.machines) {
    auto* t = o && o->kind == kObjMachine ? dynamic_cast<ChaseGateTrigger*>(o) : nullptr;
    if (t && t->machineKind == kMachineChaseGateTrigger) {
      trigger = t;
      break;
    }
  }
  sPlayer* p = playerByIndex(playerIndex);
  if (trigger && p) chaseGateActivate(*trigger, *p, value);
}

void receiveMachineUse(int playerIndex, std::int32_t machineId, int usedFlag) {
  Machine* m = findMachine(machineId);
  sPlayer* p = playerByIndex(playerIndex);
  if (!m || !p) return;
  if (m->machineKind == kMachineFightShrine) m->use(p);
  if (usedFlag != 0) m->used = true;
}

void receiveShrineEnd(std::int32_t machineId) {
  Machine* m = findMachine(machineId);
  if (auto* shrine = m && m->machineKind == kMachineFightShrine ? dynamic_cast<FightShrine*>(m) : nullptr)
    shrine->destroyRemote();
}

void receivePlayerWarp(float x, float y, int playerIndex) {
  for (sPlayer* p : players)
    if (p && p->index == playerIndex) p->setPosition(b2Vec2(x, y));
}

void showChoiceBalls(bool answer) {
  if (answer && campaign.levelBit0(currentLevel.levelNumber)) return;
  for (sObj* o : worldLists.machines) {
    auto* m = o && o->kind == kObjMachine ? dynamic_cast<Machine*>(o) : nullptr;
    if (!m || m->machineKind != kMachineChoiceBall) continue;
    m->visible = true;
    queueSound(576);  // each ball rings as it appears
  }
  if (answer) send("cbshow");
}

void placeTeleportArrivals() {
  std::erase_if(machineTeleports.teleportArrivals, [](TeleportArrival& a) {
    if (gameClocks.gameClock < a.due) return false;
    if (a.placed) return true;
    for (sPlayer* p : players)
      if (p && p->index == a.playerIndex) {
        p->setPosition(a.at);
        queueSoundAt(159, a.at.x, a.at.y);
      }
    a.placed = true;
    a.due += 1000;
    return false;
  });
  if (machineTeleports.exitNoticeEnd != 0 && gameClocks.gameClock >= machineTeleports.exitNoticeEnd) {
    machineTeleports.exitNoticeEnd = 0;
    screenState.noticeText.clear();
  }
}

bool startMiniTutorial() {
  // The run's first stage is its first level after the hub.
  if (currentLevel.levelNumber != 1 || miniTutorialComplete) return false;
  lockMinibossGates(1);
  sceneScript.load("tutorial_mini");
  return true;
}

void levelEndStep() {
  if (playMode.gameMode != kGameModeCampaign || netSession.isClient()) return;
  if (currentLevel.levelNumber > 0) campaign.markCurrentLevelBit2();
  campaign.captureRun(players);
  requestDeferredAction(6);
}
