// The base of every object in the game world (sObj) and of every fighting
// object (sUnit): the body, the drawable and the sounds an object owns, the
// death sequence and the pattern motion, and for units the hit points, the
// damage pipeline, the status effects, the co-op state line, the freeze block
// and the drop rolls. Each object owns its physics body; the body's user data
// points back at it.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/unit_kinds.h"

namespace spineDraw {
class GameDrawable;
}
class SpeechBubble;
class Mesh;

// The tag a fixture's user data points at. Box2D's filter words are 16 bits
// wide here while the game's are 32, so every fixture the game makes keeps
// its own words in its tag and the world decides collisions with them (see
// WorldContactFilter). The first field is the fixture kind, -1 for a fixture
// without a role.
struct FixtureTag {
  std::int32_t kind = -1;
  std::uint32_t categoryBits = 1;
  std::uint32_t maskBits = 0xFFFFFFFF;
  std::int16_t groupIndex = 0;
};

// The filter words of the game's fixtures, in one place. A fixture without a
// tag (made outside the game's helpers) answers Box2D's own words.
inline const FixtureTag* fixtureTag(const b2Fixture* f) {
  return reinterpret_cast<const FixtureTag*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline std::uint32_t fixtureCategory(const b2Fixture* f) {
  const FixtureTag* t = fixtureTag(f);
  return t ? t->categoryBits : f->GetFilterData().categoryBits;
}
inline std::uint32_t fixtureMask(const b2Fixture* f) {
  const FixtureTag* t = fixtureTag(f);
  return t ? t->maskBits : f->GetFilterData().maskBits;
}
inline std::int16_t fixtureGroup(const b2Fixture* f) {
  const FixtureTag* t = fixtureTag(f);
  return t ? t->groupIndex : f->GetFilterData().groupIndex;
}
// The kind of a fixture's tag, -1 when it has none.
inline std::int32_t fixtureKind(const b2Fixture* f) {
  const FixtureTag* t = fixtureTag(f);
  return t ? t->kind : -1;
}

// Adds a fixture with the game's 32-bit filter words and a tag of the kind;
// the tag is freed with the fixture (destroyFixture, or the body's end).
b2Fixture* addFixture(b2Body* body, const b2FixtureDef& def, std::int32_t kind, std::uint32_t category,
                      std::uint32_t mask, std::int16_t group = 0);
void destroyFixture(b2Body* body, b2Fixture* fixture);
// Changes a fixture's 32-bit filter words and lets Box2D filter its
// contacts again; every change of the words goes through here.
void setFixtureFilter(b2Fixture* fixture, std::uint32_t category, std::uint32_t mask, std::int16_t group);
// The same with the category and group kept.
void setFixtureMask(b2Fixture* fixture, std::uint32_t mask);
// Gives a tag back to the pool; the world's destruction listener calls it
// for the fixtures of a destroyed body.
void releaseFixtureTag(b2Fixture* fixture);
// Tags in use (for tests of the tag lifetime).
std::size_t fixtureTagsInUse();

class sObj;
// The object a body belongs to (null for a body without one).
inline sObj* bodyObject(const b2Body* body) {
  return body ? reinterpret_cast<sObj*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

// Calls f(contact, own, other) for each contact of the body (only the
// touching ones with `touchingOnly`), with own the body's fixture and other
// the fixture it meets.
template <class F>
void forBodyContacts(b2Body* body, bool touchingOnly, F&& f) {
  if (!body) return;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* contact = e->contact;
    if (touchingOnly && !contact->IsTouching()) continue;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* own = a->GetBody() == body ? a : contact->GetFixtureB();
    f(*contact, *own, *(own == a ? contact->GetFixtureB() : a));
  }
}
template <class F>
void forTouchingContacts(b2Body* body, F&& f) {
  forBodyContacts(body, true, std::forward<F>(f));
}

// The pattern period that new objects take for their square wave.
inline float patternPeriod = 10.0f;

// The average over [t - window, t] of the square wave of period `period`
// (-1.25, 0, +1.25, 0 over 0.4, 0.1, 0.4 and 0.1 of the period).
float squareWave(double t, double period, double window);
// Whether two group numbers of linked objects belong apart.
bool groupsDiffer(unsigned a, unsigned b);
// Loads the effects an enemy kind needs into the effect registry.
void preloadEnemyEffects(int enemyKind);

class sObj {
 public:
  sObj();
  // With a world: a body of the type at (x, y) with one box fixture of the
  // size (category 1, every mask bit); without one the point is stored.
  sObj(b2World* world, b2BodyType type, float x, float y, float width, float height);
  virtual ~sObj();
  sObj(const sObj&) = delete;
  sObj& operator=(const sObj&) = delete;

  virtual void draw(double clock, int flag) = 0;
  virtual void setup() = 0;
  // The co-op line that announces the object to a peer; empty for none.
  virtual std::string spawnCommand() { return {}; }
  virtual b2Vec2 getPosition() const;
  // Moves the body there with angle 0; a bodiless object stays.
  virtual void setPosition(b2Vec2 p);
  // The shared defaults below do nothing (or give the neutral answer): an
  // object that has the step or the answer overrides it.
  virtual void update(double /*time*/) {}
  virtual int onSwitch(int /*channel*/) { return 0; }
  virtual void setGrounded(bool g) { grounded = g; }
  virtual void setContactFlag(bool c) { contactFlag = c; }
  virtual b2Body* getBody() const { return body; }
  virtual void die(int kind);
  virtual void drawDistortion() {}
  virtual void stopMotion();
  // Shows the text in the object's bubble, made on first use.
  virtual SpeechBubble& say(const std::u16string& text);
  // The sub-kind the one-way platforms read of a passer of kind 173 (a
  // shot's own kind); 0 for objects that have none.
  virtual std::int32_t oneWaySubKind() const { return 0; }
  // A kind-173 one-way platform that a passer stands on starts its timer
  // again (`countdown` ms, ending at `end`); other objects keep none.
  virtual void restartPlatformTimer(float /*countdown*/, double /*end*/) {}

  void reset();
  float velocityX() const { return velocity().x; }
  float velocityY() const { return velocity().y; }
  b2Vec2 velocity() const;
  float x() const { return getPosition().x; }
  float y() const { return getPosition().y; }
  void setBodyVelocity(float vx, float vy);
  void setVelocity(b2Vec2 v) { setBodyVelocity(v.x, v.y); }
  void setPositionXY(float px, float py) { setPosition(b2Vec2(px, py)); }
  bool animationNameContains(const std::string& text) const;
  void playAnimation(int index);
  void playAnimationByName(const std::string& name);
  // Starts track 0 of the drawable that far (ms) before its beginning.
  void delayAnimation(float t);
  // The animation playing on track 0 of the drawable; 0 without one.
  std::int32_t currentAnimationIndex() const;
  // Dead from the time on; the fixtures lose their mask bits and the body
  // its gravity, so the dead object touches nothing.
  void markDead(double time);
  void applyPatternMotion(double t, double step);

  void startAttachedSound(int sound);
  void moveAttachedSound();
  void stopAttachedSound();

  bool isBubbleTyping() const;
  bool isBubbleTyped() const;
  void finishBubble();
  void closeBubble();

  float angle = 0;  // drawing rotation, degrees
  std::int32_t words[3] = {};
  float squareAmplitudeX = 0, squareAmplitudeY = 0;
  std::int32_t word4 = 0;
  float cosineAmplitudeX = 0, cosineAmplitudeY = 0;
  std::int32_t kind = 0;
  std::int32_t motionFlags = 0;  // pattern bits; 0x40000000: a one-way platform
  bool grounded = false, contactFlag = false;
  float height = 0, width = 0;
  float squarePeriod = 10.0f;
  float cosinePeriod = 6.2831855f;
  // The object's time stamp (game-clock ms): where its pattern motion or
  // cycle starts, or when its state last changed (a gate opened or closed, a
  // block appeared); 0 until set.
  double motionOrigin = 0;
  std::int32_t netId = -1;
  // Counts the objects made: an object made where a freed one stood is told
  // from it by this, not by its address.
  static inline std::uint64_t objectsMade = 0;
  std::uint64_t madeNumber = ++objectsMade;
  bool dead = false;
  double deathTime = 0;  // 1e10: the timer never removes it
  // Drawn, and the flag beside it: for a player, its part in the level (the
  // co-op roster clears it while the player's peer is not in the session);
  // for an enemy, that it has woken (noticed a player, a spike's beam or a
  // thrower's stream is on). A unit starts with it clear, and the unit step
  // wakes a unit's body while it stays clear.
  bool visible = true, secondVisible = true;
  float floatValue50 = 50.0f;
  bool stopOnDeath = false;
  std::string name;
  std::int32_t movingFlag = 0;
  std::int32_t attachedSound = 0;
  std::string text2;
  std::string deathAnimation3, deathAnimation4;
  std::unique_ptr<sObj> auxiliaryObject;
  float storedX = 0, storedY = 0;
  std::int32_t switchChannel = 0, switchActive = 1;
  std::unique_ptr<spineDraw::GameDrawable> drawable;
  // The object's own mesh (a quad its setup builds), freed with the object.
  std::unique_ptr<Mesh> mesh;
  std::int32_t animationIndex = 0;
  bool syncFlagA = false, syncFlagB = false;
  std::int32_t state = -1;
  std::int32_t int6 = 6;
  // The player standing on or touching the object this frame (-1 none) and
  // its character; the level rules set them, the object's draw clears them.
  std::int32_t touchingPlayerId = -1, touchingPlayerCharacter = 6;
  // 1 or more: track platforms do not carry the object when it stands on one.
  std::int32_t rideLock = 0;
  std::unique_ptr<std::pair<std::string, std::string>> soundEvent;
  std::unique_ptr<SpeechBubble> speechBubble;
  std::string sceneName;  // the name scene scripts find the object by
  // The object this one follows (link map 1) and the one it holds (link map 2).
  sObj* followRef = nullptr;
  sObj* heldRef = nullptr;
  bool facingFlag = false;
  // Set while the object flies in front of the scene: the church boss's slam
  // flight sets it, its landing clears it.
  bool frontLayer = false;
  b2Body* body = nullptr;
  b2World* world = nullptr;
  double lingerTime = 5000.0;
  float spawnX = 0, spawnY = 0;
};

// The record of one hit, built by the attacker.
struct HitInfo {
  std::int64_t amount = 0;
  std::int32_t statusCode = 0;
  double statusDuration = 0;
  std::int32_t damageKind = 0;
  std::int32_t level = 0;
  std::int32_t source = 0;  // player slot 0-3 (10 counts as 1) or the attacker's unit number
  bool pierce = false;
};

// The killer's five bonus values for the drop rolls.
struct DropBonus {
  std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0;
};

struct TrailSample {
  std::uint32_t key = 0;
  double time = 0;
  float x = 0, y = 0;
};

// The drop tables (pickup id, weight), built once at start-up.
struct DropTables {
  std::vector<std::pair<int, int>> dropTableA, dropTableB, itemDropTable;
};
inline DropTables dropTables;
void buildDropTables();

class sUnit;
// Pays currency (a negative amount refunds it), never below the floors.
void spendCurrency(std::int32_t n);
// A random index below n, drawn again up to 100 times while it equals a.
int randomOtherIndex(int a, int n);

// Makes the pickup a hit leaves (the pickup class lives above the units);
// set by the world update.
inline void (*makeHitDrop)(sUnit& unit, int item, b2Vec2 at, double collectableAt) = nullptr;

// Unit number counters.
struct UnitNumbering {
  std::int32_t unitCounter = 0, secondUnitCounter = 0;
};
inline UnitNumbering unitNumbering;

class sUnit : public sObj {
 public:
  sUnit();
  sUnit(b2World* world, b2BodyType type, float x, float y, float width, float height,
        std::int16_t kindWord = 0, float value = 0);
  ~sUnit() override;

  std::string spawnCommand() override;
  virtual std::string applyHit(std::int64_t amount, bool apply, bool react, bool quiet);
  virtual std::string damage(HitInfo hit, bool apply, bool react, bool quiet);
  virtual void limitDropsNow() { limitDrops = true; }
  virtual std::string writeSync();
  virtual void readSync(char** cursor);
  virtual double getActionTime() { return nextActionTime; }
  virtual void setActionTime(double t) { nextActionTime = t; }
  // The action code of the frame (0: none).
  virtual int act(float /*targetX*/, float /*targetY*/, double /*clock*/) { return 0; }
  virtual void think(float /*targetX*/, float /*targetY*/, double /*clock*/) {}
  // The drop list of a kill; units usually roll it with rollDrops or rollDropsB.
  virtual std::vector<std::int32_t> getDrops(DropBonus /*bonus*/) { return {}; }
  virtual void onSyncApplied(int, int) { syncPending = 0; }
  virtual void onEvent(int id) {
    if (kind == kUnitTrackedSoundSource && id == 154) event154Seen = true;
  }
  virtual void switchOff() {}
  virtual b2Vec2 getCentre() { return getPosition() + eyeOffset(); }
  virtual bool hasEquipped(int, int) { return false; }
  // The augment a player carries on a weapon kind; 0 for other units.
  virtual int equippedLevel(int) { return 0; }
  virtual b2Vec2 getAnchor() { return sObj::getPosition(); }
  virtual b2Vec2 getAimPoint(float, float) { return getPosition() + eyeOffset(); }
  virtual bool isInvulnerable() { return invulnerable; }
  virtual void beginDeath() {}
  virtual bool startIntro() {
    introState = kIntroDone;
    return false;
  }
  virtual bool introFinished() { return true; }
  virtual void refresh() {}
  virtual void activate() {}
  virtual bool inSpecialRoom() { return false; }
  virtual void stopSound() { stopAttachedSound(); }
  virtual bool freeze();
  virtual bool unfreeze(bool remove);
  virtual void startLoopSound() {}
  virtual void stopLoopSound() {}
  virtual void buildFreezeBlock();
  virtual void removeFreezeFixtures();
  virtual void disableFreezeFixtures();
  // The overlays the room draws after a frozen unit and a unit's afterglow.
  virtual void drawFrozenOverlay() {}
  virtual void drawAfterglow() {}

  HitInfo makeHit(bool boosted) const;
  std::int64_t slotModifier(std::int64_t amount, int damageKind, int level, int source) const;

  void setMaxHp(std::int64_t hp, bool boss);
  void boostHp();
  void unboostHp();
  std::int64_t getHp() const { return hp; }
  void setHp(std::int64_t v) { hp = std::min(v, maxHp); }
  void setMaxHpRaw(std::int64_t v) {
    maxHp = v;
    hp = std::min(hp, v);
  }
  bool revive(std::int64_t amount);
  bool shareHp(sUnit& other);
  bool isActive() const { return active && !dead; }
  bool isTeamTwoOrThree() const { return team == 2 || team == 3; }
  // Two status codes the hit step and the level rules treat alike.
  bool isStatus9Or10() const { return status == 9 || status == 10; }
  void knockOut();

  std::int64_t getEnergy() const;
  void setMaxEnergy(std::int64_t v) {
    maxEnergy = v;
    energy = std::min(energy, v);
  }
  void setEnergy(std::int64_t v) { energy = std::min(v, maxEnergy); }
  int spendEnergy(std::int64_t amount);

  void setStatus(int code, double duration);
  void tickStatus();
  void startPull(float fromX, float fromY, float toX, float toY, bool held, std::int16_t mode);
  double actionDelay() const;
  double moveSpeed() const { return baseSpeed * (fastMove ? 2 : 1); }
  double getFirstTimer() const { return firstTimer * (timerBoost ? 0.8 : 1.0); }
  float gravityScale() const;
  // Halved while slowed.
  using sObj::setVelocity;
  void setVelocity(float vx, float vy);
  void setStateId(int id, double time);
  b2Vec2 eyeOffset() const;
  void addVariantResistances();
  int slotItem(std::size_t i) const;
  void setSlotItem(int item);
  void park();
  double lastHitTimeOf(int i) const;
  void setLastHitTime(int i, double time);
  bool isListedKind(bool flag) const;
  bool isKind34to42or171() const { return (kind >= 34 && kind <= 42) || kind == 171; }
  // Counted by the level's unit count: not excluded, not invulnerable, an
  // item code below 10 (modulo 1000), not a chest.
  bool isCounted() const {
    return !countExcluded && !invulnerable && itemCode % 1000 <= 9 && kind != kUnitChest;
  }
  bool countExcluded = false;
  std::int32_t itemCode = 0;
  // Its room sends it home when it strays, unless it stays in place; a
  // pulling shot draws it when it has the pull flag.
  bool stayInPlace = false, pullable = true;
  // The units a triggered unit sets off in turn (not owned), the times they
  // were set off for, and the trigger's speed and done flags.
  std::vector<sUnit*> links;
  std::vector<double> triggerTimes;
  bool fastTrigger = false, triggered = false;
  // The campaign item the unit stands for (its drops in a campaign level).
  std::int32_t campaignItem = 0;
  // The unit's own drops, handed out by its kill in place of a roll where its
  // kind says so (none by default).
  std::vector<std::int32_t> presetDrops;
  // By the unit type until a constructor stores the flag; a stored flag can
  // be cleared later (the world may then end the unit).
  bool isFlaggedKind() const;
  void storeFlaggedKind(bool on) { storedFlaggedKind = on ? 1 : 0; }
  std::int8_t storedFlaggedKind = -1;

  // Sight and floor tests from the eye point.
  bool rayClear(float ax, float ay, float bx, float by) const;
  bool canSee(float px, float py) const;
  bool canSeeWide(float px, float py) const;
  bool noFloorBetween(float px, float py) const;

  void pushTrail(std::uint32_t key, double time, float px, float py);
  void followTrail(double now);
  void placeAtNewestSample();
  void restampTrail(double time);
  bool updateCommon(double now);
  void drawCommon();
  bool applyDeathFade(double now);
  void clearDeathFade();
  void drawIce();
  void drawOverlay();
  bool isThawing() const;
  void setVariant(int type);
  int rollDropsB(const DropBonus& bonus) const;
  int rollDrops(const DropBonus& bonus) const;
  bool isRareDropper() const;

  // A glide from one point to another over a time (game clock).
  b2Vec2 glideStart{0, 0}, glideTarget{0, 0};
  double moveStart = 0, moveDuration = 0;
  // Moves the body along its glide for the current game clock; a glide
  // without a duration ends at once.
  void glideStep();
  // Lays the glide along the stored pull points for the current status's time.
  void glideAlongPull();
  // Stores the fall direction and sets the body's gravity scale to match.
  void setFallDirection(bool reverse);

  std::int32_t team = 6;                   // 6 for enemies (their shots hurt players); players have their own
  float facing = 0;                        // 0 facing left (the way the art faces), pi facing right
  float handAnchorX = 0, handAnchorY = 0;  // players: the hand's offset from the body, facing left
  std::int64_t maxHp = 0, hp = 0, shield = 0;
  // What the unit counts for in the boss tally while it can be fought (0 while it cannot).
  std::int64_t tallyValue = 0;
  bool active = true;
  std::int64_t attackPower = 0;
  std::int32_t attackFlags = 0, attackVariant = 0;
  std::int64_t energy = 0, maxEnergy = 0;
  double actionInterval = 0, secondInterval = 0, nextActionTime = 0;
  // The plan a unit's think leaves for its act, which carries it out and
  // clears it (0: none).
  std::int32_t pendingAction = 0;
  double baseSpeed = 500.0;
  double lastHitTime[4] = {};
  std::int32_t slotLevel[4] = {}, slotMark[4] = {};
  std::int32_t shownDamage = 0;
  bool hitShown = false;  // the last applyHit showed an amount (a hit that lands, not one warded off)
  double energyFullTime = 0;
  double firstTimer = 333.0;
  double stateTime = 0;
  // When the unit last steered; classes that steer on a timer keep it here.
  double lastMoveTime = 0;
  std::int32_t stateId = 0;
  std::int32_t lastDamageKind = 0;
  std::int32_t bigHits = 0;
  std::int32_t character = 6;
  std::int32_t unitNumber = 0, secondNumber = 0;
  std::int32_t frozenBy = -1;
  std::int32_t unitRank = 0;  // 0 ordinary, 1 the peer's, 2 miniboss, 3 boss, 4 freeze block centred
  double flashUntil = -5000;
  bool centredOrigin = false;
  std::unique_ptr<Mesh> healthBar;
  std::int32_t status = 0;
  double statusDuration = 0, statusStart = 0;
  double speedFactor = 1.0;
  bool invulnerable = false, event154Seen = false, hitOnce = false, fixedDamage = false, armour = false,
       limitDrops = false;
  float damageReduction = 0;
  std::int32_t knockOutSound = 229;
  std::int32_t hitEvents = 0;
  bool gravityFlipped = false;
  std::int32_t variant = 0;
  std::int16_t kindWord = 0;  // also the stage value a resync counts attached units by
  float kindValue = 0;
  bool resyncMarked = false;  // an attached unit a resync has counted
  std::int32_t dropSeed = 0;
  std::map<std::int32_t, float> damageMultipliers;
  std::int32_t syncPending = 0;
  bool boosted = false;
  static constexpr std::int32_t kIntroNotStarted = 0, kIntroRunning = 1, kIntroDone = 2;
  std::int32_t introState = kIntroNotStarted;
  bool hitOnceBonus = false;
  float gravitySetting = -1;
  bool dropOnHit = false, overhealToEnergy = false, energyOnHit = false, doubleDamageTaken = false,
       damageLowersMaxHp = false, guarding = false, timerBoost = false, energyFromCurrency = false,
       fastMove = false, dodgeChance = false, characterDamageTaken = false;
  bool noDrop = false, noDrop2 = false;
  // The room draws the unit with the behind (late) pass; its hit flash lasts
  // the base duration (twice with the double flag; a fifth but for bosses).
  bool lateDraw = false;
  double flashBaseDuration = 500;
  bool doubleFlash = false;
  std::int32_t afterglowCount = 0;
  double afterglowStart = 0;
  bool restored = false;  // set when a pull releases the unit
  // Numbers a new unit and sets the defaults both constructors share.
  void numberUnit();
  // Kept by the enemy classes.
  bool killRequest = false, persistsAtZero = false, noReward = false;
  std::int32_t summonKind = 0, summonOwner = 0;
  std::int32_t chestKind = 0;
  bool localUnit = false;    // driven on this machine in co-op
  b2Vec2 aimOffset{0, 0};    // the muzzle point, from the unit's position
  b2Vec2 targetPoint{0, 0};  // the point some shots are aimed down at
  bool waiting = false;      // placed but not shown yet
  // Before it the unit neither steps nor hurts by touch; a unit that arrives
  // in its room with none of its own (still below 0) gets the arrival flash.
  double spawnTime = -5000;
  bool started = false;
  bool sharedSoundRequest = false;
  float smokeSize = 0;
  std::vector<b2Vec2> pointList;
  std::int32_t childCount = 0;
  std::vector<std::int32_t> childValues;
  // A bat's ears; the sound geyser's alert is its triggered flag.
  bool noiseFlag = false, noiseDeaf = false;
  b2Vec2 noiseOffset{0, 0};
  bool shatterRequest = false;
  // A unit let out by another (an orb and its spawner): the releaser, and on
  // the releaser the unit it let out last and when that one went away.
  sUnit* partnerRef = nullptr;
  sUnit* targetRef = nullptr;
  double lastReleaseTime = 0;
  // Waiting to appear, or its spawn time lies ahead.
  bool isWaiting() const;
  // Starts the unit at `time`; one that starts later waits unseen, its body
  // switched off, until the unit step wakes it.
  void waitUntil(double time);
  std::vector<int> slotItems;
  b2Vec2 pullFrom{0, 0}, pullTo{0, 0};

  std::unique_ptr<spineDraw::GameDrawable> overlayDrawable, iceDrawable;
  bool shatterDone = false;
  double freezeStart = 0, freezeEnd = 0;
  b2Body* freezeBody = nullptr;
  std::int32_t sizeClass = 0;
  float trailAngle = 0;
  std::int32_t staleSamples = 0;
  std::deque<TrailSample> trail;  // newest first
  // The sequence number and time of the co-op message being read.
  static inline std::uint32_t syncKey = 0;
  static inline double syncTime = 0;
};
