/*
 * Runs a boss that hangs without gravity until a player comes within reach on its right, then
 * drops, lands and rolls right, or follows a timed loop of velocities once activate has set arena.
 * Control passes through pendingAction: think queues a code and act answers it, and new volleys
 * and rumbles wait until that slot is empty. The constructor swaps the body's fixtures for its
 * own, and setup builds the mesh that draw needs. writeSync and readSync carry the position, the
 * spin and the start of the roll to a peer.
 */
#include "game/bosses/rolly_giant.h"

#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/rolly.h"
#include "game/fx/fx.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/world/world_lists.h"
#include "platform/d3d9/types.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;

// The giant's octagon: half widths e and k, centre height f, half height g.
std::vector<b2Vec2> octagon(float w, float h, float wide, float narrow, float raise) {
  // With w = h = 8, wide = 3.5 and narrow = 5.25, e is 1.83, k 1.22, f 2.29 and g 1.52, so the
  // sides run from y 0.76 to 3.81 and the top edge lies at 4.57. The bottom edge is at y = 0,
  // which puts the body's origin at the foot of the ball. raise lifts only the upper four points.
  const float e = 0.8f * w / wide, k = 0.8f * w / narrow, f = h / wide, g = h / narrow;
  return {{-e, f + g + raise}, {-e, f - g},        {-k, 0}, {k, 0}, {e, f - g}, {e, f + g + raise},
          {k, 2 * f + raise},  {-k, 2 * f + raise}};
}

// The remainder runs from -100 to 100, so the result is -1 to 1 in steps of 0.01.
float randomUnit() { return static_cast<float>(crt::rand() % 201 - 100) / 100; }
}  // namespace

RollyGiant::RollyGiant(int, float x, float y, float w, float h, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 15, x, y, w, h, std::move(args), 0) {
  unitRank = 2;
  storeFlaggedKind(isFlaggedKind());
  angle = 0;
  // The level is widened to 64 bits before the multiplication; level 3 gives 4 * 25000 = 100000.
  setMaxHp(static_cast<std::int64_t>(currentLevel.levelNumber + 1) * 25000, false);
  tallyValue = 1000;
  // The loop removes the head of the list until none is left, so the body ends up with just the
  // five fixtures added below.
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    addRollerFixture(body, octagon(w, h, 3.5f, 5.25f, 0), 1, 0x2812, false, 0x10, -1);
    addRollerFixture(body, octagon(w, h, 3, 4.5f, 0), 1, 0x2812, false, 0x1, -1);
    addRollerFixture(body, octagon(w, h, 3, 4.5f, 0.8f), 1, 0x8, false, 0x1, -1);
    addRollerFixture(body, octagon(w, h, 3, 4.5f, 0.8f), 1, 0x1, false, 0xFFFFFFFF);
    addRollerFixture(body, rollerFeet(w), 3, 0x81b, true);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  actionInterval = 2000 * speedFactor;
  damageReduction = 0.5f;
  knockOutSound = 204;
  invulnerable = true;  // until it starts rolling
  // Woken, it rolls with its family's weight and falls where the floor ends
  // (its fall speed is capped); left at no gravity it would roll on over a
  // pit at the floor's height.
  gravitySetting = -0.7f;
  if (!texturesLoaded) {
    texturesLoaded = true;
    loadTexture(bodyTexture, "data/SpriteExports/enemy/giantrollybody.png");
    loadTexture(headTexture, "data/SpriteExports/enemy/giantrollyhead.png");
  }
}

RollyGiant::~RollyGiant() = default;

void RollyGiant::setup() {
  Vertex corners[4];
  // The quad is 6 by 6 with its origin in the middle of the lower edge; draw relies on this when
  // it turns the body about a point 3 up.
  const float xs[4] = {-3, -3, 3, 3}, ys[4] = {6, 0, 0, 6}, us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    corners[i].x = xs[i], corners[i].y = ys[i];
    corners[i].nz = -1;
    corners[i].u = us[i], corners[i].v = vs[i];
  }
  mesh = makeQuadMesh(corners);
}

void RollyGiant::activate() {
  // volleyPaused holds back the loop's velocities until the first turn, two seconds on, and
  // meanwhile makes fillVolley throw to the left for direction 0.
  arena = volleyPaused = true;
  if (body) body->SetGravityScale(0);
  setActionTime(gameClocks.gameClock);
  directionTime = gameClocks.gameClock + 2000;
  // Only bit 0x10 is cleared. The hull that had no other category is left with 0, which no mask
  // can match, while the outer hull keeps its other 31 bits.
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      setFixtureFilter(f, fixtureCategory(f) & ~0x10u, fixtureMask(f), fixtureGroup(f));
}

