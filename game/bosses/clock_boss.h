// The clock boss: up to four clock-faced turrets fixed in the arena that
// take turns in one rhythm; the fewer remain, the denser each one's attack.
// A clock at 0 hit points stays as a sparking broken clock.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/world/world_object.h"

class BossClock : public sUnit {
 public:
  // `number` is the placement's integer; the clocks number themselves anew
  // by height as each one joins.
  BossClock(float x, float y, float w, float h, std::int32_t number);
  ~BossClock() override;

  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  void onSyncApplied(int, int) override {}                               // nothing follows a sync
  void onEvent(int) override {}                                          // no event changes it
  bool startIntro() override;
  bool introFinished() override;

  // The clock broken last; an unbroken clock, when the list reaches one first.
  static BossClock* findMostRecent();
  // The current and maximum hit points of the clocks, by number.
  static void collectHealth(std::vector<double>& current, std::vector<double>& maximum);
  static int livingCount();
  // 9999 with none alive.
  static int lowestLivingNumber();
  // The living clock at position r, counting only living clocks.
  static BossClock* atLivingPosition(int r);
  // The level's clocks, sorted by number; the level clear empties it.
  static inline std::vector<BossClock*> instances;

  // Plays a named state on a drawable: the eyes' names carry the clock's
  // number, a broken clock's names are the broken ones.
  void playNamed(spineDraw::GameDrawable* d, const std::string& name);

  bool alive() const { return hp > 0; }

  int number = 0;
  std::string numberText = "1";
  bool broken = false;
  double brokenTime = 0;
  int patternCounter = 999;
  double beatPeriod = 2000, lastBeat = 0;
  int issued = 0;
  // The unit's pending action: a beat's pattern (1-5, the tell), or the
  // delayed code the tell leaves (the volley itself).
  enum : std::int32_t { kNoAction = 0 };
  std::int32_t delayedCode = 0;
  b2Vec2 rememberedTarget{0, 0};
  std::unique_ptr<spineDraw::GameDrawable> eyes, sparks;
  b2Vec2 sparkOffset{0, 0};
  double lastSparkTime = 0;
  bool shootExitSound = false;
  std::int32_t syncValues[3] = {};

 private:
  void conduct(double now);
  void fire(int kind, b2Vec2 v, double now);
};
