/*
 * Packs the tile geometry of the level's rooms into shared meshes and draws it, along with filler
 * tiles, room art and object lists. createRoomMeshes makes the meshes, allocateTileMeshes fills
 * them and records the totals, and drawTileLayer relies on those totals and on the main sheet's
 * name. Fillers follow the same pattern through buildFillerMeshes and drawFillers. The shared
 * state sits in sharedTileMeshes, and a mesh or sheet that could not be had mostly means that its
 * part is not drawn.
 */
#include "game/level/room_drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/level/level_services.h"
#include "game/level/tile_art.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/world/world_object.h"

namespace {
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

// Gives null when there is no platform or render context, so callers have to test or filter the
// result.
std::unique_ptr<Mesh> newMesh() {
  RenderContext* rc = context();
  return rc ? rc->createMesh() : nullptr;
}

// A layer packed over a list of meshes of 65000 vertices each.
class SplitLayerWriter {
 public:
  // Adds meshes until the total fits, rounding up: 130001 vertices need three, holding 65000,
  // 65000 and 1. The first one is locked straight away, so finish must be called before drawing.
  SplitLayerWriter(std::vector<std::unique_ptr<Mesh>>& meshes, std::uint32_t total)
      : meshes_(meshes), remaining_(total) {
    if (total == 0) return;
    const std::size_t needed = (total + kLayerMeshVertices - 1) / kLayerMeshVertices;
    while (meshes_.size() < needed) {
      std::unique_ptr<Mesh> m = newMesh();
      if (!m) break;
      meshes_.push_back(std::move(m));
    }
    lockNext();
  }
  // Fills the current mesh and carries on in the next, so a room's vertices may be split between
  // two. As 65000 is a multiple of 4, a run of whole quads never has one cut in half.
  void write(const std::vector<Vertex>& vertices, std::size_t count) {
    std::size_t from = 0;
    while (out_ && from < count) {
      const std::size_t n = std::min<std::size_t>(count - from, room_);
      std::copy_n(vertices.begin() + static_cast<std::ptrdiff_t>(from), n, out_ + used_);
      used_ += n;
      room_ -= n;
      from += n;
      // A mesh filled exactly by the last vertex stays locked. The next write then copies nothing
      // in its first round and moves on, or finish unlocks it.
      if (room_ == 0 && from < count) {
        meshes_[index_]->unlockVertices();
        // lockNext can return without touching out_, so the null set here is what ends the loop
        // when no mesh is left.
        out_ = nullptr;
        ++index_;
        lockNext();
      }
    }
  }
  void finish() {
    if (out_) meshes_[index_]->unlockVertices();
    out_ = nullptr;
  }

 private:
  void lockNext() {
    if (index_ >= meshes_.size() || remaining_ == 0) return;
    const std::uint32_t n = std::min(remaining_, kLayerMeshVertices);
    remaining_ -= n;
    out_ = meshes_[index_]->lockVertices(static_cast<int>(n), true);
    used_ = 0;
    room_ = out_ ? n : 0;
  }
  std::vector<std::unique_ptr<Mesh>>& meshes_;
  std::uint32_t remaining_;
  std::size_t index_ = 0, used_ = 0, room_ = 0;
  Vertex* out_ = nullptr;
};

// A layer in one mesh.
class WholeLayerWriter {
 public:
  WholeLayerWriter(Mesh* mesh, std::uint32_t total) : mesh_(mesh), room_(total) {
    if (mesh_ && total != 0) out_ = mesh_->lockVertices(static_cast<int>(total), true);
  }
  void write(const std::vector<Vertex>& vertices, std::size_t count) {
    if (!out_) return;
    // Cuts the copy to the space that was locked, so extra vertices are dropped instead of running
    // past the buffer.
    const std::size_t n = std::min<std::size_t>(count, room_ - used_);
    std::copy_n(vertices.begin(), n, out_ + used_);
    used_ += n;
  }
  void finish() {
    if (out_) mesh_->unlockVertices();
    out_ = nullptr;
  }

