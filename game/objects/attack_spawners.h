// The players' attack spawners: a weapon and a charge level become shots
// (reshaped by the player's active augment items), their muzzle flash, the
// kunai volley, the Raijin bolt or the start of a melee attack; a power id
// starts a special power with its effect, sound and timer.
#pragma once
#include <cstdint>

class sPlayer;
class sBullet;

// Called for each shot that playerFire makes, before its spawn line goes out
// (the shooting code aims and powers its shots there); none by default.
inline void (*onFreshShot)(sPlayer& player, sBullet& shot) = nullptr;

// One shot of a weapon before it is fired: speed in units per second, angle
// in degrees, the bullet kind, a damage factor and a range factor (the
// bullet lives range x 500 ms).
struct ShotSpec {
  float speed;
  float angle;
  std::int32_t kind;
  float damage;
  double range;
};

// Fires `weapon` (0: the player's current weapon) at a charge level of 0 to 2.
void playerFire(sPlayer& player, int weapon, int charge);
// Starts power 43 or 181 to 187.
void playerPower(sPlayer& player, int power);
// The bullet kind fired for a shot's kind at a charge level.
int upgradeShotKind(int kind, int charge);
