// One room's level piece: what its map file or chunk file holds, read and
// turned into tile quads, layer lists, collision, objects and enemy
// placements, with the piece's properties and the room's autotile grid.
#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/level/level_marks.h"
#include "game/level/spawn_entries.h"

struct ChunkProperties {
  std::uint8_t bonusEligible = 0;
  std::int32_t mapHeight = 0;          // sections
  std::int32_t mapWidth = 0;           // sections
  std::int32_t yEnter = 0, yExit = 0;  // section rows from the bottom
  std::int32_t xEnter = 0, xExit = 0;
  std::uint8_t hasChunkProperties = 0;
  std::int32_t cameraLock = 0;
  std::int32_t chunkLength = 0;
  std::int32_t param1 = 0, param2 = 0, param3 = 0;
  std::uint8_t isBonusChunk = 0;
  float startX = 0, startY = 0;  // room tiles
};

// A piece may be at most this many sections wide or high: far beyond any
// phase, so that a hostile chunk cannot make the room's grids huge.
inline constexpr std::int32_t kMaxChunkSections = 32;
// Tile ids above this (the flip flags masked off) are refused.
inline constexpr std::uint32_t kReasonableTileIdMax = 0xFFFF;

struct LayerQuads {
  std::unique_ptr<QuadList> quads;
  std::int32_t group = 0;
};

struct GenerationTimes;

struct TileLayout {
  TileLayout() = default;
  TileLayout(std::int32_t chunkId, std::int32_t theme, std::int32_t pieceValue, const std::string& chunkName,
             const std::string& chunkData, std::int32_t sideMark, std::int32_t width, std::int32_t height,
             std::int32_t gridX, std::int32_t gridY, std::int32_t difficulty, std::int32_t roomKind,
             bool generateNow, bool clientCopy, std::int32_t variantMarker, std::uint32_t variantWord);
  TileLayout(const TileLayout&) = delete;
  TileLayout& operator=(const TileLayout&) = delete;
  ~TileLayout();

  void load(std::int32_t chunkId, std::int32_t theme, std::int32_t pieceValue, const std::string& chunkName,
            const std::string& chunkData, std::int32_t sideMark, std::int32_t height, std::int32_t gridX,
            std::int32_t gridY, std::int32_t roomKind, bool generateNow, bool clientCopy);
  void readTileData(std::int32_t chunkId, std::int32_t theme, std::int32_t pieceValue,
                    const std::string& chunkName, const std::string& chunkData, std::int32_t roomKind,
                    bool clientCopy);
  void generateTileData(std::int32_t chunkId, std::int32_t theme, std::int32_t sideMark,
                        std::int32_t roomHeight, std::int32_t originXSections, std::int32_t originYSections,
                        bool clientFlag);
  std::string phaseType() const { return phase; }
  std::string fileName() const { return chunkName; }

  // The quad builders: rectangles in room tile units, moved by the origin.
  // Three forms of addQuad: an object or collision box (an unsigned tiled id
  // and a bool; pass a literal id as 0u so that it is not taken for the
  // decoration form), a drawn tile (integer corners) and a decoration.
  void addQuad(float top, float left, float bottom, float right, std::uint32_t tiledId, bool isObject,
               std::int32_t kind = 0);
  void addQuad(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right,
               std::uint32_t tiledId, std::int32_t drawType, std::int32_t edgeCode);
  void addQuad(float top, float left, float bottom, float right, std::int32_t kind, std::int32_t intF);
  void addLinQuad(float top, float left, float bottom, float right, std::uint32_t tiledId, float paramA,
                  float paramB, bool flagD, std::int32_t intF, std::int32_t intG);
  void addLinQuad(float top, float left, float bottom, float right, std::uint32_t tiledId, float paramA,
                  float paramB, float paramC, bool flagD, bool flagE, std::int32_t intF, std::int32_t intG);
  void addPolygon(std::vector<TilePoint> outline, std::int32_t kind);

  std::int32_t familyOffset(std::int32_t theme, std::int32_t family) const;

