#include "editor/service/chunk_browsing.h"

#include "editor/catalogue/themes.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

namespace {

using gm::Value;

Value lookUp(double table, double index) {
  if (!gm::mapFromHandle(table)) return {};
  return gm::ds_map_find_value(table, index);
}

Value elementOr(const Value& array, double index) {
  if (!array.isArray() || !(index >= 0) || index >= static_cast<double>(array.arrayLength())) return {};
  return array.at(index);
}

}  // namespace

ChunkListQuery chunkListQuery(const ChunkBrowsingState& s, const BrowserLookupTables& tables) {
  ChunkListQuery q;
  const Value sort = lookUp(tables.chunkSortingAPIValues, s.chunkSortingMethod);
  q.orderby = elementOr(sort, 0);
  q.orderdir = elementOr(sort, 1);
  q.page = s.chunkBrowsingPage + 1;
  q.size = kChunkListPageSize;
  q.theme = lookUp(tables.chunkFilterThemeAPIValues, s.chunkFilterTheme);
  if (Value(s.chunkFilterTheme) != Value(0) && Value(s.chunkFilterPhase) != Value(0))
    q.phase = elementOr(elementOr(phaseIDs, s.chunkFilterTheme - 1), s.chunkFilterPhase - 1);
  q.difficulty = lookUp(tables.chunkFilterDifficultyAPIValues, s.chunkFilterDifficulty);
  q.verified = lookUp(tables.chunkFilterStatusAPIValues, s.chunkFilterStatus);
  // Without an account the show filter has no entry for the user's own
  // chunks, so a named author's come at index 1.
  const Value type(s.chunkFilterType);
  const double userIndex = playingWithoutAccount ? 1 : 2;
  if (!playingWithoutAccount && type == Value(1)) {
    q.username = profileName;
    q.search = s.chunkBrowsingSearchTerm;
  } else if (type == Value(userIndex)) {
    q.username = s.chunkBrowsingUsername;
  } else {
    q.search = s.chunkBrowsingSearchTerm;
  }
  return q;
}

}  // namespace morvick
