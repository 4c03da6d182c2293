// Enemies in a room of the level over stepped world updates: the unit
// step's contract (start time, living players, unknown action codes), the
// kill with its drops and removal, touch damage and shots that strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "game/bosses/boss_hoot.h"
#include "game/bosses/bosses.h"
#include "game/bosses/lotus_boss.h"
#include "game/bosses/lotus_plants.h"
#include "game/bosses/mini_church.h"
#include "game/core/sound_system.h"
#include "game/enemies/bolt_thrower.h"
#include "game/enemies/cannon.h"
#include "game/enemies/cloud_geyser.h"
#include "game/enemies/crystal_shooter.h"
#include "game/enemies/earth_elemental.h"
#include "game/enemies/gear_turret.h"
#include "game/enemies/geyser.h"
#include "game/enemies/glitch_arc.h"
#include "game/enemies/megavoid.h"
#include "game/enemies/nut_spewer.h"
#include "game/enemies/patrol_turret.h"
#include "game/enemies/shopkeep.h"
#include "game/enemies/sound_geyser.h"
#include "game/enemies/thrower.h"
#include "game/enemies/tornado_machine.h"
#include "game/enemies/tornado_shot.h"
#include "game/enemies/trap_mole.h"
#include "game/enemies/turret.h"
#include "game/enemies/void_orb.h"
#include "game/enemies/wall_laser.h"
#include "game/frame/enemy_room_harness.h"
#include "game/frame/net_world_binding.h"
#include "game/fx/fx.h"
#include "game/levelgen/enemy_placement.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/objects/gate_rules.h"
#include "game/objects/platform_rules.h"
#include "game/objects/world_objects.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/object_links.h"
#include "platform/testing/restore.h"

namespace {

using zarn::testing::EnemyRoom;

// A turret that counts its calls, answers an action code the unit step does
// not list, and counts its drop rolls.
class CountingTurret : public Turret {
 public:
  using Turret::Turret;
  void think(float tx, float ty, double clock) override {
    ++thinks;
    Turret::think(tx, ty, clock);
  }
  int act(float tx, float ty, double clock) override {
    ++acts;
    Turret::act(tx, ty, clock);
    return code;
  }
  std::vector<std::int32_t> getDrops(DropBonus) override {
    ++dropRolls;
    return {1};
  }
  int thinks = 0, acts = 0, dropRolls = 0, code = 0;
};

class EnemyRoomTest : public EnemyRoom {
 protected:
  // A peer's copy built from the host's creation line as the co-op "e"
  // handler reads it (x and y over 100, two sizes, type, unit id, variant,
  // level, a second point over 100, an unused number, three class values),
  // made as a client build and given the host's unit id.
  sUnit* peerFrom(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    EXPECT_EQ(word, "e") << line;
    std::array<double, 14> v{};
    for (double& d : v) in >> d;  // a shorter line leaves the rest 0
    const auto f = [](double d) { return static_cast<float>(d); };
    const auto i = [](double d) { return static_cast<int>(d); };
    sUnit* copy = spawnEnemy(worldLists, i(v[4]), f(v[0] / 100), f(v[1] / 100), f(v[8] / 100), f(v[9] / 100),
                             i(v[11]), i(v[12]), i(v[13]), static_cast<std::uint16_t>(v[7]), true);
    if (copy) copy->unitNumber = i(v[5]);
    return copy;
  }
  // Hands the host's state line to the peer as the "pse" handler does.
  static void passStateLine(sUnit& host, sUnit& peer) {
    const std::string line = host.writeSync();
    const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    std::string rest = line.substr(head.size());
    char* cursor = rest.data();
    peer.readSync(&cursor);
  }
  // The test chunk's turret with a player six tiles to its left who lives
  // through `frames` of its fire; the fixture records each frame.
  Turret* turretFiringAtAPlayer(int hp, int frameCount) {
    auto* t = dynamic_cast<Turret*>(loadChunkRoom("TURRET", 20, 20));
    if (!t) return nullptr;
    const b2Vec2 at = t->getPosition();
    addPlayer(at.x - 6, at.y);
    player->hp = player->maxHp = hp;
    frames(frameCount);
    return t;
  }
  CountingTurret* counting(float x, float y) {
    auto* t = new CountingTurret(x, y, 4, 4, 0.1f, false, 0);
    t->setup();
    room->units.push_back(std::unique_ptr<sUnit>(t));
    unit = t;
    return t;
  }
};

TEST_F(EnemyRoomTest, TheSpawnerMakesTheClassesOfTheirIds) {
  EXPECT_NE(dynamic_cast<Turret*>(spawn(13, 10, 5, 2)), nullptr);
  EXPECT_EQ(unit->kindWord, 2);
  EXPECT_NE(dynamic_cast<Turret*>(spawn(14, 10, 5, 2)), nullptr);
  EXPECT_EQ(unit->kindWord, 0);
  auto* sun = dynamic_cast<Turret*>(spawn(109, 10, 5, 1));
  ASSERT_NE(sun, nullptr);
  EXPECT_TRUE(sun->isSun);
  EXPECT_NE(dynamic_cast<TrapMole*>(spawn(93, 10, 5, 4)), nullptr);
  EXPECT_NE(dynamic_cast<EarthElemental*>(spawn(94, 10, 5, 1)), nullptr);
  auto* gear = dynamic_cast<GearTurret*>(spawn(103, 10, 5, 0, 1, 270));
  ASSERT_NE(gear, nullptr);
  EXPECT_TRUE(gear->clockwise);
  EXPECT_EQ(gear->headDirection, 4);
  auto* patrol = dynamic_cast<PatrolTurret*>(spawn(116, 10, 5, 0, 0, 0, 180));
  ASSERT_NE(patrol, nullptr);
  EXPECT_EQ(patrol->mountAngle, 180);
  auto* spawner = dynamic_cast<WallLaserSpawner*>(spawn(118, 10, 5, 0, 5, 0, 90, 20, 180));
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->orientation, 90);
  EXPECT_EQ(spawner->travelDistance, 20);
  EXPECT_EQ(spawner->moveAngle, 180);
  EXPECT_EQ(spawner->speed, 5);
  EXPECT_EQ(room->units.size(), 8u);
}

