// The builder's object options window.
#pragma once

namespace morvick {

// Puts the window's size and drag state back; runs as the builder object.
void resetObjectOptionsVariables();

}  // namespace morvick
