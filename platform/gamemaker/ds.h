// The editor's data structures: maps, lists, grids, stacks and queues behind
// numeric handles. Each kind numbers its handles from 0 and never hands a
// number out twice, so a destroyed handle stays dead. Destroying a dead,
// never-made or undefined handle does nothing; any other use of a dead handle
// raises a RuntimeError naming the function. Like the rest of the runtime,
// this is for the main thread only.
//
// Nesting: a map entry added with ds_map_add_map/_list, or a list element
// marked with ds_list_mark_as_map/_list, owns the container it names.
// Destroying or clearing the parent destroys the owned containers that no
// other parent owns. ds_map_copy and ds_list_copy replace the destination's
// contents and keep the marks, so the copy shares ownership: the nested
// containers live until their last owner goes. Deleting, replacing or
// overwriting a single entry drops its mark and hands the container back to
// the caller without destroying it. ds_map_add_map/_list on a key that is
// already there changes nothing, like ds_map_add.
//
// Map order: a key's bucket is the low byte of keyCrc of its text; keys come
// in ascending bucket order, and in insertion order within a bucket. A number
// key's text is its JSON number form ("5.0" for the double 5, "5" for the
// 64-bit integer 5), which is also how json_encode writes it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/gamemaker/value.h"

namespace gm {

namespace detail {
class JsonDecoder;

// Element storage of maps and lists. A decoded document makes thousands of small containers at once
// and destroys them at once: their arrays come from free lists of a few sizes instead of a trip
// through malloc each (sanitizer builds keep the plain allocator, so that every access is checked).
// Arrays up to kPoolMax bytes, in steps of kPoolStep, are pooled; taking and giving back one is a
// few instructions inline, and only a class whose list is empty calls out.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
inline constexpr std::size_t kPoolStep = 16, kPoolMax = 1024;
struct PoolLink {
  PoolLink* next;
};
// The free arrays of each size class. The runtime is for the main thread only: no lock.
extern PoolLink* poolFreeLists[kPoolMax / kPoolStep];
// A new array of the class, cut from a slab.
void* poolCut(std::size_t cls);

inline void* poolAllocate(std::size_t bytes) {
  if (!kPooled || bytes == 0 || bytes > kPoolMax) return ::operator new(bytes);
  const std::size_t cls = (bytes - 1) / kPoolStep;
  if (PoolLink* f = poolFreeLists[cls]) {
    // The next array of the class is asked for now: a decode takes many in a row, and reading
    // each link only when it is taken would wait on memory every time.
    poolFreeLists[cls] = f->next;
    __builtin_prefetch(f->next);
    return f;
  }
  return poolCut(cls);
}

inline void poolFree(void* p, std::size_t bytes) noexcept {
  if (!kPooled || bytes == 0 || bytes > kPoolMax) return ::operator delete(p);
  PoolLink*& head = poolFreeLists[(bytes - 1) / kPoolStep];
  PoolLink* f = static_cast<PoolLink*>(p);
  f->next = head;
  head = f;
}

template <typename T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() noexcept = default;
  template <typename U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(poolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { poolFree(p, n * sizeof(T)); }
  template <typename U>
  friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) noexcept {
    return true;
  }
};
}  // namespace detail

// A map key as the functions receive it: a string or a number, read without
// copying. Number keys compare by value, so int64 2 finds the entry of 2.0.
class MapKey {
 public:
  enum class Kind : std::uint8_t { String, Real, Int64, Invalid };

  MapKey(const Value& v) noexcept;
  MapKey(const char* s) noexcept : MapKey(std::string_view(s)) {}
  MapKey(const std::string& s) noexcept : MapKey(std::string_view(s)) {}
  MapKey(std::string_view s) noexcept : kind_(Kind::String), text_(s) {}
  template <typename T>
  requires std::is_arithmetic_v<T> MapKey(T n)
  noexcept : kind_(Kind::Real), real_(static_cast<double>(n)) {}

  Kind kind() const noexcept { return kind_; }
  bool isString() const noexcept { return kind_ == Kind::String; }
  bool isNumber() const noexcept { return kind_ == Kind::Real || kind_ == Kind::Int64; }
  std::string_view text() const noexcept { return text_; }
  double real() const noexcept { return real_; }
  std::int64_t int64() const noexcept { return int64_; }
  // The value the key was read from, when it came from one.
  const Value* source() const noexcept { return source_; }
  // Hash of the key: the CRC of a string's bytes, a mix of a number's value.
  std::uint32_t hash() const noexcept;
  // The key as a value of its own (shares the source's text when there is one).
  Value toValue() const;

 private:
  Kind kind_;
  std::string_view text_;
  double real_ = 0;
  std::int64_t int64_ = 0;
  const Value* source_ = nullptr;
  mutable std::uint32_t hash_ = 0;
  mutable bool hashed_ = false;
  friend class detail::JsonDecoder;
};