// The box every unit's body starts with: solid, untagged, category 0x1,
// every mask bit, half the unit's size each way from its middle.
bool isBaseBox(const sUnit& u, const b2Fixture& f) {
  if (f.IsSensor() || fixtureKind(&f) != -1 || fixtureCategory(&f) != 0x1 || fixtureMask(&f) != 0xFFFFFFFFu)
    return false;
  if (f.GetShape()->GetType() != b2Shape::e_polygon) return false;
  const auto& shape = *static_cast<const b2PolygonShape*>(f.GetShape());
  if (shape.m_count != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (std::abs(std::abs(shape.m_vertices[i].x) - u.width / 2) > 1e-3f ||
        std::abs(std::abs(shape.m_vertices[i].y) - u.height / 2) > 1e-3f)
      return false;
  return true;
}

TEST_F(EnemyRoomTest, NoPlacedUnitKeepsTheBoxItsBodyStartedWith) {
  // Each kind of a level's spawner, alone, as a host and as a co-op peer
  // builds it, at its plain and two higher tiers, after a drawn frame (the
  // classes that build their shapes from their art do it there): a unit
  // that kept its first box would meet every shot and body over all of it.
  platform_testing::Restore<bool, bool> placed_{placementValues.giantPlaced,
                                                placementValues.minibossGatePlaced};
  platform_testing::Restore<std::vector<std::pair<float, float>>, int, std::vector<MiniChurch::DashPoint>,
                            std::vector<ShopSpot>>
      points_{LotusBoss::fakePoints, LotusBoss::initialPoint, MiniChurch::fakePoints, shopSpots};
  platform_testing::Restore<std::vector<BossPoint>, std::int32_t, std::vector<int>> marks_{
      BossHoot::perchPoints, CrystalShooter::shooterCounter, processedIds};
  const platform_testing::AtScopeEnd machinesGo([] { worldLists.machines.clear(); });
  {
    // What the test looks for is what a unit's body is given first.
    struct Plain : sUnit {
      using sUnit::sUnit;
      void draw(double, int) override {}
      void setup() override {}
    };
    const Plain plain(physicsWorld, b2_dynamicBody, 15, 5, 3, 2);
    ASSERT_NE(plain.body->GetFixtureList(), nullptr);
    EXPECT_TRUE(isBaseBox(plain, *plain.body->GetFixtureList()));
  }
  const platform_testing::AtScopeEnd madeGo([] { pendingNewUnits.clear(); });
  int built = 0, madeByLotus = 0;
  for (const bool peer : {false, true})
    for (const std::uint16_t tier : {0, 1, 2})
      for (int id = 0; id <= 220; ++id) {
        placementValues.giantPlaced = false;
        sUnit* u = spawnEnemy(worldLists, id, 15, 5, 0, 0, 0, 0, 0, tier, peer);
        if (!u) continue;
        ++built;
        gameClocks.gameClock += kFrame;
        u->draw(gameClocks.gameClock, 1);
        // With the units it made itself: those it put in the room or the
        // new-unit list, and the lashes a lotus keeps of its own.
        std::set<sUnit*> units(room->units.begin(), room->units.end());
        units.insert(pendingNewUnits.begin(), pendingNewUnits.end());
        if (auto* lotus = dynamic_cast<LotusTurret*>(u))
          for (const auto& lash : lotus->lashes) units.insert(lash.get());
        if (auto* lotus = dynamic_cast<LotusBoss*>(u))
          for (const auto& lash : lotus->lashes) units.insert(lash.get());
        if (id == 18 && tier == 2) madeByLotus += static_cast<int>(units.size()) - 1;
        for (const sUnit* each : units) {
          if (!each || !each->body) continue;
          for (const b2Fixture* f = each->body->GetFixtureList(); f; f = f->GetNext())
            EXPECT_FALSE(isBaseBox(*each, *f))
                << "id " << id << " tier " << tier << (peer ? " peer" : " host")
                << (each == u ? "" : " a unit it made") << " type " << each->kind;
        }
        room->units.clear();
        pendingNewUnits.clear();
        worldLists.machines.clear();
      }
  EXPECT_GT(built, 600);
  EXPECT_GT(madeByLotus, 0) << "the lotus made no units of its own to check";
}

TEST_F(EnemyRoomTest, BatsAreTwoAndAHalfUnitsAcrossUpToLevelFiveAndTwoAbove) {
  const struct {
    std::uint16_t level;
    float size;
  } cases[] = {{0, 2.5f}, {1, 2.5f}, {5, 2.5f}, {6, 2}, {10, 2}};
  for (const auto& c : cases) {
    ASSERT_NE(spawn(8, 10, 5, c.level), nullptr) << c.level;
    EXPECT_EQ(unit->width, c.size) << c.level;
    EXPECT_EQ(unit->height, c.size) << c.level;
  }
}

TEST_F(EnemyRoomTest, BeforeItsStartTheUnitFadesAndNeitherThinksNorActs) {
  addPlayer(6, 5);
  CountingTurret* t = counting(10, 5);
  t->spawnTime = gameClocks.gameClock + 500;
  frames(20);
  EXPECT_EQ(t->thinks, 0);
  EXPECT_EQ(t->acts, 0);
  EXPECT_NEAR(t->fadeAlpha(gameClocks.gameClock), 1 - (t->spawnTime - gameClocks.gameClock) / 1250, 1e-6);
  frames(20);
  EXPECT_GT(t->thinks, 0);
  EXPECT_EQ(t->thinks, t->acts);
}

TEST_F(EnemyRoomTest, WithoutALivingPlayerNothingThinks) {
  levelMayEnd = true;
  CountingTurret* t = counting(10, 5);
  frames(10);
  EXPECT_EQ(t->thinks, 0);
  addPlayer(6, 5);
  player->dead = true;
  frames(10);
  EXPECT_EQ(t->thinks, 0);
  player->dead = false;
  frames(40);
  EXPECT_GT(t->thinks, 0);
}

TEST_F(EnemyRoomTest, AnUnlistedActionCodeDoesNothing) {
  addPlayer(6, 5);
  CountingTurret* t = counting(10, 5);
  t->code = 108;  // a cannon's code: no table entry
  frames(5);
  const std::size_t effects = worldLists.effectsFront.size(), shots = enemyShots.size();
  const std::size_t lines = netSession.outgoingLines.size();
  t->code = 109;
  frames(1);
  t->code = 110;
  frames(1);
  EXPECT_EQ(worldLists.effectsFront.size(), effects);
  EXPECT_EQ(enemyShots.size(), shots);
  EXPECT_EQ(netSession.outgoingLines.size(), lines);
  EXPECT_FALSE(t->dead);
}

TEST_F(EnemyRoomTest, AKillDropsOnceAndTheUnitGoesFiveSecondsLater) {
  addPlayer(6, 5);
  CountingTurret* t = counting(10, 5);
  t->knockOutSound = 0;
  frames(2);
  t->hp = 0;
  frames(1);
  EXPECT_TRUE(t->dead);
  EXPECT_EQ(t->dropRolls, 1);
  const double removed = t->deathTime;
  EXPECT_EQ(removed, gameClocks.gameClock);
  frames(static_cast<int>(4900 / kFrame));
  EXPECT_EQ(t->dropRolls, 1);
  EXPECT_TRUE(record.back().listed);
  frames(static_cast<int>(200 / kFrame) + 1);
  EXPECT_FALSE(record.back().listed);
}

TEST_F(EnemyRoomTest, ACoopClientsKillDropsNothing) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.role = 0; });
  addPlayer(6, 5);
  CountingTurret* t = counting(10, 5);
  netSession.role = 2;
  ASSERT_TRUE(netSession.isClient());
  t->hp = 0;
  const std::size_t before = pickups();
  frames(1);
  EXPECT_EQ(t->dropRolls, 1);
  EXPECT_EQ(pickups(), before);
}

