/*
 * Lets the user pick a saved chunk from a sliding panel and hands the choice to the loader after a
 * short delay. create() reads the list and places the panel, and drawEnd() then takes the input
 * and draws from the same positions. The rows, arrows, wheel and scroll bar all share
 * levelListOffset, the index of the entry in the top row. A click on a row stores the file name,
 * clears canDraw and arms alarm 0; while canDraw is false, drawEnd() neither draws nor reads
 * input. The alarm loads the chunk and destroys the menu, and destroy() frees the list.
 */
#include "editor/menus/obj_load_menu.h"

#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/library/chunk_library.h"
#include "editor/menus/chunk_list_text.h"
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
constexpr double kPanelSprite = 55, kRowSprite = 56, kArrowSprite = 59, kThemeIconSprite = 776;
constexpr double kClickSound = 22;
}  // namespace

void objLoadMenu::create() {
  // The panel's top edge starts on the bottom edge of the view.
  loadMenuY = builderView.builderViewHeight + gm::sprite_get_yoffset(kPanelSprite);
  loadLevelFileName.clear();
  canDraw = true;
  levelList = getLevelList();
  levelListOffset = 0;
  maxLevelsShown = 5;
  selectedScrollBar = false;
  scrollBarRefY = 0;
  // Counts the frames that drawEnd() has drawn, not time in seconds.
  existTimer = 0;
  bgColDark = gm::make_colour_rgb(7, 7, 10);
  scrollBarCol = gm::make_colour_rgb(24, 25, 41);
  scrollBarSelectedCol = gm::make_colour_rgb(190, 152, 20);
}

void objLoadMenu::destroy() {
  // A box that loadLevel left open (the backup question, an error) gives the
  // input back itself once it is answered: edits made under it would be lost.
  if (!gm::instance_exists<objMessageBox>()) {
    builderSession.canUseEditor = true;
    builderSession.canUseAssetMenu = true;
  }
  destroyLevelList(levelList);
  // The same value the field has before create(), so the freed handle is not kept.
  levelList = -4;
}

void objLoadMenu::alarm(int index) {
  if (index != 0) return;
  // The load has to come before the destruction: destroy() checks for a message box, and one that
  // the load opens must already exist by then.
  loadLevel(loadLevelFileName, true, true);
  gm::instance_destroy(*this);
}