void RollyGiant::startRolling() {
  rolling = true;
  if (body) body->SetGravityScale(gravityScale());
  // think tests grounded right after this call, so an old true would count as a landing before the
  // giant has dropped.
  grounded = false;
  // act has no branch for kStart, so it stays queued until kLanded replaces it, and no volley or
  // rumble can be queued during the drop.
  pendingAction = kStart;
  invulnerable = false;
  startAttachedSound(370);
  // The next writeSync sends this once, and it starts the roll on the peer.
  rollEvent = 1;
}

void RollyGiant::think(float tx, float, double now) {
  const b2Vec2 at = getPosition();
  if (!rolling) {
    // Only a player well to its right, yet within reach, wakes it.
    if (tx <= at.x + 6 || tx >= at.x + 100) {
      invulnerable = true;
      return;
    }
    startRolling();
  }
  // landed latches, so this runs once. Outside the arena a living giant has the 10 replaced by 9
  // further down in the same call.
  if (!landed && grounded) {
    landed = true;
    pendingAction = kLanded;
    setVelocity(10, 0);
  }
  b2Vec2 v = velocity();
  if (v.y < -16) setVelocity(v.x, -16);
  if (hp <= 0 && !dyingFlash) {
    dyingFlash = true;
    flashStart = now;
    setVelocity(10, 0);
  } else if (!arena && landed) {
    // The vertical speed is read again and kept, so gravity still pulls the giant down while the
    // roll is held at 9.
    setVelocity(9, velocity().y);
  }
  if (const Room* room = roomAtPoint(at.x, at.y))
    if (room->kind == kRoomPrototype || room->getChunkName().find("gate") != std::string::npos) {
      // think does not undo either change once the giant has left such a room.
      if (body) body->SetGravityScale(0);
      damageReduction = 0;
    }
  if (arena) {
    // Its first timing value already holds its speed factor.
    if (pendingAction == kNone && now > getActionTime() + actionInterval) pendingAction = kVolley;
    // From direction 0 the turns give up, left, down and right. At about two seconds each that is
    // 20 up, 40 left, 20 down and 40 right, which closes the loop.
    if (now > directionTime) {
      directionTime = now + 2000;
      direction = (direction + 1) % 4;
      volleyPaused = false;
    }
    if (!volleyPaused) {
      static const b2Vec2 kCircle[] = {{20, 0}, {0, 10}, {-20, 0}, {0, -10}};
      setVelocity(kCircle[direction].x, kCircle[direction].y);
    }
  }
  // Both timers start at 0, so the first rumble comes as soon as health is below 60% and the slot
  // is free; later ones are 100 to 199 ms apart at least.
  if (static_cast<double>(hp) < 0.6 * static_cast<double>(maxHp) && pendingAction == kNone &&
      now > rumbleClock + rumbleInterval) {
    rumbleClock = now;
    pendingAction = kRumble;
    rumbleInterval = crt::rand() % 100 + 100;
    const double share = static_cast<double>(hp) / static_cast<double>(maxHp);
    smokeSize = share < 0.2 ? 5.0f : share < 0.4 ? 3.0f : 1.0f;
  }
}

void RollyGiant::fillVolley(float r) {
  const bool late = currentLevel.levelNumber >= 3;
  volley.clear();
  const auto add = [&](std::initializer_list<float> xs, float sign, float vy) {
    for (const float vx : xs) volley.emplace_back(r + sign * vx, vy);
  };
  // r shifts the whole volley and is not mirrored by sign: with r = 0.5 and sign -1, a speed of 9
  // becomes -8.5.
  if (direction == 1 || (direction == 0 && volleyPaused)) {
    late ? add({5, 9, 13, 11, 7, 3}, -1, 15) : add({9, 13, 7, 3}, -1, 15);
  } else if (direction == 0) {
    late ? add({5, 9, 13, 11, 7, 3}, 1, 15) : add({9, 13, 7, 3}, 1, 15);
  } else if (direction == 3) {
    late ? add({7, 19, 15, 11, 3}, 1, 0) : add({19, 11, 3}, 1, 0);
  } else {
    late ? add({7, 19, 15, 11, 3}, -1, 0) : add({19, 11, 3}, -1, 0);
  }
}

