/*
 * Common groundwork for enemies: fixture building, firing, drawing with fade and tint, and state
 * lines between peers. The fixture helpers do nothing without a body, and the animation helpers
 * accept a missing drawable. writeSync lays out a line from syncShape, syncNames and the class's
 * own fields, and readSync counts tokens by the same rules, so a class must give matching answers
 * on both ends. Shots and effects are handed to global lists that own them.
 */
#include "game/enemies/enemy_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <utility>

#include "game/core/log.h"
#include "game/core/math_util.h"
#include "game/core/text_helpers.h"
#include "game/enemies/hit_flash.h"
#include "game/fx/fx.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/slot_shape.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

// Turns counterclockwise with y pointing up: (1, 0) by 90 degrees becomes (0, 1). The length is
// kept.
b2Vec2 turnedBy(b2Vec2 base, float degrees) {
  const double a = degrees * std::numbers::pi / 180;
  const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  return {base.x * c - base.y * s, base.x * s + base.y * c};
}

EnemyUnit::EnemyUnit(b2BodyType bodyType, int type, float x, float y, float w, float h,
                     std::vector<double> args, std::int16_t level)
    : EnemyUnit(physicsWorld, bodyType, type, x, y, w, h, std::move(args), level) {}

// These are defaults that a derived constructor can overwrite, since its body runs afterwards.
EnemyUnit::EnemyUnit(b2World* world, b2BodyType bodyType, int type, float x, float y, float w, float h,
                     std::vector<double> args, std::int16_t level)
    : PlacedUnit(world, bodyType, type, x, y, w, h, std::move(args), level) {
  home.Set(x, y);
  motionFlags = 0x8000;
  team = 6;
  attackPower = 1000;
  active = true;
  knockOutSound = 0;  // the class sets its death sound, most have none
}

// The fade ends at spawnTime and begins 1250 ms earlier: with 500 ms to go the result is 0.6, and
// with 1250 or more it is 0.
float EnemyUnit::fadeAlpha(double clock) const {
  if (clock >= spawnTime) return 1.0f;
  return static_cast<float>(std::clamp(1 - (spawnTime - clock) / 1250, 0.0, 1.0));
}

void EnemyUnit::clearFixtures() {
  if (!body) return;
  while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
}

// hw and hh are half sizes, so the box is twice as wide and high. Besides adding the fixture, this
// changes the whole body: it no longer sleeps, rotates or falls. The local shape may go out of
// scope because Box2D copies it into the fixture.
b2Fixture* EnemyUnit::addBox(float hw, float hh, int fixtureKind, std::uint32_t mask, b2Vec2 centre) {
  if (!body) return nullptr;
  body->SetAwake(true);
  body->SetSleepingAllowed(false);
  b2PolygonShape box;
  box.SetAsBox(hw, hh, centre, 0);
  b2FixtureDef def;
  def.shape = &box;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1.0f;
  def.isSensor = false;
  b2Fixture* f = addFixture(body, def, fixtureKind, 0x1, mask);
  body->SetFixedRotation(true);
  body->SetGravityScale(0);
  return f;
}

// Overwrites the entire mask, so the caller must include every bit that should remain.
void EnemyUnit::setKindMask(int kindOfFixture, std::uint32_t mask) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == kindOfFixture) setFixtureMask(f, mask);
}

// The point count is checked first because Box2D accepts 3 to b2_maxPolygonVertices points. Set
// builds the convex hull, so a dent in the outline is filled in.
b2Fixture* EnemyUnit::addPolygon(const std::vector<b2Vec2>& points, int tagKind, std::uint32_t mask,
                                 bool sensor) {
  if (!body || points.size() < 3 || points.size() > b2_maxPolygonVertices) return nullptr;
  b2PolygonShape shape;
  shape.Set(points.data(), static_cast<int>(points.size()));
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1.0f;
  def.isSensor = sensor;
  b2Fixture* f = addFixture(body, def, tagKind, 0x1, mask);
  body->SetFixedRotation(true);
  body->SetGravityScale(0);
  return f;
}

// The list is emptied first, so without a drawable the caller gets no points left over from an
// earlier call.
bool EnemyUnit::slotPolygon(const char* slot, bool flipX, bool flipY, std::vector<b2Vec2>& points) const {
  points.clear();
  return drawable && slotShapePoints(*drawable, slot, flipX, flipY, 0, points);
}

