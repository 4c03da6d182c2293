// What the co-op command handlers reach of the game. The handlers sit below
// the object model, so they see players, units and shots through these
// views; the frame binds them to the game's own objects. While nothing is
// bound (netWorld null) a handler reads its line and changes nothing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Bounds of the values a peer sends that index the game's tables; a line
// with a value outside them is dropped and logged.
inline constexpr int kNetCharacterLimit = 7;  // characters 0-5, 6 none
inline constexpr int kNetItemLimit = 512;     // item and weapon ids
inline constexpr int kNetAnimationLimit = 4096;
inline constexpr int kNetShotKindLimit = 1024;
inline constexpr int kNetPartAnimationNameMax = 64;

// A player, local or the copy of a peer's.
class NetPlayer {
 public:
  virtual ~NetPlayer() = default;
  virtual int number() const = 0;
  virtual void setNumber(int number) = 0;
  virtual std::uint64_t userId() const = 0;
  virtual bool isLocal() const = 0;
  virtual int character() const = 0;
  virtual void setCharacter(int character) = 0;
  virtual void rebuildDrawables() = 0;

  // Motion: trail points, the position of the object and of its body.
  virtual void pushTrail(std::uint32_t key, double time, float x, float y) = 0;
  virtual void resetMotion() = 0;
  virtual std::pair<float, float> position() const = 0;
  virtual std::pair<float, float> bodyPosition() const = 0;
  virtual std::pair<float, float> eyePosition() const = 0;  // the body's point raised by the eye height
  // Places the physics body, angle 0; the second form raises it by `height` over (x, y).
  virtual void placeBody(float x, float y) = 0;
  virtual void placeBodyAbove(float x, float y, float height) = 0;

  // Facing angle pi (left) or 0.
  virtual void setFacingLeft(bool left) = 0;
  // Plays the five part animation names (only a character-1 player has parts).
  virtual void playPartAnimations(const std::array<std::string, 5>& names) = 0;
  // The animation index playing on a track of the drawable, 0 without one.
  virtual int trackAnimation(int track) const = 0;
  virtual void setAnimationState(int animation) = 0;
  virtual int actionAnimation() const = 0;
  virtual void setActionAnimation(int animation) = 0;
  // Plays an animation index on the drawable, when it has one.
  virtual void playAnimationIndex(int animation) = 0;
  // Sets the attack flag and the attack event flag.
  virtual void setAttackEvent() = 0;
  virtual void setAttackLevel(int level) = 0;
  virtual void setMoveFlag() = 0;
  virtual void setTimer(int key, double time) = 0;
  virtual void startDashShield() = 0;
  virtual void endDashShield() = 0;
  virtual void setActionValue(int value) = 0;
  virtual bool specialState() const = 0;
  virtual void setSpecialState(bool on) = 0;
  virtual void setSpecialStateStart(double time) = 0;

  // Stats, in thousandths.
  virtual std::int64_t hp() const = 0;
  virtual void setHp(std::int64_t hp) = 0;  // capped at the maximum
  virtual std::int64_t energy() const = 0;
  virtual void setEnergy(std::int64_t energy) = 0;
  virtual std::int64_t maxEnergy() const = 0;
  virtual void setMaxHpRaw(std::int64_t maxHp) = 0;
  virtual void setMaxEnergy(std::int64_t maxEnergy) = 0;  // both cap their current value
  virtual void setArmour(std::int64_t armour) = 0;
  // A drop of hit points shows: the hit time and a cleared hit-reset flag.
  virtual void showHit(double time) = 0;
  virtual void setFirstWeaponSlot(int weapon) = 0;
  virtual void setPowerSlots(int a, int b, int c) = 0;

  // Character change.
  virtual bool characterChanging() const = 0;
  virtual void teleportOut() = 0;
  virtual void startCharacterChange(double time) = 0;

  // Damage and death.
  virtual void setKilled() = 0;
  virtual int statusCode() const = 0;
  // Applies a hit; the report text it gives back.
  virtual std::string applyHit(std::int64_t amount, bool takeHp, bool react, bool report) = 0;
  virtual int lastHitAmount() const = 0;
  // The piece id of the room the player is in, -1 outside rooms.
  virtual int roomPieceId() const = 0;
};

// A unit of a room's unit list.
class NetUnit {
 public:
  virtual ~NetUnit() = default;
  virtual int unitId() const = 0;
  // Reads the rest of a state line after the unit id.
  virtual void readSync(const std::string& fields) = 0;
  virtual bool isActive() const = 0;
  virtual void setKilled() = 0;
  virtual std::string applyHit(std::int64_t amount, bool takeHp, bool react, bool report) = 0;
  virtual int typeId() const = 0;
  virtual int variant() const = 0;
  // Grows a vine (a Spirit's); other units ignore it.
  virtual void spawnVine(float x, float y, bool right) = 0;
};

