// The chunk-file branch of tile data generation: tiles, decor pieces and
// collision, merged into boxes and slope triangles; object and enemy entries
// go to the chunk-object reader.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/chunk_format.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/level/autotiler.h"
#include "game/level/chunk_objects.h"
#include "game/level/decor_pieces.h"
#include "game/level/piece_text.h"
#include "game/level/tile_art.h"
#include "game/level/tile_generation.h"

namespace {
using chunkformat::kCategory;
using chunkformat::kCollision;
using chunkformat::kEntry;
using rapidjson::Value;

// An absent key and a value that is not a string both give an empty view. The view points into the
// JSON document's own text, so it must not outlive that document.
std::string_view stringMember(const Value& entry, const char* key) {
  const auto it = entry.FindMember(key);
  if (it == entry.MemberEnd() || !it->value.IsString()) return {};
  return {it->value.GetString(), it->value.GetStringLength()};
}

// The fallback covers an absent key only; a value that is present goes through readJsonInt
// whatever its type.
std::int32_t intMember(const Value& entry, const char* key, std::int32_t fallback = 0) {
  const auto it = entry.FindMember(key);
  return it == entry.MemberEnd() ? fallback : readJsonInt(it->value);
}

bool isSlope(std::string_view coll) {
  return coll == kCollision.slopeLeft || coll == kCollision.slopeRight || coll == kCollision.slopeUpLeft ||
         coll == kCollision.slopeUpRight;
}

bool isOneOf(std::string_view id, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), id) != words.end();
}

