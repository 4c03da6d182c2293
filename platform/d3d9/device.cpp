#include "platform/d3d9/device.h"

#include <SDL.h>
#include <emmintrin.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/d3d9/dxt.h"
#include "platform/d3d9/effect.h"
#include "platform/raster/pool.h"

namespace d3d9 {

namespace {

std::atomic<int> failingDevices{0};
std::atomic<int> failingObjects{0};

constexpr int kMaxSize = 16384;

bool takeFailure(std::atomic<int>& counter) {
  int n = counter.load();
  while (n > 0)
    if (counter.compare_exchange_weak(n, n - 1)) return true;
  return false;
}

// dst = src with every alpha opaque (the two images the same size, or one image), band by band.
void opaqueRows(raster::Image& dst, const raster::Image& src) {
  raster::Target all(dst);
  raster::for_each_band(all, [&](raster::Target& band) {
    const raster::RectI r = band.clip();
    const std::size_t n = std::size_t(r.h) * std::size_t(dst.width());
    const raster::Pixel* from = src.row(r.y);
    raster::Pixel* to = dst.row(r.y);
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i] | 0xFF000000u;
  });
}

// The screen's pixels when the window surface can take the frame as it is: the same size, 32 bits of
// X or A, R, G, B from the high byte down (what the windowing layers give on common displays).
bool takesFrameAsIs(const SDL_Surface& screen, int width, int height) {
  const Uint32 f = screen.format->format;
  return screen.w == width && screen.h == height &&
         (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888);
}

// Where a pixel of the presented frame goes: to the kept frame as it is, to the screen in its byte order.
inline void presentPixel(raster::Pixel from, raster::Pixel& to, std::uint32_t& out) {
  const raster::Pixel p = from | 0xFF000000u;
  to = p;
  out = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
}

// dst = src opaque, and the same rows into the screen in its byte order, band by band: one pass over
// the frame instead of a copy and then a conversion by the windowing layer. Neither copy is read again
// while the frame is drawn (the windowing layer takes the screen's, screenshots and tests the kept one),
// so both are written past the caches: a frame's worth of stores would otherwise first read every line
// it writes and push the frame's own images out of them.
void opaqueRowsAndScreen(raster::Image& dst, const raster::Image& src, SDL_Surface& screen) {
  raster::Target all(dst);
  raster::for_each_band(all, [&](raster::Target& band) {
    const raster::RectI r = band.clip();
    const std::size_t n = std::size_t(dst.width());
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u)), keep = _mm_set1_epi32(int(0xFF00FF00u)),
                  low = _mm_set1_epi32(0xFF);
    for (int y = r.y; y < r.bottom(); ++y) {
      const raster::Pixel* from = src.row(y);
      raster::Pixel* to = dst.row(y);
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(screen.pixels) +
                                                   std::ptrdiff_t(y) * screen.pitch);
      std::size_t i = 0;
      for (; i < n && reinterpret_cast<std::uintptr_t>(to + i) % 16 != 0; ++i)
        presentPixel(from[i], to[i], out[i]);
      const bool outAligned = reinterpret_cast<std::uintptr_t>(out + i) % 16 == 0;
      for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), opaque);
        const __m128i q =
            _mm_or_si128(_mm_or_si128(_mm_and_si128(p, keep), _mm_slli_epi32(_mm_and_si128(p, low), 16)),
                         _mm_and_si128(_mm_srli_epi32(p, 16), low));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), p);
        if (outAligned)
          _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), q);
        else
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), q);
      }
      for (; i < n; ++i) presentPixel(from[i], to[i], out[i]);
    }
    _mm_sfence();  // the streamed stores are seen before the band is reported done
  });
}

// A band cleared past the caches: a whole screen's worth of stores would first read every line they
// write and push the frame's other images out of the caches.
constexpr std::size_t kStreamedClear = 512 * 512;  // pixels of a target from which clears stream
void streamClear(raster::Target& band, raster::Pixel p) {
  const raster::RectI c = band.clip();
  const __m128i four = _mm_set1_epi32(int(p));
  for (int y = c.y; y < c.bottom(); ++y) {
    raster::Pixel* row = band.row(y) + c.x;
    const std::size_t n = std::size_t(c.w);
    std::size_t i = 0;
    for (; i < n && reinterpret_cast<std::uintptr_t>(row + i) % 16 != 0; ++i) row[i] = p;
    for (; i + 4 <= n; i += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(row + i), four);
    for (; i < n; ++i) row[i] = p;
  }
  _mm_sfence();
}

