// The online browser's choices and search, and the query of its chunk list
// that they make.
#pragma once

#include <string>

#include "editor/service/browser_tables.h"
#include "platform/gamemaker/value.h"

namespace morvick {

struct ChunkBrowsingState {
  // Indices into the browser's lookup tables; they outlive a rebuild of them.
  double chunkFilterType = 0, chunkFilterStatus = 0, chunkFilterTheme = 0, chunkFilterDifficulty = 0,
         chunkSortingMethod = 0, chunkFilterPhase = 0;
  // The texts being typed and the ones submitted.
  std::string chunkBrowsingTempSearchTerm, chunkBrowsingTempSearchUsername, chunkBrowsingSearchTerm,
      chunkBrowsingUsername;
  double chunkBrowsingChunkIDMap = -4;
  double chunkBrowsingPage = 0;  // the last page asked for, from 0
  bool chunkBrowsingCanLoadMorePages = true;
  // Counts the times the list was emptied: a picture asked for an item of an
  // earlier count has nowhere to go.
  double chunkListGeneration = 0;
  // Counts the chunk records found by ID, for the same reason.
  double chunkIDRecordGeneration = 0;
};

// The twelve values of the search, in the order the request takes them;
// undefined ones are left out of the query.
struct ChunkListQuery {
  gm::Value orderby, orderdir, page, size, theme, phase, difficulty, verified, date, span, search, username;
};

inline constexpr double kChunkListPageSize = 6;

// The query for page chunkBrowsingPage + 1 from the choices, the account
// (playingWithoutAccount, profileName) and the themes' phase IDs.
ChunkListQuery chunkListQuery(const ChunkBrowsingState& state, const BrowserLookupTables& tables);

// Focus values of the browser page's controls.
namespace browser_focus {
inline constexpr double grid = 0, sort = 1, show = 2, field = 3, idButton = 4, searchButton = 5, status = 6,
                        theme = 7, phase = 8, difficulty = 9;
}

enum class BrowserArrow { up, down, left, right };

struct BrowserFocus {
  double selection;                // 0 the result grid, 1 the sort dropdown, 2-9 the left column
  double levelListKeyboardOption;  // the focused card, once the grid has the focus
};

// Where one arrow key moves the page's focus from a control other than the
// grid: up and down cycle the left column (skipping the ID button when there
// is none and the phase dropdown while it is inactive), left and right swap
// the show and sort dropdowns or enter the grid facing the control's row.
// A card entered is made one that exists where the list allows.
BrowserFocus browserArrowMove(BrowserArrow key, double selection, double levelListOffset, double listSize,
                              double levelListKeyboardOption, bool hasIDButton, bool phaseActive);

}  // namespace morvick