// Positions are computed in 64 bits so that extreme coordinates from the file cannot overflow;
// this saturates them at the 32-bit limits instead of letting them wrap.
std::int32_t clampInt(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The room's collision grid and the tile rules of one chunk.
class ChunkTiles {
 public:
  // The grid has 30 columns and 24 rows per map unit plus two extra rows, so a 1 by 1 map gets 30
  // by 26 cells, with 0 meaning empty. cells_ is sized from columns_ and rows_, so those two must
  // stay declared before it.
  ChunkTiles(TileLayout& layout, std::int32_t theme, GenerationTimes& times)
      : l_(layout),
        theme_(theme),
        times_(times),
        columns_(layout.properties.mapWidth * 30),
        rows_(layout.properties.mapHeight * 24 + 2),
        cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

  // File y is in pixels and runs down, while rows run up, so the sign flips here. With mapHeight
  // 1, y = 0 gives row 25 and y = 16 gives row 24; theme 1 sits one row lower, at 24 and 23.
  // tileGroup repeats this formula and the two must agree.
  std::int32_t rowOf(std::int32_t y) const {
    return clampInt(std::int64_t(l_.properties.mapHeight) * 24 - y / 16 + (theme_ != 1 ? 1 : 0));
  }

  // Routes one entry. The middle category is folded into the tile category first, so the tests
  // below need not know it.
  void entry(const Value& e) {
    std::string_view category = stringMember(e, kEntry.cat.name);
    if (category == kCategory.middle) category = kCategory.tile;
    const std::string_view id = stringMember(e, kEntry.id.name);
    // Integer division truncates toward zero, so x = 40 gives column 2 and x = -8 gives column 0,
    // not -1.
    const std::int32_t column = intMember(e, kEntry.x.name) / 16;
    const std::int32_t row = e.HasMember(kEntry.y.name) ? rowOf(intMember(e, kEntry.y.name)) : 0;
    const std::string_view coll = stringMember(e, kEntry.coll.name);
    if (id == "BT_WALLARMOR") return;
    const bool tileCategory =
        category == kCategory.back || category == kCategory.tile || category == kCategory.front;
    // An entry with a tXY member holds many tiles at once and is finished here, whatever its
    // category; its own x and y are not used.
    if (const auto t = e.FindMember(kEntry.tXY.name); t != e.MemberEnd()) {
      if (tileCategory) tileGroup(e, t->value, category, id, coll);
      return;
    }
    // Back tiles leave no collision. This runs before draw and apart from it, so an entry that
    // draw skips as hidden still fills its cells.
    if (!coll.empty() && (category == kCategory.tile || category == kCategory.front))
      collision(e, category, id, coll, column, row);
    // Slopes are left out because collision() draws their tiles itself, together with their cells.
    if (tileCategory && !isSlope(coll)) draw(e, category, id, coll, column, row);
    if (!tileCategory) readChunkObject(l_, e, std::string(category), std::string(id), column, row, theme_);
  }

  // Turns the collision grid into shapes, so it has to run after the last entry: a cell set later
  // would not become a shape. It also hands over the current quad list, so it is meant to run once
  // per room.
  void finish();

 private:
  // Cells are stored column by column, so the index is c * rows_ + r. There is no bounds check:
  // callers test inGrid or the same limits first, or go through setCell.
  std::int32_t& cell(std::int64_t c, std::int64_t r) {
    return cells_[static_cast<std::size_t>(c * rows_ + r)];
  }
  bool inGrid(std::int64_t c, std::int64_t r) const { return c >= 0 && c < columns_ && r >= 0 && r < rows_; }
  // Writes outside the room are dropped, which lets wide pieces hang over an edge. A later write
  // replaces an earlier code in the same cell.
  void setCell(std::int64_t c, std::int64_t r, std::int32_t code) {
    if (inGrid(c, r)) cell(c, r) = code;
  }
  std::int32_t familyOffset(std::int32_t family) const { return l_.familyOffset(theme_, family); }
  // Each family owns a band of bandSize ids, which is 20 sheet rows. On a 16-column sheet, family
  // 1 with sheetX 3 and sheetY 2 gives 32 + 320 + 3 = 355, plus the family's offset.
  std::int64_t sheetId(std::int32_t sheetX, std::int32_t sheetY, std::int32_t family) const {
    return familyOffset(family) + std::int64_t(l_.sheetColumns) * sheetY +
           std::int64_t(family) * l_.bandSize + sheetX;
  }
  // A tile quad whose id passes the sheet check; a refused id is counted.
  void tile(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right, std::int64_t id,
            std::int32_t drawType, std::int32_t edgeCode) {
    // The check needs the full 64-bit id, before the cast to unsigned below. Only the first
    // refusal counted in times_ is logged, so a bad chunk does not flood the log, but each one
    // adds to refusedIds.
    if (id < 0 || id > kReasonableTileIdMax) {
      if (times_.refusedIds++ == 0) logf("TL tile id %d out of range in %s", clampInt(id), l_.chunkName);
      return;
    }
    l_.addQuad(clampInt(top), clampInt(left), clampInt(bottom), clampInt(right),
               static_cast<std::uint32_t>(id), drawType, edgeCode);
  }
  // sheetX is one-based here, as both callers add 1 after dividing by 16, so the band covers the
  // first eleven sheet columns. Rows 0 to 3 and 14 to 17 count.
  static bool perspectiveBand(std::int32_t family, std::int32_t sheetX, std::int32_t sheetY) {
    return (family == 1 || family == 2) && sheetX < 12 && (sheetY < 4 || (sheetY >= 14 && sheetY < 18));
  }

  void tileGroup(const Value& e, const Value& groups, std::string_view category, std::string_view id,
                 std::string_view coll);
  void collision(const Value& e, std::string_view category, std::string_view id, std::string_view coll,
                 std::int32_t column, std::int32_t row);
  void draw(const Value& e, std::string_view category, std::string_view id, std::string_view coll,
            std::int32_t column, std::int32_t row);
  void decor(const Value& e, std::string_view id, std::int32_t column, std::int32_t row, std::int32_t sheetX,
             std::int32_t sheetY);

  TileLayout& l_;
  std::int32_t theme_;
  GenerationTimes& times_;
  std::int32_t columns_, rows_;
  std::vector<std::int32_t> cells_;
};

// A pair that is not an array, or is too short, reads as 0 rather than failing.
std::int32_t pairCoordinate(const Value& pair, rapidjson::SizeType k) {
  return pair.IsArray() && pair.Size() > k ? readJsonInt(pair[k]) : 0;
}

// Each key is a pixel position on the sheet, written "x,y", and its value is an array of pixel
// positions in the room where that one tile is placed. Category, family and collision are shared
// by the whole group.
void ChunkTiles::tileGroup(const Value& e, const Value& groups, std::string_view category,
                           std::string_view id, std::string_view coll) {
  if (!groups.IsObject()) return;
  std::int32_t drawType = category == kCategory.back    ? (id == "BT_METALPOLE" ? 1 : 402)
                          : category == kCategory.front ? 398
                                                        : 0;
  const std::int32_t family = intMember(e, kEntry.tc.name);
  const bool solid = coll == kCollision.solid;
  for (auto key = groups.MemberBegin(); key != groups.MemberEnd(); ++key) {
    const std::string_view name(key->name.GetString(), key->name.GetStringLength());
    std::int32_t sheetX = 0, sheetY = 0;
    if (const auto comma = name.find(','); comma != std::string_view::npos) {
      // The key "32,48" gives sheetX 3 and sheetY 3: x is shifted by one, y is not. A key without
      // a comma leaves both at 0.
      sheetX = leadingInt(name.substr(0, comma)) / 16 + 1;
      sheetY = leadingInt(name.substr(comma + 1)) / 16;
    }
    if (perspectiveBand(family, sheetX, sheetY)) drawType = 404;
    const std::int64_t id64 = sheetId(sheetX, sheetY, family);
    std::int32_t edge = family;
    bool collides = solid;
    if (isPerspectiveSheetTile(sheetX, sheetY)) {
      // An edge code raised by 8 marks a perspective tile of the same family; draw() uses the same
      // coding. The sum is widened and clamped because the family comes straight from the file.
      edge = clampInt(std::int64_t(family) + 8);
      // The first two rows of each perspective block stay passable even when the group is solid.
      if (sheetY == 0 || sheetY == 1 || sheetY == 14 || sheetY == 15) collides = false;
    }
    if (!key->value.IsArray()) continue;
    for (const Value& pair : key->value.GetArray()) {
      const std::int64_t column = pairCoordinate(pair, 0) / 16;
      std::int64_t row = std::int64_t(l_.properties.mapHeight) * 24 + 1 - pairCoordinate(pair, 1) / 16;
      if (theme_ == 1) --row;
      // This check guards the direct cell() write below, which has none of its own, and also drops
      // the tile, so a group draws nothing outside the grid.
      if (column < 0 || column >= columns_ || row < 0 || row >= rows_) continue;
      if (collides) cell(column, row) = 1;
      tile(row, column, row - 1, column + 1, id64, drawType, edge);
    }
  }
}

// Writes grid codes that finish() turns into shapes: 1 solid, 9 spikes, 8 drop-through, 2 and 3
// floor slopes, 6 and 7 ceiling slopes. For slopes it also draws the tiles, since entry() does not
// send them to draw().
void ChunkTiles::collision(const Value& e, std::string_view category, std::string_view id,
                           std::string_view coll, std::int32_t column, std::int32_t row) {
  if (coll == kCollision.solid || coll == kCollision.spikes) {
    std::int32_t height = 1, width = 1;
    // The size table gives the starting size and the id rules below adjust it in order, so their
    // sequence matters: a fixed size replaces the table's, and the decrement then works on
    // whatever height is left. A height of 0 fills no cells.
    if (const auto it = tileArtIndex.decorSizes.find(id); it != tileArtIndex.decorSizes.end()) {
      height = decorHeight(it->second);
      width = decorWidth(it->second);
    }
    if (isOneOf(id, {"CZ_HOURGLASS", "BT_TANKF", "BT_TANKC"})) height = 5, width = 3;
    if (id == "HV_FANL") height = 4, width = 3;
    if (id == "HV_FANS") height = 4, width = 2;
    if (id == "CZ_CYLINDER" || id.ends_with("SPIKE")) height = 1;
    if (id == "EC_CYLINDER") height = 2;
    if (isOneOf(id, {"BT_GRASSSTL", "BT_GRASSSTB", "CZ_GLASSBLOCKS", "CZ_GLASSBLOCKL"})) --height;
    // The lowest row filled; the piece grows upward from it. The offsets bring the cells into line
    // with ids that do not stand on their own row.
    std::int64_t first = row;
    if (isOneOf(id, {"PN_METALBLOCKS", "PN_METALBLOCKL", "PN_STONEBLOCKS", "PN_STONEBLOCKL", "CZ_GLASSBLOCKL",
                     "CZ_GLASSBLOCKS"}))
      first -= 1;
    if (id == "CZ_STONEBLOCKL" || id == "CZ_STONEBLOCKS") first -= 2;
    if (id == "PN_ARCHL" || id == "PN_ARCHR") first += 2;
    const std::int32_t code = coll == kCollision.solid ? 1 : 9;
    // Centres the width on the column: width 3 at column 10 fills 9 to 11, and width 2 fills 9 and
    // 10. The extra column of an even width falls on the left.
    for (std::int64_t c = std::int64_t(column) - width / 2; c < std::int64_t(column) - width / 2 + width; ++c)
      for (std::int64_t r = first; r < first + height; ++r) setCell(c, r, code);
    return;
  }
  if (coll == kCollision.dropThrough) return setCell(column, row, 8);
  const std::int32_t sheetX = intMember(e, kEntry.tX.name) / 16 + 1,
                     sheetY = intMember(e, kEntry.tY.name) / 16;
  const std::int32_t drawType = category == kCategory.front ? 398 : 0;
  const std::int32_t set = tileSetOfId(id);
  // i counts sheet columns to the right and j sheet rows down, while top is a room row counting
  // up, so callers subtract j from it. No family offset enters the id.
  const auto slopeTile = [&](std::int32_t i, std::int32_t j, std::int64_t top, std::int32_t edge) {
    tile(top, std::int64_t(column) + i, top - 1, std::int64_t(column) + i + 1,
         std::int64_t(l_.sheetColumns) * (sheetY + j) + sheetX + i, drawType, edge);
  };
  // For row 10, the slope cells lie in row 11 with solid rows 10 and 9 beneath, and the four tile
  // rows have their tops at 12 down to 9. The three slope cells share one code, so finish() can
  // merge them into a single triangle three wide and one high.
  if (coll == kCollision.slopeLeft || coll == kCollision.slopeRight) {
    const bool lu = coll == kCollision.slopeLeft;
    // All three columns must fit, because a slope cut off at the room's right edge would merge
    // into a narrower, steeper triangle.
    if (column < columns_ - 2)
      for (int i = 0; i < 3; ++i) setCell(std::int64_t(column) + i, std::int64_t(row) + 1, lu ? 2 : 3);
    if (row >= 3)
      for (int i = 0; i < 3; ++i) {
        setCell(std::int64_t(column) + i, row, 1);
        setCell(std::int64_t(column) + i, std::int64_t(row) - 1, 1);
      }
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 3; ++i) {
        // Only the bottom tile row and the tile under the high end of the slope carry the tile set
        // as edge code; the others pass 0.
        const bool marked = j == 3 || (j == 2 && i == (lu ? 2 : 0));
        slopeTile(i, j, std::int64_t(row) + 2 - j, marked ? set : 0);
      }
    return;
  }
  if (coll == kCollision.slopeUpLeft || coll == kCollision.slopeUpRight) {
    const bool rd = coll == kCollision.slopeUpRight;
    // The cells get a position of their own because the PN_ARCH ids collide two rows higher and
    // further left than their tiles are drawn. The tiles below still use column and row.
    std::int64_t c = column, r = row;
    if (id.starts_with("PN_ARCH")) {
      r = std::int64_t(row) + 2;
      c = std::int64_t(column) - 1;
    }
    if (id == "PN_ARCHR") c = std::int64_t(column) - 2;
    if (row >= 2 && column < columns_ - 2)
      for (int i = 0; i < 3; ++i) {
        // Code 7 hangs lowest at the left and 6 at the right. PN_ARCHR takes 7 whichever way its
        // slope is named.
        setCell(c + i, r - 1, rd || id == "PN_ARCHR" ? 7 : 6);
        setCell(c + i, r, 1);
      }
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) {
        const bool marked = j == 0 || i == (rd ? 0 : 2);
        slopeTile(i, j, std::int64_t(row) - j, marked ? set : 0);
      }
  }
}

