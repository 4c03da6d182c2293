/*
 * Turns the tile quads of a room's layout into textured vertices. buildTileGeometry fills one
 * vertex list each for the base, near, far, parallax and front layers, and separate meshes per
 * sheet for the four high layers. Each quad goes through emitTileQuad, which needs a SheetFrame
 * computed from the sheet's entry in tileArtIndex.tileSheetCache, so the sheets must be cached
 * beforehand; a missing one ends the build early. For the far and parallax layers
 * computeColumnAnchors first fills a table that emitTileQuad reads. recordBuiltRooms reports the
 * resulting counts and so belongs after the build.
 */
#include "game/level/room_geometry.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/level/level_services.h"
#include "game/level/tile_art.h"
#include "game/level/tile_generation.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "platform/win32/crt.h"

// Defined here, where mesh.h is included, because destroying a unique_ptr<Mesh> needs the complete
// Mesh type.
RoomGeometry::RoomGeometry() = default;
RoomGeometry::~RoomGeometry() = default;

namespace {
constexpr std::uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u;

// Gives the texture's side measured in cells of 24 pixels. Ten cells need 240 pixels, so the
// texture is 256 wide and the result is 256 / 24 = 10.67. n must be at least 1, as the logarithm
// of 0 has no finite value; sheetFrameOf sees to that.
float cellsOf(std::int32_t n) {
  // The texture is the smallest power of two that holds the cells.
  return static_cast<float>(std::pow(2.0, std::ceil(std::log(static_cast<double>(n) * 24) / std::log(2.0)))) /
         24.0f;
}

// The frames of the layout's sheets in order, or false when one is not cached.
bool sheetFrames(const TileLayout& layout, std::vector<SheetFrame>& frames) {
  frames.clear();
  std::int32_t base = 0;
  for (const std::string& name : layout.sheetNames) {
    const auto it = tileArtIndex.tileSheetCache.find(name);
    if (it == tileArtIndex.tileSheetCache.end()) return false;
    SheetFrame f = sheetFrameOf(it->second.columns, it->second.rows);
    // Tile ids run on from sheet to sheet and start at 1: after a first sheet of 100 cells with
    // ids 1 to 100, the second gets base 100 and starts at id 101.
    f.firstIdBase = base;
    base += f.columns * f.rows;
    f.lastId = base;
    frames.push_back(f);
  }
  return true;
}

// The first sheet whose ids reach the quad's, or -1.
int sheetOf(const std::vector<SheetFrame>& frames, const SpawnEntry& quad) {
  // The mask drops the flip bits at the top of the id, which would otherwise make it huge or
  // negative and match the wrong sheet.
  const std::int32_t id = static_cast<std::int32_t>(quad.tiledId & 0xFFFFu);
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i].lastId >= id) return static_cast<int>(i);
  return -1;
}

// Returns null without a platform or render context, for an empty list, or when the mesh cannot be
// made or locked, so callers must be ready for a missing mesh.
std::unique_ptr<Mesh> meshOf(const std::vector<Vertex>& vertices) {
  RenderContext* context = platform ? platform->getRenderContext() : nullptr;
  if (!context || vertices.empty()) return nullptr;
  std::unique_ptr<Mesh> mesh = context->createMesh();
  if (!mesh) return nullptr;
  Vertex* out = mesh->lockVertices(static_cast<int>(vertices.size()), true);
  if (!out) return nullptr;
  std::copy(vertices.begin(), vertices.end(), out);
  mesh->unlockVertices();
  return mesh;
}
}  // namespace

SheetFrame sheetFrameOf(std::int32_t columns, std::int32_t rows) {
  SheetFrame f;
  // A sheet without cells maps like a sheet of one, rather than dividing by zero.
  f.columns = std::max(columns, 1);
  f.rows = std::max(rows, 1);
  f.widthCells = cellsOf(f.columns);
  f.heightCells = cellsOf(f.rows);
  // Four pixels as a fraction of the texture, 4 / 256 for ten columns. Taken off both sides, it
  // leaves the middle 16 of a cell's 24 pixels.
  f.insetU = 4 / f.widthCells / 24;
  f.insetV = 4 / f.heightCells / 24;
  return f;
}

