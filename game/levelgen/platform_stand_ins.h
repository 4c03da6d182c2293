// The platform, belt and solid-piece classes as population builds them
// until the objects' own classes take their place: each keeps its entry and
// the arguments population hands it.
#pragma once
#include <cstdint>

#include "game/objects/room_objects.h"

namespace standin {

class LinearPlatform : public LevelPiece {
 public:
  LinearPlatform(std::uint32_t mode, const SpawnEntry& entry) : LevelPiece(mode, entry, 183) {}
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
  bool hidden = false;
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
