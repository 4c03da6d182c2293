// The option widgets of the object options window. Each is called once per
// frame for its row with the window's horizontal centre, the row's top, the
// row's option key and the selected placed object; it draws itself under the
// row's label, reads the mouse, and itself writes the option, its undo entry
// and its remembered default. The slider also takes the row's index, by
// which it knows the row being dragged.
#pragma once

#include <string>

namespace morvick {

void objectOptionsHandleSwitch(double x, double y, const std::string& key, double instance);
void objectOptionsHandleButton(double x, double y, const std::string& key, double instance);
void objectOptionsHandleArrowSelection(double x, double y, const std::string& key, double instance);
void objectOptionsHandleSlider(double x, double y, const std::string& key, double instance, double index);
void objectOptionsHandleHorDirection(double x, double y, const std::string& key, double instance);
void objectOptionsHandleVerDirection(double x, double y, const std::string& key, double instance);
void objectOptionsHandleFourDirections(double x, double y, const std::string& key, double instance);
void objectOptionsHandleEightDirections(double x, double y, const std::string& key, double instance);
void objectOptionsHandleSpeed(double x, double y, const std::string& key, double instance);
void objectOptionsHandleClockwise(double x, double y, const std::string& key, double instance);
void objectOptionsHandleFourPlatforms(double x, double y, const std::string& key, double instance);

// The widgets the options window calls, one per widget kind; the window
// calls them through this table so that a test can stand in for any of them.
struct OptionWidgets {
  using Widget = void (*)(double x, double y, const std::string& key, double instance);
  Widget objectOptionsHandleSwitch;
  Widget objectOptionsHandleButton;
  Widget objectOptionsHandleArrowSelection;
  void (*objectOptionsHandleSlider)(double x, double y, const std::string& key, double instance,
                                    double index);
  Widget objectOptionsHandleHorDirection;
  Widget objectOptionsHandleVerDirection;
  Widget objectOptionsHandleFourDirections;
  Widget objectOptionsHandleEightDirections;
  Widget objectOptionsHandleSpeed;
  Widget objectOptionsHandleClockwise;
  Widget objectOptionsHandleFourPlatforms;
};

// The widgets above.
OptionWidgets optionWidgetHandlers();
inline OptionWidgets optionWidgets = optionWidgetHandlers();

}  // namespace morvick