// Picks the draw type in steps where later rules override earlier ones, so their order matters: a
// front spike ends as 398, and the perspective band then overrides that with 404.
void ChunkTiles::draw(const Value& e, std::string_view category, std::string_view id, std::string_view coll,
                      std::int32_t column, std::int32_t row) {
  if (intMember(e, kEntry.hidden.name) >= 1) return;
  std::int32_t drawType = 0;
  if (category == kCategory.back) drawType = theme_ == 1 || theme_ == 11 ? 0 : 402;
  if (coll == kCollision.spikes) drawType = 3;
  if (id == "BT_METALPOLE" && drawType == 402) drawType = 0;
  if (category == kCategory.front) drawType = 398;
  const std::int32_t sheetX = intMember(e, kEntry.tX.name) / 16 + 1,
                     sheetY = intMember(e, kEntry.tY.name) / 16;
  std::int32_t family = intMember(e, kEntry.tc.name);
  if (perspectiveBand(family, sheetX, sheetY)) drawType = 404;
  // These ids are sent to decor() by forcing a negative family, the same route taken by entries
  // whose own tc is negative.
  if (id == "BT_BANNER_LARGE" || id == "EC_SPEAKER" ||
      (id.starts_with("EC_CYLINDER") &&
       ((sheetX == 1 && sheetY == 9) || (sheetX == 1 && sheetY == 6) || (sheetX == 4 && sheetY == 6))))
    family = -1;
  // Spikes keep their type 3 here; other family 0 tiles of theme 10 fall back to 0, even front
  // ones.
  if (theme_ == 10 && family == 0 && drawType != 3) drawType = 0;
  if (family < 0) return decor(e, id, column, row, sheetX, sheetY);

  const std::int64_t id64 = sheetId(sheetX, sheetY, family);
  // Two tiles are stacked, the sheet tile in row + 1 and the one below it on the sheet in row.
  // Only the lower one has a collision cell, set in collision().
  if (coll == kCollision.dropThrough) {
    tile(std::int64_t(row) + 1, column, row, std::int64_t(column) + 1, id64, drawType, family);
    tile(row, column, std::int64_t(row) - 1, std::int64_t(column) + 1, id64 + l_.sheetColumns, drawType,
         family);
    return;
  }
  std::int32_t rows = 1, columns = 1;
  if (const auto it = tileArtIndex.decorSizes.find(id); it != tileArtIndex.decorSizes.end()) {
    rows = decorHeight(it->second);
    columns = decorWidth(it->second);
  }
  // The vertical shifts add up, so a piece matching several rules moves down by more than one row.
  std::int32_t vshift = id.ends_with("SPIKE") ? -1 : 0;
  if ((theme_ == 6 || theme_ == 10) && rows >= 3 && rows % 2 == 1) --vshift;
  if (isOneOf(id, {"BT_RAILPOST", "BT_RAILM", "BT_RAILSL", "CZ_RAILSL", "CZ_STONEBLOCKS", "CZ_STONEBLOCKL"}))
    --vshift;
  std::int32_t hshift = 0;
  if (isOneOf(id, {"PN_BGPILLARFADE", "PN_BOSSBG_FILLERFLOOR2", "PN_BOSSBG_FILLERBOTTOM2"})) hshift = -1;
  // The two shifts add up: theme 6's own two-column pieces above sit unshifted.
  if (theme_ == 6 && columns == 2) ++hshift;
  if (id.starts_with("BT_TREE")) drawType = 1;
  // The table size has already had its say in the shifts above; from here the tower's own columns
  // and rows replace it.
  const bool tower = id == "BT_BRICKTOWER";
  if (tower) {
    // A tower is at most as wide as its room.
    columns = std::clamp(intMember(e, kEntry.width.name), 0, columns_);
    rows = 3;
    // Cancels the centring below for wide towers, so that the left edge stays put as the width
    // grows. Without other shifts, width 6 gives -3 + 2 = -1 and width 4 gives -2 + 1 = -1: both
    // start one column left of the entry.
    if (columns >= 4) hshift += columns / 2 - 1;
    // With three rows, this puts the tower's middle row on the entry's row, unless another shift
    // applies.
    --vshift;
  }
  const std::int32_t edge = isPerspectiveSheetTile(sheetX, sheetY) && id != "LAB_ROOM_TILE"
                                ? clampInt(std::int64_t(family) + 8)
                                : family;
  for (std::int32_t k = 0; k < columns; ++k) {
    const std::int64_t left = std::int64_t(column) + k - columns / 2 + hshift;
    for (std::int32_t j = 0; j < rows; ++j) {
      // j runs down the sheet while rows run up, so the first sheet row lands highest: three rows
      // at row 10 without a shift get tops 12, 11 and 10.
      const std::int64_t top = std::int64_t(row) + vshift + (rows - 1 - j);
      std::int64_t sheetTile = id64 + k + std::int64_t(j) * l_.sheetColumns;
      // A tower ignores its own sheet position: its first column uses tile 12, its last 16 and
      // those between 14, each stepping down the sheet with j. At width 1 the first-column case
      // wins.
      if (tower) sheetTile = 12 + (k == 0 ? 0 : k == columns - 1 ? 4 : 2) + std::int64_t(j) * l_.sheetColumns;
      tile(top, left, top - 1, left + 1, sheetTile, drawType, edge);
    }
  }
}

