// The level's parallax background: the sets of textured layers that a
// theme's background file under "data/bg/" lists, one set per phase region
// of the level, with their quads and the per-frame scroll of each layer.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/render/mesh.h"
#include "platform/d3d9/types.h"

class Texture;

// A phase's region of the level in world units.
struct BackgroundRegion {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  std::string name;
};

// Something drawn with the back layers (the title's droplets).
class BackgroundExtra {
 public:
  virtual ~BackgroundExtra() = default;
  virtual void draw(double clock, float cameraX, float cameraY) = 0;
};

struct BackgroundLayer {
  std::unique_ptr<Mesh> mesh;
  // The quad (or each frame's quads) in reference pixels, from which the
  // meshes are made.
  std::vector<d3d9::Vertex> quad;
  std::vector<std::vector<d3d9::Vertex>> frameQuads;
  std::vector<std::unique_ptr<Mesh>> frames;
  float depth = 0, depthCopy = 0;
  std::shared_ptr<Texture> texture;
  std::string texturePath;
  float width = 0, height = 0;
  std::int32_t wrapMode = 0;
  float extra = 0;
  std::int32_t failures = 0;
  std::uint8_t front = 0;
  static constexpr float horizontalPeriod = 2.0f;
  std::uint8_t animated = 0;
  std::int32_t framesPerSecond = 20;
  double animationTime = 0;
  std::size_t currentFrame = 0;
};

struct BackgroundPhase {
  std::int32_t index = 0;
  std::string phaseName;
  std::int32_t mode = 0;
  std::vector<BackgroundLayer> layers;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  float deepestDepth = 0;
};

class BackgroundSet {
 public:
  BackgroundSet() = default;
  BackgroundSet(BackgroundSet&&) = default;
  BackgroundSet& operator=(BackgroundSet&&) = default;
  ~BackgroundSet();

  // Loads the background of an id (14 reads 1's, 15 reads 12's) over the
  // level's phase regions.
  void load(std::int32_t id, const std::vector<BackgroundRegion>* regions);
  void parseLine(std::string_view line);
  void clear();
  void finishDepths();
  void buildMeshes();
  void draw(const float* view, const float* projection, float cameraX, float cameraY, bool front);
  void drawSet(std::int32_t index, float x, float y, bool front, float z);

  // The file of an id; empty for ids without one.
  static std::string fileOf(std::int32_t id);
  // Makes a title droplet (screen width, height, kind, x, y); the menus' title
  // droplets set it.
  static inline std::function<std::unique_ptr<BackgroundExtra>(int, int, int, float, float)> makeTitleDroplet;

  std::int32_t referenceHeight = 1080;
  std::int32_t referenceWidth = 1728;
  std::int32_t backgroundId = 0;
  float originX = 0;
  float scale = 1.0f;
  std::int32_t highestSetDrawn = 0;
  std::vector<BackgroundRegion> regions;
  std::vector<BackgroundPhase> sets;
  std::vector<std::unique_ptr<BackgroundExtra>> extras;

 private:
  void buildLayer(std::size_t set, std::size_t layer, float wmax, float hmax);
};

// Resets the colour shift and tint, then shifts the colours during the
// stage-14 light change.
void applyBackgroundColourShift();
