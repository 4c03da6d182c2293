// The lotus arena's plants: a bulb that opens when a player comes near, and
// a rooted flower head in three sizes that turns toward its target and
// strikes; the largest lunges on a neck of bones, ringed by twenty lashes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/bosses/lotus_lash.h"
#include "game/enemies/placed_units.h"

// How often the run has entered the final zone; the level code sets it.
inline int (*finalZoneCount)() = nullptr;

class LotusSpawn : public PlacedUnit {
 public:
  LotusSpawn(int type, float x, float y, float w, float h, std::vector<double> args);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  bool open = false;
  float value = 0;
  // The pending actions.
  enum : std::int32_t { kNoAction = 0, kOpen = 1, kOpened = 2 };
};

// One of a great turret's lashes (unit type 147).
class LotusLash : public LotusLashUnit {
 public:
  LotusLash(float x, float y, float degrees);
  void draw(double clock, int flag) override;
  std::int32_t parentId = -1;  // the turret's net id
};

class LotusTurret : public PlacedUnit {
 public:
  // The spawner's arguments: 0.1, the size value (id 19 always 0).
  LotusTurret(int type, float x, float y, float w, float h, std::vector<double> args);
  ~LotusTurret() override;
  std::int16_t tier() const { return args.size() > 1 ? static_cast<std::int16_t>(args[1]) : 0; }

  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  void onSyncApplied(int first, int second) override;

  // Turns the facing angle toward the target along the shorter arc.
  void turnToward(float tx, float ty, double now);
  // Every lash learns the turret's net id.
  void shareNetId();
  void buildStrikeSensors();
  void removeStrikeSensors();

  int value = 0;
  double lastTurn = 0;
  bool aimed = false;
  bool armed = false, strikeSensors = false;
  b2Vec2 lungeDirection{0, 0}, headOffset{0, 0};
  bool lunge = false, lashWait = false, retractWait = false, retracting = false;
  double phaseTime = 0, lastStep = 0;
  std::vector<std::unique_ptr<LotusLash>> lashes;
  // The pending action, and the one-shot event of a sync line.
  enum : std::int32_t { kNoAction = 0, kStrike = 1 };
  enum : std::int32_t { kNoSyncEvent = 0, kSyncLashes = 1 };
  std::int32_t syncEvent = kNoSyncEvent;
  b2Vec2 target{0, 0};

 private:
  void show(int index);
  void rebuildBody();
};