class SystemPresentClock final : public PresentClock {
 public:
  std::int64_t now() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
  }
  void sleepUntil(std::int64_t ns) override {
    const timespec due{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
  }
};

int fullChain(int w, int h) {
  int levels = 1;
  for (int s = std::max(w, h); s > 1; s >>= 1) ++levels;
  return levels;
}

// Level n + 1 from level n by averaging 2 x 2 pixels (the last row or column repeats at odd sizes).
raster::Image halve(const raster::Image& src) {
  const int w = std::max(1, src.width() / 2), h = std::max(1, src.height() / 2);
  raster::Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, src.width() - 1), x1 = std::min(2 * x + 1, src.width() - 1);
      const int y0 = std::min(2 * y, src.height() - 1), y1 = std::min(2 * y + 1, src.height() - 1);
      const raster::Pixel p[4] = {src.at(x0, y0), src.at(x1, y0), src.at(x0, y1), src.at(x1, y1)};
      raster::Pixel r = 0;
      for (int sh = 0; sh < 32; sh += 8) {
        std::uint32_t sum = 2;
        for (raster::Pixel q : p) sum += (q >> sh) & 255u;
        r |= (sum / 4) << sh;
      }
      out.at(x, y) = r;
    }
  return out;
}

}  // namespace

// ---- Surface, Texture, DepthStencil -------------------------------------------------------------

Texture::Texture(Device* device, int width, int height, int levels, Format format, std::uint32_t usage,
                 Pool pool)
    : device_(device),
      width_(width),
      height_(height),
      format_(format),
      usage_(usage),
      pool_(pool),
      levelsWanted_(levels) {
  allocate();
  device_->textures_.push_back(this);
}

Texture::~Texture() {
  if (!device_) return;
  auto& list = device_->textures_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (device_->target_ == &surface_) device_->target_ = &device_->backSurface_;
  for (Effect* e : device_->effects_) e->forgetTexture(this);
}

void Texture::allocate() {
  const bool single = (usage_ & (kUsageRenderTarget | kUsageDynamic)) != 0;
  const int count = single ? 1 : (levelsWanted_ <= 0 ? fullChain(width_, height_) : levelsWanted_);
  levels_.clear();
  blocks_.clear();
  for (int i = 0; i < count; ++i) {
    const int w = levelWidth(i), h = levelHeight(i);
    levels_.emplace_back(w, h, format_ == Format::x8r8g8b8 ? raster::rgba(0, 0, 0, 255) : 0);
    if (isCompressed(format_)) blocks_.emplace_back(compressedSize(format_, w, h));
  }
  surface_.width_ = width_, surface_.height_ = height_, surface_.format_ = format_;
  surface_.texture_ = this;
  surface_.image_ = &levels_[0];
  released_ = false;
  uniform_ = format_ == Format::x8r8g8b8 ? raster::rgba(0, 0, 0, 255) : 0;
}

int Texture::levelWidth(int level) const { return std::max(1, width_ >> level); }
int Texture::levelHeight(int level) const { return std::max(1, height_ >> level); }

int Texture::rowPitch(int level) const {
  const int w = levelWidth(level);
  if (isCompressed(format_)) return std::max(1, (w + 3) / 4) * blockBytes(format_);
  return format_ == Format::a8 ? w : 4 * w;
}

std::uint8_t* Texture::lock(int level, bool discard) {
  if ((usage_ & kUsageRenderTarget) || released_ || lockedLevel_ >= 0 || level < 0 || level >= levelCount())
    return nullptr;
  lockedLevel_ = level;
  if (isCompressed(format_)) return blocks_[std::size_t(level)].data();
  staging_.resize(std::size_t(rowPitch(level)) * std::size_t(levelHeight(level)));
  if (!discard) toStaging(level);
  return staging_.data();
}

