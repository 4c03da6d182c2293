// The item, foe and run-modifier texts of "data/c.bin" and "data/sku.bin".
#include "game/run/item_texts.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/core/text_tables.h"
#include "game/run/item_kinds.h"
#include "game/run/run_rules.h"
#include "platform/win32/files.h"

namespace {

// A line's key names its record by the number it ends in ("ITEM_400",
// "FOE_12", "SKULL_3"); the foe records are the keys that start with "FOE".
struct RecordKey {
  bool valid = false, foe = false;
  int number = 0;
};

// Walks back over the digits at the end, then reads them forward in base 10: "ITEM_400" leaves
// three digits and the number becomes 4, 40, 400. A key that does not end in a digit stays
// invalid, and digits earlier in the key are ignored.
RecordKey parseKey(std::u16string_view key) {
  RecordKey out;
  std::size_t digits = key.size();
  while (digits > 0 && key[digits - 1] >= u'0' && key[digits - 1] <= u'9') --digits;
  const std::size_t count = key.size() - digits;
  // More digits than any table has ids: no record.
  if (count == 0 || count > 6) return out;
  // At most six digits reach this loop, so the number stays at or below 999999 and cannot overflow
  // an int.
  for (std::size_t i = digits; i < key.size(); ++i) out.number = out.number * 10 + (key[i] - u'0');
  out.foe = key.starts_with(u"FOE");
  out.valid = true;
  return out;
}

// A line may end before the columns of the wanted language, so a cell it lacks reads as empty
// text.
std::u16string cellOf(const std::vector<std::u16string_view>& cells, std::size_t at) {
  return at < cells.size() ? tableCellText(cells[at]) : std::u16string();
}

// Languages outside 0-9 read the first.
std::size_t languageIndex(int language) {
  // The range is checked before the cast, since a negative language would turn into a huge index.
  return language >= 0 && language <= 9 ? static_cast<std::size_t>(language) : 0;
}

bool readDataFile(const char* path, std::vector<std::uint8_t>& bytes) {
  return win32::readFile(platformFilePath(path), bytes, win32::kMaxDataFileBytes);
}

// Borrows the bytes without copying them, so the vector must outlive the view.
std::string_view asText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void parseItemTexts(std::string_view bytes, int language, bool foes, std::map<int, ItemText>& into) {
  into.clear();
  // The lines and cells are views into this string, so it has to live until the loop ends; the
  // records take copies.
  const std::u16string text = decodeTableText(bytes);
  const std::vector<std::u16string_view> lines = tableLines(text, true);
  // Cell 0 is the key and each language takes three cells: language 0 starts at cell 1, language 1
  // at cell 4.
  const std::size_t first = 1 + 3 * languageIndex(language);
  for (std::size_t i = 1; i < lines.size(); ++i) {  // the header line is skipped
    const std::vector<std::u16string_view> cells = tableCells(lines[i]);
    if (cells.empty()) continue;
    const RecordKey key = parseKey(cells[0]);
    if (!key.valid || key.foe != foes) continue;
    // Foes run from 1 to 72 and items from 0 to 929. Items need no lower check because parseKey
    // gives no negative number.
    if (foes ? key.number < 1 || key.number > kFoeTextCount : key.number >= kItemIdCount) continue;
    // A later line with the same number replaces the whole record, even where its own cells are
    // empty.
    into.insert_or_assign(key.number, ItemText{std::u16string(cells[0]), cellOf(cells, first),
                                               cellOf(cells, first + 1), cellOf(cells, first + 2)});
  }
}

void parseSkullTexts(std::string_view bytes, int language) {
  // Only the text fields are reset, so levels and availability survive a reload in another
  // language. A modifier without a line in the new file keeps empty texts and infoLoaded false.
  for (Skull& s : runMarks.skulls) {
    s.name.clear();
    s.description.clear();
    s.infoLoaded = false;
  }
  const std::u16string text = decodeTableText(bytes);
  const std::vector<std::u16string_view> lines = tableLines(text, true);
  // Two cells per language here, so language 1 starts at cell 3.
  const std::size_t first = 1 + 2 * languageIndex(language);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::u16string_view> cells = tableCells(lines[i]);
    if (cells.empty()) continue;
    const RecordKey key = parseKey(cells[0]);
    if (!key.valid || key.number >= static_cast<int>(runMarks.skulls.size())) continue;
    Skull& s = runMarks.skulls[static_cast<std::size_t>(key.number)];
    s.name = cellOf(cells, first);
    s.description = cellOf(cells, first + 1);
    // The records hold 64 and 512 characters with the terminator.
    if (s.name.size() >= 64 || s.description.size() >= 512) {
      // One warning stands for the record, even when both of its texts are too long.
      logLine("WARNING: skull info too long");
      if (s.name.size() >= 64) s.name.resize(63);
      if (s.description.size() >= 512) s.description.resize(511);
    }
    s.infoLoaded = true;
  }
}

namespace {
// Both passes read the one container: the item records, or the foe records.
void loadPickupTexts(int language, bool foes, std::map<int, ItemText>& into) {
  // Each pass reads the file afresh, so loadItemTexts reads it twice.
  std::vector<std::uint8_t> bytes;
  if (!readDataFile("data/c.bin", bytes)) {
    logLine("ERROR: pickup file read failed.  exiting :(");
    fatalExit();
  }
  parseItemTexts(asText(bytes), language, foes, into);
}
}  // namespace

// itemRecordMap refers to this same table, so itemDisplayName gives the new names as soon as this
// returns.
void loadItemTextsPrimary(int language) { loadPickupTexts(language, false, itemTables.itemTextTable); }

void loadItemTextsSecondary(int language) { loadPickupTexts(language, true, itemTables.foeTexts); }

void loadItemTexts(int language) {
  loadItemTextsPrimary(language);
  loadItemTextsSecondary(language);
}

void loadRunModifierNames(int language) {
  std::vector<std::uint8_t> bytes;
  if (!readDataFile("data/sku.bin", bytes)) {
    logLine("ERROR: sku file read failed.  exiting :(");
    fatalExit();
  }
  parseSkullTexts(asText(bytes), language);
}

void loadSkullTexts(int language) { loadRunModifierNames(language); }
