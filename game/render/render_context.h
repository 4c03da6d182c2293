// The render context: every draw of the game goes through it. It owns the
// device and the effect, makes meshes, textures and render targets, brackets
// each frame's scene, picks the effect pass of each draw by name, forwards
// named effect parameters, switches render targets, presents, and carries
// the device through loss and reset.
#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {
class Window;
}
namespace d3d9 {
class Device;
class Direct3D;
class Effect;
class Surface;
}  // namespace d3d9

class Texture;
class Texture_DX9;
class Mesh;
class Mesh_DX9;
class RenderTarget;
class RenderTarget_DX9;

class RenderContext {
 public:
  virtual ~RenderContext() = default;
  // A new mesh, owned by the caller.
  virtual std::unique_ptr<Mesh> createMesh() = 0;
  // A new, empty texture; the texture loader or its owner fills it.
  virtual std::shared_ptr<Texture> createTexture() = 0;
  // A new render target, owned by the caller.
  virtual std::unique_ptr<RenderTarget> createRenderTarget() = 0;
  virtual void setViewport(int x, int y, int width, int height, int minZ, int maxZ) = 0;
  virtual void setDepthWrite(bool on) = 0;
  virtual void beginScene() = 0;
  virtual void endScene() = 0;
  // flags: bit 0 colour, bit 1 depth, bit 2 stencil. Begins (and ends) a
  // scene of its own when none is active. Answers the device's result (0 ok).
  virtual int clear(int flags, float r, float g, float b, float a, float z, int stencil) = 0;
  virtual bool present() = 0;
  // The texture is bound to the effect parameter at the next draw.
  virtual bool addNamedTexture(std::string_view name, std::shared_ptr<Texture> texture) = 0;
  // Null selects the back buffer.
  virtual bool setRenderTarget(RenderTarget* target) = 0;
  virtual RenderTarget* getRenderTarget() = 0;

  // Parameter changes reach the passes at the next draw.
  virtual bool setMatrix(std::string_view name, const float* m16) = 0;
  virtual bool setBool(std::string_view name, bool v) = 0;
  virtual bool setFloat(std::string_view name, float v) = 0;
  virtual bool setFloatArray(std::string_view name, const float* v, int count) = 0;
  virtual bool setInt(std::string_view name, int v) = 0;
  virtual bool setIntArray(std::string_view name, const int* v, int count) = 0;
  virtual bool getMatrix(std::string_view name, float* m16) = 0;
  virtual bool getBool(std::string_view name, bool& out) = 0;
  virtual bool getFloat(std::string_view name, float& out) = 0;
  virtual bool getFloatArray(std::string_view name, float* out, int count) = 0;
  virtual bool getInt(std::string_view name, int& out) = 0;
  virtual bool getIntArray(std::string_view name, int* out, int count) = 0;

  // A context that cannot lose its device never needs a reset.
  virtual bool isDeviceLost() { return false; }
  virtual bool readyForReset() { return true; }
  virtual bool resetDevice() { return true; }
  // Asks for a device reset in the next frame (after a window mode change).
  virtual void requestReset() {}
  virtual void onDeviceLost() = 0;
  virtual void onDeviceReset() = 0;
  // Whether the texture-loading thread may touch the device.
  virtual bool bindLoaderThread() { return false; }
  virtual bool texturesOnLoaderThread() { return false; }
};

// A texture waiting to be bound to an effect parameter at the next draw.
struct NamedTexture {
  std::string name;
  std::shared_ptr<Texture> texture;
};

class RenderContext_DX9 : public RenderContext {
 public:
  RenderContext_DX9();
  ~RenderContext_DX9() override;
  RenderContext_DX9(const RenderContext_DX9&) = delete;
  RenderContext_DX9& operator=(const RenderContext_DX9&) = delete;

  // Makes the device for the back-buffer size and window mode (0 framed,
  // 1 borderless, 2 full screen with vertical sync, 3 without) and loads the
  // effect. A null window, or a headless run, keeps frames in memory only.
  bool initDevice(win32::Window* window, int width, int height, int mode);
  // The next `count` device creations fail (tests of the start-up's retry).
  static void failNextInits(int count);
  // Where the effect is read from (relative to the working folder).
  static constexpr const char* kEffectPath = "shaders/hlsl/effect_dx9.fx";

