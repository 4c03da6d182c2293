/*
 * Builds a standing block that takes hits and bars the way, and changes its skin as its hit points
 * fall. The protected constructor does the whole build, setup then prepares the art, and each draw
 * settles the damage stage before drawBody updates and draws.
 */
#include "game/enemies/break_wall.h"
#include "game/core/text_helpers.h"

#include <cstdlib>

#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

// Both fixtures share one solid, frictionless definition and differ only in category and mask. A
// null body is left alone.
void addObstacleFixtures(b2Body* body, const b2Vec2 (&outline)[4]) {
  if (!body) return;
  b2PolygonShape shape;
  shape.Set(outline, 4);
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1.0f;
  def.isSensor = false;
  addFixture(body, def, 1, 0x1, kExposedMask);
  addFixture(body, def, 1, 0x11, 0x3);
  body->SetFixedRotation(true);
  body->SetGravityScale(0);
}

BreakWall::BreakWall(float x, float y) : BreakWall(216, x, y, 300000, -4, 367) {}

BreakWall::BreakWall(int type, float x, float y, std::int64_t hitPoints, float bottom, int fxId)
    : EnemyUnit(b2_kinematicBody, type, x, y, 4, 4, {}, 0) {
  width = height = 4;
  kindValue = 1.0f;
  angle = 0;
  team = 6;
  attackPower = 0;
  setMaxHp(hitPoints, false);
  active = true;
  actionInterval = 1000;
  clearFixtures();
  const b2Vec2 outline[4] = {{-2, bottom}, {2, bottom}, {2, 4}, {-2, 4}};
  addObstacleFixtures(body, outline);
  drawable = copyFx(fxId);
}

void BreakWall::setup() {
  if (!drawable) return;
  playAnimation(1);
  drawable->scaleX = drawable->scaleY = 5.7f;
  drawable->setSkin("damage0");
}

void BreakWall::draw(double clock, int) {
  // At most one stage a frame, so a single heavy hit still shows each skin.
  const char* skin = nullptr;
  // With 300000 hit points the stages start at 285000, 195000 and 105000. The flags keep a skin
  // from being applied twice, and the else-if chain makes a wall cut straight to 30000 take three
  // draws to reach damage3.
  if (!damageStage1 && atOrBelow(19, 20)) {
    damageStage1 = true;
    skin = "damage1";
  } else if (!damageStage2 && atOrBelow(13, 20)) {
    damageStage2 = true;
    skin = "damage2";
  } else if (!damageStage3 && atOrBelow(7, 20)) {
    damageStage3 = true;
    skin = "damage3";
  }
  if (skin && drawable) drawable->setSkin(skin);
  drawBody(clock);
}

void BreakWall::drawBody(double clock) {
  if (!drawable) return;
  drawable->update(clock);
  const b2Vec2 at = getPosition();
  drawable->draw(at.x, at.y, true, false, false, 1, false, false, false, 0, 0);
}

// Taking the events also clears them, so the next line carries zeros.
std::string BreakWall::syncFields() { return takeEventFields(syncEventA, syncEventB); }

// Needs both fields that syncFieldCount announces, event A first.
void BreakWall::applySyncFields(const std::vector<std::string>& fields) {
  syncEventA = fieldInt(fields[0].c_str());
  syncEventB = fieldInt(fields[1].c_str());
}
