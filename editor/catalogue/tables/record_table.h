// The form of a catalogue table: each record is a constant list of
// [key, value] rows, in the order the record adds its keys, and each value is
// written as it is meant: a number, a 64-bit integer, a text, the translation
// of a key, a multiple of the tile size or a list of such values. A table
// turns its rows into a record when it runs, so the translations and the
// offsets are those of that moment.
//
//   constexpr Item kFrequency[] = {1000, 1500, 2000};
//   constexpr Field kGeyser[] = {
//       {"id", "GEYSER"}, {"name", tr("fireShooter")}, {"maskOriginYOffset", -TileH},
//       {"placeCondition", Int{0}}, {"frequency", list(kFrequency)}};
//   constexpr Record kTable[] = {{6, kGeyser}};
//   void initSomeTable() { storeRecords(enemyPropertiesMap, kTable); }
//
// A value only code can give (a global such as tileDepth, a composed
// description) is a captureless function, called when the row is made:
//   {"depth", +[] { return gm::Value(tileDepth + 1); }}
// Nested lists are lists of lists; a new kind of value is a new Item kind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gamemaker/value.h"

namespace morvick::tables {

struct Int {
  std::int64_t value;  // stored as a 64-bit integer
};
// n tile widths or heights: written -2 * TileW, -TileH.
struct TileWidths {
  double n;
};
struct TileHeights {
  double n;
};
inline constexpr TileWidths TileW{1};
inline constexpr TileHeights TileH{1};
constexpr TileWidths operator*(double n, TileWidths w) { return {n * w.n}; }
constexpr TileHeights operator*(double n, TileHeights h) { return {n * h.n}; }
constexpr TileWidths operator-(TileWidths w) { return {-w.n}; }
constexpr TileHeights operator-(TileHeights h) { return {-h.n}; }

// One value of a record, evaluated when the table runs.
class Item {
 public:
  enum class Kind : std::uint8_t { Real, Int64, Text, Translation, TileWidths, TileHeights, List, Computed };
  using Compute = gm::Value (*)();

  constexpr Item(double n) : kind_(Kind::Real), number_(n) {}
  constexpr Item(int n) : kind_(Kind::Real), number_(n) {}
  constexpr Item(Int i) : kind_(Kind::Int64), integer_(i.value) {}
  constexpr Item(const char* text) : kind_(Kind::Text), text_(text) {}
  constexpr Item(TileWidths w) : kind_(Kind::TileWidths), number_(w.n) {}
  constexpr Item(TileHeights h) : kind_(Kind::TileHeights), number_(h.n) {}
  // A value that only code can give (a global read at run time, a composed text).
  constexpr Item(Compute compute) : kind_(Kind::Computed), compute_(compute) {}

  static constexpr Item translation(const char* key) {
    Item i(key);
    i.kind_ = Kind::Translation;
    return i;
  }
  static constexpr Item list(const Item* items, std::size_t count) {
    Item i(0);
    i.kind_ = Kind::List;
    i.items_ = items;
    i.count_ = count;
    return i;
  }

  // The value now: translations in the current language, offsets of the
  // current tile size, a new array for a list.
  gm::Value make() const;

 private:
  Kind kind_;
  double number_ = 0;
  std::int64_t integer_ = 0;
  const char* text_ = nullptr;
  const Item* items_ = nullptr;
  std::size_t count_ = 0;
  Compute compute_ = nullptr;
};

constexpr Item tr(const char* key) { return Item::translation(key); }
template <std::size_t N>
constexpr Item list(const Item (&items)[N]) {
  return Item::list(items, N);
}
constexpr Item emptyList() { return Item::list(nullptr, 0); }

struct Field {
  const char* key;
  Item value;
};

struct Record {
  std::size_t index;  // its fixed place in the kind's array
  std::span<const Field> fields;
};

// A list that several records of one table run hold as one and the same
// array: the table makes it (SharedList) before the first record that holds
// it, whose rows name it as shared<Tag>, and lets go of it after the last.
//   struct BlockRefs;
//   {"cantPlaceOverObjects", shared<BlockRefs>}
//   { const SharedList<BlockRefs> blocks(list(kBlockRefs)); storeRecords(...); }
template <class Tag>
gm::Value& sharedListOf() {
  static gm::Value list;
  return list;
}
template <class Tag>
gm::Value shared() {
  return sharedListOf<Tag>();
}
template <class Tag>
class SharedList {
 public:
  explicit SharedList(const Item& items) { sharedListOf<Tag>() = items.make(); }
  ~SharedList() { sharedListOf<Tag>() = gm::Value(); }
  SharedList(const SharedList&) = delete;
  SharedList& operator=(const SharedList&) = delete;
};

// A new record map from the rows, one dsMapCreateKeys call.
double makeRecord(std::span<const Field> fields);
// Makes each record in turn and stores it at its index of the array (which
// grows as needed), replacing what was there.
void storeRecords(gm::Value& records, std::span<const Record> table);

}  // namespace morvick::tables
