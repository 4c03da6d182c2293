#pragma once
// A Direct3D-9-like device over the CPU rasteriser: a back buffer presented to an SDL window or kept in
// memory (headless), textures, render targets, depth-stencil surfaces, vertex and index buffers, scene
// bracketing, clears, indexed triangle lists, and the lost / reset states of a real device.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/d3d9/types.h"
#include "platform/raster/image.h"

struct SDL_Window;

namespace d3d9 {

class Device;
class Effect;
class Texture;

// A colour or depth-stencil plane that can be drawn into. Colour surfaces are a texture level or the
// back buffer; depth-stencil surfaces own their planes. Never deleted by their users.
class Surface {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  Texture* texture() const { return texture_; }  // owner of a texture level, else null
  // Colour plane (null for depth-stencil surfaces).
  raster::Image* image() const { return image_; }
  // Depth and stencil planes (empty for colour surfaces and while released).
  std::span<const float> depth() const { return depth_; }
  std::span<const std::uint8_t> stencil() const { return stencil_; }

 private:
  friend class Device;
  friend class Texture;
  friend class DepthStencil;
  int width_ = 0, height_ = 0;
  Format format_ = Format::a8r8g8b8;
  Texture* texture_ = nullptr;
  raster::Image* image_ = nullptr;
  std::vector<float> depth_;
  std::vector<std::uint8_t> stencil_;
};

// A texture with its mip levels. Pixels are kept as RGBA images for sampling; locks hand out tightly
// packed rows in the texture's own format (B, G, R, A bytes; one byte for A8; blocks for DXT) and
// unlocks convert back. A8 samples as (0, 0, 0, a) and X8R8G8B8 as opaque.
class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int levelCount() const { return int(levels_.size()); }
  Format format() const { return format_; }
  Pool pool() const { return pool_; }
  std::uint32_t usage() const { return usage_; }
  int levelWidth(int level) const;
  int levelHeight(int level) const;
  // Bytes from one row (of pixels, or of blocks) to the next in a lock.
  int rowPitch(int level) const;

  // Null for render targets, for a level that does not exist, while locked, or while the device has
  // taken the pixels away (default pool after a loss). `discard`: the old contents need not be read.
  std::uint8_t* lock(int level, bool discard = false);
  Result unlock(int level);
  // Box-filters every level from level 0.
  void generateMips();

  // The colour surface of a level of a render target (null for other textures).
  Surface* surface(int level = 0);
  // What pixel programs sample: the level's RGBA pixels (empty while released).
  const raster::Image& image(int level = 0) const;

  // Loss and reset notices, sent by the owner around a device reset. A default-pool texture gives its
  // pixels up on loss (the device refuses a reset until it has) and gets cleared storage back on
  // reset; a managed texture keeps its pixels through both.
  void onDeviceLost();
  void onDeviceReset();
  bool released() const { return released_; }

 private:
  friend class Device;
  Texture(Device* device, int width, int height, int levels, Format format, std::uint32_t usage, Pool pool);
  void allocate();
  void fromStaging(int level);
  void toStaging(int level);

  Device* device_;
  int width_, height_;
  Format format_;
  std::uint32_t usage_;
  Pool pool_;
  int levelsWanted_;
  bool released_ = false;
  mutable bool alphaStale_ = false;  // an X8 render target drawn into since its alpha was last set opaque
  int lockedLevel_ = -1;
  std::vector<raster::Image> levels_;
  std::vector<std::vector<std::uint8_t>> blocks_;  // DXT data of each level (compressed formats)
  std::vector<std::uint8_t> staging_;
  Surface surface_;
  friend class Effect;
  friend struct PassRunner;
  void markDrawn() {
    alphaStale_ = format_ == Format::x8r8g8b8;
    uniform_.reset();
  }
  // The one colour every texel of level 0 holds, as sampled, where that is known: fresh storage, or a
  // clear of the whole surface, with nothing drawn or unlocked over it since. Passes over such a
  // source need not read it.
  std::optional<raster::Pixel> uniform() const { return released_ ? std::nullopt : uniform_; }
  std::optional<raster::Pixel> uniform_;
};