void Texture::toStaging(int level) {
  const raster::Image& img = levels_[std::size_t(level)];
  const std::size_t n = std::size_t(img.width()) * std::size_t(img.height());
  const raster::Pixel* px = img.data();
  std::uint8_t* out = staging_.data();
  if (format_ == Format::a8) {
    for (std::size_t i = 0; i < n; ++i) out[i] = raster::alpha(px[i]);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    out[4 * i] = raster::blue(px[i]), out[4 * i + 1] = raster::green(px[i]);
    out[4 * i + 2] = raster::red(px[i]), out[4 * i + 3] = raster::alpha(px[i]);
  }
}

void Texture::fromStaging(int level) {
  raster::Image& img = levels_[std::size_t(level)];
  if (level == 0) uniform_.reset();
  if (isCompressed(format_)) {
    img = decodeCompressed(format_, img.width(), img.height(), blocks_[std::size_t(level)]);
    return;
  }
  const std::size_t n = std::size_t(img.width()) * std::size_t(img.height());
  raster::Pixel* px = img.data();
  const std::uint8_t* in = staging_.data();
  if (format_ == Format::a8) {
    for (std::size_t i = 0; i < n; ++i) px[i] = raster::rgba(0, 0, 0, in[i]);
    return;
  }
  const bool opaque = format_ == Format::x8r8g8b8;
  for (std::size_t i = 0; i < n; ++i)
    px[i] = raster::rgba(in[4 * i + 2], in[4 * i + 1], in[4 * i], opaque ? 255 : in[4 * i + 3]);
}

Result Texture::unlock(int level) {
  if (lockedLevel_ < 0 || level != lockedLevel_) return Result::invalidCall;
  lockedLevel_ = -1;
  fromStaging(level);
  if (level == 0 && (usage_ & kUsageAutoGenMips)) generateMips();
  return Result::ok;
}

void Texture::generateMips() {
  for (std::size_t i = 1; i < levels_.size(); ++i) levels_[i] = halve(levels_[i - 1]);
}

Surface* Texture::surface(int level) {
  if (!(usage_ & kUsageRenderTarget) || level != 0 || released_) return nullptr;
  return &surface_;
}

const raster::Image& Texture::image(int level) const {
  static const raster::Image kEmpty;
  if (released_ || level < 0 || level >= levelCount()) return kEmpty;
  raster::Image& img = const_cast<raster::Image&>(levels_[std::size_t(level)]);
  if (alphaStale_) {  // drawing may have left alpha below opaque; X8 has no alpha to show
    opaqueRows(img, img);
    alphaStale_ = false;
  }
  return img;
}

void Texture::onDeviceLost() {
  if (pool_ != Pool::defaultPool || released_) return;
  if (device_ && device_->target_ == &surface_) device_->target_ = &device_->backSurface_;
  levels_.clear();
  blocks_.clear();
  staging_.clear();
  staging_.shrink_to_fit();
  lockedLevel_ = -1;
  surface_.image_ = nullptr;
  released_ = true;
}

void Texture::onDeviceReset() {
  if (released_) allocate();
}

DepthStencil::DepthStencil(Device* device, int width, int height, Format format) : device_(device) {
  surface_.width_ = width, surface_.height_ = height, surface_.format_ = format;
  onDeviceReset();
  device_->depthStencils_.push_back(this);
}

DepthStencil::~DepthStencil() {
  if (!device_) return;
  auto& list = device_->depthStencils_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (device_->depth_ == &surface_) device_->depth_ = nullptr;
}

void DepthStencil::onDeviceLost() {
  if (device_ && device_->depth_ == &surface_) device_->depth_ = nullptr;
  surface_.depth_ = {};
  surface_.stencil_ = {};
}

void DepthStencil::onDeviceReset() {
  const std::size_t n = std::size_t(surface_.width_) * std::size_t(surface_.height_);
  if (surface_.depth_.size() != n) surface_.depth_.assign(n, 1.0f);
  if (surface_.stencil_.size() != n) surface_.stencil_.assign(n, 0);
}

Vertex* VertexBuffer::lock() {
  if (locked_) return nullptr;
  locked_ = true;
  return vertices_.data();
}
bool VertexBuffer::unlock() { return std::exchange(locked_, false); }

