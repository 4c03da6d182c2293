/*
 * Turns one spawn entry of a level piece into the live object it stands for. buildObject derives a
 * flag word from the entry's kind, drops the kinds a client does not build, then tries
 * teleporters, decorations, a switch over the kinds and last a plain polygon. Objects built here
 * are owned by a level-wide list, while rooms get raw pointers in numbered lists, so most paths
 * also work with a null room. Some kinds build nothing and only set points or zones on the room or
 * level. Results also depend on shared run state such as level number, game mode, active skulls,
 * stage records and slotStreak, which must be set before entries are built.
 */
#include "game/levelgen/object_pass.h"

#include <cmath>
#include <memory>
#include <utility>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/math_util.h"
#include "game/core/stage_records.h"
#include "game/level/bonus_marks.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/level/room_queries.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/shops.h"
#include "game/objects/blocks.h"
#include "game/objects/boss_gate.h"
#include "game/objects/object_services.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/run/level_kinds.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/run/unlock_queries.h"
#include "game/saves/campaign.h"
#include "game/saves/unlock_save.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

// Kinds without a row get 0, and several rows share a word. buildObject itself tests three bits:
// 0x10000000 sends an entry to the Teleporter branch, 0x10000 picks the teleporter's number there,
// and 0x100000 marks a foreground polygon. Changing a row can therefore move a kind to another
// branch as well as change the flags its object receives.
std::uint32_t kindFlagWord(std::int32_t kind) {
  switch (kind) {
    case 1:
    case 23:
    case 25:
    case 30: return 0x00000001;
    case 2:
    case 32: return 0x00040001;
    case 3:
    case 56:
    case 379: return 0x01000000;
    case 5: return 0x10000000;
    case 12: return 0x10060000;
    case 17: return 0x10020200;
    case 20: return 0x10050000;
    case 27: return 0x00000100;
    case 28: return 0x00000200;
    case 31:
    case 33: return 0x00040000;
    case 38: return 0x40000001;
    case 39:
    case 40: return 0x80000000;
    case 41: return 0x00000008;
    case 42: return 0x00000040;
    case 43: return 0x00000002;
    case 44: return 0x20000000;
    case 59: return 0x02000000;
    case 60: return 0x00004000;
    case 61: return 0x00400000;
    case 83: return 0x04000000;
    case 398:
    case 399:
    case 400:
    case 401: return 0x00100000;
    case 402: return 0x00200000;
    default: return 0;
  }
}