// A depth-stencil surface for render targets.
class DepthStencil {
 public:
  ~DepthStencil();
  DepthStencil(const DepthStencil&) = delete;
  DepthStencil& operator=(const DepthStencil&) = delete;
  Surface* surface() { return &surface_; }
  void onDeviceLost();
  void onDeviceReset();
  bool released() const { return surface_.depth_.empty(); }

 private:
  friend class Device;
  DepthStencil(Device* device, int width, int height, Format format);
  Device* device_;
  Surface surface_;
};

// Vertices in the one layout; managed, so they survive resets.
class VertexBuffer {
 public:
  explicit VertexBuffer(std::size_t count) : vertices_(count) {}
  std::size_t size() const { return vertices_.size(); }
  // Null while locked. Locks always give the whole buffer.
  Vertex* lock();
  bool unlock();
  std::span<const Vertex> vertices() const { return vertices_; }

 private:
  std::vector<Vertex> vertices_;
  bool locked_ = false;
};

// Unsigned 16-bit indices; managed.
class IndexBuffer {
 public:
  explicit IndexBuffer(std::size_t count) : indices_(count) {}
  std::size_t size() const { return indices_.size(); }
  std::uint16_t* lock();
  bool unlock();
  std::span<const std::uint16_t> indices() const { return indices_; }

 private:
  std::vector<std::uint16_t> indices_;
  bool locked_ = false;
};

// One indexed triangle list as the device hands it to the current pass program: the vertices from the
// base vertex on and the indices of the triangles (the program bounds them by the vertices itself).
struct DrawCall {
  std::span<const Vertex> vertices;
  std::span<const std::uint16_t> indices;
};

// What turns a draw call into pixels; the effect's active pass sets itself on the device.
class Program {
 public:
  virtual ~Program() = default;
  // The one colour every pixel of the target holds after the draw, where the program knows it.
  virtual std::optional<raster::Pixel> draw(Device& device, const DrawCall& call) = 0;
};

// What a present waits for the next display interval with: a monotonic clock in nanoseconds and a
// sleep until a time on it. Tests hand the device a stepped one.
class PresentClock {
 public:
  virtual ~PresentClock() = default;
  virtual std::int64_t now() = 0;
  virtual void sleepUntil(std::int64_t ns) = 0;
};
PresentClock& systemPresentClock();

struct PresentParameters {
  int width = 0, height = 0;  // back buffer
  WindowMode mode = WindowMode::windowed;
  SDL_Window* window = nullptr;  // null: headless, frames are kept in memory only
};

class Device {
 public:
  // Null with `result` invalidCall for a bad size, or while creations are made to fail.
  static std::unique_ptr<Device> create(const PresentParameters& params, Result* result = nullptr);
  // The next `count` device creations fail (tests of the start-up's retry).
  static void failNextCreations(int count);

  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  const PresentParameters& parameters() const { return params_; }

  // Resources. Levels: 0 gives the whole chain. Render targets and dynamic textures have one level
  // and live in the default pool. Null for sizes outside 1 to 16384 or a depth format.
  std::unique_ptr<Texture> createTexture(int width, int height, int levels, Format format,
                                         std::uint32_t usage = kUsageNone, Pool pool = Pool::managed);
  // A managed DXT texture from a ".dds" file in memory (levels as above; missing levels are box
  // filtered). Null when parseDds refuses the bytes.
  std::unique_ptr<Texture> createTextureFromDds(std::span<const std::uint8_t> bytes, int levels = 0);
  std::unique_ptr<DepthStencil> createDepthStencil(int width, int height, Format format = Format::d24s8);

  // Render state.
  void setViewport(const Viewport& vp) { viewport_ = vp; }
  const Viewport& viewport() const { return viewport_; }
  void setDepthWrite(bool on) { depthWrite_ = on; }
  bool depthWrite() const { return depthWrite_; }
  void setSamplerState(int slot, SamplerState s);
  SamplerState samplerState(int slot) const;
  static constexpr int kSamplerSlots = 8;

