// Every enemy the level's spawner makes is drawn by the room's unit pass
// where its body is and about as big: a player dodges what he sees, and a
// body that reaches past its picture is a hit from nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "game/bosses/lotus_boss.h"
#include "game/bosses/lotus_plants.h"
#include "game/bosses/rolly_boss.h"
#include "game/bosses/rolly_giant.h"
#include "game/core/camera.h"
#include "game/enemies/cannon.h"
#include "game/enemies/megavoid.h"
#include "game/enemies/tornado_machine.h"
#include "game/enemies/tornado_shot.h"
#include "game/enemies/void_orb.h"
#include "game/frame/enemy_room_harness.h"
#include "game/frame/net_world_binding.h"
#include "game/hud/level_challenge.h"
#include "game/level/room_kinds.h"
#include "game/net/net_world.h"
#include "game/render/drawable.h"
#include "game/render/drawn_box_test_support.h"
#include "game/render/mesh.h"
#include "game/render/recording_mesh_test_support.h"
#include "game/run/challenge_kinds.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace zarn::testing {
namespace {

using Box = zarn::testing::DrawnBox;
using zarn::testing::describe;

// A sensing strip of the terrain's category (fixture kind 15: the falling
// spike's beam, a thrower's stream) only feels a player pass: it hurts
// nothing. Its owner builds it at a think, which some frames have and
// others not.
bool tripBeam(const b2Fixture* f) {
  return f->IsSensor() && (fixtureCategory(f) & 0x10) && fixtureKind(f) == 15;
}

// Whether p lies in the quad, whatever the order of its corners: in one of
// the triangles of three of them.
bool inQuad(const Quad& q, b2Vec2 p) {
  const auto inTriangle = [p](b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    const auto side = [p](b2Vec2 u, b2Vec2 v) { return b2Cross(v - u, p - u); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
  };
  return inTriangle(q[0], q[1], q[2]) || inTriangle(q[0], q[2], q[3]) || inTriangle(q[0], q[1], q[3]) ||
         inTriangle(q[1], q[2], q[3]);
}

// The box of the fixtures that can touch a player.
Box bodyBox(const sUnit& u) {
  Box box;
  for (const b2Fixture* f = u.body ? u.body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
    if (!(f->GetFilterData().maskBits & 0x2) || tripBeam(f)) continue;
    const b2AABB a = f->GetAABB(0);
    box.add(a.lowerBound.x, a.lowerBound.y);
    box.add(a.upperBound.x, a.upperBound.y);
  }
  return box;
}

// The box of the fixtures whose own mask takes in players or their shots
// (0x2, 0x8): what can touch a player or be struck by him.
Box playerTouchBox(const sUnit& u) {
  Box box;
  for (const b2Fixture* f = u.body ? u.body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
    if (!(fixtureMask(f) & 0xA) || tripBeam(f)) continue;
    const b2AABB a = f->GetAABB(0);
    box.add(a.lowerBound.x, a.lowerBound.y);
    box.add(a.upperBound.x, a.upperBound.y);
  }
  return box;
}

// Where a figure is drawn off what it hits with, on a grid of cells over
// both, each noted drawn and hit at its middle: how many hit with nothing
// drawn within a quarter of a tile and how many are drawn with nothing
// hitting within it, and the first of them. Empty when there are none.
std::string offWhereItHits(const std::vector<Quad>& quads, const std::vector<const b2Fixture*>& hitting,
                           const Box& drawn, const Box& body) {
  Box both = drawn;
  both.add(body.left, body.bottom);
  both.add(body.right, body.top);
  const float step = 1.0f / 32, slack = 0.25f;
  const int reach = static_cast<int>(slack / step);
  const int across = static_cast<int>(both.width() / step) + 1,
            up = static_cast<int>(both.height() / step) + 1;
  std::vector<char> shown(static_cast<std::size_t>(across * up)), hits(shown.size());
  const auto at = [&](int i, int j) {
    return b2Vec2(both.left + (i + 0.5f) * step, both.bottom + (j + 0.5f) * step);
  };
  for (int j = 0; j < up; ++j)
    for (int i = 0; i < across; ++i) {
      const b2Vec2 p = at(i, j);
      shown[j * across + i] =
          std::any_of(quads.begin(), quads.end(), [p](const Quad& q) { return inQuad(q, p); });
      hits[j * across + i] =
          std::any_of(hitting.begin(), hitting.end(), [p](const b2Fixture* f) { return f->TestPoint(p); });
    }
  const auto near = [&](const std::vector<char>& grid, int i, int j) {
    for (int b = std::max(0, j - reach); b <= std::min(up - 1, j + reach); ++b)
      for (int a = std::max(0, i - reach); a <= std::min(across - 1, i + reach); ++a)
        if (grid[b * across + a]) return true;
    return false;
  };
  int unseen = 0, empty = 0;
  std::string first;
  for (int j = 0; j < up; ++j)
    for (int i = 0; i < across; ++i) {
      const bool lone = hits[j * across + i] && !near(shown, i, j);
      const bool hollow = shown[j * across + i] && !near(hits, i, j);
      if (!lone && !hollow) continue;
      ++(lone ? unseen : empty);
      if (first.empty()) {
        std::ostringstream o;
        o << (lone ? "hits unseen" : "drawn over nothing") << " at (" << at(i, j).x << ", " << at(i, j).y
          << ")";
        first = o.str();
      }
    }
  if (unseen == 0 && empty == 0) return "";
  return std::to_string(unseen) + " cells hit unseen, " + std::to_string(empty) + " drawn over nothing, " +
         first + "; drawn " + describe(drawn) + ", body " + describe(body);
}

// The room a kind whose body is rebuilt from its skeleton's boxes is placed
// with: the mech and the lightning cloud their size on their middle, the
// spider boss its size up from its foot, the mace fighter the box it starts
// with (a sixth of its size to either side, 0.6 of it up from its foot), the
// spirit, the gorilla, the cannon and the small lotus turrets as below.
// Empty for every other kind.
Box placedBody(int id, const sUnit& u) {
  const b2Vec2 at = u.getPosition();
  Box box;
  if (id == 154 || id == 155 || id == 30 || id == 31) {
    box.add(at.x - u.width / 2, at.y - u.height / 2);
    box.add(at.x + u.width / 2, at.y + u.height / 2);
  } else if (id == 152) {
    box.add(at.x - u.width / 2, at.y);
    box.add(at.x + u.width / 2, at.y + u.height);
  } else if (id == 32) {
    box.add(at.x - u.width / 6, at.y);
    box.add(at.x + u.width / 6, at.y + 0.6f * u.height);
  } else if (id == 23) {
    // The spirit: the room its side walls give, a third of its size to
    // either side and half of it up from its foot.
    box.add(at.x - 0.33f * u.width, at.y);
    box.add(at.x + 0.33f * u.width, at.y + 0.5f * u.height);
  } else if (id == 21) {
    // The gorilla: the room its bars frame, a third of its size to either
    // side, from its foot to its head bar 0.9 of its size up.
    box.add(at.x - u.width / 3, at.y);
    box.add(at.x + u.width / 3, at.y + 0.9f * u.height);
  } else if (id == 33) {
    // The cannon: its size up from its foot.
    box.add(at.x - u.width / 2, at.y);
    box.add(at.x + u.width / 2, at.y + u.height);
  } else if (id == 18 || id == 19) {
    // A small lotus turret: the size its setup leaves it (two thirds of
    // the size it is placed with) on its middle, where it turns.
    box.add(at.x - u.width / 2, at.y - u.height / 2);
    box.add(at.x + u.width / 2, at.y + u.height / 2);
  }
  return box;
}

class EnemyPictureRoomTest : public EnemyRoom {
 protected:
  void TearDown() override {
    putBack();
    EnemyRoom::TearDown();
  }
  // Draws the room's units as the render pass does, every drawable but the
  // player's (or only `only`) recording into `drawn`, and with them the
  // quads the units queue for the frame's batches.
  void drawRoom(Box& drawn, const spineDraw::GameDrawable* only = nullptr,
                std::vector<Quad>* quads = nullptr) {
    for (spineDraw::GameDrawable* d : spineDraw::drawableRegistry) {
      if (player && d == player->drawable.get()) continue;
      if (only && d != only) continue;
      d->freeVertexBuffers();
      recorded.emplace(d, d->neverCull);
      d->neverCull = true;
      d->poolFrame = -1;  // the pool starts over at its first buffer
      for (int i = 0; i < 16; ++i)
        d->vertexBuffers.push_back(new RecordingMesh(world->context, drawn, quads));
    }
    cameraState.cameraViewMode = 8;
    spineDraw::drawBatches.clear();
    room->drawUnits(false, false);
    for (const auto& [key, quads] : spineDraw::drawBatches)
      for (const Vertex& v : quads) drawn.add(v.x, v.y);
    spineDraw::drawBatches.clear();
    putBack();
  }
  // The recorders go and each drawable culls as it did.
  void putBack() { zarn::testing::putBack(recorded); }
  // A unit's own mesh in place of the one it drew with, recording into ownDrawn.
  void recordOwnQuad(std::unique_ptr<Mesh>& mesh) { recordOwnMesh(mesh, world->context, ownDrawn); }
  std::map<spineDraw::GameDrawable*, bool> recorded;
  Box ownDrawn;
  // Keeps a bonus challenge in the room and ends it kept through the
  // challenge's end (its room, of the challenge kind, shows its targets,
  // which the visitor's reveal shows alike); the room's
  // kind, the challenge, the level's stage and the run's tallies go back as
  // they were, and the co-op world is bound only meanwhile.
  void winChallenge() {
    const NetBindingRestore binding;
    bindNetWorld();
    const platform_testing::Restore<std::int32_t, int, double, bool, std::int32_t, std::int32_t> kept{
        room->kind,
        currentLevel.levelStage,
        gameClocks.stageClock,
        levelValues.challengeCompleted,
        levelValues.levelChallengeKind,
        runValues.challengesCompleted};
    const platform_testing::Restore<LevelChallenge, std::u16string, std::u16string> challenge{
        levelChallenge, challengeNotice.line1, challengeNotice.line2};
    const platform_testing::AtScopeEnd linesGo([] { netSession.outgoingLines.clear(); });
    room->kind = kRoomCursed;
    levelChallenge.choose(kChallengeNoDamage, 0, 0);
    levelChallenge.announce();
    completeChallenge();
  }
  // A level places one rail rider or giant: each case is a level of its own.
  platform_testing::Restore<bool> giant_{placementValues.giantPlaced};
  // Each lotus boss spawned adds its point to the level's lotus points and
  // takes it as its first; clearing the world keeps them.
  platform_testing::Restore<std::vector<std::pair<float, float>>, int> lotusPoints_{LotusBoss::fakePoints,
                                                                                    LotusBoss::initialPoint};

  // Spawns each enemy kind the level's spawner makes, one at a time at
  // (15, 4) beside a player at (3, 3), draws it as the render pass does and
  // hands its kind, the unit, its body and drawn box to `check`; returns how
  // many it drew.
  template <class Check>
  int eachEnemysPicture(Check check, bool& snakeChecked, bool& giantChecked) {
    // The machines some kinds place (a window's trio) go with the pass.
    const platform_testing::AtScopeEnd machinesGo([] { worldLists.machines.clear(); });
    addPlayer(3, 3);
    player->hp = player->maxHp = 100000000;
    int checked = 0;
    for (int id = 1; id < 220; ++id) {
      // Not measured here, each with why: kinds whose picture, by what they
      // are, cannot lie over their body, and kinds nothing shows.
      static const std::set<int> notYet = {
          // The geysers' one box touches nothing (a sensor of no category and
          // no mask), and the emitter is drawn half a tile off it, towards its
          // wall: a player meets only what they make. The old sound alarms
          // (77 to 80) never fire; the spitting geysers' spit (67 to 71) is
          // drawn half a tile behind its body, on the one sheet of the four
          // ways it flies; the cloud geysers (81 to 85) make clouds, whose
          // platform is a body of its own that rides with the cloud shot.
          67, 68, 69, 70, 71, 77, 78, 79, 80, 81, 82, 83, 84, 85,

          // Drawn as a rig or a sheet sized for another use. The bat boss
          // (141) meets a player with a bat's body at its 4 tiles, a fifth of
          // them to either side, from a third below its middle to 1 / 2.67
          // of them above; it draws the prisoner's skeleton, which the shopkeepers
          // and a familiar draw over a square body at their size on their
          // middle, at scale 4 from two tiles below its middle (its half-tile
          // offset is scaled with it): one figure cannot lie over both. The
          // patrol turret (116) draws its base turned with its mount from the
          // offsets its art's origin gives: over the floor mount's body the
          // frame's middle must lie 1.1 tiles above its origin, over the
          // ceiling mount's (turned half round) 0.8 below it, and no one
          // frame does both; its radar area and pointer touch nothing.
          116, 141,
          // The death swarm: a player meets its body alone, a bat's box at
          // 5.5 tiles (2.2 across, 3.9 high); its 25 creatures touch nothing
          // and are drawn at their own offsets up to 5 tiles from it and a
          // wobble of up to 2 more, closing in on where it touched a player:
          // its picture is their reach, not its box.
          9,
          // Never drawn: the chase wall has no picture and its body meets
          // nothing (a player meets its blasts); the laser spawner is unseen
          // and its box only feels a player (he meets the lasers it makes,
          // units of their own).
          10, 118,
          // Hidden chests that nothing in the game shows yet: the reveals
          // show only the challenge's targets (52 among them), and no trigger
          // shows the extra hidden chest (53) or the time chest (57).
          53, 57,
          // The chests are drawn at scale 1 from one sheet whose looks chests
          // of several sizes share (the plain look the 2 x 2 and the 4 x 2.5
          // chest, the core look the 3 x 3 and the 4 x 2.5): its frames are
          // the 2 x 2 chests', which fit; the larger ones are drawn that size.
          51, 58, 59, 60, 61, 63, 64};
      if (notYet.count(id)) continue;
      placementValues.giantPlaced = false;
      if (!spawn(id, 15, 4)) continue;
      // The crystal shooter sleeps, unseen, until the mini-boss lock wakes it.
      if (id == 95) lockMinibossGates(1);
      // The cyber boss shows from the start of its fight, as the boss
      // sequence starts it.
      if (id == 164) unit->startIntro();
      // The challenge's hidden chest shows when its room's challenge is won.
      if (id == 52) {
        winChallenge();
        EXPECT_TRUE(unit->visible) << "enemy 52 was never shown";
      }
      // The story visitor's chests are hidden until she shows them, once a
      // player has come up to her.
      const bool visitorsChest = id == 51 || id == 55 || id == 56;
      if (visitorsChest) {
        playerAt = b2Vec2(11, 5);
        for (int i = 0; i < 300 && !unit->visible; ++i) frames(1);
        EXPECT_TRUE(unit->visible) << "enemy " << id << " was never shown";
        playerAt = b2Vec2(3, 3);
      }
      // The snake's body travels with its head's steps: it is seen after some.
      // A player that walks into it pushes at its segments.
      if (id == 117) playerAt = b2Vec2(18, 4.5f);
      // The giant draws its own quad, twice (body and head), outside the drawables.
      ownDrawn = Box();
      if (auto* giant = dynamic_cast<RollyGiant*>(unit)) recordOwnQuad(giant->mesh);
      // The small void orb's field, drawn from the moment it finds a player,
      // takes hold 300 ms later; the echo wheel's sheet shows from its second
      // frame, once its opening number has given way to the loop.
      frames(id == 117 ? 120 : id == 106 ? 30 : id == 170 ? 2 : 1);
      playerAt = b2Vec2(3, 3);
      if (unit && !unit->dead) {
        const Box body = bodyBox(*unit);
        if (!body.empty()) {
          ++checked;
          snakeChecked = snakeChecked || id == 117;
          Box drawn;
          ownDrawn = Box();
          // The visitor herself, walking off, is not the chest's picture;
          // the church boss's three windows stand at one point, each its own
          // colour's block, and the first is measured alone. The lotus boss
          // is measured alone over its octagon: its pale copies stand at the
          // other lotus points, and its lashes, its own parts drawn apart,
          // are held over the boxes they strike with below.
          drawRoom(drawn,
                   visitorsChest || id == 52 || id == 163 || id == 145 ? unit->drawable.get() : nullptr);
          if (!ownDrawn.empty()) {
            drawn.add(ownDrawn.left, ownDrawn.bottom);
            drawn.add(ownDrawn.right, ownDrawn.top);
            giantChecked = giantChecked || id == 15;
          }
          check(id, *unit, body, drawn);
        }
      }
      room->units.clear();
      unit = nullptr;
      worldLists.playerShots.clear();
      pendingNewUnits.clear();
    }
    return checked;
  }
};

TEST_F(EnemyPictureRoomTest, EachEnemysPictureCoversItsBody) {
  std::string report;
  bool snakeChecked = false, giantChecked = false;
  const int checked = eachEnemysPicture(
      [&](int id, const sUnit&, const Box& body, const Box& drawn) {
        const bool over = !drawn.empty() && drawn.left <= body.midX() && body.midX() <= drawn.right &&
                          drawn.bottom <= body.midY() && body.midY() <= drawn.top;
        const bool fits =
            over && drawn.width() >= body.width() * 0.5f && drawn.width() <= body.width() * 2 + 0.5f &&
            drawn.height() >= body.height() * 0.5f && drawn.height() <= body.height() * 2 + 0.5f;
        if (!fits)
          report += "enemy " + std::to_string(id) + ": body " + describe(body) + ", drawn " +
                    (drawn.empty() ? std::string("nothing") : describe(drawn)) + "\n";
      },
      snakeChecked, giantChecked);
  EXPECT_GT(checked, 8);
  EXPECT_TRUE(snakeChecked);
  EXPECT_TRUE(giantChecked);
  EXPECT_EQ(report, "");
}

// A designer judges the room a foe takes from its picture: each side of what
// is drawn lies within a quarter of a tile of the body a player meets (its
// fixtures that touch players or that their shots strike, else all of them; a tile is 16 pixels, the
// frames are whole pixels and the bodies are fractions of the placed size).
TEST_F(EnemyPictureRoomTest, EachEnemyIsDrawnTheSizeOfItsBody) {
  // Still drawn off their body, with why.
  static const std::set<int> stillOff = {// The rail rider's wheels run on the rail it hangs from, half a tile
                                         // above its body.
                                         102,
                                         // The giant rolly's pictures are drawn on a quad of 6 tiles its kind
                                         // gives, the ball within it; the owl boss shares the small owl's
                                         // sheet, and with it the small owl's frame of 4 tiles.
                                         15, 159,
                                         // The small owl's frame is its placed 4 tiles, which the owl boss's
                                         // body (4.5 by 3) needs of the sheet they share; the box the small
                                         // owl meets shots and players with is half that, on its middle.
                                         100,
                                         // The tall drone's octagon meets nothing: only the strip at its
                                         // foot touches a player or is struck, and the drone is drawn
                                         // over the octagon above it.
                                         172,
                                         // The challenge's hidden chest, placed 3 x 3, is drawn at scale 1
                                         // from the chests' one sheet, whose frames are the 2 x 2 chest's
                                         // (as the larger chests left out above): over its body, smaller.
                                         52,
                                         // The echo wheel draws the echo shot's looping frame at twice
                                         // the shot's scale (the states it asks for flying up and down
                                         // are not the shot's, so the loop goes on): 2 x 2 tiles half a
                                         // tile left of its foot whichever way it flies, over all of its
                                         // 1.5-tile body but the right edge's quarter tile.
                                         170,
                                         // The small void orb draws the orbs' field picture at scale 1,
                                         // the big orb at 2: the one frame is the big orb's 8-tile field
                                         // at its scale, 4 tiles round the small orb's 3.2.
                                         106};
  const float slack = 0.25f;
  const auto near = [slack](const Box& a, const Box& b) {
    return !a.empty() && !b.empty() && std::abs(a.left - b.left) <= slack &&
           std::abs(a.right - b.right) <= slack && std::abs(a.bottom - b.bottom) <= slack &&
           std::abs(a.top - b.top) <= slack;
  };
  std::string report, all;
  std::set<int> seen;
  bool snakeChecked = false, giantChecked = false;
  eachEnemysPicture(
      [&](int id, const sUnit& u, const Box& whole, const Box& drawn) {
        const Box touching = playerTouchBox(u);
        const Box body = touching.empty() ? whole : touching;
        const Box placed = placedBody(id, u);
        seen.insert(id);
        const std::string line = "enemy " + std::to_string(id) + ": body " + describe(body) +
                                 (placed.empty() ? std::string() : ", placed " + describe(placed)) +
                                 ", drawn " + (drawn.empty() ? std::string("nothing") : describe(drawn)) +
                                 "\n";
        all += line;
        if (stillOff.count(id)) return;
        // A body rebuilt from its skeleton's boxes must take the room its
        // kind is placed with, and its picture with it.
        const bool fits = placed.empty() ? near(drawn, body) : near(drawn, placed) && near(body, placed);
        if (!fits) report += line;
      },
      snakeChecked, giantChecked);
  // The snake (6), the bats (8, 11), the bee (12) and the stinger (99) among them.
  for (const int id : {6, 8, 11, 12, 99}) EXPECT_TRUE(seen.count(id)) << "enemy " << id << " was not drawn";
  EXPECT_EQ(report, "") << all;
}

// A foe whose body is its skeleton's boxes is drawn as a figure over them:
// nowhere is it drawn more than a quarter of a tile from a box that touches
// a player or that his shots strike, and no such box lies further than that
// from what is drawn. A player is not hit by what he cannot see, nor sees a
// part he can walk or shoot through. Each way it faces, and as it acts.
struct FigureCase {
  const char* name;
  int id;
  float paramA;  // the placed direction option (a cannon's mirror)
  b2Vec2 player;
  int frames;
  int animation;  // the one it plays by then (0: any)
  int faces;      // the way it faces by then: 1 right, -1 left (0: either)
};

TEST_F(EnemyPictureRoomTest, EachFigureOfBoxesIsDrawnOnlyWhereItHits) {
  static const FigureCase kCases[] = {
      {"the mech", 154, 0, {3, 3}, 1, 0, 0},
      {"the lightning cloud", 30, 0, {3, 3}, 1, 0, 0},
      {"the mace fighter", 32, 0, {3, 3}, 1, 0, 0},
      {"the gorilla", 21, 0, {3, 3}, 1, 0, 0},
      // The spirit faces a player as it attacks, and walks towards him.
      {"the spirit as placed", 23, 0, {3, 3}, 1, 1, -1},
      {"the spirit turned right by its attack", 23, 0, {27, 3}, 30, 3, 1},
      {"the spirit walking right", 23, 0, {27, 3}, 140, 2, 1},
      {"the spirit walking left", 23, 0, {3, 3}, 140, 2, -1},
      {"the cannon", 33, 0, {3, 3}, 1, 0, 0},
      {"the mirrored cannon", 33, 1, {3, 3}, 1, 0, 0},
      {"the cannon after firing", 33, 0, {10, 3}, 240, 0, 0},
  };
  addPlayer(3, 3);
  player->hp = player->maxHp = 100000000;
  for (const FigureCase& c : kCases) {
    SCOPED_TRACE(c.name);
    playerAt = c.player;
    ASSERT_NE(spawn(c.id, 15, 4, 0, c.paramA), nullptr);
    frames(c.frames);
    ASSERT_NE(unit->body, nullptr);
    if (c.animation) {
      ASSERT_EQ(unit->animationIndex, c.animation);
    }
    if (c.faces) {
      ASSERT_EQ(unit->facing != 0, c.faces > 0);
    }
    std::vector<Quad> quads;
    Box drawn;
    drawRoom(drawn, unit->drawable.get(), &quads);
    ASSERT_FALSE(quads.empty());
    std::vector<const b2Fixture*> hitting;
    for (const b2Fixture* f = unit->body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureMask(f) & 0xA) hitting.push_back(f);
    ASSERT_FALSE(hitting.empty());
    EXPECT_EQ(offWhereItHits(quads, hitting, drawn, playerTouchBox(*unit)), "");
    room->units.clear();
    unit = nullptr;
    worldLists.playerShots.clear();
    pendingNewUnits.clear();
  }
}

// A small lotus turret turns its flower head to aim at a player, and with it
// the body he meets: at each aim both its picture and that body take the
// room it is placed with, to within a quarter of a tile on every side, and
// its picture lies over that body (the figures' rule: nothing of it drawn
// more than a quarter of a tile from the body, nothing of the body further
// than that from the picture). The large turret (size 2 and up) is another
// plant: its body is its head and four petals, its head lunges out on a neck
// up to 10 units and a ring of twenty lashes is drawn round it, none of which
// its stand-in shows yet.
TEST_F(EnemyPictureRoomTest, EachSmallLotusTurretIsDrawnItsSizeAtEachAim) {
  struct Turret {
    int id;
    std::uint16_t elite;  // its size value (19: always the smallest)
  };
  addPlayer(3, 3);
  player->hp = player->maxHp = 100000000;
  // Each further than it strikes from, so that only its head meets him.
  const b2Vec2 players[] = {{3, 3}, {27, 12}, {15, 16}, {26, 1.5f}, {5, 12}, {25, 7}};
  for (const Turret t : {Turret{18, 0}, Turret{18, 1}, Turret{19, 1}}) {
    std::set<int> aims;
    for (const b2Vec2 at : players) {
      SCOPED_TRACE("enemy " + std::to_string(t.id) + " of size " + std::to_string(t.elite) +
                   ", a player at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
      playerAt = at;
      auto* turret = dynamic_cast<LotusTurret*>(spawn(t.id, 15, 4, t.elite));
      ASSERT_NE(turret, nullptr);
      for (int i = 0; i < 400 && !turret->aimed; ++i) frames(1);
      ASSERT_TRUE(turret->aimed);
      frames(1);
      aims.insert(static_cast<int>(std::lround(turret->angle)));
      Box drawn;
      std::vector<Quad> quads;
      drawRoom(drawn, turret->drawable.get(), &quads);
      const Box body = playerTouchBox(*turret), placed = placedBody(t.id, *turret);
      ASSERT_FALSE(drawn.empty());
      ASSERT_FALSE(body.empty());
      std::vector<const b2Fixture*> hitting;
      for (const b2Fixture* f = turret->body->GetFixtureList(); f; f = f->GetNext())
        if (fixtureMask(f) & 0xA) hitting.push_back(f);
      EXPECT_EQ(offWhereItHits(quads, hitting, drawn, body), "") << "aimed at " << turret->angle;
      for (const auto& [what, box] : {std::pair{"drawn", drawn}, std::pair{"its body", body}}) {
        const std::string seen = std::string(what) + " " + describe(box) + " for " + describe(placed) +
                                 ", aimed at " + std::to_string(turret->angle);
        EXPECT_NEAR(box.left, placed.left, 0.25f) << seen;
        EXPECT_NEAR(box.right, placed.right, 0.25f) << seen;
        EXPECT_NEAR(box.bottom, placed.bottom, 0.25f) << seen;
        EXPECT_NEAR(box.top, placed.top, 0.25f) << seen;
      }
      room->units.clear();
      unit = nullptr;
      pendingNewUnits.clear();
    }
    EXPECT_EQ(aims.size(), std::size(players)) << "enemy " << t.id << " took the same aim twice";
  }
}

// The cannon's shots leave from its muzzle, one unit short of the point it
// aims at: that muzzle is at the end of its drawn barrel, clear of its base,
// and the point it aims at lies outside its picture, on the side it faces.
TEST_F(EnemyPictureRoomTest, TheCannonsShotsLeaveFromTheEndOfItsDrawnBarrel) {
  addPlayer(10, 3);
  player->hp = player->maxHp = 100000000;
  for (const float mirror : {0.0f, 1.0f}) {
    SCOPED_TRACE(mirror != 0 ? "mirrored" : "as placed");
    auto* cannon = dynamic_cast<Cannon*>(spawn(33, 15, 4, 0, mirror));
    ASSERT_NE(cannon, nullptr);
    cannon->aimOffset.SetZero();
    for (int i = 0; i < 300 && cannon->aimOffset.LengthSquared() == 0; ++i) frames(1);
    ASSERT_GT(cannon->aimOffset.LengthSquared(), 0) << "it never fired";
    const b2Vec2 at = cannon->getPosition(), muzzle = at + cannon->aimOffset, aim = cannon->targetPoint;
    std::vector<Quad> quads;
    Box drawn;
    drawRoom(drawn, cannon->drawable.get(), &quads);
    const auto shown = [&](b2Vec2 p) {
      return std::any_of(quads.begin(), quads.end(), [p](const Quad& q) { return inQuad(q, p); });
    };
    b2Vec2 along = aim - muzzle;
    ASSERT_NEAR(along.Normalize(), 1, 1e-3);
    const std::string seen = "muzzle (" + std::to_string(muzzle.x) + ", " + std::to_string(muzzle.y) +
                             "), drawn " + describe(drawn);
    EXPECT_TRUE(shown(muzzle - 0.05f * along)) << seen;
    EXPECT_FALSE(shown(aim)) << seen;
    EXPECT_EQ(along.x > 0, mirror != 0) << seen;
    // Its base is the part it stands on, under its middle.
    const b2Fixture* base = nullptr;
    for (const b2Fixture* f = cannon->body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 1 && f->TestPoint(at + b2Vec2(0, 0.1f))) base = f;
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->TestPoint(muzzle)) << seen;
    EXPECT_GT(muzzle.y, base->GetAABB(0).upperBound.y) << seen;
    room->units.clear();
    unit = nullptr;
    pendingNewUnits.clear();
  }
}

// The rolly boss of each tier, 9 tiles across at its first and 0.7 of the
// one before at each after, is drawn its own size: its octagon a player
// meets, and up to the tile over it that his shots strike.
TEST_F(EnemyPictureRoomTest, EachTierOfTheRollyBossIsDrawnItsSize) {
  addPlayer(3, 3);
  player->hp = player->maxHp = 100000000;
  for (const int tier : {0, 1, 2, 3}) {
    SCOPED_TRACE("tier " + std::to_string(tier));
    ASSERT_NE(dynamic_cast<RollyBoss*>(spawn(138, 15, 4, static_cast<std::uint16_t>(tier))), nullptr);
    frames(1);
    const float size = RollyBoss::placedSize(tier);
    ASSERT_NEAR(unit->width, size, 1e-3);
    Box met;  // the octagon and foot strip a player meets
    for (const b2Fixture* f = unit->body->GetFixtureList(); f; f = f->GetNext()) {
      if (!(fixtureMask(f) & 0x2)) continue;
      const b2AABB a = f->GetAABB(0);
      met.add(a.lowerBound.x, a.lowerBound.y);
      met.add(a.upperBound.x, a.upperBound.y);
    }
    Box drawn;
    drawRoom(drawn, unit->drawable.get());
    ASSERT_FALSE(met.empty());
    ASSERT_FALSE(drawn.empty());
    const std::string seen = describe(drawn) + " over " + describe(met);
    EXPECT_NEAR(drawn.left, met.left, 0.25f) << seen;
    EXPECT_NEAR(drawn.right, met.right, 0.25f) << seen;
    EXPECT_NEAR(drawn.bottom, met.bottom, 0.25f) << seen;
    EXPECT_GE(drawn.top, met.top - 0.25f) << seen;
    EXPECT_LE(drawn.top, met.top + 1.25f) << seen;
    room->units.clear();
    unit = nullptr;
    pendingNewUnits.clear();
  }
}

// The lotus boss's lashes strike only while lashed out or drawing back,
// each with the box its skeleton holds at its tip, scaled by how squarely
// it faces the player: each lash is drawn over that box, to within a
// quarter of a tile on every side, whichever side the player stands, and
// again when they lash out from rest. At rest they strike with nothing, and
// no part of one is drawn outside the boss's octagon. The fight is on: the
// boss's own think lashes out, draws the lashes back and, after its
// teleport, lashes out again.
TEST_F(EnemyPictureRoomTest, EachLotusLashIsDrawnOverTheBoxItStrikesWith) {
  for (const float playerX : {5.0f, 25.0f}) {
    SCOPED_TRACE("player at x " + std::to_string(playerX));
    addPlayer(playerX, 4);
    player->hp = player->maxHp = 100000000;
    auto* boss = dynamic_cast<LotusBoss*>(spawn(145, 15, 4));
    ASSERT_NE(boss, nullptr);
    currentLevel.levelStage = kLevelStageBossFight;
    // Per lash: the frames it struck in the first lash-out and in a later
    // one, and those it rested in between.
    struct Seen {
      int striking = 0, resting = 0, strikingFromRest = 0;
    };
    std::vector<Seen> seen(boss->lashes.size());
    int lashOuts = 0;
    bool lashing = false;
    std::string report;
    for (int frame = 0; frame < 1500 && !(lashOuts == 2 && boss->phase == LotusBoss::kIdle); ++frame) {
      frames(1, [&](int) { levelRoomState.roomBlock = {room}; });
      if (boss->phase == LotusBoss::kLashing && !lashing) ++lashOuts;
      lashing = boss->phase == LotusBoss::kLashing;
      for (std::size_t i = 0; i < boss->lashes.size(); ++i) {
        LotusBossLash& lash = *boss->lashes[i];
        const std::string where = "frame " + std::to_string(frame) + ", lash " + std::to_string(i);
        // The draw poses the lash and lays the box it strikes with next.
        Box drawn, ofQuads;
        std::vector<Quad> quads;
        drawRoom(drawn, lash.drawable.get(), &quads);
        Box hit;
        for (const b2Fixture* f = lash.body->GetFixtureList(); f; f = f->GetNext()) {
          if (fixtureKind(f) != 16 || !(fixtureMask(f) & 0x2)) continue;
          const b2AABB a = f->GetAABB(0);
          hit.add(a.lowerBound.x, a.lowerBound.y);
          hit.add(a.upperBound.x, a.upperBound.y);
        }
        if (lash.currentAnimationIndex() == 5) {
          if (lashOuts == 1) ++seen[i].resting;
          if (!hit.empty()) report += where + ": strikes at rest\n";
          std::size_t outside = 0;
          for (const Quad& q : quads)
            for (const b2Vec2& p : q) {
              ofQuads.add(p.x, p.y);
              bool in = false;
              for (const b2Fixture* f = boss->body->GetFixtureList(); f; f = f->GetNext())
                in = in || (fixtureKind(f) == 1 && f->TestPoint(p));
              outside += in ? 0 : 1;
            }
          // Whatever is drawn is drawn as quads, each measured corner by corner.
          const bool allQuads =
              drawn.empty() || (!ofQuads.empty() && drawn.left >= ofQuads.left - 0.01f &&
                                drawn.right <= ofQuads.right + 0.01f &&
                                drawn.bottom >= ofQuads.bottom - 0.01f && drawn.top <= ofQuads.top + 0.01f);
          if (outside || !allQuads)
            report += where + ": at rest drawn " + describe(drawn) + ", " + std::to_string(outside) +
                      " corners outside the boss " + describe(bodyBox(*boss)) + "\n";
          continue;
        }
        if (hit.empty()) continue;
        ++(lashOuts >= 2 ? seen[i].strikingFromRest : seen[i].striking);
        const float slack = 0.25f;
        if (drawn.empty() || std::abs(drawn.left - hit.left) > slack ||
            std::abs(drawn.right - hit.right) > slack || std::abs(drawn.bottom - hit.bottom) > slack ||
            std::abs(drawn.top - hit.top) > slack)
          report += where + ": strikes " + describe(hit) + ", drawn " +
                    (drawn.empty() ? std::string("nothing") : describe(drawn)) + "\n";
      }
    }
    EXPECT_EQ(lashOuts, 2);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE("lash " + std::to_string(i));
      EXPECT_GT(seen[i].striking, 30);
      EXPECT_GT(seen[i].resting, 60);
      EXPECT_GT(seen[i].strikingFromRest, 30);
    }
    EXPECT_EQ(report.substr(0, 2000), "");
    room->units.clear();
    unit = nullptr;
    pendingNewUnits.clear();
  }
}

// The orb spawners are solid blocks a player stands on or runs into: each
// door is drawn on its own block, the floor door and both wall doors (the
// right one mirrored), to within an eighth of a tile on every side.
TEST_F(EnemyPictureRoomTest, EachOrbSpawnersDoorIsDrawnOnItsBlock) {
  addPlayer(3, 3);
  for (const int code : {0, 1, 2}) {
    SCOPED_TRACE("direction code " + std::to_string(code));
    ASSERT_NE(dynamic_cast<VoidSpawner*>(spawn(110, 15, 4, 0, 0, 0, code)), nullptr);
    frames(1);
    const Box body = bodyBox(*unit);
    Box drawn;
    drawRoom(drawn, unit->drawable.get());
    ASSERT_FALSE(body.empty());
    ASSERT_FALSE(drawn.empty());
    const float slack = 0.125f;
    EXPECT_NEAR(drawn.left, body.left, slack) << describe(drawn) << " over " << describe(body);
    EXPECT_NEAR(drawn.right, body.right, slack) << describe(drawn) << " over " << describe(body);
    EXPECT_NEAR(drawn.bottom, body.bottom, slack) << describe(drawn) << " over " << describe(body);
    EXPECT_NEAR(drawn.top, body.top, slack) << describe(drawn) << " over " << describe(body);
    room->units.clear();
    unit = nullptr;
  }
}

// The box of a unit's fixtures that touch a player: its sensors (a field)
// or its solid parts.
Box touchBox(const sUnit& u, bool sensors) {
  Box box;
  for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor() != sensors || !(f->GetFilterData().maskBits & 0x2)) continue;
    const b2AABB a = f->GetAABB(0);
    box.add(a.lowerBound.x, a.lowerBound.y);
    box.add(a.upperBound.x, a.upperBound.y);
  }
  return box;
}

