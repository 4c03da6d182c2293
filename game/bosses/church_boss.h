// The church boss: a floating figure that cycles through a scythe throw and
// dash, a void-orb summon, twin lasers and projectile fans; at 55 % health
// it escapes and the arena's three windows fight in turn, and when all are
// broken it slams back down and fights on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

class BossChurchGlass;
class Room;

// Raised for one frame when the boss catches its scythe: the world update
// then ends every flying scythe.
inline bool scytheRemovalSignal = false;
// Steps the arena's backdrop windows to their next look; the level passes
// that own the backdrop set it.
inline void (*advanceArenaWindows)(Room& room) = nullptr;

class BossChurch : public PlacedUnit {
 public:
  // The spawner's arguments; the spawner gives the size 3 x 3.
  BossChurch(int type, float x, float y, float w, float h, std::vector<double> args);
  ~BossChurch() override;

  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float, float, double) override { return 0; }  // takes no actions
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void onEvent(int) override {}  // no event changes it
  void beginDeath() override;
  bool startIntro() override;
  bool introFinished() override;

  // Attack states.
  enum : int { kStart = 0, kDash = 2, kThrow = 3, kSummon = 4, kLaser = 5, kFan = 6 };
  enum : int { kRed = 0, kBlue = 1, kGreen = 2 };

  // Sets the mask bits of every fixture to those of a boss that can be hit
  // (on) or to none.
  void setFixtureMaskOn(bool on);
  // The living windows of the arena.
  void refreshWindows();
  // The arena's boss point, else its room's centre; the boss's own position
  // without a room.
  // The arena room's centre; none when the boss stands in no room.
  std::optional<b2Vec2> arenaPoint() const;
  void chooseNextState();

  int attackState = kStart, nextState = kFan, previousState = kStart;
  bool stateChanged = true, entered = false, secondLaser = false;
  // One-time steps of the running state.
  bool stepA = false, stepB = false;
  b2Vec2 throwDirection{0, 0};
  int attacksSinceThrow = 0, throwLimit = 2;
  int volleys = 0, volleyLimit = 3;
  bool escaped = false, glassPhase = false, slamFlying = false;
  bool windowGone[3] = {};
  bool scythePower = false, fanPower = false, orbPower = false;
  int lastColour = kRed;
  std::vector<BossChurchGlass*> windows;
  // Where the escape began: the windows are looked for in that room while
  // the boss is away.
  b2Vec2 escapePoint{0, 0};
  bool& secondDraw = syncFlagB;  // the state line's second draw flag
  float drawScale = 1;
  // Sent once with the next sync line.
  std::int32_t slamStartEvent = 0, reservedEvent = 0, slamEvent = 0, slamScale = 0, scytheCatchEvent = 0;

 private:
  Room* arenaRoom() const;
  void shatterBurst();
  bool wallAhead(double now) const;
  void escape(double now);
  void glassStep(double now);
  void startSlam(double now);
  void land();
  void runState(float tx, float ty, double now);
  void fire(int kind, b2Vec2 direction, float degrees, float speed, double now);
  void setScale(float s);
};
