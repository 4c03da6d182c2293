#include "editor/builder/builder_message.h"

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"

namespace morvick {

void drawMessage(double type, const std::string& message, const gm::Value& script, const gm::Value& noScript,
                 bool playSound) {
  destroyMessage();
  auto& box = gm::instance_create_depth<objMessageBox>(viewX, viewY, -1000);
  box.messageType = type;
  box.message = message;
  box.script = script;
  box.noScript = noScript;
  box.playSound = playSound;
  canUseEditor = false;
  canUseAssetMenu = false;
}

void destroyMessage() {
  gm::with<objMessageBox>([](objMessageBox& box) { gm::instance_destroy(box); });
}

}  // namespace morvick
