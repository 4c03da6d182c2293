// Shared by the fuzz targets of the editor's readers: the runtime's data and
// program folders inside the private scratch folder.
#pragma once

#include "platform/gamemaker/filesystem.h"
#include "tools/fuzz-targets/fuzz_support.h"

namespace fuzzing {

inline void useScratchFolders() {
  gm::setDataFolder((scratchFolder() / "data").string());
  gm::setProgramFolder((scratchFolder() / "program").string());
}

}  // namespace fuzzing
