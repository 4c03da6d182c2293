/*
 * Draws a grid of chunk entries for one frame, handles its mouse, wheel and keys, and carries out
 * the load, upload and delete actions of a local chunk's card. menuHandleLoadChunk fills a Grid,
 * draws the visible boxes, then runs the scroll bar and the keyboard, so a scroll made there shows
 * in the boxes on the next frame. What must outlive the call is kept in objMainMenu: the scroll
 * offset counted in rows, the highlighted entry as an index into the whole list, and the data of
 * the open card. The focus is returned to the caller. The card's actions go on through callbacks
 * of message boxes and of the game's answers, which look up the menu object again when they run.
 */
#include "editor/menus/load_chunk.h"
#include "editor/menus/chunk_list_text.h"

#include <cmath>
#include <string>

#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_properties.h"
#include "editor/common/chunk_format.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "editor/library/chunk_library.h"
#include "editor/library/game_link.h"
#include "editor/menus/chunk_card.h"
#include "editor/menus/chunk_menu_art.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/service/accounts.h"
#include "editor/service/chunk_requests.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/service/service_dates.h"
#include "editor/text/font_choice.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using namespace chunk_art;
using chunkformat::kHeader;
using gm::Value;

constexpr double kThumbWidth = 240, kThumbHeight = 135, kBoxBorder = 2, kTextBand = 40;
// A box is 240 + 4 = 244 wide and 135 + 4 + 40 = 179 high, the last 40 being the band for the
// name.
constexpr double kBoxWidth = kThumbWidth + 2 * kBoxBorder,
                 kBoxHeight = kThumbHeight + 2 * kBoxBorder + kTextBand;

constexpr auto eq = &gm::numbersEqual;
// Lets a caller skip an argument by passing an undefined Value, which is told apart from an
// explicit false.
bool flag(const Value& v, bool fallback) { return v.isUndefined() ? fallback : v.truthy(); }
using menu_values::number;
// Whole-number division: both sides and the quotient truncated toward zero.
double div(double a, double b) { return std::trunc(std::trunc(a) / std::trunc(b)); }

using menu_values::field;

// Runs body for the menu object, as a card button's action does.
Value onMenu(void (*body)(objMainMenu&)) {
  // The menu is looked up when the button is used, so no reference to it is stored. body is a
  // plain function pointer: a lambda given to onMenu must capture nothing and read what it needs
  // from the menu.
  return gm::method(Value(), [body](Value&, std::span<Value>) {
    gm::with<objMainMenu>([body](objMainMenu& m) { body(m); });
    return Value();
  });
}

// What one grid call works with.
struct Grid {
  // The members up to selected are filled by position in menuHandleLoadChunk, so their order must
  // match the initializer there. The others are worked out afterwards, with maxOffset in rows and
  // the remaining measures in pixels.
  double centerX, centerY, entries, columns, rows, gapX, gapY;
  bool online, canUse;
  bool selected, deselectedByKeyboard = false;
  double listSize = 0, lineBlockHeight = 0, xShift = 0, gridLeft = 0, gridTop = 0, maxOffset = 0;
  bool canLoadMore = false, hasScrollBar = false;
};

