// The arena doors (boss, miniboss and combat gates), the force wall and the
// endgame trigger.
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/level/level_services.h"
#include "game/objects/boss_gate.h"
#include "game/objects/level_object.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

namespace {
constexpr int kGateFx = 6;
constexpr int kOpenSound = 253, kCloseSound = 254;
// These numbers are both the animation index and the state kept in animationIndex. A boss gate
// starts in the off state, a miniboss or combat gate in the open one.
constexpr int kOffState = 1, kOpenState = 4, kCloseState = 10;

// Records the state and plays it; a gate without its drawable keeps living.
void playState(sObj& o, int state) {
  o.animationIndex = state;
  if (o.drawable) o.drawable->playAnimationIndex(state, false, 0);
}

// Every gate is drawn one unit right of and three above its outline's second point.
void drawGate(sObj& gate, const std::vector<b2Vec2>& outline, double clock) {
  if (!gate.visible || !gate.drawable || outline.size() < 2) return;
  spineDraw::quadBatching.drawLayer = 3;
  gate.drawable->update(clock);
  gate.drawable->draw(outline[1].x + 1, outline[1].y + 3, false, gate.facingFlag, false, 1.0f, false, true,
                      false, 0, -1);
  spineDraw::quadBatching.drawLayer = 0;
}

// A static body on the rectangle's bottom middle with one box fixture.
void buildZone(sObj& o, const SpawnEntry& e, float halfWidth, float top, bool sensor) {
  if (!physicsWorld || e.outline.size() < 3) return;
  // The x is halfway between points 0 and 2 and the y is that of point 1; the box's corners are
  // relative to this place.
  const b2Vec2 at((e.outline[0].x + e.outline[2].x) / 2, e.outline[1].y);
  o.body = makeObjectBody(physicsWorld, b2_staticBody, at, &o);
  o.body->SetFixedRotation(true);
  b2PolygonShape box;
  const b2Vec2 corners[4] = {{-halfWidth, top}, {-halfWidth, 0.1f}, {halfWidth, 0.1f}, {halfWidth, top}};
  box.Set(corners, 4);
  box.m_radius = 0.01f;
  b2FixtureDef def;
  def.shape = &box;
  def.density = 1.0f;
  def.friction = 0;
  def.restitution = 0;
  def.isSensor = sensor;
  // Mask 0x2 limits the zone to fixtures of that category.
  addFixture(o.body, def, -1, 0x10, 0x2, 0);
  o.world = physicsWorld;
}
}  // namespace

void buildGateBody(sObj& gate, const SpawnEntry& e, bool boss) {
  if (!e.isObject || !physicsWorld) return;
  b2PolygonShape shape;
  if (!outlinePolygon(e, spawnOrigin(e) + spawnShift(e), 1.0f, shape, 0.01f)) return;
  // The body stays at the origin, because the polygon already carries the spawn's place in its
  // points.
  gate.body = makeObjectBody(physicsWorld, b2_staticBody, b2Vec2(0, 0), &gate);
  gate.world = physicsWorld;
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = 0.2f;
  def.restitution = 0;
  def.density = 1.0f;
  // The guard first: Box2D puts the switch fixture made after it at the head of the list.
  def.isSensor = !boss;
  // On a boss gate the guard is solid to every category but 0x2, and the switch fixture made next
  // handles 0x2 alone. On the other gates both start as sensors, so they stand open.
  addFixture(gate.body, def, -1, 0x10, boss ? 0xFFFFFFFDu : 0xFFFFFFFFu, 0);
  def.isSensor = !boss;
  addFixture(gate.body, def, -1, 0x10, boss ? 0x2u : 0x3u, 0);
}

// Relies on the switch having been added last; another fixture put on the body afterwards would be
// taken for it.
b2Fixture* gateSwitchFixture(const sObj& gate) { return gate.body ? gate.body->GetFixtureList() : nullptr; }

void setFixtureSolid(b2Fixture* fixture, bool solid) {
  if (!fixture || fixture->IsSensor() == !solid) return;
  fixture->SetSensor(!solid);
  fixture->GetBody()->SetAwake(true);
}

