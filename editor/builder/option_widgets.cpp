/*
 * Draws the option widgets for a placed builder object and reacts to the mouse in the same call,
 * so a widget exists on screen just as long as its handler is called each frame. A handler looks
 * up the object and the builder by number, checks that the key is one it serves, reads the allowed
 * values from the asset's record, draws, then tests the pointer. A change puts the old value on
 * the undo stack, writes the new one to the object and, for many options, stores it in the builder
 * as a default. The old value has to be captured before the field is overwritten. Some state
 * between frames, such as the switch animation and the slider being dragged, lives in the builder
 * and not in the widgets.
 */
#include "editor/builder/option_widgets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/undo.h"
#include "editor/builder/undo_reverts.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/ds_helpers.h"
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {

namespace {

using gm::Value;

constexpr double kWhite = 16777215;
constexpr double kClickSound = 5, kSliderSound = 36;
constexpr double kArrowSprite = 32, kSpeedArrowSprite = 33, kSwitchSprite = 34, kOptionArrowSprite = 35;
constexpr double kVerArrowSprite = 36, kDiagonalArrowSprite = 37, kKnobSprite = 18, kRandomSprite = 43;
constexpr double kSpeedBarSprite = 44, kRotationSprite = 45, kPlatformSprite = 47;

// A value that is not a number equals nothing here, so asReal is reached for numbers alone. The
// tolerance absorbs rounding in stored reals.
bool equals(const Value& v, double n) { return v.isNumber() && std::abs(v.asReal() - n) <= gm::kEpsilon; }
// An option without a usable number counts as one the object does not hold.
bool holdsNothing(const Value& v) { return !v.isNumber() || equals(v, -4); }
// Rounded to a whole number so that positions built from it stay on whole pixels when the centre
// is whole: half(16) is 8.
double half(double n) { return gm::round(n / 2); }
bool pressed() { return gm::mouse_check_button_pressed(gm::mb_left); }
void clickSound() { playSFX(kClickSound); }
double textLine() { return gm::string_height("A"); }

// The entry is one array of kind, instance and old value, wrapped in a list of one. Callers pass
// the object's live field by reference, so the call must come before the assignment or the entry
// would hold the new value.
void pushOptionEntry(UndoKind kind, double instance, const Value& old) {
  addListToUndoStack(dsListCreateValues({Value::array({undoKindNumber(kind), instance, old})}));
}

objBuilderPlacedObject* placed(double instance) { return gm::instance<objBuilderPlacedObject>(instance); }
// Element i of an array, or undefined past its end or for another shape.
Value element(const Value& v, double i) {
  // The sign is tested before the cast because converting a negative double to size_t is
  // undefined. A fraction is cut off, so 1.7 reads element 1; callers that care compare with the
  // rounded number first.
  if (!v.isArray() || i < 0 || i >= static_cast<double>(v.arrayLength())) return {};
  return v.at(static_cast<std::size_t>(i));
}

// The four direction widgets' shared ending: sound, undo, write, remember.
void chooseDirection(UndoKind kind, double instance, Value& variable, Value& remembered, double value) {
  clickSound();
  // variable refers to the object's own field, so the entry has to be made before the next line
  // replaces its content.
  pushOptionEntry(kind, instance, variable);
  variable = value;
  remembered = value;
}

struct Rect {
  double x1, y1, x2, y2;
  bool hot() const { return mouseInsideSection(x1, y1, x2, y2); }
};

// A slider's values: the record's array, or for the two timed enemies the
// offsets 0, 100, 200, ... below the object's frequency.
struct SliderValues {
  Value array;
  // Zero is a real state here, an empty built list, which is why the marker for using the array is
  // -1 and not 0.
  double built = -1;  // the number of built offsets; -1 for the array
  double size() const {
    return built >= 0 ? built : static_cast<double>(array.isArray() ? array.arrayLength() : 0);
  }
  Value at(double i) const { return built >= 0 ? Value(100 * i) : element(array, i); }
  // Returns the position of v or -1. With four built offsets, 300 gives 3. 350 rounds to 4, which
  // is past the end, and with five offsets it is still refused because 400 is not 350.
  double indexOf(const Value& v) const {
    if (built >= 0) {
      if (!v.isNumber()) return -1;
      const double i = std::round(v.asReal() / 100);
      return i >= 0 && i < built && std::abs(100 * i - v.asReal()) <= gm::kEpsilon ? i : -1;
    }
    // The first of equal entries is returned, and entries that are not numbers are skipped without
    // shifting the positions of the rest.
    for (double i = 0; i < size(); ++i)
      if (at(i).isNumber() && equals(v, at(i).asReal())) return i;
    return -1;
  }
};

}  // namespace

void objectOptionsHandleSwitch(double x, double y, const std::string& key, double instance) {
  objBuilderPlacedObject* o = placed(instance);
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!o || !b) return;
  // The key selects which field the rest of the function reads. An unknown key leaves a null
  // pointer and nothing is drawn.
  Value* variable = key == "alwaysSpawn"       ? &o->alwaysSpawn
                    : key == "bonusTeleporter" ? &o->mayBecomeBonusTeleporter
                                               : nullptr;
  if (!variable || holdsNothing(*variable)) return;
  const bool on = variable->asReal() > 0.5;
  const double last = gm::sprite_get_number(kSwitchSprite) - 1;
  const double target = on ? last : 0;
  // A set initSwitchImage makes the switch appear at its end frame at once, and the flag is then
  // cleared. Later calls move two frames towards the target. With 8 frames, last is 7, and
  // switching on from 0 shows 2, 4, 6 and then 7, where the clamp stops the overshoot.
  if (b->initSwitchImage > 0.5) {
    b->switchImage = target;
    b->initSwitchImage = 0;
  } else {
    const double d = target - b->switchImage;
    b->switchImage = gm::clamp(b->switchImage + 2 * (d > 0 ? 1 : d < 0 ? -1 : 0), 0, last);
  }
  const double drawY = y + textLine() + gm::sprite_get_yoffset(kSwitchSprite) + 5;
  gm::draw_sprite(kSwitchSprite, std::floor(b->switchImage), x, drawY);
  // Sprites are drawn around their origin, so the offsets are taken off again to find the top left
  // corner of the clickable area.
  const double left = x - gm::sprite_get_xoffset(kSwitchSprite);
  const double top = drawY - gm::sprite_get_yoffset(kSwitchSprite);
  if (!mouseInsideSection(left, top, left + gm::sprite_get_width(kSwitchSprite) - 1,
                          top + gm::sprite_get_height(kSwitchSprite) - 1) ||
      !pressed())
    return;
  // The animation above used the state from before the press, so the switch starts moving at the
  // next call.
  const double next = on ? 0 : 1;
  clickSound();
  // alwaysSpawn also updates the builder's default; the bonus teleporter flag changes on this
  // object alone.
  if (key == "alwaysSpawn") {
    pushOptionEntry(UndoKind::alwaysSpawn, instance, o->alwaysSpawn);
    o->alwaysSpawn = next;
    b->alwaysSpawnDefault = next;
  } else {
    pushOptionEntry(UndoKind::mayBecomeBonusTeleporter, instance, o->mayBecomeBonusTeleporter);
    o->mayBecomeBonusTeleporter = next;
  }
}