void openLocalCard(objMainMenu& m, double entry, const std::string& fileName) {
  // The header is read from the file on each opening, since the list entry supplies just the name,
  // the file name and the picture.
  const Value properties = chunkGetProperties(
      fileName, Value::array({kHeader.theme.name, kHeader.phase.name, kHeader.difficulty.name,
                              kHeader.author.name, kHeader.authorIcon.name}));
  if (!properties.isStruct()) {
    // The file went away after the list was read: say so and keep the list.
    m.chunkCardOpen = false;
    // entryBox has already marked the card as open and locked the list, so a failed read has to
    // undo both, or the list would stay locked behind a card without data.
    m.canUseLevelList = true;
    createMenuMessageOK(getTranslation("couldNotLoadChunk"));
    return;
  }
  (void)entry;
  const Value theme = properties.member(kHeader.theme.name), phase = properties.member(kHeader.phase.name),
              author = properties.member(kHeader.author.name);
  m.chunkCardTheme = number(theme, -4);
  m.chunkCardPhase = phase.isString() ? phase.asString() : "";
  m.chunkCardDifficulty = number(properties.member(kHeader.difficulty.name), -4);
  // The flag is true just for a missing author. An author stored as empty text gets the same label
  // from the check below, while the flag stays false.
  m.chunkCardAuthorIsEmpty = author.isUndefined();
  m.chunkCardAuthor =
      m.chunkCardAuthorIsEmpty ? getTranslation("chunkCardUnknownAuthor") : gm::string(author);
  if (m.chunkCardAuthor.empty()) m.chunkCardAuthor = getTranslation("chunkCardUnknownAuthor");
  m.chunkCardAuthorIcon = number(properties.member(kHeader.authorIcon.name), 0);
  // A local chunk has no date, ID or counts here; they are reset so that the values of a card
  // opened earlier do not show.
  m.chunkCardDate.clear();
  m.chunkCardID.clear();
  m.chunkCardLikes = m.chunkCardDislikes = m.chunkCardPlays = 0;
  m.chunkCardVerified = false;
  chunkCardBuildLocalButtons(m);
}

// The download and vote pills of an online entry.
void drawCounts(double entry, double boxX, double boxY) {
  // Set before anything is measured, because string_width uses the current font and both pill
  // widths depend on it.
  gm::draw_set_font(textState.fontBoldSmall);
  const double w0 = gm::sprite_get_width(kEmptyPicture), h0 = gm::sprite_get_height(kEmptyPicture);
  const double wp = gm::sprite_get_width(kCountPill), hp = gm::sprite_get_height(kCountPill);
  const double statX = boxX, statY = boxY + h0 - 4, midY = statY - gm::round(hp / 2);
  const auto count = [&](const char* key) {
    return getAbbreviatedNumberString(number(field(entry, key), 0));
  };

  const std::string downloads = count("downloads");
  const double wd = gm::sprite_get_width(kDownloadsIcon);
  // From the left: 12 of margin, the icon, 8 of space, the text, and 25 left over. An icon 16 wide
  // and a text 30 wide give 91.
  const double pillW = gm::string_width(downloads) + wd + 12 + 25 + 8;
  gm::draw_sprite(kCountPill, 0, statX, statY);
  gm::draw_sprite(kCountPill, 2, statX + pillW - wp, statY);
  gm::draw_sprite_ext(kCountPill, 1, statX + 4, statY, pillW - 4 - wp, 1, 0, gm::c_white, 1);
  gm::draw_sprite(kDownloadsIcon, 0, statX + 12, midY + 1);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_set_colour(gm::c_white);
  drawTextCustom(statX + 12 + wd + 8, midY, downloads);

  const std::string likes = count("likes"), dislikes = count("dislikes");
  const double wl = gm::sprite_get_width(kLikeIcon), wk = gm::sprite_get_width(kDislikeIcon);
  // The margins are mirrored against the download pill: 25 on the left and 12 on the right.
  // Between them lie 4 after each icon and 8 between the two groups; likeX and dislikeX use the
  // same numbers, so they have to change together.
  const double voteW = wl + gm::string_width(likes) + wk + gm::string_width(dislikes) + 8 + 2 * 4 + 25 + 12;
  const double voteX = boxX + w0 - voteW - 4;
  // A negative x scale flips a piece so that it extends to the left of its x. The cap with frame 0
  // therefore starts at the pill's right edge, and the one with frame 2 at voteX + wp.
  gm::draw_sprite_ext(kCountPill, 0, voteX + voteW, statY, -1, 1, 0, gm::c_white, 1);
  gm::draw_sprite_ext(kCountPill, 2, voteX + wp, statY, -1, 1, 0, gm::c_white, 1);
  gm::draw_sprite_ext(kCountPill, 1, voteX + voteW - 4, statY, -(voteW - wp - 4), 1, 0, gm::c_white, 1);
  const double likeX = voteX + 25, dislikeX = voteX + 25 + wl + 4 + gm::string_width(likes) + 8;
  gm::draw_sprite(kLikeIcon, 0, likeX, midY + 1);
  gm::draw_sprite(kDislikeIcon, 0, dislikeX, midY + 1);
  gm::draw_set_colour(gm::make_colour_rgb(0, 230, 111));
  drawTextCustom(likeX + wl + 4, midY, likes);
  gm::draw_set_colour(gm::make_colour_rgb(241, 49, 59));
  drawTextCustom(dislikeX + wk + 4, midY, dislikes);
  gm::draw_set_valign(gm::fa_top);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_font(textState.font);
  if (field(entry, "verified").truthy()) gm::draw_sprite(kVerifiedBadge, 0, boxX + kBoxWidth - 23, boxY + 20);
}

