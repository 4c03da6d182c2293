// The builder's message box: one at a time, shown over the builder while it
// holds the input.
#pragma once

#include <string>

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objMessageBox : public gm::Object<objMessageBox> {
 public:
  void create() override;
  void step() override;
  void drawEnd() override;

  double messageType = 0;  // its type: 0 no buttons, 1 "ok", 2 "yes" and "no"
  std::string message;
  gm::Value script = -4;    // run by the confirming answer
  gm::Value noScript = -4;  // run by "no"
  bool playSound = true;
  bool active = false;  // from the step after its creation on
  long createdIn = 0;   // the frame of its creation
  bool ranScript = false;
};

// The box becomes active one step after its creation; a box of type 0 then
// runs its script once, at the end of that step's drawing, so that its text
// is on screen before the work starts. The buttons of types 1 and 2 come with
// the message dialogs.
// Replaces the shown box with a new one at the view's corner and takes the
// input from the builder and its asset menu.
void drawMessage(double type, const std::string& message, const gm::Value& script = -4,
                 const gm::Value& noScript = -4, bool playSound = true);
// Removes the shown box, if any (its scripts do not run), and gives the
// input back to the builder and its asset menu.
void destroyMessage();

}  // namespace morvick