// Places a decor piece as a single one-by-one quad whose id is the kind from the table and whose
// draw type carries the variant. The table size only moves that quad; it does not enlarge it.
void ChunkTiles::decor(const Value& e, std::string_view id, std::int32_t column, std::int32_t row,
                       std::int32_t sheetX, std::int32_t sheetY) {
  std::int32_t type = intMember(e, kEntry.type.name);
  float voffset = 0;
  if (isOneOf(id, {"RIGHTBT_INCENSE", "LEFTBT_INCENSE", "PN_FLOORARCH", "EC_GRAPHBOX", "EC_BOOMBOX"}))
    voffset = 1;
  if (id == "EC_SPEAKER" && type == 0) voffset = -0.5f;
  if (isOneOf(id, {"PN_METALBLOCKS", "PN_METALBLOCKL", "PN_STONEBLOCKS", "PN_STONEBLOCKL", "CZ_GLASSBLOCKL",
                   "CZ_GLASSBLOCKS", "CZ_STONEBLOCKL", "CZ_STONEBLOCKS"}))
    voffset = -1;
  std::string_view word = id;
  if (id == "EC_CYLINDER") {
    if (sheetX == 1 && sheetY == 9) type = 1;
    if (sheetX == 1 && sheetY == 6) type = 3;
    if (sheetX == 4 && sheetY == 6) type = 2;
  }
  // The direction is part of the id, so it becomes the type here, and the lookups below use the
  // bare word shared by all directions. An id with no direction prefix keeps the type read from
  // the entry.
  if (id.find("HV_BGWALLLIGHT") != std::string_view::npos) {
    if (id.starts_with("LEFT"))
      type = 2;
    else if (id.starts_with("RIGHT"))
      type = 0;
    else if (id.starts_with("UP"))
      type = 3;
    else if (id.starts_with("DOWN"))
      type = 1;
    word = "HV_BGWALLLIGHT";
  } else if (isPieceDecor(id)) {
    type = decorPieceFrame(id, stringMember(e, kEntry.tPiece.name));
  }
  const auto kind = tileArtIndex.decorKinds.find(word);
  // An id without a decor kind draws nothing.
  if (kind == tileArtIndex.decorKinds.end()) return;
  std::int32_t rows = 1, columns = 1;
  if (const auto it = tileArtIndex.decorSizes.find(word); it != tileArtIndex.decorSizes.end()) {
    rows = decorHeight(it->second);
    columns = decorWidth(it->second);
  }
  float hoffset = 0;
  // The size is halved in integers before the cast, so offsets are whole tiles: 3 columns by 5
  // rows moves one left and two up.
  if (kind->second >= 126 && kind->second <= 135) {
    hoffset = static_cast<float>(-columns / 2);
    voffset += static_cast<float>(rows / 2);
  } else if (kind->second >= 152 && kind->second <= 181) {
    // The minus applies before the division, and that truncates toward zero: 2 columns give 0, 3
    // give -1 + 1 = 0, and 5 give -2 + 1 = -1.
    hoffset = static_cast<float>(-(columns - 1) / 2 + (columns >= 3 ? 1 : 0));
    voffset += static_cast<float>((rows - 1) / 2);
  }
  const float top = static_cast<float>(row) + voffset, left = static_cast<float>(column) + hoffset;
  l_.addQuad(top, left, top - 1, left + 1, kind->second, type);
}

