// The start-up object and the globals it sets itself.
#pragma once
#include <string>

#include "editor/catalogue/catalogue.h"
#include "editor/common/debug_print.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// Brings every global into its first state and asks for the first room.
void runStartupSequence();

class objInit : public gm::Object<objInit> {
 public:
  void create() override;
  void alarm(int index) override;
};

// Fills the rooms: the start-up object in room 0, the menu object in room 1
// and the global control object in the menu and builder rooms.
void registerEditorRooms();

}  // namespace morvick
