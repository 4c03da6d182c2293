// The builder's message box: one at a time, shown over the builder while it
// holds the input.
#pragma once

#include <string>
#include <vector>

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objMessageBox : public gm::Object<objMessageBox> {
 public:
  void create() override;
  void alarm(int index) override;
  void drawEnd() override;

  double messageType = -1;  // its type: 0 no buttons, 1 "ok", 2 "yes" and "no"
  std::string message;
  gm::Value script = -4;    // run by the confirming answer
  gm::Value noScript = -4;  // run by "no"
  bool executedScript = false;
  bool playSound = true;
  bool canStep = false;  // laid out by alarm 0, one step after its creation
  double messageSpaceBetweenBorder = 32;
  double buttonWidth = 60, buttonHeight = 24;
  double messageBoxWidth = 0, messageBoxHeight = 0;
  double messageY = 0;  // the box's centre below the view's top, sliding to the middle

  // The left edges of its buttons ("ok"; "yes" then "no"), in room pixels,
  // and the top of their row, as the box is placed now.
  std::vector<double> buttonLefts() const;
  double buttonTop() const;
};

// The box becomes active one step after its creation; a box of type 0 then
// runs its script once, at the end of that step's drawing, so that its text
// is on screen before the work starts. A pressed button closes the box, then
// runs its script. The frame's art and the sounds come with the message
// dialogs.
// Replaces the shown box with a new one at the view's corner and takes the
// input from the builder and its asset menu.
void drawMessage(double type, const std::string& message, const gm::Value& script = -4,
                 const gm::Value& noScript = -4, bool playSound = true);
// Removes the shown box, if any (its scripts do not run), and gives the
// input back to the builder and its asset menu.
void destroyMessage();

}  // namespace morvick
