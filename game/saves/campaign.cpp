/*
 * Keeps the campaign slots, turns a slot into its file image and back, and holds the campaign map
 * built from it. Slots 0 to 3 can be selected, but only 0 to 2 have files, and current() gives
 * null for the others, so the methods that go through it do nothing without a saved slot. Saving
 * runs from writeCampaignSave through image(), and loading from loadAll or readCampaignSave
 * through read() to readSlotImage. image() and readSlotImage must keep the same fields in the same
 * order and width. The sync messages carry levels, the second player and the map as text with
 * space-separated numbers.
 */
#include "game/saves/campaign.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/saves/save_files.h"
#include "platform/win32/crt.h"

namespace {

bool validSaved(int slot) { return slot >= 0 && slot <= 2; }

// Slot 1 gives "zarn1_ver001.cmp". The number in the name is fixed and separate from the version
// in the file's header, so files of older versions are found under the same name and sorted out by
// readSlotImage.
std::string fileNameOf(int slot) { return crt::format("zarn%d_ver%03d.cmp", slot, 1); }

// Levels count from 1, so level 3 is levels[2], and level 0 gives null. The pointer goes into the
// slot's vector and must not be kept once levels are added.
CampaignLevel* levelOf(int level) {
  CampaignSlot* s = campaign.current();
  if (!s || level < 1 || level > static_cast<int>(s->levels.size())) return nullptr;
  return &s->levels[static_cast<std::size_t>(level - 1)];
}

// Items are tracked on every level but the last.
CampaignLevel* itemLevelOf(int level) {
  // levelCount and the vector's size are separate values, so both are checked. With levelCount 5,
  // levels 1 to 4 pass.
  CampaignSlot* s = campaign.current();
  if (!s || level < 1 || level >= s->levelCount || level > static_cast<int>(s->levels.size())) return nullptr;
  return &s->levels[static_cast<std::size_t>(level - 1)];
}

// Counts are stored in one byte, so 300 is written as 255. A negative count also becomes 255,
// because the cast turns -1 into 4294967295.
std::uint32_t capped(std::int32_t v) { return std::min(static_cast<std::uint32_t>(v), 255u); }

// The smallest bytes of each stored entry: a count that asks for more
// entries than the bytes left could hold is a damaged file.
constexpr std::size_t kMinPieceBytes = 32, kItemBytes = 5, kMapRecordBytes = 13;

// Dividing the bytes left avoids the overflow that multiplying a 64-bit count from the file could
// cause. With 100 bytes left and 32 per piece, at most 3 pieces pass. An item takes 4 + 1 bytes
// and a map record 3 x 4 + 1.
bool fits(const SaveReader& in, std::uint64_t count, std::size_t each) { return count <= in.left() / each; }

}  // namespace

// An index outside 0 to 3 becomes -1, which stands for no slot chosen.
void Campaign::setCurrentSlot(int index) { currentSlot = index >= 0 && index <= 3 ? index : -1; }

// Logs on each call made without a saved slot, so a caller that may run outside a campaign should
// check first if the log matters.
CampaignSlot* Campaign::current() {
  if (!validSaved(currentSlot)) {
    logf("CAMPAIGN ERROR: %d", currentSlot);
    return nullptr;
  }
  return &slots[static_cast<std::size_t>(currentSlot)];
}

void Campaign::markLevelItemTaken(int level, int itemId) {
  CampaignLevel* l = itemLevelOf(level);
  if (!l) return;
  bool any = false;
  for (CampaignLevelItem& item : l->items)
    if (item.id == itemId) item.taken = any = true;
  // currentSlot can index directly here: itemLevelOf returned a level, so current() has already
  // accepted the slot. The slot-wide flag lets anyItemTaken answer without searching the levels.
  if (any) slots[static_cast<std::size_t>(currentSlot)].itemTaken = true;
}

