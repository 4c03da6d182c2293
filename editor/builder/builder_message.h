// The builder's message box: one at a time, shown over the builder while it
// holds the input.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objMessageBox : public gm::Object<objMessageBox> {
 public:
  void create() override;
  void alarm(int index) override;
  void drawEnd() override;

  double messageType = -1;  // its type: 0 no buttons, 1 "ok", 2 "yes" and "no"
  std::string message;
  gm::Value script = -4;    // run by the confirming answer, or once at rest by a box without buttons
  gm::Value noScript = -4;  // run by "no"
  bool executedScript = false;
  bool playSound = true;
  bool canStep = false;  // laid out by alarm 0, one step after its creation
  static constexpr double messageSpaceBetweenBorder = 32;
  static constexpr double buttonWidth = 60, buttonHeight = 24;
  static constexpr double bgAlpha = 0.698039215686274;
  static inline const double bgCol = gm::make_colour_rgb(24, 25, 41);
  static constexpr double buttonAlpha = 0.784313725490196;
  static inline const double buttonCol = gm::make_colour_rgb(33, 113, 153);
  static constexpr double buttonSelectedAlpha = 0.627450980392157;
  static inline const double buttonSelectedCol = gm::make_colour_rgb(219, 213, 32);
  double messageBoxWidth = 0, messageBoxHeight = 0;
  double messageY = 0;  // the box's centre below the view's top, sliding to the middle

  // The box as it is placed now: centre, edges (right and bottom on the
  // frame line), the top of the button row and the buttons' left edges
  // ("ok"; "yes" then "no").
  struct Geometry {
    double cx, cy, left, right, top, bottom, buttonTop;
    std::vector<double> buttonLefts;
  };
  Geometry geometry() const;
  std::vector<double> buttonLefts() const { return geometry().buttonLefts; }
  double buttonTop() const { return geometry().buttonTop; }
  // The filled rectangles of the box's background, corners included, around
  // the frame and the buttons: {x1, y1, x2, y2} each.
  std::vector<std::array<double, 4>> fillRectangles() const;
};

// The box becomes active one step after its creation and slides up into the
// middle of the view; a box of type 0 runs its script once, when it has come
// to rest, so that its text is on screen while the work runs. A pressed
// button closes the box, then runs its script.
// drawMessage replaces the shown box with a new one at the view's corner and
// takes the input from the builder and its asset menu.
void drawMessage(double type, const std::string& message, const gm::Value& script = -4,
                 const gm::Value& noScript = -4, bool playSound = true);
// Removes the shown box, if any (its scripts do not run), and gives the
// input back to the builder and its asset menu.
void destroyMessage();

}  // namespace morvick
