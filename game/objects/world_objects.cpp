/*
 * Builds shots from a fixed table of kinds and handles them from creation to impact. The
 * constructor looks up the kind's row, copies its size, speed, damage and side into the shot, then
 * makes the fixtures from those values and sets the body moving, so the lookup must come first.
 * The side bits in motionFlags are shared state: they choose the collision filters and later the
 * prefix of the text line that describes the shot. The remaining methods mostly delay, turn or
 * move a shot that already exists.
 */
#include "game/objects/world_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/render/drawable.h"
#include "platform/win32/crt.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr std::uint32_t kPlayerSide = 0x10000, kEnemySide = 0x20000;

// One row of the bullet kind table, for an owner facing left (the way the art
// faces); `spread` > 0: a random direction within 15 degrees at that speed.
struct KindRow {
  int kind;
  // Negative vx is forward for a left-facing owner, and lifetime is added to the clock to give the
  // expiry time.
  float width, height, vx, vy, lifetime, gravity;
  std::int64_t damage;
  int side;  // 0 the owner's, 1 enemy, 2 the owner's and enemy
  std::uint32_t flags;
  bool pierces, passThroughKills, blockedByTerrain;
  float angle;
  bool mirrorVx;  // the x velocity turns with the owner
  float spread;
  int hitSound, fireSound;
  bool powered;
  float offsetY;
  float waveY = 0, wavePeriod = 0;  // the vertical wave of flag 0x2000: amplitude, period in seconds
};

// The rows of the shots the players' attack spawners fire.
constexpr KindRow kKindRows[] = {
    {14, 0.4f, 0.24f, -33.75f, 0, 500, 0, 1000, 0, 0, false, false, true, 0, true, 0, 0, 0, false, 0},
    {17,    0.4f,  0.24f, -33.75f, 0, 500, 0, 1000,  0, 0x2000, false,
     false, false, 0,     true,    0, 29,  0, false, 0, -20,    0.5f},
    {18, 0.6f, 0.6f, 0, 0, 200, 0, 1000, 0, 0, false, false, true, 0, true, 40.5f, 21, 0, false, 0},
    {28, 2.6f, 2.6f, -33.75f, 0, 1000, 0, 2000, 0, 0, false, true, true, 0, true, 0, 0, 0, false, 0},
    {29, 3.9f, 3.9f, -33.75f, 0, 1000, 0, 3000, 0, 0, false, true, true, 0, true, 0, 0, 0, true, 0},
    {31, 2.5f, 1.25f, -30, 0, 5000, 0, 700, 1, 0, true, false, true, 0, true, 0, 36, 34, false, 0},
    {36, 0.4f, 0.24f, -40.5f, 0, 250, 0, 1000, 0, 0, false, false, true, 0, true, 0, 58, 0, false, 0},
    {41, 4, 1, -50.625f, 0, 1000, 0, 2000, 0, 0, true, false, true, 0, true, 0, 0, 40, false, 0},
    {44, 4, 4, -13.5f, 27, 3000, 5, 2500, 0, 0, false, true, true, 0, true, 0, 0, 40, false, 0},
    {64, 0.4f, 0.24f, -33.75f, 0, 500, 0, 1000, 0, 0, false, false, true, 0, true, 0, 0, 0, false, 0},
    {65, 2.6f, 2.6f, -33.75f, 0, 1000, 0, 2000, 0, 0, false, true, true, 0, true, 0, 0, 0, false, 0},
    {72,    0.4f,  0.24f, -29.2275f, 16.875f, 500, 0, 1000, 0,     0,
     false, false, true,  -30,       true,    0,   0, 0,    false, 0},
    {73,    0.4f,  0.24f, -29.2275f, -16.875f, 500, 0, 1000, 0,     0,
     false, false, true,  30,        true,     0,   0, 0,    false, 0},
    {75, 1, 1, 0, 33.75f, 500, 0, 1000, 0, 0, false, false, true, -90, false, 0, 0, 0, false, 0},
    {76, 1, 1, 33.75f, 0, 500, 0, 1000, 0, 0, false, false, true, 0, true, 0, 0, 0, false, 0},
    {77, 1, 1, 0, -33.75f, 500, 0, 1000, 0, 0, false, false, true, 90, false, 0, 0, 0, false, 0},
    {79,    2.6f, 2.6f, -29.2275f, 16.875f, 1000, 0, 2000, 0,     0,
     false, true, true, -30,       true,    0,    0, 0,    false, 0},
    {80,    2.6f, 2.6f, -29.2275f, -16.875f, 1000, 0, 2000, 0,     0,
     false, true, true, 30,        true,     0,    0, 0,    false, 0},
    {86, 0.9f, 0.9f, 0, 0, 200, 0, 2000, 0, 0, false, true, true, 0, true, 50.625f, 22, 0, false, 0},
    {87,   3.9f,  3.9f, -33.75f, 0, 1000, 0, 2000,  0, 0x2000, true,
     true, false, 0,    true,    0, 30,   0, false, 0, -30,    0.75f},
    {88, 3.9f, 3.9f, -29.2275f, 16.875f, 1000, 0, 3000, 0, 0, false, true, true, -30, true, 0, 0, 0, true, 0},
    {89, 3.9f, 3.9f, -29.2275f, -16.875f, 1000, 0, 3000, 0, 0, false, true, true, 30, true, 0, 0, 0, true, 0},
    {95, 1.35f, 1.35f, 0, 0, 200, 0, 3000, 0, 0, false, true, true, 0, true, 50.625f, 22, 0, true, 0},
    {185, 2.05f, 4.5f, 0, -35, 3000, 0, 2000, 2, 0, true, false, false, 0, false, 0, 0, 61, false, 15},
};

