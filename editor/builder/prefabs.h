// Prefabs: a group of copied tiles and placed objects kept under a name in
// "prefabs/<name>.pfab" (one JSON line), and read back into the copy buffer.
#pragma once

#include <string>

namespace morvick {

// Writes the buffer's entries (tile copies as they are, object snapshots
// with the asset's ID and category letter) to "prefabs/<name>.pfab", whole
// or not at all. A name with a character chunk names refuse writes nothing.
// The buffer is left as it was.
void savePrefab(double buffer, const std::string& name);
// The picture of the buffer's group beside the prefab file, "prefabs/<name>.png".
void savePrefabImage(double buffer, const std::string& name);
// Refills the buffer from "prefabs/<name>.pfab" with every position made
// relative to the group's top-left corner. A missing, unreadable or
// malformed file (or a refused name) shows a message and leaves the buffer
// as it was.
void loadPrefab(double buffer, const std::string& name);

}  // namespace morvick
