// Every level object a chunk places is drawn by the room's object passes
// over the body a player meets: a designer judges the room a danger or a
// ledge takes from the editor's footprint, and a player from what he sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/core/camera.h"
#include "game/frame/enemy_room_harness.h"
#include "game/objects/blocks.h"
#include "game/objects/machine.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/drawn_box_test_support.h"
#include "game/render/recording_mesh_test_support.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace zarn::testing {
namespace {

using Box = DrawnBox;

// What the test holds a placed kind to: its picture over its body (Body),
// or, for a kind that also draws what touches nothing, what its objects
// draw with their own drawable (OwnDrawable); kept apart with why, nothing
// drawn (a kind the game leaves unseen), no body (a sign that touches
// nothing) or no object at all (a marker the level reads as it is built); a
// kind still to fit is left unchecked.
enum class Held { Body, OwnDrawable, Unseen, NoBody, NoObject, NotYet };

// A level object as the editor saves it: its ID and the further keys of its
// entry (a stretchable one's width or height in tiles, here its default
// footprint's; a type is saved one up from its index), and what it is held to.
struct PlacedObject {
  const char* id;
  const char* fields = "";
  Held held = Held::Body;
  const char* why = "";
};

// Every level object of the editor's palettes that a level builds as an
// object (the chest, the falling spike, the cloud geyser, the glitch arc and
// the wall lasers are built as enemies: the enemies' picture test holds
// them), and the machines the game's own chunks place.
const PlacedObject kPlaced[] = {
    {"BELT", R"("width": 4)"},
    {"LINPLAT", R"("width": 4, "distance": 64, "movesRight": 1, "period": 2000)"},
    {"FLAMEWALL"},
    {"LAVA", R"("width": 4, "height": 4)", Held::NotYet,
     "the lava pass colours the pool on a quad reaching a margin round it: the pool's own frames are not yet "
     "measured apart from that quad"},
    {"LAVA_EC", R"("width": 4, "height": 4)", Held::NotYet,
     "the lava pass colours the pool on a quad reaching a margin round it: the pool's own frames are not yet "
     "measured apart from that quad"},
    {"FAITHBLOCKH", R"("width": 4, "type": 1)"},
    {"FAITHBLOCKV", R"("height": 4, "type": 1)"},
    {"ORBBLOCKS", R"("type": 1)"},
    {"ORBBLOCKH", R"("width": 4, "type": 1)"},
    {"ORBBLOCKV", R"("height": 4, "type": 1)"},
    {"MIRROR"},
    {"ARROWPLAT"},
    {"LASERPLATHOR", R"("width": 4, "period": 2000)"},
    {"LASERPLATVER", R"("height": 4, "period": 2000)"},
    {"BOLTPAIR", R"("period": 2000, "distance": 96, "moveAngle": 0)"},
    {"STRIKEACT", R"("type": 1)"},
    {"STRIKEBLOCK", R"("width": 4, "type": 1, "period": 4000)"},
    {"PATHBLOCK", R"("period": 4000, "offset": 0)"},
    {"GEARPLAT", R"("rotationSpeed": 5, "period": 6, "platforms": 15)", Held::OwnDrawable,
     "its wheel and arms touch nothing"},
    {"SPIKEGEAR", R"("rotationSpeed": 5, "period": 6, "platforms": 15)", Held::OwnDrawable,
     "its wheel and arms touch nothing"},
    {"PENDULUM", R"("rotationSpeed": 5)", Held::OwnDrawable, "its wheel and arm touch nothing"},
    {"PENDULUMHAZARD", R"("rotationSpeed": 5)", Held::NotYet,
     "its spiked weight turns with its swing: the corners of its frame reach past its square body"},
    {"LOGPLAT", R"("speed": 5, "period": 2000, "distance": 64)", Held::NotYet,
     "its hidden logs wait as sensors at the top of their fall and its entrance and exit marks touch "
     "nothing: the logs that show are not yet told apart"},
    {"CLOUDAURA"},
    {"WINDLAUNCHER", R"("width": 4, "distance": 64)"},
    {"HVSTRIKEACT", R"("type": 1)"},
    {"WINDLAUNCHERSTRIKE", R"("width": 4, "distance": 64, "type": 1)"},
    {"BONUSTELEPORTER", R"("type": 1)", Held::NoObject,
     "outside a bonus chunk, a side room or a shop it places nothing"},
    {"BOSSGATE", R"("type": 1)"},
    {"GATETRIGGER", R"("width": 2, "height": 2)", Held::Unseen,
     "the chase's trigger is a zone players run into unseen"},
    {"ROOMCENTER", "", Held::NoObject, "the camera's lock on the room, read as the level is built"},
    {"PLAYERSPAWN", "", Held::NoObject, "where the players start, read as the level is built"},
    {"INVISBARRIER", "", Held::Unseen,
     "an invisible wall: only its hit effects show, where a player runs into it"},
    {"CAMERAZONE", R"("width": 2, "height": 2)", Held::NoObject, "a zone of the room's camera"},
    {"EC_MINIBOSSSPAWN", R"("width": 2, "height": 2)", Held::NoObject, "the area a miniboss is placed in"},
    // The machines the game's own chunks place: a level's stage selectors, the
    // hub's way out and its run machines, and a tutorial prompt.
    {"NEXTLEVELTELEPORTER", R"("pairID": 1)", Held::NotYet,
     "a stage selector is used from a box 3 tiles wide and 4 high, but its sheet, which the run machines "
     "share, is their box of 3 by 2; its stage's icon over it is drawn with the machines' offers"},
    {"VISIBLELEVELTELEPORTER", R"("type": 0)"},
    {"BOSSRUSH", R"("width": 3, "height": 2)"},
    {"SEED", R"("width": 3, "height": 2)"},
    {"DAILYCHALLENGE", R"("width": 3, "height": 2)"},
    {"WEEKLYCHALLENGEHARD", R"("width": 3, "height": 2)"},
    {"TUTMSG", R"("type": 1)", Held::NoBody,
     "a tutorial prompt has no body: it draws its button square over its point and nothing of it "
     "touches a player"},
};

// The box of the fixtures that can touch a player (their mask takes in
// players) of every body the objects own.
Box bodyBox(const std::vector<sObj*>& objects) {
  Box box;
  for (const b2Body* b = physicsWorld->GetBodyList(); b; b = b->GetNext()) {
    if (std::find(objects.begin(), objects.end(), bodyObject(b)) == objects.end()) continue;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      if (!(f->GetFilterData().maskBits & 0x2)) continue;
      const b2AABB a = f->GetAABB(0);
      box.add(a.lowerBound.x, a.lowerBound.y);
      box.add(a.upperBound.x, a.upperBound.y);
    }
  }
  return box;
}