void entryBox(objMainMenu& m, Grid& g, double slot) {
  // The offset counts rows, so it is multiplied by the columns: slot 4 with offset 2 and 3 columns
  // is entry 10.
  const double entryIndex = slot + m.levelListOffset * g.columns;
  const Value entryValue = gm::ds_list_find_value(g.entries, entryIndex);
  // A value that is no longer the handle of a live map leaves its place in the grid blank.
  if (!entryValue.isNumber() || !gm::mapFromHandle(entryValue.asReal())) return;
  const double entry = entryValue.asReal();
  const std::string fileName = g.online ? "" : gm::string(field(entry, "fileName"));
  const std::string name = gm::string(field(entry, "name"));
  const double thumbnail = gm::ds_map_exists(entry, "thumbnail") ? number(field(entry, "thumbnail"), -1) : -1;
  // Slot 4 with 3 columns falls in column 1 of row 1; the shift moves the boxes aside for the
  // scroll bar of a local list.
  const double boxX = g.gridLeft + g.xShift + std::fmod(slot, g.columns) * (kBoxWidth + g.gapX);
  const double boxY = g.gridTop + std::floor(slot / g.columns) * (kBoxHeight + g.gapY);

  const bool hovered =
      g.canUse && mouseInsideSection(boxX, boxY, boxX + kBoxWidth - 1, boxY + kBoxHeight - 1);
  if (hovered && m.usingMouse) {
    // The sound marks a change of box, not each frame of hovering. It is left out while the bar is
    // dragged, when boxes pass under the pointer, and while the back sound still plays.
    if (!eq(m.levelListKeyboardOption, entryIndex) && !m.levelListDraggingScrollBar &&
        !gm::audio_is_playing(menu_art::kBackSound))
      playSFX(menu_art::kMoveSound);
    // Mouse and keys share this index, so the arrows go on from the box last hovered.
    m.levelListKeyboardOption = entryIndex;
  }
  bool highlighted = (g.selected || m.usingMouse) && eq(m.levelListKeyboardOption, entryIndex);
  if (!m.canUseLevelList) highlighted = false;

  const double cx = gm::round(boxX + kThumbWidth / 2), cy = gm::round(boxY + kThumbHeight / 2);
  // -2 puts a spinner on the empty picture. The sprite_exists test covers a picture deleted since
  // its handle was stored, which must not reach the size division below.
  if (thumbnail == -2) {
    gm::draw_sprite(kEmptyPicture, 0, cx, cy);
    drawMenuSpinner(m, kSpinner, cx, cy);
  } else if (thumbnail == -1 || !gm::sprite_exists(thumbnail)) {
    gm::draw_sprite(kEmptyPicture, 0, cx, cy);
  } else {
    gm::draw_sprite_ext(thumbnail, 0, boxX + 1, boxY + 1, kThumbWidth / gm::sprite_get_width(thumbnail),
                        kThumbHeight / gm::sprite_get_height(thumbnail), 0, gm::c_white, 1);
    gm::draw_sprite(kPictureOverlay, 0, cx, cy);
  }

  const std::string shown = shownName(name);
  setFontAuto(textState.font, shown);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  drawTextCustom(boxX, boxY + kThumbHeight + kBoxBorder + 2 + gm::round(gm::sprite_get_height(kNameBand) / 2),
                 getTextShortened(shown, true, kBoxWidth - 10));
  gm::draw_set_valign(gm::fa_top);

  if (highlighted) {
    gm::draw_set_colour(gm::c_black);
    gm::draw_set_alpha(0.4);
    gm::draw_rectangle(boxX + 1, boxY + 1, boxX + kThumbWidth, boxY + kThumbHeight, false);
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_alpha(1);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    // The name is wrapped to the picture less 10 pixels and cut at lineBlockHeight, the height of
    // six lines, so that a long one stays on the picture.
    drawTextCustom(cx, cy, getTextShortened(getTextAuto(shown, kThumbWidth - 10), false, g.lineBlockHeight));
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
  }
  if (g.online) drawCounts(entry, boxX, boxY);

  // A click needs the pointer on this very box, because every visible box runs this test in the
  // same frame. Enter needs no position: highlighted picks the box.
  const bool pressed = m.usingMouse ? gm::mouse_check_button_pressed(gm::mb_left) && hovered
                                    : gm::keyboard_check_pressed(gm::vk_enter);
  if (!(g.canUse && (highlighted || m.usingMouse) && pressed)) return;
  playSFX(menu_art::kConfirmSound);
  g.selected = true;
  // Locking the list here also takes effect within this frame: later boxes lose their highlight,
  // and scrollBar and keyboard find the list unusable.
  m.canUseLevelList = false;
  m.canUseChunkCard = true;
  m.chunkCardSelection = 0;
  m.canSelectMenuButton = false;
  m.chunkCardOpen = true;
  m.chunkCardIsAuthor = false;
  m.chunkCardFileName = fileName;
  m.chunkCardName = name;
  m.chunkCardThumbnail = thumbnail;
  // This is the handle of the list's own map, so the card can use it just as long as that map
  // exists.
  m.chunkCardDataMap = entry;
  if (g.online)
    loadOnlineChunkCard(m, entry);
  else
    openLocalCard(m, entry, fileName);
}