// An unlisted kind gives null, and the constructor then skips both the new fixtures and the start
// velocity.
const KindRow* kindRow(int kind) {
  for (const KindRow& row : kKindRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

// The octagon of a shot's size, around its centre.
b2PolygonShape octagon(float w, float h) {
  // Eight points are Box2D's default limit for a polygon. A 0.6 by 0.6 shot has its corners cut
  // between 0.3 and 0.2 on each axis.
  const b2Vec2 points[8] = {{-w / 2, h / 3}, {-w / 2, -h / 3}, {-w / 3, -h / 2}, {w / 3, -h / 2},
                            {w / 2, -h / 3}, {w / 2, h / 3},   {w / 3, h / 2},   {-w / 3, h / 2}};
  b2PolygonShape shape;
  shape.Set(points, 8);
  return shape;
}
}  // namespace

sBullet::sBullet(b2World* physics, sUnit* shooter, int k, int id, int variantArg, double clock)
    : sUnit(physics, b2_dynamicBody, shooter ? shooter->x() : 0, shooter ? shooter->y() : 0, 0.25f, 0.25f),
      bulletKind(k),
      ownerId(id),
      owner(shooter),
      startTime(clock) {
  kind = k;
  variant = variantArg;
  if (shooter) attackLevel = shooter->slotLevel[0];
  if (applyKindParameters(shooter, clock)) {
    buildFixtures();
    if (body && (startVelocity.x != 0 || startVelocity.y != 0))
      setBodyVelocity(startVelocity.x, startVelocity.y);
  }
  attackPower = baseDamage;
}

bool sBullet::applyKindParameters(sUnit* shooter, double clock) {
  const KindRow* row = kindRow(bulletKind);
  if (!row) return false;
  listedKind = true;
  // F = 1 while the owner faces left (angle 0), the way the kind table reads.
  const float f = !shooter || std::fabs(shooter->facing) < kPi / 2 ? 1.0f : -1.0f;
  width = row->width, height = row->height;
  if (bulletKind == 185 && variant == 1) width = 3, height = 1;
  float vx = row->vx, vy = row->vy;
  angle = row->angle;
  if (row->spread > 0) {
    // Whole degrees from -15 to 15. Both velocity parts use the same angle, so the speed stays
    // equal to spread: 15 degrees at 40.5 gives about -39.12 and -10.48.
    const float a = static_cast<float>(crt::rand() % 31 - 15);
    angle = a;
    vx = -row->spread * std::cos(a * kPi / 180);
    vy = -row->spread * std::sin(a * kPi / 180);
  }
  // Kind 14 from a right-facing owner turns -33.75 into 33.75, and flipped below becomes true. The
  // angle is not mirrored.
  if (row->mirrorVx) vx *= f;
  startVelocity.Set(vx, vy);
  lifetime = row->lifetime;
  expiryTime = clock + lifetime;
  baseDamage = damageValue = initialDamage = row->damage;
  const std::uint32_t ownSide = shooter && shooter->kind == 3 ? kPlayerSide : kEnemySide;
  // Side 2 gives 0x30000 for a shooter of kind 3, while any other shooter, or none, ends up with
  // the enemy bit alone.
  const std::uint32_t side = row->side == 1 ? kEnemySide : row->side == 2 ? (ownSide | kEnemySide) : ownSide;
  motionFlags = static_cast<std::int32_t>(side | row->flags);
  pierces = row->pierces, passThroughKills = row->passThroughKills, blockedByTerrain = row->blockedByTerrain;
  hitSound = row->hitSound;
  if (row->wavePeriod > 0) {
    cosineAmplitudeX = 0, cosineAmplitudeY = row->waveY;
    cosinePeriod = row->wavePeriod;
    motionOrigin = clock;
  }
  if (row->powered) applyPowerLevel(0);
  flipped = vx > 0;
  // This also sets the rotation to 0; the row's angle is put on the body separately, by
  // orientScatter().
  if (body) body->SetTransform(body->GetPosition() + b2Vec2(0, row->offsetY), 0);
  if (row->fireSound && shooter) queueSoundAt(row->fireSound, shooter->x(), shooter->y());
  return true;
}

void sBullet::buildFixtures() {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    destroyFixture(body, f);
    f = next;
  }
  const auto flags = static_cast<std::uint32_t>(motionFlags);
  const bool player = flags & kPlayerSide, enemy = flags & kEnemySide;
  // Box2D's masks let two fixtures meet only if each one's category is in the other's mask. A
  // player shot (8, mask 5) and an enemy shot (4, mask 10) meet; two player shots do not, as 8 & 5
  // is 0.
  const std::uint32_t category = player && enemy ? 12 : enemy ? 4 : player ? 8 : 0;
  const std::uint32_t mask = player && enemy ? 15 : enemy ? 10 : player ? 5 : 0;
  // A shared negative group keeps fixtures of kind 31 from colliding with each other, whatever
  // their masks say.
  const std::int16_t group = bulletKind == 31 ? -7 : 0;
  const float w = width, h = height;
  b2FixtureDef def;
  def.friction = 0.2f;
  def.restitution = 0;
  def.density = 1.0f;
  if (w > 0 && h > 0) {
    const b2PolygonShape main = octagon(w, h);
    def.shape = &main;
    def.isSensor = true;
    addFixture(body, def, -1, category, bulletKind == 31 ? (mask | 0x20) : mask, group);
  }
  // The foot stops the shot at walls and floors unless it passes terrain.
  b2PolygonShape foot;
  if (bulletKind == 41) {
    foot = octagon(w, h);
  } else {
    // The foot is a third of the width and reaches down from the centre by a third of the height,
    // but never more than 1: a height of 0.24 gives 0.08, and 4.5 gives 1.
    const float b = std::max(-1.0f, -h / 3);
    const b2Vec2 points[4] = {{-w / 6, 0}, {-w / 6, b}, {w / 6, b}, {w / 6, 0}};
    foot.Set(points, 4);
  }
  def.shape = &foot;
  def.isSensor = !blockedByTerrain;
  addFixture(body, def, -1, bulletKind == 41 ? 8 : category, category ? 16 : 0, group);
  body->SetGravityScale(listedKind ? kindRow(bulletKind)->gravity : 0);
  // Nearly massless, so shots push nothing.
  b2MassData mass;
  body->GetMassData(&mass);
  mass.mass = bulletKind == 31 ? 0.1f : 1e-7f;
  mass.I = mass.center.LengthSquared() * mass.mass + mass.I;
  body->SetMassData(&mass);
}