void objectOptionsHandleButton(double x, double y, const std::string& key, double instance) {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b || key != "anchorPointType") return;
  const DrawColourGuard kept;
  const std::string text = getTranslation("change");
  if (text.empty()) return;
  // The font must be set before measuring, since string_width and string_height use the current
  // font and the button is sized from them.
  gm::draw_set_font(textState.font);
  const double w = gm::string_width(text) + 10, h = gm::string_height(text) + 6;
  const double left = x - gm::round(w / 2), right = left + w - 1;
  const double top = y + textLine() + 5, bottom = top + h - 1;
  // The pointer test takes in the two-pixel outline around the filled body.
  const bool hover = mouseInsideSection(left - 2, top - 2, right + 2, bottom + 2);
  gm::draw_set_alpha(1);
  gm::draw_set_colour(std::trunc(hover ? b->assetIconSelectedColDark : b->buttonCol));
  gm::draw_rectangle(left, top, right, bottom, false);
  gm::draw_set_colour(std::trunc(hover ? b->assetIconSelectedColDarker : b->buttonOutlineCol));
  // The outline is four filled strips, two pixels thick. The side strips are as high as the body,
  // and the top and bottom strips run two pixels wider on both sides to fill the corners.
  gm::draw_rectangle(left - 2, top, left - 1, bottom, false);
  gm::draw_rectangle(right + 1, top, right + 2, bottom, false);
  gm::draw_rectangle(left - 2, top - 2, right + 2, top - 1, false);
  gm::draw_rectangle(left - 2, bottom + 1, right + 2, bottom + 2, false);
  gm::draw_set_colour(kWhite);
  gm::draw_set_halign(gm::fa_center);
  gm::draw_set_valign(gm::fa_middle);
  drawTextCustom(left + gm::round((right - left) / 2), top + gm::round((bottom - top) / 2), text);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  objBuilderPlacedObject* o = placed(instance);
  // The object is checked this late because drawing the button needs the builder alone; a press
  // without an object does nothing.
  if (!hover || !pressed() || !o) return;
  clickSound();
  // An anchor has two coordinates, so the entry has four elements and cannot go through
  // pushOptionEntry. It must be stacked before the coordinates are replaced, as nothing else here
  // keeps the old anchor.
  addListToUndoStack(dsListCreateValues(
      {Value::array({undoKindNumber(UndoKind::anchor), instance, o->anchorX, o->anchorY})}));
  builderSession.canUseEditor = false;
  o->anchorX = -1000;
  o->anchorY = -1000;
  // The press does not choose a new anchor itself. It leaves the builder in selection mode, with
  // anchorPointID naming the object the choice is for and the editor switched off meanwhile.
  b->selectingAnchorPoint = true;
  b->anchorPointID = instance;
  b->canClickAnchor = false;
}