void ChunkTiles::finish() {
  // The flag is cleared once the object is added, so it yields one object and does not carry over.
  if (l_.upwind) {
    l_.addNamedObject("UPWIND", 5, 6, 5, 6, 0, 1000, 0, 0, false, false, 0, 0, 0);
    l_.upwind = 0;
  }
  // Ownership of the list moves into baseLayers, so this has to come after the last tile of the
  // room has been drawn.
  if (auto owned = l_.releaseQuadList(l_.currentQuads)) l_.baseLayers.push_back({std::move(owned), 0});
  // A theme outside 0 to 16 falls back to the first sheet, which keeps the table access in bounds.
  const tileSheetRecord& sheet = tileArtTables.tileSheetTable[theme_ >= 0 && theme_ < 17 ? theme_ : 0];
  const std::int32_t t0 = FrameClock::nowMs();
  const bool read = useTileSheet(sheet.path, sheet.rows, sheet.columns);
  const double spent = FrameClock::nowMs() - t0;
  if (read)
    ++times_.sheetsRead, times_.readTime += spent;
  else
    ++times_.sheetsSkipped, times_.skipTime += spent;
  l_.sheetNames.push_back(sheet.path);

  // One pass: each rectangle grows right, then up while whole rows match.
  std::vector<std::uint8_t> visited(cells_.size(), 0);
  // Upward growth stops after this row, so the two rows above it are not joined to a box from
  // below. They are still scanned and start boxes of their own.
  const std::int64_t topRow = std::int64_t(l_.properties.mapHeight) * 24 - 1;
  const float ox = static_cast<float>(l_.originX), oy = static_cast<float>(l_.originY);
  for (std::int64_t r = 0; r < rows_; ++r)
    for (std::int64_t c = 0; c < columns_; ++c) {
      const std::size_t at = static_cast<std::size_t>(c * rows_ + r);
      const std::int32_t code = cells_[at];
      // Visited cells already belong to an earlier rectangle and must not start another.
      if (visited[at] || code == 0) continue;
      std::int64_t x1 = c + 1;
      visited[at] = 1;
      while (x1 < columns_ && cell(x1, r) == code)
        visited[static_cast<std::size_t>(x1 * rows_ + r)] = 1, ++x1;
      std::int64_t y1 = r + 1;
      while (y1 <= topRow && y1 < rows_) {
        bool whole = true;
        // A row is taken only if its whole width from c to x1 has the same code, which keeps the
        // shape a rectangle.
        for (std::int64_t x = c; x < x1 && whole; ++x) whole = cell(x, y1) == code;
        if (!whole) break;
        for (std::int64_t x = c; x < x1; ++x) visited[static_cast<std::size_t>(x * rows_ + y1)] = 1;
        ++y1;
      }
      // The ends x1 and y1 are exclusive, and cell row r spans heights r - 1 to r, as the tiles
      // do. Columns 4 to 6 in rows 2 to 3 give left 4, right 7, bottom 1 and top 3.
      const float fx0 = static_cast<float>(c), fx1 = static_cast<float>(x1);
      const float fy0 = static_cast<float>(r), fy1 = static_cast<float>(y1);
      switch (code) {
        case 1: l_.addQuad(fy1 - 1, fx0, fy0 - 1, fx1, 0u, true); break;
        case 9:
          // Spikes get the full solid box and a second one inset by a quarter tile on each side: a
          // lone cell at column 4, row 2 gives an inner box from 4.25 to 4.75 across and 1.25 to
          // 1.75 up.
          l_.addQuad(fy1 - 1, fx0, fy0 - 1, fx1, 0u, true);
          l_.addQuad(fy1 - 1.25f, fx0 + 0.25f, fy0 - 0.75f, fx1 - 0.25f, 9008u, true);
          break;
        case 8: l_.addQuad(fy1 - 1, fx0, fy0 - 1, fx1, 39u, true); break;
        case 2:
        case 3:
          // Corner points have the room origin added here, whereas the quads above are passed in
          // room units. The base is flat, and the peak is at the right for code 2 and at the left
          // for 3.
          l_.addPolygon({{fx0 + ox, fy0 - 1 + oy},
                         {fx1 + ox, fy0 - 1 + oy},
                         {(code == 2 ? fx1 : fx0) + ox, fy1 - 1 + oy}},
                        1);
          break;
        case 6:
        case 7:
          // The same triangle turned over: a flat top, with the low point at the right for code 6
          // and at the left for 7.
          l_.addPolygon({{fx0 + ox, fy1 - 1 + oy},
                         {fx1 + ox, fy1 - 1 + oy},
                         {(code == 6 ? fx1 : fx0) + ox, fy0 - 1 + oy}},
                        1);
          break;
        default: break;
      }
    }
}

