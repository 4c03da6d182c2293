// The co-op lines reaching the game's players through the binding: the
// challenge loadout and its restore, pickups the host settles, motion
// resets, rebuilt characters, resync records, energy trades, campaign
// details, stat gains and the damage report.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/controls.h"
#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/enemies/enemy_test_support.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/levelgen/level_passes.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/objects/object_prompt.h"
#include "game/objects/world_objects.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

class NetPlayerBinding : public enemy_testing::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    // A level an earlier test loaded leaves its start point, where a rebuilt
    // character would be moved away from what it touches here.
    playerStart.playerStartSet = false;
    bindNetWorld();
    local = addPlayer(0, true, 101);
    remote = addPlayer(1, false, 202);
  }
  void TearDown() override {
    unbindNetWorld();
    netSession.incomingLines.clear();
    netSession.outgoingLines.clear();
    netSession.outgoingUnreliable.clear();
    worldLists.players.clear();
    // The texts the peer's lines raised over the players.
    worldLists.unitTexts.clear();
    worldLists.worldTexts.clear();
    pendingUnitTexts.clear();
    EnemyWorld::TearDown();
  }
  sPlayer* addPlayer(int number, bool isLocal, std::int64_t user) {
    sPlayer* p = zarn::testing::addListedPlayer(number, isLocal);
    p->userId = static_cast<std::uint64_t>(user);
    return p;
  }
  static void receive(const std::string& line) {
    netSession.incomingLines.push_back(line);
    handleNetCommands();
  }
  sPlayer* local = nullptr;
  sPlayer* remote = nullptr;
  platform_testing::Restore<bool, b2Vec2> start_{playerStart.playerStartSet, playerStart.playerStartPoint};
  // The binding the set-up makes and the role the cases pick, as found.
  zarn::testing::NetBindingRestore binding_;
  RestoreAtEnd<sessionMember<&NetSession::hostDirty>, sessionMember<&NetSession::hostCached>,
               sessionMember<&NetSession::clientDirty>, sessionMember<&NetSession::clientCached>>
      roles_;  // the roles the cases work out
  platform_testing::Restore<int> role_{netSession.role};
};