  // Render targets: colour surface 0 and the depth-stencil surface. Null colour is refused.
  Result setRenderTarget(Surface* surface);
  Surface* renderTarget() const { return target_; }
  Result setDepthStencil(Surface* surface);  // null: none
  Surface* depthStencil() const { return depth_; }
  Surface* backBuffer() { return &backSurface_; }

  // Geometry and the program that draws it.
  void setStreamSource(const VertexBuffer* vb) { stream_ = vb; }
  void setIndices(const IndexBuffer* ib) { indices_ = ib; }
  void setProgram(Program* program) { program_ = program; }

  // Frame.
  Result beginScene();
  Result endScene();
  bool inScene() const { return inScene_; }
  // Clears the viewport of the current target (and the depth-stencil surface); colour is A R G B
  // from the high byte down.
  Result clear(std::uint32_t flags, std::uint32_t argb, float z, int stencil);
  // Draws primCount triangles from index startIndex; vertex numbers are taken from baseVertex on and
  // lie in [minIndex, minIndex + numVertices). Skipped (answering ok) while the device is lost.
  Result drawIndexedTriangleList(int baseVertex, int minIndex, int numVertices, int startIndex,
                                 int primCount);
  // Shows the back buffer: to the window when there is one, and always into the presented frame.
  // Presenting to a window keeps one frame an interval of the display (its refresh), sleeping until
  // the frame's turn, except in full screen without vertical sync; the frame rate comes from here.
  Result present();
  // The display's interval in nanoseconds (60 a second when the display does not say).
  std::int64_t presentInterval() const { return interval_; }
  // The clock present waits with (null: the system's).
  void setPresentClock(PresentClock* clock) { clock_ = clock ? clock : &systemPresentClock(); }
  // The back buffer as last presented, opaque.
  const raster::Image& presentedFrame() const { return presented_; }
  int presentCount() const { return presents_; }
  int drawCount() const { return draws_; }           // draws carried out
  int skippedDrawCount() const { return skipped_; }  // draws skipped because the device was lost

  // Loss. A real device is lost when another program takes the display; here a test says so.
  // After loseDevice the device answers deviceLost until allowReset, then deviceNotReset until reset.
  Result testCooperativeLevel() const;
  void loseDevice();
  void allowReset();
  // Refused (invalidCall) while a default-pool resource still holds its pixels, and (deviceLost)
  // while the device cannot be reset yet; otherwise a new back buffer at the new size.
  Result reset(const PresentParameters& params);

 private:
  enum class State : std::uint8_t { ok, lost, notReset };
  friend class Texture;
  friend class DepthStencil;
  explicit Device(const PresentParameters& params);
  void showOnWindow();
  void waitForInterval();
  void readInterval();

  PresentParameters params_;
  State state_ = State::ok;
  raster::Image back_, presented_;
  Surface backSurface_;
  Surface* target_ = nullptr;
  Surface* depth_ = nullptr;
  Viewport viewport_;
  bool depthWrite_ = true;
  bool inScene_ = false;
  SamplerState samplers_[kSamplerSlots]{};
  const VertexBuffer* stream_ = nullptr;
  const IndexBuffer* indices_ = nullptr;
  Program* program_ = nullptr;
  int presents_ = 0, draws_ = 0, skipped_ = 0;
  PresentClock* clock_ = &systemPresentClock();
  std::int64_t interval_ = 0;
  std::int64_t lastInterval_ = -1;  // when the last present's turn came
  std::vector<Texture*> textures_;  // live resources, told when the device goes first
  std::vector<DepthStencil*> depthStencils_;
  std::vector<Effect*> effects_;  // told when a texture they may hold goes
  friend class Effect;
};

// The object devices come from; its creation can be made to fail for the start-up's error path.
class Direct3D {
 public:
  static std::unique_ptr<Direct3D> create();
  static void failNextCreations(int count);
  std::unique_ptr<Device> createDevice(const PresentParameters& params, Result* result = nullptr) {
    return Device::create(params, result);
  }
};

}  // namespace d3d9
