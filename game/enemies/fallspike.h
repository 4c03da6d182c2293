// A spike hanging from the ceiling that drops when a player comes under
// it: a thin sensor column below it (its beam) waits for a player; once set
// off it falls straight down at constant speed and shatters on whatever
// stops it, and is gone on its next draw.
#pragma once
#include <string>
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Fallspike : public EnemyUnit {
 public:
  // dropDistance: the beam's length below the spike, 15 for 0.
  Fallspike(float x, float y, float w, float h, float placementValue, std::int16_t level,
            double dropDistance);
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  int onSwitch(int channel) override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing

  SyncShape syncShape() const override { return SyncShape::Named; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 1; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // The beam's lower end from where the spike stands now.
  void storeHome();
  // Ends the fall: the spike is spent, plays its shattering and meets
  // nothing any more.
  void land();
  // Makes the beam fixture again from the spike down to its home.
  void buildBeam();
  // Whether a fixture has touched the spike since it began to fall (the
  // ceiling it hung from): such a contact does not end the fall.
  bool touchedAtFall(const b2Fixture* f) const;

  float dropDistance = 15;
  bool falling = false;
  std::int32_t fallEvent = 0;  // the fall started and has not been sent yet
  std::vector<const b2Fixture*> fallContacts;
};
