/*
 * Moves a gorilla between resting on a surface and flying to the next one. cling puts it to rest
 * without gravity; once the delay has passed, think starts either a throw, which act turns into a
 * shot code, or a take-off through beginLeap. When the take-off animation has run into the flight,
 * launchLeap restores gravity, sets the velocity and makes nextState the state, which then holds
 * until the gorilla is attached again. draw rebuilds the body-part fixtures from the two
 * templates, so a changed mask takes effect with the next draw.
 */
#include "game/enemies/gorilla.h"

#include "game/core/game_globals.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "platform/win32/crt.h"

namespace {
// kBossBody is tested against the spawn flags; the other three are collision masks. Taking
// kGroundBits out of kBodyMask leaves 0x40a, the mask of the body parts while clinging.
constexpr std::uint32_t kBossBody = 0x400, kBodyMask = 0xc1a, kLegMask = 0xa, kGroundBits = 0x810;
constexpr int kPart = 1, kFeet = 3, kHead = 9, kLeftBar = 10, kRightBar = 11;
// kTell and kThrow belong to track 1, the other poses to track 0. Nothing here starts kFlight or
// kThrow: the code waits until the drawable reports them, so the take-off and the tell must lead
// into them.
constexpr int kStartPose = 1, kBossStartPose = 25, kFloorRest = 5, kWallCling = 24, kCeilingHang = 28,
              kFloorTakeOff = 27, kWallTakeOff = 26, kCeilingTakeOff = 30, kFlight = 3, kFalling = 4,
              kTell = 10, kThrow = 11;

b2FixtureDef partTemplate(std::uint32_t mask) {
  b2FixtureDef def;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1.0f;
  def.isSensor = false;
  def.filter.categoryBits = 0x1;
  def.filter.maskBits = static_cast<std::uint16_t>(mask);
  def.filter.groupIndex = 0;
  return def;
}
}  // namespace

Gorilla::Gorilla(b2World* world, float x, float y, float w, float h, float placement, std::uint32_t flags,
                 std::int16_t level)
    : EnemyUnit(world, b2_dynamicBody, 21, x, y, w, h, {placement, double(flags), double(level)}, level) {
  pointBuffer.clear();
  width = w;
  height = h;
  motionFlags = static_cast<std::int32_t>(flags);
  team = 6;
  attackPower = level == 0 ? 1000 : 2000;
  // Levels 0 to 3 get 5000, 7000, 13000 and 15000 hit points; the extra 4000 begins at level 2.
  setMaxHp(2000 * static_cast<std::int64_t>(level) + 5000 + (level >= 2 ? 4000 : 0), false);
  active = true;
  const bool boss = (flags & kBossBody) != 0;
  clearFixtures();
  if (body) {
    // The outline reaches 5/6 of hb above the body's origin: with h = 4 that is 1.67 for an
    // ordinary gorilla and 3.33 for the boss body.
    const float hb = boss ? h : h / 2;
    const b2Vec2 outline[8] = {{-w / 4, 5 * hb / 6}, {-w / 4, hb / 6},    {-w / 6, 0},
                               {w / 6, 0},           {w / 4, hb / 6},     {w / 4, 5 * hb / 6},
                               {w / 6, 3 * hb / 4},  {-w / 6, 3 * hb / 4}};
    b2PolygonShape shape;
    shape.Set(outline, 8);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = false;
    def.friction = 1.0f;
    def.restitution = 0;
    addFixture(body, def, kPart, 0x1, kBodyMask);
    // The probe bars stand for fixed sides of the body, so it must not turn.
    body->SetFixedRotation(true);
  }
  bodyFixtureDef = partTemplate(kBodyMask);
  legFixtureDef = partTemplate(kLegMask);
  if (body && !boss) {
    const auto bar = [&](int kind, float x0, float y0, float x1, float y1, std::uint32_t mask) {
      const b2Vec2 corners[4] = {{x1, y1}, {x0, y1}, {x0, y0}, {x1, y0}};
      b2PolygonShape shape;
      shape.Set(corners, 4);
      b2FixtureDef def;
      def.shape = &shape;
      def.isSensor = false;
      def.friction = 0;
      def.restitution = 0;
      addFixture(body, def, kind, 0x1, mask);
    };
    // The side bars stick out past the main body so that they reach a wall first. With w = h = 4
    // the left one spans x -1.33 to -1.13 and y 1.1 to 1.7, while the body ends at x = -1.
    bar(kLeftBar, -w / 3, 0.55f * h / 2, 0.2f - w / 3, 0.85f * h / 2, kGroundBits);
    bar(kRightBar, w / 3 - 0.2f, 0.55f * h / 2, w / 3, 0.85f * h / 2, kGroundBits);
    bar(kFeet, -w / 3.7f, 0.05f * h - 0.1f, w / 3.7f, 0.05f * h + 0.1f, 0xc10);
    bar(kHead, -w / 9.3f, 0.9f * h - 0.1f, w / 9.3f, 0.9f * h + 0.1f, kGroundBits);
  }
  // restoreGravity turns -0.3 into (-0.3 + 1) * 10 = 7, the same scale as set on the next line, so
  // both must change together.
  gravitySetting = -0.3f;
  if (body) body->SetGravityScale(gravityFlipped ? -7.0f : 7.0f);
  // The random factor runs from 0.80 to 1.20, so a level 1 gorilla gets between 1200 and 1800 ms.
  actionInterval = (level <= 0 ? 2000.0 : level == 1 ? 1500.0 : 1000.0) * (0.8 + (crt::rand() % 41) / 100.0);
  secondVisible = false;
  if (!boss) drawable = copyFx(level <= 0 ? 295 : level == 1 ? 296 : 297);
  fxRegistry.load(56);
}