void objectOptionsHandleArrowSelection(double x, double y, const std::string& key, double instance) {
  objBuilderPlacedObject* o = placed(instance);
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!o || !b) return;
  const DrawColourGuard kept;
  gm::draw_set_colour(kWhite);
  gm::draw_set_alpha(1);
  gm::draw_set_font(textState.font);
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);
  // position stays -1 until the current value is found among the choices, and that leads to a
  // return before anything is drawn.
  double position = -1, widest = 0, count = 0;
  std::string text;
  Value list;
  if (key == "alt" || key == "type") {
    const Value& current = key == "alt" ? o->alt : o->_type;
    // The element counts follow from what a step reads later: alt takes sprite and image from
    // elements 1 and 2, type from 3 and 4. Element 0 is the text shown.
    const std::size_t needed = key == "alt" ? 3 : 5;
    list = recordValue(record, key.c_str());
    count = list.isArray() ? static_cast<double>(list.arrayLength()) : 0;
    for (double i = 0; i < count; ++i) {
      const Value entry = element(list, i);
      if (entry.isArray() && entry.arrayLength() > 0)
        widest = std::max(widest, gm::string_width(gm::string(entry.at(std::size_t{0}))));
    }
    // A position the list does not hold (a chunk file can bring one) shows the label alone.
    if (current.isNumber()) {
      // The value must be a whole position: 1.5 rounds to 2 but differs by 0.5, so it matches
      // nothing. element answers undefined for a position outside the list.
      const double p = std::round(current.asReal());
      const Value entry = element(list, p);
      if (std::abs(p - current.asReal()) <= gm::kEpsilon && entry.isArray() &&
          entry.arrayLength() >= needed) {
        position = p;
        text = gm::string(entry.at(std::size_t{0}));
      }
    }
  } else if (key == "number") {
    text = gm::string(o->number);
    list = recordValue(record, "number");
    // The first two elements of this list are not choices, so position p stands for element p + 2.
    // In [1, 9, 3, 5, 7] there are three choices, and a current value of 5 gives position 1. Lists
    // of two or fewer elements give none.
    count = list.isArray() ? std::max(0.0, static_cast<double>(list.arrayLength()) - 2) : 0;
    for (double i = 0; i < count; ++i) {
      const Value v = element(list, i + 2);
      widest = std::max(widest, gm::string_width(gm::string(v)));
      // Of equal counts the last decides.
      if (v.isNumber() && equals(o->number, v.asReal())) position = i;
    }
  }
  if (position < 0) return;

  const double textY = y + textLine() + 15;
  gm::draw_set_halign(gm::fa_center);
  gm::draw_set_valign(gm::fa_middle);
  drawTextCustom(x, textY, text);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  // Spaced by the widest value, so the arrows stay put while stepping.
  const double offset = half(widest) + 8;
  // The left arrow is the same sprite mirrored about its origin, so it extends to the left of
  // leftX and its outer edge is found by subtracting the width.
  const double w = gm::sprite_get_width(kArrowSprite);
  const double leftX = x - offset, leftOuter = leftX - w + 1;
  const double rightX = x + offset, rightOuter = rightX + w - 1;
  const double top = textY - gm::sprite_get_yoffset(kArrowSprite);
  const double bottom = top + gm::sprite_get_height(kArrowSprite) - 1;
  // The areas reach 8 pixels beyond the arrows on every side. Since offset already contains 8,
  // their inner edges stop at the edge of the widest text and the two do not meet while that text
  // has width.
  const bool leftHot = mouseInsideSection(leftOuter - 8, top - 8, leftX + 8, bottom + 8);
  const bool rightHot = mouseInsideSection(rightX - 8, top - 8, rightOuter + 8, bottom + 8);
  gm::draw_sprite_ext(kArrowSprite, leftHot ? 1 : 0, leftX, textY, -1, 1, 0, kWhite, 1);
  gm::draw_sprite(kArrowSprite, rightHot ? 1 : 0, rightX, textY);
  if (!pressed()) return;
  const double direction = leftHot ? -1 : rightHot ? 1 : 0;
  if (direction == 0) return;
  // Stepping wraps at both ends. With three choices, going right from 2 gives 3 and becomes 0, and
  // going left from 0 gives -1 and becomes 2.
  position += direction;
  if (position < 0)
    position = count - 1;
  else if (position > count - 1)
    position = 0;
  if (key == "alt" || key == "type") {
    const bool alt = key == "alt";
    pushOptionEntry(alt ? UndoKind::alt : UndoKind::type, instance, alt ? o->alt : o->_type);
    (alt ? o->alt : o->_type) = position;
    // Only alt has a remembered default here; a new type is kept on the object alone.
    if (alt) b->altDefault = position;
    // The object's look follows the new entry. If the entry is shorter than expected or holds
    // something other than numbers, element's result fails the test and the old sprite or image
    // stays.
    const Value entry = element(list, position);
    const double first = alt ? 1 : 3;
    if (element(entry, first).isNumber()) o->sprite_index = element(entry, first).asReal();
    if (element(entry, first + 1).isNumber()) o->image_index = element(entry, first + 1).asReal();
  } else {
    pushOptionEntry(UndoKind::number, instance, o->number);
    // The count itself is stored, not its position, so the + 2 from the list layout is applied
    // again when reading it.
    o->number = element(list, position + 2);
    b->numberDefault = o->number;
  }
  clickSound();
}

