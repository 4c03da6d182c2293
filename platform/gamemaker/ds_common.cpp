/*
 * Backs the handle-based containers with one registry per kind, a pool for small arrays, and the
 * hashing and number text that map keys use. A handle goes through its registry, which answers
 * with a pointer or null. Whoever stores a nested handle takes a share of the child's owner count
 * through acquire and gives it back through release. When the last share goes, release may start
 * destroy, which walks the nested containers with a work list. Hashes feed Map's lookup, while a
 * number key's text decides its place in Map's iteration order.
 */
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gamemaker/ds_internal.h"

namespace gm {

namespace {

// Entry i is what eight shift steps leave of byte i, so keyCrc can take a whole byte per lookup.
// Entry 1, for instance, is 0x77073096.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr auto kCrcTable = makeCrcTable();

std::uint32_t numberHash(double d) noexcept {
  if (d == 0) d = 0;  // -0 and 0 are one key
  std::uint64_t x = std::bit_cast<std::uint64_t>(d);
  // The shifts and multiplications carry differences in the high bits, where small whole numbers
  // differ, down to the low bits that Map's index mask keeps.
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return static_cast<std::uint32_t>(x);
}

}  // namespace

// Starts from all ones and returns the register without a final inversion. Map takes a string
// key's bucket from the low byte, so a change here would reorder iteration.
std::uint32_t keyCrc(std::string_view bytes) noexcept {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c;
}

// Keeps the address of v, not a copy, so the Value must outlive the key. Kinds other than string,
// real, bool and int64 leave the key Invalid.
MapKey::MapKey(const Value& v) noexcept : kind_(Kind::Invalid), source_(&v) {
  switch (v.kind()) {
    case Value::Kind::String:
      kind_ = Kind::String;
      text_ = v.asString();
      break;
    case Value::Kind::Real:
    case Value::Kind::Bool:
      kind_ = Kind::Real;
      real_ = v.asReal();
      break;
    case Value::Kind::Int64:
      kind_ = Kind::Int64;
      int64_ = v.asInt64();
      // The double form is kept too, so that int64 5 and real 5.0 hash alike and find each other's
      // entries.
      real_ = static_cast<double>(int64_);
      break;
    default: break;
  }
}

// Worked out on first use and kept, so a lookup followed by an append hashes the key once.
std::uint32_t MapKey::hash() const noexcept {
  if (!hashed_) {
    hash_ = kind_ == Kind::String ? keyCrc(text_) : numberHash(real_);
    hashed_ = true;
  }
  return hash_;
}

Value MapKey::toValue() const {
  switch (kind_) {
    case Kind::String: return source_ ? *source_ : Value(text_);
    case Kind::Real: return Value(real_);
    case Kind::Int64: return Value::int64(int64_);
    case Kind::Invalid: break;
  }
  return Value();
}

namespace detail {

namespace {

// Free arrays are cut from slabs that are kept for the program's life (a list of them stays
// reachable); larger arrays go to the plain allocator.
constexpr std::size_t kSlab = 64 * 1024;

struct Slabs {
  unsigned char* slab = nullptr;
  std::size_t left = 0;
  std::vector<std::unique_ptr<unsigned char[]>> all;
};

Slabs* theSlabs = nullptr;  // never destroyed: arrays may be freed by static destructors

}  // namespace

PoolLink* poolFreeLists[kPoolMax / kPoolStep] = {};

// Cuts one array of size class cls: class 0 is one kPoolStep long, class 3 four. The memory is
// uninitialised.
void* poolCut(std::size_t cls) {
  if (!theSlabs) theSlabs = new Slabs;
  Slabs& s = *theSlabs;
  const std::size_t bytes = (cls + 1) * kPoolStep;
  // A slab too short for this cut is left with its tail unused, and a new one takes over; the old
  // one stays in the list.
  if (s.left < bytes) {
    s.all.push_back(std::make_unique_for_overwrite<unsigned char[]>(kSlab));
    s.slab = s.all.back().get();
    s.left = kSlab;
  }
  void* p = s.slab;
  s.slab += bytes;
  s.left -= bytes;
  return p;
}

template <typename T>
void Registry<T>::dead(const char* function, double handle) const {
  throwError(std::string(function) + ": " + kind_ + " " + gm::string(handle) + " does not exist");
}

// Each kind numbers its handles from 0, so map 0 and list 0 can both be live. A bare number
// doesn't tell the kind, which is why nested slots carry a mark.
Registry<Map>& maps() {
  static Registry<Map> r("map");
  return r;
}
Registry<List>& lists() {
  static Registry<List> r("list");
  return r;
}
Registry<Grid>& grids() {
  static Registry<Grid> r("grid");
  return r;
}
Registry<Stack>& stacks() {
  static Registry<Stack> r("stack");
  return r;
}
Registry<Queue>& queues() {
  static Registry<Queue> r("queue");
  return r;
}

Map* Containers::map(const Value& handle) noexcept {
  return handle.isReal() || handle.isInt64() ? maps().get(handle.asReal()) : nullptr;
}
List* Containers::list(const Value& handle) noexcept {
  return handle.isReal() || handle.isInt64() ? lists().get(handle.asReal()) : nullptr;
}

// Registry::dead is defined only here, so these instantiations supply it to the other sources that
// call live().
template class Registry<Map>;
template class Registry<List>;
template class Registry<Grid>;
template class Registry<Stack>;
template class Registry<Queue>;

std::uint32_t* Containers::owners(std::uint8_t kind, const Value& handle) noexcept {
  if (kind == kMarkMap) {
    Map* m = Containers::map(handle);
    return m ? &m->owners_ : nullptr;
  }
  if (kind == kMarkList) {
    List* l = Containers::list(handle);
    return l ? &l->owners_ : nullptr;
  }
  return nullptr;
}

// A handle that isn't live keeps its kind but gets no kMarkOwns, so release later takes nothing
// from a count that was never raised.
std::uint8_t Containers::acquire(std::uint8_t kind, const Value& handle) noexcept {
  std::uint32_t* count = owners(kind, handle);
  if (!count) return kind;
  ++*count;
  return kind | kMarkOwns;
}

// With two owners the first release lowers the count from 2 to 1 and the second to 0, where
// destroyUnowned decides whether the container dies or lives on unowned.
void Containers::release(std::uint8_t mark, const Value& handle, bool destroyUnowned) {
  if (!(mark & kMarkOwns)) return;
  std::uint8_t kind = mark & kMarkKinds;
  std::uint32_t* count = owners(kind, handle);
  if (!count || *count == 0) return;
  if (--*count == 0 && destroyUnowned) destroy(kind, handle.asReal());
}

// The container named here dies whatever its owner count; marks elsewhere that still name it then
// find nothing to release. The kind must come without kMarkOwns, since it is compared whole.
void Containers::destroy(std::uint8_t kind, double handle) {
  Registry<Map>& mapsOf = maps();
  Registry<List>& listsOf = lists();
  // Containers whose last owner has gone, dead to get() already, with their elements still to walk:
  // an explicit list, as decoded documents may nest to any depth.
  struct Doomed {
    Map* map;
    List* list;
    std::size_t handle;
  };
  std::vector<Doomed> work;
  // A child whose last owner this was dies at once, so that no nesting cycle reaches it again. A list
  // that marks nothing owns nothing and goes now; a document's thousands of small lists take this
  // path. The rest wait their turn on the list, their elements asked for from memory meanwhile.
  auto visit = [&](std::uint8_t mark, const Value& v) {
    if (!v.isReal() && !v.isInt64()) return;
    const double h = v.asReal();
    if ((mark & kMarkKinds) == kMarkMap) {
      Map* m = mapsOf.get(h);
      // The zero test comes before the decrement, which would otherwise wrap the unsigned count
      // round.
      if (!m || m->owners_ == 0 || --m->owners_ != 0) return;
      const auto i = static_cast<std::size_t>(h);
      mapsOf.kill(i);
      __builtin_prefetch(m->entries_.data());
      work.push_back({m, nullptr, i});
    } else if ((mark & kMarkKinds) == kMarkList) {
      List* l = listsOf.get(h);
      if (!l || l->owners_ == 0 || --l->owners_ != 0) return;
      const auto i = static_cast<std::size_t>(h);
      listsOf.kill(i);
      if (l->marks_.empty()) {
        listsOf.dispose(l, i);
        return;
      }
      __builtin_prefetch(l->items_.data());
      __builtin_prefetch(l->marks_.data());
      work.push_back({nullptr, l, i});
    }
  };
  const auto i = static_cast<std::size_t>(handle);
  if (kind == kMarkMap) {
    Map* m = mapsOf.get(handle);
    if (!m) return;
    mapsOf.kill(i);
    work.push_back({m, nullptr, i});
  } else {
    List* l = listsOf.get(handle);
    if (!l) return;
    listsOf.kill(i);
    work.push_back({nullptr, l, i});
  }
  while (!work.empty()) {
    // Copied out before the pop, as visit may push and move the vector's storage. If map 3 owns
    // list 5 and list 5 owns map 3, destroying map 3 kills it first, so the walk of list 5 finds
    // map 3 dead and stops.
    const Doomed d = work.back();
    work.pop_back();
    if (d.map) {
      for (const auto& e : d.map->entries_) {
        if (e.mark & kMarkOwns) visit(e.mark, e.value);
      }
      mapsOf.dispose(d.map, d.handle);
    } else {
      const List& l = *d.list;
      for (std::size_t k = 0; k < l.marks_.size(); ++k) {
        if (l.marks_[k] & kMarkOwns) visit(l.marks_[k], l.items_[k]);
      }
      listsOf.dispose(d.list, d.handle);
    }
  }
}

std::size_t formatReal(double d, char* out) noexcept {
  char* end;
  // The size test keeps the cast to int64 in range and turns infinity away. Negative zero takes
  // the general path because an integer would lose its sign: it prints as -0.0, while 3 prints as
  // 3.0.
  if (d == std::trunc(d) && std::fabs(d) < 1e15 && !(d == 0 && std::signbit(d))) {
    // Whole numbers, the common case, print the same without the general path.
    end = std::to_chars(out, out + 24, static_cast<std::int64_t>(d)).ptr;
  } else {
    end = std::to_chars(out, out + 46, d, std::chars_format::general, 32).ptr;
    if (std::memchr(out, '.', static_cast<std::size_t>(end - out)))
      return static_cast<std::size_t>(end - out);
  }
  *end++ = '.';
  *end++ = '0';
  return static_cast<std::size_t>(end - out);
}

// Int64 keys get no ".0": int64 5 gives "5" and real 5 gives "5.0". The text isn't
// null-terminated; the result is its length.
std::size_t formatNumberKey(const MapKey& key, char* out) noexcept {
  if (key.kind() == MapKey::Kind::Int64) {
    return static_cast<std::size_t>(std::to_chars(out, out + 24, key.int64()).ptr - out);
  }
  return formatReal(key.real(), out);
}

}  // namespace detail

Map* mapFromHandle(double handle) noexcept { return detail::maps().get(handle); }
// Counts containers until they are disposed, so one that is killed but still waiting in destroy is
// included.
std::size_t liveMapCount() noexcept { return detail::maps().liveCount(); }
std::size_t liveListCount() noexcept { return detail::lists().liveCount(); }
List* listFromHandle(double handle) noexcept { return detail::lists().get(handle); }
Grid* gridFromHandle(double handle) noexcept { return detail::grids().get(handle); }
Stack* stackFromHandle(double handle) noexcept { return detail::stacks().get(handle); }
Queue* queueFromHandle(double handle) noexcept { return detail::queues().get(handle); }

}  // namespace gm