 private:
  Mesh* mesh_;
  std::size_t room_, used_ = 0;
  Vertex* out_ = nullptr;
};

const TileSheetEntry* sheetEntry(const std::string& name) {
  if (name.empty()) return nullptr;
  const auto it = tileArtIndex.tileSheetCache.find(name);
  return it == tileArtIndex.tileSheetCache.end() ? nullptr : &it->second;
}

// An object is culled once it lies beyond an edge by floatValue50 or more. With a left edge at 0
// and a margin of 2, x = -1.9 is kept and x = -2 is not.
bool nearView(const sObj& object, const ViewBox& v) {
  const float x = object.x(), y = object.y(), m = object.floatValue50;
  if (x < v.left && std::abs(x - v.left) >= m) return false;
  if (x > v.right && std::abs(x - v.right) >= m) return false;
  if (y > v.top && std::abs(y - v.top) >= m) return false;
  if (y < v.bottom && std::abs(y - v.bottom) >= m) return false;
  return true;
}

template <std::size_t N>
void drawCulled(const std::vector<sObj*>& list, const int (&always)[N]) {
  for (sObj* object : list) {
    if (!object) continue;
    const bool fixed = std::find(std::begin(always), std::end(always), object->kind) != std::end(always);
    // The second view box is consulted only when viewBoxCount is not 1; being near either box is
    // then enough to be drawn.
    if (!fixed && !nearView(*object, cameraState.viewBoxes[0]) &&
        (cameraState.viewBoxCount == 1 || !nearView(*object, cameraState.viewBoxes[1])))
      continue;
    object->draw(gameClocks.gameClock, 1);
  }
}
}  // namespace

void createRoomMeshes() {
  SharedTileMeshes& s = sharedTileMeshes;
  if (s.base.empty()) s.base.push_back(newMesh());
  if (s.near.empty()) s.near.push_back(newMesh());
  // newMesh may have added a null. Removing it lets the drawing loop use the entries untested and
  // leaves the list empty, so a later call tries again.
  std::erase(s.base, nullptr);
  std::erase(s.near, nullptr);
  for (std::unique_ptr<Mesh>* m : {&s.front, &s.far, &s.parallax, &s.fillers[0], &s.fillers[1]})
    if (!*m) *m = newMesh();
}

void Room::createSharedMeshes() { createRoomMeshes(); }

void releaseRoomMeshes() { sharedTileMeshes = {}; }

// Needs two passes over the rooms, because a mesh is locked for its full vertex count before the
// first room is copied. The front, far and parallax meshes must already exist, while the base and
// near lists grow as needed.
void allocateTileMeshes(const std::vector<RoomCell>& rooms) {
  SharedTileMeshes& s = sharedTileMeshes;
  for (std::uint32_t& t : s.totals) t = 0;
  for (const RoomCell& cell : rooms)
    if (cell.room)
      for (int k = 0; k < 5; ++k)
        s.totals[k] += static_cast<std::uint32_t>(std::max(cell.room->geometry.vertexCounts[k], 0));
  SplitLayerWriter base(s.base, s.totals[kBaseLayer]), near(s.near, s.totals[kNearLayer]);
  WholeLayerWriter front(s.front.get(), s.totals[kFrontLayer]), far(s.far.get(), s.totals[kFarLayer]),
      parallax(s.parallax.get(), s.totals[kParallaxLayer]);
  for (const RoomCell& cell : rooms) {
    if (!cell.room) continue;
    const RoomGeometry& g = cell.room->geometry;
    // Limits the recorded count to what the vector really holds, and treats a negative count as 0,
    // so the copy cannot read past its end.
    const auto count = [&](int k) {
      return std::min(g.vertices[k].size(), static_cast<std::size_t>(std::max(g.vertexCounts[k], 0)));
    };
    base.write(g.vertices[kBaseLayer], count(kBaseLayer));
    front.write(g.vertices[kFrontLayer], count(kFrontLayer));
    near.write(g.vertices[kNearLayer], count(kNearLayer));
    far.write(g.vertices[kFarLayer], count(kFarLayer));
    parallax.write(g.vertices[kParallaxLayer], count(kParallaxLayer));
  }
  base.finish();
  near.finish();
  front.finish();
  far.finish();
  parallax.finish();
  // The first room's sheet is used for the tile layers of every room. An empty name finds no
  // sheet, and drawTileLayer then draws nothing.
  s.mainSheet = rooms.empty() || !rooms.front().room ? std::string() : rooms.front().room->geometry.mainSheet;
}