// A placed position as the room record writes it: the shortest form that
// reads back as the same float.
std::string placedNumber(float v) {
  char text[32];
  // The result's error code goes unread because 32 characters are more than the shortest form of a
  // float can need.
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}
}  // namespace

// Sets up the lists and sheet measures, feeds the entries in file order, then lets finish() build
// the collision. When roomRecordSink is set, it also compares the layout before and after each
// entry to record what the entry produced.
void TileLayout::generateChunkFile(std::int32_t themeNo, GenerationTimes& times) {
  // A document that readTileData refused has no entries to walk.
  if (!chunkDocument.IsArray() || chunkDocument.Empty()) return;
  currentQuads = newQuadList();
  foregroundQuads = newQuadList();
  backgroundQuads = newQuadList();
  spareQuads = newQuadList();
  // The sheet width and band size must be set before the first entry, because tile ids are
  // computed from them.
  sheetColumns = themeNo >= 0 && themeNo < 17 ? tileArtTables.tileSheetTable[themeNo].columns : 0;
  bandSize = sheetColumns * 20;
  ChunkTiles tiles(*this, themeNo, times);
  const auto& entries = chunkDocument.GetArray();
  // An ordered map, so the record lists its entries sorted by text and does not depend on their
  // order in the chunk.
  std::map<std::string, int> made;
  const auto quadCount = [this] {
    std::size_t n = 0;
    for (const auto& list : pendingQuadLists_) n += list->size();
    return n;
  };
  const auto enemyCount = [this] {
    std::size_t n = enemySpawns.main.size();
    for (const auto& kind : enemySpawns.groups)
      for (const auto& group : kind) n += group->size();
    return n;
  };
  // The sizes of the enemy lists: an entry's enemies are those past the
  // sizes taken before it (in a group it started, all of that group's).
  struct EnemyListSizes {
    std::size_t main = 0;
    std::vector<std::size_t> groups[4];
  };
  const auto enemyListSizes = [this] {
    EnemyListSizes sizes{enemySpawns.main.size(), {}};
    for (int kind = 0; kind < 4; ++kind)
      for (const auto& group : enemySpawns.groups[kind]) sizes.groups[kind].push_back(group->size());
    return sizes;
  };
  // Relies on entries only appending: whatever lies past an old size is new, and a group index
  // beyond the old count is a new group, read from 0.
  const auto forEachEnemySince = [this](const EnemyListSizes& sizes, const auto& visit) {
    for (std::size_t k = sizes.main; k < enemySpawns.main.size(); ++k) visit(enemySpawns.main[k]);
    for (int kind = 0; kind < 4; ++kind)
      for (std::size_t g = 0; g < enemySpawns.groups[kind].size(); ++g) {
        const auto& group = *enemySpawns.groups[kind][g];
        const std::size_t from = g < sizes.groups[kind].size() ? sizes.groups[kind][g] : 0;
        for (std::size_t k = from; k < group.size(); ++k) visit(group[k]);
      }
  };
  std::string placed;
  // Starts at 1, so the array's first element is not treated as an entry.
  for (rapidjson::SizeType i = 1; i < entries.Size(); ++i) {
    if (!entries[i].IsObject()) continue;
    // Without a sink, the counting and text building are skipped; the layout itself is built the
    // same way.
    if (!roomRecordSink) {
      tiles.entry(entries[i]);
      continue;
    }
    const std::size_t quads = quadCount(), objs = objects.size(), foes = enemyCount(), marks = autotileMarks;
    const EnemyListSizes foeSizes = enemyListSizes();
    tiles.entry(entries[i]);
    // A tile at the room's edge is the autotiler's to draw: its mark counts.
    const char kind = enemyCount() > foes                            ? 'e'
                      : objects.size() > objs                        ? 'o'
                      : quadCount() > quads || autotileMarks > marks ? 't'
                                                                     : '-';
    const std::string what = std::string(stringMember(entries[i], kEntry.cat.name)) + ":" +
                             std::string(stringMember(entries[i], kEntry.id.name));
    ++made[what + "=" + kind];
    // Each level object by its body's first corner, each enemy by its spawn
    // point, both in the room's own tile units.
    for (std::size_t k = objs; k < objects.size(); ++k)
      if (!objects[k].outline.empty())
        placed += " " + what + "=o" + std::to_string(objects[k].tiledId) + "@" +
                  placedNumber(objects[k].outline[0].x - static_cast<float>(originX)) + "," +
                  placedNumber(objects[k].outline[0].y - static_cast<float>(originY));
    forEachEnemySince(foeSizes, [&](const EnemySpawn& foe) {
      placed += " " + what + "=e" + std::to_string(foe.enemyId) + "@" + placedNumber(foe.x) + "," +
                placedNumber(foe.y);
    });
  }
  // Runs after the recording loop, so the collision shapes and the UPWIND object are not credited
  // to an entry.
  tiles.finish();
  if (roomRecordSink) {
    recordedEntries.clear();
    // Each item reads as category, colon, id, equals sign, kind letter, then x and the count, so
    // three entries with the same text and kind t end in "=tx3".
    for (const auto& [what, count] : made) recordedEntries += " " + what + "x" + std::to_string(count);
    recordedPlacements = std::move(placed);
  }
}
