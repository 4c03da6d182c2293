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
  static void init();
  static void buildGrid(int width, int height);
  // The 12 screen-sized targets (format 1).
  static void createTargets(int width, int height);
  static void releaseTargets();
  // Fatal when the switch fails.
  static void setRenderTarget(int index);
  // Target 9 + index for index 0 to 2 (target 9's for any other).
  static std::shared_ptr<Texture> getTargetTexture(int index);
  static std::shared_ptr<Texture> targetTexture(int index);
  static void apply();
  // The bloom parameters of a type (0 scene, 2 glow, 3 finalize).
  static void setBloomParameters(int type);
  // The lowest scratch target 0 to 4 not in use (4 when all are).
  static int scratchTarget();

  static inline std::array<std::unique_ptr<RenderTarget>, kTargets> targets;
  static inline int currentTarget = kBackBuffer, previousTarget = kBackBuffer;
  static inline std::array<int, 3> results{};
  static inline std::vector<int> inUse;
  static inline std::unique_ptr<Mesh> grid;
  static inline int width = 0, height = 0;
  static inline float bloomIntensity = 1.0f;
  static inline bool distortEnabled = false, bloomEnabled = false;
  // The level's look value and bloom flag, and the intro's flag, which the
  // frame hands over before the chain runs.
  static inline int lookValue = 0;
  static inline bool levelBloom = true, introLook = false;
};

class PostWobble {
 public:
  static void init(int width, int height);
  // Draws the quad with "PostRender"; the caller binds "samplerTex1p" first.
  static void draw(std::shared_ptr<Texture> texture);
  static void release();
  static inline int width = 0, height = 0;
  static inline bool running = false;
  static inline std::unique_ptr<Mesh> quad;
  static inline std::shared_ptr<Texture> texture;
};

// View and Projection identity, World mapping pixels to clip space.
void setScreenMatrices(int width, int height);
