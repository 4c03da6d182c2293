/*
 * Builds up a room piece as lists of quads, placed objects and queued enemies. Constructing a
 * TileLayout settles its variant bits first, then load reads the tile data and, when asked,
 * generates from it at once. The rectangle builders shift their corners by the layout's origin and
 * append to objects or to the list that the shared raw pointers name at that moment; with no list
 * set, a drawn quad is dropped. Those pointers own nothing. Variant rolls and wave shuffles share
 * one random generator, so the number and order of draws affect later results.
 */
#include "game/level/tile_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/level/spawn_entries.h"
#include "game/render/start_splash.h"
#include "game/run/run_values.h"
#include "game/world/world_object.h"
#include "platform/win32/crt.h"

// A count of zero or less gives 0 without a draw, so the seeded sequence does not move; a count of
// 1 also gives 0 but uses up a draw.
int randomBelow(int n) { return n > 0 ? crt::rand() % n : 0; }

void shuffleEnemySpawns(EnemySpawn* first, EnemySpawn* end) {
  const auto n = end - first;
  // An element swaps with one at or before it, itself included, so it may stay put. Starting at 1
  // makes n - 1 draws: three elements take two, a single one takes none.
  for (std::ptrdiff_t i = 1; i < n; ++i) std::swap(first[i], first[randomBelow(static_cast<int>(i + 1))]);
}

void EnemySpawnList::addGroup(int groupType) {
  if (groupType < 1 || groupType > 4) return;
  auto& list = groups[groupType - 1];
  list.reserve(32);
  auto group = std::make_unique<Group>();
  group->reserve(32);
  list.push_back(std::move(group));
}

void EnemySpawnList::add(std::int32_t enemyId, std::uint8_t flag, int groupType, float x, float y,
                         float paramA, float paramB, std::int32_t intA, std::int32_t intB,
                         std::int32_t intC) {
  const EnemySpawn spawn{enemyId, x, y, flag, paramA, paramB, intA, intB, intC};
  // A wave must have been opened with addGroup first; an enemy whose type has no wave, or lies
  // outside 1 to 4, goes to the main list instead.
  if (groupType >= 1 && groupType <= 4 && !groups[groupType - 1].empty()) {
    groups[groupType - 1].back()->push_back(spawn);
    // A wave's enemies appear all at once: their effects are loaded now.
    preloadEnemyEffects(enemyId);
    return;
  }
  main.push_back(spawn);
}

void EnemySpawnList::shuffleLastChallengeGroup() {
  if (groups[0].empty()) return;
  Group& g = *groups[0].back();
  shuffleEnemySpawns(g.data(), g.data() + g.size());
}

std::int32_t readJsonInt(const rapidjson::Value& value) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  if (value.IsInt()) return value.GetInt();
  // Values that fit were returned above, so a 64-bit integer here is out of range and its sign
  // alone picks the limit: 3000000000 gives 2147483647.
  if (value.IsInt64()) return value.GetInt64() < 0 ? lo : hi;
  if (value.IsUint64()) return hi;
  if (value.IsDouble()) {
    const double d = value.GetDouble();
    // Written as a negated range test so that NaN, which fails both comparisons, also gives 0.
    // Thus 1e39 gives 0, while 1e20 passes and is clamped.
    if (!(d >= -3.4028234e38 && d <= 3.4028234e38)) return 0;
    const float f = static_cast<float>(d);
    // Clamped before the conversion: a float past the int range has no int.
    if (f <= static_cast<float>(lo)) return lo;
    // The int maximum rounds up to 2147483648 as a float, so the test must include equality:
    // 2147483600.0 rounds to that float too, and converting it would be undefined.
    if (f >= static_cast<float>(hi)) return hi;
    return static_cast<std::int32_t>(f);
  }
  return 0;
}

TileLayout::TileLayout(std::int32_t chunkId, std::int32_t themeNo, std::int32_t pieceValue,
                       const std::string& name, const std::string& chunkData, std::int32_t side,
                       std::int32_t width, std::int32_t height, std::int32_t gridX, std::int32_t gridY,
                       std::int32_t difficultyValue, std::int32_t kind, bool generateNow, bool clientCopy,
                       std::int32_t variantMarker, std::uint32_t variantWord) {
  pumpLoadingScreen();
  logf("tileLayout started for room %dw by %dh", width, height);
  difficulty = difficultyValue;
  if (!clientCopy && kind != 10) rollVariantBits(chunkId);
  // The given word replaces the bits after any roll has drawn, so the generator advances even when
  // the rolled result is thrown away.
  if (variantMarker != -1) variantBits = variantWord;
  load(chunkId, themeNo, pieceValue, name, chunkData, side, height, gridX, gridY, kind, generateNow,
       clientCopy);
  currentQuads = foregroundQuads = backgroundQuads = spareQuads = nullptr;
}

