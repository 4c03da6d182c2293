// The one projectile class of the game: every shot, thrown weapon and
// short-lived thing that flies like a shot is an sBullet whose kind picks its
// parameters, look, flight and impact. Beside it the placeholder owner of
// shots fired by nobody, and the four kinds that are classes of their own.
#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/shot_kinds.h"
#include "game/world/world_object.h"

namespace spineDraw {
class GameDrawable;
}

// The side bits of a bullet's flag word.
inline constexpr std::uint32_t kPlayerSideBit = 0x10000, kEnemySideBit = 0x20000;
// The type id every bullet carries.
inline constexpr int kBulletTypeId = 173;
// Where a boss's absorb shield stands, (-9999, -9999) without one: shots made
// near it in the weekly boss fight carry the owner tag.
inline b2Vec2 absorbShieldCentre{-9999, -9999};

class sBullet : public sUnit {
 public:
  // A bullet of a kind fired by `owner` (the placeholder unit when null) at
  // the owner's position plus the kind's offset; `ownerId` -1 means the
  // owner's unit number.
  sBullet(b2World* world, sUnit* owner, int kind, int ownerId, int variant, double spawnTime);
  // A bodiless, inert bullet of no kind (for lists that only hold one).
  sBullet();
  ~sBullet() override;

  void draw(double clock, int flag) override;
  void setup() override;
  // "ap " or "ae ", fourteen "%4.4f " numbers and eight "%04d " peer values.
  std::string spawnCommand() override;
  void update(double step) override { flightStep(step, 0, 0); }
  void die(int deathKind) override;
  std::int32_t oneWaySubKind() const override { return kind; }
  // A shot that became a platform (the stuck spear) lasts while it is stood on.
  void restartPlatformTimer(float countdown, double end) override {
    lifetime = countdown;
    expiryTime = end;
  }
  int act(float, float, double) override { return 0; }                   // takes no actions
  void think(float, float, double) override {}                           // does not think
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  // Turns a fresh shot to one of eight directions from the shooter's
  // direction inputs; the direction code (0 horizontal, 1 up, 2 diagonal
  // up, 3 diagonal down, 4 down).
  virtual int aimByInput(bool up, bool down, bool left, bool right, bool upLeft, bool upRight, bool downLeft,
                         bool downRight, int spreadStep);

  // The frame's update: the hold, the kind's flight, the wave, the last
  // velocity and the attached sound. (ownerX, ownerY): where the owner is,
  // for the kinds that circle it.
  void flightStep(double step, float ownerX, float ownerY);
  // Each update of a bullet that is not held, after its release: a shot
  // whose picture grows keeps what can strike as far as the picture reaches.
  virtual void matchReach() {}
  // Destroys every fixture and builds the kind's fixtures anew.
  void buildFixtures();
  // Parks the bullet for `ms` (no fixtures, no motion); its lifetime waits.
  void hold(double ms, bool visibleWhileHeld);
  // Ends the bullet at a contact; a piercing bullet that passes terrain
  // survives unless forced.
  void expire(bool forced);
  void setHitFlag(bool flag);
  void recordHit(std::int32_t unitId);
  bool inHitList(std::int32_t unitId) const;
  void startLoopSound() override;

  // The kind table.
  void applyKindParameters(sUnit* owner, int kind, double spawnTime);

  // Look and orientation.
  void faceVelocity();
  void aim(float dx, float dy);
  void alignDrawable();
  void applyLight();

  // Flight.
  void trigger(bool right);
  void syncAttachedBody();
  int pullToward(float x, float y, int level);

