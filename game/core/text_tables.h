// The text tables: every text the game shows, by numeric text id or by key,
// in the current language. A load fills the pending storage; the commit
// makes it live in one step, so a load never changes what a frame shows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A key with its id; the element type of the game's key tables.
struct NamedId {
  NamedId(std::string k, std::int32_t i) : key(std::move(k)), id(i) {}
  std::string key;
  std::int32_t id = 0;
};

inline constexpr int kTextIdCount = 951;

struct TextTable {
  using KeyedTexts = std::map<std::string, std::u16string, std::less<>>;
  std::map<std::string, std::int32_t, std::less<>> keyIds;
  std::vector<std::u16string> languageNames;
  std::array<std::u16string, kTextIdCount> pendingById, liveById;
  KeyedTexts pendingByKey, liveByKey;
};
inline TextTable textTable;

// Fills the key-to-id map with the registered keys; once, before any load.
void registerTextKeys();
// Reads one table file for a language (0-9) into the pending storage and
// replaces the language names; ends the game when the file cannot be read.
void loadTextTable(const std::string& path, int language);
// The same over a file's bytes already read.
void parseTextTable(std::string_view bytes, int language, TextTable& table);
// The file's UTF-8 decoded up to the first sequence that cannot be decoded
// (code points above U+FFFF included); a leading byte-order mark is skipped.
std::u16string decodeTableText(std::string_view bytes);
// Makes the pending texts live.
void commitTextTables();

// The shared container of the table files, for readers with their own cell
// layouts: the decoded text's lines (runs of line ends count once; with
// `lfOnly` a CR stays in the line), a line's "|" cells (runs count once, so
// no cell is empty) and a cell's text ("#" runs become one line break).
std::vector<std::u16string_view> tableLines(std::u16string_view text, bool lfOnly);
std::vector<std::u16string_view> tableCells(std::u16string_view line);
std::u16string tableCellText(std::u16string_view cell);

// Borrowed texts of the live storage, valid until the next commit.
const std::u16string& textById(int id);
// The keyed text, else the text of the key's id, else "ERRSTR".
const std::u16string& textByKey(std::string_view key);
const std::u16string& textByKeyCopy(std::string key);