void objectOptionsHandleSlider(double x, double y, const std::string& key, double instance, double index) {
  objBuilderPlacedObject* o = placed(instance);
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!o || !b || o->propertiesMap == -4) return;
  // Member pointers let one body serve five options: each row ties a key to its undo kind, the
  // object's field and the builder's default.
  struct Slider {
    const char* key;
    UndoKind kind;
    Value objBuilderPlacedObject::*variable;
    Value objBuilderGlobal::*remembered;
  };
  static constexpr Slider kSliders[] = {
      {"duration", UndoKind::duration, &objBuilderPlacedObject::duration, &objBuilderGlobal::durationDefault},
      {"waitTime", UndoKind::waitTime, &objBuilderPlacedObject::waitTime, &objBuilderGlobal::waitTimeDefault},
      {"frequency", UndoKind::frequency, &objBuilderPlacedObject::frequency,
       &objBuilderGlobal::frequencyDefault},
      {"timeOffset", UndoKind::timeOffset, &objBuilderPlacedObject::timeOffset,
       &objBuilderGlobal::timeOffsetDefault},
      {"distance", UndoKind::distance, &objBuilderPlacedObject::distance, &objBuilderGlobal::distanceDefault},
  };
  const Slider* s = nullptr;
  for (const Slider& c : kSliders)
    if (key == c.key) s = &c;
  if (!s) return;
  Value& variable = o->*(s->variable);
  SliderValues values;
  const bool builtOffsets =
      key == "timeOffset" && o->category == 2 && (o->categorySelection == 6 || o->categorySelection == 27);
  if (builtOffsets) {
    // The offsets below the frequency, counted rather than listed.
    const double f = o->frequency.isNumber() ? o->frequency.asReal() : 0;
    // Rounding up keeps the offsets strictly below the frequency: 250 gives three (0, 100, 200),
    // and 300 gives the same three because 300 itself is excluded. A frequency that is missing,
    // infinite, zero or negative gives none.
    values.built = std::isfinite(f) && f > 0 ? std::ceil(f / 100) : 0;
    // No offsets at all leave the offset as it is.
    const double last = 100 * (values.built - 1);
    // Lowering the frequency can leave the offset too high. With frequency 250, an offset of 400
    // is pulled down to 200, as part of drawing and without an undo entry. The test on built
    // matters because last would be -100 for an empty list.
    if (values.built > 0 && variable.isNumber() && variable.asReal() > last) variable = last;
  } else if (recordHas(o->propertiesMap, key.c_str())) {
    values.array = recordValue(o->propertiesMap, key.c_str());
  }
  // A copy from before any dragging in this call. It serves as the old value for undo and as the
  // text shown, so the label follows a move one call later.
  const Value value = variable;
  const double n = values.size();
  // A value the list does not contain hides the slider and is left untouched, since the write at
  // the end is not reached.
  const double at = n > 0 && !holdsNothing(value) ? values.indexOf(value) : -1;
  if (at < 0) return;

  const double left = x - 55, top = y + 55;
  gm::draw_set_colour(std::trunc(b->assetIconCol));
  gm::draw_set_alpha(b->assetIconAlpha);
  gm::draw_rectangle(left, top, left + 109, top + 4, false);
  // One value has no span to spread over: its knob stays at the left end.
  const double step = n > 1 ? 110 / (n - 1) : 0;
  const double knobX = gm::round(left + at * step);
  const double knobLeft = knobX - gm::sprite_get_xoffset(kKnobSprite);
  const bool hovered = mouseInsideSection(knobLeft, top - gm::sprite_get_height(kKnobSprite),
                                          knobLeft + gm::sprite_get_width(kKnobSprite) - 1, top - 1);
  // While dragging, the knob stays highlighted even if the pointer has left it.
  const bool active = b->draggingObjectOptionsSliderIndex == index || hovered;
  gm::draw_sprite_ext(kKnobSprite, 0, knobX, top, 1, 1, 0,
                      active ? b->assetIconSelectedColDark : b->assetIconCol, 1);
  if (hovered && pressed()) {
    // The entry is made once, when the drag starts, so undo returns to the value before the whole
    // drag and not to each step. -4 means that no slider is being dragged.
    if (b->draggingObjectOptionsSliderIndex == -4) pushOptionEntry(s->kind, instance, value);
    b->draggingObjectOptionsSliderIndex = index;
  }
  double chosen = at;
  if (b->draggingObjectOptionsSliderIndex == index) {
    // The pointer's distance from the left end is turned into the nearest position. With a step of
    // 27.5, 60 pixels is 2.18 and gives 2; the clamp holds the knob at an end when the pointer
    // goes past it.
    chosen = step > 0 ? gm::clamp(gm::round((gm::mouse_x() - left) / step), 0, n - 1) : 0;
    if (chosen != at) playSFX(kSliderSound);
    // The drag ends after the position was computed, so the pointer's place at release still
    // counts.
    if (!gm::mouse_check_button(gm::mb_left)) b->draggingObjectOptionsSliderIndex = -4;
  }
  std::string text = gm::string(value);
  if (key != "distance") text += " " + getTranslation("milliseconds");
  gm::draw_set_colour(kWhite);
  gm::draw_set_alpha(1);
  gm::draw_set_halign(gm::fa_center);
  gm::draw_set_valign(gm::fa_top);
  drawTextCustom(left + 55, top + 5 + 4, text);
  gm::draw_set_halign(gm::fa_left);
  // This runs on each call that gets this far, moved or not. Showing a slider therefore makes the
  // object's value the builder's default too.
  variable = values.at(chosen);
  b->*(s->remembered) = variable;
}