bool Campaign::isLevelItemTaken(int level, int itemId) {
  const CampaignLevel* l = itemLevelOf(level);
  if (!l) return false;
  for (const CampaignLevelItem& item : l->items)
    if (item.id == itemId) return item.taken;
  return false;
}

// An id is listed once per level; adding it again leaves the entry and its taken mark as they are.
void Campaign::addLevelItem(int level, int itemId) {
  CampaignLevel* l = itemLevelOf(level);
  if (!l) return;
  for (const CampaignLevelItem& item : l->items)
    if (item.id == itemId) return;
  l->items.push_back({itemId, false});
  // itemCount mirrors the size of the list, so the two have to grow together.
  ++l->itemCount;
}

void Campaign::markCurrentLevelBit2() {
  // Level 0 is stopped here, before levelOf calls current() and logs an error when no slot is
  // chosen.
  if (currentLevel.levelNumber >= 1) markLevelBit(currentLevel.levelNumber, 2);
}

void Campaign::markLevelBit(int level, unsigned bit) {
  // The shift binds tighter than the or. Flags are one byte, so only bits 0 to 7 can be kept; bit
  // 2 turns 1 into 1 | 4 = 5.
  if (CampaignLevel* l = levelOf(level)) l->flags = static_cast<std::uint8_t>(l->flags | 1u << bit);
}

bool Campaign::levelBit(int level, unsigned bit) {
  const CampaignLevel* l = levelOf(level);
  return l && (l->flags >> bit & 1u) != 0;
}

int Campaign::countLevelsWithBit2() {
  const CampaignSlot* s = current();
  if (!s) return 0;
  // The 4 is bit 2, the same bit that markCurrentLevelBit2 sets.
  return static_cast<int>(std::count_if(s->levels.begin(), s->levels.end(),
                                        [](const CampaignLevel& l) { return (l.flags & 4u) != 0; }));
}

bool Campaign::anyItemTaken() {
  const CampaignSlot* s = current();
  return s && s->itemTaken;
}

std::string Campaign::buildLevelSyncMessage() {
  const CampaignSlot* s = current();
  if (!s) return {};
  // The number of levels comes first, then a theme and a badge for each. Two levels with themes 3
  // and 5 and badges 0 and 1 give "mmsynclv 2 3 0 5 1 ", with the trailing space.
  std::string out = "mmsynclv " + crt::format("%d ", static_cast<int>(s->levels.size()));
  for (const CampaignLevel& l : s->levels) out += crt::format("%d ", l.theme) + crt::format("%d ", l.badge);
  return out;
}

std::string Campaign::buildPlayerSyncMessage() {
  const CampaignSlot* s = current();
  if (!s) return {};
  // A slot with one player still gets an answer, a plain 0, while a missing slot gives an empty
  // string.
  if (s->players.size() < 2) return "mmsyncps 0";
  const PlayerDetails& p = s->players[1];
  std::string out = "mmsyncps 1 " + crt::format("%d ", p.character);
  // Powers and stats go out without a count, so the receiver has to know how many there are. The
  // two item lists vary in length and carry their count in front.
  for (const std::int32_t power : p.powers) out += crt::format("%d ", power);
  out += crt::format("%d ", static_cast<int>(p.takenItems.size()));
  for (const std::int32_t id : p.takenItems) out += crt::format("%d ", id);
  out += crt::format("%d ", static_cast<int>(p.ownedItems.size()));
  for (const OwnedItem& item : p.ownedItems) out += crt::format("%d ", item.id);
  for (const std::int64_t stat : p.stats.values) out += crt::format("%d ", static_cast<std::int32_t>(stat));
  return out;
}

std::string Campaign::slotFileName() {
  if (!validSaved(currentSlot)) {
    logf("CAMPAIGN ERROR: %d", currentSlot);
    return {};
  }
  return fileNameOf(currentSlot);
}

