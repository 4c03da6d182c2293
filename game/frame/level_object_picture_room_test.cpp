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
#include "game/objects/object_services.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/drawn_box_test_support.h"
#include "game/render/recording_mesh_test_support.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace zarn::testing {
namespace {

using Box = DrawnBox;

// What the test holds a placed kind to: its picture over its body (Body),
// or, for a kind that also draws what touches nothing, what its objects
// draw with their own drawable (OwnDrawable); kept apart with why, a
// picture the kind's own drawing lays off its body, held only to lie on it
// (Off), nothing drawn (a kind the game leaves unseen), no body (a sign
// that touches nothing) or no object at all (a marker the level reads as it
// is built).
enum class Held { Body, OwnDrawable, Off, Unseen, NoBody, NoObject };

// A level object as the editor saves it: its ID and the further keys of its
// entry (a stretchable one's width or height in tiles, here its default
// footprint's; a type is saved one up from its index), and what it is held
// to; the phase its chunk's header names, and the game clock (ms) its frame
// starts at (0: the room's), where the kind needs them to show.
struct PlacedObject {
  const char* id;
  const char* fields = "";
  Held held = Held::Body;
  const char* why = "";
  const char* phase = "";
  double clock = 0;
};

// Every level object of the editor's palettes that a level builds as an
// object (the chest, the falling spike, the cloud geyser, the glitch arc and
// the wall lasers are built as enemies: the enemies' picture test holds
// them), and the machines the game's own chunks place.
const PlacedObject kPlaced[] = {
    {"BELT", R"("width": 4)"},
    {"LINPLAT", R"("width": 4, "distance": 64, "movesRight": 1, "period": 2000)"},
    {"FLAMEWALL"},
    {"LAVA", R"("width": 4, "height": 4)"},
    {"LAVA_EC", R"("width": 4, "height": 4)"},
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
    {"PENDULUMHAZARD", R"("rotationSpeed": 5)", Held::Off,
     "its spiked ball is drawn half a tile below the middle of its square body and turned about that point "
     "with its swing, while the body stays level: no frame lies on the body at every angle"},
    // Its first log shows 0.3 s into its fall, the others still wait hidden.
    {.id = "LOGPLAT",
     .fields = R"("speed": 5, "period": 2000, "distance": 64)",
     .held = Held::OwnDrawable,
     .why = "its entrance and exit marks touch nothing",
     .clock = 15500},
    {"CLOUDAURA"},
    {"WINDLAUNCHER", R"("width": 4, "distance": 64)"},
    {"HVSTRIKEACT", R"("type": 1)"},
    // The word chunks may still use for a wind launcher's switch, which no
    // palette places.
    {"WINDACT", R"("type": 1)", Held::Off,
     "it is the wind launchers' switch that a strike switch is read as in their theme, which stands 3 tiles "
     "high: it plays the same frames, while the word itself is given no size and takes its entry's tile"},
    {"WINDLAUNCHERSTRIKE", R"("width": 4, "distance": 64, "type": 1)"},
    {"BONUSTELEPORTER", R"("type": 1)", Held::NoObject,
     "outside a bonus chunk, a side room or a shop it places nothing"},
    {.id = "BONUSTELEPORTER", .fields = R"("type": 1)", .phase = "BONUS"},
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
    {"NEXTLEVELTELEPORTER", R"("pairID": 1)", Held::Off,
     "a stage selector is used from a box 3 tiles wide and 4 high, but it plays the same frames of the same "
     "sheet at the same scale as the run machines used from a box 3 by 2 (the selector's own states are "
     "theirs when a player comes near): its picture is their box, at the foot of its own"},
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
// players) of every body the objects own. A log platform's logs wait hidden
// above its chute as sensors, which nothing stands on or is drawn for.
Box bodyBox(const std::vector<sObj*>& objects) {
  Box box;
  for (const b2Body* b = physicsWorld->GetBodyList(); b; b = b->GetNext()) {
    sObj* owner = bodyObject(b);
    if (std::find(objects.begin(), objects.end(), owner) == objects.end()) continue;
    const bool logs = dynamic_cast<const LogPlatform*>(owner) != nullptr;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      if (!(f->GetFilterData().maskBits & 0x2) || (logs && f->IsSensor())) continue;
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
  // drawable and the objects' own meshes recording into `drawn` (only their
  // own drawables, and a log platform's log ends, when `ownOnly`); a lava
  // pool's quad, which its pass colours round the pool, into `lavaQuad`.
  void drawObjects(Box& drawn, bool ownOnly, Box& lavaQuad) {
    std::set<const spineDraw::GameDrawable*> own;
    for (sObj* o : roomObjects()) {
      own.insert(o->drawable.get());
      if (const auto* logs = dynamic_cast<const LogPlatform*>(o))
        own.insert(logs->leftPiece.get()), own.insert(logs->rightPiece.get());
    }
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
      if (auto* lava = dynamic_cast<Lava*>(o)) recordOwnMesh(lava->bodyQuad, world->context, lavaQuad);
      if (auto* block = dynamic_cast<PathBlock*>(o)) recordOwnMesh(block->mesh, world->context, drawn);
      if (auto* block = dynamic_cast<PhaseBlock*>(o)) recordOwnMesh(block->mesh, world->context, drawn);
      if (auto* polygon = dynamic_cast<sPolygon*>(o)) recordOwnMesh(polygon->mesh, world->context, drawn);
      if (auto* m = dynamic_cast<Machine*>(o))
        for (auto* quad : {&m->mesh, &m->secondMesh}) recordOwnMesh(*quad, world->context, drawn);
      if (auto* prompt = dynamic_cast<TutorialPrompt*>(o)) recordOwnMesh(prompt->mesh, world->context, drawn);
      if (auto* statue = dynamic_cast<Statue*>(o)) recordOwnMesh(statue->mesh, world->context, drawn);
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
  void putBack() { zarn::testing::putBack(recorded); }
  RecordedDrawables recorded;
  platform_testing::Restore<bool> batching_{spineDraw::quadBatching.batchingOff};
  platform_testing::Restore<int, ViewBox, spineDraw::CullView> view_{
      cameraState.viewBoxCount, cameraState.viewBoxes[0], spineDraw::cullView};
  platform_testing::Restore<double> clock_{gameClocks.gameClock};
  // Objects drawn here file their distortions for a frame render that never
  // comes; the list must not outlive the objects.
  platform_testing::Restore<std::vector<sObj*>> distortions_{frameRender.distortionObjects};
};

void PrintTo(const PlacedObject& p, std::ostream* out) { *out << p.id; }

class LevelObjectPictureRoom : public LevelObjectPictureRoomTest,
                               public ::testing::WithParamInterface<PlacedObject> {};

// The object placed as a chunk's entry (its default footprint, at column 15,
// row 16 of a one-room chunk with a floor), a player at (3, 3), one frame:
// each side of what the room's object passes draw lies within a quarter of a
// tile of the box of its objects' fixtures that touch a player (a tile is
// 16 pixels, the frames are whole pixels and the outlines whole tiles); a
// lava pool is measured by its frames, apart from the quad its pass colours.
// A picture kept off its body still lies on it.
TEST_P(LevelObjectPictureRoom, IsDrawnOverItsBody) {
  const PlacedObject& p = GetParam();
  chunkPhase = p.phase;
  loadChunkRoom({{p.id, 15, 16, p.fields, "o"}}, "level_object_room.zrlv");
  ASSERT_NE(room, nullptr);
  addPlayer(3, 3);
  if (p.clock > 0) gameClocks.gameClock = p.clock;
  frames(1);
  const std::vector<sObj*> objects = roomObjects();
  if (p.held == Held::NoObject) {
    EXPECT_TRUE(objects.empty()) << p.why;
    return;
  }
  ASSERT_FALSE(objects.empty()) << "the entry made no object";
  const Box body = bodyBox(objects);
  Box drawn, lavaQuad;
  drawObjects(drawn, p.held == Held::OwnDrawable || p.held == Held::Off, lavaQuad);
  std::string kinds;
  for (sObj* o : objects) {
    kinds += " " + std::to_string(o->kind);
    if (auto* m = dynamic_cast<Machine*>(o)) kinds += "/" + std::to_string(m->machineKind);
  }
  const std::string seen = "kinds" + kinds + ", body " +
                           (body.empty() ? std::string("none") : describe(body)) + ", drawn " +
                           (drawn.empty() ? std::string("nothing") : describe(drawn));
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
  if (p.held == Held::Off) {
    EXPECT_TRUE(drawn.left < body.right && body.left < drawn.right && drawn.bottom < body.top &&
                body.bottom < drawn.top)
        << p.why << ": " << seen;
    return;
  }
  EXPECT_NEAR(drawn.left, body.left, slack) << seen;
  EXPECT_NEAR(drawn.right, body.right, slack) << seen;
  EXPECT_NEAR(drawn.bottom, body.bottom, slack) << seen;
  EXPECT_NEAR(drawn.top, body.top, slack) << seen;
}

INSTANTIATE_TEST_SUITE_P(Placed, LevelObjectPictureRoom, ::testing::ValuesIn(kPlaced),
                         [](const ::testing::TestParamInfo<PlacedObject>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.id) + info.param.phase)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace zarn::testing