namespace {

// The horizontal and vertical direction widgets: -1 on the left, 1 on the
// right, and random between them when the record and the object allow it.
void handleLineDirection(bool vertical, double x, double y, const std::string& key, double instance) {
  objBuilderPlacedObject* o = placed(instance);
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!o || !b || key != (vertical ? "verDirection" : "horDirection")) return;
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);
  Value& variable = vertical ? o->verDirection : o->horDirection;
  if (holdsNothing(variable)) return;
  const double current = variable.asReal();
  const char* randomKey = vertical ? "verDirectionAllowRandom" : "horDirectionAllowRandom";
  const Value& allow = vertical ? o->verDirectionAllowRandom : o->horDirectionAllowRandom;
  // Random needs both the record's key and a true flag on the object; one without the other leaves
  // out the middle button.
  const bool random = recordHas(record, randomKey) && allow.truthy();
  const double sprite = vertical ? kVerArrowSprite : kOptionArrowSprite;
  const double W = gm::sprite_get_width(sprite), H = gm::sprite_get_height(sprite);
  const double Yo = gm::sprite_get_yoffset(sprite);
  const double Wr = gm::sprite_get_width(kRandomSprite), Xr = gm::sprite_get_xoffset(kRandomSprite);
  const double Yr = gm::sprite_get_yoffset(kRandomSprite);
  // h makes room for half the random button and a for half of a vertical arrow, which is placed by
  // its middle. With a random sprite 20 wide and an arrow 16 wide, vertical arrows sit 22 pixels
  // from x, or 12 without random.
  const double h = random ? half(Wr) : 0, a = vertical ? half(W) : 0;
  const double rightX = x + h + 4 + a, leftX = x - h - 4 - a;
  const double y0 = y + textLine() + Yo + 5;
  // Frame 1 marks the button whose value equals the current one, and frame 0 the others.
  const auto frame = [&](double v) { return std::abs(current - v) <= gm::kEpsilon ? 1 : 0; };
  gm::draw_sprite(sprite, frame(1), rightX, y0);
  // Flipping turns the sprite over its origin, so the vertical left arrow is drawn H lower to
  // bring it back to the height of its partner. The horizontal one is mirrored sideways and needs
  // no shift.
  if (vertical)
    gm::draw_sprite_ext(sprite, frame(-1), leftX, y0 + H, 1, -1, 0, kWhite, 1);
  else
    gm::draw_sprite_ext(sprite, frame(-1), leftX, y0, -1, 1, 0, kWhite, 1);
  if (random) gm::draw_sprite(kRandomSprite, frame(0), x, vertical ? y0 + Yr : y0);
  const double top = y0 - Yo, bottom = top + H - 1;
  const Rect minus =
      vertical ? Rect{leftX - a, top, leftX + a, bottom} : Rect{leftX - W + 1, top, leftX, bottom};
  const Rect plus =
      vertical ? Rect{rightX - a, top, rightX + a, bottom} : Rect{rightX, top, rightX + W - 1, bottom};
  // Without the random button its rectangle lies far outside the view, so the tests below need no
  // extra case.
  const Rect randomRect =
      random ? Rect{x - Xr, top, x - Xr + Wr, bottom} : Rect{-10000, -10000, -10000, -10000};
  if (!pressed()) return;
  // -4 stands for no button hit, because -1, 0 and 1 are all values that can be chosen.
  double chosen = -4;
  if (minus.hot())
    chosen = -1;
  else if (plus.hot())
    chosen = 1;
  else if (randomRect.hot())
    chosen = 0;
  if (chosen == -4) return;
  chooseDirection(vertical ? UndoKind::verDirection : UndoKind::horDirection, instance, variable,
                  vertical ? b->verDirectionDefault : b->horDirectionDefault, chosen);
}

