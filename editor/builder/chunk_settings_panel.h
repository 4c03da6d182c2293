// The chunk settings page of the asset menu.
#pragma once

namespace morvick {

// Draws and handles the page inside the asset menu panel whose top-left
// corner is (left, top); leaves the draw colour and alpha as it found them.
void builderDrawSettingsMenu(double left, double top);

}  // namespace morvick
