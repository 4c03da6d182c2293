/*
 * Implements Map as an array of entries in insertion order, with two lazily built helpers: a hash
 * index for finding keys and a bucket order for walking them. Both refer to entries by position,
 * so erasing only flags an entry as dead, and whatever shifts positions must invalidate them.
 * Small maps are searched directly, without the index. Entries may own nested containers through
 * their marks, which are acquired before storing and released after removal. The calls at the end
 * resolve handles through the registry and pass the work on.
 */
#include <cmath>
#include <cstring>

#include "platform/gamemaker/ds_internal.h"

namespace gm {

using detail::Containers;
using detail::maps;

namespace {

// Two int64 keys compare exactly, so 2^53 and 2^53 + 1 stay apart although their double forms, and
// so their hashes, are the same. Any other pair compares as doubles, with NaN equal to NaN.
bool sameNumber(const Value& stored, const MapKey& key) noexcept {
  if (key.kind() == MapKey::Kind::Int64 && stored.isInt64()) return stored.asInt64() == key.int64();
  double a = stored.asReal(), b = key.real();
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool matches(const Map::Entry& e, const MapKey& key) noexcept {
  if (e.dead) return false;
  if (key.isString()) {
    // A null text marks a number entry, so the string "5" never matches the number 5. Comparing by
    // length and bytes allows zero bytes within keys.
    return e.text && e.length == key.text().size() && std::memcmp(e.text, key.text().data(), e.length) == 0;
  }
  return !e.text && sameNumber(e.key, key);
}

// Storing under an invalid key throws, while lookups and erase just treat it as absent.
void checkKey(const MapKey& key, const char* function) {
  if (key.kind() == MapKey::Kind::Invalid)
    throwError(std::string(function) + ": a key must be a string or a number");
}

}  // namespace

std::ptrdiff_t Map::indexOf(const MapKey& key) const {
  if (key.kind() == MapKey::Kind::Invalid) return -1;
  const std::size_t n = entries_.size();
  if (n <= kLinearLimit) {
    for (std::size_t i = 0; i < n; ++i) {
      if (matches(entries_[i], key)) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }
  // Larger maps probe the index linearly. A slot holds the entry's position plus one, with 0 for
  // empty; the table is at most half full, so the loop always meets an empty slot. Dead entries
  // keep their slots, or the keys placed beyond them would be lost.
  if (!lookup_ || !lookup_->indexValid) rebuildIndex();
  const std::vector<std::uint32_t>& index = lookup_->index;
  const std::uint32_t h = key.hash();
  const std::size_t mask = index.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    std::uint32_t slot = index[i];
    if (slot == 0) return -1;
    const Entry& e = entries_[slot - 1];
    if (e.hash == h && matches(e, key)) return static_cast<std::ptrdiff_t>(slot - 1);
  }
}

// The capacity is a power of two, so that the mask works as a remainder, and at least twice the
// entry count: 20 entries need 40 slots and get 64.
void Map::rebuildIndex() const {
  std::size_t capacity = 16;
  while (capacity < entries_.size() * 2) capacity *= 2;
  Lookup& l = lookup();
  l.index.assign(capacity, 0);
  const std::size_t mask = capacity - 1;
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    std::size_t i = entries_[k].hash & mask;
    while (l.index[i] != 0) i = (i + 1) & mask;
    l.index[i] = static_cast<std::uint32_t>(k + 1);
  }
  l.indexValid = true;
}

void Map::invalidate() noexcept {
  if (lookup_) lookup_->indexValid = lookup_->orderValid = false;
}

// Expects a key known to be absent and a mark whose share is already acquired; it checks and
// acquires nothing itself.
void Map::append(const MapKey& key, Value v, std::uint8_t mark) {
  Entry e{key.toValue(), std::move(v), nullptr, 0, key.hash(), 0, mark};
  if (key.isString()) {
    // Point at the stored key's own bytes: the caller's text may be temporary.
    const std::string& s = e.key.asString();
    e.text = s.data();
    e.length = static_cast<std::uint32_t>(s.size());
    e.bucket = static_cast<std::uint8_t>(e.hash & 0xFF);
  } else {
    char buf[48];
    // The bucket comes from the printed form, so it can differ between int64 5 and real 5.0
    // although they are one key for lookup.
    e.bucket = keyBucket(std::string_view(buf, detail::formatNumberKey(key, buf)));
  }
  pushEntry(std::move(e));
}

void Map::pushEntry(Entry e) {
  entries_.push_back(std::move(e));
  if (!lookup_) return;
  Lookup& l = *lookup_;
  l.orderValid = false;
  const std::size_t n = entries_.size();
  // Extends a valid index in place while it stays at most half full. With 32 slots the 16th entry
  // still fits; the 17th drops the index, and the next large lookup rebuilds it with 64.
  if (l.indexValid && n * 2 <= l.index.size()) {
    const std::size_t mask = l.index.size() - 1;
    std::size_t i = entries_.back().hash & mask;
    while (l.index[i] != 0) i = (i + 1) & mask;
    l.index[i] = static_cast<std::uint32_t>(n);
  } else {
    l.indexValid = false;
  }
}

// The pointer is good only until entries_ is next changed, since an append may move the array.
const Map::Entry* Map::findEntry(const MapKey& key) const {
  std::ptrdiff_t i = indexOf(key);
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)];
}