// The parameter is unused: the delay runs on gameClock. The stored velocity is applied once, as
// delayed is cleared with it.
void sBullet::update(double) {
  if (delayed && gameClock >= startTime + delay) {
    delayed = false;
    setVelocity(storedVelocity);
  }
}

// Writes 14 numbers and eight zero fields after the prefix. A delayed shot sends the velocity it
// will get and the time left, cut to whole units and never below 0: start 1000, delay 300 and
// clock 1100.7 give 199.
std::string sBullet::spawnCommand() {
  const bool playerSide = (motionFlags & static_cast<std::int32_t>(kPlayerSide)) && bulletKind != 262;
  const b2Vec2 at = getPosition();
  const b2Vec2 v = delayed ? storedVelocity : velocity();
  const double numbers[14] = {static_cast<double>(ownerId),
                              at.x,
                              at.y,
                              v.x,
                              v.y,
                              static_cast<double>(bulletKind),
                              99999,
                              angle,
                              powered ? 1.0 : 0.0,
                              static_cast<double>(attackLevel),
                              static_cast<double>(static_cast<std::uint32_t>(variant)),
                              static_cast<double>(static_cast<std::uint32_t>(netId)),
                              delayed ? 1.0 : 0.0,
                              std::trunc(delayed ? std::max(0.0, startTime + delay - gameClock) : 0.0)};
  std::string line = playerSide ? "ap " : "ae ";
  char field[64];
  for (const double n : numbers) {
    std::snprintf(field, sizeof field, "%4.4f ", n);
    line += field;
  }
  for (int i = 0; i < 8; ++i) line += "0000 ";
  return line;
}