class LevelObjectPictureRoomTest : public EnemyRoom {
 protected:
  void TearDown() override {
    putBack();
    EnemyRoom::TearDown();
  }
  // Every object of the room once, whatever lists it is filed in, but the
  // walls that close the room (kind 1) and the machine that ends a test run
  // (63), which every room of a test run has.
  std::vector<sObj*> roomObjects() const {
    std::vector<sObj*> all;
    std::set<sObj*> seen;
    for (const auto& list : room->objects)
      for (sObj* o : list) {
        if (!o || o->kind == 1) continue;
        if (const auto* m = dynamic_cast<const Machine*>(o); m && m->machineKind == 63) continue;
        if (seen.insert(o).second) all.push_back(o);
      }
    return all;
  }
  // Draws the room's objects as the render pass does (its back lists, the
  // list behind the units and the front list, then the batches), every
  // drawable and the objects' own meshes recording into `drawn`.
  void drawObjects(Box& drawn, bool ownOnly) {
    std::set<const spineDraw::GameDrawable*> own;
    for (sObj* o : roomObjects()) own.insert(o->drawable.get());
    for (spineDraw::GameDrawable* d : spineDraw::drawableRegistry) {
      if (player && d == player->drawable.get()) continue;
      if (ownOnly && !own.count(d)) continue;
      d->freeVertexBuffers();
      recorded.emplace(d, d->neverCull);
      d->neverCull = true;
      d->poolFrame = -1;  // the pool starts over at its first buffer
      for (int i = 0; i < 16; ++i) d->vertexBuffers.push_back(new RecordingMesh(world->context, drawn));
    }
    for (sObj* o : roomObjects()) {
      if (auto* lava = dynamic_cast<Lava*>(o)) recordOwnMesh(lava->bodyQuad, world->context, drawn);
      if (auto* block = dynamic_cast<PathBlock*>(o)) recordOwnMesh(block->mesh, world->context, drawn);
      if (auto* block = dynamic_cast<PhaseBlock*>(o)) recordOwnMesh(block->mesh, world->context, drawn);
      if (auto* polygon = dynamic_cast<sPolygon*>(o)) recordOwnMesh(polygon->mesh, world->context, drawn);
    }
    // The entry's objects alone are drawn: the room's lists hold only them
    // while it draws.
    const std::vector<sObj*> placed = roomObjects();
    std::vector<std::vector<sObj*>> kept(std::size(room->objects));
    for (std::size_t i = 0; i < std::size(room->objects); ++i) {
      kept[i] = room->objects[i];
      std::erase_if(room->objects[i],
                    [&](sObj* o) { return std::find(placed.begin(), placed.end(), o) == placed.end(); });
    }
    const platform_testing::AtScopeEnd listsBack([&] {
      for (std::size_t i = 0; i < std::size(room->objects); ++i) room->objects[i] = std::move(kept[i]);
    });
    // Those alone are drawn, each through its own drawable, unbatched.
    spineDraw::quadBatching.batchingOff = ownOnly;
    // The camera looks at the whole room.
    cameraState.viewBoxCount = 1;
    cameraState.viewBoxes[0] = {24, 0, 0, 30};
    spineDraw::cullView = {60, 15, 12};
    room->drawObjectLists3and2(0);
    flushDrawBatches();
    room->drawObjectList1();
    flushDrawBatches();
    room->drawObjectList5();
    flushDrawBatches();
    putBack();
  }
  void putBack() {
    for (auto [d, cull] : recorded) {
      if (!spineDraw::drawableRegistry.count(d)) continue;
      d->freeVertexBuffers();
      d->neverCull = cull;
    }
    recorded.clear();
  }
  std::map<spineDraw::GameDrawable*, bool> recorded;
  platform_testing::Restore<bool> batching_{spineDraw::quadBatching.batchingOff};
  platform_testing::Restore<int, ViewBox, spineDraw::CullView> view_{
      cameraState.viewBoxCount, cameraState.viewBoxes[0], spineDraw::cullView};
};

