// The object options window: one row per option that the selected object's
// record offers, in a framed window that grows open beside the object and
// hands each row to its option widget.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/object_options.h"
#include "editor/builder/option_widgets.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/basic_mode_options.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {

namespace {

constexpr double kWhite = 16777215;
constexpr double kEdgeTopSprite = 28, kEdgeSideSprite = 29, kCornerSprite = 30, kPointerSprite = 31;
constexpr double kSwitchSprite = 34;
// The size rounding in builderHandleObjectOptionsWindow writes 16 and 8 as plain numbers that
// match kPaddingHor and kFrameStep, so a change here has to be carried over there.
constexpr double kPaddingVer = 16, kOptionSpacing = 32, kPaddingHor = 16, kFrameStep = 8;

// The key is looked up in the record and passed on to the widget, while the widget text picks the
// handler in callWidget.
struct OptionRow {
  std::string key, label, widget;
};

// Every option the window can show, in the order the rows stand.
std::vector<OptionRow> allOptions() {
  struct Entry {
    const char *key, *label, *widget;
  };
  // A widget name here must match one of callWidget's branches exactly; with an unknown name the
  // row still gets its label but calls nothing.
  static constexpr Entry kTable[] = {
      {"alwaysSpawn", "alwaysSpawn", "switch"},
      {"horDirection", "direction", "horDirection"},
      {"verDirection", "direction", "verDirection"},
      {"fourDirections", "direction", "fourDirections"},
      {"eightDirections", "direction", "eightDirections"},
      {"anchorPointType", "destination", "button"},
      {"speed", "speed", "speed"},
      {"rotationSpeed", "rotationSpeed", "speed"},
      {"alt", "typeLowercase", "arrowSelection"},
      {"type", "typeLowercase", "arrowSelection"},
      {"duration", "duration", "slider"},
      {"waitTime", "waitTime", "slider"},
      {"frequency", "frequency", "slider"},
      {"timeOffset", "timeOffset", "slider"},
      {"distance", "distance", "slider"},
      {"number", nullptr, "arrowSelection"},
      {"clockwise", "rotatingDirection", "clockwise"},
      {"fourPlatforms", "platforms", "fourPlatforms"},
      {"bonusTeleporter", "mayBecomeBonusTeleporter", "switch"},
  };
  std::vector<OptionRow> rows;
  for (const Entry& e : kTable)
    // The count's label is the record's own; the row's is never shown.
    rows.push_back({e.key, e.label ? getTranslation(e.label) : "placeholder", e.widget});
  return rows;
}

// Element 0 of an array value as a text; "" for any other shape.
std::string firstText(const gm::Value& v) {
  if (!v.isArray() || v.arrayLength() == 0 || !v.at(std::size_t{0}).isString()) return "";
  return v.at(std::size_t{0}).asString();
}

// Measuring and drawing both take the text from here, so the window is as wide as the label it
// shows. A "number" value of ["coins", "two", "three"] gives "coins".
std::string rowLabel(const OptionRow& row, double record) {
  return row.key == "number" ? firstText(recordValue(record, "number")) : row.label;
}

void callWidget(const OptionRow& row, double x, double y, double instance, double index) {
  const OptionWidgets& w = optionWidgets;
  const std::string& k = row.widget;
  if (k == "switch")
    w.objectOptionsHandleSwitch(x, y, row.key, instance);
  else if (k == "button")
    w.objectOptionsHandleButton(x, y, row.key, instance);
  else if (k == "arrowSelection")
    w.objectOptionsHandleArrowSelection(x, y, row.key, instance);
  else if (k == "slider")
    w.objectOptionsHandleSlider(x, y, row.key, instance, index);
  else if (k == "horDirection")
    w.objectOptionsHandleHorDirection(x, y, row.key, instance);
  else if (k == "verDirection")
    w.objectOptionsHandleVerDirection(x, y, row.key, instance);
  else if (k == "fourDirections")
    w.objectOptionsHandleFourDirections(x, y, row.key, instance);
  else if (k == "eightDirections")
    w.objectOptionsHandleEightDirections(x, y, row.key, instance);
  else if (k == "speed")
    w.objectOptionsHandleSpeed(x, y, row.key, instance);
  else if (k == "clockwise")
    w.objectOptionsHandleClockwise(x, y, row.key, instance);
  else if (k == "fourPlatforms")
    w.objectOptionsHandleFourPlatforms(x, y, row.key, instance);
}

}  // namespace