TEST_F(EnemyPictureRoomTest, TheBigVoidOrbsFieldIsDrawnWhereItHurts) {
  // The field is a sensor of its own round the orb, rebuilt as the orb is
  // drawn; its picture is the orb's second drawable. A player's shot closes
  // it: no field and no touch until it opens again a period later, growing
  // to its full reach within half a second.
  addPlayer(3, 6);
  player->hp = player->maxHp = 100000000;
  auto* orb = dynamic_cast<Megavoid*>(spawn(107, 15, 6, 0, 2000));
  ASSERT_NE(orb, nullptr);
  ASSERT_NE(orb->voidDrawable, nullptr);
  ASSERT_NE(orb->drawable, nullptr);
  struct Pictures {
    Box field, orb;
  };
  const auto drawn = [&] {
    Pictures p;
    drawRoom(p.field, orb->voidDrawable.get());
    drawRoom(p.orb, orb->drawable.get());
    return p;
  };
  // Each side within an eighth of a tile (the orb bobs a little as it is drawn).
  const float slack = 0.125f + 0.01f;
  const auto expectOver = [&](const Box& picture, const Box& body, const std::string& what) {
    ASSERT_FALSE(body.empty()) << what;
    ASSERT_FALSE(picture.empty()) << what;
    const std::string seen = what + ": " + describe(picture) + " over " + describe(body);
    EXPECT_NEAR(picture.left, body.left, slack) << seen;
    EXPECT_NEAR(picture.right, body.right, slack) << seen;
    EXPECT_NEAR(picture.bottom, body.bottom, slack) << seen;
    EXPECT_NEAR(picture.top, body.top, slack) << seen;
  };

  frames(1);
  ASSERT_TRUE(orb->open);
  Pictures open = drawn();
  expectOver(open.field, touchBox(*orb, true), "the field as placed");
  expectOver(open.orb, touchBox(*orb, false), "the orb as placed");

  playerShot(14, b2Vec2(30, 0));
  for (int i = 0; i < 60 && orb->open; ++i) frames(1);
  ASSERT_FALSE(orb->open);
  frames(12);  // its retract has played
  const Pictures closed = drawn();
  EXPECT_TRUE(touchBox(*orb, true).empty());
  EXPECT_EQ(orb->attackPower, 0);
  // Nothing round the orb hurts: what is left of the field's picture has
  // shrunk into the orb, behind its picture.
  const Box body = touchBox(*orb, false);
  ASSERT_FALSE(closed.field.empty());
  EXPECT_LE(closed.field.width(), body.width() / 2) << describe(closed.field) << " in " << describe(body);
  EXPECT_LE(closed.field.height(), body.height() / 2) << describe(closed.field) << " in " << describe(body);
  EXPECT_TRUE(closed.orb.left <= closed.field.left && closed.field.right <= closed.orb.right &&
              closed.orb.bottom <= closed.field.bottom && closed.field.top <= closed.orb.top)
      << describe(closed.field) << " behind " << describe(closed.orb);

  // Open again: while it grows its picture is never short of it.
  for (int i = 0; i < 200 && !orb->open; ++i) frames(1);
  ASSERT_TRUE(orb->open);
  for (int i = 0; i < 40; ++i) {
    const Box picture = drawn().field;
    const Box field = touchBox(*orb, true);  // as that draw rebuilt it
    ASSERT_FALSE(field.empty());
    EXPECT_TRUE(picture.left <= field.left + slack && field.right - slack <= picture.right &&
                picture.bottom <= field.bottom + slack && field.top - slack <= picture.top)
        << "frame " << i << " of the opening: " << describe(picture) << " over " << describe(field);
    frames(1);
  }
  open = drawn();
  expectOver(open.field, touchBox(*orb, true), "the field opened again");
  expectOver(open.orb, touchBox(*orb, false), "the orb opened again");
}