std::vector<std::uint8_t> Campaign::image() {
  // The clamp keeps the index inside the slots, so with no slot chosen this gives the image of
  // slot 0. writeCampaignSave therefore checks the slot before it calls this.
  const CampaignSlot& s = slots[static_cast<std::size_t>(std::clamp(currentSlot, 0, 3))];
  SaveWriter out;
  out.header(kCampaignFileVersion);
  // These four fields are big-endian, while the wider fields of levels and map records are
  // little-endian. The reader makes the same switch.
  out.be32(static_cast<std::uint32_t>(s.currency));
  out.be32(static_cast<std::uint32_t>(s.secondCounter));
  out.be64(s.seed);
  out.be64(s.playTime);
  for (const std::int32_t c : s.itemCounters) out.u8(capped(c));
  // Pads the counters to 1024 bytes and adds a second block of 1024 zeros. The reader takes the
  // first block and skips the second, so the level count keeps its place whatever the number of
  // counters.
  out.zeros(1024 - s.itemCounters.size() + 1024);
  // The reader trusts this byte for the number of levels that follow, while the loop below writes
  // the whole vector, so levelCount has to equal its size.
  out.u8(static_cast<std::uint32_t>(s.levelCount));
  for (const CampaignLevel& l : s.levels) {
    out.u8(static_cast<std::uint32_t>(l.theme));
    // Stored in 8 bytes but only the low 4 carry the number. The reader narrows it the same way,
    // so -1 survives as 4294967295.
    out.le64(static_cast<std::uint32_t>(l.levelNumber));
    out.u8(static_cast<std::uint32_t>(l.badge));
    out.u8(l.flags);
    out.u8(l.generationFlag1 ? 1 : 0);
    out.u8(l.generationFlag2 ? 1 : 0);
    out.le32(static_cast<std::uint32_t>(l.generationValue));
    out.le64(l.pieces.size());
    for (const RoomPiece& p : l.pieces) {
      out.le32(static_cast<std::uint32_t>(p.index));
      out.le32(static_cast<std::uint32_t>(p.roomKind));
      for (const std::int32_t v : p.roomValues) out.le32(static_cast<std::uint32_t>(v));
      out.le32(static_cast<std::uint32_t>(p.chunkValue));
      // A name is at most 255 bytes; a longer one keeps its first 255.
      const std::string_view name = std::string_view(p.name).substr(0, 255);
      // The length is taken after the cut, so it matches the bytes that follow it.
      out.le32(name.size());
      out.text(name);
    }
    out.le64(l.items.size());
    for (const CampaignLevelItem& item : l.items) {
      out.le32(static_cast<std::uint32_t>(item.id));
      out.u8(item.taken ? 1 : 0);
    }
  }
  out.le64(s.mapRecords.size());
  for (const CampaignMapRecord& r : s.mapRecords) {
    out.le32(static_cast<std::uint32_t>(r.index));
    out.le32(static_cast<std::uint32_t>(r.value));
    out.le32(static_cast<std::uint32_t>(r.kind));
    out.u8(r.cleared ? 1 : 0);
  }
  out.u8(s.players.size());
  for (const PlayerDetails& p : s.players) p.writeBlock(out, PlayerDetails::Form::Campaign);
  out.flags(s.itemFlags, 512);
  out.u8(static_cast<std::uint32_t>(s.gameMode));
  out.u8(static_cast<std::uint32_t>(s.playersToCreate));
  out.u8(static_cast<std::uint32_t>(s.rerolls));
  // `bytes` is a member of a local, which a plain return would copy, hence the move.
  return std::move(out.bytes);
}

bool writeCampaignSave() {
  if (!validSaved(campaign.currentSlot)) {
    logf("CAMPAIGN ERROR: %d", campaign.currentSlot);
    return false;
  }
  // The old file is not deleted first: the new one replaces it whole.
  const std::string name = campaign.slotFileName();
  SaveWriter out;
  // The image already starts with the file header, so it replaces the writer's bytes and no second
  // header is added.
  out.bytes = campaign.image();
  return writeUserFile(name, out, "CAMPAIGN ERROR: no file name");
}

