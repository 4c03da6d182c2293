/*
 * Draws one view of the chunk list and takes its input in the same call: entries first, then the
 * scroll bar, then the arrow keys. The state between calls lives in the menu: levelListOffset
 * counts the rows scrolled past, and levelListKeyboardOption is the list index that hovering and
 * the keys both set. Scrolling and key moves come after the entries are drawn, so they show in the
 * next call. Confirming an entry stores its file name in builderSession.chunkToLoad, locks the
 * list and starts alarm 0.
 */
#include "editor/menus/load_chunk_old.h"

#include <cmath>
#include <string>

#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/menus/chunk_list_text.h"
#include "editor/menus/chunk_menu_art.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/text/font_choice.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

using namespace chunk_art;
using gm::Value;

// Eight entries are four rows of two; the row arithmetic below relies on two columns.
constexpr double kEntryWidth = 370, kShown = 8;

constexpr auto eq = &gm::numbersEqual;

// Frames base, base + 1 and base + 2 are the top, the middle and the bottom. The middle is
// stretched by (length - 2 * cap) / cap, which assumes it is cap pixels high: cap 4 and length 40
// give a scale of 8, so 32 pixels.
void drawPieces(double sprite, double base, double x, double y, double length, double cap, double alpha) {
  gm::draw_sprite_ext(sprite, base, x, y, 1, 1, 0, gm::c_white, alpha);
  gm::draw_sprite_ext(sprite, base + 2, x, y + length - cap, 1, 1, 0, gm::c_white, alpha);
  gm::draw_sprite_ext(sprite, base + 1, x, y + cap, 1, (length - 2 * cap) / cap, 0, gm::c_white, alpha);
}

}  // namespace