TEST_F(EnemyRoomTest, ATouchHurtsThePlayerAndAShotHurtsTheUnit) {
  sUnit* t = spawn(13, 10, 5);
  ASSERT_NE(t, nullptr);
  addPlayer(10, 5);  // inside the turret's box
  player->hp = player->maxHp = 10000;
  frames(2);
  EXPECT_LT(player->hp, 10000);
  const std::int64_t once = player->hp;
  frames(10);  // the grace time keeps a second touch off
  EXPECT_EQ(player->hp, once);

  playerAt = {4, 5};
  frames(1);
  const std::int64_t before = t->hp;
  playerShot(14, b2Vec2(30, 0));
  frames(30);
  EXPECT_LT(t->hp, before);
}

// A unit the peer made ("e") starts when the line's variant says: until
// then it stands in its room and a player inside it takes nothing.
TEST_F(EnemyRoomTest, APeersUnitHurtsByTouchOnlyOnceItHasStarted) {
  const zarn::testing::NetBindingRestore binding;
  const platform_testing::Restore<int> role{netSession.role};
  const platform_testing::AtScopeEnd linesGo([] {
    netSession.incomingLines.clear();
    netSession.outgoingLines.clear();
  });
  struct Case {
    const char* what;
    int type, variant;
    float y;          // where it stands, and the player in it
    double startsIn;  // ms after the line
  };
  const Case cases[] = {
      {"an ordinary unit", 13, 0, 5, 1000},
      {"variant 10", 13, 10, 5, 2000},
      {"variant 9 starts at once", 13, 9, 5, 0},
      {"a creeper, that flashes only as variant 10", 27, 0, 2, 1000},
  };
  addPlayer(2, 5);
  frames(1);
  bindNetWorld();
  netSession.role = 2;  // a client, given the host's turrets
  int unitNumber = 7100;
  float x = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 4;
    playerAt = {2, 5};
    frames(static_cast<int>(3000 / kFrame));  // out of reach, past the grace time of a touch before
    playerAt = {x, c.y};                      // inside the unit the line makes
    frames(1);
    const std::int64_t hp = player->hp;
    netSession.incomingLines.push_back("e " + std::to_string(static_cast<int>(x * 100)) + " " +
                                       std::to_string(static_cast<int>(c.y * 100)) + " 1 1 " +
                                       std::to_string(c.type) + " " + std::to_string(++unitNumber) + " " +
                                       std::to_string(c.variant) + " 0 0 0 0 0 0 0 ");
    handleNetCommands();
    const double received = gameClocks.gameClock;
    ASSERT_TRUE(std::any_of(room->units.begin(), room->units.end(), [&](const sUnit* u) {
      return u && u->unitNumber == unitNumber;
    })) << "the line made no unit";
    const auto before = static_cast<int>((c.startsIn - 40) / kFrame);
    if (before > 0) {
      frames(before);
      EXPECT_EQ(player->hp, hp) << "hurt " << gameClocks.gameClock - received << " ms after the line";
    }
    // Its body comes on with the frame that starts it and meets the player
    // at a following step.
    frames(static_cast<int>(120 / kFrame));
    EXPECT_LT(player->hp, hp) << "not hurt " << gameClocks.gameClock - received << " ms after the line";
  }
}

// Before its start the peer's copy is out of play for a client's own shots
// too: they fly through it untouched. Its start shows it with the arrival
// effect and sound, and from then the shots strike it.
TEST_F(EnemyRoomTest, AClientsShotPassesThroughAPeersUnitUntilItStarts) {
  const zarn::testing::NetBindingRestore binding;
  const platform_testing::Restore<int> role{netSession.role};
  const platform_testing::AtScopeEnd linesGo([] {
    netSession.incomingLines.clear();
    netSession.outgoingLines.clear();
  });
  addPlayer(2, 5);
  playerAt = {2, 5};
  player->hp = player->maxHp = 1000000;
  frames(1);
  bindNetWorld();
  netSession.role = 2;
  netSession.incomingLines.push_back("e 1000 500 1 1 13 7301 0 0 0 0 0 0 0 ");
  handleNetCommands();
  const double received = gameClocks.gameClock;
  const auto found = std::find_if(room->units.begin(), room->units.end(),
                                  [](const sUnit* u) { return u && u->unitNumber == 7301; });
  ASSERT_NE(found, room->units.end()) << "the line made no turret";
  sUnit* copy = *found;
  const std::int64_t hp = copy->hp;
  const auto arrivals = [copy] {
    return std::count_if(linkMap1.begin(), linkMap1.end(), [copy](const auto& link) {
      const auto* fx = dynamic_cast<const FX*>(link.first);
      return link.second == copy && fx && fx->effectId == 73;
    });
  };

  // A shot used up is freed with the list's next sweep.
  const auto flying = [](const sBullet* b) {
    const auto& shots = worldLists.playerShots;
    return std::find(shots.begin(), shots.end(), b) != shots.end() && !b->dead;
  };

  // Eight units away at 30 a second: well through it before its start.
  sBullet* early = playerShot(14, b2Vec2(30, 0));
  frames(static_cast<int>(500 / kFrame));
  ASSERT_TRUE(flying(early)) << "the shot was used up on the waiting copy";
  EXPECT_GT(early->getPosition().x, copy->getPosition().x + 2);
  EXPECT_EQ(copy->hp, hp);
  EXPECT_EQ(arrivals(), 0);

  bool sounded = false;
  while (gameClocks.gameClock - received < 1100) {
    frames(1);
    for (const SoundRequest& r : record.back().sounds) sounded = sounded || (r.index == 230 && !r.positional);
  }
  EXPECT_EQ(arrivals(), 1);
  EXPECT_TRUE(sounded) << "the start queued no arrival sound";
  EXPECT_EQ(copy->hp, hp);

  sBullet* late = playerShot(14, b2Vec2(30, 0));
  frames(static_cast<int>(500 / kFrame));
  EXPECT_FALSE(flying(late)) << "the shot flew through the started copy";
  EXPECT_LT(copy->hp, hp);
}

