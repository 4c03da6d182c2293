#include "editor/builder/object_options.h"

#include "editor/builder/obj_builder_global.h"

namespace morvick {

void resetObjectOptionsVariables() {
  objBuilderGlobal* b = gm::self<objBuilderGlobal>();
  if (!b) return;
  b->objectOptionsWindowWidth = 32;
  b->objectOptionsWindowHeight = 32;
  b->draggingHorStretchDir = 0;
  b->draggingDiagonalStretchDirHor = 0;
  b->draggingDiagonalStretchDirVer = 0;
  b->initSwitchImage = 1;
  b->draggingObjectOptionsSliderIndex = -4;
}

}  // namespace morvick
