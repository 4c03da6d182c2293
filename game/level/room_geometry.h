// A room's tile geometry: the vertex lists that the shared layer meshes are
// packed from, the per-sheet meshes of the animated high layers, the point
// list, and the column anchors of the parallax shift.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/level/spawn_entries.h"
#include "platform/d3d9/types.h"

class Mesh;
class Room;
struct LayerQuads;
using Vertex = d3d9::Vertex;

// How a sheet's cells map to texture coordinates (cells of 24 x 24 texels
// on a power-of-two texture), and the range of tile ids it holds.
struct SheetFrame {
  std::int32_t columns = 1, rows = 1;
  float widthCells = 1, heightCells = 1;
  float insetU = 0, insetV = 0;
  std::int32_t lastId = 0, firstIdBase = 0;
};
// The frame of a sheet of so many cells.
SheetFrame sheetFrameOf(std::int32_t columns, std::int32_t rows);

struct SheetMesh {
  std::unique_ptr<Mesh> mesh;  // null when the sheet got no quad
  std::int32_t quadCount = 0;
  std::string sheetName;
};

// The shared layers, by the kind the room drawing draws them with.
enum TileLayerKind { kBaseLayer = 0, kFrontLayer = 1, kNearLayer = 2, kFarLayer = 3, kParallaxLayer = 4 };

struct RoomGeometry {
  RoomGeometry();
  ~RoomGeometry();
  RoomGeometry(const RoomGeometry&) = delete;
  RoomGeometry& operator=(const RoomGeometry&) = delete;

  std::vector<Vertex> vertices[5];  // by TileLayerKind
  std::int32_t vertexCounts[5] = {};
  // High layers 1 to 4: per element of the layer's list, one mesh per sheet.
  std::vector<std::vector<SheetMesh>> meshGroups[4];
  std::string mainSheet;
  std::vector<float> columnAnchors;
};

// Whether the quad is one of the tiles the first theme keeps out of its
// geometry.
bool isHeldBackTile(const SpawnEntry& quad);
// Builds the geometry of every room of the grid, in grid order.
void buildAllRoomTileGeometry();
// Hands the room record (when one is kept) the line of each chunk room of
// the built level: its entries, then its drawn tile quads, objects and units.
void recordBuiltRooms();