void scrollBar(objMainMenu& m, Grid& g, const Value& barXArg, const Value& barTopArg,
               const Value& barBottomArg) {
  const double barX = barXArg.isUndefined()
                          ? gm::round(g.centerX + g.xShift + g.columns * (kBoxWidth + g.gapX) / 2)
                          : barXArg.asReal();
  const double barTop = barTopArg.isUndefined() ? g.gridTop : barTopArg.asReal();
  const double barBottom =
      barBottomArg.isUndefined() ? g.gridTop + g.rows * kBoxHeight + 2 : barBottomArg.asReal();
  const double length = barBottom - barTop;
  // The bar's length is shared among all rows, plus one for the loading row. 20 entries in 3
  // columns make 7 rows, 8 with the loading row, so a bar of 400 gives 50 to a row; 2 visible rows
  // make a thumb of 100.
  const double rowStep = length / (std::ceil(g.listSize / g.columns) + (g.canLoadMore ? 1 : 0));
  const double thumbLength = rowStep * g.rows, thumbTop = barTop + m.levelListOffset * rowStep;
  // One row further than maxOffset brings the loading row into view, which is what makes
  // menuHandleLoadChunk ask for the next page.
  const double limit = g.maxOffset + (g.canLoadMore ? 1 : 0);

  const double w = gm::sprite_get_width(kScrollThumb), c = gm::sprite_get_height(kScrollTrack);
  const double trackLeft = gm::round(barX - w / 2);
  gm::draw_sprite(kScrollTrack, 0, trackLeft, barTop);
  gm::draw_sprite(kScrollTrack, 2, trackLeft, barBottom - c);
  gm::draw_sprite_ext(kScrollTrack, 1, trackLeft, barTop + c, 1, length - 2 * c, 0, gm::c_white, 1);
  const bool usable = g.canUse && m.canUseLevelList;
  const bool hovered = usable && mouseInsideSection(barX, thumbTop, barX + w - 1, thumbTop + thumbLength - 1);
  const double h = gm::sprite_get_height(kScrollThumb);
  const double f = (m.levelListDraggingScrollBar || hovered) ? 3 : 0;
  gm::draw_sprite(kScrollThumb, f, barX, thumbTop);
  gm::draw_sprite(kScrollThumb, f + 2, barX, thumbTop + thumbLength - h);
  // The middle piece is h high itself, so its scale is the remaining length divided by h; the
  // track's middle above is scaled by the bare pixel length.
  gm::draw_sprite_ext(kScrollThumb, f + 1, barX, thumbTop + h, 1, (thumbLength - 2 * h) / h, 0, gm::c_white,
                      1);

  // A drag ends when the list is locked, or it would resume by itself once the list is usable
  // again.
  if (!usable) m.levelListDraggingScrollBar = false;
  if (m.levelListDraggingScrollBar) {
    const double previous = m.levelListOffset;
    // With more rows than the bar has pixels a row takes no whole pixel:
    // the list then stays where it is rather than dividing by 0.
    if (std::trunc(rowStep) != 0) {
      // Taking off the height at which the thumb was grabbed gives its new top, so it does not
      // jump to the pointer. With barTop 100, a top of 230 and 50 per row, div(130, 50) sets the
      // offset to 2.
      const double grabY = gm::mouse_y() - m.levelListScrollBarYOffset;
      m.levelListOffset = gm::clamp(div(grabY - barTop, rowStep), 0, limit);
    }
    if (!eq(previous, m.levelListOffset)) playSFX(kScrollSound);
    if (!gm::mouse_check_button(gm::mb_left)) m.levelListDraggingScrollBar = false;
  } else if (hovered && gm::mouse_check_button_pressed(gm::mb_left)) {
    m.levelListDraggingScrollBar = true;
    m.levelListScrollBarYOffset = gm::mouse_y() - thumbTop;
    g.selected = true;
  }
  if (!usable) return;
  const double old = m.levelListOffset;
  if (gm::mouse_wheel_up())
    m.levelListOffset = gm::max(0.0, m.levelListOffset - 1);
  else if (gm::mouse_wheel_down())
    m.levelListOffset = gm::clamp(m.levelListOffset + 1, 0, limit);
  if (!eq(old, m.levelListOffset)) playSFX(kScrollSound);
}

