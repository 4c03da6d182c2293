#include "editor/builder/option_widgets.h"

namespace morvick {

// The widgets' controls come with the option widgets themselves; until then
// each row shows its label alone and its option keeps the value it has.
void objectOptionsHandleSwitch(double, double, const std::string&, double) {}
void objectOptionsHandleButton(double, double, const std::string&, double) {}
void objectOptionsHandleArrowSelection(double, double, const std::string&, double) {}
void objectOptionsHandleSlider(double, double, const std::string&, double, double) {}
void objectOptionsHandleHorDirection(double, double, const std::string&, double) {}
void objectOptionsHandleVerDirection(double, double, const std::string&, double) {}
void objectOptionsHandleFourDirections(double, double, const std::string&, double) {}
void objectOptionsHandleEightDirections(double, double, const std::string&, double) {}
void objectOptionsHandleSpeed(double, double, const std::string&, double) {}
void objectOptionsHandleClockwise(double, double, const std::string&, double) {}
void objectOptionsHandleFourPlatforms(double, double, const std::string&, double) {}

OptionWidgets optionWidgetHandlers() {
  return {objectOptionsHandleSwitch,         objectOptionsHandleButton,
          objectOptionsHandleArrowSelection, objectOptionsHandleSlider,
          objectOptionsHandleHorDirection,   objectOptionsHandleVerDirection,
          objectOptionsHandleFourDirections, objectOptionsHandleEightDirections,
          objectOptionsHandleSpeed,          objectOptionsHandleClockwise,
          objectOptionsHandleFourPlatforms};
}

}  // namespace morvick
