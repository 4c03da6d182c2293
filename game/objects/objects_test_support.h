// Spawn entries as the chunk reader makes them, for the level objects' tests.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/level/spawn_entries.h"
#include "game/objects/level_object.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/world/player.h"
#include "game/world/world_object.h"

namespace objects_testing {
// A chunk object's entry: a rectangle of tiles with its lower left corner at
// (x, y), its corners in the reader's order.
inline SpawnEntry rect(float x, float y, float w, float h) {
  SpawnEntry e;
  e.outline = {{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}};
  e.isObject = 1;
  return e;
}

// A player of the level at the point, listed in the world's players, with a
// body box of tag kind 1 (0.9 by 1.8, category 0x2) as the contact rules
// look for.
inline sPlayer* levelPlayer(b2World& world, b2Vec2 at, int index) {
  auto* p = new sPlayer(&world, at.x, at.y, 1, 0, 0, 0);
  p->setNumber(index);
  p->inLevel = true;
  b2PolygonShape shape;
  shape.SetAsBox(0.45f, 0.9f);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  addFixture(p->body, def, 1, 0x2, 0xFFFFFFFF);
  players.push_back(std::unique_ptr<sPlayer>(p));
  return p;
}

// Which probes touch the fixture after a physics step, one character each
// ('1' touching): small dynamic boxes centred at the point, by default of the
// categories 0x2 (players), 0x1, 0x4 and 0x8 (shots), each colliding with
// everything, so the fixture's own filter words decide as in a running world.
inline std::string contactRow(b2World& world, const b2Fixture* target, b2Vec2 at, float half = 0.3f,
                              std::initializer_list<std::uint32_t> categories = {0x2u, 0x1u, 0x4u, 0x8u}) {
  std::string row;
  for (const std::uint32_t c : categories) {
    b2Body* probe = makeObjectBody(&world, b2_dynamicBody, at, nullptr);
    b2PolygonShape shape;
    shape.SetAsBox(half, half);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    addFixture(probe, def, -1, c, 0xFFFFFFFF);
    world.Step(0.0001f, 1, 1);
    bool touching = false;
    for (b2ContactEdge* e = probe->GetContactList(); e; e = e->next)
      touching = touching || ((e->contact->GetFixtureA() == target || e->contact->GetFixtureB() == target) &&
                              e->contact->IsTouching());
    row += touching ? '1' : '0';
    world.DestroyBody(probe);
  }
  return row;
}

// A drawable that remembers the names it was asked to play and the colour
// shift of each of its draws.
class NamedDrawable : public spineDraw::GameDrawable {
 public:
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<NamedDrawable>(*this); }
  bool playAnimation(std::string name, bool) override {
    played.push_back(name);
    current = name;
    return true;
  }
  std::string currentAnimationName() override { return current; }
  spineDraw::Vec2 draw(float x, float y, bool centred, bool, bool, float alpha, bool, bool, bool, float,
                       int) override {
    drawCentred.push_back(centred);
    drawAlphas.push_back(alpha);
    drawLayers.push_back(spineDraw::quadBatching.drawLayer);
    drawShifts.push_back(drawState.colorShift);
    drawTints.push_back(drawState.tintOn);
    drawnAt.emplace_back(x, y);
    return {};
  }
  void setTimeScale(float factor, unsigned) override { timeScale = factor; }
  void setRootRotation(float degrees) override { root = degrees; }
  std::vector<std::string> played;
  std::string current;
  std::vector<int> drawShifts;
  std::vector<bool> drawTints, drawCentred;
  std::vector<float> drawAlphas;
  std::vector<int> drawLayers;
  std::vector<std::pair<float, float>> drawnAt;
  float timeScale = 0.001f, root = 0;
};
}  // namespace objects_testing
