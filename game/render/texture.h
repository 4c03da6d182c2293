// Textures: every picture the game draws. Handed out as shared handles by
// the render context and filled by their owner or by the texture loader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace d3d9 {
class Texture;
}
class RenderContext_DX9;

// Format indices shared by every texture user.
enum TextureFormat : int {
  kFormatNone = 0,
  kFormatA8R8G8B8 = 1,  // B, G, R, A bytes in memory
  kFormatX8R8G8B8 = 2,
  kFormatA8 = 3,  // one alpha byte a pixel
  kFormatDXT1 = 4,
  kFormatDXT3 = 5,
  kFormatDXT5 = 6
};

class Texture {
 public:
  // levels: negative for a full chain made by the device, 0 for one level.
  virtual bool create(int width, int height, int levels, int format) = 0;
  // Tightly packed rows of the level, or null.
  virtual std::uint8_t* lock(int level) = 0;
  virtual void unlock(int level) = 0;
  // Only for loaded textures; 0 x 0 when there are no pixels.
  virtual void getSize(int& width, int& height) = 0;
  virtual void setDynamic(bool dynamic) = 0;
  // Loaded means finished, not that the texture has pixels.
  virtual void markLoaded() { loaded = true; }
  virtual bool isLoaded() const { return loaded; }
  virtual void onDeviceLost() = 0;
  virtual void onDeviceReset() = 0;
  virtual ~Texture() = default;

 protected:
  bool loaded = false;
};

class Texture_DX9 : public Texture {
 public:
  explicit Texture_DX9(RenderContext_DX9* context);
  ~Texture_DX9() override;
  Texture_DX9(const Texture_DX9&) = delete;
  Texture_DX9& operator=(const Texture_DX9&) = delete;

  bool create(int width, int height, int levels, int format) override;
  std::uint8_t* lock(int level) override;
  void unlock(int level) override;
  void getSize(int& width, int& height) override;
  void setDynamic(bool on) override { dynamic = on; }
  void onDeviceLost() override;
  void onDeviceReset() override;

  // Makes the device texture from a ".dds" file, or from its bytes when
  // given; false (size 0 x 0) when the device refuses them.
  bool loadWithD3DX(const std::string& path, int levels, int format, int width, int height,
                    const std::uint8_t* data, std::size_t size);
  // The context went first: the texture stays a valid, empty object.
  void detach();

  d3d9::Texture* deviceTexture() const { return texture_.get(); }
  // The thread that last made the device texture (the device is the main thread's).
  std::thread::id madeOn() const { return madeOn_; }
  int format() const { return format_; }
  bool renderTarget = false;  // set by RenderTarget before it creates the texture
  bool dynamic = false;

 private:
  RenderContext_DX9* context_;
  std::unique_ptr<d3d9::Texture> texture_;
  int format_ = kFormatNone, width_ = 0, height_ = 0, levels_ = 0;
  std::thread::id madeOn_;
};

// Reads a whole picture, font or sheet file of the game's data; false when
// it cannot be read.
bool readTextureFile(const std::string& path, std::vector<std::uint8_t>& out);