TEST_F(EnemyRoomTest, AScriptedPlayerDrawsTheTurretsFan) {
  spawn(13, 10, 5);
  addPlayer(4, 5);
  player->hp = player->maxHp = 1000000;
  frames(200);
  std::size_t fanFrame = 0;
  for (std::size_t i = 0; i < record.size(); ++i)
    if (!record[i].newShots.empty()) {
      fanFrame = i;
      break;
    }
  ASSERT_GT(fanFrame, 0u);
  EXPECT_EQ(record[fanFrame].newShots.size(), 3u);
  bool told = false;
  for (std::size_t i = 0; i < fanFrame; ++i) told |= record[i].animation == "shoottellloop";
  EXPECT_TRUE(told);
  EXPECT_LT(record.back().playerHp, 1000000);  // the fan reached the player
}

TEST_F(EnemyRoomTest, TheRecordHoldsTheUnitsRequestsAndOnlyItsOwnShots) {
  sUnit* other = spawn(13, 20, 5);  // a second turret firing at the same player
  ASSERT_NE(other, nullptr);
  sUnit* t = spawn(13, 10, 5);
  ASSERT_NE(t, nullptr);
  addPlayer(15, 5);
  player->hp = player->maxHp = 1000000;
  frames(200);
  constexpr std::size_t kNone = ~std::size_t{0};
  std::size_t told = kNone, fired = kNone, own = 0;
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (record[i].actionRequest == 1 && told == kNone) told = i;
    if (record[i].actionRequest == 2 && fired == kNone) fired = i;
    for (const sBullet* b : record[i].newShots) own += b->ownerId == t->unitNumber;
    EXPECT_LE(record[i].newShots.size(), 3u);
  }
  ASSERT_NE(told, kNone);
  ASSERT_NE(fired, kNone);
  ASSERT_GT(fired, told);
  EXPECT_EQ(record[fired].newShots.size(), 3u);  // the fan follows its request in the same frame
  std::size_t all = 0;
  for (const auto& f : record) all += f.newShots.size();
  EXPECT_EQ(own, all);
  std::size_t others = 0;
  for (const sBullet* b : enemyShots) others += b->ownerId == other->unitNumber;
  EXPECT_GT(others, 0u);  // the other turret fired too, and none of its shots were recorded
}

TEST_F(EnemyRoomTest, AChunksEntryIsGeneratedAsTheForcedTestChunkAndTheUnitFires) {
  ASSERT_NE(turretFiringAtAPlayer(1000000, 200), nullptr);
  std::size_t fan = 0;
  for (std::size_t i = 0; i < record.size() && !fan; ++i)
    if (!record[i].newShots.empty()) fan = i;
  ASSERT_GT(fan, 0u);
  EXPECT_EQ(record[fan].newShots.size(), 3u);
  EXPECT_EQ(record[fan].actionRequest, 2);
  EXPECT_LT(record.back().playerHp, 1000000);
}

// A second chunk in one test is the next level of a run: the first level's
// units and shots go with its clear, and the player, kept, meets the
// second chunk's unit alone.
TEST_F(EnemyRoomTest, ASecondChunkReplacesTheFirstAsTheNextLevelDoes) {
  ASSERT_NE(turretFiringAtAPlayer(100000000, 200), nullptr);
  ASSERT_FALSE(enemyShots.empty()) << "the first chunk's turret never fired";
  auto* lotus = dynamic_cast<LotusTurret*>(loadChunkRoom("LOTUS", 15, 22));
  ASSERT_NE(lotus, nullptr);
  EXPECT_TRUE(enemyShots.empty());
  const std::set<sUnit*> units = allUnits();
  EXPECT_EQ(units, std::set<sUnit*>{lotus});
  ASSERT_EQ(players.size(), 1u);
  playerAt = {3, 14};
  frames(240);
  EXPECT_TRUE(lotus->aimed) << "it never turned to the player";
}

// A lotus turret is rooted where its chunk entry puts it, its flower head
// turning about that point: the floor its head reaches into, one row below
// its entry, does not lift it as it turns to a player and after.
TEST_F(EnemyRoomTest, ALotusTurretPlacedInAChunkStaysWhereItsEntryPutsIt) {
  auto* turret = dynamic_cast<LotusTurret*>(loadChunkRoom("LOTUS", 15, 22));
  ASSERT_NE(turret, nullptr);
  const b2Vec2 placed = turret->getPosition();
  addPlayer(3, 14);
  player->hp = player->maxHp = 100000000;
  frames(240);
  EXPECT_TRUE(turret->aimed) << "it never turned to the player";
  EXPECT_NEAR(turret->getPosition().x, placed.x, 0.01f);
  EXPECT_NEAR(turret->getPosition().y, placed.y, 0.01f);
}

TEST_F(EnemyRoomTest, APeerBuiltFromItsSpawnLineIsTheSameUnitAndFollowsTheStateLine) {
  addPlayer(2, 20);
  {
    SCOPED_TRACE("patrol turret: the mount");
    auto* host = dynamic_cast<PatrolTurret*>(spawn(116, 10, 5, 0, 0, 0, 180));
    ASSERT_NE(host, nullptr);
    auto* peer = dynamic_cast<PatrolTurret*>(peerFrom(host->spawnCommand()));
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->unitNumber, host->unitNumber);
    EXPECT_EQ(peer->mountAngle, 180);
    EXPECT_EQ(peer->centreAngle, host->centreAngle);
    EXPECT_TRUE(peer->isRemote);
    host->pointerAngle = static_cast<float>(host->centreAngle) + 40;
    host->think(0, 0, gameClocks.gameClock);
    passStateLine(*host, *peer);
    EXPECT_NEAR(peer->pointerAngle, host->pointerAngle, 0.01);
  }
  {
    SCOPED_TRACE("orb spawner: the direction");
    auto* host = dynamic_cast<VoidSpawner*>(spawn(110, 15, 1, 0, 0, 0, 2));
    ASSERT_NE(host, nullptr);
    auto* peer = dynamic_cast<VoidSpawner*>(peerFrom(host->spawnCommand()));
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->directionCode, 2);
    EXPECT_EQ(peer->glideDirection, host->glideDirection);
    host->playAnimationByName("openidle");
    passStateLine(*host, *peer);
    EXPECT_EQ(peer->animationName(), "openidle");
  }
  {
    SCOPED_TRACE("cannon: the mirror");
    auto* host = dynamic_cast<Cannon*>(spawn(33, 10, 5, 0, 1));
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->mirrored);
    auto* peer = dynamic_cast<Cannon*>(peerFrom(host->spawnCommand()));
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(peer->mirrored);
    passStateLine(*host, *peer);
    EXPECT_TRUE(peer->mirrored);
  }
  {
    SCOPED_TRACE("earth elemental: the plain pair");
    auto* host = dynamic_cast<EarthElemental*>(spawn(94, 10, 5, 1));
    ASSERT_NE(host, nullptr);
    auto* peer = dynamic_cast<EarthElemental*>(peerFrom(host->spawnCommand()));
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->kindWord, host->kindWord);
    host->playAnimation(10);
    host->flipped = true;
    passStateLine(*host, *peer);
    EXPECT_EQ(peer->drawable->currentAnimation(0), 10);
    EXPECT_TRUE(peer->flipped);
  }
}