// The keyboard leaves the online list for the browser's controls beside the
// option's row on screen.
void leaveSideways(objMainMenu& m, Grid& g) {
  // Entry 10 with offset 2 and 3 columns is on screen row 1, so the focus goes to control 6. For a
  // row below the third, selection keeps its value.
  const double r = div(m.levelListKeyboardOption - m.levelListOffset * g.columns, g.columns);
  if (eq(r, 0)) m.selection = 3;
  if (eq(r, 1)) m.selection = 6;
  if (eq(r, 2)) m.selection = 9;
  g.selected = false;
  g.deselectedByKeyboard = true;
}

void keyboard(objMainMenu& m, Grid& g) {
  g.deselectedByKeyboard = false;
  if (!(g.canUse && g.selected && m.canUseLevelList)) return;
  const double n = g.listSize, c = g.columns, r = g.rows;
  // A reference, so each change below is written straight to the menu.
  double& o = m.levelListKeyboardOption;
  if (gm::keyboard_check_pressed(gm::vk_up)) {
    // The index before the move decides whether the focus leaves: coming from the second row onto
    // the first must not also jump on to the controls above.
    const double previous = o;
    if (o >= c) {
      playSFX(menu_art::kMoveSound);
      o -= c;
    }
    if (previous < c && g.online) {
      playSFX(menu_art::kMoveSound);
      m.selection = 1;
      g.selected = false;
      g.deselectedByKeyboard = true;
    } else {
      while (o < m.levelListOffset * c) m.levelListOffset -= 1;
    }
  } else if (gm::keyboard_check_pressed(gm::vk_down)) {
    // With 20 entries in 3 columns the last row starts at 18, so down works below 18; from 17 the
    // target 20 is cut to 19. If more pages exist the bounds become 21 and 22, which lets the
    // option enter the loading row, where there is no entry yet, and scrolls that row into view.
    if (o < std::floor((n - 1) / c) * c + (g.canLoadMore ? c : 0)) {
      playSFX(menu_art::kMoveSound);
      o = gm::min(o + c, g.canLoadMore ? n + c - 1 : n - 1);
    }
    while (o >= m.levelListOffset * c + r * c) m.levelListOffset += 1;
  } else if (gm::keyboard_check_pressed(gm::vk_left)) {
    playSFX(menu_art::kMoveSound);
    // In a local list, left on the first column wraps to the end of the same row, cut at the last
    // entry: from 18 to 19 with 20 entries in 3 columns.
    if (eq(std::fmod(o, c), 0)) {
      if (g.online)
        leaveSideways(m, g);
      else
        o = gm::min(o + c - 1, n - 1);
    } else {
      o -= 1;
    }
  } else if (gm::keyboard_check_pressed(gm::vk_right)) {
    playSFX(menu_art::kMoveSound);
    // The last entry ends its row even if the row is not full. Local lists then wrap to the row's
    // start: div(19, 3) * 3 = 18.
    if (eq(std::fmod(o, c), c - 1) || eq(o, n - 1)) {
      if (g.online)
        leaveSideways(m, g);
      else
        o = div(o, c) * c;
    } else {
      o += 1;
    }
  }
}

