/*
 * Runs a moving emitter that sends out a straight beam, and the fixed unit that releases a new one
 * at set intervals. think drives the laser by the time since spawnTime: a lead time, then travel
 * with fireBeam rebuilding the beam from ray casts, then shutDownLaser, and removal 500 ms after
 * the end. Peers get the start and the end as sync events, and from the start on their draw calls
 * fireBeam too. Beam length, tile count and impact point are set by fireBeam, and draw places its
 * art from the last two.
 */
#include "game/enemies/wall_laser.h"
#include "game/core/text_helpers.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/contact_listener.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
constexpr int kBeamFixture = 15;
constexpr std::uint32_t kHazardFlag = 0x1000000;
}  // namespace

WallLaser::WallLaser(float x, float y, float lifetimeBase, std::int32_t orient, std::uint32_t flags)
    : EnemyUnit(b2_kinematicBody, 137, x, y, 1, 1, {lifetimeBase, double(orient), double(flags)}, 0),
      orientation(orient) {
  setMaxHp(2000, false);
  invulnerable = true;
  clearFixtures();
  if (body) body->SetGravityScale(0);
  motionFlags = static_cast<std::int32_t>(flags);
  // With the hazard flag the laser has no attack power, and fireBeam gives its strip category 0x10
  // in place of 0x1, so the touch damage rule, which looks for 0x1, passes it over.
  attackPower = (flags & kHazardFlag) ? 0 : 1000;
  switchChannel = 0;
  switchActive = 1;
  beamDirection = orient == 90    ? b2Vec2(0, 1)
                  : orient == 180 ? b2Vec2(-1, 0)
                  : orient == 270 ? b2Vec2(0, -1)
                                  : b2Vec2(1, 0);
  // The angle is -(orient + 90) brought within one turn: orient 0 gives -90 and 180 gives 90. A
  // beamAngle of 0 therefore goes with a beam along (0, -1).
  beamAngle = orient == 90 ? 180.0f : orient == 180 ? 90.0f : orient == 270 ? 0.0f : -90.0f;
  lifetime = lifetimeBase + 1000;
  beamTime = gameClocks.gameClock;
  setup();
}

WallLaser::~WallLaser() = default;

void WallLaser::setup() {
  if (drawable) return;  // the constructor ran it already
  makeDrawable(203, "appear");
  beamDrawable = copyFx(203);
  impactDrawable = copyFx(203);
  if (beamDrawable) {
    beamDrawable->secondBatch = true;
    beamDrawable->playAnimation("beamtelltile", false);
  }
  if (impactDrawable) impactDrawable->playAnimation("beamcollision", false);
  for (auto* d : {drawable.get(), beamDrawable.get()})
    if (d) d->setRootRotation(angle);
  impactOffset.SetZero();
}

std::string WallLaser::spawnCommand() {
  const b2Vec2 p = getPosition();
  // The order is the line's format. Positions and speed go out in hundredths and lose the rest, so
  // x = 12.345 is sent as 1234; the lifetime is sent less appearDelay because the constructor adds
  // 1000 ms to what it is given.
  const long long values[14] = {static_cast<long long>(p.x * 100),
                                static_cast<long long>(p.y * 100),
                                static_cast<long long>(width),
                                static_cast<long long>(height),
                                kind,
                                unitNumber,
                                variant,
                                kindWord,
                                static_cast<long long>(lifetime - appearDelay),
                                0,
                                static_cast<long long>(moveVelocity.Length() * 100),
                                orientation,
                                moveAngle,
                                0};
  std::string line = "e ";
  for (const long long v : values) line += std::to_string(v) + " ";
  return line;
}

void WallLaser::destroyBeamFixtures() { destroyKindFixtures(kBeamFixture); }

int WallLaser::onSwitch(int channel) {
  // Channels work in groups of a hundred: for a laser on channel 203, a 203 switches it on, a 205
  // switches it off and a 305 is ignored. Channel 0 means no switch.
  if (switchChannel == 0 || channel / 100 != switchChannel / 100) return 0;
  if (channel == switchChannel) {
    switchActive = 1;
    if (body) {
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 0xFFFFFFFF);
      body->SetAwake(true);
    }
    return 2;
  }
  switchActive = 0;
  if (body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 0);
    destroyBeamFixtures();
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetAngularVelocity(0);
    body->SetAwake(false);
  }
  return 1;
}

