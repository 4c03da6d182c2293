#include "editor/builder/builder_message.h"

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "platform/gamemaker/runtime.h"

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

void objMessageBox::create() { createdIn = gm::engine::framesRun(); }

void objMessageBox::step() {
  if (gm::engine::framesRun() != createdIn) active = true;
}

void objMessageBox::drawEnd() {
  if (!active || ranScript || messageType != 0) return;
  ranScript = true;
  if (script.isMethod()) script();
}

void destroyMessage() {
  gm::with<objMessageBox>([](objMessageBox& box) { gm::instance_destroy(box); });
  // The tutorial gives the input back itself, step by step.
  if (!builderLinks.tutorialExists || !builderLinks.tutorialExists()) canUseEditor = true;
  canUseAssetMenu = true;
}

}  // namespace morvick
