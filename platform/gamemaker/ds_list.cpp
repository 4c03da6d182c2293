/*
 * Implements List and the list calls that reach it through the registry. Values sit in items_, and
 * marks_ runs beside it, saying which slots hold nested containers and whether they own a share;
 * it stays empty until a slot is first marked. Methods that move, add or drop values must do the
 * same to marks_. A slot's share is released before its value changes, because the release needs
 * the old handle. Dead handles throw, while most unusable indexes are ignored.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "platform/gamemaker/ds_internal.h"

namespace gm {

using detail::Containers;
using detail::lists;

namespace {

// A double index truncated toward zero; false when it can name no element.
bool toIndex(double d, std::size_t& out) noexcept {
  // Written as a negated range so that NaN fails too. -0.9 passes and becomes 0, -1 fails, and out
  // is left unset on failure, so callers must test the result first.
  if (!(d > -1.0 && d < 9.0e15)) return false;
  out = static_cast<std::size_t>(static_cast<std::int64_t>(d));
  return true;
}

// Sorting order: numbers by value, then strings by bytes, then the rest.
int rank(const Value& v) noexcept { return v.isNumber() ? 0 : v.isString() ? 1 : 2; }

// NaN sorts after the other numbers and ties with itself; plain comparisons would make it tie with
// everything and break the consistent order that stable_sort requires. Values of rank 2 all tie
// and keep their order.
bool before(const Value& a, const Value& b) {
  int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb;
  if (ra == 0) {
    double x = a.asReal(), y = b.asReal();
    if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
    return x < y;
  }
  if (ra == 1) return a.asString() < b.asString();
  return false;
}

std::mt19937& shuffler() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

// Gives back the slot's share without destroying the child, even when nobody else owns it: a
// replaced or erased container lives on under its handle. The mark is cleared as well, ready for
// the next value.
void List::releaseAt(std::size_t i) {
  if (marks_.empty() || marks_[i] == 0) return;
  std::uint8_t mark = std::exchange(marks_[i], 0);
  Containers::release(mark, items_[i], false);
}

// An index equal to the size appends; a larger one does nothing. The new slot starts unmarked.
void List::insert(std::size_t i, Value v) {
  if (i > items_.size()) return;
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), std::move(v));
  if (!marks_.empty()) marks_.insert(marks_.begin() + static_cast<std::ptrdiff_t>(i), 0);
}

void List::erase(std::size_t i) {
  if (i >= items_.size()) return;
  releaseAt(i);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  if (!marks_.empty()) marks_.erase(marks_.begin() + static_cast<std::ptrdiff_t>(i));
}

void List::replace(std::size_t i, Value v) {
  if (i >= items_.size()) return;
  releaseAt(i);
  items_[i] = std::move(v);
}

void List::set(std::size_t i, Value v) {
  if (i < items_.size()) {
    replace(i, std::move(v));
    return;
  }
  // Fills the gap with zeros: setting index 5 in a list of 2 makes slots 2 to 4 zero, and the size
  // becomes 6.
  items_.resize(i, Value(0.0));
  items_.push_back(std::move(v));
  if (!marks_.empty()) marks_.resize(items_.size(), 0);
}

void List::mark(std::size_t i, std::uint8_t kind) {
  if (i >= items_.size()) return;
  if (marks_.empty()) marks_.assign(items_.size(), 0);
  // Marking again with the same kind must not take a second share, as only one would be released
  // later.
  if ((marks_[i] & detail::kMarkKinds) == kind) return;
  releaseAt(i);
  marks_[i] = Containers::acquire(kind, items_[i]);
}

void List::clear() {
  // Detach first, and hold a share of this list meanwhile (see Map::clear).
  Items items = std::move(items_);
  Marks marks = std::move(marks_);
  // A moved-from container may hold anything valid, so both are emptied before any child is
  // destroyed.
  items_.clear();
  marks_.clear();
  ++owners_;
  for (std::size_t i = 0; i < marks.size(); ++i) Containers::release(marks[i], items[i], true);
  --owners_;
}

void List::copyFrom(const List& source) {
  if (&source == this) return;
  // The copy takes its own shares before clear runs, so children common to both lists survive.
  // Source isn't touched afterwards, because clear may have destroyed it if this list owned it.
  Items items = source.items_;
  Marks marks = source.marks_;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i]) marks[i] = Containers::acquire(marks[i] & detail::kMarkKinds, items[i]);
  }
  clear();
  items_ = std::move(items);
  marks_ = std::move(marks);
}

// Sorts positions, not values, so that items and marks can then be moved by the same permutation.
// Owner counts don't change, since each mark travels with its handle.
void List::sort(bool ascending) {
  std::vector<std::uint32_t> order(items_.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    // Descending order swaps the arguments instead of negating the result, which keeps ties in
    // their original order and reverses the ranks too: 1, "a", 2 becomes "a", 2, 1.
    return ascending ? before(items_[a], items_[b]) : before(items_[b], items_[a]);
  });
  Items items(items_.size());
  Marks marks(marks_.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    items[i] = std::move(items_[order[i]]);
    if (!marks.empty()) marks[i] = marks_[order[i]];
  }
  items_ = std::move(items);
  marks_ = std::move(marks);
}

// Walks from the end, swapping each slot with a random one at or before it, itself included. Lists
// of 0 or 1 elements are left alone.
void List::shuffle() {
  for (std::size_t i = items_.size(); i > 1; --i) {
    std::size_t j = std::uniform_int_distribution<std::size_t>(0, i - 1)(shuffler());
    std::swap(items_[i - 1], items_[j]);
    if (!marks_.empty()) std::swap(marks_[i - 1], marks_[j]);
  }
}

double ds_list_create() { return lists().create().first; }

// A dead handle is ignored here, unlike in the calls that go through live(). Owned children go
// too, if this list held their last share.
void ds_list_destroy(double list) {
  if (lists().get(list)) Containers::destroy(detail::kMarkList, list);
}

void ds_list_destroy(const Value& list) {
  if (list.isUndefined()) return;
  if (!list.isNumber()) throwError("ds_list_destroy: the handle is not a number");
  ds_list_destroy(list.asReal());
}

void ds_list_add(double list, Value value) { lists().live(list, "ds_list_add").push(std::move(value)); }

void ds_list_clear(double list) { lists().live(list, "ds_list_clear").clear(); }

void ds_list_copy(double destination, double source) {
  List& dst = lists().live(destination, "ds_list_copy");
  // Both handles are checked before anything changes, so a dead source leaves the destination as
  // it was.
  dst.copyFrom(lists().live(source, "ds_list_copy"));
}

void ds_list_delete(double list, double index) {
  List& l = lists().live(list, "ds_list_delete");
  std::size_t i;
  if (toIndex(index, i)) l.erase(i);
}

bool ds_list_empty(double list) { return lists().live(list, "ds_list_empty").size() == 0; }

// Scans from the front and returns the first match, or -1.
double ds_list_find_index(double list, const Value& value) {
  const List& l = lists().live(list, "ds_list_find_index");
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l[i] == value) return static_cast<double>(i);
  }
  return -1;
}

Value ds_list_find_value(double list, double index) {
  const List& l = lists().live(list, "ds_list_find_value");
  std::size_t i;
  return toIndex(index, i) && i < l.size() ? l[i] : Value();
}

void ds_list_insert(double list, double index, Value value) {
  List& l = lists().live(list, "ds_list_insert");
  std::size_t i;
  if (toIndex(index, i)) l.insert(i, std::move(value));
}

// Tests the kind bits only, so a marked slot still answers true after its child has been
// destroyed.
bool ds_list_is_map(double list, double index) {
  const List& l = lists().live(list, "ds_list_is_map");
  std::size_t i;
  return toIndex(index, i) && i < l.size() && (l.markAt(i) & detail::kMarkKinds) == detail::kMarkMap;
}

bool ds_list_is_list(double list, double index) {
  const List& l = lists().live(list, "ds_list_is_list");
  std::size_t i;
  return toIndex(index, i) && i < l.size() && (l.markAt(i) & detail::kMarkKinds) == detail::kMarkList;
}

void ds_list_mark_as_map(double list, double index) {
  List& l = lists().live(list, "ds_list_mark_as_map");
  std::size_t i;
  if (toIndex(index, i)) l.mark(i, detail::kMarkMap);
}

void ds_list_mark_as_list(double list, double index) {
  List& l = lists().live(list, "ds_list_mark_as_list");
  std::size_t i;
  if (toIndex(index, i)) l.mark(i, detail::kMarkList);
}

// Never grows the list: an index at or past the end is ignored, where ds_list_set would extend it.
void ds_list_replace(double list, double index, Value value) {
  List& l = lists().live(list, "ds_list_replace");
  std::size_t i;
  if (toIndex(index, i)) l.replace(i, std::move(value));
}

void ds_list_set(double list, double index, Value value) {
  List& l = lists().live(list, "ds_list_set");
  std::size_t i;
  // The limit below counts from the current size: a list of 10 accepts indexes up to 16777226.
  if (!toIndex(index, i)) return;
  // A far index would make a huge list of zeros: report it instead.
  if (i > l.size() + (1u << 24))
    throwError("ds_list_set: index " + gm::string(index) + " is far past the end");
  l.set(i, std::move(value));
}

void ds_list_shuffle(double list) { lists().live(list, "ds_list_shuffle").shuffle(); }

double ds_list_size(double list) { return static_cast<double>(lists().live(list, "ds_list_size").size()); }

void ds_list_sort(double list, bool ascending) { lists().live(list, "ds_list_sort").sort(ascending); }

}  // namespace gm