// The four- and eight-direction widgets: arrows around a centre, the
// diagonals only in the eight.
void handleCrossDirection(bool eight, double x, double y, const std::string& key, double instance) {
  objBuilderPlacedObject* o = placed(instance);
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!o || !b || key != (eight ? "eightDirections" : "fourDirections")) return;
  Value& variable = eight ? o->eightDirections : o->fourDirections;
  if (holdsNothing(variable)) return;
  const double current = variable.asReal();
  const double w = gm::sprite_get_width(kOptionArrowSprite), h = half(w);
  // s is the side of the square on which the straight arrows sit. An arrow 16 wide gives 42 for
  // the eight and 10 for the four, so the eight leave space for the diagonals.
  const double s = eight ? w + 26 : w - 6;
  const double cx = x, cy = y + (eight ? 72 : 64);
  const double left = cx - half(s), right = left + s, top = cy - half(s), bottom = top + s;
  // The diagonals lie slightly inside the corners of that square: with an arrow 16 wide, left is
  // cx - 21 and dLeft is cx - 17.
  const double dLeft = left - h + 12, dRight = right + h - 12, dTop = top - h + 12, dBottom = bottom + h - 12;
  // These bound the strip, one arrow wide, through the centre: the column for the upper and lower
  // arrows and the band for the left and right ones.
  const double colLeft = cx - h, colRight = cx - h + w - 1, bandTop = cy - h, bandBottom = cy - h + w - 1;
  struct Arrow {
    // angle is both what is compared with the current value and what is written to the object on a
    // press. plain marks arrows that are drawn without scaling or rotation.
    double angle, sprite, x, y, xscale, yscale, rotation;
    bool plain;
    Rect area;
  };
  const double A = kOptionArrowSprite, D = kDiagonalArrowSprite;
  // The four straight arrows must come first: the four-direction widget uses just the first four
  // entries, and kDrawOrder refers to the entries by position.
  const Arrow arrows[] = {
      {180, A, left, cy, -1, 1, 0, false, {left - w + 1, bandTop, left, bandBottom}},
      {0, A, right, cy, 1, 1, 0, true, {right, bandTop, right + w - 1, bandBottom}},
      {90, A, cx, top, 1, 1, 90, false, {colLeft, top - w + 1, colRight, top}},
      // Drawn a pixel right of the column; its area stays on it.
      {270, A, cx + 1, bottom, 1, 1, 270, false, {colLeft, bottom, colRight, bottom + w - 1}},
      {135, D, dLeft, dTop, -1, 1, 0, false, {dLeft - h + 1, dTop - h + 1, dLeft + h - 1, dTop + h - 1}},
      {45, D, dRight, dTop, 1, 1, 0, true, {dRight - h + 1, dTop - h + 1, dRight + h - 1, dTop + h - 1}},
      {225,
       D,
       dLeft,
       dBottom,
       -1,
       -1,
       0,
       false,
       {dLeft - h + 1, dBottom - h + 1, dLeft + h - 1, dBottom + h - 1}},
      {315,
       D,
       dRight,
       dBottom,
       1,
       -1,
       0,
       false,
       {dRight - h + 1, dBottom - h + 1, dRight + h - 1, dBottom + h - 1}},
  };
  const std::size_t count = eight ? 8 : 4;
  // Drawn in the order 180, 0, 90, 270, then 45, 135, 225, 315.
  static constexpr std::size_t kDrawOrder[] = {0, 1, 2, 3, 5, 4, 6, 7};
  for (std::size_t i = 0; i < count; ++i) {
    const Arrow& r = arrows[kDrawOrder[i]];
    const double frame = std::abs(current - r.angle) <= gm::kEpsilon ? 1 : 0;
    if (r.plain)
      gm::draw_sprite(r.sprite, frame, r.x, r.y);
    else
      gm::draw_sprite_ext(r.sprite, frame, r.x, r.y, r.xscale, r.yscale, r.rotation, kWhite, 1);
  }
  if (!pressed()) return;
  // Areas are tested in table order, not drawing order, and the return limits a press to one
  // direction and one undo entry.
  for (std::size_t i = 0; i < count; ++i)
    if (arrows[i].area.hot()) {
      chooseDirection(eight ? UndoKind::eightDirections : UndoKind::fourDirections, instance, variable,
                      eight ? b->eightDirectionsDefault : b->fourDirectionsDefault, arrows[i].angle);
      return;
    }
}

}  // namespace

// These four wrappers fix the flag of the shared functions, giving each widget the plain x, y,
// key, instance signature used in the handler table.
void objectOptionsHandleHorDirection(double x, double y, const std::string& key, double instance) {
  handleLineDirection(false, x, y, key, instance);
}
void objectOptionsHandleVerDirection(double x, double y, const std::string& key, double instance) {
  handleLineDirection(true, x, y, key, instance);
}
void objectOptionsHandleFourDirections(double x, double y, const std::string& key, double instance) {
  handleCrossDirection(false, x, y, key, instance);
}
void objectOptionsHandleEightDirections(double x, double y, const std::string& key, double instance) {
  handleCrossDirection(true, x, y, key, instance);
}