namespace {
// Up to `picks` distinct bits of `count` from `firstBit`, each drawn until it
// is new and paid for from the budget; the first pick alone when `once`.
void pickVariantBits(std::uint32_t& bits, int budget, int picks, int count, int firstBit, int (*cost)(int),
                     bool once) {
  // The budget is checked before a pick, not against its cost, so the last pick may overspend: a
  // budget of 1 still buys a bit that costs 9.
  for (int made = 0; made < picks && budget > 0;) {
    const int t = crt::rand() % count;
    const std::uint32_t bit = 1u << (firstBit + t);
    // A repeat costs nothing and is not counted, but it uses a draw. The range needs enough clear
    // bits for the picks, or a positive budget would loop for ever.
    if (bits & bit) continue;
    bits |= bit;
    budget -= cost(t);
    ++made;
    if (once) break;
  }
}
}  // namespace

void TileLayout::rollVariantBits(std::int32_t chunkId) {
  int step = currentLevel.levelNumber + 2 * runValues.runLoopCount;
  if (isGameMode6to9or11() && step < 2) step = 2;
  // With step 2, a draw of 3 and no bonus the budget is 4 + 3 - 2 = 5. A first pick of cost 3
  // leaves 2, which still allows one more; a first pick of 6 or 9 ends the picking.
  const int tiles = std::max(2 * step + crt::rand() % 5 + currentLevel.difficultyBonus - 2, 0);
  pickVariantBits(
      variantBits, tiles, 3, 3, 12, [](int t) { return 3 * (t + 1); }, false);
  // The floor of 1 guarantees at least one of bits 20 to 23, whose costs are 3, 5, 7 and 9.
  const int enemies = std::max(2 * step + crt::rand() % 5 + currentLevel.difficultyBonus - 1, 1);
  pickVariantBits(
      variantBits, enemies, 4, 4, 20, [](int t) { return 2 * t + 3; }, chunkId == 389);
  // The boss piece's pick changes no start flag: the one the start-stage
  // choice reads is the save's tutorial mark, and a boss room must not undo it.
}

void TileLayout::load(std::int32_t chunkId, std::int32_t themeNo, std::int32_t pieceValue,
                      const std::string& name, const std::string& chunkData, std::int32_t side,
                      std::int32_t height, std::int32_t gridX, std::int32_t gridY, std::int32_t kind,
                      bool generateNow, bool clientCopy) {
  sideMark = side;
  theme = themeNo;
  readTileData(chunkId, themeNo, pieceValue, name, chunkData, kind, clientCopy);
  if (generateNow) generateTileData(chunkId, themeNo, side, height, gridX, gridY, clientCopy);
}

// Every list the layout made is owned by a layer list or by the pending
// lists, so a layout that was never merged frees its extra lists too.
TileLayout::~TileLayout() = default;

QuadList* TileLayout::newQuadList() {
  pendingQuadLists_.push_back(std::make_unique<QuadList>());
  return pendingQuadLists_.back().get();
}

// Finds the list by its address. One that is not pending, such as a list already released, gives
// null, so ownership is handed out once.
std::unique_ptr<QuadList> TileLayout::releaseQuadList(QuadList* list) {
  for (auto it = pendingQuadLists_.begin(); it != pendingQuadLists_.end(); ++it) {
    if (it->get() != list) continue;
    std::unique_ptr<QuadList> owned = std::move(*it);
    pendingQuadLists_.erase(it);
    return owned;
  }
  return nullptr;
}

// The offset counts whole sheet rows in tiles, so sheetColumns must be set first: 55 columns give
// theme 1 an offset of 1760.
std::int32_t TileLayout::familyOffset(std::int32_t themeNo, std::int32_t family) const {
  if (family <= 0) return 0;
  switch (themeNo) {
    case 1: return sheetColumns * 32;
    case 10: return sheetColumns * 15;
    case 11: return sheetColumns * 10;
    default: return 0;
  }
}

namespace {
void warnSpurious(const char* form, double top, double left, double bottom, double right, std::uint32_t id) {
  logf(std::string("WARNING: spurious ") + form +
           " call -- top    %4.2f\n left   %4.2f\n bottom %4.2f\n right  %4.2f\nttype  %d",
       top, left, bottom, right, static_cast<std::int32_t>(id));
}
}  // namespace

namespace {
// Corners run top left, bottom left, bottom right, top right. With origin (30, 24), left 2 and top
// 6 become the corner (32, 30).
SpawnEntry makeQuad(const TileLayout& layout, float top, float left, float bottom, float right) {
  SpawnEntry e;
  const float ox = static_cast<float>(layout.originX), oy = static_cast<float>(layout.originY);
  e.outline = {
      {left + ox, top + oy}, {left + ox, bottom + oy}, {right + ox, bottom + oy}, {right + ox, top + oy}};
  return e;
}
}  // namespace

