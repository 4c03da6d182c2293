// Every shot that has a picture shows it where its body is and about as big:
// a player dodges what he sees, and a picture off its body (or a speck on a
// large one) is a hit from nowhere.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/fx/fx_test_support.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/render/drawn_box_test_support.h"
#include "game/render/mesh.h"
#include "game/render/spine_drawable.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

using Box = zarn::testing::DrawnBox;
using zarn::testing::describe;

// A vertex buffer of the drawable's pool that notes where what it draws
// lands: its vertices moved by the World matrix set when it is drawn.
class RecordingMesh : public Mesh_DX9 {
 public:
  RecordingMesh(RenderContext_DX9* rc, Box& drawn) : Mesh_DX9(rc), rc_(rc), drawn_(drawn) {}
  bool draw(const char* pass, int count, int first) override {
    float m[16];
    rc_->getMatrix("World", m);
    for (const Vertex& v : vertices()) drawn_.add(v.x + m[12], v.y + m[13]);
    return Mesh_DX9::draw(pass, count, first);
  }

 private:
  RenderContext_DX9* rc_;
  Box& drawn_;
};

// An enemy that shoots, facing left: the kinds' pictures are given for it.
class Shooter : public sUnit {
 public:
  Shooter(b2World* w, float x, float y) : sUnit(w, b2_dynamicBody, x, y, 1, 1) { team = 6; }
  void draw(double, int) override {}
  void setup() override {}
};

Box bodyBox(const sBullet& b) {
  Box box;
  for (const b2Fixture* f = b.body ? b.body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
    if (!f->IsSensor() && f->GetFilterData().categoryBits == 0) continue;
    const b2AABB a = f->GetAABB(0);
    box.add(a.lowerBound.x, a.lowerBound.y);
    box.add(a.upperBound.x, a.upperBound.y);
  }
  return box;
}

class BulletPictures : public fx_testing::WithArt {
 protected:
  void SetUp() override {
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = 17;
    crt::srand(3);
    physics.SetContactFilter(&worldLists.contactFilter);
  }
  void TearDown() override {
    for (auto* list : {&pendingEnemyShots, &pendingPlayerShots, &enemyShots, &worldLists.playerShots})
      list->clear();
    worldLists.effectsFront.clear();
    worldLists.attackPoints.clear();
    spineDraw::drawBatches.clear();
    fx_testing::WithArt::TearDown();
  }
  platform_testing::Restore<GameClocks> clocks_{gameClocks};
  b2World physics{b2Vec2(0, 0)};
};

TEST_F(BulletPictures, EachKindsPictureCoversItsBody) {
  Shooter owner(&physics, 40, 40);
  std::string report;
  int checked = 0;
  bool spitChecked = false;  // the snake's spit, the first shot a run meets
  for (int kind = 0; kind < 600; ++kind) {
    sBullet shot(&physics, &owner, kind, -1, 0, gameClocks.gameClock);
    if (!shot.drawable || !shot.body) continue;
    const Box body = bodyBox(shot);
    if (body.empty()) continue;
    // Still to come: the stand-in skeletons are one figure whatever the kind.
    if (dynamic_cast<spineDraw::SpineDrawable*>(shot.drawable.get())) continue;
    // These kinds draw a sheet they share with others many times larger than
    // those do (the spit's, the gas flame's), which no one frame fits both
    // ways: their picture is only to stand over their body.
    const bool sharedArt = kind == 216 || kind == 235 || kind == 250 || kind == 252;
    ++checked;
    spitChecked = spitChecked || kind == 239;
    Box drawn;
    shot.drawable->neverCull = true;
    for (int i = 0; i < 4; ++i)
      shot.drawable->vertexBuffers.push_back(new RecordingMesh(world->context, drawn));
    shot.draw(gameClocks.gameClock, 1);
    // The picture stands over the body's middle and is about its size.
    const bool over = !drawn.empty() && drawn.left <= body.midX() && body.midX() <= drawn.right &&
                      drawn.bottom <= body.midY() && body.midY() <= drawn.top;
    const bool fits =
        over &&
        (sharedArt || (drawn.width() >= body.width() * 0.5f && drawn.width() <= body.width() * 2 + 0.5f &&
                       drawn.height() >= body.height() * 0.5f && drawn.height() <= body.height() * 2 + 0.5f));
    if (!fits)
      report += "kind " + std::to_string(kind) + " " + shot.drawable->currentAnimationName() + " scale " +
                std::to_string(shot.drawable->scaleX) + " " + std::to_string(shot.drawable->scaleY) +
                ": body " + describe(body) + ", drawn " +
                (drawn.empty() ? std::string("nothing") : describe(drawn)) + "\n";
  }
  EXPECT_GT(checked, 90);
  EXPECT_TRUE(spitChecked);
  EXPECT_EQ(report, "");
}

}  // namespace
