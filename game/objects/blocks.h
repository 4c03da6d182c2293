// The level's blocks and solid pieces, built by the room population from
// their spawn entries: the path block (186) that comes and goes on a cycle,
// the donut lift (184) that reacts once to a touch, the track platform (196)
// that travels a closed track of nodes, and the static platform, polygon
// (1) and phase block (185) that give a room extra solid geometry.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/objects/level_object.h"
#include "game/render/drawable.h"

// Solid from the end of its appearing animation until 700 ms after it
// starts to vanish, once every period; a channel makes it cycle only while
// the channel is on.
class PathBlock : public sObj {
 public:
  PathBlock(std::int32_t spawnFlags, SpawnEntry entry);
  ~PathBlock() override;
  void draw(double clock, int flag) override;
  // The quad of the outline's first four corners, each pushed out by
  // 0.515625 (kept for the renderer; the block draws only its sprite).
  void setup() override { mesh = outlineQuad(spawn); }
  // Null for an outline of fewer than four points (or without a renderer).
  static std::unique_ptr<Mesh> outlineQuad(const SpawnEntry& entry);
  int onSwitch(int channel) override;
  // 1 when it has just become solid, 2 when it has just become passable.
  int tick(Room* room);
  // The mask of a solid block: all, or all but the shots' categories.
  std::uint32_t solidMask() const { return passShots ? 0xFFFFFFF3 : 0xFFFFFFFF; }

  SpawnEntry spawn;
  double period = 0, offsetQuarters = 0;
  std::int32_t widthTiles = 0, heightTiles = 0;
  bool passShots = false;
  b2Vec2 home{0, 0};
  bool started = false, solid = false, pushOutPending = false, initialOffPending = true;
};

// A solid block drawn by a skeleton that plays its triggered animation on
// the first player's touch and stays so until its channel resets it.
class DonutLift : public sObj {
 public:
  DonutLift(std::int32_t spawnFlags, SpawnEntry entry);
  void draw(double clock, int flag) override;
  void setup() override { startSwitchedOff(*this); }
  int onSwitch(int channel) override;
  void reset();
  // A player's touch of a fixture other than the bottom strip: true when it
  // triggered the lift.
  bool trigger(const b2Fixture& touched);
  static int variantOf(std::int32_t width, std::int32_t height);

  SpawnEntry spawn;
  std::int32_t widthTiles = 0, heightTiles = 0;
  b2Vec2 home{0, 0};
  bool triggered = false;
  std::int32_t variant = 8;
};

// A platform on a closed track of numbered nodes, one segment per fixed
// time; the room keeps the track and moves its platforms every frame.
class TrackPlat : public sObj {
 public:
  using Track = std::map<std::int32_t, b2Vec2>;
  TrackPlat(std::int32_t spawnFlags, bool hidden, SpawnEntry entry);
  void draw(double clock, int flag) override;
  void setup() override;
  int onSwitch(int channel) override;
  void move(double clock, const Track& track);
  void reset();

  bool hidden = false;
  SpawnEntry spawn;
  double segmentTime = 0;
  std::int32_t node = 0, startNode = 0;
  double segmentStart = 0;
  std::int32_t trackNumber = 0;
  b2Vec2 startPosition{0, 0}, step{0, 0};
  // Where the last move put the body (the physics step carries it on by its
  // velocity in between).
  b2Vec2 placedAt{0, 0};
  bool started = false, moved = false;
  std::int32_t sizeClass = 0, widthTiles = 0;
  bool playerNear = false;
  double lastStep = 0;
  std::int32_t playerAtIndex = -1;
  std::vector<sObj*> riders;  // standing on it this frame (not owned)
};

// An invisible solid platform that a channel takes away and brings back.
class Statplat : public sObj {
 public:
  Statplat(std::int32_t spawnFlags, SpawnEntry entry);
  void draw(double, int) override {}  // draws nothing of its own
  void setup() override { startSwitchedOff(*this); }
  int onSwitch(int channel) override { return switchOnChannel(*this, channel); }
  SpawnEntry spawn;
};

// A static polygon whose category, friction and sensor state follow its
// flag word. A bodiless foreground piece of a textured tiled id keeps a
// mesh of its outline, drawn with that id's texture.
class sPolygon : public sObj {
 public:
  sPolygon(std::int32_t spawnFlags, SpawnEntry entry);
  ~sPolygon() override;
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  // The holder (0-3) of a textured piece's tiled id; -1 for any other piece.
  int textureHolder() const;
  SpawnEntry spawn;
};

// Nothing collides with it until a player's shot makes it solid; its
// channel empties it again.
class PhaseBlock : public sObj {
 public:
  PhaseBlock(std::int32_t spawnFlags, SpawnEntry entry);
  ~PhaseBlock() override;
  void draw(double clock, int flag) override;
  // The path block's quad.
  void setup() override { mesh = PathBlock::outlineQuad(spawn); }
  int onSwitch(int channel) override;
  bool solidify();
  bool dissolve();
  // Shapes outside the table animate as 2 x 2 blocks.
  int animClass() const { return sizeClass > 5 ? 4 : sizeClass; }

  SpawnEntry spawn;
  double period = 0;
  bool highlighted = false;
  std::int32_t widthTiles = 0, heightTiles = 0;
  b2Vec2 position{0, 0};
  std::int32_t sizeClass = 6;
  bool solid = false, solidSince = false;
};