  std::unique_ptr<Mesh> createMesh() override;
  std::shared_ptr<Texture> createTexture() override;
  std::unique_ptr<RenderTarget> createRenderTarget() override;
  void setViewport(int x, int y, int width, int height, int minZ, int maxZ) override;
  void setDepthWrite(bool on) override;
  void beginScene() override;
  void endScene() override;
  int clear(int flags, float r, float g, float b, float a, float z, int stencil) override;
  bool present() override;
  bool addNamedTexture(std::string_view name, std::shared_ptr<Texture> texture) override;
  bool setRenderTarget(RenderTarget* target) override;
  RenderTarget* getRenderTarget() override { return currentTarget_; }
  bool setMatrix(std::string_view name, const float* m16) override;
  bool setBool(std::string_view name, bool v) override;
  bool setFloat(std::string_view name, float v) override;
  bool setFloatArray(std::string_view name, const float* v, int count) override;
  bool setInt(std::string_view name, int v) override;
  bool setIntArray(std::string_view name, const int* v, int count) override;
  bool getMatrix(std::string_view name, float* m16) override;
  bool getBool(std::string_view name, bool& out) override;
  bool getFloat(std::string_view name, float& out) override;
  bool getFloatArray(std::string_view name, float* out, int count) override;
  bool getInt(std::string_view name, int& out) override;
  bool getIntArray(std::string_view name, int* out, int count) override;
  bool isDeviceLost() override;
  bool readyForReset() override;
  bool resetDevice() override;
  void requestReset() override { resetRequested_ = true; }
  void onDeviceLost() override;
  void onDeviceReset() override;

  // The pass index for a name, with the draw state's default as fallback.
  int findPass(std::string_view name);
  // Submits the bound buffers with the current pass (see Mesh::draw).
  bool drawIndexed(int vertexCount, int firstIndex, int triangleCount);
  // What Mesh::draw hands over before drawIndexed.
  void selectPass(int pass);
  void markParamsDirty() { paramsDirty_ = true; }

  d3d9::Device* device() { return device_.get(); }
  d3d9::Effect* effect() { return effect_.get(); }
  // The texture pending for a parameter (the last one given), or null.
  std::shared_ptr<Texture> namedTexture(std::string_view name) const;
  // Writes the last presented frame as a PNG; false (with the reason) when
  // nothing was presented or the file cannot be written.
  bool writeLastFrame(const std::filesystem::path& path, std::string* error = nullptr) const;
  bool sceneActive() const { return sceneActive_; }
  int currentPass() const { return currentPass_; }

 private:
  friend class Texture_DX9;
  friend class Mesh_DX9;
  friend class RenderTarget_DX9;
  void bindPendingTextures();
  void refreshParameters(int width, int height, int mode);

  std::unique_ptr<d3d9::Direct3D> d3d_;
  struct Parameters {
    int width = 0, height = 0, mode = 0;
    void* window = nullptr;
  } present_;
  std::unique_ptr<d3d9::Device> device_;
  std::unique_ptr<d3d9::Effect> effect_;
  d3d9::Surface* savedBackBuffer_ = nullptr;
  d3d9::Surface* savedDepthStencil_ = nullptr;
  bool depthSaved_ = false;
  RenderTarget* currentTarget_ = nullptr;
  std::set<Texture_DX9*> textures_;
  // The live meshes made by this context, detached when it ends, since a
  // mesh kept by a static can outlive it.
  std::set<Mesh_DX9*> meshes_;
  std::set<RenderTarget_DX9*> renderTargets_;
  bool deviceLost_ = false, resetRequested_ = false;
  std::vector<NamedTexture> pendingTextures_;
  bool sceneActive_ = false, passActive_ = false;
  int currentPass_ = -1;
  bool passChanged_ = false, paramsDirty_ = false;
};