void WallLaser::think(float, float, double now) {
  const double end = spawnTime + lifetime;
  if (now > end + 500) {
    setHp(-1);
    return;
  }
  if (now > end) {
    // Reached at each think of the last 500 ms; shutDownLaser acts on the first call alone, so the
    // closing animations start once and sound 527 is queued once.
    shutDownLaser();
    stopAttachedSound();
    syncEvent = 2;
  }
  if (shutDown || !switchActive) return;
  if (!firing) {
    if (gameClocks.gameClock > appearDelay + spawnTime + 2000) {
      playAnimationByName("shoot");
      setBodyVelocity(moveVelocity.x, moveVelocity.y);
      if (!silent) startAttachedSound(528);
      if (impactDrawable) {
        impactDrawable->update(gameClocks.gameClock);
        impactDrawable->playAnimation("beamcollision", false);
      }
      if (beamDrawable) {
        beamDrawable->update(gameClocks.gameClock);
        beamDrawable->playAnimation("beamtile", false);
      }
      firing = true;
    }
    return;
  }
  if (beamDrawable && beamDrawable->currentAnimationName() == "beamtile") {
    fireBeam();
    beamDrawable->setTimeScale(0.001f, 0);
    syncEvent = 1;
  }
}

void WallLaser::fireBeam() {
  if (!firing) return;
  beamOn = true;
  destroyBeamFixtures();
  beamHit = false;
  float best = 100;
  const b2Vec2 at = getPosition();
  const b2Vec2 side(-beamDirection.y * 0.5f, beamDirection.x * 0.5f);
  b2Vec2 v = 50.0f * beamDirection;
  // Two rays start half a unit to either side of the centre and the shorter hit sets the length
  // for the whole beam, so an obstacle in the way of one edge stops all of it. With no hit the
  // beam may reach 50.
  for (const b2Vec2 start : {at + side, at - side}) {
    SpikeCastCallback cast;
    if (world) world->RayCast(&cast, start, start + 50.0f * beamDirection);
    if (!cast.hits) continue;
    beamHit = true;
    const b2Vec2 d = cast.hitPoint - start;
    if (d.Length() < best) {
      best = d.Length();
      v = d;
      impactOffset = d;
    }
  }
  // The beam shrinks at once but grows at beamGrowth units a second: from length 4, a call 50 ms
  // later allows 4 plus a twentieth of beamGrowth. When an obstacle goes, the beam extends step by
  // step and does not jump.
  const auto allowed = static_cast<float>(beamLength + (gameClocks.gameClock - beamTime) / 1000 * beamGrowth);
  if (v.Length() > allowed) {
    const float length = v.Length();
    v = length < 1.19e-7f ? allowed * v : (allowed / length) * v;
  }
  beamTime = gameClocks.gameClock;
  beamLength = v.Length();
  const float dx = beamDirection.x, dy = beamDirection.y;
  beamPoints = {{0.25f * dy, -0.25f * dx}, {-0.25f * dy, 0.25f * dx}};
  beamPoints.push_back(beamPoints[1] + v);
  beamPoints.push_back(beamPoints[0] + v);
  // Cut down to whole tiles: a length of 3.8 shows 3, while the strip keeps its 3.8. Below 1 there
  // is no strip, which also keeps a flat shape from Box2D.
  beamTiles = static_cast<std::int32_t>(beamLength);
  if (beamTiles >= 1 && body) {
    b2PolygonShape strip;
    strip.Set(beamPoints.data(), 4);
    b2FixtureDef def;
    def.shape = &strip;
    def.isSensor = true;
    def.friction = def.restitution = def.density = 0;
    const std::uint32_t category = (static_cast<std::uint32_t>(motionFlags) & kHazardFlag) ? 0x10 : 0x1;
    addFixture(body, def, kBeamFixture, category, 0x2);
  }
  beamPoints.clear();
}

bool WallLaser::shutDownLaser() {
  if (shutDown) return false;
  setBodyVelocity(0, 0);
  if (body) body->SetLinearVelocity(b2Vec2(0, 0));
  shutDown = true;
  beamHit = false;
  if (impactDrawable) impactDrawable->playAnimation("beamcollisionoutro", false);
  if (drawable) drawable->playAnimation("disappear", false);
  if (beamDrawable) beamDrawable->playAnimation("beamtileoutro", false);
  // fireBeam does nothing without firing, so a peer's draw cannot bring the strip back. beamOn
  // stays set, and draw still shows the beam's closing animation.
  firing = false;
  destroyBeamFixtures();
  const b2Vec2 at = getPosition();
  queueSoundAt(527, at.x, at.y);
  return true;
}

std::string WallLaser::syncFields() {
  std::string out = syncInt(syncEvent) + syncInt(syncEvent2);
  syncEvent = syncEvent2 = 0;
  return out;
}