// Unlike addPolygon this does not check the count, so callers must pass a valid number of points.
// The definition is copied so that the caller's never points at the local shape.
void EnemyUnit::addPolygonFixture(const std::vector<b2Vec2>& points, const b2FixtureDef& def, int tagKind) {
  if (!body) return;
  b2PolygonShape shape;
  shape.Set(points.data(), static_cast<int>(points.size()));
  b2FixtureDef made = def;
  made.shape = &shape;
  addFixture(body, made, tagKind, def.filter.categoryBits, def.filter.maskBits, def.filter.groupIndex);
}

// On success points holds the outline used, ready for the caller to reuse. Without a body it is
// left untouched.
bool EnemyUnit::addSlotPolygon(const char* slot, bool flipX, bool flipY, const b2FixtureDef& def, int tagKind,
                               std::vector<b2Vec2>& points) {
  if (!body || !slotPolygon(slot, flipX, flipY, points)) return false;
  addPolygonFixture(points, def, tagKind);
  return true;
}

void EnemyUnit::destroyKindFixtures(int tagKind) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    // The successor is fetched before the fixture is destroyed, as f must not be read afterwards.
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == tagKind) destroyFixture(body, f);
    f = next;
  }
}

void EnemyUnit::makeDrawable(int fxId, const std::string& animation) {
  drawable = copyFx(fxId);
  playAnimationByName(animation);
}

std::string EnemyUnit::animationName() const {
  return drawable ? drawable->currentAnimationName() : std::string();
}

// The pending list owns the shot and the returned pointer is borrowed. base is not normalised, so
// its length scales the result: (2, 0) with speed 5 flies at 10. The velocity must be set before
// faceVelocity, which turns the shot to match it.
sBullet* EnemyUnit::fire(int bulletKind, b2Vec2 base, float degrees, float speed, double clock) {
  auto ownedShot = std::make_unique<sBullet>(world, this, bulletKind, -1, 0, clock);
  sBullet* shot = ownedShot.get();
  pendingEnemyShots.push_back(std::move(ownedShot));
  const b2Vec2 d = turnedBy(base, degrees);
  shot->setVelocity(speed * d);
  shot->faceVelocity();
  return shot;
}

// The flash starts at the shot's position, but its angle is the one passed in and is not derived
// from the firing direction.
sBullet* EnemyUnit::fireWithFlash(int bulletKind, b2Vec2 base, float degrees, float speed, double clock,
                                  int flashFx, float flashDegrees) {
  sBullet* shot = fire(bulletKind, base, degrees, speed, clock);
  auto flash = std::make_unique<FX>(world, 0, flashFx, 0, this, shot->getPosition());
  flash->angle = flashDegrees;
  worldLists.effectsFront.push_back(std::move(flash));
  return shot;
}

// An invisible unit returns before any update, so this call does not advance its animation either.
// The colour is reset before drawCommon, which keeps the shift and hit tint to the unit's own
// picture.
void EnemyUnit::drawPattern(double clock, b2Vec2 offset, int shift, bool flipX, bool flipY) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  if (shift) setColorShift(shift);
  const bool tinted = applyHitFlashTint();
  if (drawable) {
    drawable->update(clock);
    const b2Vec2 at = getPosition() + offset;
    drawable->draw(at.x, at.y, true, flipX, flipY, alpha, false, false, false, 0, 0);
  }
  if (shift || tinted) resetColorShift();
  if (common) drawCommon();
}

// Overwrites existing fields from index 12 on and never lengthens the line: with 14 fields and
// three extras, the first two land at 12 and 13 and the third is dropped.
std::string EnemyUnit::spawnLineWith(std::initializer_list<long long> extra) {
  std::istringstream words(sUnit::spawnCommand());
  std::vector<std::string> fields;
  for (std::string w; words >> w;) fields.push_back(w);
  std::size_t at = 12;  // "e" and eleven numbers before the twelfth
  for (const long long v : extra)
    if (at < fields.size()) fields[at++] = std::to_string(v);
  std::string line;
  for (const std::string& f : fields) line += f + " ";
  return line;
}

std::string syncInt(long long v) { return " " + std::to_string(v); }
// Both values are copied into the text before they are zeroed, so an event is reported by one line
// and the next one carries 0 0.
std::string takeEventFields(std::int32_t& first, std::int32_t& second) {
  std::string out = syncInt(first) + syncInt(second);
  first = second = 0;
  return out;
}
std::string syncFloat(double v) { return crt::format(" %4.4f", v); }

// The number of tokens depends on the shape alone, two for the flagged shapes and one for the
// others, and not on whether a drawable exists. readSync relies on this to size the sender's line
// from its own copy. Tokens are separated by spaces, so a name has to be a single word.
std::vector<std::string> EnemyUnit::syncNames() const {
  const std::string index = std::to_string(drawable ? drawable->currentAnimation(0) : 0);
  switch (syncShape()) {
    case SyncShape::NamedFlagged:
      if (!drawable) return {"0", index};
      return {"1", animationName()};
    case SyncShape::ByDrawable:
      if (drawable && drawable->stateMode) return {"1", animationName()};
      return {"0", index};
    case SyncShape::Named: return {animationName()};
    case SyncShape::Indexed: break;
  }
  return {index};
}

