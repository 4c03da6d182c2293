/*
 * Exercises what ordinary enemies share, using Turret and EarthElemental: the fade-in, the draw,
 * the pose flags and the co-op state line. For the line, a host writes it, the head naming the
 * unit is cut off, and a peer reads the rest and is compared with the host. The draw tests swap in
 * a recording drawable and read back what it was given. Units go through keep, which leaves their
 * deletion to the fixture's TearDown.
 */
#include "game/enemies/enemy_pattern.h"

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/earth_elemental.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/turret.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;

class EnemyPattern : public EnemyWorld {};

TEST_F(EnemyPattern, AWaitingUnitFadesInOverItsLast1250Ms) {
  auto* t = keep(new Turret(10, 10, 4, 4, 0.1f, false, 0));
  // With a start at 20000, clock 19375 gives 1 - 625 / 1250 = 0.5; 17000 would give -1.4 and is
  // held at 0, and 25000 is past the start, so it stays 1.
  t->spawnTime = 20000;
  const struct {
    double clock;
    float alpha;
  } cases[] = {{17000, 0}, {18750, 0}, {19375, 0.5f}, {20000, 1}, {25000, 1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(t->fadeAlpha(c.clock), c.alpha) << c.clock;
}

TEST_F(EnemyPattern, TheDrawPassesTheFadeAlpha) {
  auto* t = keep(new Turret(10, 10, 4, 4, 0.1f, false, 0));
  RecordingDrawable* art = enemy_testing::recordArt(*t);
  t->spawnTime = gameClocks.gameClock + 625;
  t->draw(gameClocks.gameClock, 1);
  EXPECT_FLOAT_EQ(art->drawnAlpha, 0.5f);
  t->draw(t->spawnTime, 1);
  EXPECT_FLOAT_EQ(art->drawnAlpha, 1);
}

TEST_F(EnemyPattern, TheStateLineHasNoLengthLimitAndRoundTrips) {
  // A float of this size moves in steps of 8, so 123456789 is stored as 123456792, the value both
  // the line and the peer's trail must show.
  auto* host = keep(new Turret(123456789.0f, -98765432.0f, 4, 4, 0.1f, false, 0));
  auto* peer = keep(new Turret(0, 0, 4, 4, 0.1f, false, 0));
  host->flipped = true;
  host->aiming = true;
  host->angle = 12.5f;
  host->playAnimationByName("shoottell");
  const std::string line = host->writeSync();
  const std::string head = "pse " + std::to_string(host->unitNumber) + " ";
  EXPECT_EQ(line, head + "123456792.0000 -98765432.0000 0 1 shoottell 12.5000 1 1");
  std::string rest = line.substr(head.size());
  // readSync takes the address of a char cursor, so it gets a writable copy of the text that
  // outlives the call.
  char* cursor = rest.data();
  peer->readSync(&cursor);
  EXPECT_EQ(peer->animationName(), "shoottell");
  EXPECT_EQ(peer->angle, 12.5f);
  EXPECT_TRUE(peer->flipped);
  EXPECT_TRUE(peer->aiming);
  ASSERT_EQ(peer->trail.size(), 1u);
  EXPECT_EQ(peer->trail.front().x, 123456792.0f);
}

// The words of a state line after "pse <unit> ", ready for readSync.
std::string bodyOf(EnemyUnit& u, const std::string& line) {
  // Only the head's length matters to the cut, so the line must come from this same unit: the
  // digits of its number decide where the body starts.
  return line.substr(("pse " + std::to_string(u.unitNumber) + " ").size());
}

TEST_F(EnemyPattern, APlainUnitsLineIsNamedOrIndexedByItsDrawableAndThePeerFollowsTheFlag) {
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named);
    auto* host = keep(new Turret(10, 10, 4, 4, 0.1f, false, 0));
    auto* peer = keep(new Turret(0, 0, 4, 4, 0.1f, false, 0));
    RecordingDrawable* hostArt = enemy_testing::recordArt(*host);
    RecordingDrawable* peerArt = enemy_testing::recordArt(*peer);
    hostArt->stateMode = peerArt->stateMode = named;
    hostArt->current = "shoottell";
    hostArt->tracks[0] = 3;
    host->angle = 12.5f;
    const std::string line = host->writeSync();
    EXPECT_EQ(bodyOf(*host, line),
              named ? "10.0000 10.0000 0 1 shoottell 12.5000 0 0" : "10.0000 10.0000 0 0 3 12.5000 0 0");
    std::string rest = bodyOf(*host, line);
    char* cursor = rest.data();
    peer->readSync(&cursor);
    // A named state changes current without a play by index; an index is played and leaves the
    // name empty.
    if (named) {
      EXPECT_EQ(peerArt->current, "shoottell");
      EXPECT_TRUE(peerArt->played.empty());
    } else {
      EXPECT_EQ(peerArt->played, std::vector<int>{3});
      EXPECT_EQ(peerArt->current, "");
    }
  }
}

TEST_F(EnemyPattern, AUnitWithoutArtStillSendsAWholeLine) {
  auto* host = keep(new EarthElemental(10, 10, 4, 4, 0.1f, 0));
  auto* peer = keep(new EarthElemental(0, 0, 4, 4, 0.1f, 0));
  host->drawable.reset();
  peer->drawable.reset();
  host->flipped = true;
  const std::string line = host->writeSync();
  // These 22 characters hold the position, the facing and the "0 0" pair. The set flipped flag
  // does not show among them, so it travels later in the line, where a dropped word would shift
  // it.
  EXPECT_EQ(bodyOf(*host, line).substr(0, 22), "10.0000 10.0000 0 0 0 ");
  std::string rest = bodyOf(*host, line);
  char* cursor = rest.data();
  peer->readSync(&cursor);
  ASSERT_EQ(peer->trail.size(), 1u);
  EXPECT_TRUE(peer->flipped);
}

TEST_F(EnemyPattern, ThePoseIsTheObjectsOwnTwoFlags) {
  auto* t = keep(new Turret(10, 10, 4, 4, 0.1f, false, 0));
  t->flipped = true;
  EXPECT_TRUE(t->syncFlagA);
  EXPECT_FALSE(t->syncFlagB);
  t->syncFlagB = true;
  EXPECT_TRUE(t->aiming);
}

TEST_F(EnemyPattern, AHitFlashTintsTheDrawAndIsResetAfterIt) {
  for (const bool flash : {false, true}) {
    SCOPED_TRACE(flash);
    auto* t = keep(new Turret(10, 10, 4, 4, 0.1f, false, 0));
    RecordingDrawable* art = enemy_testing::recordArt(*t);
    drawPassState.flashActive = flash;
    t->draw(gameClocks.gameClock, 1);
    drawPassState.flashActive = 0;
    // One draw must leave exactly one recorded shift: 2 with the flash, 1 without.
    EXPECT_EQ(art->shiftRed, std::vector<float>{flash ? 2.0f : 1.0f});
    EXPECT_EQ(drawState.colorMode, 0);
  }
}

}  // namespace