void Map::orderInto(std::vector<std::uint32_t>& out) const {
  const std::size_t n = entries_.size();
  // Relies on dead_ being the exact number of flagged entries, as only live ones are written.
  out.resize(n - dead_);
  if (n <= 16) {
    // Insertion sort keeps insertion order within a bucket and is quick on
    // the already ordered maps that decoding produces.
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (entries_[i].dead) continue;
      std::uint32_t k = static_cast<std::uint32_t>(i);
      std::size_t j = count++;
      while (j > 0 && entries_[out[j - 1]].bucket > entries_[k].bucket) {
        out[j] = out[j - 1];
        --j;
      }
      out[j] = k;
    }
    return;
  }
  // Counting sort. Bucket b is counted at b + 1, so after the running sum start[b] is the first
  // output place for b: with two entries in bucket 0 and three in bucket 4, start[4] is 2. Filling
  // in entry order keeps ties in insertion order.
  std::uint32_t start[257] = {};
  for (const Entry& e : entries_) {
    if (!e.dead) ++start[e.bucket + 1];
  }
  for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries_[i].dead) out[start[entries_[i].bucket]++] = static_cast<std::uint32_t>(i);
  }
}

void Map::buildOrder() const {
  Lookup& l = lookup();
  orderInto(l.order);
  // Position is the inverse of order. Slots of dead entries hold nothing meaningful, but nextKey
  // only asks for live ones.
  l.position.resize(entries_.size());
  for (std::size_t i = 0; i < l.order.size(); ++i) l.position[l.order[i]] = static_cast<std::uint32_t>(i);
  l.firstLive = 0;
  l.orderValid = true;
}

bool Map::add(const MapKey& key, Value v) {
  checkKey(key, "ds_map_add");
  if (indexOf(key) >= 0) return false;
  append(key, std::move(v), 0);
  return true;
}

void Map::set(const MapKey& key, Value v) {
  checkKey(key, "ds_map_set");
  std::ptrdiff_t i = indexOf(key);
  if (i < 0) {
    append(key, std::move(v), 0);
    return;
  }
  // Overwriting keeps the stored key and its position, so index and order stay valid. The old
  // value is held until its share is released, and a nested child is not destroyed.
  Entry& e = entries_[static_cast<std::size_t>(i)];
  std::uint8_t mark = e.mark;
  Value old = std::exchange(e.value, std::move(v));
  e.mark = 0;
  Containers::release(mark, old, false);
}

bool Map::addNested(const MapKey& key, double handle, std::uint8_t kind) {
  checkKey(key, kind == detail::kMarkMap ? "ds_map_add_map" : "ds_map_add_list");
  // A duplicate key leaves before acquire, so the child gains no owner that would never let go.
  if (indexOf(key) >= 0) return false;
  Value child(handle);
  std::uint8_t mark = Containers::acquire(kind, child);
  append(key, std::move(child), mark);
  return true;
}

bool Map::erase(const MapKey& key) {
  std::ptrdiff_t i = indexOf(key);
  if (i < 0) return false;
  Entry& e = entries_[static_cast<std::size_t>(i)];
  // Value and mark are taken out first, because compact may remove the entry that e refers to.
  Value value = std::exchange(e.value, Value());
  const std::uint8_t mark = std::exchange(e.mark, 0);
  e.dead = true;
  ++dead_;
  // Compacts once more than half the entries are dead: of 10, the sixth erase triggers it, the
  // fifth doesn't.
  if (dead_ * 2 > entries_.size()) compact();
  Containers::release(mark, value, false);
  return true;
}

// Survivors keep their relative order but change position, so both helpers must be rebuilt.
void Map::compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
  dead_ = 0;
  invalidate();
}

void Map::clear() {
  // Detach first, and hold a share of this map meanwhile: destroying an owned
  // child may reach this map again through a nesting cycle.
  Entries old = std::move(entries_);
  entries_.clear();
  dead_ = 0;
  lookup_.reset();
  invalidate();
  // Say this map and its child own each other. The extra share makes the count 2, destroying the
  // child lowers it to 1, and the map survives; the last line then restores 0.
  ++owners_;
  for (const Entry& e : old) Containers::release(e.mark, e.value, true);
  --owners_;
}

