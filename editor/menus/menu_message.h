// The menu message: a modal window over the menu pages. Its elements,
// layout, keys and drawing come with the message dialogs; here are its life
// and the menu's input lock.
#pragma once

#include "editor/menus/dropdown.h"
#include "platform/gamemaker/instance.h"

namespace morvick {

// The menu pages take input; false while a menu message is open.
inline bool canUseMenu = true;

class objMenuMessage : public gm::Object<objMenuMessage>, public DropdownCaller {
 public:
  void drawEnd() override;
  void destroy() override;

  bool destroySelf = false;  // it removes itself at the end of the frame
};

// Opens a menu message in place of the one on screen and locks the menu.
void createMenuMessage();
// Marks every open menu message for removal.
void destroyMenuMessage();

}  // namespace morvick