ChunkListResult emptyList(objMainMenu& m, Grid& g) {
  // An existing communicator is taken as a request under way, so the spinner appears in place of
  // the text that there are no chunks.
  if (g.online && gm::instance_exists<objAPICommunicator>()) {
    drawMenuSpinner(m, kSpinner, g.centerX, g.centerY);
  } else {
    gm::draw_set_font(textState.fontBig);
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    drawTextCustom(g.centerX, g.centerY,
                   getTranslation(g.online ? "browseChunksNoChunks" : "loadMenuNoChunks"));
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
  }
  return {};
}

}  // namespace

ChunkListResult menuHandleLoadChunk(objMainMenu& m, double centerX, double centerY, double entries,
                                    double columns, double rows, const Value& online, const Value& selected,
                                    const Value& canUse, const Value& gapX, const Value& gapY,
                                    const Value& scrollBarX, const Value& scrollBarTop,
                                    const Value& scrollBarBottom) {
  Grid g{centerX,
         centerY,
         entries,
         columns,
         rows,
         number(gapX, 5),
         number(gapY, 5),
         flag(online, false),
         flag(canUse, true),
         flag(selected, true)};
  const double colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  // A handle without a live list counts as an empty list.
  g.listSize = gm::listFromHandle(entries) ? gm::ds_list_size(entries) : 0;
  g.canLoadMore = g.online && m.chunkBrowsingCanLoadMorePages;
  // With more pages to come, a grid that is exactly full already gets the bar: for 6 places, 6
  // entries exceed 6 - 1, and the loading row lies below them.
  g.hasScrollBar = g.listSize > columns * rows - (g.canLoadMore ? 1 : 0);

  if (g.listSize <= 0) {
    emptyList(m, g);
    gm::draw_set_colour(colour);
    gm::draw_set_alpha(alpha);
    // With no entries keyboard never runs, so an online list hands over the focus here; otherwise
    // the user could not leave it with the arrows.
    const bool keys = g.online && g.canUse && g.selected && m.canUseLevelList;
    const bool vertical = gm::keyboard_check_pressed(gm::vk_up) || gm::keyboard_check_pressed(gm::vk_down);
    if (keys &&
        (vertical || gm::keyboard_check_pressed(gm::vk_left) || gm::keyboard_check_pressed(gm::vk_right))) {
      playSFX(menu_art::kMoveSound);
      m.selection = vertical ? 1 : 2;
      g.selected = false;
      g.deselectedByKeyboard = true;
    }
    return {g.selected, g.deselectedByKeyboard};
  }

  // Measured in the caller's font, before anything here changes it.
  g.lineBlockHeight = gm::string_height("M\nM\nM\nM\nM\nM");
  g.xShift = g.hasScrollBar && !g.online ? -10 : 0;
  const double gridWidth = columns * kBoxWidth + (columns - 1) * g.gapX;
  const double gridHeight = rows * kBoxHeight + (rows - 1) * g.gapY;
  g.gridTop = gm::round(centerY - gridHeight / 2);
  g.gridLeft = gm::round(centerX - gridWidth / 2);
  const double screen = columns * rows;
  // The count of rows beyond the screen, rounded up. 20 entries on 3 by 2 give div(13, 3) + 1 = 5,
  // and 7 entries give div(0, 3) + 1 = 1.
  g.maxOffset = g.listSize <= screen ? 0 : gm::max(0.0, div(g.listSize - screen - 1, columns) + 1);
  // While pages can still be loaded the offset may stand one past maxOffset, so it is not clamped.
  // Otherwise the clamp pulls it back after the list has shrunk, as when a chunk is deleted.
  if (!g.canLoadMore) m.levelListOffset = gm::clamp(m.levelListOffset, 0, g.maxOffset);

  // The last screen may be partly filled: 20 entries at offset 5 with 3 columns leave 5 for 6
  // places.
  const double visible = gm::min(g.listSize - m.levelListOffset * columns, screen);
  for (double i = 0; i < visible; ++i) entryBox(m, g, i);
  if (g.hasScrollBar) scrollBar(m, g, scrollBarX, scrollBarTop, scrollBarBottom);
  keyboard(m, g);

  // The loading row: one more page once the list has grown by a whole grid.
  if (g.canLoadMore && m.levelListOffset > g.maxOffset) {
    // With 6 places and 12 entries, page 1 is below 2, so page 2 is requested. On the next frame 2
    // is not below 2, which keeps the request from being repeated each frame while the list has
    // not grown.
    if (m.chunkBrowsingPage < g.listSize / screen) {
      m.chunkBrowsingPage += 1;
      getOnlineChunkList(m, false);
    }
    gm::draw_sprite_ext(kSpinner, 0, centerX,
                        gm::round(g.gridTop + (rows - 1) * (kBoxHeight + g.gapY) + kBoxHeight / 2), 1, 1,
                        m.menuLoadAngle, m.menuLoadColor, 1);
  }
  gm::draw_set_colour(colour);
  gm::draw_set_alpha(alpha);
  return {g.selected, g.deselectedByKeyboard};
}

