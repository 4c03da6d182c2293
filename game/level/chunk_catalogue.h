// The chunk catalogue: the phases of each theme with their room counts per
// difficulty tier (from the phase lists under "tmx/"), the chunk files of
// every phase folder with their difficulty, and the fixed-size pieces.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ChunkEntry {
  std::string fileName = "notDynamic";  // folder path and file name, extension included
  std::int32_t serial = 0;              // running number over the whole build, from 1
  std::int32_t difficulty = 0;          // 0 easy, 1 normal, 2 hard
  std::string baseName;                 // without folder, extension and difficulty suffix
};

struct PhaseEntry {
  std::int32_t tag = 1;
  std::string name;
  bool counted = true;
  std::vector<std::int32_t> roomCounts;
};

// A piece of the level chain as the generator places it (cells of 30 x 24).
struct PieceChoice {
  ChunkEntry chunk;
  std::int32_t width = 1, height = 1;
  std::int32_t nextOffsetX = 1, offsetX = 0;
  std::int32_t nextOffsetY = 0, offsetY = 0;
  std::int32_t pieceId = 0;
  std::int32_t phaseTag = 0;
  std::string phaseFolder;
  bool bonusEligible = false;
};

struct ChunkCatalogue {
  std::map<std::int32_t, std::vector<PhaseEntry>> phases;
  std::vector<std::string> folders;
  std::map<std::string, std::vector<ChunkEntry>, std::less<>> chunks;
  std::map<std::int32_t, PieceChoice> pieceParameters;
};
inline ChunkCatalogue chunkCatalogue;

// The lines of a phase list that pass its rules, in file order.
std::vector<PhaseEntry> parsePhaseList(std::string_view text);
// Difficulty and base name of a folder entry, or false when the catalogue
// does not take the entry.
bool readChunkFileName(std::string_view entry, std::int32_t& difficulty, std::string& baseName);

// Empties and rebuilds the whole catalogue from the campaign's lists
// ("phaselist_mm") or the ordinary ones; a missing list ends the game.
void buildChunkCatalogue(int useCampaignLists);
// The ordinary build, with the chunk random table's room made up front.
void rebuildChunkCatalogue();

// The theme's phases (empty for a theme that is no key).
const std::vector<PhaseEntry>& phaseEntries(std::int32_t theme);
bool hasFolder(std::string_view folder);
// The folder's chunks (empty for a folder that is no key).
const std::vector<ChunkEntry>& chunksOf(std::string_view folder);
// The sizes and offsets of the piece's row, when it has one.
bool copyPieceParameters(PieceChoice& piece, std::int32_t pieceId);
// Sizes and offsets of a piece that does not come from the run's list.
void pieceParameters(PieceChoice& piece, std::int32_t pieceId, std::int32_t theme);
// The room count of a phase at a difficulty tier.
std::int32_t roomCountAt(const PhaseEntry& entry, std::int32_t tier);
std::int32_t difficultyTier();

// "bt/" and the like; "" for a theme without a folder.
std::string themeFolder(std::int32_t theme);
// The bonus folder of the current level kind.
std::string bonusFolder();