void WallLaser::applySyncFields(const std::vector<std::string>& fields) {
  const int event = fieldInt(fields[0].c_str());
  if (event == 1) {
    // remoteFire hands the beam to draw, and firing must be set with it or fireBeam returns at
    // once.
    remoteFire = firing = true;
    if (beamDrawable) {
      beamDrawable->update(gameClocks.gameClock);
      beamDrawable->playAnimation("beamtile", false);
    }
  } else if (event == 2) {
    shutDownLaser();
    stopAttachedSound();
  }
}

void WallLaser::draw(double now, int) {
  if (!visible || !switchActive) return;
  const bool common = updateCommon(now);
  if (remoteFire) {
    fireBeam();
    if (beamDrawable) beamDrawable->setTimeScale(0.001f, 0);
  }
  const b2Vec2 at = getPosition();
  const float turn = beamAngle * std::numbers::pi_v<float> / 180;
  if ((beamOn || firing) && beamDrawable) {
    beamDrawable->update(now);
    spineDraw::quadBatching.drawLayer = 1;
    for (int i = 1; i <= beamTiles; ++i) {
      const b2Vec2 p = at + static_cast<float>(i) * beamDirection;
      beamDrawable->draw(p.x, p.y, true, flipped, aiming, 1, false, true, true, turn, 0);
    }
    resetColorTint();
    if (!shutDown && beamHit && impactDrawable) {
      spineDraw::quadBatching.drawLayer = 2;
      impactDrawable->setRootRotation(beamAngle);
      impactDrawable->update(now);
      const b2Vec2 p = at + impactOffset;
      impactDrawable->draw(p.x, p.y, true, flipped, aiming, 1, false, true, false, 0, 0);
    }
  }
  if (drawable) {
    spineDraw::quadBatching.drawLayer = 3;
    drawable->update(now);
    drawable->draw(at.x, at.y, true, flipped, aiming, fadeAlpha(now), false, true, true, turn, 0);
  }
  spineDraw::quadBatching.drawLayer = 0;
  if (common) drawCommon();
}

WallLaserSpawner::WallLaserSpawner(float x, float y, float w, float h, float placementValue,
                                   std::int16_t level, std::int32_t orient, std::int32_t distance,
                                   std::int32_t angleOfTravel, float travelSpeed)
    : EnemyUnit(b2_kinematicBody, 118, x, y, w, h,
                {placementValue, double(level), double(orient), double(distance), double(angleOfTravel),
                 travelSpeed},
                level),
      moveAngle(angleOfTravel),
      orientation(orient),
      travelDistance(distance ? distance : 10),
      speed(travelSpeed != 0 ? travelSpeed : 10) {
  attackPower = 0;
  angle = 0;
  invulnerable = true;
  centredOrigin = true;
  setMaxHp(1000, false);
  clearFixtures();
  if (body) {
    b2PolygonShape box;
    box.SetAsBox(w / 2, h / 2, fixtureOffset + b2Vec2(0, h / 2), 0);
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = true;
    def.friction = def.restitution = 0;
    addFixture(body, def, -1, 0x10, 0x2);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  actionInterval = 2000;
}

void WallLaserSpawner::setup() { makeDrawable(203, "idle"); }

int WallLaserSpawner::act(float, float, double now) {
  if (now <= getActionTime() + actionInterval) return 0;
  const b2Vec2 at = getPosition();
  // A distance of 10 at speed 10 gives 1000 ms of travel plus 2000, and the laser's constructor
  // adds 1000. Dating spawnTime 2000 back uses up half of these 4000 ms, so the laser shuts down
  // 2000 ms after release. The constructor's default for a zero speed keeps the division valid.
  const double base = static_cast<double>(static_cast<std::uint32_t>(travelDistance)) / speed * 1000 + 2000;
  auto* laser = pendingNewUnits.push_back(
      std::make_unique<WallLaser>(at.x - 0.5f, at.y + 1, static_cast<float>(base), orientation, 0x1008000));
  laser->spawnTime = now - 2000;
  laser->moveAngle = moveAngle;
  const double a = moveAngle * std::numbers::pi / 180;
  // Travel follows moveAngle and the beam follows orientation, independently: 90 moves the laser
  // along +y whichever way it fires.
  laser->moveVelocity.Set(static_cast<float>(speed * std::cos(a)), static_cast<float>(speed * std::sin(a)));
  queueSoundAt(529, at.x, at.y);
  // The timer is the one limit: the next laser comes after actionInterval even while earlier ones
  // are still out.
  setActionTime(now);
  return 0;
}