namespace detail {
// Per-slot nesting marks of maps and lists.
enum : std::uint8_t { kMarkMap = 1, kMarkList = 2, kMarkKinds = 3, kMarkOwns = 4 };
class JsonDecoder;
class JsonEncoder;
struct Containers;
}  // namespace detail

// Reflected CRC-32 (0xEDB88320, start 0xFFFFFFFF) without the final inversion.
std::uint32_t keyCrc(std::string_view bytes) noexcept;
// The bucket that fixes where a key comes in a map's iteration order.
inline std::uint8_t keyBucket(std::string_view bytes) noexcept {
  return static_cast<std::uint8_t>(keyCrc(bytes) & 0xFF);
}

class Map {
 public:
  struct Entry {
    Value key;
    Value value;
    const char* text;  // bytes of a string key (null for number keys)
    std::uint32_t length;
    std::uint32_t hash;
    std::uint8_t bucket;
    std::uint8_t mark;
    // Erased, awaiting compaction: such entries are skipped everywhere.
    bool dead = false;
    bool isMap() const noexcept { return (mark & detail::kMarkKinds) == detail::kMarkMap; }
    bool isList() const noexcept { return (mark & detail::kMarkKinds) == detail::kMarkList; }
  };

  Map() = default;
  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;

  std::size_t size() const noexcept { return entries_.size() - dead_; }
  bool empty() const noexcept { return size() == 0; }
  // The entry of a key, or null.
  const Entry* findEntry(const MapKey& key) const;
  const Value* find(const MapKey& key) const {
    const Entry* e = findEntry(key);
    return e ? &e->value : nullptr;
  }
  // Entries in insertion order; orderInto lists the indices of the live ones
  // in iteration order (ascending bucket, insertion order within a bucket).
  const Entry& entry(std::size_t i) const { return entries_[i]; }
  void orderInto(std::vector<std::uint32_t>& out) const;

  // Edits with the meaning of the ds_map_* functions of the same names.
  bool add(const MapKey& key, Value v);  // false (and no change) when the key is there
  void set(const MapKey& key, Value v);
  bool addNested(const MapKey& key, double handle, std::uint8_t kind);
  bool erase(const MapKey& key);
  void clear();
  void copyFrom(const Map& source);
  // Iteration in the map's order: the first key, and the key after `key`
  // (null at the end or when `key` is not in the map).
  const Value* firstKey() const;
  const Value* nextKey(const MapKey& key) const;

 private:
  friend class detail::JsonDecoder;
  friend struct detail::Containers;

  static constexpr std::size_t kLinearLimit = 8;

  std::ptrdiff_t indexOf(const MapKey& key) const;
  void append(const MapKey& key, Value v, std::uint8_t mark);
  void pushEntry(Entry e);
  void invalidate() noexcept;
  void rebuildIndex() const;
  void buildOrder() const;

  void compact();

  using Entries = std::vector<Entry, detail::PoolAllocator<Entry>>;
  Entries entries_;
  // Erased entries still in entries_: erasing marks an entry dead, so that
  // the index and the iteration order stay valid, and compacts once half are.
  std::size_t dead_ = 0;
  // Made only for maps that need it, so that the many small maps stay small.
  struct Lookup {
    // Open-addressed index of entry numbers + 1, built past kLinearLimit entries.
    std::vector<std::uint32_t> index;
    bool indexValid = false;
    // Iteration order and each entry's place in it, made when first iterated;
    // entries erased since stay in it, dead.
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> position;
    // No live entry comes before this place in the order.
    std::size_t firstLive = 0;
    bool orderValid = false;
  };
  Lookup& lookup() const {
    if (!lookup_) lookup_ = std::make_unique<Lookup>();
    return *lookup_;
  }
  mutable std::unique_ptr<Lookup> lookup_;
  std::uint32_t owners_ = 0;
  mutable bool visiting_ = false;
};

class List {
 public:
  List() = default;
  List(const List&) = delete;
  List& operator=(const List&) = delete;

  std::size_t size() const noexcept { return items_.size(); }
  const Value& operator[](std::size_t i) const { return items_[i]; }
  using Items = std::vector<Value, detail::PoolAllocator<Value>>;
  const Items& items() const noexcept { return items_; }
  using Marks = std::vector<std::uint8_t, detail::PoolAllocator<std::uint8_t>>;
  std::uint8_t markAt(std::size_t i) const noexcept { return marks_.empty() ? 0 : marks_[i]; }
  // Edits with the meaning of the ds_list_* functions of the same names;
  // indices outside the list change nothing unless stated.
  void push(Value v) {
    items_.push_back(std::move(v));
    if (!marks_.empty()) marks_.push_back(0);
  }
  void insert(std::size_t i, Value v);  // i == size appends
  void erase(std::size_t i);
  void replace(std::size_t i, Value v);
  void set(std::size_t i, Value v);  // i == size appends; further out fills with 0
  void mark(std::size_t i, std::uint8_t kind);
  void clear();
  void copyFrom(const List& source);
  void sort(bool ascending);
  void shuffle();

