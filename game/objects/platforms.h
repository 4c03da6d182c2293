// The level's moving platforms and belts, built by the room population from
// their spawn entries: arrow (134), linear (183), gear (126), pendulum
// (127) and log (128) platforms, the belt (188) and the laser platform
// (136). Their motion is a function of the game clock, so co-op peers with
// one clock see the same platforms without lines of their own. Every
// constructor takes its class's own words, the spawn flags and the entry by
// value, of which it keeps a copy, and builds its bodies in the level's world.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/objects/moving_platform.h"
#include "game/render/drawable.h"
#include "game/world/contact_listener.h"

// Waits until a player stands on it, shakes, travels its arrow's way for
// 2.5 s (ramping up over the first 0.5 s), vanishes, and comes back to its
// start once nothing is in the way.
class ArrowPlatform : public MovingPlatform {
 public:
  ArrowPlatform(std::int32_t spawnFlags, SpawnEntry entry);
  void draw(double clock, int flag) override;
  void setup() override {
    resetToStart();
    appear();
  }
  void tick(Room* room);
  void resetToStart();
  void appear();
  void vanish();
  void playArrow(const std::string& name);
  // Where it is drawn and its sounds play.
  b2Vec2 visualPoint() const;
  // The waiting and the level rules' probe box above its bottom edge.
  bool somethingInTheWay() const;

  enum { kIdle = 0, kStepping = 1, kMoving = 2, kVanished = 3, kWaiting = 4 };
  SpawnEntry spawn;
  static constexpr double stepDelay = 100;
  static constexpr double travelTime = 2500;
  static constexpr double vanishTime = 1500;
  static constexpr double rampTime = 500;
  static constexpr double reappearDelay = 500;
  static constexpr float speed = 8;
  static inline const b2Vec2 home{0, 0};
  static inline const b2Vec2 startOffset{0, 2};
  float centreX = 0, bottom = 999999;
  double moveStart = 0, deadline = 0;
  std::int32_t directionAngle = 0;
  std::string directionWord;
  std::unique_ptr<spineDraw::GameDrawable> arrow;
};

// Shuttles between its spawn place and a point `distance` to the right or
// left: out, wait, back, wait, in cycles of 2P + 2W aligned on the clock.
class LinearPlatform : public MovingPlatform, public SidewaysMover {
 public:
  // Spawn flags 0 (kind 64), 0x40000000 one-way (65) or 0x20 (66).
  LinearPlatform(std::int32_t spawnFlags, SpawnEntry entry);
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  int onSwitch(int channel) override;
  void tick(Room* room);
  // Back to the spawn place, cycle alignment forgotten (also when the room is left).
  void resetToStart();
  bool isMovingRight() const override { return (movesRight && state == 1) || (!movesRight && state == 3); }
  bool isMovingLeft() const override { return (!movesRight && state == 1) || (movesRight && state == 3); }
  int phase() const { return state; }  // 4 not started, 1 out, 2 waiting, 3 back

  SpawnEntry spawn;
  double travelTime = 0, waitTime = 0;
  bool movesRight = false;
  float distance = 0;
  static inline const b2Vec2 startPosition{0, 0};
  b2Vec2 endPosition{0, 0};
  float lowestX = 0, highestX = 0;
  std::int32_t widthTiles = 0;
  bool started = false;
  double previousCycleTime = 0;
  double cycleStart = 0;
  std::unique_ptr<spineDraw::GameDrawable> leftEnd, rightEnd;

 private:
  void playEnds(int right, int left);
};

// A static conveyor strip; the level rules give a player on it a ground
// speed of 3.0 x its speed to its side.
class Belt : public sObj {
 public:
  // Direction 0 left (spawn flags 0x100), 1 right (0x200).
  Belt(std::uint8_t direction, std::int32_t spawnFlags, SpawnEntry entry);
  void draw(double clock, int flag) override;
  void setup() override { startSwitchedOff(*this); }
  int onSwitch(int channel) override { return switchOnChannel(*this, channel); }
  std::string animName(const std::string& suffix) const {
    return (direction ? "rightbelt" : "leftbelt") + suffix;
  }

  SpawnEntry spawn;
  std::uint8_t direction = 0;
  float speed = 1.0f;
  b2Vec2 spawnPosition{0, 0};
  std::int32_t widthTiles = 0;
  std::unique_ptr<spineDraw::GameDrawable> leftEnd, rightEnd;
};