// A tornado machine of a chunk, a wall of tiles beside it and a player held
// in its column, frame by frame as the render pass draws the column: what
// can strike is covered by the whirls drawn that frame, the player is struck
// only under a drawn whirl, and once the column shows it draws no less until
// it ends. Tornadoes pass terrain: the wall stops neither what strikes nor
// what shows.
struct TornadoCase {
  const char* name;
  const char* chunkName;  // the machine's entry, at column 15 on the floor
  int wallColumn;         // a column of tiles from the floor up (0: none)
  int shelfRow;           // a row of tiles over the machine (0: none)
  b2Vec2 player;          // from the column's middle, the machine's foot + (0, 1.25)
};

void PrintTo(const TornadoCase& c, std::ostream* out) { *out << c.name; }

class TornadoPictureRoom : public EnemyPictureRoomTest, public ::testing::WithParamInterface<TornadoCase> {};

Box strikingBox(const sBullet& b) {
  Box box;
  for (const b2Fixture* f = b.body ? b.body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
    if (!f->IsSensor() || !(fixtureMask(f) & 0x2)) continue;
    const b2AABB a = f->GetAABB(0);
    box.add(a.lowerBound.x, a.lowerBound.y);
    box.add(a.upperBound.x, a.upperBound.y);
  }
  return box;
}