void drawTileLayer(int kind) {
  if (kind < 0 || kind > 4) return;
  const SharedTileMeshes& s = sharedTileMeshes;
  // Four vertices make a quad of two triangles, so half the vertex count is the triangle count.
  int n = static_cast<int>(s.totals[kind] / 2);
  if (n == 0) return;
  setShaderMatrix("World", kIdentity);
  const bool tinted = kind >= 2;
  const TileSheetEntry* sheet = sheetEntry(s.mainSheet);
  if (!sheet) {
    if (tinted) resetColorTint();
    return;
  }
  setSamplerTexture(0, sheet->texture);
  if (kind == kBaseLayer || kind == kNearLayer) {
    for (const auto& mesh : kind == kBaseLayer ? s.base : s.near) {
      if (n == 0) break;
      // A full mesh of 65000 vertices holds 32500 triangles. A layer of 50000 triangles is drawn
      // as 32500 and then 17500.
      mesh->draw("", std::min(n, 32500), 0);
      n = std::max(n - 32500, 0);
    }
  } else {
    Mesh* mesh = kind == kFrontLayer ? s.front.get() : kind == kFarLayer ? s.far.get() : s.parallax.get();
    if (mesh) mesh->draw("", n, 0);
  }
  if (tinted) resetColorTint();
}

// The group is clamped to 0 to 3, but an element outside the group's list draws nothing, so a room
// may have fewer elements than the animation steps through.
void drawHighTileLayer(const Room& room, int group, int element) {
  setShaderMatrix("World", kIdentity);
  const auto& meshes = room.geometry.meshGroups[std::clamp(group, 0, 3)];
  if (element < 0 || static_cast<std::size_t>(element) >= meshes.size()) return;
  for (const SheetMesh& m : meshes[static_cast<std::size_t>(element)]) {
    const TileSheetEntry* sheet = m.quadCount != 0 ? sheetEntry(m.sheetName) : nullptr;
    if (!sheet || !m.mesh) continue;
    setSamplerTexture(0, sheet->texture);
    m.mesh->draw("", m.quadCount * 2, 0);
  }
}

void buildFillerMeshes(std::vector<FillerCell> cells) {
  SharedTileMeshes& s = sharedTileMeshes;
  // Counts are cleared first and raised by four vertices per cell, so an empty list leaves
  // drawFillers with nothing to draw.
  s.fillerCounts[0] = s.fillerCounts[1] = 0;
  for (const FillerCell& c : cells)
    if (c.kind == 1 || c.kind == 2) s.fillerCounts[c.kind - 1] += 4;
  for (int k = 0; k < 2; ++k) {
    if (s.fillerCounts[k] == 0 || !s.fillers[k]) continue;
    Vertex* out = s.fillers[k]->lockVertices(s.fillerCounts[k], true);
    if (!out) continue;
    for (const FillerCell& c : cells) {
      if (c.kind != k + 1) continue;
      // A cell is 30 wide and 24 high: column 2, row 1 covers x 60 to 90 and y 24 to 48. The
      // texture's v runs the other way, from 1 at the bottom edge to 0 at the top.
      const float x = static_cast<float>(c.column) * 30, y = static_cast<float>(c.row) * 24;
      const float corners[4][4] = {
          {x, y, 0, 1}, {x, y + 24, 0, 0}, {x + 30, y + 24, 1, 0}, {x + 30, y, 1, 1}};
      for (const auto& p : corners) {
        Vertex v;
        v.x = p[0], v.y = p[1], v.nz = -1, v.u = p[2], v.v = p[3];
        *out++ = v;
      }
    }
    s.fillers[k]->unlockVertices();
  }
}

void refreshFillerMeshes(const std::vector<FillerCell>& cells) {
  SharedTileMeshes& s = sharedTileMeshes;
  // A cell whose kind changes moves to the other mesh: the kinds count as much as the places.
  const bool same = s.fillersBuilt && !cells.empty() && cells == s.fillerCells;
  // Locking and refilling is skipped only for an identical, non-empty list, and a change of order
  // counts as different. An empty list always goes through, which clears the counts.
  if (same) return;
  buildFillerMeshes(cells);
  s.fillerCells = cells;
  s.fillersBuilt = true;
}

