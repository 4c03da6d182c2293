// Housekeeping of the menu and builder rooms: fullscreen, the end of faded
// music, the game's mute requests, the camera, the builder's debug overlay,
// and clean-up at game end.
#pragma once

#include "platform/gamemaker/instance.h"

namespace morvick {

class objGlobalControl : public gm::Object<objGlobalControl> {
 public:
  void create() override;
  void alarm(int index) override;
  void step() override;
  void endStep() override;
  void drawGui() override;
  void gameEnd() override;
};

}  // namespace morvick