void menuHandleLoadChunkOld(objMainMenu& m, double x, double y) {
  // Both exits put this colour and alpha back, so the caller's drawing state survives the page.
  const double colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(m.largeWindowTextAlpha);
  const double a = m.largeWindowTextAlpha;
  // A handle that names no list counts as an empty one, so the size is not asked of it.
  const double listSize = gm::listFromHandle(m.levelList) ? gm::ds_list_size(m.levelList) : 0;
  if (listSize <= 0) {
    gm::draw_set_font(textState.fontBig);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    drawTextCustom(x, y, getTranslation("loadMenuNoChunks"));
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
    gm::draw_set_colour(colour);
    gm::draw_set_alpha(alpha);
    return;
  }

  const double pictureW = gm::sprite_get_width(kThemePicture) / 2,
               pictureH = gm::sprite_get_height(kThemePicture) / 2;
  const bool needsScroll = listSize > kShown;
  const double xShift = needsScroll ? -10 : 0, rowHeight = pictureH + 4;
  const double startY = (y + 30) - 2 * rowHeight;
  // In rows: 9 or 10 entries give 1, 11 or 12 give 2.
  const double maxOffset = std::ceil((listSize - kShown) / 2);
  const double nameWidth = kEntryWidth - pictureW - 15;
  const bool pressed = gm::mouse_check_button_pressed(gm::mb_left),
             held = gm::mouse_check_button(gm::mb_left);

  // The last view can be short: 11 entries at offset 2 leave 11 - 4 = 7 to draw.
  const double shown = gm::min(listSize - 2 * m.levelListOffset, kShown);
  for (double i = 0; i < shown; ++i) {
    const double index = i + 2 * m.levelListOffset;
    const double entry = gm::ds_list_find_value(m.levelList, index).asReal();
    const Value theme = gm::ds_map_find_value(entry, "theme");
    // Even positions go left and odd ones right, with two free pixels between the columns.
    const double entryX = eq(std::fmod(i, 2), 0) ? x - kEntryWidth - 1 + xShift : x + 1 + xShift;
    const double entryY = startY + std::floor(i / 2) * rowHeight;
    const bool hovered = mouseInsideSection(entryX, entryY, entryX + kEntryWidth - 1, entryY + pictureH - 1);
    if (hovered) m.levelListKeyboardOption = index;
    const bool selected = eq(m.levelListKeyboardOption, index) && !eq(a, 0) && m.canUseLevelList;
    gm::draw_sprite_ext(kOldEntryFrame, selected ? 1 : 0, entryX - 2, entryY - 2, 1, 1, 0, gm::c_white, a);
    if (theme.isNumber())
      gm::draw_sprite_ext(kThemePicture, theme.asReal(), entryX, entryY, 0.5, 0.5, 0, gm::c_white, 1);
    gm::draw_set_font(textState.font);
    const std::string name = shortenToFourLines(
        getTextAuto(shownName(gm::string(gm::ds_map_find_value(entry, "name"))), nameWidth));
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_middle);
    drawTextCustom(entryX + pictureW + 8, gm::round(entryY + pictureH / 2), name);
    gm::draw_set_valign(gm::fa_top);
    const bool confirmed = m.usingMouse ? pressed && hovered : gm::keyboard_check_pressed(gm::vk_enter);
    // Clearing canUseLevelList here also keeps the later entries of this loop, the scroll bar and
    // following calls from starting a second load.
    if (selected && confirmed) {
      m.canUseLevelList = false;
      builderSession.chunkToLoad = gm::ds_map_find_value(entry, "fileName");
      drawMessage(0, getTranslation("loadingChunk"));
      m.alarm_set(0, 35);
    }
  }

  if (needsScroll) {
    const double arrowW = gm::sprite_get_width(kOldArrowButton),
                 arrowH = gm::sprite_get_height(kOldArrowButton);
    const double barX = x + 1 + xShift + kEntryWidth, upY = startY - 2;
    const double downY = startY + 4 * rowHeight - (rowHeight - pictureH) - arrowH + 2;
    const double trackTop = upY + arrowH, trackHeight = downY - trackTop;
    // One row's share of the track. With 20 entries and a track of 300 pixels it is 30: the thumb
    // is 120 long and at the last offset, 6, it covers 180 to 300, the track's end.
    const double rowStep = trackHeight / std::ceil(listSize / 2);
    const double thumbLength = 4 * rowStep, thumbY = trackTop + m.levelListOffset * rowStep;
    // Returns whether the pointer is on the arrow, which decides below if the shared repeat timer
    // goes on.
    const auto arrow = [&](double sprite, double top, double step) {
      const bool hover =
          m.canUseLevelList && mouseInsideSection(barX, top, barX + arrowW - 1, top + arrowH - 1);
      gm::draw_sprite_ext(kOldArrowButton, hover ? 1 : 0, barX, top, 1, 1, 0, gm::c_white, a);
      gm::draw_sprite_ext(sprite, hover ? 1 : 0, barX, top, 1, 1, 0, gm::c_white, a);
      if (!hover) return false;
      // A held arrow moves at the press, then from 20 steps on every 5.
      bool move = pressed;
      if (!pressed && held) {
        m.levelListScrollArrowTimer += 1;
        move = m.levelListScrollArrowTimer >= 20 && eq(std::fmod(m.levelListScrollArrowTimer, 5), 0);
      }
      if (move) m.levelListOffset = gm::clamp(m.levelListOffset + step, 0, maxOffset);
      return true;
    };
    const bool hoverUp = arrow(kOldUpArrow, upY, -1);
    const bool hoverDown = arrow(kOldDownArrow, downY, 1);
    if (!held || (!hoverUp && !hoverDown)) m.levelListScrollArrowTimer = 0;

    const bool hoverThumb =
        m.canUseLevelList && mouseInsideSection(barX, thumbY, barX + arrowW - 1, thumbY + thumbLength - 1);
    drawPieces(kScrollThumb, m.levelListDraggingScrollBar || hoverThumb ? 3 : 0, barX, thumbY, thumbLength,
               gm::sprite_get_height(kScrollThumb), a);
    // A load confirmed in the loop above ends a drag in the same call.
    if (!m.canUseLevelList) m.levelListDraggingScrollBar = false;
    if (m.levelListDraggingScrollBar) {
      // With more rows than the track has pixels a row takes no whole pixel:
      // the list then stays rather than dividing by 0.
      if (std::trunc(rowStep) != 0) {
        // Measured from the grabbed point of the thumb, so it does not jump under the pointer.
        // With 30 pixels a row, a distance of 95 gives row 3.
        const double d = std::trunc(gm::mouse_y() - m.levelListScrollBarYOffset - trackTop);
        m.levelListOffset = gm::clamp(std::trunc(d / std::trunc(rowStep)), 0, maxOffset);
      }
      // Tested after the move, so the position at release still counts.
      if (!held) m.levelListDraggingScrollBar = false;
    } else if (hoverThumb && pressed) {
      m.levelListDraggingScrollBar = true;
      m.levelListScrollBarYOffset = gm::mouse_y() - thumbY;
    }
    if (m.canUseLevelList) {
      if (gm::mouse_wheel_up())
        m.levelListOffset = gm::max(0.0, m.levelListOffset - 1);
      else if (gm::mouse_wheel_down())
        m.levelListOffset = gm::clamp(m.levelListOffset + 1, 0, maxOffset);
    }
  }

  // The keys act even while a load is under way. The option stays on an
  // entry and the view never goes above the first row.
  double& o = m.levelListKeyboardOption;
  if (gm::keyboard_check_pressed(gm::vk_up)) {
    if (o > 1) o -= 2;
    while (o < 2 * m.levelListOffset && m.levelListOffset > 0) m.levelListOffset -= 1;
  } else if (gm::keyboard_check_pressed(gm::vk_down)) {
    // A short last row takes the option from either column: with 9 entries, 7 goes to 8 and the
    // view moves to offset 1.
    if (o < listSize - 1) o = gm::min(o + 2, listSize - 1);
    while (o >= 2 * m.levelListOffset + kShown) m.levelListOffset += 1;
  } else if (gm::keyboard_check_pressed(gm::vk_left) || gm::keyboard_check_pressed(gm::vk_right)) {
    // Left and right do the same, switching the column. A lone last entry has no neighbour and
    // goes to the end of the row above: with 9 entries, 8 becomes 9, then 7.
    if (eq(std::fmod(o, 2), 0)) {
      o += 1;
      if (o >= listSize) o -= 2;
    } else {
      o -= 1;
    }
    // Needed for a list of one entry, where the step above ends at -1.
    o = gm::clamp(o, 0, listSize - 1);
  }
  gm::draw_set_colour(colour);
  gm::draw_set_alpha(alpha);
}

}  // namespace morvick