void TileLayout::addQuad(float top, float left, float bottom, float right, std::uint32_t tiledId,
                         bool isObject, std::int32_t kind) {
  if (top == bottom || left == right) return warnSpurious("addQuad", top, left, bottom, right, tiledId);
  SpawnEntry e = makeQuad(*this, top, left, bottom, right);
  e.tiledId = tiledId;
  e.kind = kind != 0 ? kind : objectKindOf(tiledId);
  e.isObject = isObject;
  if (isObject) {
    objects.push_back(std::move(e));
    return;
  }
  QuadList* target = e.kind == kEntrySpikeWall && foregroundQuads ? foregroundQuads : currentQuads;
  if (target) target->push_back(std::move(e));
}

void TileLayout::addQuad(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right,
                         std::uint32_t tiledId, std::int32_t drawType, std::int32_t edgeCode) {
  if (top == bottom || left == right) return warnSpurious("addQuad", top, left, bottom, right, tiledId);
  // Leaves out a band two tiles wide along the border: a piece of one section, 30 by 24, has its
  // inside at columns 2 to 27 and rows 2 to 21.
  const bool inside =
      bottom > 1 && bottom < properties.mapHeight * 24 - 2 && left > 1 && left < properties.mapWidth * 30 - 2;
  // The autotiler redraws only the band of the room's own rows: a marked tile
  // that a chunk's row offset puts past them keeps its own quad, or it would
  // stand there solid and unseen. A perspective extra (code 9 and up) there
  // is drawn by the autotiler from the tile under it.
  const bool pastRows = (bottom < 0 || bottom >= properties.mapHeight * 24) && edgeCode >= 1 && edgeCode <= 8;
  if (edgeCode == 0 || inside || pastRows) {
    SpawnEntry e = makeQuad(*this, static_cast<float>(top), static_cast<float>(left),
                            static_cast<float>(bottom), static_cast<float>(right));
    e.tiledId = tiledId;
    e.kind = drawType != 0 ? drawType : objectKindOf(tiledId);
    QuadList* target = currentQuads;
    // Looks at the draw type and not at the derived kind, so a tiled id alone does not route a
    // quad to the background list.
    if (drawType == kEntryBackgroundPiece) {
      if (backgroundQuads) target = backgroundQuads;
    } else if ((e.kind == kEntrySpikeWall || e.kind == kEntryForegroundPiece) && foregroundQuads) {
      target = foregroundQuads;
    }
    if (target) target->push_back(std::move(e));
  }
  if (edgeCode >= 1 && edgeCode <= 8) {
    // The grid has a margin of two cells, so column -2 lands in cell 0. The sum is done in 64 bits
    // because a coordinate near the int limit would overflow.
    const std::int64_t column = std::int64_t(left) + 2, row = std::int64_t(bottom) + 2;
    if (column >= 0 && column < static_cast<std::int64_t>(autotileGrid.size())) {
      auto& cells = autotileGrid[static_cast<std::size_t>(column)];
      if (row >= 0 && row < static_cast<std::int64_t>(cells.size())) {
        // Codes gather as bits, so one cell can carry several: code 2 sets 2 and code 4 adds 8.
        // The count below grows with repeated marks too.
        cells[static_cast<std::size_t>(row)] |= 1 << (edgeCode - 1);
        ++autotileMarks;
      }
    }
  }
}

void TileLayout::addQuad(float top, float left, float bottom, float right, std::int32_t kind,
                         std::int32_t intF) {
  if (top == bottom || left == right) return warnSpurious("addQuad", top, left, bottom, right, 0);
  SpawnEntry e = makeQuad(*this, top, left, bottom, right);
  e.kind = kind;
  e.isObject = 1;
  e.param = intF;
  objects.push_back(std::move(e));
}

void TileLayout::addLinQuad(float top, float left, float bottom, float right, std::uint32_t tiledId,
                            float paramA, float paramB, bool flagD, std::int32_t intF, std::int32_t intG) {
  addLinQuad(top, left, bottom, right, tiledId, paramA, paramB, 1000.0f, flagD, false, intF, intG);
}

void TileLayout::addLinQuad(float top, float left, float bottom, float right, std::uint32_t tiledId,
                            float paramA, float paramB, float paramC, bool flagD, bool flagE,
                            std::int32_t intF, std::int32_t intG) {
  if (top == bottom || left == right) return warnSpurious("addLinQuad", top, left, bottom, right, tiledId);
  SpawnEntry e = makeQuad(*this, top, left, bottom, right);
  e.tiledId = tiledId;
  e.kind = objectKindOf(tiledId);
  e.isObject = 1;
  e.value = paramA;
  e.period = paramB;
  e.period2 = paramC;
  e.flag = flagD;
  e.flag2 = flagE;
  e.param = intF;
  e.channel = intG;
  objects.push_back(std::move(e));
}

// Unlike the rectangle builders this does not add the origin: the outline must already be in its
// final position.
void TileLayout::addPolygon(std::vector<TilePoint> outline, std::int32_t kind) {
  SpawnEntry e;
  e.outline = std::move(outline);
  e.kind = kind;
  e.isObject = 1;
  objects.push_back(std::move(e));
}