void Map::copyFrom(const Map& source) {
  if (&source == this) return;
  // Copy (and take shares of the nested containers) before clearing: the
  // source may itself be owned by this map.
  Entries copy;
  copy.reserve(source.size());
  for (const Entry& e : source.entries_) {
    if (!e.dead) copy.push_back(e);
  }
  for (Entry& e : copy) {
    if (e.mark) e.mark = Containers::acquire(e.mark & detail::kMarkKinds, e.value);
  }
  // Also resets dead_ to 0, which fits the copy, as it holds live entries only.
  clear();
  entries_ = std::move(copy);
  invalidate();
}

const Value* Map::firstKey() const {
  if (empty()) return nullptr;
  if (!lookup_ || !lookup_->orderValid) buildOrder();
  // The firstLive cursor moves only forward until the order is rebuilt, so emptying a map by
  // repeatedly deleting its first key doesn't rescan the dead ones.
  Lookup& l = *lookup_;
  while (l.firstLive < l.order.size() && entries_[l.order[l.firstLive]].dead) ++l.firstLive;
  return l.firstLive < l.order.size() ? &entries_[l.order[l.firstLive]].key : nullptr;
}

// The key must still be present: after its deletion this returns null, so a loop that deletes must
// fetch the next key beforehand. Adding a key forces the order to be rebuilt, and the new key may
// land on either side of the current one.
const Value* Map::nextKey(const MapKey& key) const {
  std::ptrdiff_t i = indexOf(key);
  if (i < 0) return nullptr;
  if (!lookup_ || !lookup_->orderValid) buildOrder();
  const Lookup& l = *lookup_;
  for (std::size_t next = l.position[static_cast<std::size_t>(i)] + 1; next < l.order.size(); ++next) {
    if (!entries_[l.order[next]].dead) return &entries_[l.order[next]].key;
  }
  return nullptr;
}

double ds_map_create() { return maps().create().first; }

void ds_map_destroy(double map) {
  if (maps().get(map)) Containers::destroy(detail::kMarkMap, map);
}

void ds_map_destroy(const Value& map) {
  if (map.isUndefined()) return;
  if (!map.isNumber()) throwError("ds_map_destroy: the handle is not a number");
  ds_map_destroy(map.asReal());
}

// An existing key keeps its old value; the false from add is dropped.
void ds_map_add(double map, const MapKey& key, Value value) {
  maps().live(map, "ds_map_add").add(key, std::move(value));
}

void ds_map_set(double map, const MapKey& key, Value value) {
  maps().live(map, "ds_map_set").set(key, std::move(value));
}

// A missing key gives a default Value, just as a stored default one would; ds_map_exists tells
// them apart.
Value ds_map_find_value(double map, const MapKey& key) {
  const Value* v = maps().live(map, "ds_map_find_value").find(key);
  return v ? *v : Value();
}

bool ds_map_exists(double map, const MapKey& key) {
  return maps().live(map, "ds_map_exists").findEntry(key) != nullptr;
}

// A nested child only loses this owner and stays alive, whereas ds_map_clear destroys children
// whose last owner was this map.
void ds_map_delete(double map, const MapKey& key) { maps().live(map, "ds_map_delete").erase(key); }

void ds_map_add_map(double map, const MapKey& key, double child) {
  maps().live(map, "ds_map_add_map").addNested(key, child, detail::kMarkMap);
}

void ds_map_add_list(double map, const MapKey& key, double child) {
  maps().live(map, "ds_map_add_list").addNested(key, child, detail::kMarkList);
}

bool ds_map_is_map(double map, const MapKey& key) {
  const Map::Entry* e = maps().live(map, "ds_map_is_map").findEntry(key);
  return e && e->isMap();
}

bool ds_map_is_list(double map, const MapKey& key) {
  const Map::Entry* e = maps().live(map, "ds_map_is_list").findEntry(key);
  return e && e->isList();
}

Value ds_map_find_first(double map) {
  const Value* k = maps().live(map, "ds_map_find_first").firstKey();
  return k ? *k : Value();
}

Value ds_map_find_next(double map, const MapKey& key) {
  const Value* k = maps().live(map, "ds_map_find_next").nextKey(key);
  return k ? *k : Value();
}

double ds_map_size(double map) { return static_cast<double>(maps().live(map, "ds_map_size").size()); }

void ds_map_copy(double destination, double source) {
  Map& dst = maps().live(destination, "ds_map_copy");
  dst.copyFrom(maps().live(source, "ds_map_copy"));
}

void ds_map_clear(double map) { maps().live(map, "ds_map_clear").clear(); }

}  // namespace gm