// The piece, connector and wheel drawables that gear and pendulum platforms
// share: a hazard's piece from its own sheet, a platform's from the gear
// sheet, drawn `platformOffsetY` higher.
struct WheelArt {
  std::unique_ptr<spineDraw::GameDrawable> piece, connector, wheel;
};
WheelArt makeWheelArt(bool hazard, int hazardFx, const char* hazardState, float platformOffsetY);

// A wheel with up to four level platforms on arms of 6 units, turning with
// the clock and optionally travelling a straight track; the hazard variant
// (spawn flags 0x1000000) swings spiked sensor pieces.
class GearPlatform : public MovingPlatform {
 public:
  GearPlatform(bool clockwise, std::int32_t spawnFlags, SpawnEntry entry);
  ~GearPlatform() override;
  void draw(double clock, int flag) override;
  void setup() override { startSwitchedOff(*this); }
  int onSwitch(int channel) override { return switchOnChannel(*this, channel); }
  b2Body* getBody() const override;
  void tick();
  b2Body* pieceBody(int k) const { return k == 0 ? body : arms[static_cast<std::size_t>(k - 1)]; }
  float rotationAngle() const { return angleNow; }

  SpawnEntry spawn;
  bool clockwise = false, drawPass = true;
  b2Vec2 startPoint{0, 0}, endPoint{0, 0}, centre{0, 0}, lastCentre{0, 0};
  std::int32_t platformMask = 0;
  std::array<bool, 4> piecePresent{};
  bool hazard = false, stationary = false;
  float travelDistance = 0, travelTime = 0, rotationPeriod = 0;
  bool directionSign = true, vertical = false, anchored = false;
  std::int32_t travelState = 4;
  bool moveSoundIdle = true;
  std::int32_t moveSound = 0, rotationSound = 0;
  double lastPhase = 0;
  std::unique_ptr<spineDraw::GameDrawable> wheel, connector;
  std::array<b2Body*, 3> arms{};
  static constexpr float armLength = 6.0f;
  std::array<b2Vec2, 4> previousPiece{};

 private:
  float angleNow = 0;
  void travel(double clock, bool anchoring);
};

// A platform (or spiked ball, spawn flags 0x1000000) hanging from a pivot
// and swinging between two ends with 250 ms rests; a player standing on it
// has the camera held at the pivot's height.
class PendulumPlatform : public MovingPlatform {
 public:
  PendulumPlatform(std::int32_t spawnFlags, SpawnEntry entry);
  void draw(double clock, int flag) override;
  void setup() override { startSwitchedOff(*this); }
  int onSwitch(int channel) override { return switchOnChannel(*this, channel); }
  b2Vec2 cameraLockAnchor() const override { return {pivot.x, pivot.y - 3}; }
  b2Vec2 cameraLockRange() const override { return wideSwing ? b2Vec2(12, 8) : b2Vec2(8, 8); }
  void tick();
  // The swing angle at a clock (180: straight down).
  double swingAngle(double clock) const;

  SpawnEntry spawn;
  bool movesRightFirst = false;
  b2Vec2 pivot{0, 0};
  bool hazard = false, wideSwing = true, drawPass = true;
  bool swingSoundIdle = true;
  std::int32_t swingSound = 0;
  double quarterTime = 2000;
  float armLength = 8;
  std::unique_ptr<spineDraw::GameDrawable> wheel, connector;
};

// A chute of 4 to 12 logs falling one after another at a steady speed
// through a visible stretch, each coming back to the top.
class LogPlatform : public MovingPlatform {
 public:
  // `randomBit` is the population's random bit, which the chute does not use.
  LogPlatform(int randomBit, std::int32_t spawnFlags, SpawnEntry entry);
  ~LogPlatform() override;
  void draw(double clock, int flag) override;
  void setup() override { startSwitchedOff(*this); }
  int onSwitch(int channel) override { return switchOnChannel(*this, channel); }
  // Returns the fixture players are to be pushed out of; none.
  b2Fixture* tick();
  b2Body* logBody(int k) const { return k == 0 ? body : logs[static_cast<std::size_t>(k - 1)]; }
  float cycleTime() const { return static_cast<float>(logCount) * logInterval; }
  float hiddenTime() const;

  SpawnEntry spawn;
  std::int32_t columnWidth = 0, markerWidth = 0;
  b2Vec2 top{0, 0}, markerAnchor{0, 0};
  float fallSpeed = 5, fallLength = 18, logInterval = 2000;
  bool anchored = false;
  std::int32_t logCount = 4;
  bool drawPass = true;
  std::unique_ptr<spineDraw::GameDrawable> leftPiece, rightPiece;
  std::array<std::unique_ptr<spineDraw::GameDrawable>, 6> markers;
  std::array<b2Body*, 11> logs{};
  static constexpr float ringRadius = 6.0f;
  std::array<b2Vec2, 12> previousLog{};
};