  void addNamedObject(const std::string& name, float left, float right, float bottom, float top, float period,
                      float rotationPeriod, float offset, float distance, bool movesRight, bool clockwise,
                      std::int32_t direction, std::int32_t pairID, std::int32_t bossID);
  void addNamedEnemy(std::string word, std::int32_t cellX, std::int32_t cellY, float left, float right,
                     float bottom, float top, std::int32_t groupType, float period, float phase,
                     float distance, bool movesRight, std::int32_t direction, std::int32_t pairID,
                     std::int32_t number, std::int32_t peak, float speed);

  // The autotiler of the room's edge band.
  void shareAutotilerInfo(const TileLayout& other);
  void ConvertAutotilerInfo();
  void autotileCell(std::int32_t i, std::int32_t j);
  int placeAutotileTile(std::int32_t px, std::int32_t py, std::int32_t family, std::int32_t tx,
                        std::int32_t ty);
  void mergeTileQuadLists();

  // A new quad list owned by the layout until a layer list takes it.
  QuadList* newQuadList();
  // Moves a list that newQuadList made out of the layout's keeping.
  std::unique_ptr<QuadList> releaseQuadList(QuadList* list);

  // The rooms that get the hub framings (read by the camera).
  bool specialMark = false;

  std::vector<std::vector<std::int32_t>> autotileGrid;
  std::int32_t originX = 0, originY = 0;
  std::int32_t difficulty = 0;
  std::string chunkName;
  // The room record's entry words and placement words, kept until the room
  // is built.
  std::string recordedEntries;
  std::string recordedPlacements;
  // Tiles marked for the autotiler, which draws them once the neighbours
  // are known.
  std::size_t autotileMarks = 0;
  std::string phase;
  std::vector<char> fileText;
  rapidjson::Document chunkDocument;
  std::uint8_t isChunkFile = 0;
  std::int32_t roomKind = 0;
  std::int32_t sideMark = 0;
  std::int32_t bonusMark = 0;
  std::int32_t theme = 0;
  std::uint8_t upwind = 0;
  std::int32_t bandSize = 0;
  std::int32_t sheetColumns = 0;
  std::vector<LayerQuads> baseLayers, nearBackgroundLayers, farBackgroundLayers, foregroundParallaxLayers;
  std::vector<std::unique_ptr<QuadList>> frontLayers, pointLayers;
  std::vector<std::unique_ptr<QuadList>> tilehLayers, tilelLayers, tilerLayers, tilehdLayers;
  std::vector<SpawnEntry> objects;
  QuadList* currentQuads = nullptr;
  QuadList* foregroundQuads = nullptr;
  QuadList* backgroundQuads = nullptr;
  QuadList* spareQuads = nullptr;
  EnemySpawnList enemySpawns;
  std::uint32_t variantBits = 0;
  std::vector<std::string> sheetNames;
  ChunkProperties properties;

 private:
  void rollVariantBits(std::int32_t chunkId);
  // t0: when the path was complete (the parse is timed from there).
  void readMapFile(const std::string& path, std::int32_t t0);
  void readChunkFile(const std::string& path, const std::string& chunkData);
  void generateChunkFile(std::int32_t theme, GenerationTimes& times);
  void generateMapFile(std::int32_t chunkId, std::int32_t roomHeight, bool clientFlag,
                       GenerationTimes& times);
  // Quad lists made but not yet registered in a layer list: freed with the
  // layout when no merge takes them.
  std::vector<std::unique_ptr<QuadList>> pendingQuadLists_;
};

// Truncation toward zero that stays defined: clamped to the int range, NaN 0.
inline std::int32_t truncateToInt(double v) {
  if (!(v == v)) return 0;
  if (v <= -2147483648.0) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(v);
}

// The random foe words: one draw of the random generator each.
int pickGroundFoe();
int pickGroundFoeTop();
int pickAirFoe();
int pickAirFoeWeak();

// The kind of a tiled id (flip flags ignored).
std::int32_t objectKindOf(std::uint32_t tiledId);
// Reads a header or entry number: integers as they are (clamped to the int
// range), floats in the float range truncated toward zero (clamped), else 0.
std::int32_t readJsonInt(const rapidjson::Value& value);
