// The platform, belt and solid-piece classes as population builds them
// until the objects' own classes take their place: each keeps its entry and
// the arguments population hands it.
#pragma once
#include <cstdint>

#include "game/objects/room_objects.h"

namespace standin {

class LinearPlatform : public LevelPiece {
 public:
  LinearPlatform(std::uint32_t mode, const SpawnEntry& entry) : LevelPiece(mode, entry, 183) {
    startPoint.Set(storedX, storedY);
  }
  b2Vec2 startPoint{0, 0};
  bool moving = false;
  int motionState = 0;  // 4: resting
  double motionTime = 0;
};
class LogPlatform : public LevelPiece {
 public:
  LogPlatform(int direction, std::uint32_t flag, const SpawnEntry& entry)
      : LevelPiece(flag, entry, 128), direction(direction) {}
  int direction = 0;
};
class GearPlatform : public LevelPiece {
 public:
  GearPlatform(std::uint8_t clockwise, std::uint32_t flag, const SpawnEntry& entry)
      : LevelPiece(flag, entry, 126), clockwise(clockwise) {}
  std::uint8_t clockwise = 0;
};
class PendulumPlatform : public TypedPiece<127> {
 public:
  using TypedPiece::TypedPiece;
};
class ArrowPlatform : public TypedPiece<134> {
 public:
  using TypedPiece::TypedPiece;
};
class LaserPlatform : public TypedPiece<136> {
 public:
  using TypedPiece::TypedPiece;
};
class TrackPlat : public LevelPiece {
 public:
  TrackPlat(std::uint32_t flag, bool hidden, const SpawnEntry& entry)
      : LevelPiece(flag, entry, 196), hidden(hidden) {}
  // Back to its start node when its room is left.
  void resetOnLeave() { ++leaveResets; }
  bool hidden = false;
  int leaveResets = 0;
};
class DonutLift : public LevelPiece {
 public:
  using LevelPiece::LevelPiece;
};
class PhaseBlock : public TypedPiece<185> {
 public:
  using TypedPiece::TypedPiece;
};
class PathBlock : public TypedPiece<186> {
 public:
  using TypedPiece::TypedPiece;
};
class Statplat : public LevelPiece {
 public:
  using LevelPiece::LevelPiece;
};
class Belt : public LevelPiece {
 public:
  Belt(int direction, std::uint32_t flagWord, const SpawnEntry& entry)
      : LevelPiece(flagWord, entry), direction(direction) {}
  int direction = 0;
};
// A collision box or polygon of the chunk; its flag word is its type flags.
class sPolygon : public LevelPiece {
 public:
  using LevelPiece::LevelPiece;
};

}  // namespace standin
