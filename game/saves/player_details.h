// The snapshot of one player that outlives a run (the run save keeps one per
// local player, a campaign slot one per player) and its byte block.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class SaveReader;
class SaveWriter;
class sPlayer;

struct PlayerStatBlock {
  std::array<std::int64_t, 7> values{};
  void clear() { values.fill(0); }
  bool operator==(const PlayerStatBlock&) const = default;
};

struct OwnedItem {
  std::int32_t id = 0;
  bool active = false;
  bool operator==(const OwnedItem&) const = default;
};

struct FamiliarCharge {
  std::int32_t maxCharge = 0;
  std::int32_t charge = 0;
  bool used = false;
  bool operator==(const FamiliarCharge&) const = default;
};

struct PlayerDetails {
  // The run file's block has health, energy, armour and the familiars; the
  // campaign file's has a seventh stat instead.
  enum class Form { Run, Campaign };

  std::vector<std::int32_t> takenItems;
  std::vector<OwnedItem> ownedItems;
  std::int32_t character = 0;
  PlayerStatBlock stats;
  std::int32_t firstSlotItem = 14;
  std::array<std::int32_t, 12> powers{};
  std::int64_t health = 8000;
  std::int64_t energy = 8000;
  std::int64_t armour = 0;
  // The familiars attached to the player (kept as plain values until the
  // familiars exist): one charge entry per familiar of type 2 or 9, one used
  // flag per familiar of type 6, in attachment order.
  std::vector<FamiliarCharge> familiarCharges;
  std::vector<bool> familiarUsed;

  bool operator==(const PlayerDetails&) const = default;

  // A record of a live player (made by the player's layer): the run form
  // takes every field, the campaign form keeps the defaults of health,
  // energy, armour and the familiars.
  static PlayerDetails fromPlayer(const sPlayer& player, Form form);
  // Who puts a record back: the run save, a campaign resume, or a co-op
  // partner joining a campaign. Each differs in the character-4 slots, the
  // floor of maximum health, the bonus counter and the familiars.
  enum class Variant { Run, CampaignResume, CampaignCoop };
  // Puts the record into a player whose character was set from it.
  void applyTo(sPlayer& player, Variant variant) const;

  void writeBlock(SaveWriter& out, Form form) const;
  // `version` is the file's: run files up to 71 keep the stats in two bytes,
  // campaign files before 83 have six stats.
  void readBlock(SaveReader& in, Form form, int version);
};

// The item category a read taken item must have to be kept (the run rules
// set it; without one every item is kept).
inline int (*playerDetailsItemCategory)(int itemId) = nullptr;
