// The chunk service's settings file in the user folder, read once at start-up.
#include <string_view>

#include "game/core/log.h"
#include "game/net/chunk_service.h"
#include "game/saves/save_files.h"
#include "game/saves/saves.h"

void loadChunkServiceSettings() {
  const auto request = loadUserFileNow(kChunkServiceSettingsFile);
  if (!loadFound(request)) {
    // Logs a refused load but not a missing file; either way the empty settings below put the
    // defaults back over values applied earlier.
    logRefusedLoad(request, "the default address and credential are used");
    applyChunkServiceSettings({});
    return;
  }
  logLine("CHUNKSERVICE: settings read from " + std::string(kChunkServiceSettingsFile));
  const auto bytes = loadedBytes(*request);
  // The view points into the request's data, so the request must be held until parsing ends.
  applyChunkServiceSettings(
      parseChunkServiceSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}