// Clears the masks of all the fixtures, so the guard lets everything through too, whereas a normal
// opening changes only the switch. With every mask at 0, making the switch solid later no longer
// blocks anything.
void openGateForGood(sObj& gate, int state) {
  b2Fixture* sw = gateSwitchFixture(gate);
  if (!sw) return;
  setFixtureSolid(sw, false);
  for (b2Fixture* f = sw; f; f = f->GetNext()) setFixtureMask(f, 0);
  playState(gate, state);
}

BossGate::BossGate(std::uint32_t flags, const SpawnEntry& entry)
    : outline(outlineVectors(entry)), spawnKind(entry.kind), gateParam(entry.param) {
  kind = 176;
  motionFlags = static_cast<std::int32_t>(flags);
  visible = true;
  buildGateBody(*this, entry, true);
  drawable = copyFx(kGateFx);
  if (drawable) drawable->playAnimationIndex(kOffState, false, 0);
}

void BossGate::setup() {
  if (drawable) drawable->playAnimationIndex(kOffState, false, 0);
}

// Every call restarts the 3000 ms before closing and replays the animation and sound, but only the
// first returns true. A gate without a body stays unopened and returns false.
bool BossGate::open(double clock) {
  b2Fixture* sw = gateSwitchFixture(*this);
  if (!sw) return false;
  const bool wasOpen = opened;
  setFixtureSolid(sw, false);
  motionOrigin = clock;
  opened = true;
  playState(*this, kOpenState);
  queueSound(kOpenSound);
  return !wasOpen;
}

// Leaves opened set and plays nothing: the closing animation and sound come from draw. A gate
// opened at 10000 can shut from just after 13000.
void BossGate::closeBehind() {
  b2Fixture* sw = gateSwitchFixture(*this);
  if (opened && gameClocks.gameClock > motionOrigin + 3000 && sw && sw->IsSensor()) setFixtureSolid(sw, true);
}

bool BossGate::isShutBehind(float x) const {
  // The switch fixture decides: the guard is solid for good.
  const b2Fixture* sw = gateSwitchFixture(*this);
  // Since opened stays true after the gate shuts again, a solid switch together with opened tells
  // a gate that closed behind the players from one never opened.
  return opened && !outline.empty() && sw && !sw->IsSensor() && outline.front().x > x;
}

float BossGate::innerX() const {
  if (outline.empty()) {
    logLine("WARNING: BossGate::innerX without an outline");
    return 0;
  }
  return outline.front().x + 4;
}

void BossGate::draw(double clock, int) {
  if (!visible) return;
  // Closes the gate by time alone, even if no player touches it. Recording the close state keeps
  // the sound and animation from repeating each frame, until another open call sets the open
  // state.
  if (animationIndex != kCloseState && animationIndex != kOffState && opened && clock > motionOrigin + 3000) {
    setFixtureSolid(gateSwitchFixture(*this), true);
    playState(*this, kCloseState);
    queueSound(kCloseSound);
  }
  drawGate(*this, outline, clock);
}

MinibossGate::MinibossGate(std::uint32_t flags, const SpawnEntry& entry) : outline(outlineVectors(entry)) {
  kind = 177;
  motionFlags = static_cast<std::int32_t>(flags);
  visible = true;
  buildGateBody(*this, entry, false);
  drawable = copyFx(kGateFx);
  if (drawable) drawable->playAnimationIndex(kOpenState, false, 0);
  // The global list holds plain pointers, so the destructor has to take the gate out again before
  // lockMinibossGates next walks it.
  minibossGates.push_back(this);
}

MinibossGate::~MinibossGate() { std::erase(minibossGates, this); }

void MinibossGate::setup() {
  if (drawable) drawable->playAnimationIndex(kOpenState, false, 0);
}