// Compares the whole id, flip bits included, so a flipped copy of a listed tile does not match.
bool isHeldBackTile(const SpawnEntry& quad) {
  if (currentLevel.themeNumber != 1) return false;
  static constexpr std::uint32_t ids[] = {21,  22,  23,  24,  25,  51,  52,  53,  55,  81,  82,  83,  85,
                                          109, 110, 111, 112, 113, 114, 115, 139, 140, 141, 142, 143, 144,
                                          145, 164, 165, 169, 170, 171, 172, 194, 195, 199, 200};
  return std::find(std::begin(ids), std::end(ids), quad.tiledId) != std::end(ids);
}

// Appends four vertices, or just corner 0 with oneVertex. It returns false and appends nothing for
// a held-back tile or an outline of fewer than four points; callers rely on this to keep their
// counts in step with the lists.
bool Room::emitTileQuad(std::vector<Vertex>& target, bool oneVertex, std::int32_t group,
                        const SpawnEntry& quad, const SheetFrame& frame) {
  if (isHeldBackTile(quad)) return false;
  if (quad.outline.size() < 4) return false;
  const std::uint32_t id = quad.tiledId & ~(kFlipH | kFlipV | kFlipD);
  // Zero-based cell number within the sheet: id 113 with base 100 gives 12, which with ten columns
  // is column 2, row 1.
  const std::uint32_t n = id - static_cast<std::uint32_t>(frame.firstIdBase) - 1u;
  const std::uint32_t columns = static_cast<std::uint32_t>(frame.columns);
  const float cellColumn = static_cast<float>(n % columns), cellRow = static_cast<float>(n / columns);
  const float uLeft = cellColumn / frame.widthCells + frame.insetU;
  const float uRight = (cellColumn + 1) / frame.widthCells - frame.insetU;
  const float vTop = cellRow / frame.heightCells + frame.insetV;
  const float vBottom = (cellRow + 1) / frame.heightCells - frame.insetV;
  float u[4] = {uLeft, uLeft, uRight, uRight}, v[4] = {vTop, vBottom, vBottom, vTop};
  const auto exchange = [&](int a, int b) {
    std::swap(u[a], u[b]);
    std::swap(v[a], v[b]);
  };
  // The diagonal flip has to come first because it does not commute with the others. Diagonal then
  // horizontal turns the picture a quarter clockwise; the other way round it would turn
  // counter-clockwise.
  if (quad.tiledId & kFlipD) exchange(1, 3);
  if (quad.tiledId & kFlipH) exchange(0, 3), exchange(1, 2);
  if (quad.tiledId & kFlipV) exchange(0, 1), exchange(2, 3);

  float z = 0, shift = 0;
  if (currentLevel.themeNumber == 1) {
    z = group == 2 ? 5.0f : group == 3 ? 10.0f : 0.0f;
  } else if (currentLevel.themeNumber == 5 && group != 0) {
    // An anchor at x 200 moves a group 2 tile 16 to the left and a group 1 tile 20 to the right.
    // The shift is looked up once from corner 0, so the tile keeps its width.
    const float factor = group == 2 ? 0.08f : group == 3 ? 0.16f : -0.1f;
    const int c = static_cast<int>(quad.outline[0].x - static_cast<float>(column * 30));
    if (c > 0 && static_cast<std::size_t>(c) < geometry.columnAnchors.size())
      shift = geometry.columnAnchors[static_cast<std::size_t>(c)] * factor;
  }
  const auto vertex = [&](int i) {
    Vertex out;
    out.x = quad.outline[static_cast<std::size_t>(i)].x - shift;
    out.y = quad.outline[static_cast<std::size_t>(i)].y;
    out.z = z;
    out.nz = -1;
    out.u = u[i];
    out.v = v[i];
    return out;
  };
  if (oneVertex) {
    target.push_back(vertex(0));
  } else {
    for (const int i : {2, 1, 0, 3}) target.push_back(vertex(i));
  }
  return true;
}

