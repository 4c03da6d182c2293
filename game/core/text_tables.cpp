/*
 * Turns "|"-separated table files into the texts looked up by id or key. A load decodes the bytes,
 * takes the language names from the first non-empty line and files one cell of each later line in
 * pending storage, by id for a registered key and by name for any other. The lookups read live
 * storage alone, so loaded texts appear only after commitTextTables. Keys must be registered
 * before a load, since that decides where a line's text goes.
 */
#include "game/core/text_tables.h"

#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/core/text_key_list.h"
#include "platform/win32/files.h"

namespace {

// Has static storage because textByKey returns it by reference.
const std::u16string kErrorText = u"ERRSTR";

bool isLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// Calls `each` with every non-empty piece of `text` between runs of `sep`.
template <typename F>
void forEachPiece(std::u16string_view text, char16_t sep, F&& each) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == sep) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != sep) ++i;
    // The piece is empty only when separators end the text: "a||b|" yields "a" and "b". A callback
    // that returns false ends the walk early.
    if (i > start && !each(text.substr(start, i - start))) return;
  }
}

std::string narrowKey(std::u16string_view key) {
  std::string out(key.size(), '\0');
  // Keeps the low byte of each unit, so that keys compare with the narrow strings of the key maps;
  // units differing only in the high byte become the same character.
  for (std::size_t i = 0; i < key.size(); ++i) out[i] = static_cast<char>(key[i] & 0xFF);
  return out;
}

void parseTextHeader(std::u16string_view line, TextTable& table) {
  bool first = true;
  forEachPiece(line, u'|', [&](std::u16string_view cell) {
    // The first cell heads the key column. Skipping it makes a name's index the language number
    // that parseTextLine counts by.
    if (!first) table.languageNames.emplace_back(cell);
    first = false;
    return true;
  });
}

void parseTextLine(std::u16string_view line, int language, TextTable& table) {
  std::u16string_view key, text;
  bool haveKey = false;
  // -1 stands for the key cell, so language 0 is the first cell after it: in "KEY|Hello|Hallo",
  // language 1 picks "Hallo". Runs of "|" count once, so an empty cell takes no number.
  int cell = -1;
  forEachPiece(line, u'|', [&](std::u16string_view piece) {
    if (cell < 0) {
      key = piece;
      haveKey = true;
    } else if (cell == language) {
      text = piece;
      return false;
    }
    ++cell;
    return true;
  });
  if (!haveKey) return;
  const std::string narrow = narrowKey(key);
  const auto id = table.keyIds.find(narrow);
  // For an unregistered key the first line wins until the next commit; for a registered one a
  // later line overwrites the earlier. A line with too few cells stores an empty text.
  if (id == table.keyIds.end() && table.pendingByKey.contains(narrow)) return;
  std::u16string value = tableCellText(text);
  if (id != table.keyIds.end()) {
    if (id->second >= 0 && id->second < kTextIdCount)
      table.pendingById[static_cast<std::size_t>(id->second)] = std::move(value);
  } else {
    table.pendingByKey.emplace(narrow, std::move(value));
  }
}

}  // namespace

void registerTextKeys() {
  for (const auto& [key, id] : kTextKeyList) {
    const NamedId entry(key, id);
    // When a key is listed twice, the later id replaces the earlier.
    textTable.keyIds.insert_or_assign(entry.key, entry.id);
  }
}

std::u16string decodeTableText(std::string_view bytes) {
  std::u16string out;
  // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
  out.reserve(bytes.size());
  std::size_t i = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  // Checks the bounds as well, so a sequence cut off by the end of the data fails here instead of
  // reading past it.
  const auto continuation = [&](std::size_t k) { return k < bytes.size() && (byte(k) & 0xC0) == 0x80; };
  while (i < bytes.size()) {
    const unsigned b = byte(i);
    std::uint32_t c;
    std::size_t n;
    if (b < 0x80) {
      c = b;
      n = 1;
    } else if (b >= 0xC2 && b <= 0xDF && continuation(i + 1)) {
      c = (b & 0x1Fu) << 6 | (byte(i + 1) & 0x3Fu);
      n = 2;
    } else if ((b & 0xF0) == 0xE0 && continuation(i + 1) && continuation(i + 2)) {
      // The bytes E2 82 AC, for example, give 0x2000 | 0x80 | 0x2C = 0x20AC.
      c = (b & 0x0Fu) << 12 | (byte(i + 1) & 0x3Fu) << 6 | (byte(i + 2) & 0x3Fu);
      n = 3;
      // Overlong forms and lone surrogate halves are not text.
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) break;
    } else {
      break;  // a stray byte, a cut sequence or a code point above U+FFFF
    }
    // The table is one terminated text, so a NUL ends it.
    if (c == 0) break;
    out += static_cast<char16_t>(c);
    i += n;
  }
  return out;
}

