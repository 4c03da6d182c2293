#pragma once
// The effect: one technique of 65 passes addressed by index, named parameters, and the pass programs
// (passes.cpp) that draw over the rasteriser. The effect file is a text file that lists the passes in
// order (see README.md); loading checks that list against the pass table.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3d9/device.h"
#include "platform/d3d9/types.h"
#include "platform/raster/image.h"
#include "platform/raster/vertex.h"

namespace d3d9 {

inline constexpr int kPassCount = 65;
// The pass table: index -> name; four entries have no name and are reached by index only.
extern const std::array<std::string_view, kPassCount> kPassNames;

// Index of a named pass; none for unknown and for empty names.
std::optional<int> passIndex(std::string_view name);

// Pass lookup with the draw state's fallback: the requested name, else the draw state's default pass
// name, else pass 0 with `warn` set (the caller logs "Pass not found").
struct PassLookup {
  int index = 0;
  bool warn = false;
};
PassLookup findPass(std::string_view name, std::string_view drawStateDefault);

// The stand-in effect file's text, and writing it (beside the destination, then renamed over it, so a
// failed write leaves no half-written file; missing folders are made).
std::string standInEffectText();
bool writeStandInEffectFile(const std::filesystem::path& path, std::string* error = nullptr);

// Every value the pass programs read, as committed at the last beginPass or commitChanges.
struct Uniforms {
  Matrix world = identityMatrix(), view = identityMatrix(), projection = identityMatrix();
  Matrix colorShift = identityMatrix();
  Matrix worldViewProjection = identityMatrix();
  float fadeAlpha = 1, fadeColor = 1, fadeToPerc = 0, flipFade = 0, healthBarPerc = 1, fcvSat = 1;
  float time = 0, gTime = 0, vfxElapsedTime = 0, vfxRandom = 0, sideWipePerc = 0, enemyDie = 0;
  float bloomRadius = 0, bloomThreshold = 0, bloomSoften = 1, bloomAlpha = 0, bloomAlpha2 = 0;
  float maxHeight = 0, maxWidth = 0, wavePer = 1, waveAmp = 0, waveSpd = 0;
  std::array<float, 4> fcv{0, 0, 0, 0};
  std::array<float, 2> enemyFlash{0, 0};
  int screenWidth = 0, screenHeight = 0, sideWipeIn = 0, sideWipeOut = 0;
  bool atShader = false, sjShader = false;
};

// Texture parameters the passes read.
enum class TextureSlot : std::uint8_t {
  samplerTex1,
  samplerTex2,
  samplerTex3,
  samplerTex,
  samplerTex1p,
  sceneTexture,
  distortTexture,
  blurTexture,
  blurTexture2,
  lumpTexture1,
  lumpTexture2,
  noiseTexture,
  uiNoClampTexture,
  count
};
inline constexpr int kTextureSlots = int(TextureSlot::count);

class Effect : public Program {
 public:
  // Null when the file is missing or unreadable, or lists other passes or another order than the
  // table; `reason` then says why (for the log; there are no compiler messages).
  static std::unique_ptr<Effect> load(Device& device, const std::filesystem::path& path,
                                      std::string* reason = nullptr);
  ~Effect() override;

  int techniqueCount() const { return 1; }
  int passCount() const { return kPassCount; }

  // Parameters by name. Known names have their type and default; any other name is kept as given
  // (logged once, so that a misspelt name shows). Getters answer false for a name never known or set.
  void setMatrix(std::string_view name, const float* m16);
  void setFloat(std::string_view name, float v);
  void setFloatArray(std::string_view name, const float* v, int count);
  void setInt(std::string_view name, int v);
  void setIntArray(std::string_view name, const int* v, int count);
  void setBool(std::string_view name, bool v);
  void setTexture(std::string_view name, const Texture* texture);  // null unbinds
  bool getMatrix(std::string_view name, float* m16) const;
  bool getFloat(std::string_view name, float& v) const;
  bool getFloatArray(std::string_view name, float* v, int count) const;
  bool getInt(std::string_view name, int& v) const;
  bool getIntArray(std::string_view name, int* v, int count) const;
  bool getBool(std::string_view name, bool& v) const;
  const Texture* getTexture(std::string_view name) const;

  // The technique. Parameter changes reach the passes only at beginPass and commitChanges.
  Result begin();
  Result beginPass(int pass);
  Result commitChanges();
  Result endPass();
  Result end();
  int activePass() const { return pass_; }

  // Nothing here holds device memory; kept for the device-reset protocol.
  void onLostDevice() {}
  void onResetDevice() {}

  // Where unknown-name notices go (stderr by default).
  void setLog(std::function<void(std::string_view)> log) { log_ = std::move(log); }

  const Uniforms& committed() const { return committed_; }

  std::optional<raster::Pixel> draw(Device& device, const DrawCall& call) override;

 private:
  friend class Device;
  friend class Texture;
  explicit Effect(Device& device);
  struct Value {
    std::vector<float> f;
  };
  Value* known(std::string_view name);
  const Value* find(std::string_view name) const;
  Value& slot(std::string_view name);
  void commit();
  void forgetTexture(const Texture* t);

  Device* device_;
  std::vector<Value> values_;  // the known parameters, in the table's order
  std::map<std::string, Value, std::less<>> others_;
  std::array<const Texture*, kTextureSlots> textures_{};
  std::map<std::string, const Texture*, std::less<>> otherTextures_;
  std::function<void(std::string_view)> log_;
  Uniforms committed_;
  std::array<const Texture*, kTextureSlots> committedTextures_{};
  bool begun_ = false;
  int pass_ = -1;
};

// ---- The pass programs (passes.cpp) ----------------------------------------------------------------

// A draw call ready for a pass program: vertices projected to target pixels (pixel centres at +0.5),
// the target with the viewport as clip, the committed values and textures, the device's sampler states.
struct PassInput {
  raster::Target* target;
  std::span<const raster::Vertex> vertices;
  std::span<const std::uint16_t> indices;
  const Uniforms* u;
  std::array<const raster::Image*, kTextureSlots> tex;  // never null: unbound textures sample white
  SamplerState sampler[3];
  // Bit k: every texel of slot k's texture is uniformValue[k].
  std::uint32_t uniform = 0;
  std::array<raster::Pixel, kTextureSlots> uniformValue{};
  std::optional<raster::Pixel> uniformOf(TextureSlot s) const {
    if (!(uniform >> unsigned(s) & 1u)) return std::nullopt;
    return uniformValue[std::size_t(s)];
  }
};
void runPass(int pass, const PassInput& in);
// The one colour runPass gives every pixel the draw covers, where the pass is known to give one (a blur
// of a source of one colour), else nothing.
std::optional<raster::Pixel> passFill(int pass, const PassInput& in);
// Whether runPass leaves every pixel of the target as it was, known without drawing (a Normal pass over a
// texture of alpha 0 throughout); false where that is not known.
bool passLeavesEveryPixel(int pass, const PassInput& in);
// runPass split over the worker threads by bands of target rows, with the same pixels (one thread, or a
// pass that samples its own target, runs it as one).
void drawPass(int pass, const PassInput& in);
// The same pixels with every full-screen pass through its generic per-pixel program and the Normal
// passes through the rasteriser's triangles: the reference that the row forms and blits of those
// passes are checked against.
void runPassPerPixel(int pass, const PassInput& in);
// The sampler states a pass sets for slots 0 to 2 when it begins.
void passSamplers(int pass, SamplerState out[3]);

}  // namespace d3d9