// A projectile of the player bullets list.
class NetShot {
 public:
  virtual ~NetShot() = default;
  virtual int unitId() const = 0;
  virtual int ownerIndex() const = 0;
  virtual void die(int deathKind) = 0;
  virtual void impact() = 0;
  virtual void stop() = 0;  // velocity (0, 0)
};

// A projectile the peer made, as the world is to build its copy: the sent
// fields and what the kind rules decided about them.
struct NetShotSpawn {
  bool playerShot = true;  // "ap" (player bullets list) or "ae" (enemy bullets list)
  NetPlayer* ownerPlayer = nullptr;
  NetUnit* ownerUnit = nullptr;
  NetUnit* targetUnit = nullptr;      // "ap": entered in the bullet target table
  NetPlayer* targetPlayer = nullptr;  // "ae": entered in the bullet target table
  int ownerIndex = -1;                // the owner's player number or unit id
  float x = 0, y = 0, vx = 0, vy = 0;
  int kind = 0;
  double angle = 0;
  int attackSerial = 0;
  int creationValue = 0;
  int unitId = 0;
  bool held = false, secondHold = false;
  int holdMs = 0;
  bool powerLevel = false;  // applyPowerLevel(999)
  bool damage = true;       // the copy's hits take hit points
  // Kind 175 as a tornado shot, 227 a clock laser, 262 a cloud platform.
  bool specialFlag = false;  // the tornado's and the cloud platform's flag argument
  // Angle: the sent angle (unless a tornado child, which always takes it),
  // or facing the velocity.
  bool sentAngle = false;
  bool aimForward = false;          // "ae" 175 with A0 0: aim(1.0, 0)
  bool keepAngle = false;           // "ae" 175 with A0 not 0
  bool clockLaserAngle = false;     // "ae" 227: ClockLaser::setAngle
  bool directionModifiers = false;  // kind 152
  bool aimAtHive = false;           // kinds 151, 170, 174 of "ap"
  bool zapBurst = false;            // "ap" 162: effect and sound 255
  bool flipX = false;
  bool renderFlag = false;
  // "ae" 277 and 278: lifetime and parameters; 279 impacted; 262 its second body follows.
  bool timed = false;
  int lifetimeMs = 0;
  float parameter = 0, parameterX = 0, parameterY = 0;
  bool impacted = false;
  bool syncAttachedBody = false;
};

class NetWorld {
 public:
  virtual ~NetWorld() = default;
  // The players list of the game, in list order.
  virtual std::vector<NetPlayer*> players() = 0;
  virtual NetPlayer* localPlayer() = 0;
  // Every room's unit list in order: the first unit with the id, or null.
  virtual NetUnit* findUnitById(int unitId) = 0;
  // Rebuilds the player HUD when it has been built.
  virtual void rebuildHud() = 0;
  // The run's two counters (both copies of each) and its reroll count.
  virtual void setRunCounters(int counterA, int counterB, int rerolls) = 0;
  virtual void spendCurrency(int amount) = 0;
  // Shows the text of `textId` as the notice.
  virtual void showNotice(int textId) = 0;
  virtual void addEffect(int fxId, float x, float y, NetPlayer* forPlayer) = 0;

  virtual void spawnShot(const NetShotSpawn& spawn) = 0;
  // The player bullets list, in order.
  virtual std::vector<NetShot*> playerShots() = 0;
  virtual void addAlertPoint(float x, float y) = 0;
  virtual void addRunDamageTaken(int amount) = 0;
  virtual void setLastDamageSource(int source) = 0;
  // A floating number over the player (style 1, 1000 ms).
  virtual void addFloatingNumber(NetPlayer& player, const std::string& text) = 0;
  virtual void sendPlayerDamage(NetPlayer& player) = 0;
};

inline NetWorld* netWorld = nullptr;

// The session's part of the lines about lobby members: marks a peer's
// player as known and records a member's player base. Unset, nothing is kept.
inline void (*netAcknowledgePeer)(std::uint64_t userId) = nullptr;
inline void (*netSetPlayerBase)(std::uint64_t userId, int base) = nullptr;

// The host's clock from the latest "ps" line.
inline double netLastHostTime = 0;

// Fills the dispatcher's slots with the handlers of each command group.
void registerPlayerCommands();
void registerShotCommands();
void registerNetCommandHandlers();

// Writes a protocol warning to the log, cut to 99 characters.
void netWarn(const std::string& text);
