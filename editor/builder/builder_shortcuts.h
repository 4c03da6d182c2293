// The builder's keyboard shortcuts.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// Runs the first shortcut of this step whose keys and conditions hold; runs
// as the builder object, before panning and zoom.
void builderHandleShortcuts();
// The confirming answer of the exit question: back to the menus, unsaved.
gm::Value builderExitCallback();

}  // namespace morvick