namespace {

// Reads a slot file image into `s`; false when its counts run past its
// bytes. `quiet` leaves the warnings of the player count unlogged.
bool readSlotImage(std::span<const std::uint8_t> bytes, CampaignSlot& s, bool quiet) {
  s.currency = s.secondCounter = s.rerolls = 0;
  s.seed = 0;
  s.playerCount = s.playersToCreate = 0;
  s.players.clear();
  SaveReader in(bytes);
  const int version = in.version();
  s.currency = static_cast<std::int32_t>(in.be32());
  s.secondCounter = static_cast<std::int32_t>(in.be32());
  s.seed = in.be64();
  s.playTime = in.be64();
  // A short file can give fewer than 1024 bytes, so the loop checks each index and fills the
  // missing counters with 0.
  const auto counters = in.bytes(1024);
  for (std::size_t i = 0; i < s.itemCounters.size(); ++i)
    s.itemCounters[i] = i < counters.size() ? counters[i] : 0;
  in.skip(1024);
  s.levelCount = in.u8();
  // A file that has already run out here reads no levels at all.
  bool damaged = in.isShort();
  for (int n = 0; n < s.levelCount && !damaged; ++n) {
    CampaignLevel l;
    l.theme = in.s8();
    l.levelNumber = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.le64()));
    l.badge = in.u8();
    l.flags = in.u8();
    // Fields a file is too old to hold are not read and keep their defaults: version 84 has the
    // two flags but no generationValue. Reading them anyway would shift everything behind them.
    if (version >= 84) {
      l.generationFlag1 = in.u8() != 0;
      l.generationFlag2 = in.u8() != 0;
    }
    if (version >= 85) l.generationValue = static_cast<std::int32_t>(in.le32());
    const std::uint64_t pieces = in.le64();
    // Checked before the loop, so a damaged count cannot make it append pieces without end. With
    // 320 bytes left, more than 10 pieces is damage.
    if (!fits(in, pieces, kMinPieceBytes)) {
      damaged = true;
      break;
    }
    for (std::uint64_t i = 0; i < pieces && !damaged; ++i) {
      RoomPiece p;
      p.index = static_cast<std::int32_t>(in.le32());
      p.roomKind = static_cast<std::int32_t>(in.le32());
      for (std::int32_t& v : p.roomValues) v = static_cast<std::int32_t>(in.le32());
      p.chunkValue = static_cast<std::int32_t>(in.le32());
      const std::uint32_t length = in.le32();
      if (length > in.left()) {
        damaged = true;
        break;
      }
      const auto name = in.bytes(length);
      // The name ends at its first zero byte, even when the stored length covers more.
      p.name.assign(name.begin(), std::find(name.begin(), name.end(), std::uint8_t{0}));
      l.pieces.push_back(std::move(p));
    }
    l.pieceCount = static_cast<std::int32_t>(l.pieces.size());
    const std::uint64_t items = in.le64();
    // The break on a bad name only left the loop over the pieces; testing `damaged` again here
    // also ends the loop over the levels.
    if (damaged || !fits(in, items, kItemBytes)) {
      damaged = true;
      break;
    }
    for (std::uint64_t i = 0; i < items; ++i) {
      CampaignLevelItem item;
      item.id = static_cast<std::int32_t>(in.le32());
      item.taken = in.s8() > 0;
      // The slot-wide flag is not stored in the file, so it is worked out again from the items.
      if (item.taken) s.itemTaken = true;
      l.items.push_back(item);
    }
    l.itemCount = static_cast<std::int32_t>(l.items.size());
    s.levels.push_back(std::move(l));
  }
  const std::uint64_t records = damaged ? 0 : in.le64();
  if (damaged || !fits(in, records, kMapRecordBytes)) return false;
  s.mapRecordCount = static_cast<std::int32_t>(records);
  for (std::uint64_t i = 0; i < records; ++i) {
    CampaignMapRecord r;
    r.index = static_cast<std::int32_t>(in.le32());
    r.value = static_cast<std::int32_t>(in.le32());
    r.kind = static_cast<std::int32_t>(in.le32());
    r.cleared = in.u8() != 0;
    s.mapRecords.push_back(r);
  }
  const int stored = in.u8();
  if (stored < 1 && !quiet) logLine("CampaignInfoWARNING: playerCount < 1");
  if (stored > 2 && !quiet) logLine("CampaignInfoWARNING: playerCount > 2");
  // A count of 0 has no block to read: its one record keeps the defaults.
  s.playerCount = std::clamp(stored, 1, 2);
  // The list was cleared at the top, so the records start from their defaults and the blocks are
  // then read into them in place.
  s.players.resize(static_cast<std::size_t>(s.playerCount));
  for (int i = 0; i < std::min(stored, 2); ++i)
    s.players[static_cast<std::size_t>(i)].readBlock(in, PlayerDetails::Form::Campaign, version);
  if (version >= 73) {
    std::array<bool, 512> flags{};
    in.flags(flags, 512);
    std::copy(flags.begin(), flags.end(), s.itemFlags.begin());
  }
  s.gameMode = in.u8();
  s.playersToCreate = version >= 81 ? in.u8() : 1;
  // Before version 82 the file holds no rerolls: the default comes from the hook if one is set,
  // and otherwise the 0 from the top stays.
  if (version >= 82) {
    s.rerolls = in.u8();
  } else if (campaignRerollDefault) {
    s.rerolls = campaignRerollDefault();
  }
  // A file cut short is damaged too: its last fields would read as zeros.
  return !in.isShort();
}

}  // namespace

