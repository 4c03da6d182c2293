#include "editor/menus/obj_main_menu.h"

#include "editor/catalogue/sound.h"
#include "editor/catalogue/sound_data.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

void changeMenuPhase(double phase) { menuPhase = phase; }

void objMainMenu::create() {
  double first = 0;
  if (!gm::ds_stack_empty(menuPhaseStack)) first = gm::ds_stack_pop(menuPhaseStack).asReal();
  changeMenuPhase(first);
  playMusic(kMenuMusic);
}

}  // namespace morvick
