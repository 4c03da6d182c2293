// The platform the game runs on: the Windows platform with the store's
// network object and a Direct3D 9 render context, which it makes here at the
// top so that the platform classes below need neither.
#pragma once

#include "game/core/platform.h"

class Platform_Windows_DX9 : public Platform_Windows {
 public:
  // Makes the store's network object once the store has started.
  Platform_Windows_DX9();
  const char* getName() const override { return "Windows_DX9"; }

 protected:
  bool createRenderContext(DisplayMode size, int mode) override;
};