Value chunkCardButton(const std::string& text, const Value& onClick) {
  Value button = Value::newStruct();
  button.setMember("text", text);
  button.setMember("onClick", onClick);
  return button;
}

void chunkCardBuildLocalButtons(objMainMenu& m) {
  m.chunkCardButtons = Value::array({
      chunkCardButton(getTranslation("chunkCardLoad"), onMenu(chunkCardLoad)),
      chunkCardButton(getTranslation("chunkCardUpload"), onMenu(chunkCardUpload)),
      chunkCardButton(getTranslation("chunkCardDelete"), onMenu(chunkCardDelete)),
  });
}

void chunkCardLoad(objMainMenu& m) {
  m.canUseChunkCard = false;
  // The chunk is not loaded here: its file name is left in builderSession and alarm 0 is set to 20
  // steps, which gives the message time to be drawn.
  builderSession.chunkToLoad = m.chunkCardFileName;
  createMenuMessageText(getTranslation("loadingChunk"));
  m.alarm_set(0, 20);
}

void chunkCardDelete(objMainMenu&) {
  createMenuMessageYesNo(getTranslation("chunkDeleteConfirm"), onMenu([](objMainMenu& m) {
                           // The card's file name is read when the user agrees, not when the
                           // question is asked. A file name of 9 characters keeps its first 4
                           // before .png is added.
                           std::string name = gm::filename_name(m.chunkCardFileName);
                           // The thumbnail is named after the file, whatever its last five characters.
                           name = gm::string_copy(name, 1, gm::string_length(name) - 5) + ".png";
                           gm::file_delete(m.chunkCardFileName);
                           gm::file_delete("chunkthumbnails/" + name);
                           destroyMenuMessage();
                           // Prepared last, when the file is already deleted.
                           prepareLevelList(m);
                         }));
}