int RollyGiant::act(float, float, double now) {
  int code = 0;
  if (pendingAction == kLanded) pendingAction = kNone;
  if (pendingAction == kRumble) {
    pendingAction = kNone;
    code = 177;
  }
  if (pendingAction == kVolley) {
    // One shift from -1 to 1, in tenths, is shared by all the rocks, so the gaps between them stay
    // the same.
    fillVolley(static_cast<float>(crt::rand() % 21 - 10) / 10);
    pendingAction = kNone;
    setActionTime(now);
    const b2Vec2 muzzle = getPosition() + b2Vec2(0, 3);
    for (const b2Vec2& v : volley) {
      auto rock = std::make_unique<sBullet>(world, this, 243, -1, 0, now);
      rock->setPosition(muzzle);
      if (rock->body) rock->body->SetAwake(true);
      rock->setVelocity(v);
      rock->faceVelocity();
      pendingEnemyShots.push_back(std::move(rock));
    }
    queueSound(369);
  }
  const b2Vec2 v = velocity();
  // Dust needs contact with the floor: outside the arena a vertical speed above 4.5 counts as
  // falling, and inside it only the rightward leg raises dust.
  if ((arena || std::fabs(v.y) <= 4.5f) && landed && (!arena || direction == 0)) {
    const b2Vec2 at = getPosition();
    const b2Vec2 spots[] = {at + b2Vec2(0.5f * randomUnit(), 0.25f * randomUnit()),
                            at + b2Vec2(0.5f * randomUnit() - 0.5f, 0.25f * randomUnit() + 0.5f)};
    for (const b2Vec2& p : spots) {
      auto dust = std::make_unique<FX>(world, 0, 230, 0, this, p.x, p.y);
      dust->moveX = -1;
      dust->moveY = 0.5f;
      worldLists.effectsFront.push_back(std::move(dust));
    }
  }
  return code;
}

std::vector<std::int32_t> RollyGiant::getDrops(DropBonus) { return miniBossPickups(*this); }

void RollyGiant::draw(double now, int) {
  if (!visible || hp <= 0) return;
  const bool common = updateCommon(now);
  if (dyingFlash) setColorTint(1, 1, 1, static_cast<float>(std::max(0.3, 0.3 * (now - flashStart) / 500)), 2);
  if (rolling) angle = std::fmod(angle + kSpinRate * static_cast<float>(gameClocks.frameStep) / 1000, 360.0f);
  moveAttachedSound();
  if (mesh) {
    const b2Vec2 at = getPosition();
    // The spin shows in steps of a twentieth of a second's turn.
    const float step = kSpinRate / 20;
    const float shown = std::floor(angle / step) * step * kPi / 180;
    // The order matters: the quad's centre is moved to the origin, turned there, then put back 3
    // above the unit. Turning first would swing the picture round its lower edge.
    const Matrix4 spun =
        Matrix4::multiply(Matrix4::multiply(Matrix4::translation(0, -3, 0), Matrix4::rotationZ(shown)),
                          Matrix4::translation(at.x, at.y + 3, 0));
    setSamplerTexture(0, bodyTexture);
    setShaderMatrix("World", spun.data());
    mesh->draw("", -1, 0);
    setSamplerTexture(0, headTexture);
    setShaderMatrix("World", Matrix4::translation(at.x, at.y, 0).data());
    mesh->draw("", -1, 0);
  }
  if (dyingFlash) resetColorTint();
  if (common) drawCommon();
}

std::string RollyGiant::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line = crt::format("pse %d %4.4f %4.4f %s %4.4f %d %d", unitNumber, p.x, p.y,
                                 facing == kPi ? "1" : "0", angle, syncFlagA ? 1 : 0, syncFlagB ? 1 : 0);
  line += crt::format(" %d %d", rollEvent, secondEvent);
  // Clearing here makes each event go out in one line only, so a second call for the same frame
  // would no longer carry it.
  rollEvent = secondEvent = 0;
  return line;
}

void RollyGiant::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncPoint at = readSyncPoint(field);
  // The fields must be read in the order writeSync prints them: facing, angle, the two flags, then
  // the two events.
  const bool right = field.flag();
  const auto spin = field.real();
  const bool mirror = field.flag();
  const bool second = field.flag();
  const int event = field.integer();
  secondEvent = field.integer();
  if (at.placed) pushTrail(syncKey, syncTime, at.x, at.y);
  syncFlagB = second;
  facing = right ? kPi : 0;
  angle = spin;
  syncFlagA = mirror;
  onSyncApplied(0, 0);
  // A peer takes over only the rolling state and the sound here; gravity and invulnerability are
  // left as they were.
  if (event == 1) {
    rolling = true;
    startAttachedSound(370);
  }
}
