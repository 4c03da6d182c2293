// The player's tables that start-up builds once, its input step and the
// parts of its body and attacks that the rules above it read.
#pragma once
#include <cstdint>
#include <vector>

class Pickup;
class sBullet;
class sPlayer;
class sUnit;

// The tag kinds of the player's fixtures: its solid body, its body sensor
// (what machines, auras and hazards see), its feet, and the sensor by which
// blocks that become solid around the player push it out.
inline constexpr int kPlayerBodyFixture = 1;
inline constexpr int kPlayerSensorFixture = 2;
inline constexpr int kPlayerFeetFixture = 3;
inline constexpr int kPlayerPushFixture = 4;
// What stops the player's body and what its feet stand on: plain solids, the
// drop-through walls and the room seals (a chunk's terrain boxes are seals).
inline constexpr std::uint32_t kPlayerSolidCategories = 0x10 | 0x400 | 0x800;
// The hit of a plain attack, in thousandths (a character's default).
inline constexpr std::int64_t kPlayerAttackPower = 10000;

// Replaces the player's fixtures with the body, sensor and feet of the
// player; nothing while the physics world steps.
void buildPlayerBody(sPlayer& player);

// One hitbox of a weapon: the skeleton's bone and box names, and the box in
// front of the player that stands in for them while the drawable gives none.
struct WeaponHitbox {
  const char* bone;
  const char* box;
  float offsetX, offsetY;  // from the player's position, facing right
  float halfWidth, halfHeight;
};
void buildWeaponHitboxTables();
// The hitboxes of a character's plain attack (character 0 for unknown ones).
const std::vector<WeaponHitbox>& weaponHitboxes(int character);

// The players' input step of one frame: every local player reads its
// controls and acts on them.
void readPlayerInput();
// The actions of one player from its controls of this frame.
void handlePlayerInput(sPlayer& player);
// Fires the player's current weapon at a charge level as the shooting code
// does: a fresh press while a shot that waits for it (kinds 151, 175 and
// 177) is still out triggers those instead; otherwise the weapon's shots
// are made, turned up or down by the held direction inputs and, charged,
// powered by the charge level. The number of shots made.
int playerShooting(sPlayer& player, int charge);
// The charge level (0 to 2) that the player's held fire has built for its
// current weapon: the weapon's two charge times, by its augment.
int weaponChargeLevel(sPlayer& player);
// The movement step of one player, run by its update.
void stepPlayer(sPlayer& player, double time);
// Whether the player's feet stand on a solid fixture, and the velocity of
// what they stand on.
bool feetOnGround(const sPlayer& player, float* groundVx = nullptr, float* groundVy = nullptr);
// Hits the units the attack's hitboxes cover; the number hit.
int strikeWithWeapon(sPlayer& player);
// The slash effect of a swing that starts: one over each box the swing
// strikes, drawn in front of the world and following the player.
inline constexpr int kSwingSlashFx = 7;
void showWeaponSwing(sPlayer& player);

// The player's item code for the familiars: items 29, 30, 31, 34, 35, 37,
// 38 and 94 make a familiar of their type in the player's list (item 29
// while it has fewer than 8, item 30 again strengthens the one it has);
// items 494 and 498 raise the run's familiar rate and stop the bats' swoops.
void takeFamiliarItem(sPlayer& player, int item);
// The character's starting items (item 30 for character 1), which a
// rebuild hands out unless asked not to.
void giveStartingItems(sPlayer& player, int character);
// Undoes what an item's effect made: the newest familiar of the item's
// type goes (item 30 first gives back one strengthening).
void dropFamiliarItem(sPlayer& player, int item);
void removePickupEffect(sPlayer& player, int itemId);
// Items are not switched on or off while the player is down or changing
// character.
bool itemSwitchBlocked(const sPlayer& player);
// In the campaign (game mode 5) a taken pickup marks the campaign: one that
// carries map cell n (1 up to the slot's record count) clears that cell and
// sets the slot's item-taken flag; any other, on a level, marks the level's
// item entries of its id taken.
void markCampaignPickupTaken(const Pickup& pickup);
// Points a homing bomb at the centre of the nearest living bomb hive of the
// worked rooms within 15 units; nothing when none is that near.
void aimAtNearestTarget(sBullet& shot);
// Frees the player's familiars and takes them off its attached objects (when
// a rebuild takes its items).
void deleteFamiliars(sPlayer& player);

// Opens the pause page for a player; set by the program's top, which owns
// the menus.
inline void (*openPauseMenu)(sPlayer& player) = nullptr;
// Opens the page of an in-play menu key; true when one opened.
inline bool (*openPlayMenu)(sPlayer& player) = nullptr;

// The faith value a player carries: each of its attacks that strikes a faith
// block moves it one group on (0, 1, 2, then 0 again) and stamps the time; once
// the reveal of its last strike (`revealMs`) has run out, the blocks are back
// as they started and so is the value.
void advanceFaithValue(sPlayer& player, double now, double revealMs);