// Fills geometry.columnAnchors with one world x for each unit column of the room: the nearest
// anchor. Columns are marked where a quad's first corner lies exactly a quarter, half or three
// quarters up the room, and each unbroken run of marked columns becomes one anchor at its middle.
void Room::computeColumnAnchors(const std::vector<LayerQuads>& lists) {
  const int n = width * 30, ox = column * 30;
  const int ry = row * 24, h = height * 24;
  const int r1 = ry + h / 4, r2 = ry + h / 2, r3 = ry + 3 * h / 4;
  std::vector<bool> marked(static_cast<std::size_t>(std::max(n, 0)), false);
  for (const LayerQuads& element : lists) {
    if (!element.quads) continue;
    for (const SpawnEntry& quad : *element.quads) {
      if (quad.outline.empty()) continue;
      const int y0 = static_cast<int>(quad.outline[0].y);
      if (y0 != r1 && y0 != r2 && y0 != r3) continue;
      const int c = static_cast<int>(quad.outline[0].x) - ox;
      if (c >= 0 && c < n) marked[static_cast<std::size_t>(c)] = true;
    }
  }
  std::vector<float> anchors;
  for (int c = 0; c < n;) {
    if (!marked[static_cast<std::size_t>(c)]) {
      ++c;
      continue;
    }
    int e = c;
    while (e < n && marked[static_cast<std::size_t>(e)]) ++e;
    anchors.push_back(static_cast<float>(c + e) * 0.5f + static_cast<float>(ox));
    c = e;
  }
  // Without anchors the table stays at zero, which means no shift.
  geometry.columnAnchors.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
  if (anchors.empty()) return;
  std::size_t i = 0;
  for (int c = 0; c < n; ++c) {
    const float x = static_cast<float>(c + ox);
    float value = anchors[0];
    // Takes the nearer of the two anchors around x, and the left one on a tie. With anchors 10 and
    // 20, x = 15 still gives 10 and x = 16 gives 20. The scan needs the anchors in ascending
    // order, as the loop above makes them.
    if (i > 0) value = std::abs(anchors[i] - x) >= std::abs(anchors[i - 1] - x) ? anchors[i - 1] : anchors[i];
    geometry.columnAnchors[static_cast<std::size_t>(c)] = value;
    while (i + 1 < anchors.size() && x > anchors[i]) ++i;
  }
}