 private:
  friend class detail::JsonDecoder;
  friend struct detail::Containers;

  void releaseAt(std::size_t i);

  Items items_;
  Marks marks_;  // empty while no element is marked
  std::uint32_t owners_ = 0;
  mutable bool visiting_ = false;
};

class Grid {
 public:
  Grid(std::size_t w, std::size_t h) : width_(w), height_(h), cells_(w * h, Value(0.0)) {}
  std::size_t width() const noexcept { return width_; }
  std::size_t height() const noexcept { return height_; }
  Value& at(std::size_t x, std::size_t y) { return cells_[y * width_ + x]; }
  const Value& at(std::size_t x, std::size_t y) const { return cells_[y * width_ + x]; }

 private:
  std::size_t width_, height_;
  std::vector<Value> cells_;
};

struct Stack {
  std::vector<Value> items;
};
struct Queue {
  std::deque<Value> items;
};

// Direct access for C++ code: the live container of a handle, or null.
Map* mapFromHandle(double handle) noexcept;
List* listFromHandle(double handle) noexcept;
Grid* gridFromHandle(double handle) noexcept;
Stack* stackFromHandle(double handle) noexcept;
Queue* queueFromHandle(double handle) noexcept;
// How many maps (lists) are alive, for tests that look for leaks.
std::size_t liveMapCount() noexcept;
std::size_t liveListCount() noexcept;

// Maps.
double ds_map_create();
void ds_map_destroy(double map);
void ds_map_destroy(const Value& map);
void ds_map_add(double map, const MapKey& key, Value value);
void ds_map_set(double map, const MapKey& key, Value value);
Value ds_map_find_value(double map, const MapKey& key);
bool ds_map_exists(double map, const MapKey& key);
void ds_map_delete(double map, const MapKey& key);
void ds_map_add_map(double map, const MapKey& key, double child);
void ds_map_add_list(double map, const MapKey& key, double child);
bool ds_map_is_map(double map, const MapKey& key);
bool ds_map_is_list(double map, const MapKey& key);
Value ds_map_find_first(double map);
Value ds_map_find_next(double map, const MapKey& key);
double ds_map_size(double map);
void ds_map_copy(double destination, double source);
void ds_map_clear(double map);

// Lists. Indices are truncated toward zero.
double ds_list_create();
void ds_list_destroy(double list);
void ds_list_destroy(const Value& list);
void ds_list_add(double list, Value value);
void ds_list_clear(double list);
void ds_list_copy(double destination, double source);
void ds_list_delete(double list, double index);
bool ds_list_empty(double list);
double ds_list_find_index(double list, const Value& value);
Value ds_list_find_value(double list, double index);
void ds_list_insert(double list, double index, Value value);
bool ds_list_is_map(double list, double index);
bool ds_list_is_list(double list, double index);
void ds_list_mark_as_map(double list, double index);
void ds_list_mark_as_list(double list, double index);
void ds_list_replace(double list, double index, Value value);
void ds_list_set(double list, double index, Value value);
void ds_list_shuffle(double list);
double ds_list_size(double list);
void ds_list_sort(double list, bool ascending);

// Grids. Cells start as 0; reads and writes outside log a console line.
double ds_grid_create(double width, double height);
void ds_grid_destroy(double grid);
void ds_grid_destroy(const Value& grid);
Value ds_grid_get(double grid, double x, double y);
void ds_grid_set(double grid, double x, double y, Value value);
double ds_grid_width(double grid);
double ds_grid_height(double grid);

// Stacks (last in, first out). Pop and top of an empty stack give undefined.
double ds_stack_create();
void ds_stack_destroy(double stack);
void ds_stack_destroy(const Value& stack);
void ds_stack_push(double stack, Value value);
Value ds_stack_pop(double stack);
Value ds_stack_top(double stack);
bool ds_stack_empty(double stack);
double ds_stack_size(double stack);
void ds_stack_clear(double stack);

// Queues (first in, first out). Dequeue and head of an empty queue give undefined.
double ds_queue_create();
void ds_queue_destroy(double queue);
void ds_queue_destroy(const Value& queue);
void ds_queue_enqueue(double queue, Value value);
Value ds_queue_dequeue(double queue);
Value ds_queue_head(double queue);
bool ds_queue_empty(double queue);
double ds_queue_size(double queue);
void ds_queue_clear(double queue);

}  // namespace gm
