// The tutorial's step records and what their makers share: the builder's
// layout read once when the list is made, and the small makers of a record
// and of its methods.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/builder/obj_builder_global.h"
#include "editor/tutorial/obj_tutorial.h"
#include "platform/gamemaker/value.h"

namespace morvick::tutorial_steps {

// The builder's layout and the view's size as they are when the tutorial
// starts: every arrow given as a number is worked out from these once.
struct Layout {
  double barYOffset = 0, barWidth = 0, barHeight = 0, barTopIconYOffset = 0, barSpaceBetweenIcons = 0;
  double assetIconWidth = 0, assetIconHeight = 0;
  double brushBarWidth = 0, brushBarHeight = 0, brushBarYOffset = 0, brushIconYOffset = 0,
         brushMenuIconVerDist = 0;
  double viewWidth = 0, viewHeight = 0;

  // The builder bar's icon at an index from 0 (1 the enemies, 2 the level
  // objects), for a bar centred in the view.
  double barIconY(int icon) const;
  // builderViewHeight - the bar sprite's height + barYOffset: the settings panel's y.
  double baseY() const;
  // The first of the four buttons at the foot of the builder bar.
  double firstButtonY() const;
  // The middle of the brush bar's first icon.
  double brushIconY() const;
  // The centre of the nth entry (from 0) of the asset menu's row.
  double assetEntryX(int entry) const;
  // Level with the middle of the bar's button (0 save, 1 load, 2 settings,
  // 3 play), measured with half the height of the sprite given.
  double barButtonArrowY(int button, double sprite) const;
};
Layout readLayout();

using Steps = std::vector<gm::Value>;

// The builder's object; the tutorial only runs with one.
objBuilderGlobal& tutorialBuilder();
// Sets something on every builder object.
void withBuilder(const std::function<void(objBuilderGlobal&)>& fn);

// The controller a callback got as its one argument.
objTutorial& tutorialOf(std::span<gm::Value> args);

// The two speakers' sprites.
inline constexpr double kFirstSpeaker = 505, kSecondSpeaker = 950;

// A dialog step: text, sprite, onRight.
gm::Value dialog(std::string text, double sprite, bool onRight);
// The first speaker's (on the left) and the second speaker's (on the right) lines.
gm::Value firstSpeaker(std::string_view key);
gm::Value secondSpeaker(std::string_view key);
// A player task's record with its text only.
gm::Value task(std::string_view key);

// A method of the step, handed the controller.
using Test = std::function<bool(objTutorial&)>;
using Action = std::function<void(objTutorial&)>;
void setTest(gm::Value& step, const char* member, Test test);
void setAction(gm::Value& step, const char* member, Action action);
// A method of the step giving an arrow's index, -1 for none.
void setIndex(gm::Value& step, const char* member, std::function<double(objTutorial&)> index);
// The same for a method that reads only the builder: it takes any argument,
// or none, without looking the controller up.
void setTest(gm::Value& step, const char* member, std::function<bool()> test);
void setAction(gm::Value& step, const char* member, std::function<void()> action);
void setIndex(gm::Value& step, const char* member, std::function<double()> index);
// An arrow condition that holds for the whole step.
void setArrowAlways(gm::Value& step);
// An arrow condition: the step's own checkCompletion does not hold.
void setArrowWhileOpen(gm::Value& step);
// An arrow condition: the step's own checkCompletion does not hold and no
// builder message is open.
void setArrowUntilDoneOrMessage(gm::Value& step);

// An arrow condition giving -1 (none) once the step's own checkCompletion
// holds, else the index.
void setIndexWhileOpen(gm::Value& step, std::function<double()> index);
// A completion test: the count has grown past the copy the task's start took.
Test countGrew(double objTutorial::*count, double objTutorial::*start);
// One arrow: arrow, arrowX, arrowY, arrowAngle (the condition is the caller's).
void setArrow(gm::Value& step, double x, double y, double angle);

// A function of the controller, bound to it, for an arrow that follows the builder.
gm::Value positionOf(double tutorialId, std::function<double(objTutorial&)> position);
// The same for a position that reads only the builder, whatever it is handed.
gm::Value positionOf(double tutorialId, std::function<double()> position);

// The arrow of a task that places one asset from the asset menu: 0 at the
// side bar while the asset isn't chosen, 1 at its entry once the menu is
// fully open, -1 (none) while the menu slides or once it is chosen.
double menuArrow(double category, double entry);
// The two arrows of such a task: at the side bar's icon (from 0) of the menu,
// then down at the entry's column (from 0) of the menu's row; shown by
// menuArrow.
void setMenuArrows(gm::Value& step, const Layout& l, int barIcon, int column, double category, double entry);

// A builder message box is open.
bool builderMessageOpen();

// A task done by a click on a builder bar button: complete once the click has
// set the flag and the message it led to is closed, ending without a
// checkmark; its arrow points left at (x, y) until then, hidden while a
// message is open.
void setBarButtonTask(gm::Value& step, bool objTutorial::*clicked, double x, double y);

// The block of tiles the builder bar steps build on the first section, in pixels.
struct Block {
  double x1, x2, y1, y2;
};
Block soundAlarmBlock(const objTutorial& t);

// Each section of the tutorial adds its steps in order.
void addIntroductionSteps(Steps& out);
void addViewAndFirstTileSteps(Steps& out);
void addShiftDrawAndDeleteSteps(Steps& out);
void addDragSelectSteps(Steps& out);
void addBrushAndCopySteps(Steps& out, const Layout& l);
void addBuilderBarSteps(Steps& out, const Layout& l);
void addSoundAlarmSteps(Steps& out, const Layout& l);
void addDrillFaceSteps(Steps& out, const Layout& l);
void addDestinationSteps(Steps& out, objTutorial& t);
void addLavaSteps(Steps& out, const Layout& l);
void addSettingsAndChunkNameSteps(Steps& out, const Layout& l);
void addChunkSizeSteps(Steps& out, const Layout& l);
void addStartAndEndSteps(Steps& out, const Layout& l, objTutorial& t);
void addDifficultySteps(Steps& out, const Layout& l);
void addPlayFailSteps(Steps& out, const Layout& l);
void addGreenZoneSteps(Steps& out, objTutorial& t);
void addPlaySteps(Steps& out, const Layout& l);
void addSaveSteps(Steps& out, const Layout& l);
void addFinishSteps(Steps& out);

}  // namespace morvick::tutorial_steps