void PrintTo(const PlacedObject& p, std::ostream* out) { *out << p.id; }

class LevelObjectPictureRoom : public LevelObjectPictureRoomTest,
                               public ::testing::WithParamInterface<PlacedObject> {};

// The object placed as a chunk's entry (its default footprint, at column 15,
// row 16 of a one-room chunk with a floor), a player at (3, 3), one frame:
// each side of what the room's object passes draw lies within a quarter of a
// tile of the box of its objects' fixtures that touch a player (a tile is
// 16 pixels, the frames are whole pixels and the outlines whole tiles).
TEST_P(LevelObjectPictureRoom, IsDrawnOverItsBody) {
  const PlacedObject& p = GetParam();
  loadChunkRoom({{p.id, 15, 16, p.fields, "o"}}, "level_object_room.zrlv");
  ASSERT_NE(room, nullptr);
  addPlayer(3, 3);
  frames(1);
  const std::vector<sObj*> objects = roomObjects();
  if (p.held == Held::NoObject) {
    EXPECT_TRUE(objects.empty()) << p.why;
    return;
  }
  ASSERT_FALSE(objects.empty()) << "the entry made no object";
  const Box body = bodyBox(objects);
  Box drawn;
  drawObjects(drawn, p.held == Held::OwnDrawable);
  std::string kinds;
  for (sObj* o : objects) {
    kinds += " " + std::to_string(o->kind);
    if (auto* m = dynamic_cast<Machine*>(o)) kinds += "/" + std::to_string(m->machineKind);
  }
  const std::string seen = "kinds" + kinds + ", body " +
                           (body.empty() ? std::string("none") : describe(body)) + ", drawn " +
                           (drawn.empty() ? std::string("nothing") : describe(drawn));
  if (p.held == Held::NotYet) GTEST_SKIP() << p.why << ": " << seen;
  if (p.held == Held::NoBody) {
    EXPECT_TRUE(body.empty()) << p.why << ": " << seen;
    return;
  }
  ASSERT_FALSE(body.empty()) << seen;
  if (p.held == Held::Unseen) {
    EXPECT_TRUE(drawn.empty()) << p.why << ": " << seen;
    return;
  }
  ASSERT_FALSE(drawn.empty()) << seen;
  const float slack = 0.25f;
  EXPECT_NEAR(drawn.left, body.left, slack) << seen;
  EXPECT_NEAR(drawn.right, body.right, slack) << seen;
  EXPECT_NEAR(drawn.bottom, body.bottom, slack) << seen;
  EXPECT_NEAR(drawn.top, body.top, slack) << seen;
}

INSTANTIATE_TEST_SUITE_P(Placed, LevelObjectPictureRoom, ::testing::ValuesIn(kPlaced),
                         [](const ::testing::TestParamInfo<PlacedObject>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.id))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace zarn::testing