// Where a player is struck: its body sensor.
Box sensorBox(const sPlayer& p) {
  Box box;
  for (const b2Fixture* f = p.body ? p.body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
    if (fixtureKind(f) != 2) continue;
    const b2AABB a = f->GetAABB(0);
    box.add(a.lowerBound.x, a.lowerBound.y);
    box.add(a.upperBound.x, a.upperBound.y);
  }
  return box;
}

bool covers(const Box& drawn, const Box& inner, float slack) {
  return !drawn.empty() && drawn.left <= inner.left + slack && drawn.right >= inner.right - slack &&
         drawn.bottom <= inner.bottom + slack && drawn.top >= inner.top - slack;
}

bool overlaps(const Box& a, const Box& b) {
  return !a.empty() && !b.empty() && a.left < b.right && b.left < a.right && a.bottom < b.top &&
         b.bottom < a.top;
}

TEST_P(TornadoPictureRoom, TheColumnStrikesOnlyWhereItsWhirlsAreDrawn) {
  const TornadoCase& c = GetParam();
  std::string tiles;
  if (c.wallColumn)
    for (int r = 10; r <= 22; ++r) tiles += chunkTile(c.wallColumn, r);
  if (c.shelfRow)
    for (int col = 13; col <= 18; ++col) tiles += chunkTile(col, c.shelfRow);
  auto* machine = dynamic_cast<TornadoMachine*>(
      loadChunkRoom({{c.chunkName, 15, 21, ""}}, "tornado.zrlv", 0, 1, 1, tiles));
  ASSERT_NE(machine, nullptr);
  const b2Vec2 middle = machine->getPosition() + b2Vec2(0, 1.25f);
  addPlayer(middle.x + c.player.x, middle.y + c.player.y);
  TornadoShot* tornado = nullptr;
  Box before;  // the column as the frame before drew it
  int hits = 0, strikingFrames = 0;
  std::string report;
  for (int frame = 0; frame < 600; ++frame) {
    const std::int64_t hp = player->hp;
    frames(1);
    if (!tornado)
      for (sBullet* b : enemyShots)
        if (b->unitNumber == machine->currentShotId) tornado = dynamic_cast<TornadoShot*>(b);
    if (!tornado) continue;
    if (std::find(enemyShots.begin(), enemyShots.end(), tornado) == enemyShots.end()) break;  // gone
    // The render pass's draw of the shot, each whirl recording where it lands.
    Box drawn;
    for (auto& w : tornado->whirls) {
      if (!w) continue;
      w->freeVertexBuffers();
      w->neverCull = true;
      w->poolFrame = -1;
      for (int k = 0; k < 4; ++k) w->vertexBuffers.push_back(new RecordingMesh(world->context, drawn));
    }
    tornado->draw(gameClocks.gameClock, 1);
    for (auto& w : tornado->whirls)
      if (w) w->freeVertexBuffers();
    const Box striking = strikingBox(*tornado);
    const std::string at = "frame " + std::to_string(frame) + ": ";
    if (!striking.empty()) {
      ++strikingFrames;
      if (!covers(drawn, striking, 0.05f))
        report += at + "strikes " + describe(striking) + ", drawn " +
                  (drawn.empty() ? std::string("nothing") : describe(drawn)) + "\n";
    }
    if (player->hp < hp) {
      ++hits;
      if (!overlaps(drawn, sensorBox(*player)))
        report += at + "the player was struck at " + describe(sensorBox(*player)) + ", drawn " +
                  (drawn.empty() ? std::string("nothing") : describe(drawn)) + "\n";
    }
    if (tornado->animationIndex != 4 && !before.empty() && !covers(drawn, before, 0.01f))
      report += at + "drawn " + (drawn.empty() ? std::string("nothing") : describe(drawn)) + " after " +
                describe(before) + "\n";
    before = drawn;
  }
  ASSERT_NE(tornado, nullptr) << "the machine launched no tornado";
  EXPECT_GT(strikingFrames, 30);
  EXPECT_GT(hits, 0) << "the player in the column was never struck";
  EXPECT_EQ(report, "");
}

INSTANTIATE_TEST_SUITE_P(
    Tornadoes, TornadoPictureRoom,
    ::testing::Values(TornadoCase{"SidewaysBeforeAWall", "RIGHTTORNADOH", 22, 0, {5, 0}},
                      TornadoCase{"SidewaysBehindAWall", "RIGHTTORNADOH", 22, 0, {8.5f, 0}},
                      TornadoCase{"SidewaysNearItsFarEnd", "RIGHTTORNADOH", 9, 0, {-10, 0}},
                      TornadoCase{"UprightAboveAShelf", "TORNADO", 0, 12, {0, 9}}),
    [](const ::testing::TestParamInfo<TornadoCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarn::testing
