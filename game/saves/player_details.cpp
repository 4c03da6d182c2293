/*
 * Turns a player record into a byte block and back. The block has no field names or list lengths,
 * so writer and reader must walk the same fields in the same order, with text marks ending the
 * lists. The form decides which fields take part, and the reader also adapts stat count and width
 * to the file's version.
 */
#include "game/saves/player_details.h"

#include <algorithm>

#include "game/saves/save_bytes.h"

namespace {

// The taken and owned lists stop taking entries once their block reaches
// this size; the end marks are always written.
constexpr std::size_t kBlockLimit = 99996;

// Filters taken items only; owned items are read back whatever their category.
bool keptOnReading(std::int32_t id) {
  if (!playerDetailsItemCategory) return true;
  switch (playerDetailsItemCategory(id)) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10: return true;
    default: return false;
  }
}

// Limits a charge to what one byte holds: 300 is stored as 255, -5 as 0.
std::uint32_t cappedByte(std::int32_t v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); }

}  // namespace

void PlayerDetails::writeBlock(SaveWriter& out, Form form) const {
  // Built apart from `out` so that the size limit counts this player's bytes alone, not what `out`
  // already holds.
  SaveWriter block;
  block.u8(static_cast<std::uint32_t>(character));
  const std::size_t statCount = form == Form::Run ? 6 : 7;
  for (std::size_t i = 0; i < statCount; ++i) block.be64(static_cast<std::uint64_t>(stats.values[i]));
  block.be16(static_cast<std::uint32_t>(firstSlotItem));
  for (const std::int32_t p : powers) block.be16(static_cast<std::uint32_t>(p));
  if (form == Form::Run) {
    block.be64(static_cast<std::uint64_t>(health));
    block.be64(static_cast<std::uint64_t>(energy));
    block.be64(static_cast<std::uint64_t>(armour));
  }
  for (const std::int32_t id : takenItems) {
    if (block.bytes.size() > kBlockLimit) break;
    block.be16(static_cast<std::uint32_t>(id));
  }
  block.text("##");
  for (const OwnedItem& item : ownedItems) {
    if (block.bytes.size() > kBlockLimit) break;
    block.be16(static_cast<std::uint32_t>(item.id));
    block.u8(item.active ? 1 : 0);
  }
  block.text("###");
  out.bytes.insert(out.bytes.end(), block.bytes.begin(), block.bytes.end());
  if (form != Form::Run) return;
  for (const FamiliarCharge& f : familiarCharges) {
    // Charge goes before maximum, the reverse of the struct's order; readBlock relies on it.
    out.u8(cappedByte(f.charge));
    out.u8(cappedByte(f.maxCharge));
    out.u8(f.used ? 1 : 0);
  }
  out.text("###");
  for (const bool used : familiarUsed) out.u8(used ? 1 : 0);
  out.text("#");
}

void PlayerDetails::readBlock(SaveReader& in, Form form, int version) {
  character = in.u8();
  const bool shortStats = form == Form::Run && version <= 71;
  const std::size_t statCount = form == Form::Run || version < 83 ? 6 : 7;
  // With six stats read, the seventh stays 0 from this clear.
  stats.clear();
  for (std::size_t i = 0; i < statCount; ++i)
    stats.values[i] =
        shortStats ? static_cast<std::int64_t>(in.be16()) : static_cast<std::int64_t>(in.be64());
  firstSlotItem = static_cast<std::int32_t>(in.be16());
  for (std::int32_t& p : powers) p = static_cast<std::int32_t>(in.be16());
  if (form == Form::Run) {
    health = static_cast<std::int64_t>(in.be64());
    energy = static_cast<std::int64_t>(in.be64());
    armour = static_cast<std::int64_t>(in.be64());
    // A run never continues with a player at or below one unit of health.
    if (health <= 1000) health = 1000;
  }
  takenItems.clear();
  // The length test ends the loop when a cut block has lost its end mark.
  while (in.left() >= 2 && !in.at("##")) {
    const auto id = static_cast<std::int32_t>(in.be16());
    if (keptOnReading(id)) takenItems.push_back(id);
  }
  in.skip(std::min<std::size_t>(2, in.left()));
  ownedItems.clear();
  // An entry's third byte is written as 0 or 1, so no written entry can look like "###".
  while (in.left() >= 3 && !in.at("###")) {
    const auto id = static_cast<std::int32_t>(in.be16());
    ownedItems.push_back({id, in.s8() > 0});
  }
  in.skip(std::min<std::size_t>(3, in.left()));
  // A campaign read leaves health, energy, armour and the familiars as they were.
  if (form != Form::Run) return;
  familiarCharges.clear();
  while (in.left() >= 3 && !in.at("###")) {
    FamiliarCharge f;
    f.charge = in.u8();
    f.maxCharge = in.u8();
    f.used = in.u8() != 0;
    familiarCharges.push_back(f);
  }
  in.skip(std::min<std::size_t>(3, in.left()));
  familiarUsed.clear();
  while (in.left() >= 1 && !in.at("#")) familiarUsed.push_back(in.u8() != 0);
  in.skip(std::min<std::size_t>(1, in.left()));
}