void Gorilla::setup() {
  if (drawable) {
    drawable->playAnimationIndex(kStartPose, false, 0);
    animState = kStartPose;
    drawable->scaleX = 0.4f * width;
    drawable->scaleY = 0.4f * height;
    if (unitRank == 3) {
      drawable->playAnimationIndex(kBossStartPose, false, 0);
      animState = kBossStartPose;
      drawable->scaleX = 0.3f * width;
      drawable->scaleY = 0.3f * height;
    } else {
      drawable->scaleX = 0.25f * width;
      drawable->scaleY = 0.25f * height;
    }
  }
  // The forced cling below skips cling's own guards, so the recent landing and the take-off are
  // checked here instead.
  const bool justLanded = gameClocks.gameClock >= lastLandTime &&
                          gameClocks.gameClock <= lastLandTime + 100.0 && lastSurface == kOnFloor;
  if (unitRank != 3 && !justLanded && !takingOff) cling(kOnFloor, true);
}

// A new gorilla has the state kOnFloor but counts as airborne, because notLanded stays true until
// its first cling.
bool Gorilla::isAirborne() const {
  switch (state) {
    case kLeapRight:
    case kLeapLeft:
    case kHighLeapRight:
    case kHighLeapLeft:
    case kPushRight:
    case kPushLeft:
    case kDropRight:
    case kDropLeft: return true;
    default: return notLanded;
  }
}

void Gorilla::cling(int surface, bool force) {
  if (!force) {
    if (takingOff) return;
    // launchLeap also stamps lastLandTime, so a gorilla leaping off the floor or a wall is not
    // caught at once by the surface it has just left.
    if (gameClocks.gameClock >= lastLandTime && gameClocks.gameClock <= lastLandTime + 100.0 &&
        surface == lastSurface)
      return;
  }
  lastLandTime = static_cast<float>(gameClocks.gameClock);
  if (body) body->SetLinearVelocity(b2Vec2(0, 0));
  dropKind1Fixtures();
  notLanded = false;
  int silenced = 0;
  const auto pose = [&](int index) {
    if (drawable) drawable->playAnimationIndex(index, false, 0);
  };
  switch (surface) {
    case kOnLeftWall:
      flipped = false;
      pose(kWallCling);
      silenced = kLeftBar;
      landingKind = 2;
      break;
    case kOnRightWall:
      flipped = true;
      pose(kWallCling);
      silenced = kRightBar;
      landingKind = 2;
      break;
    case kOnCeiling:
      pose(kCeilingHang);
      silenced = kHead;
      landingKind = 3;
      // From the ceiling the next action is a leap: act has no aim for this surface, and a set
      // throwDone makes think skip the tell.
      throwDone = true;
      break;
    default:
      pose(kFloorRest);
      landingKind = 1;
      break;
  }
  state = lastSurface = surface;
  setActionTime(gameClocks.gameClock);
  setFixtureMasks(silenced);
}

