// The game's one shader-effect object: timed effects (explosions, flashes,
// smoke, sparks, rings, shockwaves) queued into fixed rings and drawn each
// frame as quads with one technique per kind, from their age and a random
// value. Explosions go out together in one batched mesh; shockwaves are drawn
// into the screen-distortion pass.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/render/mesh.h"
#include "game/world/world_object.h"

class Texture;

struct VfxEntry {
  int kind = 0;
  float start = 0;  // game clock ms at queueing plus the delay
  float size = 0;   // half the side of the drawn square
  float x = 0, y = 0;
  float random = 0;  // 0 to 1
  int sound = 0;
  bool started = true;  // its sound has been queued
};

struct ExplosionLump {
  float x = 0, y = 0, halfWidth = 0, halfHeight = 0, age = 0, random = 0;
};
// The explosions alive in the current frame; the renderer empties it.
inline std::vector<ExplosionLump> explosionLumps;

// The technique of a kind; empty for a kind without one.
std::string vfxTechniqueName(int kind);

class VFX : public sObj {
 public:
  static constexpr std::size_t kEffects = 350, kRings = 20;
  VFX();
  // Takes over a fresh object's queues (start-up copies one into the global).
  VFX& operator=(VFX&& other) noexcept;

  void draw(double, int) override {}  // draws nothing of its own
  // Loads the lump textures once.
  void setup() override;
  void drawDistortion() override;

  void addDistortion(int kind, float x, float y, double delay, int sound, float size);
  void addShockwave(float x, float y, double delay, float size);
  void addSmoke(float x, float y, float size, double delay);
  void addExplosion(int sound, float x, float y, float size, double delay);
  void addBigExplosion(float x, float y, bool withRing, int sound, float size, double delay);
  void drawBatch();
  void drawExplosionBatch();

  bool loaded = false;
  std::unique_ptr<std::array<VfxEntry, kEffects>> effects;
  int nextEffect = 0;
  std::unique_ptr<std::array<VfxEntry, kRings>> rings;
  int nextRing = 0;
  std::shared_ptr<Texture> lumpTexture1, lumpTexture2;
  std::unique_ptr<Mesh> batchMesh;
};
inline VFX vfx;

// Adds the distortion of an explosion (with a flash and, when asked, a
// shockwave for a big one) to the shared effects object, starting at the
// game clock time with its sound.
void spawnExplosionFx(int sound, bool big, float size, double time, float x, float y, bool ring);
