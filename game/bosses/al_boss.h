// The flying bat boss: chases its target through the air between pauses and
// plays a two-step special; it flies through the level's terrain.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/bat.h"

class AlBoss : public Bat {
 public:
  // The spawner's arguments; the body is always 4 x 4.
  AlBoss(int type, float x, float y, float w, float h, std::vector<double> args);

  void draw(double clock, int flag) override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  bool startIntro() override;
  bool introFinished() override;

  // Pending actions: 0 chasing, 1 lunge toggle, 2 special, 3 recovery.
  enum : std::int32_t { kChase = 0, kLungeToggle = 1, kSpecial = 2, kRecover = 3 };
  // Animation states of its drawable.
  enum : int { kIdle = 1, kBlink = 8, kTell = 10, kSpecialState = 24, kIntro = 28 };

  int bossLevel = 0;
  float chaseSpeed = 0;
  bool specialPending = false, specialRunning = false, lungeFlag = false;
  double lastLungeTime = 0;
  // The peer's playback speed: 1 fast, 2 normal; cleared once written.
  std::int32_t speedCode = 0;

 private:
  // Plays a track-0 state and remembers it; without a drawable it dies.
  void showState(int state);
};
