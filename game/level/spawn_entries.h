// The records a room's tile layout is made of: drawn quads, collision
// shapes and level objects (SpawnEntry), and enemy placements with their
// challenge-wave and hazard groups (EnemySpawn, EnemySpawnList).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct TilePoint {
  float x = 0, y = 0;
  bool operator==(const TilePoint&) const = default;
};

// Entry kinds (the numbers `objectKindOf` gives tiled ids) that the game
// tells apart; ints, like the entry's field.
inline constexpr int kEntrySpikeWall = 3;
inline constexpr int kEntryMaybeShop = 19;
inline constexpr int kEntryBossGate = 30;
inline constexpr int kEntryChallengeGate = 32;     // gates from here on belong to a challenge
inline constexpr int kEntryForegroundPiece = 398;  // the first of the foreground tile pieces
inline constexpr int kEntryBackgroundPiece = 402;

struct SpawnEntry {
  // An origin (two floats kept as their bits) added to every outline point
  // when an object builds its body; the reader leaves it (0, 0).
  std::int32_t origin[2] = {};
  // Quads: (left, top), (left, bottom), (right, bottom), (right, top);
  // polygons: their vertices in file order. World tile units, y up.
  std::vector<TilePoint> outline;
  std::uint32_t tiledId = 0;  // top three bits: a map file's flip flags
  std::int32_t kind = 0;
  std::uint8_t isObject = 0;
  float value = 0;
  double period = 0;
  double period2 = 0;
  std::uint8_t flag = 0;
  std::uint8_t flag2 = 0;
  std::int32_t param = 0;
  std::int32_t channel = 0;
  // Three trailing words: an integer shift (x, y) in world units added to
  // every outline point when an object builds its body, and one spare word.
  std::array<std::int32_t, 3> pathPoints{};
};

using QuadList = std::vector<SpawnEntry>;

struct EnemySpawn {
  std::int32_t enemyId = 0;
  float x = 0, y = 0;
  std::uint8_t flag = 0;
  float paramA = 0, paramB = 0;
  std::int32_t intA = 0, intB = 0, intC = 0;
};

// Group types: 0 main list, 1 challenge wave, 2 hazardl, 3 hazardr, 4 hazardh.
class EnemySpawnList {
 public:
  using Group = std::vector<EnemySpawn>;
  std::vector<EnemySpawn> main;
  std::vector<std::unique_ptr<Group>> groups[4];

  // Starts a new group of the type (1 to 4), which becomes the newest of it.
  void addGroup(int groupType);
  // Into the newest group of the type (its enemy's effects preloaded), or
  // into the main list when the type has no group yet.
  void add(std::int32_t enemyId, std::uint8_t flag, int groupType, float x, float y, float paramA,
           float paramB, std::int32_t intA, std::int32_t intB, std::int32_t intC);
  void shuffleLastChallengeGroup();
};

// The game's random number generator's next value modulo n.
int randomBelow(int n);
// Swaps entry i with entry randomBelow(i + 1) for i = 1 .. n - 1.
void shuffleEnemySpawns(EnemySpawn* first, EnemySpawn* end);
