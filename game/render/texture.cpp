/*
 * Owns one device texture on behalf of a render context, along with the size, format and level
 * count asked for. One path creates an empty texture that the caller fills through lock and
 * unlock; the other builds it straight from DDS bytes. Both drop the old device texture first and
 * can end without a new one, so locking, unlocking and size queries test for null.
 */
#include "game/render/texture.h"

#include <vector>

#include "game/render/render_context.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/dxt.h"

namespace {
d3d9::Format deviceFormat(int format) {
  switch (format) {
    case kFormatX8R8G8B8: return d3d9::Format::x8r8g8b8;
    case kFormatA8: return d3d9::Format::a8;
    case kFormatDXT1: return d3d9::Format::dxt1;
    case kFormatDXT3: return d3d9::Format::dxt3;
    case kFormatDXT5: return d3d9::Format::dxt5;
    default: return d3d9::Format::a8r8g8b8;
  }
}

// Negative levels give the whole chain (0 to the device), 0 gives one.
int levelCount(int levels) { return levels < 0 ? 0 : levels == 0 ? 1 : levels; }
}  // namespace

Texture_DX9::Texture_DX9(RenderContext_DX9* context) : context_(context) {}

Texture_DX9::~Texture_DX9() {
  texture_.reset();
  // The context lists this object in textures_, so the entry must go with it. After detach the
  // pointer is null and the context is left alone.
  if (context_) context_->textures_.erase(this);
}

void Texture_DX9::detach() {
  texture_.reset();
  context_ = nullptr;
}

bool Texture_DX9::create(int width, int height, int levels, int format) {
  width_ = width;
  height_ = height;
  levels_ = levels;
  format_ = format;
  texture_.reset();
  d3d9::Device* device = context_ ? context_->device() : nullptr;
  if (!device) return false;
  madeOn_ = std::this_thread::get_id();
  // Both flags must be set before this call. Either gives a single level in the default pool,
  // whatever levels says, and renderTarget wins if both are set.
  if (renderTarget || dynamic) {
    texture_ = device->createTexture(width, height, 1, deviceFormat(format),
                                     renderTarget ? d3d9::kUsageRenderTarget : d3d9::kUsageDynamic,
                                     d3d9::Pool::defaultPool);
  } else {
    texture_ =
        device->createTexture(width, height, levelCount(levels), deviceFormat(format),
                              levels < 0 ? d3d9::kUsageAutoGenMips : d3d9::kUsageNone, d3d9::Pool::managed);
  }
  return texture_ != nullptr;
}

std::uint8_t* Texture_DX9::lock(int level) {
  if (renderTarget || !texture_) return nullptr;
  return texture_->lock(level, dynamic);
}

void Texture_DX9::unlock(int level) {
  if (!texture_) return;
  texture_->unlock(level);
  // With negative levels_ the smaller levels derive from level 0, so they are rebuilt after a
  // write to it.
  if (level == 0 && levels_ < 0) texture_->generateMips();
}

void Texture_DX9::getSize(int& width, int& height) {
  width = texture_ ? width_ : 0;
  height = texture_ ? height_ : 0;
}

void Texture_DX9::onDeviceLost() {
  if (texture_) texture_->onDeviceLost();
}

void Texture_DX9::onDeviceReset() {
  if (texture_) texture_->onDeviceReset();
}

bool Texture_DX9::loadWithD3DX(const std::string& path, int levels, int format, int width, int height,
                               const std::uint8_t* data, std::size_t size) {
  texture_.reset();
  d3d9::Device* device = context_ ? context_->device() : nullptr;
  madeOn_ = std::this_thread::get_id();
  std::vector<std::uint8_t> file;
  std::span<const std::uint8_t> bytes(data, data ? size : 0);
  if (!data) {
    if (!readTextureFile(path, file)) file.clear();
    bytes = file;
  }
  // Formats 4 to 6 are accepted here; any other, or no device, leaves the texture empty.
  if (device && format >= kFormatDXT1 && format <= kFormatDXT5)
    texture_ = device->createTextureFromDds(bytes, levelCount(levels));
  levels_ = levels;
  format_ = format;
  width_ = texture_ ? width : 0;
  height_ = texture_ ? height : 0;
  return texture_ != nullptr;
}
