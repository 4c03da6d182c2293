// The menu room's object.
#pragma once

#include "platform/gamemaker/instance.h"

namespace morvick {

inline double menuPhaseStack = -1;  // phases waiting to be shown first
inline double menuPhase = 0;

void changeMenuPhase(double phase);

class objMainMenu : public gm::Object<objMainMenu> {
 public:
  void create() override;
};

}  // namespace morvick
