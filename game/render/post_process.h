// Post-processing: the chain of full-screen passes over a 16 x 16 grid that
// takes the scene to the back buffer (distortion, bloom with the bullet
// glow, the final composite), and the wobble quad that composites the
// screen-wipe source.
#pragma once
#include <array>
#include <memory>
#include <vector>

class Mesh;
class RenderTarget;
class Texture;

class PostProcess {
 public:
  static constexpr int kTargets = 12;
  static constexpr int kBackBuffer = 12;  // the index that stands for the back buffer

  // The state of static initialisation: no targets, the back buffer current.
  void init();
  void buildGrid(int width, int height);
  // The 12 screen-sized targets (format 1).
  void createTargets(int width, int height);
  void releaseTargets();
  // Fatal when the switch fails.
  void setRenderTarget(int index);
  // Target 9 + index for index 0 to 2 (target 9's for any other).
  std::shared_ptr<Texture> getTargetTexture(int index);
  std::shared_ptr<Texture> targetTexture(int index);
  void apply();
  // The bloom parameters of a type (0 scene, 2 glow, 3 finalize).
  void setBloomParameters(int type);
  // The lowest scratch target 0 to 4 not in use (4 when all are).
  int scratchTarget();

  std::array<std::unique_ptr<RenderTarget>, kTargets> targets;
  int currentTarget = kBackBuffer, previousTarget = kBackBuffer;
  std::array<int, 3> results{};
  std::vector<int> inUse;
  std::unique_ptr<Mesh> grid;
  int width = 0, height = 0;
  float bloomIntensity = 1.0f;
  bool distortEnabled = false, bloomEnabled = false;
  // The level's look value and bloom flag, and the intro's flag, which the
  // frame hands over before the chain runs.
  int lookValue = 0;
  bool levelBloom = true, introLook = false;
};
inline PostProcess postProcess;

class PostWobble {
 public:
  void init(int width, int height);
  // Draws the quad with "PostRender"; the caller binds "samplerTex1p" first.
  void draw(std::shared_ptr<Texture> texture);
  void release();
  int width = 0, height = 0;
  bool running = false;
  std::unique_ptr<Mesh> quad;
  std::shared_ptr<Texture> texture;
};
inline PostWobble postWobble;

// View and Projection identity, World mapping pixels to clip space.
void setScreenMatrices(int width, int height);
