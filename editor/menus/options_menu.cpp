// The options page: a record of headers and rows built once with its labels
// rendered, then drawn and driven every frame. Each row reads its value
// through its getter and hands a confirmed value to its setter.
#include <cmath>
#include <string>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/sound_data.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/surface_cache.h"
#include "editor/text/font_choice.h"
#include "editor/text/outlined_text.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using V = gm::Value;

constexpr double kWindowSprite = 830, kHeaderBarSprite = 857, kSectionHeaderSprite = 844;
constexpr double kMoveSound = 8, kSelectSound = 16, kChangeSound = 4;

// A choice index stepped round the row's choices; what is no number at all is
// the first choice, so that no text outside the row is ever read.
double wrapChoice(double value, double count) {
  // The negated comparison also catches a count that is not a number. An infinite value has to go
  // here too, because fmod would turn it into NaN and the result is used as an array position.
  if (!(count >= 1) || !std::isfinite(value)) return 0;
  // fmod keeps the sign of its first argument, so a step below zero needs the count added back:
  // with 3 choices, -1 becomes 2, while 3 becomes 0.
  value = std::fmod(std::floor(value), count);
  return value < 0 ? value + count : value;
}

// The sign is dropped first, so an offset of -1 counts as odd just as 1 does.
bool odd(double offset) { return std::fmod(std::fabs(offset), 2) != 0; }

// A row the page can show: label, kind 0 or 1, getter, setter, and for a
// choice row at least one choice text.
bool wellFormedRow(const V& row) {
  // The length is tested first, so the reads of elements 0 and 1 stay inside the array.
  if (row.arrayLength() < 4 || !row.at(std::size_t{0}).isString()) return false;
  const V& kind = row.at(std::size_t{1});
  if (kind == V(1)) return true;
  // Choice texts start at element 4, so a length of at least 5 keeps the choice count, length
  // minus 4, at 1 or more.
  return kind == V(0) && row.arrayLength() > 4;
}

// Reads element 1 without a length check, so it is for rows that have passed wellFormedRow, as
// every row stored in optionHeaderContent has.
bool isSwitch(const V& row) { return row.at(std::size_t{1}) == V(1); }

}  // namespace

// Replaces the whole record. Non-array items open a section, arrays become rows of the latest
// section, and every text is rendered under its own string, which is how menuHandleOptions later
// finds it. Selection returns to the first row.
void objMainMenu::createOptionsMenu(const gm::Value& recreateScript, const std::vector<gm::Value>& items) {
  freeSurfacesInMap(textSurfaces);
  freeSurfacesInMap(textSelectedSurfaces);
  gm::ds_list_clear(optionHeaders);
  // The inner lists are destroyed while the outer list still holds their ids; after the clear
  // below nothing would lead to them.
  for (double i = 0, n = gm::ds_list_size(optionHeaderContent); i < n; ++i)
    gm::ds_list_destroy(gm::ds_list_find_value(optionHeaderContent, i));
  gm::ds_list_clear(optionHeaderContent);
  optionCount = 0;
  selectedOption = 0;
  optionRecreateSurfacesScript = recreateScript;
  // menuHandleOptions compares this number with the one it started with, to learn that the lists
  // it is walking have been replaced.
  ++optionsMenuBuilds;

  const double width = outlinedTextOutlineWidth, quality = outlinedTextOutlineQuality;
  const auto save = [&](const V& texts, bool withSelected) {
    saveOutlinedTextSurfaces(texts, textSurfaces, width, quality, textState.font, outlinedTextCol,
                             outlinedTextOutlineCol);
    // Headers are drawn from textSurfaces alone, so only row labels and values need a second
    // rendering in the selected colour.
    if (withSelected)
      saveOutlinedTextSurfaces(texts, textSelectedSurfaces, width, quality, textState.font, selectedTextCol,
                               outlinedTextOutlineCol);
  };
  // Position of the current header, the same in optionHeaders and optionHeaderContent; -1 means
  // that no header has come yet.
  double section = -1;
  for (const V& item : items) {
    if (!item.isArray()) {
      section += 1;
      gm::ds_list_add(optionHeaders, item);
      gm::ds_list_add(optionHeaderContent, gm::ds_list_create());
      gm::ds_list_mark_as_list(optionHeaderContent, section);
      save(V::array({item}), false);
      continue;
    }
    // A row the page could not show, or one with no header to stand under,
    // is left out rather than read past its end.
    if (section < 0 || !wellFormedRow(item)) {
      gm::show_debug_message("Options menu: a row is left out: " + gm::string(item));
      continue;
    }
    save(V::array({item.at(std::size_t{0})}), true);
    V values = V::array();
    if (isSwitch(item)) {
      // A switch row carries no texts of its own. These must be the same translations that the
      // draw code looks up for its shown value.
      values.push(getTranslation("on"));
      values.push(getTranslation("off"));
    } else {
      for (std::size_t i = 4; i < item.arrayLength(); ++i) values.push(item.at(i));
    }
    save(values, true);
    gm::ds_list_add(gm::ds_list_find_value(optionHeaderContent, section).asReal(), item);
    optionCount += 1;
  }
  // From here on optionCount is the index of the last row, not a count: three rows give 2, and no
  // rows give -1.
  optionCount -= 1;
}

