// The builder's message box: one at a time, shown over the builder while it
// holds the input.
#pragma once

#include <string>

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objMessageBox : public gm::Object<objMessageBox> {
 public:
  double messageType = 0;  // its type: 0 no buttons, 1 "ok", 2 "yes" and "no"
  std::string message;
  gm::Value script = -4;    // run by the confirming answer
  gm::Value noScript = -4;  // run by "no"
  bool playSound = true;
};

// Replaces the shown box with a new one at the view's corner and takes the
// input from the builder and its asset menu.
void drawMessage(double type, const std::string& message, const gm::Value& script = -4,
                 const gm::Value& noScript = -4, bool playSound = true);
// Removes the shown box, if any; its scripts do not run.
void destroyMessage();

}  // namespace morvick
