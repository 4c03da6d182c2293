// The run's icon textures and the video-tape entries, loaded at start-up.
#pragma once

// The item and pickup icon textures.
inline void loadItemIconAtlas() {}
// The run-modifier icon textures.
inline void loadSkullIcons() {}
// The video-tape entries: name, title and description text keys.
inline void buildTapeEntries() {}
