// The builder's keyboard shortcuts.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// Runs the first shortcut of this step whose keys and conditions hold; runs
// as the builder object, before panning and zoom.
void builderHandleShortcuts();
// The confirming answer of the exit question, bound to the builder object:
// back to the menus, unsaved.
gm::Value builderExitCallback(const gm::Value& builder);

}  // namespace morvick