// Each call counts a hit. Kind 185 also loses category bit 4 on its fixtures, so 12 becomes 8 and
// masks that look only for 4 no longer meet it.
void sBullet::impact() {
  ++impacts;
  if (bulletKind != 185 || !body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    setFixtureFilter(f, fixtureCategory(f) & ~0x4u, fixtureMask(f), fixtureGroup(f));
}

void sBullet::orientScatter() {
  if (drawable) drawable->scaleX = drawable->scaleY = bulletKind == 95 ? 1.5f : 1.0f;
  if (body) body->SetTransform(body->GetPosition(), angle * kPi / 180);
}

double sBullet::kindValueA(int k) {
  switch (k) {
    case 14:
    case 163: return 250;
    case 150:
    case 177: return 37.5;
    case 153:
    case 154:
    case 168: return 500;
    case 164: return 125;
    case 169: return 62.5;
    default: return 1000;
  }
}

// The side argument is only stored here; the 3 by 1 shape comes from variantArg being 1, which the
// base constructor has already used for the fixtures.
RaijinShot::RaijinShot(b2World* physics, sUnit* shooter, bool side, double clock, int id, int variantArg)
    : sBullet(physics, shooter, 185, id, variantArg, clock), sideways(side) {
  angle = 0;
}

void sBullet::followOwner(float px, float py, double) { setPosition(b2Vec2(px, py)); }

void sBullet::release(bool pending) {
  releasePending = pending;
  launched = true;
}

void sBullet::applyPowerLevel(int) { powered = true; }

void sBullet::faceVelocity() {
  const b2Vec2 v = velocity();
  // Without this return, atan2(0, 0) would give 0 and turn a resting shot to the right.
  if (v.x == 0 && v.y == 0) return;
  // This is the true flight direction in degrees, unlike the table's angle, which is read for
  // left-facing art: straight up gives 90 here, but the row of kind 75 flies up with -90.
  angle = static_cast<float>(std::atan2(v.y, v.x) * 180 / M_PI);
  if (body) body->SetTransform(body->GetPosition(), std::atan2(v.y, v.x));
}

void sBullet::queueHitSound() {
  if (!hitSound) return;
  const b2Vec2 p = getPosition();
  queueSoundAt(hitSound, p.x, p.y);
}

void sBullet::pullToward(float px, float py, int level) {
  const b2Vec2 to(px - x(), py - y());
  // Levels 0, 1 and 2 reach 10, 15 and 20 units; higher levels count as 2.
  const float reach = 2 * (5 + 2.5f * static_cast<float>(std::min(level, 2)));
  // Moves by a fixed 0.1 per call, whatever the frame time. The check for a positive length avoids
  // dividing by zero when the shot is already at the point.
  if (to.Length() <= reach && to.Length() > 0) setPosition(getPosition() + (0.1f / to.Length()) * to);
}

std::int64_t sBullet::kindValueB(int) { return 1000; }
