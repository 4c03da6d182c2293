/*
 * Builds the global chunkCatalogue from phase lists and folder listings, then answers lookups in
 * it. A build first collects folders, the fixed ones and then those named by the lists, and
 * afterwards scans them in that order, numbering each accepted file. The folder order and the
 * sorted listings therefore decide the serials by which chunk uses are counted. Lookups return
 * references into the catalogue or to shared empty lists, so references into it must not be held
 * across a rebuild.
 */
#include "game/level/chunk_catalogue.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/level/level_services.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "platform/win32/files.h"

namespace {
// Leading digits as the standard library reads them: blanks, a sign, digits;
// the rest of the field is ignored, and an out-of-range value saturates.
long long leadingNumber(std::string_view field) {
  // strtoll needs a terminated string, which a view into a larger text does not give, hence the
  // copy. A field without digits yields 0.
  const std::string text(field.substr(0, 64));
  return std::strtoll(text.c_str(), nullptr, 10);
}

// Gives at least one field, even for empty text, so callers may read element 0 unchecked. The
// views point into the given text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    out.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool isAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Every entry of the folder, sorted by name in byte order: two machines with
// the same files then number the chunks alike whatever their file systems
// list first.
std::vector<std::string> listFolder(const std::string& folder) {
  std::vector<std::string> entries;
  if (platform)
    platform->listDirectory(folder, &entries);
  else
    entries = win32::listDirectory(folder);
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Order counts here, since serials follow it. A repeated name is scanned again into the same list,
// so its files appear twice there under different serials.
const char* const kInitialFolders[] = {"vadudivi/1_mouth",
                                       "vadudivi/2_czone",
                                       "vadudivi/3_miniboss",
                                       "vadudivi/4_peaceful",
                                       "vadudivi/5_deep",
                                       "vadudivi/bonus",
                                       "vadudivi/std",
                                       "bt/bonus",
                                       "bt/std",
                                       "zezeziduz/1_start",
                                       "zezeziduz/2_miniboss",
                                       "zezeziduz/3_rest",
                                       "zezeziduz/1_start",
                                       "zezeziduz/f_boss",
                                       "zezeziduz/bonus",
                                       "zezeziduz/std",
                                       "vazazidor/bonus",
                                       "vazazidor/std",
                                       "revuraza/bonus",
                                       "revuraza/std",
                                       "rovarorev/bonus",
                                       "rovarorev/std",
                                       "tutorial/std"};

// These give phaseEntries and chunksOf something lasting to return by reference when a key is
// absent.
const std::vector<PhaseEntry> kNoPhases;
const std::vector<ChunkEntry> kNoChunks;
}  // namespace

std::vector<PhaseEntry> parsePhaseList(std::string_view text) {
  std::vector<PhaseEntry> out;
  for (std::string_view line : split(text, '\n')) {
    if (line.empty()) continue;
    const auto fields = split(line, '|');
    // A line needs a code, a name and at least one room count. A line holding only "\r" has one
    // field and is dropped here too.
    if (fields[0].starts_with("/") || fields.size() < 3) continue;
    // Only the low byte decides, so 511 becomes 0xFF, reads as -1 and skips the line just as -1
    // does. The code is used for nothing else; the entry's tag keeps its default.
    const auto code = static_cast<std::int8_t>(static_cast<std::uint8_t>(leadingNumber(fields[0]) & 0xFF));
    if (code == -1) continue;
    PhaseEntry e;
    e.name = std::string(fields[1]);
    for (std::size_t i = 2; i < fields.size(); ++i) {
      const long long v = leadingNumber(fields[i]);
      // An empty count field reads as 0, not 999, and advancePhase passes over a phase whose count
      // is 0.
      e.roomCounts.push_back(v < 0 || v > 999 ? 999 : static_cast<std::int32_t>(v));
    }
    out.push_back(std::move(e));
  }
  return out;
}

// The extension is tested on the whole entry, the suffix on the name without folder and extension.
// difficulty is written even when the entry is refused; baseName only when it is accepted.
bool readChunkFileName(std::string_view entry, std::int32_t& difficulty, std::string& baseName) {
  std::string_view name = entry;
  if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
    name = name.substr(slash + 1);
  // Cutting at the last dot must come before the suffix tests, since the suffix stands in front of
  // the extension: "a.b_hard.tmx" becomes "a.b_hard", then "a.b" with difficulty 2.
  if (const auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  name = name.substr(0, 255);
  difficulty = 1;
  if (endsWith(name, "_hard")) {
    difficulty = 2;
    name.remove_suffix(5);
  } else if (endsWith(name, "_easy")) {
    difficulty = 0;
    name.remove_suffix(5);
  } else if (endsWith(name, "_normal")) {
    name.remove_suffix(7);
  }
  const bool map = entry.size() > 4 && endsWith(entry, ".tmx");
  const bool chunk = entry.size() > 5 && endsWith(entry, ".zrlv");
  // Checked after the suffix is gone, so a name made of nothing but a suffix is refused as empty.
  if (name.empty() || !isAsciiAlnum(name[0]) || !(map || chunk)) return false;
  baseName = std::string(name);
  return true;
}

void buildChunkCatalogue(int useCampaignLists) {
  ChunkCatalogue& c = chunkCatalogue;
  c.pieceParameters.clear();
  c.folders.clear();
  c.phases.clear();
  PieceChoice hub;
  hub.chunk.fileName = "nd";
  hub.width = hub.height = hub.nextOffsetX = 4;
  hub.pieceId = kHubPiece;
  // The hub is the one piece with a row of its own; other ids keep the sizes their caller set.
  c.pieceParameters[kHubPiece] = hub;
  c.folders.assign(std::begin(kInitialFolders), std::end(kInitialFolders));
  // Indexing creates an empty phase list per theme. Themes 8 and 9 have no list file below and
  // stay empty.
  for (const std::int32_t theme : {1, 5, 10, 11, 6, 7, 8, 9, 14}) c.phases[theme];

  const std::string listName = useCampaignLists ? "phaselist_mm" : "phaselist";
  // This order fixes where newly listed folders join the folder list, and with it their serials.
  for (const std::int32_t theme : {11, 5, 1, 14, 10, 6, 7}) {
    const std::string path = "tmx/" + themeFolder(theme) + listName;
    std::vector<std::uint8_t> bytes;
    if (!win32::readFile(platformFilePath(path), bytes)) fatalExit();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (PhaseEntry& e : parsePhaseList(text)) {
      // The folder name is built before the entry is moved into the phase list, which would leave
      // e.name unspecified.
      std::string folder = themeFolder(theme) + e.name;
      if (std::find(c.folders.begin(), c.folders.end(), folder) == c.folders.end())
        c.folders.push_back(std::move(folder));
      c.phases[theme].push_back(std::move(e));
    }
  }

  c.chunks.clear();
  // Each folder becomes a key even if no file in it is accepted, so hasFolder tells that a folder
  // is listed, not that it holds chunks.
  for (const std::string& folder : c.folders) c.chunks[folder];
  std::int32_t serial = 0;
  for (const std::string& folder : c.folders) {
    auto& list = c.chunks[folder];
    for (std::string& entry : listFolder("tmx/" + folder)) {
      ChunkEntry chunk;
      // The name must be read before the entry is moved into the chunk. Refused entries use up no
      // serial.
      if (!readChunkFileName(entry, chunk.difficulty, chunk.baseName)) continue;
      chunk.serial = ++serial;
      chunk.fileName = std::move(entry);
      list.push_back(std::move(chunk));
    }
  }
}

void rebuildChunkCatalogue() {
  buildChunkCatalogue(0);
  levelRandomTables.chunkRandomTable.reserve(5000);
}

const std::vector<PhaseEntry>& phaseEntries(std::int32_t theme) {
  const auto it = chunkCatalogue.phases.find(theme);
  return it == chunkCatalogue.phases.end() ? kNoPhases : it->second;
}

bool hasFolder(std::string_view folder) {
  return chunkCatalogue.chunks.find(folder) != chunkCatalogue.chunks.end();
}

const std::vector<ChunkEntry>& chunksOf(std::string_view folder) {
  const auto it = chunkCatalogue.chunks.find(folder);
  return it == chunkCatalogue.chunks.end() ? kNoChunks : it->second;
}

// offsetX, the id and the chunk are left alone; without a row the piece is not changed at all.
bool copyPieceParameters(PieceChoice& piece, std::int32_t pieceId) {
  const auto it = chunkCatalogue.pieceParameters.find(pieceId);
  if (it == chunkCatalogue.pieceParameters.end()) return false;
  piece.width = it->second.width;
  piece.height = it->second.height;
  piece.nextOffsetX = it->second.nextOffsetX;
  piece.nextOffsetY = it->second.nextOffsetY;
  piece.offsetY = it->second.offsetY;
  return true;
}

void pieceParameters(PieceChoice& piece, std::int32_t pieceId, std::int32_t) {
  // Defaults go in first because copyPieceParameters writes nothing for an id without a row. The
  // test chunk piece keeps 1 x 1.
  piece.width = piece.height = piece.nextOffsetX = 1;
  piece.nextOffsetY = piece.offsetY = 0;
  if (pieceId != kTestChunkPiece) copyPieceParameters(piece, pieceId);
}

std::int32_t roomCountAt(const PhaseEntry& entry, std::int32_t tier) {
  if (entry.roomCounts.empty()) return 1;
  const auto last = static_cast<std::int32_t>(entry.roomCounts.size()) - 1;
  // Tiers past the end use the last count: with counts 2 and 3, tier 4 gives 3.
  return entry.roomCounts[static_cast<std::size_t>(std::clamp(tier, 0, last))];
}

std::int32_t difficultyTier() {
  // With skullValue(0) at 0, levels up to 1 give tier 0, levels 2 to 5 tier 1 and higher ones tier
  // 2.
  return skullValue(0) + (currentLevel.levelNumber > 1 ? 1 : 0) + (currentLevel.levelNumber > 5 ? 1 : 0);
}

// The result ends in a slash so that a phase name or "bonus" can be appended directly.
std::string themeFolder(std::int32_t theme) {
  switch (theme) {
    case 1: return "bt/";
    case 5: return "vadudivi/";
    case 6: return "revuraza/";
    case 7: return "rovarorev/";
    case 10: return "zezeziduz/";
    case 11: return "vazazidor/";
    case 14: return "tutorial/";
    default: return "";
  }
}

std::string bonusFolder() {
  // Not derived from themeFolder: kinds 8 and 9 have a name here but no theme folder, and unknown
  // kinds fall back to "bt/bonus".
  switch (levelValues.levelKind) {
    case 5: return "vadudivi/bonus";
    case 6: return "revuraza/bonus";
    case 7: return "rovarorev/bonus";
    case 8: return "dustria/bonus";
    case 9: return "watergrav/bonus";
    case 10: return "zezeziduz/bonus";
    case 11: return "vazazidor/bonus";
    default: return "bt/bonus";
  }
}
