// The level rules' part that concerns the room hazards and switches: strikes
// on activators, shots on activators and bolt posts, and the peers' strike
// and prototype-offer lines.
#pragma once
#include <cstdint>

class sObj;
class sPlayer;

// A strike on an activator (type 121) that it takes: its room's group
// signal and the co-op line "sact %4.4f %4.4f %d %d" (x, y, value, orb flag).
void strikeActivator(sObj* object);
// Shots that touch an activator's solid part end and strike it; shots of
// kinds 160 and 207 turn off the bolt posts they touch; shots at a mirror
// are mirrored, or end and turn it (the turning kinds). Runs before the
// bullets' own contacts, which would end them at the activator first.
void runHazardShots();
// How long a player's attack on a faith block reveals the faith blocks.
inline constexpr double kFaithRevealMs = 5000;
// A player's attack under way: an activator its weapon hitboxes reach is
// struck; a faith block reached starts the faith reveal and, with the
// player's faith value set, turns the room's faith group. Once per attack.
void attackObjectRule(sPlayer& player);
// A player's body sensor at a mirror's use zone: the mirror is touched, and
// a local player's use press asks it to turn.
void touchReflector(sPlayer& player, sObj& mirror);
// The cloud auras the player's body sensor touches: each is touched, and
// the player's own rule may grant an air jump for each.
void touchCloudAuras(sPlayer& player);
// A peer's "sact": the strike of the room at the point (none: ignored).
void receiveActivatorStrike(float x, float y, std::int32_t value, bool orb);
// A peer's "protosyn" (first item, second item, bonus kind, difference).
void receiveProtoSync(std::int32_t first, std::int32_t second, std::int32_t bonusKind,
                      std::int32_t difference);
