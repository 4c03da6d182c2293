/*
 * Turns the constant rows of a table into live records: storeRecords walks the table, makeRecord
 * builds one map from a record's rows, and Item::make evaluates each value, calling itself for
 * nested lists. Tile sizes, translations and computed values are read at that moment, so the state
 * behind them must be set first.
 */
#include "editor/catalogue/tables/record_table.h"

#include <vector>

#include "editor/catalogue/catalogue.h"
#include "editor/common/ds_helpers.h"
#include "editor/text/translations.h"

namespace morvick::tables {

gm::Value Item::make() const {
  switch (kind_) {
    case Kind::Real: return number_;
    case Kind::Int64: return gm::Value::int64(integer_);
    case Kind::Text: return text_;
    case Kind::Translation: return getTranslation(text_);
    case Kind::TileWidths: return number_ * assetCatalogue.tileWidth;
    case Kind::TileHeights: return number_ * assetCatalogue.tileHeight;
    case Kind::List: {
      std::vector<gm::Value> elements;
      elements.reserve(count_);
      // An empty list has a count_ of 0, so its null items_ is not read.
      for (std::size_t i = 0; i < count_; ++i) elements.push_back(items_[i].make());
      return gm::Value::array(std::move(elements));
    }
    case Kind::Computed: return compute_();
  }
  return {};
}

double makeRecord(std::span<const Field> fields) {
  std::vector<gm::Value> pairs;
  pairs.reserve(fields.size());
  for (const Field& f : fields) pairs.push_back(gm::Value::array({f.key, f.value.make()}));
  return dsMapCreateKeys(pairs);
}

void storeRecords(gm::Value& records, std::span<const Record> table) {
  for (const Record& r : table) records.setAt(r.index, makeRecord(r.fields));
}

}  // namespace morvick::tables