void objLoadMenu::drawEnd() {
  if (!canDraw) return;
  // A box opened after the list (the question Escape asks, the answer to a
  // save or a play) would lie hidden under it while its buttons still take
  // the clicks meant for the rows: the list gives way to it.
  if (const objMessageBox* box = gm::instance_find<objMessageBox>(0); box && box->id() > id()) {
    // Instance ids grow as instances are created, so a larger id means the box is newer than the
    // menu. The canDraw test must stay above this check: once a row is chosen, a new box must not
    // destroy the menu, because the pending alarm would go with it. No colour or alpha has been
    // changed yet, so nothing needs restoring.
    gm::instance_destroy(*this);
    return;
  }
  const double prevColour = gm::draw_get_colour(), prevAlpha = gm::draw_get_alpha();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);

  // The panel slides up from below the view to its middle.
  const double targetY = gm::round(builderView.builderViewHeight / 2);
  // Each frame covers 15% of the remaining way plus 2 pixels, so the end of the slide does not
  // crawl. From 100 pixels away the step is 17, leaving 83, and the next is 14.45. The fixed part
  // can overshoot when the panel is close, and the snap on the next line then settles it on the
  // target.
  loadMenuY += (targetY - loadMenuY) * 0.15 + gm::sign(targetY - loadMenuY) * 2;
  if (gm::Value(gm::abs(targetY - loadMenuY)) <= gm::Value(2)) loadMenuY = targetY;

  // loadMenuY is relative to the view, so adding the view's position on every frame keeps the
  // panel in place when the view moves.
  const double panelX = builderView.viewX + gm::round(builderView.builderViewWidth / 2),
               panelY = builderView.viewY + loadMenuY;
  const double panelLeft = panelX - gm::sprite_get_xoffset(kPanelSprite);
  const double panelRight = panelLeft + gm::sprite_get_width(kPanelSprite) - 1;
  const double panelTop = panelY - gm::sprite_get_yoffset(kPanelSprite);
  const double panelBottom = panelTop + gm::sprite_get_height(kPanelSprite);
  const bool mouseInPanel = mouseInsideSection(panelLeft, panelTop, panelRight, panelBottom);
  const bool pressed = gm::mouse_check_button_pressed(gm::mb_left);

  // The first ten drawn frames ignore a press outside, so a press made as the menu opens does not
  // close it while the panel is still sliding in. This return skips the end of the method and must
  // restore the colour and alpha itself.
  if (pressed && !mouseInPanel && existTimer >= 10) {
    gm::instance_destroy(*this);
    gm::draw_set_colour(prevColour);
    gm::draw_set_alpha(prevAlpha);
    return;
  }
  existTimer += 1;
  gm::draw_sprite(kPanelSprite, 0, panelX, panelY);

  const double size = gm::ds_list_size(levelList);
  // With 7 entries and offset 2, this is min(7, 7) and rows 2 to 6 are drawn. With 3 entries it is
  // 3, which leaves two slots empty.
  const double listEnd = gm::min(size, levelListOffset + maxLevelsShown);
  const double rowWidth = gm::sprite_get_width(kRowSprite), rowHeight = gm::sprite_get_height(kRowSprite);
  const double iconWidth = gm::sprite_get_width(kThemeIconSprite),
               iconHeight = gm::sprite_get_height(kThemeIconSprite);
  for (double i = levelListOffset; i < listEnd; ++i) {
    const double rowX = panelLeft + 12, rowY = panelTop + 2 + (i - levelListOffset) * rowHeight;
    // The icon is drawn at half size, hence the 0.5 in both positions: the text starts 8 pixels to
    // its right and is centred on its height.
    const double textX = rowX + iconWidth * 0.5 + 8, textY = rowY + gm::round(iconHeight * 0.5 / 2);
    const double textWidth = panelRight - 12 - textX - 8;
    const double entry = gm::ds_list_find_value(levelList, i).asReal();
    const gm::Value name = gm::ds_map_find_value(entry, "name"),
                    theme = gm::ds_map_find_value(entry, "theme");
    std::string text = getTextAuto(shownName(gm::string(name)), textWidth);
    // While the bar is being dragged no row counts as hovered, so a pointer that strays over the
    // list neither highlights nor chooses one.
    const bool rowHovered =
        mouseInsideSection(rowX, rowY, rowX + rowWidth - 1, rowY + rowHeight - 1) && !selectedScrollBar;
    gm::draw_sprite(kRowSprite, rowHovered ? 1 : 0, rowX, rowY);
    // An entry without a theme index shows no icon.
    if (theme.isNumber())
      gm::draw_sprite_ext(kThemeIconSprite, gm::floor(theme.asReal()), rowX, rowY + 1, 0.5, 0.5, 0,
                          gm::c_white, 1);
    setFontAuto(textState.font, text);
    text = shortenToFourLines(text);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_middle);
    gm::draw_set_colour(gm::c_white);
    drawTextCustom(textX, textY, text);
    gm::draw_set_valign(gm::fa_top);
    if (pressed && rowHovered) {
      // The 35 steps leave the loading message on screen before the load starts. The rest of this
      // pass still runs, but from the next frame canDraw stops drawEnd(), so a second row cannot
      // replace the choice.
      alarm_set(0, 35);
      loadLevelFileName = gm::string(gm::ds_map_find_value(entry, "fileName"));
      canDraw = false;
      drawMessage(0, getTranslation("loadingChunk"));
      playSFX(kClickSound);
    }
  }

  // Slots that no entry fills are shaded.
  const double emptyRows = maxLevelsShown - (listEnd - levelListOffset);
  // With 3 entries and 5 slots, emptyRows is 2 and the shade starts at slot 3. An empty list
  // shades all five.
  if (emptyRows > 0) {
    const double emptyX = panelLeft + 12, emptyY = panelTop + 2 + (maxLevelsShown - emptyRows) * rowHeight;
    gm::draw_set_colour(bgColDark);
    gm::draw_set_alpha(0.698039215686274);
    gm::draw_rectangle(emptyX, emptyY, emptyX + rowWidth - 1, emptyY + emptyRows * rowHeight - 1, false);
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_alpha(1);
  }

  // The arrow column at the panel's right edge, the wheel and the bar.
  const double w = gm::sprite_get_width(kArrowSprite), h = gm::sprite_get_height(kArrowSprite);
  const double listSize = gm::ds_list_size(levelList);
  const double arrowX = panelRight - w + 1, upY = panelTop, downY = panelBottom;
  // Both are settled before the offset moves, and they keep it in range. With 7 entries the last
  // offset is 2, where entry 6 fills the bottom row; with 5 or fewer neither direction is
  // possible.
  const bool canUp = levelListOffset > 0, canDown = levelListOffset < listSize - maxLevelsShown;
  const bool upHovered = mouseInsideSection(arrowX, upY, arrowX + w - 1, upY + h - 1);
  const bool downHovered = mouseInsideSection(arrowX, downY - h + 1, arrowX + w - 1, downY);
  gm::draw_sprite(kArrowSprite, !canUp ? 2 : upHovered ? 1 : 0, arrowX, upY);
  // The down arrow is the up arrow's sprite flipped by a vertical scale of -1, so it is placed at
  // the panel's bottom and reaches upwards, as its hover area does.
  gm::draw_sprite_ext(kArrowSprite,
                      !canDown      ? 2
                      : downHovered ? 1
                                    : 0,
                      arrowX, downY, 1, -1, 0, gm::c_white, 1);
  if (((pressed && upHovered) || (gm::mouse_wheel_up() && mouseInPanel)) && canUp) levelListOffset -= 1;
  if (((pressed && downHovered) || (gm::mouse_wheel_down() && mouseInPanel)) && canDown) levelListOffset += 1;

  if (listSize > maxLevelsShown) {
    const double trackTop = upY + h, trackHeight = gm::sprite_get_height(kPanelSprite) - 2 * h;
    // Track pixels per entry. On a 200-pixel track with 20 entries this is 10, so at offset 5 the
    // bar starts 50 pixels down and is 50 high. The minimum height of 15 keeps the bar large
    // enough to grab in long lists.
    const double scrollStep = (1 / listSize) * trackHeight;
    const double barY = gm::round(trackTop + scrollStep * levelListOffset);
    const double barHeight = gm::max(gm::round(scrollStep * maxLevelsShown), 15.0);
    const bool barHovered = mouseInsideSection(arrowX, barY, arrowX + w - 1, barY + barHeight - 1);
    gm::draw_set_colour(barHovered || selectedScrollBar ? scrollBarSelectedCol : scrollBarCol);
    gm::draw_set_alpha(1);
    gm::draw_rectangle(arrowX, barY, arrowX + w - 1, barY + barHeight - 1, false);
    if (pressed && barHovered && !selectedScrollBar) {
      selectedScrollBar = true;
      // Remembers where on the bar it was grabbed, so that it does not jump to put its top under
      // the pointer.
      scrollBarRefY = gm::mouse_y() - barY;
    }
    if (selectedScrollBar) {
      const double dragTop = gm::mouse_y() - scrollBarRefY - trackTop;
      // The inverse of the barY calculation: with a step of 10, a bar top dragged to 37 gives
      // round(3.7), offset 4. The clamp holds the offset when the pointer leaves the track.
      levelListOffset = gm::clamp(gm::round(dragTop / scrollStep), 0, listSize - maxLevelsShown);
      // Tested whether or not the pointer is on the bar, so a drag goes on beside it and ends
      // wherever the button is released.
      if (!gm::mouse_check_button(gm::mb_left)) selectedScrollBar = false;
    }
  }
  gm::draw_set_colour(prevColour);
  gm::draw_set_alpha(prevAlpha);
}

}  // namespace morvick