std::uint16_t* IndexBuffer::lock() {
  if (locked_) return nullptr;
  locked_ = true;
  return indices_.data();
}
bool IndexBuffer::unlock() { return std::exchange(locked_, false); }

// ---- Device --------------------------------------------------------------------------------------

void Device::failNextCreations(int count) { failingDevices = std::max(0, count); }

std::unique_ptr<Device> Device::create(const PresentParameters& params, Result* result) {
  auto answer = [&](Result r) {
    if (result) *result = r;
  };
  if (takeFailure(failingDevices) || params.width < 1 || params.height < 1 || params.width > kMaxSize ||
      params.height > kMaxSize) {
    answer(Result::invalidCall);
    return nullptr;
  }
  answer(Result::ok);
  return std::unique_ptr<Device>(new Device(params));
}

Device::Device(const PresentParameters& params) : params_(params) {
  back_.resize(params.width, params.height, raster::rgba(0, 0, 0, 255));
  presented_.resize(params.width, params.height, raster::rgba(0, 0, 0, 255));
  backSurface_.width_ = params.width, backSurface_.height_ = params.height;
  backSurface_.format_ = Format::x8r8g8b8;
  backSurface_.image_ = &back_;
  target_ = &backSurface_;
  viewport_ = {0, 0, params.width, params.height, 0, 1};
  readInterval();
}

Device::~Device() {
  for (Texture* t : textures_) t->device_ = nullptr;
  for (DepthStencil* d : depthStencils_) d->device_ = nullptr;
  for (Effect* e : effects_) e->device_ = nullptr;
}

std::unique_ptr<Texture> Device::createTexture(int width, int height, int levels, Format format,
                                               std::uint32_t usage, Pool pool) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize || isDepth(format) || levels < 0)
    return nullptr;
  if ((usage & kUsageRenderTarget) && isCompressed(format)) return nullptr;
  if (usage & (kUsageRenderTarget | kUsageDynamic)) pool = Pool::defaultPool;
  return std::unique_ptr<Texture>(new Texture(this, width, height, levels, format, usage, pool));
}

std::unique_ptr<Texture> Device::createTextureFromDds(std::span<const std::uint8_t> bytes, int levels) {
  const std::optional<DdsInfo> info = parseDds(bytes);
  if (!info) return nullptr;
  std::unique_ptr<Texture> t = createTexture(info->width, info->height, levels, info->format);
  if (!t) return nullptr;
  std::size_t at = info->dataOffset;
  int filled = 0;
  for (int l = 0; l < t->levelCount() && l < info->levels; ++l) {
    std::vector<std::uint8_t>& blocks = t->blocks_[std::size_t(l)];
    if (bytes.size() - at < blocks.size()) break;
    std::memcpy(blocks.data(), bytes.data() + at, blocks.size());
    at += blocks.size();
    t->fromStaging(l);
    ++filled;
  }
  for (int l = filled; l < t->levelCount(); ++l)  // levels the file lacks: box filter, pixels only
    t->levels_[std::size_t(l)] = halve(t->levels_[std::size_t(l - 1)]);
  return t;
}

std::unique_ptr<DepthStencil> Device::createDepthStencil(int width, int height, Format format) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize || !isDepth(format)) return nullptr;
  return std::unique_ptr<DepthStencil>(new DepthStencil(this, width, height, format));
}

void Device::setSamplerState(int slot, SamplerState s) {
  if (slot >= 0 && slot < kSamplerSlots) samplers_[slot] = s;
}
SamplerState Device::samplerState(int slot) const {
  return slot >= 0 && slot < kSamplerSlots ? samplers_[slot] : SamplerState{};
}

Result Device::setRenderTarget(Surface* surface) {
  if (!surface || !surface->image_) return Result::invalidCall;
  target_ = surface;
  viewport_ = {0, 0, surface->width_, surface->height_, 0, 1};  // as a real device resets it
  return Result::ok;
}

Result Device::setDepthStencil(Surface* surface) {
  if (surface && surface->depth_.empty()) return Result::invalidCall;
  depth_ = surface;
  return Result::ok;
}

