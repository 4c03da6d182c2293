// The program-wide tile art: each theme's main tile sheet, the decor pieces'
// footprints and decoration kinds, the cache of the sheets a level uses and
// the map-file cache of level loading.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Texture;

struct tileSheetRecord {
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  std::string path;
};

// Footprints: width in the high 16 bits, height in the low 16 bits.
inline std::int32_t decorWidth(std::int32_t footprint) { return static_cast<std::int16_t>(footprint >> 16); }
inline std::int32_t decorHeight(std::int32_t footprint) {
  return static_cast<std::int16_t>(footprint & 0xFFFF);
}

struct TileSheetEntry {
  std::shared_ptr<Texture> texture;
  std::int32_t rows = 0, columns = 0;
  std::uint8_t used = 0;
};

// The textured polygons' first tiled id (ids 10010 to 10013).
inline constexpr std::uint32_t kFirstPolygonTextureId = 10010;

// The program-wide tile art: the themes' main sheets, and the textures that
// textured polygons of the tiled ids 10010 to 10013 bind, one holder per id.
struct TileArtTables {
  tileSheetRecord tileSheetTable[17];
  std::shared_ptr<Texture> polygonTextureHolders[4];
};
inline TileArtTables tileArtTables;
// The tile art by name: the decor pieces' footprints and kinds, and the
// sheets a level uses. Kept apart so that the tables above stay
// constant-initialised: a map is initialised at start-up.
struct TileArtIndex {
  std::map<std::string, std::int32_t, std::less<>> decorSizes;
  std::map<std::string, std::int32_t, std::less<>> decorKinds;
  std::map<std::string, TileSheetEntry, std::less<>> tileSheetCache;
};
inline TileArtIndex tileArtIndex;

class TileArt {
 public:
  // Fills the sheet table and the decor tables; run once at start-up.
  static void registerTileArt();
  // Empties the map-file cache and the sheet cache and resets the run flags
  // that a fresh level reads.
  static void clearAll();
  static void clearMapFileCache();
};

// A sheet the room uses: marked when cached, else loaded (by name, then as
// ".png", then as ".dds") and cached. True when it had to be read.
bool useTileSheet(const std::string& name, std::int32_t rows, std::int32_t columns);

void clearSheetUseMarks();
void evictUnusedSheets();