namespace {
// The shared close and open of the miniboss and combat gates.
bool closeGate(sObj& gate, bool& closed, double clock) {
  b2Fixture* sw = gateSwitchFixture(gate);
  if (!sw || closed) return false;
  setFixtureSolid(sw, true);
  gate.motionOrigin = clock;
  closed = true;
  playState(gate, kCloseState);
  queueSound(kCloseSound);
  return true;
}

void openGate(sObj& gate, bool& closed, double clock) {
  b2Fixture* sw = gateSwitchFixture(gate);
  if (!sw || !closed) return;
  setFixtureSolid(sw, false);
  gate.motionOrigin = clock;
  closed = false;
  queueSound(kOpenSound);
  playState(gate, kOpenState);
}

}  // namespace

bool MinibossGate::close(double clock) { return closeGate(*this, closed, clock); }
void MinibossGate::open(double clock) { openGate(*this, closed, clock); }
void MinibossGate::draw(double clock, int) { drawGate(*this, outline, clock); }

// The outline is read from the base's entry, which is ready because the base is constructed before
// the members.
CombatGate::CombatGate(std::uint32_t flags, const SpawnEntry& source)
    : TypedPiece(flags, source), outline(outlineVectors(entry)) {
  visible = true;
  buildGateBody(*this, entry, false);
  drawable = copyFx(kGateFx);
  if (drawable) drawable->playAnimationIndex(kOpenState, false, 0);
}

void CombatGate::setup() {
  if (drawable) drawable->playAnimationIndex(kOpenState, false, 0);
}

bool CombatGate::close(double clock) { return closeGate(*this, closed, clock); }
void CombatGate::open(double clock) { openGate(*this, closed, clock); }
void CombatGate::draw(double clock, int) {
  // The combat gate is the boss gate's art with red and blue exchanged.
  setColorShift(1);
  drawGate(*this, outline, clock);
  resetColorShift();
}

// Gates already in the wanted state are left alone, so the call may be repeated.
void setRoomCombatGates(Room& room, bool close) {
  for (sObj* o : room.objects[0]) {
    auto* gate = o && o->kind == kObjCombatGate ? dynamic_cast<CombatGate*>(o) : nullptr;
    if (!gate) continue;
    if (close)
      gate->close(gameClocks.gameClock);
    else
      gate->open(gameClocks.gameClock);
  }
}

ForceWall::ForceWall(bool /*challenge*/, const SpawnEntry& source) : LevelPiece(0, source, 190) {
  hits.reserve(32);
  motionFlags = 0x2000000;
  visible = false;
  // A solid box 8 units wide, with y from 0.1 to 1000 relative to the body.
  buildZone(*this, entry, 4, 1000, false);
}

ForceWall::~ForceWall() = default;

// Each player has a separate limit: after a hit at 10000 the same player is refused at 10999 and
// accepted at 11000, while another player's hit counts at once. The result is true even if the
// effect has no drawable, so the caller's text still appears.
bool ForceWall::addHitEffect(std::int32_t playerId, float x, float y) {
  const double now = gameClocks.gameClock;
  for (const Hit& h : hits)
    if (h.playerId == playerId && static_cast<double>(h.time + 1000.0f) > now) return false;
  Hit hit{playerId, x + 1, y, static_cast<float>(now), copyFx(398)};
  if (hit.drawable) {
    hit.drawable->playAnimationIndex(2, false, 0);
    hit.drawable->scaleX = hit.drawable->scaleY = 5.0f;
  }
  hits.push_back(std::move(hit));
  return true;
}

void ForceWall::draw(double clock, int) {
  for (Hit& h : hits) {
    if (!h.drawable) continue;
    if (h.drawable->update(clock)) continue;  // its animation has ended
    h.drawable->draw(h.x, h.y, false, false, false, 1.0f, false, true, false, 0, -1);
  }
}

Endgame::Endgame(const SpawnEntry& source) : LevelPiece(0, source, 191) {
  motionFlags = 0x2000000;
  visible = false;
  // A sensor, so players pass through it; the contact it still reports is what touchBarriers looks
  // for.
  buildZone(*this, entry, 2, 10, true);
}