bool Campaign::read(std::span<const std::uint8_t> bytes) {
  CampaignSlot* target = current();
  if (!target) return false;
  // Read into a copy: a damaged file leaves the slot as it was.
  CampaignSlot s = *target;
  if (!readSlotImage(bytes, s, false)) {
    logf("CAMPAIGN ERROR: damaged file %s", fileNameOf(currentSlot));
    return false;
  }
  *target = std::move(s);
  // Bit n stands for slot n, so slots 0 and 2 together give 5. One good read also sets slotsHeld,
  // after which loadAll and probeSlotFiles answer from memory and no longer look at the disk.
  slotFileMask |= 1 << currentSlot;
  slotsHeld = true;
  return true;
}

// The file goes into whichever slot is current, so the slot must be chosen before this runs.
void readCampaignSave(const UserDataQuery& loaded) { campaign.read(loadedBytes(loaded)); }

bool Campaign::loadAll() {
  // Tested only on entry: the first good file sets slotsHeld during the loop, and the remaining
  // slots are still loaded. If no file is good, the next call tries all three again.
  if (slotsHeld) return true;
  for (int slot = 0; slot < 3; ++slot) {
    const std::string name = fileNameOf(slot);
    const auto request = loadUserFileNow(name);
    CampaignSlot& s = slots[static_cast<std::size_t>(slot)];
    if (loadFound(request)) {
      // read() fills the current slot, so each slot is made current in turn.
      currentSlot = slot;
      // A damaged file is kept on disk but leaves its slot empty.
      s.fileSeen = campaign.read(loadedBytes(*request));
    } else {
      logRefusedLoad(request, "its campaign slot stays empty");
      s.fileSeen = false;
    }
  }
  // No slot stays chosen after loading; the caller has to select one before using the campaign.
  currentSlot = -1;
  return true;
}

