// Handle tables and nesting bookkeeping shared by the data structure and
// JSON sources; not for other callers.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/gamemaker/ds.h"

namespace gm::detail {

// Containers live in fixed blocks of slots, numbered by handle: making one
// costs no allocation of its own, and a block whose every handle has been
// handed out and destroyed is freed. Handles are still never handed out twice.
template <typename T>
class Registry {
  static constexpr std::size_t kBlock = 256;
  struct Block {
    alignas(T) unsigned char storage[kBlock * sizeof(T)];
    std::uint64_t alive[kBlock / 64] = {};
    std::size_t live = 0;
    T* at(std::size_t i) noexcept { return std::launder(reinterpret_cast<T*>(storage) + i); }
    bool has(std::size_t i) const noexcept { return (alive[i / 64] >> (i % 64)) & 1; }
  };

 public:
  // Destroys a taken container and gives its slot back.
  struct Reclaim {
    Registry* registry;
    std::size_t index;
    void operator()(T* t) const noexcept {
      t->~T();
      registry->reclaim(index);
    }
  };
  using Owned = std::unique_ptr<T, Reclaim>;

  explicit Registry(const char* kind) : kind_(kind) {}
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  ~Registry() {
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      Block* block = blocks_[b].get();
      if (!block) continue;
      for (std::size_t i = 0; i < kBlock; ++i) {
        if (block->has(i)) block->at(i)->~T();
      }
    }
  }

  T* get(double handle) const noexcept {
    if (!(handle >= 0 && handle < static_cast<double>(next_))) return nullptr;
    const std::size_t h = static_cast<std::size_t>(handle);
    Block* block = blocks_[h / kBlock].get();
    return block && block->has(h % kBlock) ? block->at(h % kBlock) : nullptr;
  }
  // The live container or a RuntimeError naming the calling function.
  T& live(double handle, const char* function) const {
    T* t = get(handle);
    if (!t) dead(function, handle);
    return *t;
  }
  template <typename... Args>
  std::pair<double, T*> create(Args&&... args) {
    const std::size_t h = next_;
    if (blocks_.size() * kBlock <= h)
      blocks_.push_back(spare_ ? std::move(spare_) : std::make_unique_for_overwrite<Block>());
    Block& block = *blocks_[h / kBlock];
    const std::size_t i = h % kBlock;
    T* t = new (block.storage + i * sizeof(T)) T(std::forward<Args>(args)...);
    block.alive[i / 64] |= std::uint64_t{1} << (i % 64);
    ++block.live;
    ++next_;
    return {static_cast<double>(h), t};
  }
  std::size_t liveCount() const noexcept {
    std::size_t n = 0;
    for (const auto& block : blocks_) n += block ? block->live : 0;
    return n;
  }
  // The container, dead to get() at once; it is destroyed when the result goes.
  Owned take(double handle) noexcept {
    T* t = get(handle);
    if (!t) return Owned(nullptr, Reclaim{this, 0});
    const std::size_t h = static_cast<std::size_t>(handle);
    kill(h);
    return Owned(t, Reclaim{this, h});
  }
  // The same in two steps, for a caller that walks many containers: kill makes
  // a live handle dead to get(), dispose destroys its container afterwards.
  void kill(std::size_t h) noexcept {
    blocks_[h / kBlock]->alive[(h % kBlock) / 64] &= ~(std::uint64_t{1} << (h % 64));
  }
  void dispose(T* t, std::size_t h) noexcept { Reclaim{this, h}(t); }

 private:
  [[noreturn]] void dead(const char* function, double handle) const;

  void reclaim(std::size_t h) noexcept {
    std::unique_ptr<Block>& block = blocks_[h / kBlock];
    // Only a block whose handles are all handed out can go: the rest still make.
    // One emptied block is kept for the next: decoding and destroying whole
    // documents would otherwise free and allocate a block every few hundred.
    if (--block->live == 0 && (h / kBlock + 1) * kBlock <= next_) {
      if (spare_) {
        block.reset();
      } else {
        spare_ = std::move(block);
      }
    }
  }

  const char* kind_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::unique_ptr<Block> spare_;
  std::size_t next_ = 0;
};

Registry<Map>& maps();
Registry<List>& lists();
Registry<Grid>& grids();
Registry<Stack>& stacks();
Registry<Queue>& queues();

// Nesting: marking takes a share of ownership of a live container; releasing
// gives it back, and destroys the container when asked and nobody else owns it.
struct Containers {
  // The mark to store for a slot holding `handle` marked as `kind`.
  static std::uint8_t acquire(std::uint8_t kind, const Value& handle) noexcept;
  static void release(std::uint8_t mark, const Value& handle, bool destroyUnowned);
  // Destroys a map or list and, without recursion, what it alone owns.
  static void destroy(std::uint8_t kind, double handle);
  static Map* map(const Value& handle) noexcept;
  static List* list(const Value& handle) noexcept;
  static bool& visiting(const Map& m) noexcept { return m.visiting_; }
  static bool& visiting(const List& l) noexcept { return l.visiting_; }
  // The owner count of a live container of the kind, or null.
  static std::uint32_t* owners(std::uint8_t kind, const Value& handle) noexcept;
};

// "%.32g" with ".0" appended when no "." appears; writes at most 48 bytes.
std::size_t formatReal(double d, char* out) noexcept;
// A number key's text: its JSON number form.
std::size_t formatNumberKey(const MapKey& key, char* out) noexcept;

}  // namespace gm::detail
