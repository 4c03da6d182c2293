/*
 * Works out where the tutorial's arrows stand and builds the step records the section files fill
 * in. A record is a runtime struct holding its text, its arrow numbers and its methods as members.
 * The section files take one Layout snapshot and pass it to the makers here, while the stored
 * methods run later and read the builder's state at that moment. Methods that need the controller
 * take it from their first argument through tutorialOf, and several arrow conditions call
 * checkCompletion on their own record, so a step's arrow and its end follow the same test.
 */
#include "editor/tutorial/tutorial_steps.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/catalogue.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick::tutorial_steps {
namespace {

constexpr double kBarSprite = 1;
constexpr double kFirstButtonSprite = 4;
constexpr double kBrushIconSprite = 14;

}  // namespace

// With a view 1080 high, a bar 600 high, a top offset of 40 and a spacing of 70, icon 2 lies at
// 540 - 300 + 40 + 140 = 420.
double Layout::barIconY(int icon) const {
  return gm::round(viewHeight / 2) - gm::round(barHeight / 2) + barTopIconYOffset +
         barSpaceBetweenIcons * icon;
}

double Layout::baseY() const {
  return viewHeight - gm::sprite_get_height(kBarSprite) + gm::sprite_get_yoffset(kBarSprite) + barYOffset -
         gm::sprite_get_yoffset(kBarSprite);
}

// Starts from the y of the bar sprite's origin, so the sprite's y offset counts here, whereas in
// baseY it cancels out. From there it goes up half the bar's height to the bar's top and down
// again to the button.
double Layout::firstButtonY() const {
  return viewHeight - gm::sprite_get_height(kBarSprite) + gm::sprite_get_yoffset(kBarSprite) + barYOffset -
         std::floor(barHeight / 2) + barTopIconYOffset - gm::round(assetIconHeight / 2) + 299;
}

double Layout::brushIconY() const {
  return viewHeight - brushBarYOffset - brushBarHeight + brushIconYOffset +
         gm::round(gm::sprite_get_height(kBrushIconSprite) / 2);
}

// Entries are 4 pixels apart after a margin of 30: with icons 64 wide, entry 2 is centred at 30 +
// 136 + 32 = 198.
double Layout::assetEntryX(int entry) const {
  return 30 + (assetIconWidth + 4) * entry + gm::round(assetIconWidth / 2);
}

// Buttons follow each other at the first button sprite's height plus 20, so with a height of 60
// button 2 starts 160 below the first. The sprite passed in affects only the half height added at
// the end.
double Layout::barButtonArrowY(int button, double sprite) const {
  return firstButtonY() + (gm::sprite_get_height(kFirstButtonSprite) + 20) * button +
         gm::round(gm::sprite_get_height(sprite) / 2);
}

// Copies plain numbers, so a bar or view that changes later doesn't move arrows already worked out
// from them; an arrow that has to follow uses positionOf instead. Throws when there is no builder.
Layout readLayout() {
  Layout l;
  const objBuilderGlobal& b = tutorialBuilder();
  l.barYOffset = b.barYOffset;
  l.barWidth = b.barWidth;
  l.barHeight = b.barHeight;
  l.barTopIconYOffset = b.barTopIconYOffset;
  l.barSpaceBetweenIcons = b.barSpaceBetweenIcons;
  l.assetIconWidth = b.assetIconWidth;
  l.assetIconHeight = b.assetIconHeight;
  l.brushBarWidth = b.brushBarWidth;
  l.brushBarHeight = b.brushBarHeight;
  l.brushBarYOffset = b.brushBarYOffset;
  l.brushIconYOffset = b.brushIconYOffset;
  l.brushMenuIconVerDist = b.brushMenuIconVerDist;
  l.viewWidth = builderView.builderViewWidth;
  l.viewHeight = builderView.builderViewHeight;
  return l;
}

objBuilderGlobal& tutorialBuilder() {
  objBuilderGlobal* b = builder();
  // The builder creates the tutorial and outlives it; without it nothing here can run.
  if (b == nullptr) gm::throwError("The tutorial runs without the builder.");
  return *b;
}