// Finds out which slots have a usable file and returns them as a bit mask. Each file is parsed
// into a scratch slot, so of the real slots only fileSeen changes.
std::int32_t Campaign::probeSlotFiles() {
  if (slotsHeld) return slotFileMask;
  slotFileMask = 0;
  for (int slot = 0; slot < 3; ++slot) {
    const std::string name = fileNameOf(slot);
    const auto request = loadUserFileNow(name);
    CampaignSlot& s = slots[static_cast<std::size_t>(slot)];
    // A damaged file is no campaign to continue: its slot stayed empty.
    CampaignSlot scratch;
    const bool found = loadFound(request);
    if (found && readSlotImage(loadedBytes(*request), scratch, true)) {
      slotFileMask |= 1 << slot;
      s.fileSeen = true;
    } else {
      // A slot whose file was seen earlier still counts, even if this attempt did not find or
      // could not read it.
      if (s.fileSeen) slotFileMask |= 1 << slot;
      if (found) {
        logf("CAMPAIGN ERROR: damaged file %s", name);
      } else {
        logf("isThereSaveData: %s not found%s", name, refusalNote(request));
      }
    }
  }
  return slotFileMask;
}

void CampaignMap::addCell(std::int32_t kind, std::int32_t value, bool cleared) {
  // Without columns (only a damaged slot or message gives none) no cell can be placed.
  if (campaignMap.campaignMapColumns <= 0) return;
  // Cells fill row by row, and rows, columns and numbers start at 1. With 4 columns the sixth cell
  // has k = 5, which gives row 2, column 2 and number 6. The division is why the check on the
  // columns has to come first.
  const std::int32_t k = cellCounter++;
  cells.push_back({true, cleared, kind, value, k / campaignMap.campaignMapColumns + 1,
                   k % campaignMap.campaignMapColumns + 1, k + 1});
}

// A place without a cell reads as not cleared.
bool CampaignMap::cellCleared(int row, int column) {
  for (const CampaignMapCell& c : cells)
    if (c.row == row && c.column == column) return c.cleared;
  return false;
}

// Numbers start at 1, so 0 means there is no cell at that place.
std::int32_t CampaignMap::cellNumber(int row, int column) {
  for (const CampaignMapCell& c : cells)
    if (c.row == row && c.column == column) return c.number;
  return 0;
}

std::int32_t CampaignMap::cellKind(int row, int column) {
  for (const CampaignMapCell& c : cells)
    if (c.row == row && c.column == column) return c.kind;
  return 0;
}

// Returns a copy, so changing it does not change the map; markCellCleared is the way to do that.
CampaignMapCell CampaignMap::cellByNumber(int number) {
  for (const CampaignMapCell& c : cells)
    if (c.number == number) return c;
  return {};
}

void CampaignMap::markCellCleared(int row, int column) {
  for (CampaignMapCell& c : cells)
    if (c.row == row && c.column == column) c.cleared = true;
}

std::string CampaignMap::buildSyncMessage() {
  std::string out = "csresp " + crt::format("%d ", static_cast<int>(cells.size())) +
                    crt::format("%d ", campaignMap.campaignMapColumns);
  // Only kind and cleared state are sent. A cell's place follows from its position in the list and
  // the column count, so the order of the cells must be kept.
  for (const CampaignMapCell& c : cells) out += crt::format("%d %d ", c.kind, c.cleared ? 1 : 0);
  return out;
}

void CampaignMap::rebuildFrom(const CampaignSlot& slot) {
  // The map has eight rows, so 24 records give 3 columns. This must be set before the loop,
  // because addCell works out each place from it.
  campaignMap.campaignMapColumns = slot.mapRecordCount / 8;
  cellCounter = 0;
  cells.clear();
  // A slot of 1-7 records (only a damaged file holds one) has no columns:
  // no cell is built then.
  if (campaignMap.campaignMapColumns <= 0) return;
  // The order of the records decides each cell's number and place; their own index field is not
  // used.
  for (const CampaignMapRecord& r : slot.mapRecords) addCell(r.kind, r.value, r.cleared);
}