namespace {
// The level list, then list 1 of the room (and list 5 with `five`).
template <class T>
T* standard(WorldLists& go, Room* room, std::unique_ptr<T> owned, bool five = false) {
  // Ownership passes to the level list first; the returned raw pointer is what the room lists and
  // the caller use. With no room the object still exists in the level, and `five` has no effect.
  T* o = go.machines.push_back(std::move(owned));
  if (!room) return o;
  room->addObject(o, 1);
  if (five) room->addObject(o, 5);
  return o;
}
// The level list and one room list.
template <class T>
T* listed(WorldLists& go, Room* room, std::unique_ptr<T> owned, int list) {
  T* o = go.machines.push_back(std::move(owned));
  if (room) room->addObject(o, list);
  return o;
}

TilePoint midpoint(const TilePoint& a, const TilePoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The sum is compared unsigned, so a negative one wraps to a huge number and fails. At level 6 a
// `p` of 2 gives 8 and passes, while 3 gives 9 and fails. A `p` of 1 passes at every level, in
// every mode and with skull 15 active.
bool underStageLimit(std::int32_t p) {
  return (static_cast<unsigned>(currentLevel.levelNumber + p) <= 8u && !isGameMode6to9() &&
          !isSkullActive(15)) ||
         p == 1;
}

// The chance slot of a "MAYBESLOT" entry: the machine kind it picks, nothing
// for kMachineItemVending.
void buildChanceSlot(const SpawnEntry& e, std::uint32_t flag, Room* room, WorldLists& go, bool clientBuild) {
  // Leaving before the draw means this skull also keeps the level's random sequence and slotStreak
  // untouched.
  if (isSkullActive(8)) return;
  int c = currentLevel.levelNumber != 1 ? kMachineItemVending : kMachineVendingPick;
  const int r = drawLevelRandom() % 1000;
  // `w` is the width of the slot machine band in a draw from 0 to 999. With slotStreak 0 it is
  // 350: 0-399 picks vending, 400-749 a slot machine, 750-899 the blood or vending choice, and
  // 900-999 keeps the default. With slotStreak 1 it is 600, so every draw from 400 up is a slot
  // machine. Campaign and boss rush get an empty band.
  const int w = playMode.gameMode == kGameModeCampaign || playMode.gameMode == kGameModeBossRush
                    ? 0
                    : slotStreak * 250 + 350;
  if (r < 400)
    c = kMachineVendingPick;
  else if (r < 400 + w)
    c = kMachineSlot;
  else if (r < 550 + w)
    c = countUnlockedRange() >= 15 || isGameMode6to9or11() ? kMachineBloodVending : kMachineVendingPick;
  // The order of these overrides decides who wins. Level 1 turns a slot machine into vending,
  // guaranteedShops then forces a slot machine even there, and campaign and boss rush finally turn
  // any slot machine into the kind that builds nothing.
  if (currentLevel.levelNumber == 1 && c == kMachineSlot) c = kMachineVendingPick;
  if (runValues.guaranteedShops) c = kMachineSlot;
  if ((playMode.gameMode == kGameModeCampaign || playMode.gameMode == kGameModeBossRush) && c == kMachineSlot)
    c = kMachineItemVending;
  // The streak follows the final pick and not what gets built: a vending pick that skull 1
  // suppresses below still lengthens it. Level 1 and campaign levels leave it alone.
  if (currentLevel.levelNumber > 1 && playMode.gameMode != kGameModeCampaign)
    slotStreak = c == kMachineSlot ? 0 : slotStreak + 1;
  std::unique_ptr<Machine> m;
  if (c == kMachineSlotTen || c == kMachineSlot) {
    m = std::make_unique<SlotMachine>(physicsWorld, c,
                                      e.isObject ? outlineVectors(e) : std::vector<b2Vec2>{});
    m->remote = clientBuild;
  } else if (c == kMachineBloodVending) {
    // Skull 1 holds back only the vending kinds; blood vending and slot machines are still built.
    m = makeMachine(flag, kMachineBloodVending, clientBuild, e);
  } else if ((c == kMachineVending || c == kMachineVendingPick) && !isSkullActive(1)) {
    m = makeMachine(flag, c, clientBuild, e);
  }
  if (m) standard(go, room, std::move(m));
}

// The current campaign slot, or null outside 0-2 without a log line: the
// population logs a bad slot once itself.
CampaignSlot* quietCampaignSlot() {
  const int s = campaign.currentSlot;
  return s >= 0 && s <= 2 ? &campaign.slots[static_cast<std::size_t>(s)] : nullptr;
}

// The next-level teleporter: open (49) or shut (50).
void buildNextLevelTeleporter(const SpawnEntry& e, std::uint32_t flag, Room* room, WorldLists& go,
                              bool clientBuild) {
  const std::int32_t p = e.param;
  CampaignSlot* slot = playMode.gameMode == kGameModeCampaign ? quietCampaignSlot() : nullptr;
  // The second way in lets a `p` of 2 stay open at level 8 and beyond, where the stage limit
  // refuses it, but only on the first loop with skull 13 active.
  bool open = underStageLimit(p) ||
              (p == 2 && isSkullActive(13) && runValues.runLoopCount == 0 && currentLevel.levelNumber >= 8);
  // Campaign narrows the result further: with a levelCount of 3, a `p` of 3 stays open and 4 is
  // shut. A missing slot shuts it, and so does a negative `p`, which is huge once read unsigned.
  if (open && playMode.gameMode == kGameModeCampaign)
    open = slot && static_cast<unsigned>(p) <= static_cast<unsigned>(slot->levelCount);
  // This must come after the campaign test, since it reopens what that test shut: at level 0 every
  // such teleporter is open unless directStartFlag is set.
  if (currentLevel.levelNumber == 0 && !directStartFlag) open = true;
  Machine* m = standard(
      go, room, makeMachine(flag, open ? kMachineStageSelector : kMachineStageUnknown, clientBuild, e));
  if (!open) return;
  if (playMode.gameMode != kGameModeCampaign) {
    m->setLabelFromStageText();
    return;
  }
  const int s = m->stageCount();
  // Choices count from 1 and the slot's levels from 0, so choice 3 reads levels[2]; 0 and 1 both
  // read levels[0].
  const std::size_t i = s > 1 ? static_cast<std::size_t>(s - 1) : 0;
  // The slot can still be null here, because level 0 opens the teleporter without asking for one.
  if (currentLevel.levelNumber != 0 || !slot || i >= slot->levels.size()) return;
  const CampaignLevel& r = slot->levels[i];
  m->setStageIcons(r.theme, r.generationValue);
  if (r.flags & 4) m->openPrompt();
}

// The two posts of a bolt pair: the second one distance `value` away in
// the direction `channel` (degrees).
void buildBoltPair(SpawnEntry e, Room* room, WorldLists& go) {
  // The beam is drawn a segment a unit: a chunk's distance is held to a
  // beam the level can draw.
  constexpr int kMaxBoltPairDistance = 100;
  // The test is written as a negated `<=` so that NaN, which fails every comparison, is cut as
  // well. A distance of exactly 100 is kept, and -250 becomes -100, so the sign and with it the
  // side of the second post survive.
  if (!(std::fabs(e.value) <= kMaxBoltPairDistance)) {
    const float cut = std::signbit(e.value) ? -kMaxBoltPairDistance : kMaxBoltPairDistance;
    logLine(
        crt::format("bolt pair distance %g cut to %d", static_cast<double>(e.value), static_cast<int>(cut)));
    e.value = cut;
  }
  // Both posts are built from the same entry: the first with this word at 1, the second after the
  // rotated offset has been added to the words.
  std::int32_t* words = entryShiftWords(e);
  words[0] = 1;
  listed(go, room, std::make_unique<BoltPair>(1, e), 5);
  // A negative direction turns the other way round (read unsigned it would
  // land near 2^32 degrees, a direction of its own).
  MathUtil::Vec2 v = MathUtil::rotate(static_cast<float>(e.channel), e.value, 0);
  // Without this a tiny negative offset would move the post a whole unit: 1 + -0.3 is 0.7, which
  // truncates to 0, while zeroing it keeps the word at 1.
  if (std::fabs(v.x) < 0.5f) v.x = 0;
  words = entryShiftWords(e);
  words[0] = truncateToInt(static_cast<float>(words[0]) + v.x);
  words[1] = truncateToInt(static_cast<float>(words[1]) + v.y);
  auto* second = listed(go, room, std::make_unique<BoltPair>(1, e), 5);
  // setup runs on the second post only, once both are in the lists. The shared id advances last,
  // so this function leaves it unchanged while the two posts are made.
  second->setup();
  ++nextBoltPairId;
}

}  // namespace

// The gaps matter: buildObject asks this before its switch, so a kind let in here never reaches
// its own case. 151, for example, is left out and is built as an ECCrystal.
bool isDecorationKind(std::int32_t k) {
  return k == 87 || (k >= 94 && k <= 100) || (k >= 104 && k <= 150) || (k >= 152 && k <= 220) ||
         (k >= 224 && k <= 353);
}

// The entry is taken by value, so the cases that rewrite its kind, period or distance change only
// this copy. The order of the tests is part of the behaviour, as the first one that matches
// returns.
void buildObject(SpawnEntry e, Room* room, WorldLists& go, bool clientBuild, bool coopHost,
                 std::vector<EnemySpawn>& enemyEntries) {
  // Both values are read before any case edits the entry. An entry of kind 29 is rewritten to 30
  // below, yet its gate still gets the flag word of 29, which is 0.
  const std::uint32_t flag = kindFlagWord(e.kind);
  const std::int32_t k = e.kind;
  // A client leaves here before any side effect of these kinds: no chance slot draw, no change to
  // slotStreak, no bonus or challenge mark and no room exit from this pass.
  if (clientBuild) {
    switch (k) {
      case 70:
      case 16:
      case 6:
      case 7:
      case 8:
      case 9:
      case 54:
      case 22:
      case 29:
      case 53: return;
      default: break;
    }
  }
  // Kinds 5, 12, 17 and 20 carry this bit. Only 20, with 0x10050000, also has 0x10000 and gets 23;
  // the others get 22.
  if (flag & 0x10000000) {
    standard(go, room, std::make_unique<Teleporter>(flag, e.param, flag & 0x10000 ? 23 : 22, 0, e));
    return;
  }
  if (isDecorationKind(k)) {
    buildDecoration(e, room, go);
    return;
  }
  switch (k) {
    case 29: e.kind = 30; [[fallthrough]];
    case 30:
    case 31:
    case 32:
    case 33: standard(go, room, std::make_unique<BossGate>(flag, e)); return;
    case 34:
      // Only the first entry of this kind is built while the mark stands. Kind 35 neither reads
      // nor sets it.
      if (placementValues.minibossGatePlaced) return;
      placementValues.minibossGatePlaced = true;
      standard(go, room, std::make_unique<MinibossGate>(flag, e));
      return;
    case 35: {
      auto gate = std::make_unique<MinibossGate>(flag, e);
      gate->close(0);
      standard(go, room, std::move(gate));
      if (e.outline.size() >= 2) {
        // Both positions are offsets from the outline's second point: at x 40 the rider track goes
        // to 41, in that level kind only, and the shop's gate point to 38. A shorter outline still
        // builds the gate but leaves these values as they were.
        const TilePoint p1 = e.outline[1];
        if (levelValues.levelKind == kLevelKindVazazidor) riderTrackX = p1.x + 1;
        shopState.defGatePoint = {p1.x - 2, p1.y};
        shopState.defGateMet = true;
      }
      return;
    }
    case 37:
      standard(go, room, std::make_unique<ChaseGateTrigger>(flag, kMachineChaseGateTrigger, clientBuild, e));
      return;
    case 397:
      if (room) room->setCameraZone(e.outline, e.value);
      return;
    case 36: standard(go, room, std::make_unique<CombatGate>(flag, e)); return;
    case 84: {
      // Points 0 and 2 are read, opposite corners when a rectangle is walked in order, so their
      // midpoint is its centre. Shorter outlines build nothing.
      if (e.outline.size() < 3) return;
      const TilePoint c = midpoint(e.outline[0], e.outline[2]);
      listed(go, room, std::make_unique<TutorialPrompt>(c.x, c.y, e.param),
             e.param == 6 || e.param == 9 ? 5 : 1);
      return;
    }
    case 85:
      if (room && e.outline.size() >= 2)
        room->protoItemAnchor = {(e.outline[1].x + e.outline[0].x) / 2, e.outline[0].y};
      return;
    case 86: standard(go, room, std::make_unique<ProtoScreen>(e)); return;
    case 64: standard(go, room, std::make_unique<LinearPlatform>(0, e)); return;
    case 65: standard(go, room, std::make_unique<LinearPlatform>(0x40000000, e)); return;
    case 66: standard(go, room, std::make_unique<LinearPlatform>(0x20, e)); return;
    case 362: {
      const int direction = crt::rand() % 2 != 0 ? 1 : 0;
      standard(go, room, std::make_unique<LogPlatform>(direction, 1, e), true);
      return;
    }
    case 360: standard(go, room, std::make_unique<GearPlatform>(e.flag2, 1, e), true); return;
    case 361: standard(go, room, std::make_unique<GearPlatform>(e.flag2, 0x1000000, e), true); return;
    case 363:
    case 364:
      // The draw keeps the sequence of the level's random numbers.
      (void)crt::rand();
      standard(go, room, std::make_unique<PendulumPlatform>(k == 363 ? 1 : 0x1000000, e), true);
      return;
    case 80:
      // The longer period applies as soon as a second player is in the list, so the players must
      // be there before this entry is built.
      if (go.players.size() > 1) e.period += 1000.0;
      standard(go, room, std::make_unique<DonutLift>(flag, e));
      return;
    case 81: listed(go, room, std::make_unique<PhaseBlock>(flag, e), 5); return;
    case 82: standard(go, room, std::make_unique<PathBlock>(flag, e)); return;
    case 355: standard(go, room, std::make_unique<StrikeBlock>(0, e)); return;
    case 366: standard(go, room, std::make_unique<StrikeBlock>(1, e)); return;
    case 354: listed(go, room, std::make_unique<StrikeActivator>(0, e), 5); return;
    case 367: listed(go, room, std::make_unique<StrikeActivator>(1, e), 5); return;
    case 358: standard(go, room, std::make_unique<StrikeActivator>(2, e)); return;
    case 365: standard(go, room, std::make_unique<FaithBlock>(flag, e)); return;
    case 368: standard(go, room, std::make_unique<Reflector>(e)); return;
    case 369: standard(go, room, std::make_unique<ArrowPlatform>(1, e)); return;
    case 370: standard(go, room, std::make_unique<LaserPlatform>(1, e)); return;
    case 27: standard(go, room, std::make_unique<Belt>(0, flag, e)); return;
    case 28: standard(go, room, std::make_unique<Belt>(1, flag, e)); return;
    case 357: standard(go, room, std::make_unique<WindLauncher>(flag, e)); return;
    case 55:
    case 56: standard(go, room, std::make_unique<Statplat>(flag, e)); return;
    case 356: listed(go, room, std::make_unique<CloudAura>(1, e), 2); return;
    case 359:
      if (room) listed(go, room, std::make_unique<Upwind>(room), 1);
      return;
    case 92: standard(go, room, std::make_unique<WindPlat>(1, e), true); return;
    case 93: buildBoltPair(std::move(e), room, go); return;
    case 45: {
      const std::int32_t p = e.param;
      // A statue obeys the same limit as the next-level teleporter: at level 8 a param of 2 builds
      // none, while 1 still does.
      if (!underStageLimit(p)) return;
      auto* statue = listed(go, room, std::make_unique<Statue>(e), 2);
      // The modifier comes from the stage record of the statue's own choice, so the stage records
      // must be filled in before this pass.
      statue->setModifier(runStages.stageRecords[statue->choiceSlot()].stageId);
      return;
    }
    case 90:
    case 91: {
      auto* track = go.machines.push_back(std::make_unique<TrackPlat>(1, k == 91, e));
      if (room) {
        room->registerTrackPlatform(track, track->trackNumber, track->startNode, track->startPosition);
        room->addObject(track, 1);
      }
      return;
    }
    case 67:
      if (!isSkullActive(1)) standard(go, room, makeMachine(flag, kMachineVending, clientBuild, e));
      return;
    // These kinds return explicitly; falling out of the switch would build a polygon for any of
    // them whose entry has isObject set.
    case 68:
    case 387:
    case 371: return;
    case 70: buildChanceSlot(e, flag, room, go, clientBuild); return;
    case 71: standard(go, room, makeMachine(flag, kMachineCampaignShop, clientBuild, e)); return;
    case 72:
      // Plain vending needs both a range count under 15 and a mode below kGameModeDaily; failing
      // either one gives blood vending.
      standard(
          go, room,
          makeMachine(flag,
                      countUnlockedRange() < 15 && playMode.gameMode < kGameModeDaily ? kMachineVending
                                                                                      : kMachineBloodVending,
                      clientBuild, e));
      return;
    case 73: standard(go, room, std::make_unique<TokenMachine>(flag, kMachineToken, clientBuild, e)); return;
    case 74:
      if (undevelopedMachineSwitch)
        standard(go, room, makeMachine(flag, kMachineUndeveloped, clientBuild, e));
      return;
    case 75:
    case 76:
      // Where the mode's memoria bank has something to spend, or an upgrade
      // was bought in either mode.
      if (getMemoria() > 0 || anyUpgradeAvailable())
        standard(go, room,
                 std::make_unique<MemoryIndex>(flag, k == 75 ? kMachineMemoryIndex : kMachineEntropy, e));
      return;
    case 380:
    case 381:
    case 382:
    case 383:
    case 384:
    case 385: {
      static constexpr int kKinds[] = {kMachineDaily,      kMachineDailyHard, kMachineWeekly,
                                       kMachineWeeklyHard, kMachineBossRush,  kMachineSeed};
      // The table is indexed by the kind's distance from 380, so its order must match the case
      // labels: 382 takes entry 2, kMachineWeekly.
      standard(go, room, makeMachine(flag, kKinds[k - 380], false, e));
      return;
    }
    case 6:
      // In this one room kind the entry builds the same machine as kind 9. A null room takes the
      // shop branch.
      if (room && room->kind == kRoomSidePathC)
        standard(go, room, makeMachine(flag, kMachineProtoTeleporter, clientBuild, e));
      else
        standard(go, room, std::make_unique<ShopTeleporter>(flag, kMachineShopTeleporter, clientBuild, e));
      return;
    case 9: standard(go, room, makeMachine(flag, kMachineProtoTeleporter, clientBuild, e)); return;
    case 7:
      standard(go, room, makeMachine(flag, kMachineChallengeTeleporter, clientBuild, e));
      placementValues.challengeTeleporterPlaced = true;
      return;
    case 8: {
      Machine* m = standard(go, room, makeMachine(flag, kMachineBonusTeleporter, clientBuild, e));
      levelMarks.bonusMarksMade = true;
      // A param of 2 also makes the machine the room's way out, with the exit 2 units to its left:
      // a machine at x 50 puts it at 48.
      if (e.param == 2 && room) {
        const b2Vec2 p = m->getPosition();
        room->exit = {p.x - 2, p.y};
        room->exitSet = room->exitValid = true;
      }
      return;
    }
    case 377:
      if (room) room->setRespawnPoint(e);
      return;
    case 48:
      if (room) room->setCorpsePoint(e);
      return;
    case 58:
      // Without a room even the level's start point stays unset, although that call does not use
      // the room.
      if (!room) return;
      setLevelStartPoint(e);
      room->setRespawnPoint(e);
      return;
    case 49: setFinaleStartX(e); return;
    case 50: setFinaleEndX(e); return;
    case 51:
      if (room) room->setRoomCentre(e);
      return;
    case 386: {
      Machine* m = standard(go, room, makeMachine(flag, kMachineCoopSetup, clientBuild, e));
      int local = 0;
      for (const sPlayer* pl : go.players) local += pl && pl->isLocal() ? 1 : 0;
      if (local > 1) m->refreshLabel(1);
      return;
    }
    case 13: standard(go, room, makeMachine(flag, kMachineLevelTeleporter, clientBuild, e)); return;
    case 14: standard(go, room, makeMachine(flag, kMachineCasualTeleporter, clientBuild, e)); return;
    case 15: standard(go, room, makeMachine(flag, kMachineDefiantTeleporter, clientBuild, e)); return;
    case 57: standard(go, room, makeMachine(flag, kMachineToHub, clientBuild, e)); return;
    case 16: buildNextLevelTeleporter(e, flag, room, go, clientBuild); return;
    case 21:
      standard(go, room, std::make_unique<FakeTeleporter>(flag, kMachineFakeTeleporter, clientBuild, e));
      return;
    case 391: listed(go, room, std::make_unique<Gasflame>(e), 5); return;
    case 372:
    case 374: {
      // In campaign these pods exist only while the slot's playerCount is 0, and an out-of-range
      // slot builds none. Other modes skip the test.
      if (playMode.gameMode == kGameModeCampaign) {
        const CampaignSlot* slot = quietCampaignSlot();
        if (!slot || slot->playerCount != 0) return;
      }
      auto* pod = standard(go, room, std::make_unique<Charsel>(flag, k == 372 ? 41 : 42, e), true);
      // Only kind 372 is set here: it ends up inactive if any player already has character 2, and
      // active otherwise. Null players are skipped.
      if (k == 372 && podAutoActivateSwitch) {
        bool anyTwo = false;
        for (const sPlayer* pl : go.players) anyTwo |= pl && pl->character == 2;
        pod->setActive(!anyTwo, gameClocks.gameClock);
      }
      return;
    }
    case 373: standard(go, room, std::make_unique<Charsel>(flag, kMachineStasisPod, e), true); return;
    case 375: standard(go, room, std::make_unique<Charsel>(flag, kMachineThirdPod, e), true); return;
    case 376: standard(go, room, std::make_unique<Charsel>(flag, kMachineFourthPod, e), true); return;
    case 22: {
      auto* shrine = go.machines.push_back(std::make_unique<FightShrine>(flag, kMachineFightShrine, e));
      if (room) {
        room->addObject(shrine, 1);
        shrine->room = room;
      }
      // The shrine is given the address of the caller's enemy list, after its room has been set;
      // with no room that field is left untouched here.
      shrine->captureSpawns(&enemyEntries);
      return;
    }
    case 378: standard(go, room, makeMachine(flag, kMachineLeaderboard, clientBuild, e)); return;
    case 379: standard(go, room, std::make_unique<Lava>(flag, e), true); return;
    case 151: standard(go, room, std::make_unique<ECCrystal>(flag, e)); return;
    case 46:
    case 47: standard(go, room, std::make_unique<ForceWall>(k == 47, e)); return;
    // This one joins the level list only, even when a room is given.
    case 52: go.machines.push_back(std::make_unique<Endgame>(e)); return;
    case 53:
      // A co-op host gets no pod of this kind, and a client was already turned away by the filter
      // at the top.
      if (coopHost) return;
      standard(go, room, std::make_unique<Charsel>(flag, kMachineSaveQuit, e), true);
      return;
    case 54: standard(go, room, makeMachine(flag, kMachineLightUp, clientBuild, e)); return;
    default: break;
  }
  // What reaches this point has no case of its own. It becomes a polygon only if the entry is
  // marked as an object or its kind has the foreground bit, as 398 to 401 do.
  if (!e.isObject && !(flag & 0x100000)) return;
  auto owned = std::make_unique<sPolygon>(flag, e);
  // The raw pointer is kept because `owned` may be moved away before the room needs the object.
  // Exactly one of the two lists ends up owning it, chosen by the foreground bit.
  sPolygon* polygon = owned.get();
  // A foreground piece joins its list after the room's.
  if (!(flag & 0x100000)) go.machines.push_back(std::move(owned));
  if (room) room->addObject(polygon, 4);
  if (flag & 0x100000) foregroundPieces(go).push_back(std::move(owned));
}