void Gorilla::parkOnFloor(double clock) {
  lastLandTime = static_cast<float>(clock);
  setVelocity(0, 0);
  dropKind1Fixtures();
  telling = false;
  if (drawable) drawable->playAnimationIndex(kFloorRest, false, 0);
  state = nextState = lastSurface = kOnFloor;
  setActionTime(clock);
  setFixtureMasks(0);
}

void Gorilla::setFixtureMasks(int kind) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const int k = fixtureKind(f);
    // Body parts take their masks from the templates when they are rebuilt, so they are passed
    // over here.
    if (k == kPart) continue;
    setFixtureMask(f, k == kind ? 0u : k == kFeet ? 0xc10u : kGroundBits);
  }
}

void Gorilla::dropKind1Fixtures() {
  if (body) body->SetGravityScale(0);
  // Only the template changes, and the parts made from the old one are destroyed below.
  // legFixtureDef needs no edit, since 0xa holds none of the ground bits.
  bodyFixtureDef.filter.maskBits &= static_cast<std::uint16_t>(~kGroundBits);
  destroyKindFixtures(kPart);
}

void Gorilla::restoreGravity() {
  float scale = gravitySetting == -1 ? 0.0f : (gravitySetting + 1) * 10;
  if (gravityFlipped) scale = -scale;
  if (body) body->SetGravityScale(scale);
  bodyFixtureDef.filter.maskBits |= static_cast<std::uint16_t>(kGroundBits);
  destroyKindFixtures(kPart);
}

// Adds one fixture per slot without removing earlier ones, so the old parts must be destroyed
// first or they would pile up.
void Gorilla::buildBodyFixtures() {
  if (!active || dead || !drawable || !body) return;
  for (const char* slot : {"abs", "body", "armF", "armB", "legF", "legB"}) {
    const b2FixtureDef& source = std::string_view(slot) == "legF" ? legFixtureDef : bodyFixtureDef;
    addSlotPolygon(slot, flipped, gravityFlipped, source, kPart, pointBuffer);
  }
  pointBuffer.clear();
}

void Gorilla::think(float tx, float ty, double clock) {
  if (drawable) drawable->setTimeScale(0.001f, 0);
  const b2Vec2 at = getPosition();
  // The call that wakes it returns as well, so its first action comes with a later call.
  if (!secondVisible) {
    if (b2Distance(at, b2Vec2(tx, ty)) < 15.0f) {
      secondVisible = true;
      if (drawable) drawable->setTimeScale(0.001f, 0);
    }
    return;
  }
  const bool ready = clock > getActionTime() + actionDelay();
  if ((ready && (!isAirborne() || notLanded)) || takingOff) {
    // A take-off may wait 10000 ms for the flight. After that the branches below run again: a
    // gorilla with throwDone set begins a new take-off, one without it starts the tell.
    if (takingOff && clock <= getActionTime() + 10000) {
      if (takeOffDone()) launchLeap();
    } else if (telling && kindWord != 0) {
      // the throw is under way
    } else if (throwDone) {
      if (clock > lastLandTime + 250.0) {
        beginLeap(tx > at.x || state == kOnLeftWall, tx >= at.x);
        // Above kindWord 0 a leap makes a throw the next action. At 0 throwDone stays set, so
        // leaps follow each other.
        if (kindWord > 0) throwDone = false;
      }
    } else if (!notLanded) {
      if (drawable) drawable->playAnimationIndex(kTell, false, 1);
      telling = true;
    }
  }
  if (drawable && isAirborne() && drawable->currentAnimation(0) == kFlight && body &&
      body->GetLinearVelocity().y < 0)
    drawable->playAnimationIndex(kFalling, false, 0);
}