// A beam between two emitters, on and off on a timetable; solid while on
// and for 250 ms after it goes off.
class LaserPlatform : public sObj {
 public:
  LaserPlatform(std::int32_t spawnFlags, SpawnEntry entry);
  void draw(double clock, int flag) override;
  void setup() override;
  void tick();
  void setBeamState(bool on, bool idle);
  void playEmitterState(const std::string& state);
  bool vertical() const { return orientation == 90; }

  // How long the beam lingers, ms.
  static constexpr double kLingerTime = 250;
  std::int32_t orientation = 0;
  float length = 0;
  double offTime = 0, onTime = 0, startDelay = 0;
  std::unique_ptr<spineDraw::GameDrawable> endEmitter;
  std::vector<std::unique_ptr<spineDraw::GameDrawable>> segments;
  b2Vec2 farEnd{0, 0}, direction{1, 0};
  SpawnEntry spawn;
  std::int32_t beamState = 0;
  b2Vec2 drawOffset{0, 0};
  double phaseOrigin = 0;
  bool lingerPending = false;
};

// A row of tiles that rises a fixed height when a player stands on it (or,
// in strike mode, when its strike channel is struck), waits at the top and
// sinks back, carrying its riders (object type 124).
class WindLauncher : public MovingPlatform {
 public:
  WindLauncher(std::uint32_t flagWord, const SpawnEntry& entry);
  ~WindLauncher() override;
  void draw(double clock, int flag) override;
  void setup() override { onSwitch(0); }
  int onSwitch(int channel) override { return switchOnChannel(*this, channel); }
  // The step of a frame at the game clock.
  void tick();
  // The named set, when the channel is its strike channel and it idles.
  void onStrike(std::int32_t channel, const std::string& name);
  // Plays prefix + set + "middle" / "left" / "right" on the three tiles.
  void playSet(const std::string& set);

  SpawnEntry spawn;
  static constexpr int kLaunchIdle = 0, kLaunchAscending = 1, kLaunchAtTop = 2, kLaunchSinking = 3;
  int launchState = 0;  // 0 idle, 1 ascending, 2 at the top, 3 sinking
  b2Vec2 start{0, 0}, top{0, 0};
  float rise = 5;
  std::int32_t widthTiles = 0;
  double stateTime = 0;
  bool strikeMode = false;
  std::int32_t strikeChannel = 999;
  bool strikeTrigger = false, steppedOn = false;
  b2Vec2 step{0, 0};
  std::unique_ptr<spineDraw::GameDrawable> leftEnd, rightEnd;
  b2Vec2 lastShake{0, 0};  // the tiles' shake of the last draw
};

// A platform that its wind vent throws up once a period and that falls back
// onto the vent in a ballistic arc (object type 192).
class WindPlat : public sObj {
 public:
  WindPlat(std::uint32_t flagWord, const SpawnEntry& entry);
  ~WindPlat() override;
  // The vent and the platform on alternate calls.
  void draw(double clock, int flag) override;
  void setup() override;
  int onSwitch(int channel) override;
  // 0 nothing, 1 launched, 2 landed (the room plays their sounds).
  virtual int tick();
  // Back on its vent (the room is left).
  void reset();

  SpawnEntry spawn;
  std::int32_t widthTiles = 0, heightTiles = 0;
  float speed = 0;
  b2Vec2 home{0, 0};
  double lastTime = 0, period = 2000, phase = 0;
  bool drawVent = true, playerWasOn = false;
  double standTime = 0;
  float bob = 0;
  int sizeClass = 2;
  bool inFlight = false;
  b2Body* shadowBody = nullptr;
  std::unique_ptr<spineDraw::GameDrawable> platformDrawable;
  // Its riders' events carry this key, which no moving platform has: its
  // body moves them (it flies by velocity), so nothing fills their move.
  static constexpr std::int32_t kRiderKey = -1;

 private:
  // The picture of this call: the vent or the platform.
  void drawPicture(double clock);
};

// The climbing wind streaks over a room whose chunk uses upward wind
// (object type 125).
class Upwind : public sObj {
 public:
  // Without a room its area is empty.
  explicit Upwind(Room* room);
  ~Upwind() override;
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  void update(double clock) override;
  float left = 0, bottom = 0, right = 0, top = 0;
  std::vector<b2Vec2> streaks;
  static constexpr double spawnInterval = 250;
  double lastSpawn = 0;
};