TEST_F(EnemyRoomTest, AWallLaserReachesThePeerAs137AndItsCopyFiresWithTheHost) {
  auto* host = dynamic_cast<WallLaser*>(spawn(137, 10, 10, 0, 10000, 0, 90));
  ASSERT_NE(host, nullptr);
  addPlayer(2, 20);
  const std::string line = host->spawnCommand();
  EXPECT_EQ(line.rfind("e 1000 1000 1 1 137 ", 0), 0u) << line;
  auto* peer = dynamic_cast<WallLaser*>(peerFrom(line));
  ASSERT_NE(peer, nullptr);
  // The copy lives on the peer's machine: this world does not step it.
  const std::unique_ptr<sUnit> owned = room->units.take(peer);
  EXPECT_EQ(peer->orientation, 90);
  EXPECT_EQ(peer->beamDirection, host->beamDirection);
  host->spawnTime = gameClocks.gameClock - 3001;            // started long enough ago to fire at once
  for (int i = 0; i < 90 && !host->beamOn; ++i) frames(1);  // units target a player 500 ms after it appears
  ASSERT_TRUE(host->beamOn);
  passStateLine(*host, *peer);
  EXPECT_TRUE(peer->remoteFire);
  gameClocks.gameClock += gameClocks.frameStep;
  peer->draw(gameClocks.gameClock, 1);
  EXPECT_EQ(peer->beamTiles, host->beamTiles);
}

TEST_F(EnemyRoomTest, ABoltThrowerFiresItsFanAtAPlayerAhead) {
  ASSERT_NE(dynamic_cast<BoltThrower*>(spawn(98, 14, 6)), nullptr);
  addPlayer(8, 2);
  player->hp = player->maxHp = 1000000;
  frames(240);
  std::size_t fan = 0;
  for (std::size_t i = 0; i < record.size() && !fan; ++i)
    if (!record[i].newShots.empty()) fan = i;
  ASSERT_GT(fan, 0u);
  EXPECT_EQ(record[fan].newShots.size(), 3u);
  EXPECT_EQ(record[fan - 1].animation, "chargedome");
  EXPECT_LT(record.back().playerHp, 1000000);
}

