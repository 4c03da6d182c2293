// Walking, sliding, floating and striking enemies in a room of the level
// over stepped world updates, made by the level's spawner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/enemies/acolyte.h"
#include "game/enemies/creeper.h"
#include "game/enemies/mace_guy.h"
#include "game/enemies/panther.h"
#include "game/enemies/penguin.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/shield_face.h"
#include "game/enemies/spirit.h"
#include "game/frame/enemy_room_harness.h"
#include "game/render/drawable.h"

namespace {

using zarn::testing::EnemyRoom;

class GroundWalkerRoomTest : public EnemyRoom {
 protected:
  void SetUp() override {
    EnemyRoom::SetUp();
    // A fresh process still waits for the run's first teleport-in, which
    // would hold every unit without a target for the first half second.
    gameGlobals.teleportInPending = false;
  }
  // A player whose aim point (the unit step aims at its middle) is there.
  void playerAimedAt(float x, float y) {
    if (!player) addPlayer(x, y);
    playerAt.Set(x, y - player->height / 2);
  }
  // A wall that stops units but not their sight (a further solid category).
  void glassWall(float cx, float cy, float hw, float hh) {
    b2BodyDef def;
    def.position.Set(cx, cy);
    b2Body* wall = physicsWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(hw, hh);
    b2FixtureDef fixture;
    fixture.shape = &box;
    addFixture(wall, fixture, -1, 0x800, 0xFFFFFFFF);
    bodies.push_back(wall);
  }
};

TEST_F(GroundWalkerRoomTest, TheSpawnerMakesEachWalkerWithItsSizeAndLevel) {
  const struct {
    int id;
    std::uint16_t elite;
    const std::type_info& type;
    int kind, level;
    float w, h;
  } cases[] = {{22, 1, typeid(Panther), 22, 1, 3, 2.4f}, {25, 2, typeid(Penguin), 25, 2, 3.75f, 3.75f},
               {26, 2, typeid(Penguin), 25, 0, 3, 3},    {27, 1, typeid(Creeper), 27, 1, 2.5f, 2.5f},
               {32, 2, typeid(MaceGuy), 32, 2, 5, 5},    {111, 1, typeid(Acolyte), 111, 1, 2, 3},
               {23, 1, typeid(Spirit), 23, 1, 5, 5},     {96, 1, typeid(ShieldFace), 96, 1, 2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    sUnit* u = spawn(c.id, 10, 5, c.elite);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(typeid(*u), c.type);
    EXPECT_EQ(u->kind, c.kind);
    EXPECT_EQ(u->kindWord, c.level);
    EXPECT_NEAR(u->width, c.w, 1e-5);
    EXPECT_NEAR(u->height, c.h, 1e-5);
    EXPECT_NE(u->drawable, nullptr);
    EXPECT_FALSE(u->dead);
  }
}

TEST_F(GroundWalkerRoomTest, AHurtPantherSleepsOnAndOnlyAPlayerWithin8WakesIt) {
  auto* p = dynamic_cast<Panther*>(spawn(22, 10, 1.0f));
  ASSERT_NE(p, nullptr);
  addPlayer(19, 1.5f);
  p->hp = p->maxHp / 2;
  frames(120);
  EXPECT_FALSE(p->secondVisible);
  EXPECT_NEAR(p->getPosition().x, 10, 1e-3);
  playerAt.Set(16.5f, 1.5f);
  frames(1);
  EXPECT_TRUE(p->secondVisible);
}

TEST_F(GroundWalkerRoomTest, APantherTurnsOnlyOnceThePlayerIsMoreThan10BehindAndFreezesBeyond26) {
  // A slippery floor: on a rough one the run dies down under 1 unit a second
  // soon after it passes the player, and a slow panther heads for the player anew.
  floor->GetFixtureList()->SetFriction(0);
  auto* p = dynamic_cast<Panther*>(spawn(22, 3, 1.0f));
  ASSERT_NE(p, nullptr);
  p->setActionTime(gameClocks.gameClock + 1e7);  // running only: no pounce in this test
  addPlayer(8, 1.5f);
  frames(1);
  ASSERT_TRUE(p->secondVisible);
  playerAt.Set(12, 1.5f);
  float turnedAt = -1;
  frames(300, [&](int) {
    const float x = p->getPosition().x, vx = p->body->GetLinearVelocity().x;
    if (turnedAt < 0 && vx < -1) turnedAt = x;
    if (turnedAt < 0) {
      EXPECT_GE(vx, -1e-3) << x;
    }
  });
  EXPECT_GT(turnedAt, 21.8f);  // 10 beyond the player, seen a frame late
  EXPECT_LT(turnedAt, 23);
  // Far away it stands still with its animation frozen, awake.
  playerAt.Set(29.5f, 1.5f);
  p->body->SetTransform(b2Vec2(2, 1.05f), 0);
  frames(30);
  EXPECT_NEAR(p->body->GetLinearVelocity().x, 0, 1e-3);
  const b2Vec2 still = p->getPosition();
  frames(60);
  EXPECT_NEAR((p->getPosition() - still).Length(), 0, 1e-3);
  EXPECT_FLOAT_EQ(p->drawable->getTimeScale(0), 0);
  EXPECT_TRUE(p->secondVisible);
  playerAt.Set(20, 1.5f);  // back within 26: it runs again
  frames(10);
  EXPECT_GT(p->body->GetLinearVelocity().x, 5);
}

TEST_F(GroundWalkerRoomTest, APantherCrouchesPouncesTheWayItFacedAndLandsRunning) {
  auto* p = dynamic_cast<Panther*>(spawn(22, 10, 1.0f));
  ASSERT_NE(p, nullptr);
  playerAimedAt(15, 2);
  bool crouched = false, pounced = false, landed = false, ranAgain = false;
  float leap = 0;
  frames(400, [&](int) {
    crouched = crouched || p->animState == Panther::kCrouch;
    if (!pounced && p->animState == Panther::kPounce) {
      pounced = true;
      leap = p->body->GetLinearVelocity().x;
    }
    if (pounced) playerAimedAt(3, 2);  // behind it now: the leap keeps its side
    ranAgain = ranAgain || (landed && p->animState == Panther::kRun);
    landed = landed || (pounced && p->animState == Panther::kLand);
  });
  EXPECT_TRUE(crouched);
  ASSERT_TRUE(pounced);
  EXPECT_NEAR(leap, 12, 0.5f);
  EXPECT_TRUE(landed);
  EXPECT_TRUE(ranAgain);  // the sheet is back at the run
}

TEST_F(GroundWalkerRoomTest, APenguinSlidesVerticallyAtAnExactlyDiagonalPlayer) {
  auto* p = dynamic_cast<Penguin*>(spawn(25, 10, 8));
  ASSERT_NE(p, nullptr);
  playerAimedAt(14, 12);
  ASSERT_EQ(playerAt.y + player->height / 2, 12.0f);  // dx = dy = 4 exactly
  int tell = 0;
  frames(180, [&](int) {
    if (!tell && p->animState != Penguin::kIdle) tell = p->animState;
  });
  EXPECT_EQ(tell, Penguin::kTellUpDown);
  EXPECT_EQ(p->lastDirection, Penguin::kUp);
  EXPECT_GT(p->getPosition().y, 9);
  EXPECT_NEAR(p->getPosition().x, 10, 1e-3);
}

TEST_F(GroundWalkerRoomTest, ALevel0PenguinNeverRedirectsWhereALevel1OneDoes) {
  for (const std::uint16_t level : {0, 1}) {
    SCOPED_TRACE(level);
    auto* p = dynamic_cast<Penguin*>(spawn(25, 5, 10, level));
    ASSERT_NE(p, nullptr);
    playerAimedAt(14, 10.5f);  // level with it: a slide to the right
    bool paused = false, ended = false;
    int last = Penguin::kIdle;
    std::set<int> headings;
    // The first sequence, up to its return to idle.
    frames(240, [&](int) {
      if (ended) return;
      // Once it slides, the player steps above its line.
      if (p->animState == Penguin::kSlide && p->lastDirection == Penguin::kRight && p->getPosition().x > 8)
        playerAimedAt(p->getPosition().x + 0.2f, 16);
      paused = paused || p->paused;
      if (p->animState == Penguin::kSlide) headings.insert(p->lastDirection);
      ended = p->animState == Penguin::kIdle && last == Penguin::kSlide;
      last = p->animState;
    });
    ASSERT_TRUE(ended);
    EXPECT_EQ(paused, level == 1);
    // Level 0: one slide, never turned; level 1 turned up at the player.
    if (level == 0) {
      EXPECT_EQ(headings, std::set<int>{Penguin::kRight});
    } else {
      EXPECT_TRUE(headings.count(Penguin::kUp));
    }
    room->units.erase(p);
    player->body->SetTransform(b2Vec2(0, 0), 0);
    playerAimedAt(14, 10.5f);
  }
}

TEST_F(GroundWalkerRoomTest, ABlockedPenguinSlideIsIdleAgain1000msAfterItBegan) {
  glassWall(12.5f, 10, 0.5f, 4);  // in the way, not in its sight
  auto* p = dynamic_cast<Penguin*>(spawn(25, 10, 10));
  ASSERT_NE(p, nullptr);
  playerAimedAt(18, 10.5f);
  double began = 0, idleAgain = 0;
  frames(240, [&](int) {
    if (!began && p->animState == Penguin::kSlide) began = gameClocks.gameClock;
    if (began && !idleAgain && p->animState == Penguin::kIdle) idleAgain = gameClocks.gameClock;
  });
  ASSERT_GT(began, 0);
  ASSERT_GT(idleAgain, 0);
  EXPECT_LT(p->getPosition().x, 12);  // stopped at the wall
  // Back to idle 1000 ms after the slide began, seen within two frames.
  EXPECT_GE(idleAgain - began, 1000 - 1e-6);
  EXPECT_LE(idleAgain - began, 1000 + 2 * kFrame + 1e-6);
}

TEST_F(GroundWalkerRoomTest, CreepersWalkThroughEachOther) {
  auto* slow = dynamic_cast<Creeper*>(spawn(27, 6, 1.0f));
  auto* fast = dynamic_cast<Creeper*>(spawn(27, 3, 1.0f));
  ASSERT_TRUE(slow && fast);
  slow->walkSpeed = 2;
  fast->walkSpeed = 4;
  slow->hp = slow->maxHp - 1;  // hurt: both get up wherever the player is
  fast->hp = fast->maxHp - 1;
  playerAimedAt(29, 2);
  bool touched = false;
  frames(200, [&](int) {
    forTouchingContacts(fast->body, [&](b2Contact&, b2Fixture&, b2Fixture& other) {
      touched = touched || other.GetBody() == slow->body;
    });
  });
  EXPECT_FALSE(touched);
  EXPECT_GT(fast->getPosition().x, slow->getPosition().x + 1);  // it went through
  EXPECT_FALSE(fast->dead || slow->dead);
}

TEST_F(GroundWalkerRoomTest, AnIgnitedCreeperAlwaysBursts) {
  auto* c = dynamic_cast<Creeper*>(spawn(27, 5, 1.0f));
  ASSERT_NE(c, nullptr);
  c->setActionTime(gameClocks.gameClock - 10000);  // ready
  playerAimedAt(9, 2);
  frames(60, [&](int) {
    if (c->exploding) playerAimedAt(29.5f, 23);  // lit: the player runs far away
  });
  ASSERT_TRUE(c->exploding);
  EXPECT_GT(b2Distance(c->getPosition(), player->getPosition()), 30);
  bool burst = false;
  frames(600, [&](int) { burst = burst || c->hp < 0 || c->dead; });
  EXPECT_TRUE(burst);
}

TEST_F(GroundWalkerRoomTest, BeyondThirtyACreeperLiesDownUnlessLeapingOrLit) {
  const struct {
    const char* what;
    std::uint16_t level;
    bool leaping, lit, dormant;
  } cases[] = {
      {"walking", 0, false, false, true}, {"leaping", 2, true, false, false}, {"lit", 0, false, true, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    auto* c = dynamic_cast<Creeper*>(spawn(27, 3, 1.0f, k.level));
    ASSERT_NE(c, nullptr);
    c->hp = c->maxHp - 1;
    c->lastLeapTime = static_cast<float>(gameClocks.gameClock + 1e6);  // no leap of its own
    playerAimedAt(20, 2);
    frames(90);
    ASSERT_EQ(c->drawable->currentAnimation(0), Creeper::kWalk);
    if (k.leaping) {
      c->leaping = true;
      c->drawable->playAnimationIndex(Creeper::kLeap, false, 0);
      c->body->SetLinearVelocity(b2Vec2(3, 10));
    }
    if (k.lit) c->exploding = true;
    playerAimedAt(29.5f, 23);
    frames(3);
    EXPECT_EQ(c->drawable->currentAnimation(0) == Creeper::kDormant, k.dormant);
    if (k.dormant) {
      EXPECT_NEAR(c->body->GetLinearVelocity().x, 0, 1e-4);
    }
    room->units.erase(c);
  }
}

TEST_F(GroundWalkerRoomTest, AHurtAcolyteRisesAndThrowsAtAnyDistanceThenSinksBackToTheGround) {
  auto* a = dynamic_cast<Acolyte*>(spawn(111, 3, 1.0f));
  ASSERT_NE(a, nullptr);
  playerAimedAt(29, 20);  // some 30 units away
  frames(120);
  EXPECT_FALSE(a->ascending);  // far and whole: it waits
  EXPECT_NEAR(a->getPosition().y, 1, 0.05f);
  a->hp = a->maxHp - 1;
  float top = 0;
  int thrown = 0;
  bool hovered = false, landed = false;
  frames(600, [&](int) {
    top = std::max(top, a->getPosition().y);
    if (!record.empty())
      for (const sBullet* b : record.back().newShots) thrown += b->kind == Acolyte::kShotKind;
    if (hovered && !a->hovering && !landed) {
      landed = true;
      EXPECT_LT(a->getPosition().y, 1.5f);  // the hover ends on the ground
    }
    hovered = a->hovering;
  });
  EXPECT_NEAR(top, 7, 1e-3);  // 6 above its spawn point
  EXPECT_GE(thrown, 1);
  EXPECT_TRUE(landed);
}

TEST_F(GroundWalkerRoomTest, ALevel10AcolyteNeverTurnsOrThrows) {
  auto* a = dynamic_cast<Acolyte*>(spawn(111, 15, 1.0f, 10));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->attackPower, 0);
  playerAimedAt(10, 3);
  const float facing0 = -1;
  float facing = facing0;
  int shots = 0, turns = 0;
  frames(600, [&](int i) {
    playerAimedAt(i / 60 % 2 ? 20.0f : 10.0f, 3);  // from one side to the other each second
    if (i > 1 && a->facing != facing) ++turns;
    facing = a->facing;
    if (!record.empty()) shots += static_cast<int>(record.back().newShots.size());
  });
  EXPECT_EQ(turns, 0);
  EXPECT_EQ(shots, 0);
  EXPECT_GE(a->getPosition().y, 6.9f);  // it rose, and holds at the top
}

// The fixtures of a kind on the unit, by their centres (body coordinates).
std::vector<b2Vec2> centres(const sUnit& u, int kind) {
  std::vector<b2Vec2> out;
  for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == kind) out.push_back(static_cast<const b2PolygonShape*>(f->GetShape())->m_centroid);
  return out;
}

TEST_F(GroundWalkerRoomTest, AMaceGuysFixturesFollowItsSkeletonAndNothingLeaks) {
  auto* m = dynamic_cast<MaceGuy*>(spawn(32, 10, 1.0f));
  ASSERT_NE(m, nullptr);
  playerAimedAt(16, 3);
  frames(1);
  const std::size_t tags = fixtureTagsInUse();
  bool shield = false, mace = false, mirrored = false, struck = false;
  frames(900, [&](int i) {
    if (i == 450) playerAimedAt(4, 3);  // the other side: the next move faces it
    ASSERT_EQ(centres(*m, MaceGuy::kBodyKind).size(), 3u) << i;
    // Each body part sits where the skeleton's box of its slot is drawn.
    const std::vector<b2Vec2> parts = centres(*m, MaceGuy::kBodyKind);
    int found = 0;
    for (const char* slot : {"Body", "Arm2", "feet"}) {
      spineDraw::PointList box;
      ASSERT_TRUE(m->drawable->getSlotPolygon(box, slot, m->facing != 0, false, 0)) << slot;
      b2Vec2 c(0, 0);
      for (const spineDraw::Vec2& p : box) c += b2Vec2(p.x, p.y);
      c *= 1.0f / static_cast<float>(box.size());
      for (const b2Vec2& q : parts) found += (q - c).Length() < 1e-3f;
    }
    EXPECT_EQ(found, 3) << i;
    shield = shield || !centres(*m, MaceGuy::kShieldKind).empty();
    mace = mace || !centres(*m, MaceGuy::kMaceKind).empty();
    struck = struck || m->animState == MaceGuy::kStrike;
    mirrored = mirrored || m->facing == 0;
    EXPECT_LE(fixtureTagsInUse(), tags + 2) << i;  // rebuilt, never piling up
  });
  EXPECT_TRUE(shield);
  EXPECT_TRUE(struck);  // the player stayed within 12 and in sight
  EXPECT_TRUE(mace);
  EXPECT_TRUE(mirrored);
  EXPECT_NEAR(m->getPosition().x, 10, 1e-4);  // it never moves
  m->hp = 0;                                  // killed: the parts go and none come back
  frames(30);
  EXPECT_TRUE(centres(*m, MaceGuy::kBodyKind).empty());
}

// Raised, its shield is in the way of a player's shots along all of its
// body on that side: a shot at its lower body, under its arms, is stopped
// there and takes nothing from it.
TEST_F(GroundWalkerRoomTest, AMaceGuysRaisedShieldStopsAShotAtItsLowerBody) {
  auto* m = dynamic_cast<MaceGuy*>(spawn(32, 10, 1.0f));
  ASSERT_NE(m, nullptr);
  playerAimedAt(16, 3);
  player->hp = player->maxHp = 1000000;
  for (int i = 0; i < 300 && centres(*m, MaceGuy::kShieldKind).empty(); ++i) frames(1);
  ASSERT_FALSE(centres(*m, MaceGuy::kShieldKind).empty()) << "the shield never went up";
  ASSERT_EQ(m->animState, MaceGuy::kShieldUp);
  const b2Vec2 foot = m->getPosition();
  const auto hp = m->hp;
  sBullet* shot = playerShot(14, b2Vec2(-30, 0));
  shot->setPosition(b2Vec2(foot.x + 4, foot.y + 0.5f));
  const auto flying = [&] {
    return std::find(worldLists.playerShots.begin(), worldLists.playerShots.end(), shot) !=
               worldLists.playerShots.end() &&
           !shot->dead;
  };
  for (int i = 0; i < 30 && flying(); ++i) {
    frames(1);
    ASSERT_EQ(m->animState, MaceGuy::kShieldUp) << "frame " << i;
  }
  EXPECT_FALSE(flying()) << "the shot flew on";
  EXPECT_EQ(m->hp, hp) << "the shot struck its body";
}

// The walking shield's front stops a player's shot before it reaches the body
// behind it.
TEST_F(GroundWalkerRoomTest, AShieldFacesFrontStopsAShot) {
  auto* f = dynamic_cast<ShieldFace*>(spawn(96, 10, 1.0f));
  ASSERT_NE(f, nullptr);
  playerAimedAt(40, 3);
  player->hp = player->maxHp = 1000000;
  frames(1);
  const std::vector<b2Vec2> shields = centres(*f, ShieldFace::kShieldKind);
  ASSERT_EQ(shields.size(), 1u);
  const b2Vec2 shield = f->body->GetWorldPoint(shields[0]);
  b2Vec2 in = f->body->GetWorldCenter() - shield;
  in.Normalize();
  const auto hp = f->hp;
  sBullet* shot = playerShot(14, 30 * in);
  shot->setPosition(shield);
  const auto flying = [&] {
    return std::find(worldLists.playerShots.begin(), worldLists.playerShots.end(), shot) !=
               worldLists.playerShots.end() &&
           !shot->dead;
  };
  for (int i = 0; i < 30 && flying(); ++i) frames(1);
  EXPECT_FALSE(flying()) << "the shot flew on";
  EXPECT_EQ(f->hp, hp) << "the shot struck its body";
}

// Its beat with a player in sight within 12: it raises its shield, holds it
// for its own shield time from the raise and then strikes; next it aims and
// swings its mace for 1.5 s; and so on, turn about, never moving. Its art
// is a recorder that runs each move into the next as the sheet does.
TEST_F(GroundWalkerRoomTest, AMaceGuyHoldsItsShieldForItsTimeThenStrikesAndSwingsForOneAndAHalfSeconds) {
  auto* m = dynamic_cast<MaceGuy*>(spawn(32, 10, 1.0f));
  ASSERT_NE(m, nullptr);
  auto* art = enemy_testing::recordArt(*m);
  playerAimedAt(15, 3);
  player->hp = player->maxHp = 1000000;
  std::vector<std::pair<double, int>> entered;  // each new animation state and when
  int held = 0;
  frames(static_cast<int>(15000 / kFrame), [&](int) {
    if (entered.empty() || entered.back().second != m->animState) {
      entered.emplace_back(gameClocks.gameClock, m->animState);
      held = 0;
    }
    // The raise runs into the shield, the aim into the swing, the strike back to rest.
    const int runsInto = art->tracks[0] == MaceGuy::kRaise    ? MaceGuy::kShieldUp
                         : art->tracks[0] == MaceGuy::kAim    ? MaceGuy::kSwing
                         : art->tracks[0] == MaceGuy::kStrike ? MaceGuy::kIdle
                                                              : 0;
    if (runsInto && ++held == 10) art->tracks[0] = runsInto;
  });
  const auto next = [&](std::size_t from, int state) {
    for (std::size_t i = from; i < entered.size(); ++i)
      if (entered[i].second == state) return i;
    return entered.size();
  };
  int shields = 0, swings = 0;
  for (std::size_t i = 0; i < entered.size(); ++i) {
    const auto [clock, state] = entered[i];
    if (state == MaceGuy::kRaise) {
      const std::size_t strike = next(i, MaceGuy::kStrike);
      if (strike == entered.size()) break;
      ++shields;
      EXPECT_GE(entered[strike].first - clock, m->shieldTime) << i;
      EXPECT_LE(entered[strike].first - clock, m->shieldTime + 2 * kFrame) << i;
      EXPECT_LT(next(i, MaceGuy::kShieldUp), strike) << i;
    } else if (state == MaceGuy::kSwing) {
      const std::size_t rest = next(i, MaceGuy::kIdle);
      if (rest == entered.size()) break;
      ++swings;
      // Timed from its act, a frame after the swing shows.
      EXPECT_GE(entered[rest].first - clock, m->swingTime) << i;
      EXPECT_LE(entered[rest].first - clock, m->swingTime + 3 * kFrame) << i;
    }
  }
  EXPECT_GE(shields, 2);
  EXPECT_GE(swings, 2);
  // The moves take turns, the shield first.
  std::vector<int> moves;
  for (const auto& [clock, state] : entered)
    if (state == MaceGuy::kRaise || state == MaceGuy::kAim) moves.push_back(state);
  ASSERT_GE(moves.size(), 4u);
  for (std::size_t i = 0; i < moves.size(); ++i)
    EXPECT_EQ(moves[i], i % 2 == 0 ? MaceGuy::kRaise : MaceGuy::kAim) << i;
  // Each raise runs through the shield to the strike and back to rest
  // before the aim: nothing else comes between.
  for (std::size_t i = 0; i + 4 < entered.size(); ++i) {
    if (entered[i].second != MaceGuy::kRaise) continue;
    EXPECT_EQ(entered[i + 1].second, MaceGuy::kShieldUp) << i;
    EXPECT_EQ(entered[i + 2].second, MaceGuy::kStrike) << i;
    EXPECT_EQ(entered[i + 3].second, MaceGuy::kIdle) << i;
    EXPECT_EQ(entered[i + 4].second, MaceGuy::kAim) << i;
  }
  EXPECT_DOUBLE_EQ(m->swingTime, 1500);
  EXPECT_FLOAT_EQ(m->shieldTime, static_cast<float>(1000 + m->dropSeed % 2000));  // its own, from its seed
  EXPECT_TRUE(enemyShots.empty());  // it fights through its fixtures alone
  EXPECT_NEAR(m->getPosition().x, 10, 1e-4);
}

}  // namespace
