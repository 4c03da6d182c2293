// The render context: the device the game draws with, its named effect
// parameters, render targets and the frame's scene calls. Drawing itself is
// not done here yet: scenes begin, clear and present without pixels.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {
class Window;
}

class Texture;
class Mesh;

class RenderTarget {
 public:
  bool create(int width, int height, int format);
  int width = 0, height = 0, format = 0;
  std::shared_ptr<Texture> texture;
};

class RenderContext {
 public:
  virtual ~RenderContext() = default;

  virtual bool isDeviceLost() const { return false; }
  virtual bool readyForReset() const { return false; }
  virtual bool resetDevice() { return true; }
  virtual void onDeviceLost() {}
  virtual void onDeviceReset() {}
  // Asks for a device reset in the next frame (after a window mode change).
  virtual void requestReset() {}

  virtual bool beginScene() { return true; }
  virtual void endScene() {}
  virtual void present() {}
  virtual bool setRenderTarget(int /*index*/) { return true; }
  virtual void clear(float /*r*/, float /*g*/, float /*b*/, float /*a*/, float /*depth*/, int /*stencil*/) {}
  // Clears the current target to transparent black; `depth` also clears depth.
  void clearTarget(bool depth) { clear(0, 0, 0, 0, depth ? 1.0f : 0.0f, 0); }

  // Binds a texture to a named effect parameter.
  bool addNamedTexture(std::string_view name, std::shared_ptr<Texture> texture, int slot) {
    textures_[std::string(name)] = {std::move(texture), slot};
    return true;
  }
  std::shared_ptr<Texture> namedTexture(std::string_view name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.first;
  }

  std::unique_ptr<RenderTarget> createRenderTarget() { return std::make_unique<RenderTarget>(); }
  // A new, empty mesh bound to this context.
  std::unique_ptr<Mesh> createMesh();

  void setInt(std::string_view name, int v) { ints_[std::string(name)] = v; }
  void setFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  void setBool(std::string_view name, bool v) { ints_[std::string(name)] = v ? 1 : 0; }
  void setMatrix(std::string_view name, const float* m) { arrays_[std::string(name)].assign(m, m + 16); }
  void setFloatArray(std::string_view name, const float* v, int count) {
    arrays_[std::string(name)].assign(v, v + count);
  }
  // An empty list for a parameter never set.
  std::vector<float> getFloatArray(std::string_view name) const;
  int getInt(std::string_view name) const;
  float getFloat(std::string_view name) const;

  int frameCounter = 0;

 private:
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::vector<float>, std::less<>> arrays_;
  std::map<std::string, std::pair<std::shared_ptr<Texture>, int>, std::less<>> textures_;
};

class RenderContext_DX9 : public RenderContext {
 public:
  // Makes the device on the window for the size and window mode.
  bool initDevice(win32::Window* window, int width, int height, int mode);
  // The next `count` device creations fail (tests of the start-up's retry).
  static void failNextInits(int count);
};

// The frame: begin, clear, end, present.
void renderFrame();