// A player hurt by a foe's shot is safe from the next for a moment, as from
// a touch: a piercing shot strikes again in every frame it overlaps, and a
// fan of them took a whole health bar in a few frames. Held where the foe's
// shots pass, the player loses hit points at most once a second.
TEST_F(EnemyRoomTest, APlayerStruckByAFoesShotsIsHurtAtMostOnceASecond) {
  const struct {
    const char* what;
    int id;
    b2Vec2 at, playerAt;
    std::uint16_t level;
    int direction = 0, beamKind = 0;
  } cases[] = {
      {"a snake's fan", 6, {10, 1}, {14, 2}, 1},
      {"a bolt thrower's fan", 98, {14, 6}, {8, 2}, 0},
      {"a wall beamer's burst", 67, {3, 12}, {8, 12}, 0, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(spawn(c.id, c.at.x, c.at.y, c.level, 0, 0, c.direction, c.beamKind), nullptr);
    if (!player) addPlayer(c.playerAt.x, c.playerAt.y);
    playerAt = c.playerAt;
    player->hp = player->maxHp = 1000000;
    player->hazardSafeUntil = 0;
    record.clear();
    frames(480);
    std::vector<std::size_t> hurt;
    for (std::size_t i = 1; i < record.size(); ++i)
      if (record[i].playerHp < record[i - 1].playerHp) hurt.push_back(i);
    ASSERT_FALSE(hurt.empty()) << "the shots never reached the player";
    for (std::size_t i = 1; i < hurt.size(); ++i)
      EXPECT_GE(static_cast<double>(hurt[i] - hurt[i - 1]) * kFrame, hazardRules.hazardGraceMs)
          << "hurt on frames " << hurt[i - 1] << " and " << hurt[i];
    unit->hp = 0;  // out of the way of the next case
    frames(2);
  }
}

// A player of full health held in the danger of a foe loses one point a hit,
// and is hurt again only once the moment it is safe after a hit has passed:
// the turret's second fan, the alarm's pair, the elemental's three rocks and
// the patroller's ring come closer together than that, and each would take a
// point of its own; a touching foe, its field or a segment of its body would
// take a point every frame.
TEST_F(EnemyRoomTest, APlayerBesideAFoeLosesOnePointAHitAndAtMostOneASecond) {
  const struct {
    const char* what;
    int id;
    b2Vec2 at, playerAt;
    std::uint16_t level;
    int direction = 0, alarmKind = 0;
    bool noise = false;  // the alarm fires at a noise near it
    float distance = 0;  // how far a rolling foe travels
  } cases[] = {
      {"a turret's two fans", 13, {15, 4}, {11, 4}, 1},
      {"a sound alarm's pair", 67, {15.5f, 2}, {14.5f, 2.5f}, 0, 2, 2, true},
      {"an earth elemental's rocks", 94, {15, 1}, {12, 2}, 1},
      {"a bat's touch", 8, {15, 5}, {15, 2}, 0},
      {"a gear elemental's touch", 104, {15, 1}, {14, 2}, 1},
      {"a pill gear rolling into the player", 105, {15, 2}, {13, 2}, 1, 0, 0, false, 4},
      {"a void orb's touch and field", 106, {15, 3}, {13, 2}, 0},
      {"a megavoid's field", 107, {15, 4}, {13, 2}, 0},
      {"a laser snake crawling over the player", 117, {15, 2}, {13, 2}, 0, 180, 10},
      {"a patroller's ring of sixteen shots", 114, {15, 3}, {12, 2}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(spawn(c.id, c.at.x, c.at.y, c.level, c.distance, 0, c.direction, c.alarmKind), nullptr);
    if (!player) addPlayer(c.playerAt.x, c.playerAt.y);
    playerAt = c.playerAt;
    player->hp = player->maxHp = kPlayerBaseHealth;
    player->hazardSafeUntil = 0;
    record.clear();
    frames(360, [&](int) {
      if (c.noise) worldLists.attackPoints.emplace_back(playerAt.x, playerAt.y);
    });
    std::vector<std::size_t> hurt;
    for (std::size_t i = 0; i < record.size(); ++i) {
      const std::int64_t before = i ? record[i - 1].playerHp : kPlayerBaseHealth;
      if (record[i].playerHp >= before) continue;
      hurt.push_back(i);
      EXPECT_EQ(before - record[i].playerHp, 1000) << "on frame " << i;
    }
    ASSERT_GE(hurt.size(), 2u) << "the foe never reached the player twice";
    for (std::size_t i = 1; i < hurt.size(); ++i)
      EXPECT_GE(static_cast<double>(hurt[i] - hurt[i - 1]) * kFrame, hazardRules.hazardGraceMs)
          << "hurt on frames " << hurt[i - 1] << " and " << hurt[i];
    unit->hp = 0;  // out of the way of the next case
    frames(2);
  }
}

TEST_F(EnemyRoomTest, ADormantCrystalShooterTakesNoShotsUntilTheLockWakesIt) {
  auto* shooter = dynamic_cast<CrystalShooter*>(spawn(95, 15, 10));
  ASSERT_NE(shooter, nullptr);
  addPlayer(8, 10);
  player->hp = player->maxHp = 1000000;
  playerShot(14, b2Vec2(30, 0));
  frames(60);
  EXPECT_EQ(shooter->hp, shooter->maxHp);
  EXPECT_TRUE(enemyShots.empty());
  lockMinibossGates(1);  // the run rules' mini-boss lock wakes it
  EXPECT_EQ(shooter->nextState, 1);
  playerShot(14, b2Vec2(30, 0));
  frames(120);
  EXPECT_LT(shooter->hp, shooter->maxHp);
  std::size_t ring = 0;
  for (const auto& f : record) ring = std::max(ring, f.newShots.size());
  EXPECT_EQ(ring, 6u);
}

TEST_F(EnemyRoomTest, AKillPlaysTheDeathSoundAndStopsTheLoop) {
  CrystalShooter* shooter = wokenCrystalShooter();
  ASSERT_NE(shooter, nullptr);
  shooter->hp = shooter->maxHp / 2;  // below 60 %: the damage loop starts
  for (int i = 0; i < 120 && shooter->attachedSound == 0; ++i) frames(1);
  const std::int32_t loop = shooter->attachedSound;
  ASSERT_NE(loop, 0);
  const auto playing = [&] {
    const auto& sounds = SoundSystem::positionalSounds();
    return std::any_of(sounds.begin(), sounds.end(),
                       [&](const PositionalSound& p) { return p.handle == loop && p.request.index == 405; });
  };
  ASSERT_TRUE(playing());
  shooter->hp = 0;
  frames(1);
  ASSERT_TRUE(shooter->dead);
  const auto& queued = SoundSystem::queued();
  EXPECT_TRUE(std::any_of(queued.begin(), queued.end(),
                          [&](const SoundRequest& r) { return r.index == shooter->knockOutSound; }));
  EXPECT_TRUE(shooter->knockOutSound == 406 || shooter->knockOutSound == 407);
  EXPECT_FALSE(playing());
  EXPECT_EQ(shooter->attachedSound, 0);
}

TEST_F(EnemyRoomTest, ALaserBeamHurtsAPlayerInItAsAHazardOrByTouch) {
  const struct {
    const char* what;
    std::uint32_t flags;
  } cases[] = {{"a spawner's laser: the hazard hit", 0x1008000}, {"a laser of 137: touch damage", 0x8000}};
  float x = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* laser = new WallLaser(x, 2, 10000, 90, c.flags);  // fires straight up
    laser->spawnTime = gameClocks.gameClock - 3001;
    room->units.push_back(std::unique_ptr<sUnit>(laser));
    unit = laser;
    if (!player) addPlayer(x, 8);
    playerAt = {x, 8};
    player->hp = player->maxHp = 1000000;
    player->hazardSafeUntil = 0;
    frames(60);
    ASSERT_TRUE(laser->beamOn);
    EXPECT_LT(player->hp, player->maxHp);
    laser->hp = -1;  // out of the way of the next case
    frames(1);
    x += 10;
  }
}

TEST_F(EnemyRoomTest, ASpawnersOrbJoinsTheRoomAndItsDeathFreesTheSpawner) {
  auto* spawner = dynamic_cast<VoidSpawner*>(spawn(110, 15, 1));
  ASSERT_NE(spawner, nullptr);
  addPlayer(2, 20);
  player->hp = player->maxHp = 1000000;
  VoidOrb* orb = nullptr;
  for (int i = 0; i < 400 && !orb; ++i) {
    frames(1);
    for (sUnit* u : room->units)
      if (auto* o = dynamic_cast<VoidOrb*>(u)) orb = o;
  }
  ASSERT_NE(orb, nullptr);
  EXPECT_EQ(spawner->currentOrb(), orb);
  EXPECT_TRUE(orb->gliding);
  frames(40);
  EXPECT_FALSE(orb->gliding);
  EXPECT_TRUE(orb->voidOn);
  orb->hp = 0;
  frames(1);
  EXPECT_TRUE(orb->dead);
  EXPECT_EQ(spawner->currentOrb(), nullptr);
  EXPECT_EQ(spawner->lastReleaseTime, gameClocks.gameClock);
}

TEST_F(EnemyRoomTest, TheSpawnerMakesTheHazardClassesWithTheirArguments) {
  auto* cannon = dynamic_cast<Cannon*>(spawn(33, 10, 5, 2, 1));
  ASSERT_NE(cannon, nullptr);
  EXPECT_TRUE(cannon->mirrored);
  EXPECT_EQ(cannon->kindWord, 2);
  auto* beamer = dynamic_cast<Geyser*>(spawn(67, 10, 5, 0, 1500, 1, 3, 4));
  ASSERT_NE(beamer, nullptr);
  EXPECT_EQ(beamer->direction, 3);
  EXPECT_EQ(beamer->geyserKind, 4);
  EXPECT_EQ(beamer->actionDelay(), 1500);
  EXPECT_EQ(beamer->phaseOffset, 375);
  for (const int id : {68, 69, 70, 71}) {
    auto* g = dynamic_cast<Geyser*>(spawn(id, 10, 5));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->kind, 67);
    EXPECT_EQ(g->direction, (std::array{2, 3, 0, 1})[std::size_t(id - 68)]);
  }
  auto* old = dynamic_cast<SoundGeyser*>(spawn(79, 10, 5));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->kind, 79);
  auto* cloud = dynamic_cast<CloudGeyser*>(spawn(84, 10, 5));
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->directionBits, 4);
  auto* thrower = dynamic_cast<Thrower*>(spawn(88, 10, 5, 0, 0, 6));
  ASSERT_NE(thrower, nullptr);
  EXPECT_EQ(thrower->kind, 88);
  EXPECT_EQ(thrower->range, 6);
}