TEST_F(NetPlayerBinding, AChallengeLoadoutReplacesTheWeaponsAndTheRestoreGivesThemBack) {
  for (sPlayer* p : {local, remote}) {
    p->weaponSlots = {150, 151, 152, 0, 0, 0, 0, 0, 0, 0, 0};
    p->maxEnergy = 40000;
    p->energy = 25000;
    p->stats = {1, 2, 3, 4};
  }
  local->hp = 70000;
  receive("sgp 1");
  for (sPlayer* p : {local, remote}) {
    EXPECT_EQ(p->weaponSlots, (std::array<std::int32_t, 11>{159, 159, 159, 159, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p->energy, p->maxEnergy);
    EXPECT_GE(p->maxEnergy, 6000);
    EXPECT_LT(p->maxEnergy, 40000);
  }
  // A second loadout before the restore does not overwrite the player's own.
  receive("sgp 2");
  EXPECT_EQ(local->weaponSlots[0], 160);
  local->hp = 30000;  // hurt during the challenge
  receive("rgp");
  for (sPlayer* p : {local, remote}) {
    EXPECT_EQ(p->weaponSlots, (std::array<std::int32_t, 11>{150, 151, 152, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p->maxEnergy, 40000);
    EXPECT_EQ(p->energy, 25000);
    EXPECT_EQ(p->stats, (std::array<std::int32_t, 4>{1, 2, 3, 4}));
    EXPECT_FALSE(p->snapshot.saved);
  }
  EXPECT_EQ(local->hp, 70000);
  // With nothing saved a restore changes nothing.
  local->weaponSlots[0] = 153;
  receive("rgp");
  EXPECT_EQ(local->weaponSlots[0], 153);
}

TEST_F(NetPlayerBinding, APendingBasicPickupTheHostSettlesHealsOrRefills) {
  struct Case {
    int item;
    bool pending;
    std::int64_t hpGain, energyGain;
  } cases[] = {
      {1, true, 1000, 0}, {2, true, 3000, 0}, {3, true, 0, 2000}, {4, true, 0, 5000},
      {5, true, 0, 0},    {1, false, 0, 0},   {4, false, 0, 0},
  };
  GameNetPlayer view(local);
  local->maxHp = local->maxEnergy = 100000;  // room for every gain
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + (c.pending ? " pending" : " not pending"));
    local->hp = 50000;
    local->energy = 50000;
    local->pendingPickups = c.pending ? std::vector<int>{7, 9} : std::vector<int>{9};
    view.settlePendingPickup(7, c.item);
    EXPECT_EQ(local->hp, 50000 + c.hpGain);
    EXPECT_EQ(local->energy, 50000 + c.energyGain);
    EXPECT_EQ(local->pendingPickups, std::vector<int>{9});
  }
  // Capped at the maxima.
  local->hp = local->maxHp - 500;
  local->pendingPickups = {7};
  view.settlePendingPickup(7, 2);
  EXPECT_EQ(local->hp, local->maxHp);
}

TEST_F(NetPlayerBinding, TheDamageReportGoesOutOnlyForThisMachinesOwnHurtPlayer) {
  struct Case {
    int role;  // 0 a local game, 1 host, 2 client
    bool ownPlayer;
    int damage;
    bool sent;
  } cases[] = {
      {1, true, 3, true},   {2, true, 3, true},   {0, true, 3, false},
      {1, false, 3, false}, {2, false, 3, false}, {1, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.role) + (c.ownPlayer ? " own " : " peer's ") + std::to_string(c.damage));
    netSession.role = c.role;
    netSession.outgoingLines.clear();
    sPlayer* p = c.ownPlayer ? local : remote;
    p->shownDamage = c.damage;
    sendPlayerDamage(*p);
    const std::vector<std::string> expected =
        c.sent ? std::vector<std::string>{"pdmg " + std::to_string(p->index) + " 3"}
               : std::vector<std::string>{};
    EXPECT_EQ(netSession.outgoingLines, expected);
  }
}

TEST_F(NetPlayerBinding, AMotionResetStopsThePlayerWhereItStands) {
  local->body->SetLinearVelocity(b2Vec2(4, -7));
  local->body->SetAngularVelocity(2);
  local->setTimer(67, 9000);
  local->moveFlag = true;
  local->pushTrail(1, 9900, 6, 11);
  const b2Vec2 at = local->body->GetPosition();
  GameNetPlayer(local).resetMotion();
  EXPECT_EQ(local->body->GetLinearVelocity(), b2Vec2(0, 0));
  EXPECT_EQ(local->body->GetAngularVelocity(), 0);
  EXPECT_EQ(local->body->GetPosition(), at);
  EXPECT_TRUE(local->timers.empty());
  EXPECT_FALSE(local->moveFlag);
  EXPECT_TRUE(local->trail.empty());
}

// A peer's character line changes its player's character and look, and
// lifts it 3 units where it stands; what it holds and its figures stay, as
// the peer's own lines keep them ("6" keeps the character and renews the look).
TEST_F(NetPlayerBinding, APeersCharacterLineGivesItsPlayerThatCharacterAndLook) {
  struct Case {
    const char* line;
    int character;
  };
  const Case cases[] = {{"cc 202 3", 3}, {"cc 202 6", 3}, {"cc 202 1", 1}};
  remote->setCharacter(0, 0, 0);
  remote->items = {400, 401};
  remote->hp = 20000;
  remote->maxHp = 200000;
  ASSERT_NE(remote->body, nullptr);
  const b2Fixture* fixtures = remote->body->GetFixtureList();
  // The copy stays where the peer's trail has it, not at the level's start.
  playerStart.playerStartSet = true;
  playerStart.playerStartPoint = b2Vec2(90, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const b2Vec2 at = remote->getPosition();
    receive(c.line);
    EXPECT_EQ(remote->getPosition().x, at.x);
    EXPECT_FLOAT_EQ(remote->getPosition().y, at.y + 3);
    EXPECT_EQ(remote->character, c.character);
    EXPECT_EQ(remote->builtCharacter, c.character);  // the look's character
    EXPECT_EQ(remote->items, (std::vector<int>{400, 401}));
    EXPECT_EQ(remote->hp, 20000);
    EXPECT_EQ(remote->maxHp, 200000);
    EXPECT_EQ(remote->body->GetFixtureList(), fixtures);
  }
  playerStart.playerStartSet = false;
}

TEST_F(NetPlayerBinding, AResyncRecordCarriesThePlayerToItsCopy) {
  local->character = 2;
  local->statBonus = {5000, 3000, 1, 2, 3, 4, 99};
  local->weaponSlots[0] = 155;
  local->equipment = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  local->hp = 42000;
  local->energy = 17000;
  local->shield = 2000;  // armour
  local->setPosition(b2Vec2(30, 12));
  const NetPlayerResync r = GameNetPlayer(local).resyncState();
  EXPECT_EQ(r.userId, 101u);
  EXPECT_EQ(r.totals, (std::array<std::int64_t, 6>{5000, 3000, 1, 2, 3, 4}));

  remote->maxHp = 100000;
  remote->maxEnergy = 100000;
  GameNetPlayer copy(remote);
  copy.applyResync(r, false);
  EXPECT_EQ(remote->character, 2);
  EXPECT_EQ(remote->index, 0);
  EXPECT_EQ(remote->maxHp, 105000);
  EXPECT_EQ(remote->maxEnergy, 103000);
  EXPECT_EQ(remote->bonusStats, (std::array<std::int64_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(remote->weaponSlots[0], 155);
  EXPECT_EQ(remote->equipment, local->equipment);
  EXPECT_EQ(remote->hp, 42000);
  EXPECT_EQ(remote->energy, 17000);
  EXPECT_EQ(remote->shield, 2000);
  EXPECT_NEAR(remote->getPosition().x, 30, 1e-4);
  // The rejoin position is taken once.
  EXPECT_TRUE(copy.takeRejoinPosition());
  EXPECT_FALSE(copy.takeRejoinPosition());
  // Character 6 keeps the character.
  NetPlayerResync keep = r;
  keep.character = 6;
  remote->character = 4;
  copy.applyResync(keep, true);
  EXPECT_EQ(remote->character, 4);
}

TEST_F(NetPlayerBinding, AnEnergyTradeLowersTheMaximumAndCountsTheTrade) {
  remote->maxEnergy = 5000;
  remote->energy = 5000;
  remote->energyReserve = 9000;
  receive("insan 1 2");
  EXPECT_EQ(remote->maxEnergy, 3000);
  EXPECT_EQ(remote->energy, 3000);
  EXPECT_EQ(remote->energyReserve, 7000);
  EXPECT_EQ(remote->tradeCounters, (std::array<std::int64_t, 2>{2, 2}));
  receive("insan 1 9");  // never below 0
  EXPECT_EQ(remote->maxEnergy, 0);
  EXPECT_EQ(local->maxEnergy, kPlayerBaseEnergy);  // untouched
}

TEST_F(NetPlayerBinding, TheCampaignsSecondPlayerDetailsReachTheFirstPlayer) {
  GameNetPlayer view(local);
  local->maxHp = 4000;
  local->powerList = {};
  local->bonusStats = {10, 20, 30, 40};
  local->bonusCounter = 50;
  std::array<int, 12> powers{};
  for (int i = 0; i < 12; ++i) powers[static_cast<std::size_t>(i)] = i + 1;
  NetCampaignDetails d;
  d.maxHpChange = -9000;  // not below 1000
  d.maxEnergyChange = 2000;
  d.statChanges = {1, 2, 3, 4, 5};
  const std::int64_t energy = local->maxEnergy;
  view.setPowerList(powers);
  view.applyCampaignDetails(d);
  EXPECT_EQ(local->powerList, (std::array<std::int32_t, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(local->maxHp, 1000);
  EXPECT_EQ(local->maxEnergy, energy + 2000);
  // Stats 2-5 add to the four bonus stats, stat 6 to the bonus counter.
  EXPECT_EQ(local->bonusStats, (std::array<std::int64_t, 4>{11, 22, 33, 44}));
  EXPECT_EQ(local->bonusCounter, 55);
}

TEST_F(NetPlayerBinding, APartnersHugeCampaignStatChangesStopAtTheirRanges) {
  GameNetPlayer view(local);
  local->bonusStats = {std::numeric_limits<std::int64_t>::max() - 1, 0, 0,
                       std::numeric_limits<std::int64_t>::min()};
  local->bonusCounter = 0;
  NetCampaignDetails d;
  d.statChanges = {2, 0, 0, -1, std::numeric_limits<std::int32_t>::min()};
  view.applyCampaignDetails(d);
  view.applyCampaignDetails(d);
  EXPECT_EQ(local->bonusStats, (std::array<std::int64_t, 4>{std::numeric_limits<std::int64_t>::max(), 0, 0,
                                                            std::numeric_limits<std::int64_t>::min()}));
  EXPECT_EQ(local->bonusCounter, std::numeric_limits<std::int32_t>::min());
}

TEST_F(NetPlayerBinding, StatGainsRoundTripAndTheirChangesAreNoticed) {
  GameNetPlayer view(local);
  local->shield = 3000;  // armour
  view.collectStats(true);
  NetGainState s = view.gainState();
  EXPECT_EQ(s.maxHp, local->maxHp);
  EXPECT_EQ(s.armour, 3000);
  s.armour = 1000;
  s.maxHp += 2000;
  s.stats[3] = 4;
  s.curse[0] = 7;
  s.pendingGains = {1, 2, 3, 4};
  view.setGainState(s);
  EXPECT_EQ(local->maxHp, 102000);
  EXPECT_EQ(local->statArray[3], 4);
  EXPECT_EQ(local->curseRecord[0], 7);
  EXPECT_EQ(local->shield, 1000);
  EXPECT_EQ(view.gainState().pendingGains, s.pendingGains);
  view.showStatChanges();
  ASSERT_EQ(local->statNotices.size(), 2u);
  EXPECT_EQ(local->statNotices[0].second, 2);  // whole points of maximum health
  EXPECT_EQ(local->statNotices[1], (std::pair<int, std::int64_t>{3, 4}));
  // Shown once: the next look finds nothing new.
  view.showStatChanges();
  EXPECT_EQ(local->statNotices.size(), 2u);
  view.clearStatNotices();
  EXPECT_TRUE(local->statNotices.empty());
}

// A unit an item attached to a player, of a stage value.
class StagedUnit : public sUnit {
 public:
  explicit StagedUnit(std::int16_t stage) { kindWord = stage; }
  void draw(double, int) override {}
  void setup() override {}
};

TEST_F(NetPlayerBinding, AttachedUnitsOfStageSixAreMarkedOnceAndCounted) {
  std::vector<std::unique_ptr<StagedUnit>> units;
  for (const std::int16_t stage : {6, 5, 6, 6, 6}) units.push_back(std::make_unique<StagedUnit>(stage));
  units[2]->resyncMarked = true;
  const platform_testing::AtScopeEnd detach([this] { local->attachedUnits.clear(); });
  for (const auto& u : units) local->attachedUnits.push_back(u.get());
  receive("pseriru 101 0 2");
  EXPECT_TRUE(units[0]->resyncMarked);
  EXPECT_FALSE(units[1]->resyncMarked);
  EXPECT_TRUE(units[3]->resyncMarked);
  EXPECT_FALSE(units[4]->resyncMarked);
  EXPECT_EQ(GameNetPlayer(local).markedAttachedUnits(), 3);
}

TEST_F(NetPlayerBinding, OnlyCharacterOneNamesAndPlaysItsPartAnimations) {
  GameNetPlayer view(local);
  view.playPartAnimations({"run", "a", "b", "c", "d"});
  EXPECT_EQ(view.partAnimationName(0), "na");
  local->character = 1;
  EXPECT_EQ(view.partAnimationName(2), "na");
  view.playPartAnimations({"run", "a", "na", "c", "d"});
  EXPECT_EQ(view.partAnimationName(0), "run");
  EXPECT_EQ(view.partAnimationName(1), "a");
  EXPECT_EQ(view.partAnimationName(2), "na");
  EXPECT_EQ(view.partAnimationName(5), "na");
}

TEST_F(NetPlayerBinding, HeldItemsPowerSlotsAndTheStartPointAreThePlayers) {
  GameNetPlayer view(local);
  view.setHeldPower(431);
  view.setHeldItem(405);
  // The slots land where the player's HUD shows them, by its character.
  const struct {
    int character;
    std::array<std::int32_t, 12> list;
  } slots[] = {{0, {1, 2, 3, 9}}, {1, {1, 0, 0, 2, 0, 0, 3}}, {5, {1, 2, 3, 9}}};
  for (const auto& c : slots) {
    SCOPED_TRACE(c.character);
    local->character = c.character;
    local->powerList = {};
    if (c.character != 1) local->powerList[3] = 9;  // an entry the line does not name stays
    view.setPowerSlots(1, 2, 3);
    EXPECT_EQ(local->powerList, c.list);
  }
  EXPECT_EQ(local->heldPower, 431);
  EXPECT_EQ(view.heldItem(), 405);
  float x = 0, y = 0;
  EXPECT_FALSE(view.takePendingStart(x, y));
  local->pendingStart = true;
  local->pendingStartPoint = b2Vec2(3, 4);
  EXPECT_TRUE(view.takePendingStart(x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_FALSE(view.takePendingStart(x, y));
  local->payWithoutCounter = true;
  EXPECT_TRUE(view.canPayWithoutCounter());
  EXPECT_FALSE(view.rollsRandomOutcome());
}

TEST_F(NetPlayerBinding, APeersMoveEndsAfterItsTimeAndItsAttackGivesTheLevel) {
  receive("apz 1 0");
  ASSERT_TRUE(remote->moveFlag);
  ASSERT_TRUE(remote->attacking);
  remote->settleMove(gameClocks.gameClock + 100, 250);
  EXPECT_TRUE(remote->moveFlag);
  EXPECT_EQ(remote->attackLevel, 1);
  remote->attacking = false;
  remote->settleMove(gameClocks.gameClock + 300, 250);
  EXPECT_FALSE(remote->moveFlag);
  EXPECT_EQ(remote->attackLevel, 0);
  // A move's own level stays while the move lasts.
  receive("apz 1 3");
  remote->settleMove(gameClocks.gameClock + 100, 250);
  EXPECT_EQ(remote->attackLevel, 3);
  remote->settleMove(gameClocks.gameClock + 251, 250);
  EXPECT_EQ(remote->attackLevel, 0);
}

TEST_F(NetPlayerBinding, AClientReportsTheCurrencyItsEnergyCostOnce) {
  netSession.role = 2;
  reportEnergyCost();  // what came before is not this session's
  runMarks.currencySpentTotal += 6;
  reportEnergyCost();
  reportEnergyCost();
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"memen 6"});
  netSession.role = 1;
  runMarks.currencySpentTotal += 4;
  reportEnergyCost();
  netSession.role = 2;
  reportEnergyCost();
  EXPECT_EQ(netSession.outgoingLines.size(), 1u);
}

// The touched-item rules and their co-op lines: the power-2 button rerolls
// (a client asks the host with "rerollreq"; the host or a lone player
// rerolls at once, the pickup's free rerolls paying before the run's), the
// activate button takes, and with nothing to pay the power-2 button does
// nothing at all.
class TouchedItem : public NetPlayerBinding {
 protected:
  void SetUp() override {
    NetPlayerBinding::SetUp();
    itemPool.pools[0] = {400, 401};
    local->setCharacter(0, 1, 0);
    remote->setCharacter(0, 1, 0);
  }
  void TearDown() override {
    clearPickups();
    SoundSystem::resetState();
    NetPlayerBinding::TearDown();
  }
  static void clearPickups() { worldLists.pickups.clear(); }
  // A pickup of the item under the local player, and this frame's buttons.
  Pickup* touch(int item, int freeRerolls, bool power2, bool power2Before = false, bool activate = false) {
    clearPickups();
    auto* pickup = new Pickup(physicsWorld, item, 5, 10);
    pickup->category = item == 400 ? 1 : 0;  // the test's item table leaves the categories to us
    pickup->freeRerolls = freeRerolls;
    pickup->value = 5;
    worldLists.pickups.clear();
    for (Pickup* p : {pickup}) worldLists.pickups.push_back(std::unique_ptr<Pickup>(p));
    physicsWorld->Step(0.0001f, 1, 1);
    local->controls.fields[Controls::kSlot2] = power2;
    local->controls.fields[Controls::kSlot2Before] = power2Before;
    local->interactPressed = activate;
    return pickup;
  }
  static void setRerolls(int n) {
    runValues.rerollCount = n;
    runCounters[2].set(n);
  }
  static std::vector<int> sounds() {
    std::vector<int> out;
    for (const SoundRequest& r : SoundSystem::queued()) out.push_back(r.index);
    return out;
  }
  platform_testing::Restore<decltype(itemPool.pools), std::int32_t, MaskedCounter, std::vector<std::string>>
      restore_{itemPool.pools, runValues.rerollCount, runCounters[2], netPump.requests.levelOutbox};
};

// A local player taking an item in the level: a client asks the host, the
// host takes it and removes the other pickups of its group.
TEST_F(TouchedItem, ATakenItemIsClaimedByAClientAndTakenByTheHost) {
  auto* touched = new Pickup(physicsWorld, 400, 5, 10);
  auto* other = new Pickup(physicsWorld, 401, 40, 10);
  touched->group = other->group = 7;
  worldLists.pickups.clear();
  for (Pickup* p : {touched, other}) worldLists.pickups.push_back(std::unique_ptr<Pickup>(p));
  physicsWorld->Step(0.0001f, 1, 1);
  netSession.role = 2;
  local->interactPressed = true;
  updateLevelRules();
  EXPECT_EQ(netSession.outgoingLines,
            std::vector<std::string>{"qi 0 " + std::to_string(touched->pickupId) + " 0 0"});
  EXPECT_FALSE(touched->dead);
  netSession.outgoingLines.clear();
  netSession.role = 1;
  touched->collectableAt = 0;
  local->interactPressed = true;
  updateLevelRules();
  EXPECT_TRUE(touched->dead);
  EXPECT_TRUE(other->dead);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"di " + std::to_string(other->pickupId)});
}

TEST_F(TouchedItem, AClientsRerollIsAskedForAndMadeOrRefusedByTheHost) {
  const struct Row {
    const char* name;
    int freeRerolls, hostRerolls;
    bool rerolled;
    int freeLeft, hostRerollsLeft;
  } rows[] = {
      {"the run pays", 0, 1, true, 0, 0},
      {"the pickup's free reroll pays first", 1, 1, true, 0, 1},
      {"refused with none left in the run, though the pickup has a free one", 1, 0, false, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    netSession.role = 2;
    setRerolls(1);  // the client's own count only lets it ask
    Pickup* asked = touch(400, 0, true);
    updateLevelRules();
    ASSERT_EQ(netSession.outgoingLines,
              std::vector<std::string>{"rerollreq " + std::to_string(asked->pickupId)});
    EXPECT_EQ(asked->itemId, 400);
    EXPECT_FALSE(asked->dead);
    EXPECT_EQ(runValues.rerollCount, 1);
    const std::vector<std::string> sent = std::exchange(netSession.outgoingLines, {});

    // The host's copy of the same pickup.
    netSession.role = 1;
    setRerolls(row.hostRerolls);
    asked->freeRerolls = row.freeRerolls;
    for (const std::string& line : sent) receive(line);
    const std::string answer = row.rerolled ? crt::format("reroll %d 401 5", asked->pickupId)
                                            : crt::format("rerolldeny %d", asked->pickupId);
    EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{answer});
    EXPECT_TRUE(netPump.requests.levelOutbox.empty());
    EXPECT_EQ(asked->itemId, row.rerolled ? 401 : 400);
    EXPECT_EQ(asked->freeRerolls, row.freeLeft);
    EXPECT_EQ(runValues.rerollCount, row.hostRerollsLeft);
    EXPECT_EQ(runCounters[2].value(), row.hostRerollsLeft);

    // The client hears the answer: the new item, or the refusal's sound.
    netSession.role = 2;
    netSession.outgoingLines.clear();
    SoundSystem::resetState();
    asked->itemId = 400;
    receive(answer);
    EXPECT_EQ(asked->itemId, row.rerolled ? 401 : 400);
    EXPECT_EQ(sounds(), std::vector<int>{row.rerolled ? 205 : 161});
    EXPECT_TRUE(netSession.outgoingLines.empty());
  }
}

TEST_F(TouchedItem, ALocalPlayerRerollsOrTakesByItsButtons) {
  const struct Row {
    const char* name;
    int role, item, freeRerolls, rerolls;
    bool power2, power2Before, activate;
    bool rerolled, taken;
    int freeLeft, rerollsLeft;
  } rows[] = {
      {"a lone player's free reroll pays first", 0, 400, 1, 2, true, false, false, true, false, 0, 2},
      {"the host's run pays", 1, 400, 0, 2, true, false, false, true, false, 0, 1},
      {"nothing pays: the button does nothing", 0, 400, 0, 0, true, false, false, false, false, 0, 0},
      {"nothing pays on a client: nothing is asked", 2, 400, 0, 0, true, false, false, false, false, 0, 0},
      {"a held button is no new press", 0, 400, 1, 2, true, true, false, false, false, 1, 2},
      {"a touch alone takes no item", 0, 400, 0, 2, false, false, false, false, false, 0, 2},
      {"the activate button takes it", 0, 400, 0, 2, false, false, true, false, true, 0, 2},
      {"a reroll and no take in one frame", 0, 400, 0, 2, true, false, true, true, false, 0, 1},
      {"a basic pickup is taken on touch", 0, 3, 1, 2, true, false, false, false, true, 1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    netSession.role = row.role;
    setRerolls(row.rerolls);
    netPump.requests.levelOutbox.clear();
    netSession.outgoingLines.clear();
    Pickup* pickup = touch(row.item, row.freeRerolls, row.power2, row.power2Before, row.activate);
    updateLevelRules();
    EXPECT_EQ(pickup->dead, row.taken);
    EXPECT_EQ(pickup->itemId, row.rerolled ? 401 : row.item);
    EXPECT_EQ(netPump.requests.levelOutbox.size(), row.rerolled ? 1u : 0u);
    if (row.role == 2) {
      EXPECT_TRUE(netSession.outgoingLines.empty());
    }
    EXPECT_EQ(pickup->freeRerolls, row.freeLeft);
    EXPECT_EQ(runValues.rerollCount, row.rerollsLeft);
    EXPECT_EQ(runCounters[2].value(), row.rerollsLeft);
  }
}

// A client's request and its claim of the same item in one batch: the host's
// reroll reaches the client ahead of the grant, so both grant the new item.
// What else waits in the outbox keeps waiting for the pump.
TEST_F(TouchedItem, TheHostsRerollLeavesAheadOfTheGrantThatFollowsIt) {
  netSession.role = 1;
  setRerolls(1);
  Pickup* pickup = touch(400, 0, false);
  const std::string id = std::to_string(pickup->pickupId);
  netPump.requests.levelOutbox = {"protoga 0 1 400 0 0"};
  netSession.incomingLines = {"rerollreq " + id, "qi 1 " + id + " 0 0"};
  handleNetCommands();
  ASSERT_GE(netSession.outgoingLines.size(), 2u);
  EXPECT_EQ(netSession.outgoingLines[0], "reroll " + id + " 401 5");
  EXPECT_TRUE(netSession.outgoingLines[1].starts_with("gi 1 " + id + " ")) << netSession.outgoingLines[1];
  EXPECT_EQ(netPump.requests.levelOutbox, std::vector<std::string>{"protoga 0 1 400 0 0"});
}

// An activate press made while the item cannot be taken yet (it has only just
// dropped) is not used up on it; once it can be taken, a press takes it.
TEST_F(TouchedItem, APressBeforeTheItemCanBeTakenIsLeftUnused) {
  platform_testing::Restore<double> clock{gameClocks.gameClock};
  gameClocks.gameClock = 5000;
  Pickup* pickup = touch(400, 0, false, false, true);
  pickup->collectableAt = gameClocks.gameClock + 1000;
  updateLevelRules();
  EXPECT_FALSE(pickup->dead);
  EXPECT_TRUE(local->interactPressed);
  gameClocks.gameClock = pickup->collectableAt;
  local->interactPressed = true;
  updateLevelRules();
  EXPECT_TRUE(pickup->dead);
  EXPECT_FALSE(local->interactPressed);
}

// A press that cannot take the item (its price not paid, or the item kept
// for the other player) takes nothing and is left for whatever else it may
// use; once the item can be taken, a press takes it.
TEST_F(TouchedItem, APressThatTakesNothingIsLeftUnused) {
  platform_testing::Restore<MaskedCounter, std::int64_t, std::int32_t> kept{runCounters[4], local->netId,
                                                                            local->index};
  const struct Row {
    const char* name;
    std::function<void(Pickup&)> block, unblock;
  } rows[] = {
      {"its price not paid", [](Pickup& p) { p.setPrice(30), runCounters[4].set(29); },
       [](Pickup&) { runCounters[4].set(30); }},
      {"kept for the other player", [this](Pickup& p) { local->setNumber(7), p.setReservedFor(8); },
       [this](Pickup&) { local->setNumber(8); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Pickup* pickup = touch(400, 0, false, false, true);
    row.block(*pickup);
    updateLevelRules();
    EXPECT_FALSE(pickup->dead);
    EXPECT_TRUE(local->interactPressed);
    row.unblock(*pickup);
    updateLevelRules();
    EXPECT_TRUE(pickup->dead);
    EXPECT_FALSE(local->interactPressed);
  }
}

// On a client the host decides: a press that claims the item from the host
// is used; a sale only the host makes (kinds 3 and 4) claims nothing, tells
// the player so and leaves the press for whatever else it may use. Only a
// claim that went out waits for the host's answer: a basic item the host
// later gives at a refused sale does not heal the client.
TEST_F(TouchedItem, OnAClientOnlyAPressThatClaimsTheItemIsUsed) {
  const platform_testing::Restore<int, std::u16string, std::vector<std::string>, bool> kept{
      netSession.role, screenState.noticeText, netSession.outgoingLines, local->interactPressed};
  const struct Row {
    int saleKind;
    bool claimed;
  } rows[] = {{0, true}, {3, false}, {4, false}, {6, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.saleKind);
    netSession.role = 2;
    netSession.outgoingLines.clear();
    SoundSystem::resetState();
    screenState.noticeText.clear();
    local->pendingPickups.clear();
    local->hp = local->maxHp - 5000;
    Pickup* pickup = touch(400, 0, false, false, true);
    pickup->saleKind = row.saleKind;
    const int id = pickup->pickupId;
    updateLevelRules();
    EXPECT_FALSE(pickup->dead);
    EXPECT_EQ(local->interactPressed, !row.claimed);
    EXPECT_EQ(netSession.outgoingLines, row.claimed
                                            ? std::vector<std::string>{"qi 0 " + std::to_string(id) + " 0 0"}
                                            : std::vector<std::string>{});
    EXPECT_EQ(screenState.noticeText, row.claimed ? u"" : textById(586));
    EXPECT_EQ(sounds(), row.claimed ? std::vector<int>{} : std::vector<int>{161});
    EXPECT_EQ(local->pendingPickups, row.claimed ? std::vector<int>{id} : std::vector<int>{});

    // The host's answer settles a waiting take with the item it gave there.
    pickup->itemId = 1;
    receive("di " + std::to_string(id));
    EXPECT_EQ(local->hp, local->maxHp - (row.claimed ? 4000 : 5000));
    EXPECT_TRUE(local->pendingPickups.empty());
  }
}

// A prompt that only records what it was asked to draw: type and player.
struct ShownPrompt : ObjectPrompt {
  void draw(float, std::int32_t type, std::int32_t player, std::int32_t, std::int32_t, float,
            float) override {
    drawn.push_back({type, player});
  }
  static inline std::vector<std::pair<int, int>> drawn;
};

// The prompt over an item the local player touches, for the frames it is
// touched, drawn or not: the free kind when the pickup has free rerolls of its
// own; a basic pickup has none.
TEST_F(TouchedItem, ATouchedItemShowsItsTakeOrRerollPrompt) {
  platform_testing::Restore<decltype(makeObjectPrompt)> hook{makeObjectPrompt};
  makeObjectPrompt = [](float, bool, const std::u16string*, float, float) -> std::unique_ptr<ObjectPrompt> {
    return std::make_unique<ShownPrompt>();
  };
  platform_testing::AtScopeEnd clear{[] { ShownPrompt::drawn.clear(); }};
  const struct Row {
    const char* name;
    int item, freeRerolls;
    std::vector<std::pair<int, int>> drawn;  // type and player, per draw
  } rows[] = {
      {"take or reroll", 400, 0, {{2, 0}}},
      {"take or free reroll", 400, 1, {{4, 0}}},
      {"a basic pickup", 3, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShownPrompt::drawn.clear();
    Pickup* pickup = touch(row.item, row.freeRerolls, false);
    updateLevelRules();
    pickup->draw(0, 0);
    EXPECT_EQ(ShownPrompt::drawn, row.drawn);
    // Touched in a frame that does not draw it, then left: no prompt after.
    updateLevelRules();
    pickup->setPosition(b2Vec2(500, 500));
    physicsWorld->Step(0.0001f, 1, 1);
    updateLevelRules();
    ShownPrompt::drawn.clear();
    pickup->draw(0, 0);
    EXPECT_TRUE(ShownPrompt::drawn.empty());
  }
}

// A peer's word that this machine's player fell: its children of kind value 5
// play animation 2 every time; the hit costs points only outside the window
// after the last hit, and every fall pulls the player back and takes its
// counter.
TEST_F(NetPlayerBinding, AReportedFallHurtsOnlyOutsideTheHitWindow) {
  struct Child : sUnit {
    explicit Child(float value) : sUnit(physicsWorld, b2_dynamicBody, 0, 0, 1, 1, 0, value) {}
    void draw(double, int) override {}
    void setup() override {}
  };
  platform_testing::Restore<double, int> restore{gameClocks.gameClock, currentLevel.levelNumber};
  Child shielding(5), other(3);
  local->attachedObjects = {&shielding, &other};
  platform_testing::AtScopeEnd detach{[this] { local->attachedObjects.clear(); }};
  currentLevel.levelNumber = 1;
  local->setMaxHp(10000, false);
  local->setHp(10000);
  local->facing = 1.5f;
  const double start = gameClocks.gameClock = 100000;
  local->setLastHitTime(0, start - 5000);
  netSession.role = 1;  // the damage report goes out only in a session
  const struct Row {
    const char* name;
    double at;
    std::uint32_t counter;
    std::int64_t hp;
    bool hurt;
  } rows[] = {
      {"a fall outside the window", start, 10, 9000, true},
      {"the same fall again", start + 100, 10, 9000, false},
      {"a later fall inside the window", start + 500, 11, 9000, false},
      {"a fall after the window", start + 1100, 12, 8000, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    gameClocks.gameClock = row.at;
    shielding.animationIndex = other.animationIndex = 0;
    netSession.outgoingLines.clear();
    receive("tf 0 " + std::to_string(row.counter));
    EXPECT_EQ(local->getHp(), row.hp);
    const bool newFall = row.counter != 10 || row.at == start;
    EXPECT_EQ(shielding.animationIndex, newFall ? 2 : 0);
    EXPECT_EQ(other.animationIndex, 0);
    EXPECT_EQ(local->lastHitTimeOf(-1) == row.at, row.hurt);
    EXPECT_EQ(netSession.outgoingLines.empty(), !row.hurt);
    if (row.hurt) {
      EXPECT_FLOAT_EQ(local->hitFacing, 1.5f);
    }
  }
}

TEST_F(NetPlayerBinding, APeersCharacterChangeBringsItsPlayerBack3000MsAfterTheLastStart) {
  const double start = gameClocks.gameClock;
  receive("ccn 202 1");
  EXPECT_FALSE(remote->visible);
  EXPECT_TRUE(remote->characterChanging());
  gameClocks.gameClock = start + 2000;
  receive("ccn 202 1");  // a second start restarts the wait
  gameClocks.gameClock = start + 3500;
  remote->checkDelayedTeleportIn();
  EXPECT_FALSE(remote->visible);
  gameClocks.gameClock = start + 5001;
  remote->checkDelayedTeleportIn();
  EXPECT_TRUE(remote->visible);
  EXPECT_FALSE(remote->characterChanging());
}

}  // namespace