Result Device::beginScene() {
  if (inScene_) return Result::invalidCall;
  inScene_ = true;
  return Result::ok;
}

Result Device::endScene() {
  if (!inScene_) return Result::invalidCall;
  inScene_ = false;
  return Result::ok;
}

Result Device::clear(std::uint32_t flags, std::uint32_t argb, float z, int stencil) {
  if (state_ != State::ok) return Result::ok;  // nothing reaches a lost device's surfaces
  const raster::RectI vp{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  if (flags & kClearTarget) {
    raster::Target t(*target_->image_);
    t.set_clip(vp);
    const raster::Pixel p = raster::rgba(std::uint8_t(argb >> 16), std::uint8_t(argb >> 8),
                                         std::uint8_t(argb), std::uint8_t(argb >> 24));
    Texture* tex = target_->texture_;
    const raster::RectI whole{0, 0, target_->width_, target_->height_};
    const bool all = raster::intersect(vp, whole) == whole;
    // A target that holds the colour already (cleared so each frame, nothing drawn since) keeps it.
    const bool same = tex && all && tex->format_ != Format::x8r8g8b8 && tex->uniform() == p;
    // Large targets are cleared past the caches, small ones (read again while still in them) through.
    const bool large = std::size_t(target_->width_) * std::size_t(target_->height_) >= kStreamedClear;
    if (!same)
      raster::for_each_band(t, [p, large](raster::Target& band) {
        if (large)
          streamClear(band, p);
        else
          raster::clear(band, p);
      });
    if (tex && !same) {
      tex->markDrawn();
      if (all) tex->uniform_ = tex->format_ == Format::x8r8g8b8 ? p | 0xFF000000u : p;  // X8 samples opaque
    }
  }
  if (depth_ && (flags & (kClearZBuffer | kClearStencil))) {
    const raster::RectI r = raster::intersect(vp, {0, 0, depth_->width_, depth_->height_});
    for (int y = r.y; y < r.bottom(); ++y)
      for (int x = r.x; x < r.right(); ++x) {
        const std::size_t i = std::size_t(y) * std::size_t(depth_->width_) + std::size_t(x);
        if (flags & kClearZBuffer) depth_->depth_[i] = std::clamp(z, 0.0f, 1.0f);
        if (flags & kClearStencil) depth_->stencil_[i] = std::uint8_t(stencil);
      }
  }
  return Result::ok;
}

Result Device::drawIndexedTriangleList(int baseVertex, int minIndex, int numVertices, int startIndex,
                                       int primCount) {
  if (state_ != State::ok) {
    ++skipped_;
    return Result::ok;
  }
  if (!inScene_ || !stream_ || !indices_ || !program_ || primCount <= 0 || baseVertex < 0 || startIndex < 0 ||
      minIndex < 0 || numVertices < 0)
    return Result::invalidCall;
  const std::size_t first = std::size_t(startIndex), count = std::size_t(primCount) * 3;
  if (first + count > indices_->size() || std::size_t(baseVertex) > stream_->size())
    return Result::invalidCall;
  DrawCall call;
  call.vertices = stream_->vertices().subspan(std::size_t(baseVertex));
  call.indices = indices_->indices().subspan(first, count);
  const std::optional<raster::Pixel> leaves = program_->draw(*this, call);
  if (Texture* t = target_->texture_) {
    t->markDrawn();
    if (leaves && t->format_ != Format::x8r8g8b8) t->uniform_ = leaves;
  }
  ++draws_;
  return Result::ok;
}

Result Device::present() {
  if (state_ == State::lost) return Result::deviceLost;
  if (state_ == State::notReset) return Result::deviceNotReset;
  if (params_.window) {
    showOnWindow();
    if (params_.mode != WindowMode::fullscreenImmediate) waitForInterval();
  } else {
    opaqueRows(presented_, back_);  // the back buffer has no alpha
  }
  ++presents_;
  return Result::ok;
}

void Device::showOnWindow() {
  SDL_Surface* screen = SDL_GetWindowSurface(params_.window);
  if (screen && takesFrameAsIs(*screen, back_.width(), back_.height()) &&
      (!SDL_MUSTLOCK(screen) || SDL_LockSurface(screen) == 0)) {
    opaqueRowsAndScreen(presented_, back_, *screen);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    SDL_UpdateWindowSurface(params_.window);
    return;
  }
  opaqueRows(presented_, back_);
  if (!screen) return;
  SDL_Surface* frame =
      SDL_CreateRGBSurfaceWithFormatFrom(presented_.data(), presented_.width(), presented_.height(), 32,
                                         presented_.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!frame) return;
  if (screen->w == frame->w && screen->h == frame->h) {
    SDL_BlitSurface(frame, nullptr, screen, nullptr);
  } else {
    // A window of another shape shows the whole frame in its own shape, as large as it fits and
    // centred, with black round it: stretched, a round thing would be drawn as an oval.
    const double scale =
        std::min(static_cast<double>(screen->w) / frame->w, static_cast<double>(screen->h) / frame->h);
    SDL_Rect to;
    to.w = std::clamp(static_cast<int>(std::lround(frame->w * scale)), 1, screen->w);
    to.h = std::clamp(static_cast<int>(std::lround(frame->h * scale)), 1, screen->h);
    to.x = (screen->w - to.w) / 2;
    to.y = (screen->h - to.h) / 2;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_BlitScaled(frame, nullptr, screen, &to);
  }
  SDL_FreeSurface(frame);
  SDL_UpdateWindowSurface(params_.window);
}

// Keeps one frame an interval, as a device that queues frames for the display's refresh: a present
// sleeps until one interval after the last one's turn, and a frame that comes late is shown at once,
// so that one slow frame among quick ones does not cost a whole interval. A frame far behind (a
// stall) starts the count again from now rather than catching up with a burst.
void Device::waitForInterval() {
  const std::int64_t now = clock_->now();
  std::int64_t due = lastInterval_ < 0 ? now : lastInterval_ + interval_;
  if (now - due > 2 * interval_) due = now;
  if (now < due) clock_->sleepUntil(due);
  lastInterval_ = due;
}

void Device::readInterval() {
  SDL_DisplayMode mode{};
  const int display = params_.window ? SDL_GetWindowDisplayIndex(params_.window) : -1;
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
  interval_ = 1'000'000'000 / (known ? mode.refresh_rate : 60);
}

Result Device::testCooperativeLevel() const {
  switch (state_) {
    case State::lost: return Result::deviceLost;
    case State::notReset: return Result::deviceNotReset;
    default: return Result::ok;
  }
}

// The workers are joined while the device is away; the next draw after the reset starts them again.
void Device::loseDevice() {
  state_ = State::lost;
  raster::stop_workers();
}
void Device::allowReset() {
  if (state_ == State::lost) state_ = State::notReset;
}

Result Device::reset(const PresentParameters& params) {
  if (state_ == State::lost) return Result::deviceLost;
  if (params.width < 1 || params.height < 1 || params.width > kMaxSize || params.height > kMaxSize)
    return Result::invalidCall;
  for (const Texture* t : textures_)
    if (t->pool_ == Pool::defaultPool && !t->released_) return Result::invalidCall;
  for (const DepthStencil* d : depthStencils_)
    if (!d->released()) return Result::invalidCall;
  raster::stop_workers();
  params_ = params;
  back_.resize(params.width, params.height, raster::rgba(0, 0, 0, 255));
  presented_.resize(params.width, params.height, raster::rgba(0, 0, 0, 255));
  backSurface_.width_ = params.width, backSurface_.height_ = params.height;
  target_ = &backSurface_;
  depth_ = nullptr;
  viewport_ = {0, 0, params.width, params.height, 0, 1};
  inScene_ = false;
  state_ = State::ok;
  readInterval();
  return Result::ok;
}

PresentClock& systemPresentClock() {
  static SystemPresentClock clock;
  return clock;
}

// ---- Direct3D ------------------------------------------------------------------------------------

void Direct3D::failNextCreations(int count) { failingObjects = std::max(0, count); }

std::unique_ptr<Direct3D> Direct3D::create() {
  if (takeFailure(failingObjects)) return nullptr;
  return std::make_unique<Direct3D>();
}

}  // namespace d3d9