void objectOptionsHandleSpeed(double x, double y, const std::string& key, double instance) {
  objBuilderPlacedObject* o = placed(instance);
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!o || !b || (key != "speed" && key != "rotationSpeed")) return;
  const bool rotation = key == "rotationSpeed";
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);
  const Value list = recordValue(record, rotation ? "rotationSpeedValues" : "speedValues");
  // Five numbers: slow, middle, fast, lowest, highest; another list shows nothing.
  double preset[5];
  for (int i = 0; i < 5; ++i) {
    const Value e = element(list, i);
    if (!e.isNumber()) return;
    preset[i] = e.asReal();
  }
  Value& variable = rotation ? o->rotationSpeed : o->_speed;
  Value& remembered = rotation ? b->rotationSpeedDefault : b->speedDefault;
  const UndoKind kind = rotation ? UndoKind::rotationSpeed : UndoKind::_speed;
  if (!variable.isNumber()) return;
  const DrawColourGuard kept;
  gm::draw_set_colour(kWhite);
  gm::draw_set_alpha(1);
  // v is the speed at the start of the call. The bar may change the field below, but the number
  // and the arrows still work from v until the next call.
  const double v = variable.asReal();
  const auto atMost = [](double a, double b) { return a <= b + gm::kEpsilon; };
  // Sorts any speed into one of three levels. With presets 2, 4 and 6, a speed of 2 or less is
  // level 1, 3 and 5 are level 2, and 6 or more is level 3.
  const int index = atMost(v, preset[0]) ? 1 : atMost(preset[2], v) ? 3 : 2;
  const double L = x - 41, R = L + 41;
  const double T = y + gm::sprite_get_yoffset(kSpeedBarSprite) + 17;
  const double B = T + gm::sprite_get_height(kSpeedBarSprite) - 1;
  const double ty = T + gm::sprite_get_yoffset(kSpeedBarSprite);
  const double bx = L + gm::sprite_get_xoffset(kSpeedBarSprite);
  // The bar is three pieces 10 pixels apart, and the level picks their frames: 0, 2, 4 for slow,
  // 0, 1, 4 for middle and 0, 1, 3 for fast.
  gm::draw_sprite(kSpeedBarSprite, 0, bx, ty);
  gm::draw_sprite(kSpeedBarSprite, index >= 2 ? 1 : 2, bx + 10, ty);
  gm::draw_sprite(kSpeedBarSprite, index == 3 ? 3 : 4, bx + 20, ty);
  // This asks whether the button is held, not just pressed, so the pointer can sweep along the
  // bar. The first third ends at L + 14 and the second at L + 28.
  if (mouseInsideSection(L, T, R, B) && gm::mouse_check_button(gm::mb_left)) {
    const double mx = gm::mouse_x();
    const int chosen = mx <= L + 14 ? 1 : mx <= L + 28 ? 2 : 3;
    const Value previous = variable;
    variable = preset[chosen - 1];
    remembered = variable;
    // The block runs on every frame of a hold, so the entry and the sound are tied to a real
    // change. previous is needed because the field has already been overwritten.
    if (!(variable == previous)) {
      pushOptionEntry(kind, instance, previous);
      playSFX(kSliderSound);
    }
  }
  const double tx = x + 30;
  gm::draw_set_font(textState.font);
  gm::draw_set_halign(gm::fa_center);
  gm::draw_set_valign(gm::fa_middle);
  drawTextCustom(tx, ty, gm::string(v));
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  const double lowest = preset[3], highest = preset[4];
  const double colLeft = tx - gm::sprite_get_xoffset(kSpeedArrowSprite);
  const double colRight = colLeft + gm::sprite_get_width(kSpeedArrowSprite) - 1;
  const double ah = gm::sprite_get_height(kSpeedArrowSprite);
  // An arrow disappears once its limit is reached, and a hidden arrow cannot be lit or pressed.
  const bool canRise = v<highest - gm::kEpsilon, canFall = v> lowest + gm::kEpsilon;
  const bool upLit = canRise && mouseInsideSection(colLeft, ty - 10 - ah + 1, colRight, ty - 10);
  const bool downLit = canFall && mouseInsideSection(colLeft, ty + 10, colRight, ty + 10 + ah - 1);
  if (canRise) gm::draw_sprite_ext(kSpeedArrowSprite, upLit ? 1 : 0, tx, ty - 10, 1, -1, 0, kWhite, 1);
  if (canFall) gm::draw_sprite(kSpeedArrowSprite, downLit ? 1 : 0, tx, ty + 10);
  if (!pressed()) return;
  // Steps are of one but stop at the limits: from 9.5 with a highest speed of 10, the next value
  // is 10 and not 10.5.
  double next = v;
  if (upLit)
    next = std::min(v + 1, highest);
  else if (downLit)
    next = std::max(v - 1, lowest);
  // Only a lit arrow steps: else a press on the bar would be undone here
  // in its own frame, with an undo entry of its own.
  if (!upLit && !downLit) return;
  clickSound();
  if (!(Value(next) == variable)) {
    pushOptionEntry(kind, instance, variable);
    variable = next;
    remembered = next;
  }
}

void objectOptionsHandleClockwise(double x, double y, const std::string& key, double instance) {
  objBuilderPlacedObject* o = placed(instance);
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!o || !b || key != "clockwise" || holdsNothing(o->clockwise)) return;
  double value = o->clockwise.asReal();
  // The object's own record is preferred; one without it (-4) falls back to the record of its
  // category and selection.
  const double record =
      o->propertiesMap != -4 ? o->propertiesMap : getAssetPropertiesMap(o->category, o->categorySelection);
  const bool zeroAllowed =
      recordHas(record, "clockwise") && element(recordValue(record, "clockwise"), 1).truthy();
  // The choices are 1 and 2, joined by 0 when the second element of the record's clockwise entry
  // is true.
  const double low = zeroAllowed ? 0 : 1;
  const double cy = y + textLine() + gm::sprite_get_yoffset(kSwitchSprite) + 5;
  const double g = half(gm::sprite_get_width(kRotationSprite)) + 8;
  const double leftX = x - g, rightX = x + g;
  const double wA = gm::sprite_get_width(kArrowSprite), hA = gm::sprite_get_height(kArrowSprite);
  const double top = cy - gm::sprite_get_yoffset(kArrowSprite), bottom = top + hA - 1;
  // The value doubles as the frame number of the rotation sprite.
  gm::draw_sprite(kRotationSprite, value, x, cy);
  const bool overLeft = mouseInsideSection(leftX - wA + 1, top, leftX, bottom);
  const bool overRight = mouseInsideSection(rightX, top, rightX + wA - 1, bottom);
  gm::draw_sprite_ext(kArrowSprite, overLeft ? 1 : 0, leftX, cy, -1, 1, 0, kWhite, 1);
  gm::draw_sprite(kArrowSprite, overRight ? 1 : 0, rightX, cy);
  if (!pressed()) return;
  // Steps wrap within the allowed range. With low 1, going left from 1 gives 0 and becomes 2; with
  // low 0, going right from 2 gives 3 and becomes 0.
  if (overLeft) {
    value -= 1;
    if (value < low - gm::kEpsilon) value = 2;
  } else if (overRight) {
    value += 1;
    if (value > 2 + gm::kEpsilon) value = low;
  } else {
    return;
  }
  // The steps above changed a local copy, so the field still holds the old value for the entry.
  pushOptionEntry(UndoKind::clockwise, instance, o->clockwise);
  o->clockwise = value;
  b->clockwiseDefault = value;
  clickSound();
}