// Unlike tutorialBuilder, this does nothing when there is no builder instead of throwing.
void withBuilder(const std::function<void(objBuilderGlobal&)>& fn) { gm::with<objBuilderGlobal>(fn); }

// A missing argument and one that isn't a live tutorial end in the same error, so whoever calls a
// step's method has to pass the controller first. Further arguments are ignored.
objTutorial& tutorialOf(std::span<gm::Value> args) {
  objTutorial* t = args.empty() ? nullptr : gm::instance<objTutorial>(args[0]);
  if (t == nullptr) gm::throwError("A tutorial step was called without its tutorial.");
  return *t;
}

gm::Value dialog(std::string text, double sprite, bool onRight) {
  gm::Value s = gm::Value::newStruct();
  s.setMember("text", std::move(text));
  s.setMember("sprite", sprite);
  s.setMember("onRight", onRight);
  return s;
}

// The translation is looked up when the record is made, not when the line is shown.
gm::Value firstSpeaker(std::string_view key) { return dialog(getTranslation(key), kFirstSpeaker, false); }
gm::Value secondSpeaker(std::string_view key) { return dialog(getTranslation(key), kSecondSpeaker, true); }

gm::Value task(std::string_view key) {
  gm::Value s = gm::Value::newStruct();
  s.setMember("text", getTranslation(key));
  return s;
}

// Which overload a lambda gets depends on its parameters: one taking objTutorial& lands here, one
// taking nothing lands in the version that ignores its arguments.
void setTest(gm::Value& step, const char* member, Test test) {
  step.setMember(member,
                 gm::Value::method(step, [test = std::move(test)](gm::Value&, std::span<gm::Value> args) {
                   return gm::Value(test(tutorialOf(args)));
                 }));
}

void setAction(gm::Value& step, const char* member, Action action) {
  step.setMember(member,
                 gm::Value::method(step, [action = std::move(action)](gm::Value&, std::span<gm::Value> args) {
                   action(tutorialOf(args));
                   return gm::Value();
                 }));
}

// The index picks one entry of the step's arrowX, arrowY and arrowAngle arrays, so it has to stay
// below their length.
void setIndex(gm::Value& step, const char* member, std::function<double(objTutorial&)> index) {
  step.setMember(member,
                 gm::Value::method(step, [index = std::move(index)](gm::Value&, std::span<gm::Value> args) {
                   return gm::Value(index(tutorialOf(args)));
                 }));
}

void setTest(gm::Value& step, const char* member, std::function<bool()> test) {
  step.setMember(member, gm::Value::method(step, [test = std::move(test)](gm::Value&, std::span<gm::Value>) {
                   return gm::Value(test());
                 }));
}

void setAction(gm::Value& step, const char* member, std::function<void()> action) {
  step.setMember(member,
                 gm::Value::method(step, [action = std::move(action)](gm::Value&, std::span<gm::Value>) {
                   action();
                   return gm::Value();
                 }));
}

void setIndex(gm::Value& step, const char* member, std::function<double()> index) {
  step.setMember(member,
                 gm::Value::method(step, [index = std::move(index)](gm::Value&, std::span<gm::Value>) {
                   return gm::Value(index());
                 }));
}

void setArrowAlways(gm::Value& step) {
  step.setMember("arrowCondition",
                 gm::Value::method(step, [](gm::Value&, std::span<gm::Value>) { return gm::Value(true); }));
}

// checkCompletion is looked up on the record at each call, so it may be set after this, but must
// be there before the condition first runs. The arguments are passed on unchanged because the test
// may need the controller.
void setArrowWhileOpen(gm::Value& step) {
  step.setMember("arrowCondition", gm::Value::method(step, [](gm::Value& self, std::span<gm::Value> args) {
                   return gm::Value(!self.member("checkCompletion").call(args).truthy());
                 }));
}

void setArrowUntilDoneOrMessage(gm::Value& step) {
  step.setMember("arrowCondition", gm::Value::method(step, [](gm::Value& self, std::span<gm::Value> args) {
                   // Completion is tested first, so the message box is only looked for while the
                   // task is still open.
                   if (self.member("checkCompletion").call(args).truthy()) return gm::Value(false);
                   return gm::Value(!builderMessageOpen());
                 }));
}