void Gorilla::beginLeap(bool right, bool targetRight) {
  takingOff = true;
  // state keeps naming the surface until launchLeap; the 10000 ms limit in think counts from this
  // time.
  setActionTime(gameClocks.gameClock);
  flipped = right || state == kOnRightWall;
  if (state == kOnLeftWall) flipped = false;
  const auto pose = [&](int index) {
    if (drawable) drawable->playAnimationIndex(index, false, 0);
  };
  switch (state) {
    case kOnFloor:
      pose(kFloorTakeOff);
      nextState = right ? kLeapRight : kLeapLeft;
      break;
    case kOnRightWall:
      pose(kWallTakeOff);
      // A leap off a wall always leads away from it, so targetRight merely chooses between the
      // flat push and the high leap.
      nextState = targetRight ? kPushLeft : kHighLeapLeft;
      break;
    case kOnLeftWall:
      pose(kWallTakeOff);
      nextState = targetRight ? kPushRight : kHighLeapRight;
      break;
    case kOnCeiling:
      pose(kCeilingTakeOff);
      nextState = right ? kDropRight : kDropLeft;
      break;
    default: break;
  }
}

bool Gorilla::takeOffDone() { return takingOff && drawable && drawable->currentAnimation(0) == kFlight; }

void Gorilla::launchLeap() {
  takingOff = false;
  lastLandTime = static_cast<float>(gameClocks.gameClock);
  if (kindWord == 0) setActionTime(gameClocks.gameClock);
  if (state == kOnCeiling) lastLandTime += 100;
  flipped = nextState == kDropRight || nextState == kHighLeapRight || nextState == kLeapRight ||
            nextState == kPushRight;
  restoreGravity();
  // The horizontal speed is 10, 15 or 20, for a kindWord of up to 0, of 1 and above.
  const float speed = 20.0f * (kindWord <= 0 ? 0.5f : kindWord == 1 ? 0.75f : 1.0f);
  b2Vec2 v(0, 0);
  switch (nextState) {
    case kLeapRight: v.Set(speed, 30); break;
    case kLeapLeft: v.Set(-speed, 30); break;
    case kHighLeapRight: v.Set(speed, 20); break;
    case kHighLeapLeft: v.Set(-speed, 20); break;
    case kPushRight:
    case kDropRight: v.Set(speed, 0); break;
    case kPushLeft:
    case kDropLeft: v.Set(-speed, 0); break;
    default: break;
  }
  if (body) body->SetLinearVelocity(v);
  state = nextState;
}

int Gorilla::act(float, float, double clock) {
  if (!telling || !drawable || drawable->currentAnimation(1) != kThrow) return 0;
  const spineDraw::Vec2 bone = drawable->getBonePosition("bone", flipped, false);
  aimOffset.Set(bone.x, bone.y - 0.75f);
  telling = false;
  // Restarting the delay puts a full wait between the throw and the leap that throwDone now
  // allows.
  setActionTime(clock);
  throwDone = true;
  if (state == kOnFloor)
    aimDirection.Set(0, 1);
  else if (state == kOnLeftWall)
    aimDirection.Set(1, 0);
  else if (state == kOnRightWall)
    aimDirection.Set(-1, 0);
  return kindWord <= 1 ? 211 : 210;
}

std::vector<std::int32_t> Gorilla::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

void Gorilla::draw(double clock, int) {
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  if (drawable) {
    replayChangedAnimation(animState);
    drawable->update(clock);
  }
  destroyKindFixtures(kPart);
  if (active && !dead) buildBodyFixtures();
  if (drawable && visible) {  // a killed gorilla is not drawn
    // On a wall the picture alone is shifted one unit towards it; the body stays where it is.
    const float dx = flipped && state == kOnRightWall   ? 1.0f
                     : !flipped && state == kOnLeftWall ? -1.0f
                                                        : 0.0f;
    const b2Vec2 at = getPosition();
    drawable->draw(at.x + dx, at.y, true, flipped, false, alpha, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}