// Takes the last token as an index or a name, depending on the shape and the leading flag. The
// animation is switched when it differs from the current one, so repeated lines do not restart it.
// names must not be empty.
void EnemyUnit::applySyncNames(const std::vector<std::string>& names) {
  const std::string& animation = names.back();
  const bool flaggedPair = syncShape() == SyncShape::NamedFlagged || syncShape() == SyncShape::ByDrawable;
  if (syncShape() == SyncShape::Indexed || (flaggedPair && names.front() != "1")) {
    const int number = fieldInt(animation.c_str());
    if (number != (drawable ? drawable->currentAnimation(0) : 0)) playAnimation(number);
  } else if (drawable && drawable->currentAnimationName() != animation) {
    drawable->playAnimation(animation, false);
  }
}

std::string EnemyUnit::writeSync() {
  // Formatted into a growing string: a long animation name or a huge
  // coordinate must not overrun a line.
  const b2Vec2 p = body ? body->GetPosition() : getPosition();
  // The comparison is exact, so any facing other than kPi itself is sent as 0.
  const char* facingWord = facing == MathUtil::kPi ? "1" : "0";
  std::string line = crt::format("pse %d %4.4f %4.4f %s", unitNumber, p.x, p.y, facingWord);
  for (const std::string& name : syncNames()) line += " " + name;
  line += syncFloat(syncValue()) + syncInt(syncFlagA) + syncInt(syncFlagB);
  return line + syncFields();
}

void EnemyUnit::readSync(char** cursor) {
  std::vector<std::string> words;
  while (const char* w = nextToken(cursor, " ")) words.emplace_back(w);
  // The six are x, y, facing, the value and two flags. An Indexed unit adds one name, so it needs
  // 7 tokens plus its own fields. A shorter line is dropped before anything is applied, so a unit
  // is never half updated by it.
  const std::size_t names = syncNames().size(), head = 6 + names;
  if (words.size() < head + syncFieldCount()) {
    logLine(crt::format("SYNCERROR: short pse line for unit %d type %d: %d of %d tokens", unitNumber, kind,
                        static_cast<int>(words.size()), static_cast<int>(head + syncFieldCount())));
    return;
  }
  std::size_t i = 0;
  // A point with a field that is not a finite number in range is no sample.
  bool refused = false;
  const float px = fieldFloat(words[i++].c_str(), &refused);
  const float py = fieldFloat(words[i++].c_str(), &refused);
  // One bad coordinate discards the position sample, while the rest of the line is still applied.
  if (!refused) pushTrail(syncKey, syncTime, px, py);
  facing = fieldInt(words[i++].c_str()) != 0 ? MathUtil::kPi : 0;
  applySyncNames(std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(i),
                                          words.begin() + static_cast<std::ptrdiff_t>(i + names)));
  i += names;
  const float value = fieldFloat(words[i++].c_str());
  angle = value;
  syncFlagA = fieldInt(words[i++].c_str()) != 0;
  syncFlagB = fieldInt(words[i++].c_str()) != 0;
  onSyncApplied(0, 0);
  // The class's own fields come last, so applySyncFields sees the facing, animation, angle and
  // flags already updated. Surplus tokens are passed on as well.
  applySyncFields(std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(i), words.end()));
}

// The default roll; a class that draws from another one overrides this.
std::vector<std::int32_t> EnemyUnit::getDrops(DropBonus bonus) { return dropList(rollDropsB(bonus)); }

// The caller keeps shown between calls. It is updated before playing, so one change leads to one
// replay.
void EnemyUnit::replayChangedAnimation(std::int32_t& shown) {
  if (!drawable) return;
  const int current = drawable->currentAnimation(0);
  if (current != shown) {
    shown = current;
    drawable->playAnimationIndex(current, false, 0);
  }
}

void EnemyUnit::addSideSensors(float w, float h, float friction) {
  const auto strip = [&](float x0, float x1, float y0, int tag) {
    if (b2Fixture* f =
            addPolygon({{x0, y0}, {x1, y0}, {x1, 0.9f * h / 2.67f}, {x0, 0.9f * h / 2.67f}}, tag, 0x10, true))
      f->SetFriction(friction);
  };
  strip(w / 2.7f, w / 2.63f, -0.15f * h, 11);
  strip(-w / 2.63f, -w / 2.7f, -0.225f * h, 10);
}