void collectRoomCovers() {
  std::vector<FillerCell>& out = roomArt.frameCovers;
  out.clear();
  if (roomArt.levelFillerCells.empty()) return;
  // The cells around each visited room, as (row, column), looked up below.
  static std::vector<std::pair<std::int32_t, std::int32_t>> around;
  around.clear();
  for (const RoomCell& c : roomGrid) {
    if (!c.room || !c.room->visited) continue;
    // The border is one cell wide on every side, corners included: a 1 by 1 room at row 5, column
    // 3 covers rows 4 to 6 and columns 2 to 4.
    for (std::int32_t y = c.row - 1; y <= c.row + c.height; ++y)
      for (std::int32_t x = c.column - 1; x <= c.column + c.width; ++x) around.emplace_back(y, x);
  }
  if (around.empty()) return;
  // binary_search needs sorted data. Cells listed twice by neighbouring rooms do no harm, as the
  // output is taken from levelFillerCells, in its order.
  std::sort(around.begin(), around.end());
  for (const FillerCell& cell : roomArt.levelFillerCells)
    if (std::binary_search(around.begin(), around.end(), std::make_pair(cell.row, cell.column)))
      out.push_back(cell);
}

void drawHighTileLayers(const Room& room) {
  const HighTileAnimation& a = highTileAnimation;
  // Unsigned, so that a counter of 0 gives element 95.
  const auto first = static_cast<int>((a.counterA - 1u) % 100u);
  const auto second = static_cast<int>((a.counterB - 1u) % 100u);
  drawHighTileLayer(room, 0, first);
  drawHighTileLayer(room, 3, first);
  // counterB runs from 0 to 399 and shows group 1 in its first half and group 2 in its second: 250
  // gives group 2, element 49.
  drawHighTileLayer(room, a.counterB < 200 ? 1 : 2, second);
}

void advanceHighTileAnimation() {
  HighTileAnimation& a = highTileAnimation;
  ++a.counterA;
  a.counterB = (a.counterB + 1) % 400;
}

void drawRoomArt(const Room& room) {
  if (room.artObjects.empty()) return;
  const auto art = chunkArtTextures.find(room.chunkName);
  if (art == chunkArtTextures.end() || !art->second) return;
  setSamplerTexture(0, art->second);
  for (sObj* object : room.artObjects)
    if (object) object->draw(gameClocks.gameClock, 1);
}

void drawFillers() {
  if (!renderFlags.extras) return;
  setShaderMatrix("World", kIdentity);
  SharedTileMeshes& s = sharedTileMeshes;
  for (int k = 0; k < 2; ++k) {
    // Outside theme 1 loadFillerTextures loads only the first texture, so sampler 0 is not set
    // again for the second mesh.
    if (s.fillerTextures[k]) setSamplerTexture(0, s.fillerTextures[k]);
    if (s.fillers[k] && s.fillerCounts[k] != 0) s.fillers[k]->draw("", s.fillerCounts[k] / 2, 0);
  }
}

void loadFillerTextures() {
  SharedTileMeshes& s = sharedTileMeshes;
  // Both are released first, so the second texture of theme 1 does not outlive a change of theme.
  s.fillerTextures[0].reset();
  s.fillerTextures[1].reset();
  if (currentLevel.themeNumber == 1) {
    loadTexture(s.fillerTextures[0], "img/filler.png");
    loadTexture(s.fillerTextures[1], "img/fillerb.png");
  } else {
    loadTexture(s.fillerTextures[0], "img/fillerc.png");
  }
}

void Room::drawObjectList1() const {
  static constexpr int always[] = {122, 126, 128, 134, 136, 175, 176, 177, 178, 180, 183, 197, 202, 203, 217};
  drawCulled(objects[0], always);
}

void Room::drawObjectList5() const {
  // Shorter than the list in drawObjectList1: kinds 134, 136, 177, 178 and 203 are culled by
  // position here.
  static constexpr int always[] = {122, 126, 128, 175, 176, 180, 183, 197, 202, 217};
  drawCulled(objects[4], always);
}

void Room::drawObjectLists3and2(int pass) const {
  for (sObj* object : objects[2])
    if (object) object->draw(gameClocks.gameClock, 1);
  flushDrawBatches();
  for (sObj* object : objects[1]) {
    if (!object) continue;
    // In theme 1 the second list is split by pass: kind 17 is drawn only in passes below 5 and the
    // other kinds only from 5 on. In other themes every pass draws the whole list.
    if (currentLevel.themeNumber == 1 && (object->kind == 17) != (pass < 5)) continue;
    object->draw(gameClocks.gameClock, 1);
  }
}