  // Impact and damage.
  HitInfo makeDamage(HitInfo record, bool applyRunBonus);
  void applyPowerLevel(int level);
  void impact();
  void queueHitSound();
  void reflect(float nx, float ny, std::int32_t contactId);
  static bool isKindSetA(int kind);
  bool isKindSetA() const { return isKindSetA(kind); }
  bool isKindSetB() const { return kind == kShotBomb || kind == kShotBomblet || kind == kShotHeavyBomb; }
  bool isKindSetC() const { return kind == kShotClearWave || kind == kShotSummonClearWave; }
  bool isKindSetD() const {
    return kind == kShotStun || kind == kShotStunFragment || kind == kShotStunFragmentB ||
           (kind >= kShotStarFirst && kind <= kShotStarLast);
  }
  bool isShieldKind() const { return kind == kShotGear || kind == kShotGearChain || kind == kShotEnemyGear; }
  bool isBoomerangKind() const { return kind >= kShotBoomerangSmall && kind <= kShotBoomerangLarge; }
  bool isTornadoChild() const {
    return (kind == kShotVoidPull || kind == kShotClearWave) && augmentKind == kShotTornado;
  }
  bool isPlayerSide() const { return static_cast<std::uint32_t>(motionFlags) & kPlayerSideBit; }
  bool isEnemySide() const { return static_cast<std::uint32_t>(motionFlags) & kEnemySideBit; }
  // Timing values the player's code and the world update read.
  static double kindValueA(int kind);
  static std::int64_t kindValueB(int kind);
  static double chargeTime(int kind, int augment, int level);

  bool powered = false;
  double expiryTime = 0;
  float offsetX = 0, offsetY = 0;
  float startVelX = 0, startVelY = 0;
  float auxX = 0, auxY = 0;
  bool pierces = false, passThroughKills = false;
  float gravityScale = 0;
  float lifetime = 0;
  std::uint32_t kindFlags = 0;
  // The kind's damage after the shooter's modifiers (the unit's damage value
  // is `attackPower`).
  std::int64_t kindDamage = 0;
  bool blockedByTerrain = true;
  bool ownerTag = false;
  std::int32_t kind = 0;  // the bullet kind; the type id (173) is sObj::kind
  // The kind of the power a player attached to this weapon kind.
  std::int32_t augmentKind = 0;
  float sizeFactor = 0;
  bool turnWithVelocity = false;
  bool hitSomething = false;
  std::int32_t ownerId = 0;
  // The type id of the unit that fired it: the death page names it when the
  // bullet's hit knocks a player out.
  std::int32_t shooterKind = 0;
  bool clearsBullets = false;
  bool turnToPlayerSide = false;
  bool secondPhase = false;
  float phaseTime = 0;
  bool drawInOverlay = true;
  bool isLocal = true;
  bool ownerFlag = false;
  bool shatterOnEnd = false;
  bool triggered = false;
  std::vector<std::int32_t> hitList;
  double holdTime = 0;
  bool held = false, visibleWhileHeld = false;
  float lastVelX = 0, lastVelY = 0;
  b2Body* attachedBody = nullptr;
  std::unique_ptr<spineDraw::GameDrawable> extraA, extraB;
  double lastReflectTime = 0;
  std::int32_t lastReflectId = -1;
  std::array<std::int32_t, 4> peerValuesA{}, peerValuesB{};
  std::int32_t lightMode = 0, lightMatrix = 0;
  float lightR = 0, lightG = 0, lightB = 0;
  std::int32_t loopSound = 0;
  std::int32_t isPowerAttack = 0;
  std::int32_t followUpKind = 0;
  std::int32_t chainPowerDamage = 0;  // the shooting player's power damage value, for a chain's shots
  sUnit* target = nullptr;            // not owned; cleared when the unit goes away

