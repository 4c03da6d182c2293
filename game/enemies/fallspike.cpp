/*
 * Takes the spike through hanging, beam, fall and landing. think builds the beam once the action
 * delay has passed and turns a set triggered flag into a fall; act, called after it, gives the
 * body its speed and queues the sound. The two hand over through actionRequest, so each fall gets
 * one push. land spends the spike, and the next draw backdates its death time.
 */
#include "game/enemies/fallspike.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/sound_system.h"
#include "game/enemies/hazard_emitter.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {
constexpr int kBeamKind = 15;

b2Fixture* addSpikeBox(b2Body* body, float bottom, float top, int tagKind, std::uint32_t category,
                       std::uint32_t mask, std::int16_t group) {
  const b2Vec2 corners[4] = {{-0.4f, bottom}, {0.4f, bottom}, {0.4f, top}, {-0.4f, top}};
  b2PolygonShape shape;
  shape.Set(corners, 4);
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1.0f;
  def.isSensor = false;
  return addFixture(body, def, tagKind, category, mask, group);
}
}  // namespace

Fallspike::Fallspike(float x, float y, float w, float h, float placementValue, std::int16_t level,
                     double distance)
    : EnemyUnit(b2_dynamicBody, 91, x, y, w, h, {placementValue, double(level), distance}, level) {
  kindValue = placementValue;
  dropDistance = distance == 0 ? 15.0f : static_cast<float>(distance);
  angle = 0;
  team = 6;
  centredOrigin = true;
  setMaxHp(500, false);
  hp = maxHp;
  attackPower = 1000;
  active = true;
  knockOutSound = 575;
  actionInterval = 2000;
  deathAnimation4 = "destroy";
  clearFixtures();
  if (body) {
    addSpikeBox(body, -0.8f, 0.8f, 1, 0x9, 0x1B, -1);
    addSpikeBox(body, -1.5f, 0.8f, 1, 0x9, 0x808, 0);
    addSpikeBox(body, -1.6f, -1.4f, 3, 0x1, 0x810, 0);
    body->SetFixedRotation(true);
    // Without gravity it hangs by itself and later keeps the constant speed that act gives it.
    body->SetGravityScale(0);
    body->SetLinearVelocity(b2Vec2(0, 0));
  }
  drawable = copyFx(160);
  if (drawable) {
    drawable->playAnimation("idle", false);
    drawable->setRootRotation(0);
  }
  // Until the level places it for good its beam runs from the spawn point.
  storeHome();
}

// With no eye offset, a spike at (10, 20) and a drop of 15 give (10, 5).
void Fallspike::storeHome() { home = getPosition() + eyeOffset() - b2Vec2(0, dropDistance); }

int Fallspike::onSwitch(int) { return HazardEmitter::dieOnSwitch(*this); }

void Fallspike::buildBeam() {
  destroyKindFixtures(kBeamKind);
  // The strip is given relative to the body: a home of (10, 5) seen from (10, 20) becomes (0,
  // -15).
  HazardEmitter::addSensorStrip(body, home - getPosition(), 1, -7);
}

void Fallspike::think(float, float, double clock) {
  if (triggered && !falling) {
    falling = true;
    setActionTime(clock);
    playAnimationByName("fall");
    secondVisible = false;
    triggered = false;
    destroyKindFixtures(kBeamKind);
    fallEvent = 1;
    actionRequest = 1;
    fallContacts.clear();
    // Taken before act sets the body moving, so the list holds what it hung against.
    forTouchingContacts(body,
                        [&](b2Contact&, b2Fixture&, b2Fixture& other) { fallContacts.push_back(&other); });
  }
  // The falling test is needed because the fall clears secondVisible: without it the beam would
  // come back once the delay had passed again.
  if (clock > getActionTime() + actionDelay() && !secondVisible && !falling) {
    secondVisible = true;
    buildBeam();
  }
}

int Fallspike::act(float, float, double) {
  if (actionRequest == 1) {
    actionRequest = 0;
    if (body) {
      body->SetAwake(true);
      body->SetLinearVelocity(b2Vec2(0, -10));
    }
    const b2Vec2 at = getPosition();
    queueSoundAt(414, at.x, at.y);
  }
  return 0;
}

bool Fallspike::touchedAtFall(const b2Fixture* f) const {
  // Compares addresses only; no listed fixture is dereferenced.
  return std::find(fallContacts.begin(), fallContacts.end(), f) != fallContacts.end();
}

void Fallspike::land() {
  hp = 0;
  setBodyVelocity(0, 0);
  if (drawable) die(4);
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 0);
}

void Fallspike::draw(double clock, int) {
  if (dead) {
    // Gone at once: the removal waits for a time long past.
    deathTime = clock - 10000;
    return;
  }
  const bool common = updateCommon(clock);
  if (drawable) {
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, false, false, 1, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}

std::string Fallspike::syncFields() {
  std::string out = syncInt(fallEvent);
  // Cleared once read, so the next line carries 0 and a fall is sent once.
  fallEvent = 0;
  return out;
}

void Fallspike::applySyncFields(const std::vector<std::string>& fields) {
  // Needs at least one field, the count syncFieldCount gives.
  fallEvent = fieldInt(fields[0].c_str());
  if (fallEvent == 1) secondVisible = triggered = false;
}