void objectOptionsHandleFourPlatforms(double x, double y, const std::string& key, double instance) {
  objBuilderPlacedObject* o = placed(instance);
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!o || !b || key != "fourPlatforms") return;
  // Four flags or nothing: any other shape shows the label alone.
  if (!o->fourPlatforms.isArray() || o->fourPlatforms.arrayLength() != 4) return;
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);
  const Value rotationDirection = recordValue(record, "fourPlatformsRotationDirection");
  // -1 means there is no rotation button. It comes from a record that does not ask for one, or
  // from an object whose clockwise is itself -1.
  const Value rot = rotationDirection.isNumber() && rotationDirection.asReal() > 0 ? o->clockwise : Value(-1);
  const bool button = !equals(rot, -1);
  const double w = gm::sprite_get_width(kPlatformSprite), hgt = gm::sprite_get_height(kPlatformSprite);
  const double s = w + 16;
  // With a rotation button the platforms move 21 pixels left, making room for the button at x +
  // 43.
  const double cx = button ? x - 21 : x, cy = y + 64;
  const double left = cx - half(s), right = left + s, top = cy - half(s), bottom = top + s;
  // Half sizes for the pressable area around a platform's centre. A sprite 20 by 10 gives 10 and
  // 6, so the area covers 19 columns and 11 rows.
  const double hw = std::ceil(w / 2), hh = std::ceil(hgt / 2) + 1;
  const auto area = [&](double c, double r) { return Rect{c - hw + 1, r - hh + 1, c + hw - 1, r + hh - 1}; };
  struct Toggle {
    double x, y;
    Rect area;
  };
  // Right, top, left, bottom; the bottom one drawn a pixel right of its area's column.
  const Toggle toggles[] = {{right, cy, area(right, cy)},
                            {cx, top, area(cx, top)},
                            {left, cy, area(left, cy)},
                            {cx + 1, bottom, area(cx, bottom)}};
  for (std::size_t i = 0; i < 4; ++i)
    gm::draw_sprite(kPlatformSprite, o->fourPlatforms.at(i).truthy() ? 0 : 1, toggles[i].x, toggles[i].y);
  // Read once and used for both the platforms and the rotation button.
  const bool press = pressed();
  for (std::size_t i = 0; press && i < 4; ++i) {
    if (!toggles[i].area.hot()) continue;
    clickSound();
    // The undo entry gets an array of its own, built element by element, so it does not depend on
    // the array held by the object.
    std::vector<Value> before;
    for (std::size_t j = 0; j < 4; ++j) before.push_back(o->fourPlatforms.at(j));
    pushOptionEntry(UndoKind::fourPlatforms, instance, Value::array(std::move(before)));
    // The new state is also a fresh array: the flag at i is inverted to 0 or 1 and the other three
    // are carried over unchanged.
    std::vector<Value> flags;
    for (std::size_t j = 0; j < 4; ++j)
      flags.push_back(j == i ? Value(o->fourPlatforms.at(j).truthy() ? 0.0 : 1.0) : o->fourPlatforms.at(j));
    o->fourPlatforms = Value::array(std::move(flags));
    break;
  }
  if (!button) return;
  const double rx = x + 43;
  const double bl = rx - gm::sprite_get_xoffset(kRotationSprite),
               bt = cy - gm::sprite_get_yoffset(kRotationSprite);
  const bool over = mouseInsideSection(bl, bt, bl + gm::sprite_get_width(kRotationSprite) - 1,
                                       bt + gm::sprite_get_height(kRotationSprite) - 1);
  gm::draw_sprite_ext(kRotationSprite, rot.isNumber() ? rot.asReal() : 0, rx, cy, 1, 1, 0,
                      over ? b->grayCol : kWhite, 1);
  if (!over || !press) return;
  pushOptionEntry(UndoKind::clockwise, instance, o->clockwise);
  clickSound();
  // The button switches between 1 and 2. Any other value, 0 included, goes to 2, so 0 cannot be
  // reached from here.
  const double next = equals(rot, 2) ? 1 : 2;
  o->clockwise = next;
  b->clockwiseDefault = next;
}

OptionWidgets optionWidgetHandlers() {
  // The handlers are matched to the fields of OptionWidgets by position. All but the slider share
  // one signature, so two swapped names would still compile and send keys to the wrong widget.
  return {objectOptionsHandleSwitch,         objectOptionsHandleButton,
          objectOptionsHandleArrowSelection, objectOptionsHandleSlider,
          objectOptionsHandleHorDirection,   objectOptionsHandleVerDirection,
          objectOptionsHandleFourDirections, objectOptionsHandleEightDirections,
          objectOptionsHandleSpeed,          objectOptionsHandleClockwise,
          objectOptionsHandleFourPlatforms};
}

}  // namespace morvick