bool builderMessageOpen() { return gm::instance_exists<objMessageBox>(); }

// The flag is only read here. If it is already true when the task begins, the task is complete as
// soon as no message is open.
void setBarButtonTask(gm::Value& step, bool objTutorial::*clicked, double x, double y) {
  // With the flag set and a message still open the task isn't complete, so the arrow condition has
  // to check for the message itself to hide the arrow.
  setTest(step, "checkCompletion", [clicked](objTutorial& t) { return t.*clicked && !builderMessageOpen(); });
  step.setMember("endUponCompletion", true);
  setArrow(step, x, y, 180);
  setArrowUntilDoneOrMessage(step);
}

void setIndexWhileOpen(gm::Value& step, std::function<double()> index) {
  step.setMember("arrowCondition", gm::Value::method(step, [index = std::move(index)](
                                                               gm::Value& self, std::span<gm::Value> args) {
                   // The index function isn't called once the task is done, so it needs no
                   // completion check of its own.
                   if (self.member("checkCompletion").call(args).truthy()) return gm::Value(-1);
                   return gm::Value(index());
                 }));
}

// Both members are read at each check, so the task's onStart has to store the start count first.
// With a start of 12, a count of 13 completes the task; deleting one tile and placing it again
// only returns to 12 and doesn't.
Test countGrew(double objTutorial::*count, double objTutorial::*start) {
  return [count, start](objTutorial& t) { return gm::Value(t.*count) > gm::Value(t.*start); };
}

// Stores single numbers. A step with several arrows sets arrays in these same members and has a
// condition that gives an index.
void setArrow(gm::Value& step, double x, double y, double angle) {
  step.setMember("arrow", true);
  step.setMember("arrowX", x);
  step.setMember("arrowY", y);
  step.setMember("arrowAngle", angle);
}

// Bound to the controller rather than to a step, and worked out anew at each call, so the arrow
// follows what the function reads.
gm::Value positionOf(double tutorialId, std::function<double(objTutorial&)> position) {
  return gm::Value::method(tutorialId,
                           [position = std::move(position)](gm::Value&, std::span<gm::Value> args) {
                             return gm::Value(position(tutorialOf(args)));
                           });
}

gm::Value positionOf(double tutorialId, std::function<double()> position) {
  return gm::Value::method(tutorialId, [position = std::move(position)](gm::Value&, std::span<gm::Value>) {
    return gm::Value(position());
  });
}

Block soundAlarmBlock(const objTutorial& t) {
  // Whole-number division that drops the remainder. Both sides are cut to integers first, so the
  // divisor must be at least 1.
  const auto div = [](double a, double b) {
    return static_cast<double>(static_cast<std::int64_t>(a) / static_cast<std::int64_t>(b));
  };
  // Snaps the section's middle down to a tile edge: 15 tiles of 64 have their middle at 480, 480 /
  // 64 gives 7, and cx becomes 448.
  const double cx =
      div(gm::round(builderSession.sectionWidth * assetCatalogue.tileWidth / 2), assetCatalogue.tileWidth) *
      assetCatalogue.tileWidth;
  const double cy = div(gm::round(builderSession.sectionHeight * assetCatalogue.tileHeight / 2),
                        assetCatalogue.tileHeight) *
                    assetCatalogue.tileHeight;
  const double hor = t.soundAlarmTiles.member("horCount").asReal();
  const double ver = t.soundAlarmTiles.member("verCount").asReal();
  // Floor on one side and ceil on the other keep the full count when it is odd, with the extra
  // tile to the right and below. With cx 448, tiles of 64 and a horCount of 3, x runs from 384 to
  // 576. The far edges are exclusive, as the loop that fills the block stops before them.
  return {cx - std::floor(hor / 2) * assetCatalogue.tileWidth,
          cx + std::ceil(hor / 2) * assetCatalogue.tileWidth,
          cy - std::floor(ver / 2) * assetCatalogue.tileHeight,
          cy + std::ceil(ver / 2) * assetCatalogue.tileHeight};
}

}  // namespace morvick::tutorial_steps