namespace {

// The game's answer at the end of the test run.
void uploadSecondAnswer(objMainMenu&, const std::string& answer) {
  destroyMenuMessage();
  // A finished run leads to one more question before the upload. A run the player quit gets no
  // message, as that is no error.
  if (answer == chunkformat::kPlayedCompleted) {
    createMenuMessageYesNo(getTranslation("chunkUploadConfirm"), onMenu([](objMainMenu& m) {
                             createMenuMessageText(getTranslation("chunkUploading"));
                             uploadChunk(m.chunkCardFileName);
                           }));
  } else if (answer.empty()) {
    createMenuMessageOK(getTranslation("cantCommunicate"));
  } else if (answer != chunkformat::kPlayedQuit) {
    createMenuMessageOK(getTranslation("generalError"));
  }
}

Value answerOnMenu(void (*body)(objMainMenu&, const std::string&)) {
  // Like onMenu, but passes the first argument on as text; a call without arguments still runs
  // body.
  return gm::method(Value(), [body](Value&, std::span<Value> args) {
    const std::string answer = args.empty() ? "" : gm::string(args[0]);
    gm::with<objMainMenu>([&](objMainMenu& m) { body(m, answer); });
    return Value();
  });
}

// The game's answer to the play request.
void uploadFirstAnswer(objMainMenu& m, const std::string& answer) {
  destroyMenuMessage();
  if (answer == chunkformat::kAnswerLoaded) {
    // Cancel clears communicatingWithGame besides closing the message, so the menu no longer
    // counts as talking to the game.
    createMenuMessage(
        {menuMessageText(getTranslation("communicatingWithGame")),
         menuMessageButton(getTranslation("menuButtonCancelLower"), onMenu([](objMainMenu& menu) {
                             destroyMenuMessage();
                             menu.communicatingWithGame = false;
                           }))});
    // The run plays the card's own file, the one that is uploaded.
    communicatePlayLevelUpload(m, m.chunkCardFileName, m.chunkCardTheme, answerOnMenu(uploadSecondAnswer));
  } else if (answer == chunkformat::kAnswerNotFound) {
    createMenuMessageOK(getTranslation("playFileNotFound"));
  } else if (answer == chunkformat::kAnswerCopyFailed) {
    createMenuMessageOK(getTranslation("playCannotCopyFile"));
  } else if (answer.empty()) {
    createMenuMessageOK(getTranslation("cantCommunicate"));
  }
}

void uploadStart(objMainMenu& m) {
  destroyMenuMessage();
  createMenuMessageText(getTranslation("communicatingWithGame"));
  // The request names the card's file: its header's name may differ.
  std::string stem = gm::filename_name(m.chunkCardFileName);
  // Cuts the last five characters, as chunkCardDelete does; a file ending of another length would
  // have to change both.
  stem = gm::string_copy(stem, 1, gm::string_length(stem) - 5);
  communicatePlayLevelMenu(m, stem, m.chunkCardTheme, answerOnMenu(uploadFirstAnswer));
}

// Reached directly from chunkCardUpload or after the password has been entered; the game is
// contacted once the user accepts the test run.
void uploadContinue(objMainMenu&) {
  // An answer left by an earlier run must not confirm this one.
  if (gm::file_exists(chunkformat::kChunkPlayedFile)) gm::file_delete(chunkformat::kChunkPlayedFile);
  createMenuMessageYesNo(getTranslation("chunkUploadBeatChunk"), onMenu(uploadStart));
}

}  // namespace

void chunkCardUpload(objMainMenu& m) {
  // The account is checked first, since asking for a password makes no sense without one. The
  // password message gets uploadContinue as its follow-up, so the upload goes on from there
  // without a second click.
  if (editorSettings.playingWithoutAccount) {
    createMenuMessageRequiresAccount();
  } else if (serverSession.password.empty() || serverSession.accessToken.empty()) {
    createMenuMessageEnterPassword(onMenu(uploadContinue));
  } else {
    uploadContinue(m);
  }
}

std::string getAbbreviatedNumberString(double n) {
  // The callers divide so that the last whole digit is the tenth: 1234 / 100 rounds to 12 and
  // gives 1.2 thousand, and 1234567 / 100000 gives 1.2 million.
  const auto oneDecimal = [](double v) { return gm::string_format(gm::round(v) / 10, -1, 1); };
  // The runtime's comparison: a value within its epsilon of a limit is not below it.
  const auto below = [n](double limit) { return n < limit && limit - n > 0.00001; };
  // The limits are tested in rising order, so each line can rely on the ones before it. 12345
  // passes the first two and becomes 12 thousand, without a decimal.
  if (below(1000)) return gm::string(n);
  if (below(10000)) return oneDecimal(n / 100) + getTranslation("numberAbbreviationThousand");
  if (below(1000000)) return gm::string(gm::round(n / 1000)) + getTranslation("numberAbbreviationThousand");
  if (below(10000000)) return oneDecimal(n / 100000) + getTranslation("numberAbbreviationMillion");
  return gm::string(gm::round(n / 1000000)) + getTranslation("numberAbbreviationMillion");
}

}  // namespace morvick