bool objMainMenu::menuSettingsMouseOnSetting(double labelX, double valueX, double rowTop, double rowHeight) {
  if (!usingMouse) return false;
  const double x1 = labelX + gm::sprite_get_width(kSectionHeaderSprite) * menuScale / 2 + 15;
  // The bottom edge stops one short of the next row's top. With a height of 40, a row at 100
  // reaches 139 and its neighbour starts at 140.
  return mouseInsideSection(x1, rowTop, valueX + 400, rowTop + rowHeight - 1);
}

// Draws the page and handles its input in one walk over the record. It has two modes: moving
// between rows, and choosing a value, where optionsMenuOptionOffset holds the steps taken from the
// stored value until they are confirmed.
void objMainMenu::menuHandleOptions() {
  menuHandleLargeWindowOld();
  // Kept for the restore at the end; the loops are left by break rather than return, so that
  // restore is always reached.
  const double colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(largeWindowTextAlpha);

  const double centreX = gm::round(builderView.viewX + builderView.builderViewWidth / 2),
               windowY = gm::round(largeWindowY);
  // The sprite is placed by its origin, so its scaled offset is taken from the centre to reach the
  // left edge. Labels later end at labelEdge and values begin 70 to its right.
  const double left =
      gm::round(centreX - (gm::sprite_get_xoffset(kWindowSprite) + largeWindowHorPadding) * menuScale);
  const double top = gm::round(windowY - gm::sprite_get_yoffset(kWindowSprite) * menuScale);
  const double headerX = left + 45, labelEdge = left + 530, valueX = labelEdge + 70;

  // Up and down are ignored while a value is being chosen, so the pending offset stays with its
  // row. Movement wraps at both ends: with last index 2, down from 2 gives 0 and up from 0 gives
  // 2.
  if (!optionsMenuSelectingOption) {
    if (gm::keyboard_check_pressed(gm::vk_down)) {
      playSFX(kMoveSound);
      selectedOption += 1;
      if (selectedOption > optionCount) selectedOption = 0;
    } else if (gm::keyboard_check_pressed(gm::vk_up)) {
      playSFX(kMoveSound);
      selectedOption -= 1;
      if (selectedOption < 0) selectedOption = optionCount;
    }
  }

  // A setter or a lost label may rebuild the record under the walk: its lists
  // are then gone, so the walk ends there and the new record shows next frame.
  const std::uint64_t build = optionsMenuBuilds;
  const auto rebuilt = [&] { return optionsMenuBuilds != build; };
  // Returns false when drawing caused a rebuild; the caller must then leave the walk before
  // touching the lists again.
  const auto drawText = [&](double map, const V& text, double x, double y) {
    const V recreate = optionRecreateSurfacesScript;  // the rebuild replaces the member
    drawSurfaceFromMapRecreateExt(map, text, x, y, 1, 1, 0, gm::c_white, largeWindowTextAlpha, recreate);
    return !rebuilt();
  };
  const bool left1 = gm::mouse_check_button_pressed(gm::mb_left);
  const bool right1 = gm::mouse_check_button_pressed(gm::mb_right);
  // The volume row is recognised by its label text, so it must be built from this same
  // translation.
  const V sfxLabel = getTranslation("settingsSFXVolume");

  // The counter runs on across sections and skips headers, which makes it comparable with
  // selectedOption.
  double y = top + 100, counter = 0;
  const double headerCount = gm::ds_list_size(optionHeaders);
  for (double h = 0; h < headerCount; ++h) {
    // Drawing the header does not advance y, so the bar shares its top with the first row of its
    // section.
    const double headerY = y;
    gm::draw_sprite_ext(kHeaderBarSprite, 0, headerX, headerY, 1, 1, 0, largeWindowOverlayColor,
                        optionHeaderAlpha * largeWindowTextAlpha);
    gm::draw_set_font(textState.font);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_middle);
    gm::draw_set_colour(outlinedTextCol);
    // Centred by the height of one fixed letter, so the position does not depend on the header's
    // own text.
    const double headerTextY =
        headerY + gm::round(gm::sprite_get_height(kHeaderBarSprite) / 2 - gm::string_height("A") / 2) - 2;
    const bool drawn =
        drawText(textSurfaces, gm::ds_list_find_value(optionHeaders, h), headerX + 5, headerTextY);
    gm::draw_set_valign(gm::fa_top);
    if (!drawn) break;

    const double rows = gm::ds_list_find_value(optionHeaderContent, h).asReal();
    const double rowCount = gm::ds_list_size(rows);
    bool stop = false;
    for (double j = 0; j < rowCount && !stop; ++j) {
      const V row = gm::ds_list_find_value(rows, j);  // held: a rebuild drops the list's copy
      const V label = row.at(std::size_t{0});
      // Read afresh for each row, since the row before may have started or ended the choosing.
      const bool choosing = optionsMenuSelectingOption;
      bool isSelected = V(selectedOption) == V(counter);
      const double rowY = y;

      const bool mouseOn = menuSettingsMouseOnSetting(headerX, valueX, rowY, distanceBetweenOptions);
      // While a value is being chosen, hovering over another row does not take the selection away.
      // The sound plays only on a change, not on every frame the mouse rests there.
      if (mouseOn && (!choosing || isSelected)) {
        if (V(selectedOption) != V(counter)) playSFX(kMoveSound);
        selectedOption = counter;
        isSelected = true;
      }

      // The highlight sits on the label while moving between rows and passes to the value while
      // choosing.
      const double labelMap = isSelected && !choosing ? textSelectedSurfaces : textSurfaces;
      const V labelSurface = gm::ds_map_find_value(labelMap, label);
      double labelWidth, labelHeight;
      // The label is right-aligned, so its width is needed before drawing. If its surface is gone,
      // the size is measured from the font instead.
      if (labelSurface.isNumber() && gm::surface_exists(labelSurface.asReal())) {
        labelHeight = gm::surface_get_height(labelSurface.asReal());
        labelWidth = gm::surface_get_width(labelSurface.asReal());
      } else {
        labelHeight = gm::string_height(label.asString());
        labelWidth = gm::string_width(label.asString());
      }
      const double labelY = gm::round(rowY + distanceBetweenOptions / 2 - labelHeight / 2);

      // j restarts in each section, so the first row under every header has the shaded band.
      if (std::fmod(j, 2) == 0) {
        gm::draw_set_colour(largeWindowOverlayColor);
        gm::draw_set_alpha(optionHeaderAlpha * largeWindowTextAlpha);
        gm::draw_rectangle(labelEdge - 260, rowY, labelEdge + 280, rowY + distanceBetweenOptions - 1, false);
        gm::draw_set_alpha(1);
        gm::draw_set_colour(gm::c_white);
      }
      if (!drawText(labelMap, label, labelEdge - labelWidth, labelY)) break;

      const bool kindSwitch = isSwitch(row);
      const double count = static_cast<double>(row.arrayLength()) - 4;
      const V got = gm::script_execute(row.at(std::size_t{2}));
      double value = 0;
      V shown;
      if (kindSwitch) {
        bool on = got.truthy();
        // Each step flips a switch, so only the parity counts: a stored on with offset 3 or -1
        // shows off.
        if (isSelected && odd(optionsMenuOptionOffset)) on = !on;
        value = on ? 1 : 0;
        shown = getTranslation(on ? "on" : "off");
      } else {
        value = got.isNumber() ? got.asReal() : 0;
        // Shows the pending choice: stored 2 with offset 2 among 3 choices is 4, wraps to 1, and
        // the text is read from element 5.
        if (isSelected) value += optionsMenuOptionOffset;
        value = wrapChoice(value, count);
        shown = row.at(4 + static_cast<std::size_t>(value));
      }
      const double valueMap = isSelected && choosing ? textSelectedSurfaces : textSurfaces;
      if (!drawText(valueMap, shown, valueX, labelY)) break;

      // Row input.
      const bool clicked = usingMouse && mouseOn && (left1 || right1);
      // A click on a row acts at once, without choosing mode: it selects, steps and confirms in
      // the same frame. Keys act only on the row being chosen.
      const bool active = (choosing && isSelected) || (clicked && !choosing);
      if (!active) {
        // Opening and confirming are in separate branches, so one press of Enter cannot do both.
        if (isSelected && gm::keyboard_check_pressed(gm::vk_enter)) {
          playSFX(kSelectSound);
          optionsMenuSelectingOption = true;
          optionsMenuOptionOffset = 0;
        }
      } else {
        // Holds only this frame's change. The value above already includes the earlier offset, so
        // adding the whole offset again would count those steps twice.
        double step = 0;
        bool changed = false;
        if (gm::keyboard_check_pressed(gm::vk_right) || (usingMouse && mouseOn && left1)) {
          changed = true;
          optionsMenuOptionOffset += 1;
          step = 1;
        } else if (gm::keyboard_check_pressed(gm::vk_left) || (usingMouse && mouseOn && right1)) {
          changed = true;
          optionsMenuOptionOffset -= 1;
          step = -1;
        }
        if (changed && label == sfxLabel) {
          // The candidate volume is heard before anything is applied.
          const double gain = wrapChoice(value + step, count) / 10 * musicState.sfxVolumeMultiplier;
          gm::show_debug_message(gain);
          playSFX(kChangeSound, 0, gain);
        } else if (changed) {
          playSFX(kChangeSound);
        }
        if (isSelected && (gm::keyboard_check_pressed(gm::vk_enter) || clicked)) {
          // A right step undone by a left one leaves 0 and the setter is not called. A full round
          // through the choices leaves a nonzero offset, so the setter then receives the value
          // already stored.
          if (optionsMenuOptionOffset != 0) {
            const double chosen =
                kindSwitch ? (odd(step) ? 1 - value : value) : wrapChoice(value + step, count);
            const V setter = row.at(std::size_t{3});
            gm::with(*this, [&](gm::Instance&) { gm::script_execute(setter, chosen); });
          }
          if (!usingMouse) playSFX(kSelectSound);
          optionsMenuSelectingOption = false;
          optionsMenuOptionOffset = 0;
          // The setter may have destroyed the list behind rows, and rowCount was read before that,
          // so the loop must not fetch another row.
          if (rebuilt()) stop = true;
        }
      }
      counter += 1;
      y += distanceBetweenOptions;
    }
    // Catches the exits of the row loop after a rebuild, since the header lists are replaced as
    // well. Otherwise one row's height is left as a gap before the next section.
    if (rebuilt()) break;
    y += distanceBetweenOptions;
  }
  gm::draw_set_colour(colour);
  gm::draw_set_alpha(alpha);
}

}  // namespace morvick