TEST_F(EnemyRoomTest, ASoundAlarmHearsAShotItCanSee) {
  levelValues.levelEventTime = -10000;
  ASSERT_NE(spawn(67, 15, 3, 0, 0, 0, 0, 2), nullptr);
  addPlayer(8, 3);
  player->hp = player->maxHp = 1000000;
  frames(90);
  EXPECT_TRUE(enemyShots.empty());
  playerShot(14, b2Vec2(0, 30));
  frames(90);
  std::size_t alarm = 0;
  for (const auto& f : record)
    for (const sBullet* b : f.newShots) alarm += b->kind == 261;
  EXPECT_EQ(alarm, 2u);
}

TEST_F(EnemyRoomTest, AGeyserSpitsOncePerCycleAndAThrowersStreamDealsNoDamage) {
  levelValues.levelEventTime = -10000;
  addPlayer(22, 5);                 // in the thrower's stream
  sUnit* geyser = spawn(68, 5, 1);  // an up geyser on the floor
  ASSERT_NE(geyser, nullptr);
  frames(1);
  auto* thrower = dynamic_cast<Thrower*>(spawn(90, 15, 5, 0, 1000, 10));
  ASSERT_NE(thrower, nullptr);
  thrower->computeTarget(true);
  player->hp = player->maxHp = 1000000;
  unit = geyser;  // the record's shots are the geyser's
  bool setOff = false;
  frames(260, [&](int) { setOff = setOff || thrower->firing; });
  std::size_t spits = 0;
  for (const auto& f : record)
    for (const sBullet* b : f.newShots) spits += b->kind == 257;
  EXPECT_GE(spits, 2u);
  EXPECT_LE(spits, 3u);
  EXPECT_EQ(player->hp, player->maxHp);  // the stream itself deals no damage
  EXPECT_TRUE(setOff);                   // the touch set it off at least once
}

TEST_F(EnemyRoomTest, APlayerInAThrowersStreamSetsItOff) {
  auto* thrower = dynamic_cast<Thrower*>(spawn(90, 15, 5, 0, 1000, 10));
  ASSERT_NE(thrower, nullptr);
  thrower->computeTarget(true);
  addPlayer(22, 5);
  bool setOff = false;
  frames(60, [&](int) { setOff = setOff || thrower->firing; });
  EXPECT_TRUE(thrower->secondVisible || thrower->firing);
  EXPECT_TRUE(setOff);
}

TEST_F(EnemyRoomTest, TheSpawnerMakesTheVoidArcNutAndTornadoClassesWithTheirArguments) {
  auto* spewer = dynamic_cast<NutSpewer*>(spawn(66, 10, 5, 2));
  ASSERT_NE(spewer, nullptr);
  EXPECT_EQ(spewer->nutsLeft, 50);
  auto* machine = dynamic_cast<TornadoMachine*>(spawn(97, 10, 5, 1, 1, 250));
  ASSERT_NE(machine, nullptr);
  EXPECT_TRUE(machine->horizontal);
  EXPECT_EQ(machine->phaseOffset, 250);
  EXPECT_EQ(machine->width, 3);
  EXPECT_FALSE(dynamic_cast<TornadoMachine*>(spawn(97, 10, 5))->horizontal);
  auto* megavoid = dynamic_cast<Megavoid*>(spawn(107, 10, 5, 0, 1500));
  ASSERT_NE(megavoid, nullptr);
  EXPECT_EQ(megavoid->period, 1500);
  EXPECT_EQ(megavoid->animationName(), "idle");
  auto* arc = dynamic_cast<GlitchArc*>(spawn(135, 10, 5, 0, 4.7f, 8, 90, 6, 2));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->arcCount, 4);
  EXPECT_EQ(arc->arcSpeed, 8);
  EXPECT_EQ(arc->arcAngle, 90);
  EXPECT_EQ(arc->endPoint, b2Vec2(10, 12));
  EXPECT_EQ(arc->waveAmplitude, 2);
}

TEST_F(EnemyRoomTest, AnyHitClosesTheMegavoidAndItReopensAPeriodAfterTheLastHit) {
  auto* m = dynamic_cast<Megavoid*>(spawn(107, 12, 5, 0, 2000));
  ASSERT_NE(m, nullptr);
  addPlayer(4, 5);
  player->hp = player->maxHp = 1000000;
  frames(10);
  ASSERT_TRUE(m->open);
  playerShot(14, b2Vec2(30, 0));
  double hit = 0;
  frames(30, [&](int) {
    if (!hit && !m->open) hit = gameClocks.gameClock;
  });
  ASSERT_GT(hit, 0);
  EXPECT_EQ(m->attackPower, 0);
  double tell = 0, opened = 0;
  for (int i = 0; i < 200 && !opened; ++i) {
    frames(1);
    if (!tell && record.back().animation == "turnontell") tell = gameClocks.gameClock;
    if (m->open) {
      opened = gameClocks.gameClock;
      // The field as this frame's draw made it: a fifth of its radius.
      EXPECT_NEAR(m->fieldExtent(gameClocks.gameClock), 0.8f, 1e-4);
      bool field = false;
      for (const b2Fixture* f = m->body->GetFixtureList(); f; f = f->GetNext())
        if (fixtureKind(f) == Megavoid::kFieldKind) {
          field = true;
          EXPECT_NEAR(f->GetAABB(0).upperBound.x - m->x(), 0.8f, 0.05f);
        }
      EXPECT_TRUE(field);
    }
  }
  EXPECT_NEAR(opened - hit, 2000, 2 * kFrame + 1);
  EXPECT_NEAR(opened - tell, 1000, 2 * kFrame + 1);
  EXPECT_EQ(player->hp, player->maxHp);  // the field never reached the player
}

// A level-1 Megavoid touches harder until it is first hit; once its field
// has opened again its touch is back at 1000, on the host and on a partner's
// copy that the host's state line tells.
TEST_F(EnemyRoomTest, AReopenedMegavoidTouchesForAThousandAtItsFirstLevelToo) {
  auto* m = dynamic_cast<Megavoid*>(spawn(107, 12, 5, 1, 2000));
  ASSERT_NE(m, nullptr);
  auto* peer = dynamic_cast<Megavoid*>(peerFrom(m->spawnCommand()));
  ASSERT_NE(peer, nullptr);
  addPlayer(4, 5);
  // The host's state line reaches the partner's copy every frame.
  const auto synced = [&](int) { passStateLine(*m, *peer); };
  frames(10, synced);
  playerShot(14, b2Vec2(30, 0));
  double hit = 0;
  frames(30, [&](int i) {
    synced(i);
    if (!hit && !m->open) hit = gameClocks.gameClock;
  });
  ASSERT_GT(hit, 0);
  // Past the period and the 250 ms after the opening that the touch waits.
  frames(static_cast<int>((2000 + 250) / kFrame) + 3, synced);
  ASSERT_TRUE(m->open);
  frames(1, synced);
  EXPECT_TRUE(peer->open);
  EXPECT_EQ(peer->makeHit(false).amount, 1000) << "the touch of the partner's copy";
  const std::int64_t before = player->hp;
  playerAt = m->getPosition();
  frames(2, synced);
  EXPECT_EQ(before - player->hp, 1000);
}