  // Unit values the kinds use.
  double startTime = 0;                     // the unit's start time
  std::int32_t hitSound = 0;                // the stored hit-sound id, 0 none
  std::int32_t hitWindow = 0;               // the contact pass's hit-repeat window
  float runningBonus = 0;                   // grows by 0.1 per record of kind 156 with augment 151
  std::int32_t attackId = 0;                // the owner's attack serial
  std::int32_t modifierFlags = 0;           // the shot modifier flags
  std::int32_t unitValue = 0;               // bullets without a drawable
  std::unique_ptr<Mesh> quadMesh;           // the square bullets without a drawable get instead
  float floorLevel = 0;                     // kinds 273 and 274
  std::int32_t touchingId = -1;             // what touches kinds 55 and 56 (the contact pass fills it)
  double repeatDelay = 0, repeatCount = 0;  // the chain interval and count
  b2Vec2 storedVelocity{0, 0};
  float storedSpin = 0;
  bool aiming = false, flipped = false;
  std::string startAnimation;  // played by set-up when not empty

  // What the world update keeps on its shots.
  b2Vec2 travel{0, 0};
  bool releasePending = false, launched = false, burstPending = false, noSplit = false;
  std::int32_t pullLevel = 0;
  bool secondFlag = false, behind = false;
  bool scatter = false;  // re-oriented by the scatter item
  void release(bool pending) {
    releasePending = pending;
    launched = true;
  }
  // Scales the drawable by kind (1.5 for 95) and turns the body to the angle.
  void orientScatter() { alignDrawable(); }

 private:
  void buildAttachedBody(std::uint32_t category, std::uint32_t mask, float top);
  void flightBehaviour(double step, float ownerX, float ownerY);
  void drawOrientation(double clock);
  void beamRules(double clock);
  void colourTreatment(double clock);
  friend void buildKindDrawable(sBullet& bullet);
};

// The owner of shots fired by nobody: an enemy-side unit without a body or
// a world that draws nothing.
class UnitStandin : public sUnit {
 public:
  UnitStandin() = default;
  void draw(double, int) override {}  // draws nothing of its own
  void setup() override {}            // nothing to set up after construction
};
// The one placeholder unit of the run, made by ensureBulletStandIn.
inline std::unique_ptr<UnitStandin> unitStandin;
void ensureBulletStandIn();

// The base directions of kinds that face their flight, filled at start-up.
void baseDirectionTable();
// The YIQ hue rotation of a colour by h degrees with saturation s and value v.
void hueShiftColour(float r, float g, float b, float h, float s, float v, float out[3]);

// The boss's beam (kind 227): charges 300 ms from its creation or the end of
// its hold, then fires 34 beam tiles along its angle until the bullet ends.
class ClockLaser : public sBullet {
 public:
  ClockLaser(b2World* world, sUnit* shooter, double clock);
  ~ClockLaser() override;
  void setAngle(float degrees);
  void draw(double clock, int flag) override;
  void die(int deathKind) override;
  std::unique_ptr<spineDraw::GameDrawable> tileDrawable;
};

// A rideable cloud (kind 262) that a cloud geyser puffs out.
class CloudPlatform : public sBullet {
 public:
  CloudPlatform(b2World* world, sUnit* shooter, bool horizontal, double clock);
  void draw(double clock, int flag) override;
  void die(int deathKind) override;
  bool horizontal = false;
};

// The player's freeze wave (kind 176): travels with the shooter's facing and
// leaves a trail of effects.
class FreezeWave : public sBullet {
 public:
  FreezeWave(b2World* world, sUnit* shooter, int ownerId, double clock);
  void draw(double clock, int flag) override;
  void die(int deathKind) override { sObj::die(deathKind); }
  double lastTrailTime = 0;
};

// The player's lightning bolt (kind 185): a tip and two pairs of trailing
// pieces, sideways or dropping upright.
class RaijinShot : public sBullet {
 public:
  RaijinShot(b2World* world, sUnit* shooter, bool sideways, double clock, int ownerId, int variant);
  ~RaijinShot() override;
  void draw(double clock, int flag) override;
  void die(int deathKind) override;
  std::array<std::unique_ptr<spineDraw::GameDrawable>, 3> segments;
  bool sideways = false;
  // Where the last draw put the pieces (offsets from the body; tip first).
};