void parseTextTable(std::string_view bytes, int language, TextTable& table) {
  table.languageNames.clear();
  const std::u16string text = decodeTableText(bytes);
  // The lines and cells below are views into `text`, which must outlive them; what goes into the
  // table is copied out.
  const std::u16string_view all(text);
  bool header = true;
  std::size_t i = 0;
  while (i < all.size()) {
    while (i < all.size() && isLineEnd(all[i])) ++i;
    const std::size_t start = i;
    while (i < all.size() && !isLineEnd(all[i])) ++i;
    if (i == start) continue;
    const std::u16string_view line = all.substr(start, i - start);
    if (header) {
      parseTextHeader(line, table);
      header = false;
    } else {
      parseTextLine(line, language, table);
    }
  }
}

void loadTextTable(const std::string& path, int language) {
  std::vector<std::uint8_t> bytes;
  if (!win32::readFile(platformFilePath(path), bytes, win32::kMaxDataFileBytes)) {
    logLine("ERROR: os file read failed.  exiting :(");
    fatalExit();
  }
  parseTextTable(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), language,
                 textTable);
}

// The lines are views into `text`, so the caller keeps its storage alive while using them.
std::vector<std::u16string_view> tableLines(std::u16string_view text, bool lfOnly) {
  std::vector<std::u16string_view> lines;
  const auto lineEnd = [&](char16_t c) { return lfOnly ? c == u'\n' : isLineEnd(c); };
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && lineEnd(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !lineEnd(text[i])) ++i;
    if (i > start) lines.push_back(text.substr(start, i - start));
  }
  return lines;
}

std::vector<std::u16string_view> tableCells(std::u16string_view line) {
  std::vector<std::u16string_view> cells;
  forEachPiece(line, u'|', [&](std::u16string_view cell) {
    cells.push_back(cell);
    return true;
  });
  return cells;
}

std::u16string tableCellText(std::u16string_view cell) {
  std::u16string value;
  forEachPiece(cell, u'#', [&](std::u16string_view piece) {
    // Pieces are never empty, so an empty value means the first piece: "#one##two#" becomes "one",
    // a line break and "two", with none at either end.
    if (!value.empty()) value += u'\n';
    value += piece;
    return true;
  });
  return value;
}

void commitTextTables() {
  textTable.liveById = textTable.pendingById;
  textTable.liveByKey = textTable.pendingByKey;
  // Cleared so that the next load's texts are not turned away as duplicates in parseTextLine. The
  // texts by id stay pending, so an id the next load does not mention keeps its text.
  textTable.pendingByKey.clear();
}

const std::u16string& textById(int id) {
  // Static, so the reference returned for an id out of range stays valid.
  static const std::u16string empty;
  // Callers pass registry ids; anything else reads as the empty text.
  if (id < 0 || id >= kTextIdCount) return empty;
  return textTable.liveById[static_cast<std::size_t>(id)];
}

const std::u16string& textByKey(std::string_view key) {
  // The maps compare with std::less<>, so a string_view is looked up without building a string. A
  // registered key whose text is blank returns that blank text, not the error text.
  if (const auto it = textTable.liveByKey.find(key); it != textTable.liveByKey.end()) return it->second;
  if (const auto it = textTable.keyIds.find(key); it != textTable.keyIds.end()) return textById(it->second);
  return kErrorText;
}

// The reference returned is to the table's or the error text, not to `key`, so it outlives the
// parameter.
const std::u16string& textByKeyCopy(std::string key) { return textByKey(key); }