void Room::buildTileGeometry() {
  const std::int64_t start = FrameClock::nowMs();
  for (int k = 0; k < 5; ++k) {
    geometry.vertices[k].clear();
    geometry.vertexCounts[k] = 0;
  }
  if (!layout || layout->sheetNames.empty()) return;
  geometry.mainSheet = layout->sheetNames[0];

  // The four grouped lists and the front list draw with sheet 0.
  const auto mainFrame = [&](SheetFrame& frame) {
    const auto it = tileArtIndex.tileSheetCache.find(layout->sheetNames[0]);
    if (it == tileArtIndex.tileSheetCache.end()) return false;
    frame = sheetFrameOf(it->second.columns, it->second.rows);
    return true;
  };
  const std::pair<std::vector<LayerQuads>*, TileLayerKind> grouped[] = {
      {&layout->baseLayers, kBaseLayer},
      {&layout->nearBackgroundLayers, kNearLayer},
      {&layout->farBackgroundLayers, kFarLayer},
      {&layout->foregroundParallaxLayers, kParallaxLayer}};
  for (const auto& [lists, kind] : grouped) {
    // Must run before this list's quads are emitted, and again for the next list, since each has
    // its own anchors.
    if (kind == kFarLayer || kind == kParallaxLayer) computeColumnAnchors(*lists);
    std::vector<Vertex> accumulator;
    std::int32_t count = 0;
    for (const LayerQuads& element : *lists) {
      if (!element.quads) continue;
      // Counts the quads as if none were skipped, so the list can be reserved; each refused quad
      // then takes 4 off. Ten quads with one refused end at 36.
      count += 4 * static_cast<std::int32_t>(element.quads->size());
      accumulator.reserve(static_cast<std::size_t>(count));
      SheetFrame frame;
      if (!mainFrame(frame)) return;
      for (const SpawnEntry& quad : *element.quads)
        if (!emitTileQuad(accumulator, false, element.group, quad, frame)) count -= 4;
    }
    // Stored once the list is complete: a return from inside the loop leaves this kind empty and
    // keeps the kinds before it.
    geometry.vertices[kind] = std::move(accumulator);
    geometry.vertexCounts[kind] = count;
  }

  // The lit and magnet layers draw nothing of their own, but like the high
  // layers they need every sheet cached: without one the build stops here.
  std::vector<SheetFrame> frames;
  if (!layout->pointLayers.empty() && !sheetFrames(*layout, frames)) return;

  {
    std::vector<Vertex> accumulator;
    std::int32_t count = 0;
    for (const auto& element : layout->frontLayers) {
      count += 4 * static_cast<std::int32_t>(element->size());
      accumulator.reserve(static_cast<std::size_t>(count));
      SheetFrame frame;
      if (!mainFrame(frame)) return;
      for (const SpawnEntry& quad : *element)
        if (!emitTileQuad(accumulator, false, 0, quad, frame)) count -= 4;
    }
    geometry.vertices[kFrontLayer] = std::move(accumulator);
    geometry.vertexCounts[kFrontLayer] = count;
  }

  const std::vector<std::unique_ptr<QuadList>>* high[] = {&layout->tilehLayers, &layout->tilelLayers,
                                                          &layout->tilerLayers, &layout->tilehdLayers};
  for (int g = 0; g < 4; ++g) {
    for (const auto& element : *high[g]) {
      if (!sheetFrames(*layout, frames)) return;
      // Each element gets one entry for each sheet of the layout, in the order of sheetNames;
      // unused sheets keep a count of 0 and no mesh.
      std::vector<std::vector<Vertex>> perSheet(frames.size());
      std::vector<SheetMesh> meshes(frames.size());
      for (std::size_t s = 0; s < frames.size(); ++s) meshes[s].sheetName = layout->sheetNames[s];
      for (const SpawnEntry& quad : *element) {
        const int sheet = sheetOf(frames, quad);
        if (sheet < 0) continue;
        const auto s = static_cast<std::size_t>(sheet);
        if (emitTileQuad(perSheet[s], false, 0, quad, frames[s])) ++meshes[s].quadCount;
      }
      // quadCount stays set even when meshOf returns null, so the counts in recordBuiltRooms do
      // not depend on a render context.
      for (std::size_t s = 0; s < frames.size(); ++s)
        if (meshes[s].quadCount != 0) meshes[s].mesh = meshOf(perSheet[s]);
      geometry.meshGroups[g].push_back(std::move(meshes));
    }
  }
  logLine(crt::format("SRBT %dms", static_cast<int>(FrameClock::nowMs() - start)));
}

void buildAllRoomTileGeometry() {
  for (const RoomCell& cell : roomGrid)
    if (cell.room) cell.room->buildTileGeometry();
}

// Sends two lines for each distinct room whose layout came from a chunk file, and does nothing
// without a sink. A room found under several grid entries is reported once.
void recordBuiltRooms() {
  if (!roomRecordSink) return;
  std::vector<const Room*> seen;
  for (const RoomCell& cell : roomGrid) {
    const Room* room = cell.room;
    if (!room || !room->layout || !room->layout->isChunkFile ||
        std::find(seen.begin(), seen.end(), room) != seen.end())
      continue;
    seen.push_back(room);
    // The plain lists hold four vertices for each quad, while the meshes carry their own count: 36
    // vertices and a sheet of 5 quads make 14.
    std::size_t quads = 0;
    for (const auto& list : room->geometry.vertices) quads += list.size() / 4;
    for (const auto& groups : room->geometry.meshGroups)
      for (const auto& element : groups)
        for (const SheetMesh& sheet : element) quads += static_cast<std::size_t>(sheet.quadCount);
    std::size_t objects = 0;
    for (const auto& list : room->objects) objects += list.size();
    roomRecordSink("room " + room->layout->chunkName + room->layout->recordedEntries +
                   " drawn:" + std::to_string(quads) + " objects:" + std::to_string(objects) +
                   " units:" + std::to_string(room->units.size()));
    roomRecordSink("placed " + room->layout->chunkName + room->layout->recordedPlacements);
  }
}