TEST_F(EnemyRoomTest, AGlitchArcSendsItsSwayingArcsThenRests) {
  levelValues.levelEventTime = -10000;
  auto* arc = dynamic_cast<GlitchArc*>(spawn(135, 5, 5, 0, 2, 10, 0, 10, 2));
  ASSERT_NE(arc, nullptr);
  addPlayer(25, 20);  // out of the arcs' way
  double startShown = 0, endShown = 0, rest = 0;
  float lowest = 0, highest = 0;
  std::vector<double> arcTimes;
  frames(200, [&](int) {
    if (!startShown && arc->startVisible) startShown = gameClocks.gameClock;
    if (!endShown && arc->endVisible) endShown = gameClocks.gameClock;
    if (!rest && arc->phase == 2) rest = gameClocks.gameClock;
    for (const sBullet* b : enemyShots)
      if (b->kind == 277 && !b->dead) {
        lowest = std::min(lowest, b->velocity().y);
        highest = std::max(highest, b->velocity().y);
      }
  });
  for (const auto& f : record)
    for (const sBullet* b : f.newShots)
      if (b->kind == 277) arcTimes.push_back(f.clock);
  EXPECT_NEAR(endShown - startShown, 150, 2 * kFrame + 1);
  ASSERT_EQ(arcTimes.size(), 2u);
  EXPECT_NEAR(arcTimes[1] - arcTimes[0], 100, 2 * kFrame + 1);
  EXPECT_LT(lowest, -1);  // each arc sways up and down across its way
  EXPECT_GT(highest, 1);
  ASSERT_GT(rest, 0);
  EXPECT_NEAR(rest - startShown, 500 + 500 + 100 + 1000, 3 * kFrame + 1);
  EXPECT_EQ(arc->phase, 2);  // 2000 ms of rest
  frames(static_cast<int>((rest + 2050 - gameClocks.gameClock) /
                          kFrame));  // past the rest, before the next arcs
  EXPECT_EQ(arc->phase, 0);
}

TEST_F(EnemyRoomTest, AGlitchArcWithoutArcsStillCycles) {
  levelValues.levelEventTime = -10000;
  auto* arc = dynamic_cast<GlitchArc*>(spawn(135, 5, 5, 0, 0, 10, 0, 10, 2));  // arcCount 0
  ASSERT_NE(arc, nullptr);
  addPlayer(25, 20);
  std::vector<int> phases;
  frames(400, [&](int) {
    if (phases.empty() || phases.back() != arc->phase) phases.push_back(arc->phase);
  });
  for (const auto& f : record)
    for (const sBullet* b : f.newShots) EXPECT_NE(b->ownerId, arc->unitNumber);
  // Fading in, the (empty) arc phase and the rest, twice over.
  ASSERT_GE(phases.size(), 6u);
  EXPECT_EQ(std::vector<int>(phases.begin(), phases.begin() + 6), (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(EnemyRoomTest, ANutSpewerLaysANutEvery80MsUntilItsSupplyIsSpent) {
  auto* spewer = dynamic_cast<NutSpewer*>(spawn(66, 15, 5));
  ASSERT_NE(spewer, nullptr);
  addPlayer(4, 5);
  std::vector<double> laid;
  std::size_t seen = 0;
  int value = 0;
  frames(320, [&](int) {
    for (; seen < worldLists.pickups.size(); ++seen) {
      const Pickup* p = worldLists.pickups[seen];
      laid.push_back(gameClocks.gameClock);
      EXPECT_TRUE(p->itemId == 5 || p->itemId == 6);
      value += p->itemId == 6 ? 5 : 1;
      EXPECT_DOUBLE_EQ(p->collectableAt, gameClocks.gameClock + 500);
    }
  });
  EXPECT_EQ(value, 50);
  ASSERT_GE(laid.size(), 10u);
  for (std::size_t i = 1; i < laid.size(); ++i) EXPECT_GT(laid[i] - laid[i - 1], 80);
  EXPECT_TRUE(spewer->dead);
}

TEST_F(EnemyRoomTest, WithFourNutsLeftOnlySmallNutsAndTheRulesPlaceASpewer) {
  auto* spewer = dynamic_cast<NutSpewer*>(spawn(66, 15, 5));
  ASSERT_NE(spewer, nullptr);
  spewer->nutsLeft = 4;
  addPlayer(4, 5);
  frames(60);
  ASSERT_EQ(worldLists.pickups.size(), 4u);
  for (const Pickup* p : worldLists.pickups) EXPECT_EQ(p->itemId, 5);
  const std::size_t before = room->units.size();
  spawnKillDropEnemy(20, 8);
  ASSERT_EQ(room->units.size(), before + 1);
  auto* placed = dynamic_cast<NutSpewer*>(room->units.back());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->getPosition(), b2Vec2(20, 8));
}

TEST_F(EnemyRoomTest, TornadoMachinesKeepTheClocksBeatAndAFreezeEndsTheirTornado) {
  levelValues.levelEventTime = -10000;
  gameClocks.gameClock = 10500;
  auto* early = dynamic_cast<TornadoMachine*>(spawn(97, 6, 1, 1, 0, 500));
  auto* onBeat = dynamic_cast<TornadoMachine*>(spawn(97, 20, 1, 1, 0, 0));
  ASSERT_NE(early, nullptr);
  ASSERT_NE(onBeat, nullptr);
  addPlayer(13, 20);
  double earlyTell = 0, beatTell = 0;
  frames(120, [&](int) {
    if (!earlyTell && early->attackPending) earlyTell = early->tellStart;
    if (!beatTell && onBeat->attackPending) beatTell = onBeat->tellStart;
  });
  ASSERT_GT(earlyTell, 0);
  ASSERT_GT(beatTell, 0);
  EXPECT_NEAR(beatTell - earlyTell, 500, 2 * kFrame + 1);
  frames(30);  // both launched
  sBullet* tornado = nullptr;
  for (sBullet* b : enemyShots)
    if (b->unitNumber == onBeat->currentShotId) tornado = b;
  ASSERT_NE(dynamic_cast<TornadoShot*>(tornado), nullptr);
  EXPECT_FALSE(tornado->dead);
  onBeat->freeze();
  frames(2);
  EXPECT_EQ(tornado->lifetime, 0);
  EXPECT_NE(tornado->animationIndex, 0);  // the bullet pass ended it
}

}  // namespace
