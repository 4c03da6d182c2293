// The glitch arc: two emitters, one at the spawn point and one a distance
// away along an axis. Each cycle both fade in, a stream of swaying arc shots
// runs from the first to the second, then both fade out and rest. It has no
// fixture of its own.
#pragma once
#include <memory>

#include "game/enemies/enemy_pattern.h"

class GlitchArc : public EnemyUnit {
 public:
  // arcAngle 0, 90, 180 or 270 degrees; amplitude of the arcs' sway.
  GlitchArc(float x, float y, float w, float h, std::int16_t level, std::int32_t arcAngle,
            std::int32_t arcDistance, std::int32_t amplitude, std::int32_t arcCount, float arcSpeed);
  void draw(double clock, int flag) override;
  void setup() override;
  std::string spawnCommand() override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing

  SyncShape syncShape() const override { return SyncShape::Named; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // How long the arc phase lasts.
  double arcPhaseLength() const;

  static constexpr double appearTime = 500;
  static constexpr double arcHoldTime = 500;
  static constexpr double restTime = 2000;
  static constexpr double endDelay = 150;
  float arcSpeed = 0;
  std::int32_t arcAngle = 0, arcDistance = 0;
  b2Vec2 endPoint{0, 0};
  float waveAmplitude = 0;
  std::int32_t arcCount = 0;
  std::unique_ptr<spineDraw::GameDrawable> endDrawable;
  std::int32_t phase = 0;  // 0 fading in, 1 sending arcs, 2 resting
  std::int32_t arcsSent = 0;
  double phaseStart = 0;  // 0: the phase has not begun
  double arcInterval = 0, travelTime = 0;
  bool endShown = false, startVisible = false, endVisible = false;
  // First and second emitter: 1 fade in, 2 fade out; sent once.
  std::int32_t syncEvent = 0, syncEvent2 = 0;

 private:
  void sendArc();
  // Whether arcs can fly at all: a positive speed along one of the four
  // axes (otherwise their timing would hold no finite numbers).
  bool arcsPossible = false;
};
