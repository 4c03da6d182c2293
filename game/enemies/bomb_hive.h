// A stationary hazard that launches one homing bomb at each player who
// comes near: the bomb rises, flies to the player, clings while it ticks
// three times, then bursts and marks the player. The hive's skins follow its
// damage; damage of kind 151 hurts it several times over.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/owned_list.h"
#include "game/enemies/enemy_pattern.h"

class Room;
class sPlayer;

// One bomb of the hive, one per player of the run.
struct HiveBomb {
  // The phases of a bomb.
  enum Phase : std::int32_t { kClimbing = 0, kHoming, kClinging, kBursting, kDropped, kSpent };
  sPlayer* player = nullptr;  // its target (not owned)
  double phaseTime = 0;       // when the current phase began
  bool launched = false;      // out of the hive
  std::unique_ptr<spineDraw::GameDrawable> drawable;
  float x = 0, y = 0;
  float vx = 0, vy = 0;  // units per second
  std::int32_t phase = kClimbing;
  bool tick1 = false, tick2 = false, tick3 = false;
};

class BombHive : public EnemyUnit {
 public:
  // room: the room that holds the spawn point (null: logged, and no player
  // is ever near); players: the run's players list, one bomb for each.
  BombHive(float x, float y, Room* room, std::int16_t level, ListView<sPlayer> players);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  // The kill pass's last call: every bomb drops.
  void stopSound() override;

  SyncShape syncShape() const override { return SyncShape::Indexed; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // The player is in the hive's room, in play, alive and free to act.
  bool eligible(const sPlayer& p, double clock) const;

  Room* room = nullptr;
  std::vector<HiveBomb> bombs;
  std::int32_t syncEventA = 0, syncEventB = 0;

 private:
  void drawBomb(HiveBomb& bomb, double clock);
};
