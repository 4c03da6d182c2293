// Themes and their phases, the phase size limits, the profile icons and the
// defaults of a new chunk.
#pragma once
#include <optional>
#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

// The themes and their phases.
struct ThemeCatalogue {
  int themeCount = 0;        // themes offered; the table has ten
  gm::Value themeID;         // theme ID words by theme index
  gm::Value themeNameUpper;  // translated upper-case theme names by theme index
  double selectedTheme = 0;
  double selectedPhase = 0;
  gm::Value phaseIDs;  // per theme, its phase ID words in display order
  gm::Value phases;    // per theme, a map of phase ID to phase name (owned here)
  // The optional developer phase data: theme word -> phase word -> settings.
  double debugPhaseDataMap = -1;
  // By theme 0-5: an array of layer sets (set 0 the default), except theme 2,
  // whose entry is its one layer set itself. A layer set lists its layers from
  // front to back, each [sprite, image index, parallax factor] (see backgrounds.h).
  gm::Value backgroundInfo;
};
inline ThemeCatalogue themeCatalogue;

// The chunk's own header values.
struct ChunkHeader {
  std::string levelName;
  std::string customPhaseName;
  gm::Value levelNameDisallowedCharacters;
  double chunkWidth = 0, chunkHeight = 0;  // sections
  double difficulty = 0;
  std::string chunkAuthorName;
  double chunkAuthorIcon = 0;
  bool chunkUsesUpwardWind = false;
};
inline ChunkHeader chunkHeader;

// Rebuilds the theme table in the current language and editor mode and
// selects theme 0, phase 0.
void initThemes();
void initLevelName();
void initChunkSize();
void initDifficulty();
void initChunkAuthor();
void initUsesUpwardWind();

// The offered theme whose word is exactly id; nothing for any other word, so
// that no caller indexes the theme table with a theme it does not hold.
std::optional<int> getThemeFromString(const gm::Value& id);
// id when the theme lists it or names it, else the empty text (id then goes
// to customPhaseName). A theme the table does not hold names nothing.
std::string getPhaseFromString(const gm::Value& id, double theme);
// The index of id in the theme's list; for a word it lacks the list's last
// index (0 for a theme the table does not hold), and id goes to
// customPhaseName.
double getPhaseIndexFromString(const gm::Value& id, double theme);
// [minWidth, maxWidth, minHeight, maxHeight] in sections for the phase:
// defaults, the built-in phases, then the phase data, each over the one
// before. Indices the table does not hold give the defaults.
gm::Value getPhaseSizeLimits(double theme, double phase);

// The phase word at (theme, phase), or nothing when the table has none there.
const gm::Value* phaseWordAt(double theme, double phase);
// The phase data's entry for a theme index and a phase id word, or -1 when
// the data has none. Only entries the file gives as objects count: a number
// in their place is never taken for a map handle.
double phaseDataEntry(double theme, const gm::Value& phaseWord);
// The selected phase is "BONUS", in any theme; a theme or phase outside the
// table is none.
bool isBonusChunk();

}  // namespace morvick
