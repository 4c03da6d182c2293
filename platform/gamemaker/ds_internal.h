// Handle tables and nesting bookkeeping shared by the data structure and
// JSON sources; not for other callers.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/gamemaker/ds.h"

namespace gm::detail {

template <typename T>
class Registry {
 public:
  explicit Registry(const char* kind) : kind_(kind) {}

  T* get(double handle) const noexcept {
    if (!(handle >= 0 && handle < static_cast<double>(slots_.size()))) return nullptr;
    return slots_[static_cast<std::size_t>(handle)].get();
  }
  // The live container or a RuntimeError naming the calling function.
  T& live(double handle, const char* function) const {
    T* t = get(handle);
    if (!t) dead(function, handle);
    return *t;
  }
  template <typename... Args>
  std::pair<double, T*> create(Args&&... args) {
    slots_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return {static_cast<double>(slots_.size() - 1), slots_.back().get()};
  }
  std::size_t liveCount() const noexcept {
    std::size_t n = 0;
    for (const auto& slot : slots_) n += slot != nullptr;
    return n;
  }
  std::unique_ptr<T> take(double handle) noexcept {
    if (!get(handle)) return nullptr;
    return std::move(slots_[static_cast<std::size_t>(handle)]);
  }

 private:
  [[noreturn]] void dead(const char* function, double handle) const;

  const char* kind_;
  std::vector<std::unique_ptr<T>> slots_;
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
