#include "editor/builder/chunk_settings_panel.h"

namespace morvick {

// The rows come with the chunk settings panel.
void builderDrawSettingsMenu(double, double) {}

}  // namespace morvick
