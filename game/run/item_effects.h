// Item effects that reach the run's values rather than the player's own
// stats, the item table's two special-item flags, and the hazard factor of
// the run modifiers.
#pragma once
#include <array>
#include <cstdint>

class sPlayer;

// The items whose effects change the run (stand-in ids among the general
// items a new player has unlocked: the game's own ids come with its item
// data).
inline constexpr int kItemMoreEnemies = 424;     // the level's rooms hold 3 more enemies
inline constexpr int kItemSlowMechanisms = 425;  // map mechanisms run at two thirds of their pace
inline constexpr int kItemRoomItem = 426;        // a level's bonus rooms make room for an item room
inline constexpr int kItemSlotLuck = 428;        // every slot spin pays
inline constexpr int kItemMap = 423;             // a room entered shows the rooms beside it on the map
// Two curses (stand-in ids among the curses 700-709).
inline constexpr int kCurseFrailty = 700;        // damage taken lowers the taker's maximum health
inline constexpr int kCurseTougherBosses = 701;  // bosses built from now on get boosted hit points

// Applies the run-side effect of an item a player has just taken; other
// items change nothing here.
void applyRunItemEffect(sPlayer& player, int itemId);
// Clears the run-wide effects that outlast a run (the program's start-up).
void clearRunItemEffects();

// The item table's two special-item flags per item id (filled from the item
// data); an id outside the table is not special.
inline std::array<bool, 930> itemSpecialFlagA{}, itemSpecialFlagB{};
bool isSpecialItem(int id);

// The run modifier whose levels 1 to 3 make hazards and falls hurt more.
inline constexpr int kHazardModifier = 5;
// The factor of the hazard hit and of a fall into a pit: 3, 6 or 9999 for the
// modifier's levels 1 to 3, else 1.
std::int64_t hazardFactor();
