#include "editor/menus/menu_message.h"

#include "editor/menus/obj_main_menu.h"

namespace morvick {

void objMenuMessage::drawEnd() {
  if (destroySelf) gm::instance_destroy(*this);
}

void objMenuMessage::destroy() {
  // The one being destroyed still counts here.
  if (gm::instance_number<objMenuMessage>() > 1) return;
  canUseMenu = true;
  gm::with<objMainMenu>([](objMainMenu& m) { m.drawingMessageEnterPassword = false; });
}

void createMenuMessage() {
  gm::with<objMenuMessage>([](objMenuMessage& m) { gm::instance_destroy(m); });
  gm::instance_create_depth<objMenuMessage>(0, 0, -100);
  canUseMenu = false;
}

void destroyMenuMessage() {
  gm::with<objMenuMessage>([](objMenuMessage& m) { m.destroySelf = true; });
}

}  // namespace morvick