// Handles one frame and returns whether the mouse is over the window as drawn now. The size
// reached so far is kept in the builder between calls, so a second call in one frame would make
// the window grow twice.
bool builderHandleObjectOptionsWindow() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b || (!builderSession.canUseEditor && !b->tutorialCanSelectPlacedShieldFace)) return false;
  auto* o = gm::instance<objBuilderPlacedObject>(b->selectedObjectID);
  if (!o) return false;
  const double savedColour = gm::draw_get_colour(), savedAlpha = gm::draw_get_alpha();
  // Colour and alpha are put back on the exits below; the font set further down is not.
  const auto restore = [&] {
    gm::draw_set_colour(std::trunc(savedColour));
    gm::draw_set_alpha(savedAlpha);
  };
  gm::draw_set_colour(kWhite);
  gm::draw_set_alpha(1);
  // Must come before any measuring, because string_width and string_height use the current font.
  gm::draw_set_font(textState.font);

  // The rows the record offers; the object's own values play no part.
  const double record = getAssetPropertiesMap(o->category, o->categorySelection);
  const bool advanced = editorSettings.advancedMode > 0.5;
  const bool bonus = isBonusChunk();
  std::vector<OptionRow> shown;
  std::vector<double> heights;
  double maxRowWidth = -1;
  const double lineHeight = gm::string_height("A") + gm::sprite_get_height(kSwitchSprite);
  // The rows are built anew on each call, so those that pass the filters can be moved into shown.
  for (OptionRow& row : allOptions()) {
    const char* k = row.key.c_str();
    // The row is dropped only if the blocking key is present and truthy; a record holding it as 0
    // keeps the row.
    if (row.key == "horDirection" && recordHas(record, "horDirectionCannotChange") &&
        recordValue(record, "horDirectionCannotChange").truthy())
      continue;
    // Presence counts, not the value: a record with "alt" set to 0 still gets its row.
    if (!recordHas(record, k)) continue;
    if (!advanced && !gm::ds_map_exists(assetCatalogue.basicModeAllowedOptions, k)) continue;
    if (row.key == "bonusTeleporter" && bonus) continue;
    double rowWidth = gm::string_width(rowLabel(row, record));
    double height = lineHeight;
    if (row.key == "alt" || row.key == "fourPlatforms") {
      rowWidth += 32;
    } else if (row.key == "type") {
      const gm::Value types = recordValue(record, "type");
      // Each type is itself an array with its name first. With a label 40 wide and names 20 and 90
      // wide, the row becomes max(40, 52, 122) = 122. A value that is not an array leaves the
      // label's width.
      for (std::size_t i = 0; types.isArray() && i < types.arrayLength(); ++i)
        rowWidth = std::max(rowWidth, gm::string_width(firstText(types.at(i))) + 32);
    } else if (row.widget == "slider") {
      rowWidth = std::max(rowWidth, 120.0);
    }
    maxRowWidth = std::max(maxRowWidth, rowWidth);
    // With a line height of 31, a slider row is 63 high, a four-way or platforms row 79, an
    // eight-way row 95 and the others 31.
    if (row.widget == "slider")
      height += 32;
    else if (row.widget == "fourDirections" || row.widget == "fourPlatforms")
      height += 48;
    else if (row.widget == "eightDirections")
      height += 64;
    // heights and shown share their indexes, so both are filled together. The move comes last
    // because k points into row.key.
    heights.push_back(height);
    shown.push_back(std::move(row));
  }
  // Leaving before the growth step keeps the stored size as it was, and the sums below can count
  // on at least one row.
  if (shown.empty()) {
    restore();
    return false;
  }

  // The full size, and the size this frame on the way there.
  double rowsHeight = 0;
  for (double h : heights) rowsHeight += h;
  const double n = static_cast<double>(shown.size());
  // A widest row of 97 rounds up to 112, and 16 of padding on both sides makes 144.
  const double targetWidth = std::ceil(maxRowWidth / kPaddingHor) * kPaddingHor + 2 * kPaddingHor;
  // Two rows of 31 and 79 give 32 + 110 + 32 = 174, rounded up to 176, plus 16 for the frame: 192.
  const double targetHeight =
      std::ceil((2 * kPaddingVer + rowsHeight + kOptionSpacing * (n - 1)) / kFrameStep) * kFrameStep +
      2 * kFrameStep;
  const double growthWidth = targetWidth * 0.1;
  // The ratio makes this a tenth of the target height, so both sides need the same share of
  // frames. For 144 x 192 the steps are 14.4 and 19.2.
  const double growthHeight = growthWidth * (targetHeight / targetWidth);
  // The minimum also cuts a stored size that is larger than the present target straight down to
  // it.
  b->objectOptionsWindowWidth = std::min(b->objectOptionsWindowWidth + growthWidth, targetWidth);
  b->objectOptionsWindowHeight = std::min(b->objectOptionsWindowHeight + growthHeight, targetHeight);
  // The frame is laid in whole steps. Both targets are multiples of these steps, so rounding up
  // can reach them early but never pass them: a stored height of 185.6 is drawn as 192.
  const double drawnWidth = std::ceil(b->objectOptionsWindowWidth / 16) * 16;
  const double drawnHeight = std::ceil(b->objectOptionsWindowHeight / 8) * 8;

  // Above the object with the pointer at its mask's centre, or below it
  // when the grown window would pass the chunk's top.
  const double pointerBelowOrigin =
      gm::sprite_get_height(kPointerSprite) - gm::sprite_get_yoffset(kPointerSprite);
  const double pointerX = gm::round(
      getXInBuilderSurface(o->x + o->maskOriginXOffset + o->maskWidth * assetCatalogue.tileWidth / 2));
  // Leaves 3 pixels between the pointer's foot and the mask's top. With a mask top at 304 and 16
  // pixels of pointer below its origin, this is 285, which is also the window's bottom edge.
  double pointerY = gm::round(getYInBuilderSurface(o->y + o->maskOriginYOffset) - pointerBelowOrigin - 3);
  const double windowLeft = pointerX - gm::round(drawnWidth / 2);
  double windowTop = pointerY - drawnHeight;
  const double windowRight = windowLeft + drawnWidth;
  double windowBottom = windowTop + drawnHeight;
  double pointerDirection = 1;
  // Tests the target height rather than the drawn one, so the window does not change sides while
  // it grows. A pointer at 192 with a target of 192 and the chunk's top at 0 still fits above.
  if (pointerY - targetHeight < getYInBuilderSurface(getChunkTop())) {
    pointerDirection = -1;
    // The pointer is flipped here and reaches upwards from its origin, so its height below the
    // origin is added instead of subtracted.
    pointerY = gm::round(
        getYInBuilderSurface(o->y + o->maskOriginYOffset + o->maskHeight * assetCatalogue.tileHeight) +
        pointerBelowOrigin + 3);
    windowTop = pointerY;
    windowBottom = windowTop + drawnHeight;
  }

  // The frame: pointer, edges, corners, then the fill inside.
  gm::draw_sprite_ext(kPointerSprite, 0, pointerX, pointerY, 1, pointerDirection, 0, kWhite, 1);
  const double sideHeight = gm::sprite_get_height(kEdgeSideSprite);
  // Four steps of 8 are left out for the corners: a height of 56 gets three pieces, and 32 or less
  // gets none.
  for (double i = 0; i < drawnHeight / 8 - 4; ++i) {
    const double y = windowBottom - 2 * sideHeight - (i + 1) * 8;
    gm::draw_sprite_ext(kEdgeSideSprite, 0, windowLeft, y, 1, 1, 0, kWhite, 1);
    gm::draw_sprite_ext(kEdgeSideSprite, 0, windowRight, y, -1, 1, 0, kWhite, 1);
  }
  const double topWidth = gm::sprite_get_width(kEdgeTopSprite);
  const double pointerLeft = pointerX - gm::sprite_get_xoffset(kPointerSprite);
  const double pointerRight = pointerLeft + gm::sprite_get_width(kPointerSprite);
  for (double i = 0; i < drawnWidth / 8 - 4; ++i) {
    const double x = windowLeft + topWidth + (i + 1) * 8;
    // The edge that carries the pointer leaves a gap for it.
    const bool nearPointer = x >= pointerLeft && x < pointerRight;
    // Direction 1 has the pointer on the bottom edge, so the top edge is drawn whole; with -1 it
    // is the other way round.
    if (pointerDirection == 1 || !nearPointer)
      gm::draw_sprite_ext(kEdgeTopSprite, 0, x, windowTop, 1, 1, 0, kWhite, 1);
    if (pointerDirection == -1 || !nearPointer)
      gm::draw_sprite_ext(kEdgeTopSprite, 0, x, windowBottom, 1, -1, 0, kWhite, 1);
  }
  gm::draw_sprite_ext(kCornerSprite, 0, windowLeft, windowTop, 1, 1, 0, kWhite, 1);
  gm::draw_sprite_ext(kCornerSprite, 0, windowRight, windowTop, -1, 1, 0, kWhite, 1);
  gm::draw_sprite_ext(kCornerSprite, 0, windowLeft, windowBottom, 1, -1, 0, kWhite, 1);
  gm::draw_sprite_ext(kCornerSprite, 0, windowRight, windowBottom, -1, -1, 0, kWhite, 1);
  const double s = kFrameStep, L = windowLeft, T = windowTop, R = windowRight, B = windowBottom;
  gm::draw_set_colour(std::trunc(b->assetMenuBGCol));
  gm::draw_set_alpha(b->assetMenuBGAlpha);
  // The three rectangles meet without overlapping, since a translucent fill would show darker or
  // denser where it was laid twice. draw_rectangle includes its end pixels, hence the -1: for a
  // window from 96 to 240 the strips cover 104 to 111, 224 to 231 and, between them, 112 to 223.
  gm::draw_rectangle(L + s, T + 2 * s, L + 2 * s - 1, B - 2 * s - 1, false);
  gm::draw_rectangle(R - 2 * s, T + 2 * s, R - s - 1, B - 2 * s - 1, false);
  gm::draw_rectangle(L + 2 * s, T + s, R - 2 * s - 1, B - s - 1, false);

  // The rows, once the window has grown to its full size.
  if (drawnWidth >= targetWidth && drawnHeight >= targetHeight) {
    const double x = gm::round(windowLeft + (windowRight - windowLeft) / 2);
    double offset = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const double y = windowTop + kPaddingVer + offset;
      // Set again for each row, because the alignment goes back to left before the widget is
      // called.
      gm::draw_set_halign(gm::fa_center);
      gm::draw_set_valign(gm::fa_top);
      gm::draw_set_colour(kWhite);
      gm::draw_set_alpha(1);
      drawTextCustom(x, y, rowLabel(shown[i], record));
      gm::draw_set_halign(gm::fa_left);
      // The index is the place among the rows shown, not in the full table, so it shifts when a
      // filter drops an earlier row.
      callWidget(shown[i], x, y, b->selectedObjectID, static_cast<double>(i));
      offset += heights[i] + kOptionSpacing;
    }
  }

  // Over the window, the placement cursor and asset selection stand still,
  // also while it grows.
  const bool inside = mouseInsideSection(windowLeft, windowTop, windowRight, windowBottom);
  // The flags are only lowered here, never raised, so they have to be set to true elsewhere before
  // each frame.
  if (inside) {
    b->canDrawSelectedAsset = false;
    b->canSelectAsset = false;
  }
  restore();
  return inside;
}

}  // namespace morvick
