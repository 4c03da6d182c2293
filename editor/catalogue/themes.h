// Themes, the profile icons and the defaults of a new chunk.
#pragma once
#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

inline gm::Value profileIcons;  // the choosable profile icon numbers
inline int themeCount = 0;
inline gm::Value themeID;  // theme ID words by theme index
inline double selectedTheme = 0;
inline double selectedPhase = 0;
inline gm::Value phaseIDs;  // per theme, its phase ID words in display order
inline gm::Value phases;    // per theme, a map of phase ID to phase name

inline std::string levelName;
inline std::string customPhaseName;
inline gm::Value levelNameDisallowedCharacters;
inline double chunkWidth = 0, chunkHeight = 0;  // sections
inline double difficulty = 0;
inline std::string chunkAuthorName;
inline double chunkAuthorIcon = 0;
inline bool chunkUsesUpwardWind = false;

void initProfileIcons();
void initThemes();
void initLevelName();
void initChunkSize();
void initDifficulty();
void initChunkAuthor();
void initUsesUpwardWind();

}  // namespace morvick
