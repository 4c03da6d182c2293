// The rooms drawn through a few shared meshes: the tile layers of the room
// block the player is in packed into five layers, the filler backdrops
// around the rooms, and the rooms' culled object passes.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Mesh;
class Room;
class Texture;
struct RoomCell;

// An empty grid cell that gets a filler backdrop (kind 1 or 2).
struct FillerCell {
  std::int32_t column = 0, row = 0, kind = 0;
  bool operator==(const FillerCell&) const = default;
};

// Vertices per base or near-background mesh: 16-bit indices address them all.
inline constexpr std::uint32_t kLayerMeshVertices = 65000;

struct SharedTileMeshes {
  std::vector<std::unique_ptr<Mesh>> base, near;
  std::unique_ptr<Mesh> front, far, parallax;
  std::unique_ptr<Mesh> fillers[2];
  std::int32_t fillerCounts[2] = {};
  std::uint32_t totals[5] = {};  // vertices per layer kind
  std::string mainSheet;
  std::shared_ptr<Texture> fillerTextures[2];
  std::vector<FillerCell> fillerCells;  // the cells the filler meshes were last built from
  bool fillersBuilt = false;
};
inline SharedTileMeshes sharedTileMeshes;

// The level's art the room drawing keeps.
struct RoomArt {
  // The level's filler cells, emptied with its rooms.
  std::vector<FillerCell> levelFillerCells;
  // This frame's covers: the filler cells beside the rooms visited so far.
  std::vector<FillerCell> frameCovers;
};
inline RoomArt roomArt;
// The level's chunk art: a texture per chunk name, under which a room of
// that chunk draws its art objects.
inline std::map<std::string, std::shared_ptr<Texture>, std::less<>> chunkArtTextures;

// Creates the shared meshes once at start-up.
void createRoomMeshes();
// Frees them (at shutdown, and in tests).
void releaseRoomMeshes();
// Draws one shared layer: 0 base, 1 front, 2 near background, 3 far
// background, 4 foreground parallax.
void drawTileLayer(int kind);
// One element of a room's high layer group 0 to 3 (group 1 to 4).
void drawHighTileLayer(const Room& room, int group, int element);
void buildFillerMeshes(std::vector<FillerCell> cells);
// Rebuilds the filler meshes when the cells differ from those they were
// last built from (the same cells in the same order count as equal), or
// when the list is empty.
void refreshFillerMeshes(const std::vector<FillerCell>& cells);
// Gathers into roomArt.frameCovers the level's filler cells, in the level's
// order, that lie beside (or at a corner of) a room a player has visited:
// the backdrop shows around the rooms as they are explored.
void collectRoomCovers();
void drawFillers();
void loadFillerTextures();

// The renderer's animated high layers: the two frame counters whose values
// pick the element of each group.
struct HighTileAnimation {
  std::uint32_t counterA = 0, counterB = 0;
};
inline HighTileAnimation highTileAnimation;
// A room's high layers at the counters: groups 0 and 3 at element
// (A - 1) mod 100, group 1 (group 2 once B reaches 200) at (B - 1) mod 100.
void drawHighTileLayers(const Room& room);
// One drawn frame further: A counts on, B runs through 400 frames, half of
// them on each of its two groups.
void advanceHighTileAnimation();

// Draws the room's chunk art.
void drawRoomArt(const Room& room);
