/*
 * Runs and draws the chunk creation page of the main menu, one step at a time, for both mouse and
 * keyboard. The entry handler works out the page's top left corner and passes it through the
 * section handlers, which draw themselves, take input and write the choices into the shared
 * chunkHeader and themeCatalogue. Handler order matters: a newly picked theme resets the phase
 * before the phase list is drawn, and the size limits are then read for the phase that results.
 * Keyboard focus is a section number kept in the menu object, with a flag that stops one key press
 * from acting in two sections. The blocks at the end are a simpler, mouse-driven layout of the
 * theme, phase and difficulty boxes.
 */
#include "editor/menus/chunk_creation.h"

#include <cmath>
#include <string>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/common/array_helpers.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/menus/chunk_menu_art.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/text/font_choice.h"
#include "editor/text/text_fitting.h"
#include "editor/text/text_input.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/surface.h"

namespace morvick {
namespace {

using namespace chunk_art;
using gm::Value;

// Used here for measuring: its origin gives the page's top left corner, and its height places the
// create button.
constexpr double kOldWindowSprite = 830;
constexpr double kMaxNameLength = 80;
// These numbers are identities compared with chunkCreationSelectedSection, not the order in which
// the handlers run. The arrow keys' routes between sections are spelled out in each handler.
constexpr double kSizeSection = 3, kNameSection = 0, kThemeSection = 1, kPhaseSection = 2,
                 kDifficultySection = 4, kCreateSection = 5;

constexpr auto eq = &gm::numbersEqual;
// Mouse input counts once the window has fully faded in; at an alpha of 0.9 a click on a row does
// nothing.
bool windowOpen(const objMainMenu& m) { return Value(m.largeWindowTextAlpha) >= Value(1); }
bool pressed(int key) { return gm::keyboard_check_pressed(key); }
bool leftPressed() { return gm::mouse_check_button_pressed(gm::mb_left); }

// GameMaker surfaces are volatile, so a stored id may no longer exist. A missing entry or a lost
// surface becomes -1, which the three helpers below treat as zero-sized and undrawable, so callers
// need no check of their own.
double labelAt(const objMainMenu& m, double index) {
  const Value s = menu_art::elementOr(m.outlinedTextSurfaces, index);
  return s.isNumber() && gm::surface_exists(s.asReal()) ? s.asReal() : -1;
}
double labelWidth(double s) { return s < 0 ? 0 : gm::surface_get_width(s); }
double labelHeight(double s) { return s < 0 ? 0 : gm::surface_get_height(s); }
void drawLabel(double s, double x, double y, double alpha) {
  if (s >= 0) gm::draw_surface_ext(s, x, y, 1, 1, 0, gm::c_white, alpha);
}

// Sections change the global draw colour and alpha freely, so this puts back white and the
// window's alpha for whatever draws next.
void endSection(const objMainMenu& m) {
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(m.largeWindowTextAlpha);
}

// The heading bar at (x, y) with its label, placed in the regular font.
void sectionHeading(const objMainMenu& m, double x, double y, double xscale, double label) {
  gm::draw_sprite_ext(kSectionHeader, 0, x, y, xscale, m.menuScale, 0, gm::c_white, m.largeWindowTextAlpha);
  // The font has to be set before the height of "A" is measured below, or the label would be
  // centred with the metrics of whichever font was used last.
  gm::draw_set_font(textState.font);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_set_colour(m.outlinedTextCol);
  // Centres the label in the scaled bar and lifts it by one pixel. With a bar 20 high, a scale of
  // 2 and text 16 high, this is round(20 - 8) - 1, so 11 pixels below y.
  const double ty =
      y + gm::round(gm::sprite_get_height(kSectionHeader) * m.menuScale / 2 - gm::string_height("A") / 2) - 1;
  drawLabel(labelAt(m, label), x + 30, ty, m.largeWindowTextAlpha);
  gm::draw_set_valign(gm::fa_top);
}

// A row frame grown by 20 % about its centre while hovered.
void drawRow(const objMainMenu& m, double sprite, bool chosen, bool hovered, double x, double y) {
  const double w = gm::sprite_get_width(sprite), h = gm::sprite_get_height(sprite);
  const double s = hovered ? 1.2 : 1;
  // Half of the growth goes to the left and top. A row 100 wide at x = 200 is drawn 120 wide from
  // 190. Callers test the mouse against the unscaled row, so the growth does not alter what counts
  // as hovered.
  const double dx = hovered ? gm::round(x - (s - 1) * w / 2) : x;
  const double dy = hovered ? gm::round(y - (s - 1) * h / 2) : y;
  gm::draw_sprite_ext(sprite, chosen ? 1 : 0, dx, dy, s, s, 0, gm::c_white, m.largeWindowTextAlpha);
}

// The four visible rows of the theme and phase lists.
struct ListLayout {
  // P is the distance from one row's top to the next, and B is the bottom edge of the fourth row.
  // L, T, R and B together bound the area in which the wheel scrolls the list.
  double L, T, R, B, W, H, P;
};
ListLayout listLayout(double X, double Y) {
  ListLayout g;
  g.W = gm::sprite_get_width(kListRow);
  g.H = gm::sprite_get_height(kListRow);
  g.L = X + 20;
  g.T = Y + 40;
  // Seven pixels separate the rows. With H = 30 the pitch is 37, and the fourth row ends at T + 3
  // * 37 + 30, or T + 141.
  g.P = gm::round(g.H) + 7;
  g.R = gm::ceil(g.L + g.W);
  g.B = g.T + 3 * g.P + g.H;
  return g;
}

// The arrows above and below a list and the wheel over it; both move the
// offset between 0 and limit, with the scroll sound.
void listScrolling(const objMainMenu& m, const ListLayout& g, double& offset, double limit) {
  // The arrows are drawn at half scale, which is why the sprite's offset and height are halved
  // wherever they are used below.
  const double oy = gm::sprite_get_yoffset(kListArrow), a = gm::sprite_get_height(kListArrow);
  const double gap = oy * 0.5 + 5, c = g.L + gm::round(g.W / 2);
  const bool mouse = m.usingMouse && leftPressed() && windowOpen(m);
  // Draws one arrow and reports whether it was clicked in this step. Because drawing happens
  // inside the call, the conditions that guard it also decide whether the arrow appears at all.
  const auto arrow = [&](double frame, double y) {
    gm::draw_sprite_ext(kListArrow, frame, c, y, 0.5, 0.5, 0, gm::c_white, m.largeWindowTextAlpha);
    const double top = gm::floor(y - oy * 0.5);
    return mouse && mouseInsideSection(c - 40, top, c + 40, gm::ceil(top + a * 0.5));
  };
  if (offset > 0 && arrow(0, g.T - gap)) {
    offset -= 1;
    playSFX(kScrollSound);
  }
  // A list with fewer than four entries gives a negative limit: two phases give -2, so at offset 0
  // the lower arrow is neither drawn nor clickable.
  if (Value(offset) < Value(limit) && arrow(1, g.B + gap)) {
    offset += 1;
    playSFX(kScrollSound);
  }
  if (!m.usingMouse) return;
  const bool up = gm::mouse_wheel_up(), down = gm::mouse_wheel_down();
  if ((up || down) && windowOpen(m) && mouseInsideSection(g.L, g.T, g.R, g.B)) {
    const double old = offset;
    // The upper bound is raised to 0 so that a negative limit cannot push the offset below zero.
    // If both wheel directions are reported, up wins.
    offset = up ? gm::max(offset - 1, 0.0) : gm::min(offset + 1, gm::max(limit, 0.0));
    // Turning the wheel at either end of the list leaves the offset as it was and stays silent.
    if (!eq(old, offset)) playSFX(kScrollSound);
  }
}

bool mouseOver(const objMainMenu& m, double x1, double y1, double x2, double y2) {
  return m.usingMouse && mouseInsideSection(x1, y1, x2, y2) && windowOpen(m);
}
// The click or Enter is not tied to a place on screen, so callers combine it with their own hover
// test.
bool rowPressed(const objMainMenu& m) { return m.usingMouse ? leftPressed() : pressed(gm::vk_enter); }

// Counts the phases of the selected theme. A theme without an array of phases counts as having
// none, which leaves every row of the phase list unpickable.
double phaseCount() {
  const Value ids = menu_art::elementOr(themeCatalogue.phaseIDs, themeCatalogue.selectedTheme);
  return ids.isArray() ? static_cast<double>(ids.arrayLength()) : 0;
}

// The moving section hands the rest of the step's sections a spent key.
void guardFocus(objMainMenu& m, double own) {
  // A press stays true for the whole step. Without this, Down on the last theme would focus the
  // size grid, and the size handler, running later in the same step, would take the same press and
  // move its height from 1 to 2.
  if (!eq(m.chunkCreationSelectedSection, own)) m.chunkCreationCanSwitchSection = false;
}
// Arrow keys are read by a section that has the focus, and not in a step where an earlier section
// has just handed it over.
bool hasKeys(const objMainMenu& m, double own) {
  return eq(m.chunkCreationSelectedSection, own) && m.chunkCreationCanSwitchSection;
}

}  // namespace

// Called once per step with the window's position. It derives the page origin, runs the sections
// in their required order and then rearms the focus flag.
void menuHandleChunkCreation(objMainMenu& m, double x, double y) {
  const DrawColourGuard drawColour(gm::c_white, m.largeWindowTextAlpha);
  // The labels are rendered again once the page has settled.
  if (eq(m.menuPhaseTimer, 100) || eq(m.menuPhaseTimer, 200)) m.menuCreateOutlinedTextSurfaces(true);
  // Goes from the window's origin back to the page's left edge. With x = 500, a sprite offset of
  // 200, padding of 20 and a scale of 2, x0 is 500 - 220 * 2 = 60. The vertical origin has no
  // padding term.
  const double x0 =
      gm::round(x - (gm::sprite_get_xoffset(kOldWindowSprite) + m.largeWindowHorPadding) * m.menuScale);
  const double y0 = gm::round(y - gm::sprite_get_yoffset(kOldWindowSprite) * m.menuScale);
  chunkCreationHandleName(m, x0, y0);
  chunkCreationHandleThemePreview(m, x0, y0);
  // Theme comes before phase, and phase before size: picking a theme resets the phase, and the
  // size handler clamps the chunk to the limits of the phase now selected.
  chunkCreationHandleTheme(m, x0, y0);
  chunkCreationHandlePhase(m, x0, y0);
  chunkCreationHandleSize(m, x0, y0);
  chunkCreationHandleDifficulty(m, x0, y0);
  // The button is centred, so it takes the window's own x instead of the page's left edge.
  chunkCreationHandleCreateButton(m, x, y0);
  // Has to follow the last section: set any earlier, it would let a later section react to a key
  // press that has already moved the focus.
  m.chunkCreationCanSwitchSection = true;
}

// Edits chunkHeader.levelName in place, then draws a shortened copy of it. The caret and the line
// trimming touch the copy alone.
void chunkCreationHandleName(objMainMenu& m, double x0, double y0) {
  const double left = x0 + 55, top = y0 + 85, right = left + 319, bottom = top + 28;
  gm::draw_set_colour(gm::make_colour_rgb(13, 17, 34));
  gm::draw_set_alpha(0.9 * m.largeWindowTextAlpha);
  gm::draw_rectangle(left, top, right, bottom, false);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);

  if (m.usingMouse) {
    // With the mouse, focus changes on a click and otherwise persists: a click inside the box
    // takes it, a click elsewhere drops it. With the keyboard, it follows the selected section.
    if (leftPressed()) {
      m.clickedLevelName = mouseInsideSection(left, top, right, bottom) && windowOpen(m);
      if (m.clickedLevelName) {
        playSFX(menu_art::kMoveSound);
        m.drawMenuVerticalLine = true;
        m.menuVerticalLineTimer = 0;
      }
    }
  } else {
    m.clickedLevelName = eq(m.chunkCreationSelectedSection, kNameSection);
  }

  if (m.clickedLevelName) {
    const bool backspace = gm::keyboard_check(gm::vk_backspace);
    if (backspace) {
      const double t = m.backspaceTimer;
      // The first step of a press deletes one character, then deletion repeats on even counts past
      // 25. Held for 30 steps, the key deletes at counts 0, 26 and 28, so three characters go.
      if ((eq(t, 0) || (t >= 25 && eq(std::fmod(t, 2), 0))) && !chunkHeader.levelName.empty())
        chunkHeader.levelName =
            gm::string_copy(chunkHeader.levelName, 1, gm::string_length(chunkHeader.levelName) - 1);
      m.backspaceTimer += 1;
      // Both strings restart empty together. Typing is detected by comparing their lengths, so
      // clearing just one of them would make old input look new or hide new input.
      m.prevKeyboardString.clear();
      gm::keyboard_string.clear();
      m.drawMenuVerticalLine = true;
      m.menuVerticalLineTimer = 0;
    } else {
      m.backspaceTimer = 0;
      if (gm::keyboard_check(gm::vk_anykey)) {
        std::string typed;
        // A paste takes the clipboard instead of the key buffer for this step. The buffer is still
        // recorded below, so whatever it gained meanwhile is not added afterwards.
        if (gm::keyboard_check(gm::vk_control) && pressed('V')) {
          if (gm::clipboard_has_text()) typed = gm::clipboard_get_text();
        } else {
          // New text is the part by which the key buffer grew since the last recording. Going from
          // "ab" to "abcd" gives lengths 2 and 4, so two characters are copied from position 3,
          // GameMaker strings being counted from 1.
          const double now = gm::string_length(gm::keyboard_string),
                       before = gm::string_length(m.prevKeyboardString);
          if (now > before && now > 0)
            typed = gm::string_copy(gm::keyboard_string, now - (now - before) + 1, now - before);
        }
        appendTypedCharacters(chunkHeader.levelName, typed, chunkHeader.levelNameDisallowedCharacters,
                              kMaxNameLength);
        if (!typed.empty()) {
          // Any character typed shows the caret, a refused one too.
          m.drawMenuVerticalLine = true;
          m.menuVerticalLineTimer = 0;
        }
        if (gm::string_length(chunkHeader.levelName) > kMaxNameLength)
          chunkHeader.levelName = gm::string_copy(chunkHeader.levelName, 1, kMaxNameLength);
        // Recorded even when nothing was accepted, so that refused characters are not offered
        // again in the next step.
        m.prevKeyboardString = gm::keyboard_string;
      }
    }
    m.menuVerticalLineTimer += 1;
    // The caret changes between shown and hidden every 30 steps. Typing and deleting reset the
    // counter, which keeps it visible during editing.
    if (m.menuVerticalLineTimer >= 30) {
      m.menuVerticalLineTimer = 0;
      m.drawMenuVerticalLine = !m.drawMenuVerticalLine;
    }
  } else {
    // The buffer is followed while the box is unfocused, so keys pressed elsewhere do not count as
    // growth and spill into the name when it gains focus.
    m.prevKeyboardString = gm::keyboard_string;
    m.drawMenuVerticalLine = false;
    m.menuVerticalLineTimer = 0;
  }

  gm::draw_set_halign(gm::fa_left);
  const bool cjk = setFontAuto(textState.font, chunkHeader.levelName).truthy();
  std::string shown = getTextAuto(chunkHeader.levelName, 300);
  // Only the wrapped name's last line shows. A text measured taller than one
  // line that holds no line break stays as it is rather than looping.
  const double line = gm::string_height("M");
  // Drops lines from the front until one line's height remains: "a\nb\nc" becomes "b\nc" and then
  // "c", which keeps the end of the name, where typing happens, in view.
  while (gm::string_height(shown) > line) {
    const std::size_t cut = shown.find('\n');
    if (cut == std::string::npos) break;
    shown.erase(0, cut + 1);
  }
  const bool placeholder = !m.clickedLevelName && shown.empty();
  if (m.drawMenuVerticalLine) {
    // A trailing line break is replaced by the caret, since appending after it would put the caret
    // on a line of its own.
    if (!shown.empty() && shown.back() == '\n')
      shown.back() = '|';
    else
      shown += "|";
  }
  gm::draw_set_colour(m.clickedLevelName ? m.selectedTextCol : placeholder ? m.grayCol : gm::c_white);
  gm::draw_set_alpha(m.largeWindowTextAlpha);
  const std::string text = placeholder ? getTranslation("chunkNameLower") : shown;
  // The two font cases are anchored differently: CJK text hangs from a bottom line and other text
  // from a top line, so both sit above the underline.
  if (cjk) {
    gm::draw_set_valign(gm::fa_bottom);
    drawTextCustom(left + 10, bottom - 9, text);
  } else {
    gm::draw_set_valign(gm::fa_top);
    drawTextCustom(left + 10, top + 3, text);
  }
  gm::draw_set_valign(gm::fa_top);

  gm::draw_set_colour(chunkHeader.levelName.empty() ? m.largeWindowMainColor
                      : m.clickedLevelName          ? gm::c_white
                                                    : m.grayCol);
  gm::draw_rectangle(left + 10, bottom - 5, right - 10, bottom - 4, false);

  if (hasKeys(m, kNameSection)) {
    if (pressed(gm::vk_right)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kThemeSection;
      // Focus lands on the first visible row rather than on the first theme, so a scrolled list
      // does not jump.
      m.themeSelection = m.themeOffset;
    } else if (pressed(gm::vk_left)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kPhaseSection;
      m.phaseSelection = m.phaseOffset;
    } else if (pressed(gm::vk_down) || pressed(gm::vk_up)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kCreateSection;
    }
    guardFocus(m, kNameSection);
  }
  endSection(m);
}

void chunkCreationHandleThemePreview(objMainMenu& m, double x0, double y0) {
  const double px = x0 + 55, py = y0 + 130, a = m.largeWindowTextAlpha;
  gm::draw_sprite_ext(kPreviewFrame, 0, px, py, 1, 1, 0, gm::c_white, a);
  // The theme's number serves directly as the picture's frame, and as an offset into the runs of
  // name and description labels below.
  gm::draw_sprite_ext(kThemePicture, themeCatalogue.selectedTheme, px + 2, py + 2, 1, 1, 0, gm::c_white, a);
  const double ty = py + gm::sprite_get_height(kPreviewFrame) + 10;
  drawLabel(labelAt(m, m.chunkCreationThemeNameSurfacesArrayStart + themeCatalogue.selectedTheme), px + 2, ty,
            a);
  drawLabel(labelAt(m, m.chunkCreationThemeDescriptionSurfacesArrayStart + themeCatalogue.selectedTheme),
            px + 2, ty + 23, a);
  endSection(m);
}

void chunkCreationHandleTheme(objMainMenu& m, double x0, double y0) {
  const double X = x0 + 420, Y = y0 + 85, a = m.largeWindowTextAlpha;
  sectionHeading(m, X, Y, m.menuScale / 2, 1);
  const ListLayout g = listLayout(X, Y);
  const double iconX = g.L + gm::sprite_get_xoffset(kThemeIcon) + 8;
  for (int r = 0; r < 4; ++r) {
    // r is the row on screen and i the theme's index: with an offset of 2, the second row shows
    // theme 3.
    const double i = m.themeOffset + r;
    const double y = g.T + r * g.P, mid = y + gm::round(g.H / 2), b = gm::ceil(y + g.H);
    const bool hovered = m.usingMouse
                             ? mouseOver(m, g.L, y, g.R, b)
                             : eq(m.chunkCreationSelectedSection, kThemeSection) && eq(m.themeSelection, i);
    // Picking the theme that is already selected is ignored; otherwise it would throw away the
    // chosen phase.
    if (hovered && !eq(i, themeCatalogue.selectedTheme) && rowPressed(m)) {
      playSFX(kPickSound);
      themeCatalogue.selectedTheme = i;
      // A phase index has meaning within one theme only, so a new theme starts at its first phase
      // with the phase list scrolled to the top.
      themeCatalogue.selectedPhase = 0;
      m.phaseOffset = 0;
    }
    drawRow(m, kListRow, eq(themeCatalogue.selectedTheme, i), hovered, g.L, y);
    gm::draw_sprite_ext(kThemeIcon, i, iconX, mid, 1, 1, 0, gm::c_white, a);
    const double label = labelAt(m, m.chunkCreationThemeSurfacesArrayStart + i);
    drawLabel(label, iconX, mid - gm::round(labelHeight(label) / 2), a);
  }
  // The largest offset still fills all four rows: ten themes give 6, showing themes 6 to 9.
  listScrolling(m, g, m.themeOffset, themeCatalogue.themeCount - 4);

  if (hasKeys(m, kThemeSection)) {
    if (pressed(gm::vk_up)) {
      playSFX(menu_art::kMoveSound);
      if (eq(m.themeSelection, 0)) {
        m.chunkCreationSelectedSection = kCreateSection;
      } else {
        m.themeSelection -= 1;
        // The list scrolls just far enough to keep the selection visible. Moving up from 2 at
        // offset 2 gives selection 1 and offset 1; the Down branch mirrors this with the fourth
        // row.
        if (m.themeSelection < m.themeOffset) m.themeOffset = m.themeSelection;
      }
    } else if (pressed(gm::vk_down)) {
      playSFX(menu_art::kMoveSound);
      if (eq(m.themeSelection, themeCatalogue.themeCount - 1)) {
        m.chunkCreationSelectedSection = kSizeSection;
        // The grid lies below this list, so focus enters it at its top row while the current width
        // is kept.
        m.sizeSelectedWidth = chunkHeader.chunkWidth;
        m.sizeSelectedHeight = 1;
      } else {
        m.themeSelection += 1;
        if (m.themeSelection > m.themeOffset + 3) m.themeOffset = m.themeSelection - 3;
      }
    } else if (pressed(gm::vk_left)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kNameSection;
    } else if (pressed(gm::vk_right)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kPhaseSection;
      // Keeps the same row on screen across the two lists. Theme 4 at offset 2 is the third row,
      // which becomes phase 2 when the phase list is at offset 0.
      m.phaseSelection = m.phaseOffset + (m.themeSelection - m.themeOffset);
    }
    guardFocus(m, kThemeSection);
  }
  endSection(m);
}

void chunkCreationHandlePhase(objMainMenu& m, double x0, double y0) {
  const double X = x0 + 628, Y = y0 + 85, a = m.largeWindowTextAlpha;
  sectionHeading(m, X, Y, m.menuScale / 2, 2);
  const ListLayout g = listLayout(X, Y);
  const double n = phaseCount();
  // Each theme has its own run of phase labels, so the start index is looked up by theme and the
  // phase number is added to it.
  const Value firstLabel =
      menu_art::elementOr(m.chunkCreationPhaseSurfacesArrayStart, themeCatalogue.selectedTheme);
  for (int r = 0; r < 4; ++r) {
    const double i = m.phaseOffset + r;
    // Themes with fewer than four phases still get four row frames. The spare ones can be hovered,
    // but they carry no label and cannot be picked.
    const bool valid = i < n;
    const double y = g.T + r * g.P, mid = y + gm::round(g.H / 2), b = gm::ceil(y + g.H);
    const bool hovered = m.usingMouse
                             ? mouseOver(m, g.L, y, g.R, b)
                             : eq(m.chunkCreationSelectedSection, kPhaseSection) && eq(m.phaseSelection, i);
    if (hovered && valid && rowPressed(m)) {
      playSFX(kPickSound);
      themeCatalogue.selectedPhase = i;
      // The clock towers are one section high.
      const Value* word = phaseWordAt(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
      // The height set here is not final: the size handler, which runs next, clamps it to the
      // limits of the phase just picked.
      if (eq(themeCatalogue.selectedTheme, 2) && word &&
          (*word == Value("CLOCK_TOWER_LEFT") || *word == Value("CLOCK_TOWER_RIGHT")))
        chunkHeader.chunkHeight = 1;
    }
    drawRow(m, kListRow, eq(themeCatalogue.selectedPhase, i), hovered, g.L, y);
    if (valid && firstLabel.isNumber()) {
      const double label = labelAt(m, firstLabel.asReal() + i);
      drawLabel(label, gm::round(g.L + g.W / 2 - labelWidth(label) / 2),
                mid - gm::round(labelHeight(label) / 2), a);
    }
  }
  listScrolling(m, g, m.phaseOffset, n - 4);

  if (hasKeys(m, kPhaseSection)) {
    // At least 3, because four frames are drawn even for a short list. With two phases, Down walks
    // through the two empty rows before leaving; with nine phases the last index is 8.
    const double last = gm::max(n - 1, 3.0);
    if (pressed(gm::vk_up)) {
      playSFX(menu_art::kMoveSound);
      if (eq(m.phaseSelection, 0)) {
        m.chunkCreationSelectedSection = kCreateSection;
      } else {
        m.phaseSelection -= 1;
        if (m.phaseSelection < m.phaseOffset) m.phaseOffset = m.phaseSelection;
      }
    } else if (pressed(gm::vk_down)) {
      playSFX(menu_art::kMoveSound);
      if (eq(m.phaseSelection, last)) {
        m.chunkCreationSelectedSection = kDifficultySection;
        m.difficultySelection = 0;
      } else {
        m.phaseSelection += 1;
        if (m.phaseSelection > m.phaseOffset + 3) m.phaseOffset = m.phaseSelection - 3;
      }
    } else if (pressed(gm::vk_left)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kThemeSection;
      m.themeSelection = m.themeOffset + (m.phaseSelection - m.phaseOffset);
    } else if (pressed(gm::vk_right)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kNameSection;
    }
    guardFocus(m, kPhaseSection);
  }
  gm::draw_set_font(textState.font);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  endSection(m);
}

void chunkCreationHandleSize(objMainMenu& m, double x0, double y0) {
  const double X = x0 + 420, Y = y0 + 310, a = m.largeWindowTextAlpha;
  sectionHeading(m, X, Y, m.menuScale / 2, 3);
  const Value limits = getPhaseSizeLimits(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
  const auto limit = [&](std::size_t i) { return limits.at(i).asReal(); };
  // The limits arrive in the order least width, greatest width, least height, greatest height,
  // counted in grid squares.
  const double minW = limit(0), maxW = limit(1), minH = limit(2), maxH = limit(3);
  // Clamped in every step, so a change of theme or phase above takes effect without the grid being
  // touched.
  chunkHeader.chunkWidth = gm::clamp(chunkHeader.chunkWidth, minW, maxW);
  chunkHeader.chunkHeight = gm::clamp(chunkHeader.chunkHeight, minH, maxH);

  // Ten squares at a pitch of 13, each 12 pixels wide with a gap of one, span 10 * 13 - 1 = 129
  // pixels.
  const double gx = X + 20, gy = Y + 30, gr = gx + 129, gb = gy + 129;
  const bool active = m.usingMouse ? mouseInsideSection(gx, gy, gr, gb) && windowOpen(m)
                                   : eq(m.chunkCreationSelectedSection, kSizeSection);
  // While the grid is idle, the keyboard's selection mirrors the stored size, so a section that
  // moves the focus here has to set a different starting square itself.
  if (!active) {
    m.sizeSelectedWidth = chunkHeader.chunkWidth;
    m.sizeSelectedHeight = chunkHeader.chunkHeight;
  }
  // The grid's last pixel row and column belong to the tenth square.
  const double c =
      m.usingMouse ? gm::min(gm::floor((gm::mouse_x() - gx) / 13), 9.0) : m.sizeSelectedWidth - 1;
  const double r =
      m.usingMouse ? gm::min(gm::floor((gm::mouse_y() - gy) / 13), 9.0) : m.sizeSelectedHeight - 1;
  // A candidate has to lie within the phase's limits and cover at most 30 squares: 6 by 5 passes,
  // 6 by 6 does not. An idle grid counts as valid, so the stored size is not shown in the error
  // colour.
  const bool valid = !active || ((c + 1) * (r + 1) <= 30 && minW - 1 <= c && c <= maxW - 1 && minH - 1 <= r &&
                                 r <= maxH - 1);
  const bool held = (m.usingMouse && gm::mouse_check_button(gm::mb_left)) || gm::keyboard_check(gm::vk_enter);
  const double litColour = !valid   ? m.errorCol
                           : active ? (held ? m.yellowCol : m.largeWindowSelectedColor)
                                    : m.grayColDark;
  gm::draw_set_alpha(a * 0.8);
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      // An active grid previews the rectangle up to the pointed square; an idle one shows the
      // stored size.
      const bool lit =
          active ? (i <= c && j <= r) : (i < chunkHeader.chunkWidth && j < chunkHeader.chunkHeight);
      gm::draw_set_colour(lit ? litColour : m.largeWindowMainColor);
      gm::draw_rectangle(gx + 13 * i, gy + 13 * j, gx + 13 * i + 11, gy + 13 * j + 11, false);
    }
  }

  // Uses the validity worked out above for this step's candidate. A refused size plays the error
  // sound and leaves the stored one unchanged.
  const auto commit = [&](double w, double h) {
    if (valid) {
      playSFX(kPickSound);
      chunkHeader.chunkWidth = w;
      chunkHeader.chunkHeight = h;
    } else {
      playSFX(kErrorSound);
    }
  };
  if (m.usingMouse) {
    if (active && leftPressed()) commit(c + 1, r + 1);
  } else if (eq(m.chunkCreationSelectedSection, kSizeSection) && pressed(gm::vk_enter)) {
    commit(m.sizeSelectedWidth, m.sizeSelectedHeight);
  }

  if (hasKeys(m, kSizeSection)) {
    if (pressed(gm::vk_left)) {
      playSFX(menu_art::kMoveSound);
      if (eq(m.sizeSelectedWidth, 1))
        m.chunkCreationSelectedSection = kNameSection;
      else
        m.sizeSelectedWidth -= 1;
    } else if (pressed(gm::vk_right)) {
      playSFX(menu_art::kMoveSound);
      if (eq(m.sizeSelectedWidth, 10)) {
        m.chunkCreationSelectedSection = kDifficultySection;
        // Picks the difficulty row roughly level with the grid row being left: heights 1 to 3 give
        // 0, 4 to 6 give 1, and 7 to 10 give 2.
        m.difficultySelection = m.sizeSelectedHeight <= 3 ? 0 : m.sizeSelectedHeight <= 6 ? 1 : 2;
      } else {
        m.sizeSelectedWidth += 1;
      }
    } else if (pressed(gm::vk_up)) {
      playSFX(menu_art::kMoveSound);
      if (eq(m.sizeSelectedHeight, 1)) {
        m.chunkCreationSelectedSection = kThemeSection;
        m.themeSelection = themeCatalogue.themeCount - 1;
        // Shows the last four themes, so the selected one sits in the bottom row, next to the
        // grid: ten themes give selection 9 and offset 6.
        m.themeOffset = m.themeSelection - 3;
      } else {
        m.sizeSelectedHeight -= 1;
      }
    } else if (pressed(gm::vk_down)) {
      playSFX(menu_art::kMoveSound);
      if (eq(m.sizeSelectedHeight, 10))
        m.chunkCreationSelectedSection = kCreateSection;
      else
        m.sizeSelectedHeight += 1;
    }
    guardFocus(m, kSizeSection);
  }

  const double s = m.chunkCreationSizeSurfacesArrayStart;
  double lx = gr + 5;
  // The label for a number n is stored at s + n, and the one at s itself stands between the two
  // numbers. A 6 by 5 chunk draws s + 6, s and s + 5, each overlapping the one before by two
  // pixels.
  for (double index : {s + chunkHeader.chunkWidth, s, s + chunkHeader.chunkHeight}) {
    const double label = labelAt(m, index);
    drawLabel(label, lx, gy - 4, a);
    lx += labelWidth(label) - 2;
  }
  endSection(m);
}

void chunkCreationHandleDifficulty(objMainMenu& m, double x0, double y0) {
  const double hx = x0 + 628, hy = y0 + 310, a = m.largeWindowTextAlpha;
  sectionHeading(m, hx, hy, m.menuScale / 2, 4);
  const double w = gm::sprite_get_width(kListRow), h = gm::sprite_get_height(kListRow);
  const double bx = hx + 30 - 10, by = hy + 30, step = gm::round(h) + 8;
  for (int i = 0; i < 3; ++i) {
    const double iy = by + i * step;
    const bool hovered =
        m.usingMouse ? mouseOver(m, bx, iy, bx + gm::ceil(w), iy + gm::ceil(h))
                     : eq(m.chunkCreationSelectedSection, kDifficultySection) && eq(m.difficultySelection, i);
    if (hovered && rowPressed(m)) {
      playSFX(menu_art::kConfirmSound);
      chunkHeader.difficulty = i;
    }
    drawRow(m, kListRow, eq(chunkHeader.difficulty, i), hovered, bx, iy);
    const double label = labelAt(m, m.chunkCreationDifficultySurfacesArrayStart + i);
    drawLabel(label, gm::round(bx + w / 2 - labelWidth(label) / 2),
              gm::round(iy + h / 2 - labelHeight(label) / 2), a);
  }
  if (hasKeys(m, kDifficultySection)) {
    if (pressed(gm::vk_up)) {
      playSFX(menu_art::kMoveSound);
      if (eq(m.difficultySelection, 0)) {
        m.chunkCreationSelectedSection = kPhaseSection;
        // Coming from below, focus lands on the last real phase, scrolled into view: six phases
        // give selection 5 and offset 2. The lower bound of 0 covers a theme without phases.
        m.phaseSelection = gm::max(phaseCount() - 1, 0.0);
        m.phaseOffset = gm::max(m.phaseSelection - 3, 0.0);
      } else {
        m.difficultySelection -= 1;
      }
    } else if (pressed(gm::vk_down)) {
      playSFX(menu_art::kMoveSound);
      if (eq(m.difficultySelection, 2))
        m.chunkCreationSelectedSection = kCreateSection;
      else
        m.difficultySelection += 1;
    } else if (pressed(gm::vk_left)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kSizeSection;
      // The grid is entered from its right side, hence the tenth column, at the stored height.
      m.sizeSelectedWidth = 10;
      m.sizeSelectedHeight = chunkHeader.chunkHeight;
    } else if (pressed(gm::vk_right)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kNameSection;
    }
    guardFocus(m, kDifficultySection);
  }
  endSection(m);
}

void chunkCreationHandleCreateButton(objMainMenu& m, double cx, double y0) {
  const double cy = y0 + gm::sprite_get_height(kOldWindowSprite) * m.menuScale - 10;
  // Half the scaled size, used to build the hover area around the button's centre.
  const double hw = gm::round(gm::sprite_get_width(kCreateButton) * m.menuScale / 2),
               hh = gm::round(gm::sprite_get_height(kCreateButton) * m.menuScale / 2);
  const bool hovered = m.usingMouse ? mouseOver(m, cx - hw, cy - hh, cx + hw, cy + hh)
                                    : eq(m.chunkCreationSelectedSection, kCreateSection);
  gm::draw_sprite_ext(kCreateButton, hovered ? 1 : 0, cx, cy, m.menuScale, m.menuScale, 0, gm::c_white,
                      m.largeWindowTextAlpha);
  // The button has two labels, stored next to each other: the plain one first, then the one for
  // the hovered state.
  const double label = labelAt(m, m.chunkCreationCreateSurfacesArrayStart + (hovered ? 1 : 0));
  drawLabel(label, cx - gm::round(labelWidth(label) / 2), cy - gm::round(labelHeight(label) / 2),
            m.largeWindowTextAlpha);
  if (hovered && rowPressed(m)) {
    playSFX(menu_art::kConfirmSound);
    // Set before the room change is requested. GameMaker switches rooms after the running event
    // ends, so the key handling below still runs in this step.
    builderSession.tutorial = false;
    gm::room_goto(2);
  }
  if (hasKeys(m, kCreateSection)) {
    if (pressed(gm::vk_up)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kSizeSection;
      m.sizeSelectedWidth = chunkHeader.chunkWidth;
      // Focus goes up into the bottom row of the grid; Down instead wraps round to the first theme
      // with its list scrolled to the top.
      m.sizeSelectedHeight = 10;
    } else if (pressed(gm::vk_down)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kThemeSection;
      m.themeSelection = 0;
      m.themeOffset = 0;
    } else if (pressed(gm::vk_left)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kNameSection;
    } else if (pressed(gm::vk_right)) {
      playSFX(menu_art::kMoveSound);
      m.chunkCreationSelectedSection = kDifficultySection;
      m.difficultySelection = 2;
    }
    guardFocus(m, kCreateSection);
  }
  endSection(m);
}

namespace {

// The grid-style blocks: a heading, then filled boxes in rows of five (one
// column for the difficulties), the box under the mouse highlighted.
struct OldBlock {
  // dx and dy place the heading relative to the page origin, and boxX places the boxes relative to
  // the heading. headerXScale is multiplied by the menu scale.
  double dx, dy, headerXScale, label, boxX, count, columns, width;
  double labelStart;  // -1: the boxes carry no labels
  bool themes;
};

void oldBlock(objMainMenu& m, double x, double y, const OldBlock& b) {
  const double hx = x + b.dx, hy = y + b.dy;
  sectionHeading(m, hx, hy, b.headerXScale * m.menuScale, b.label);
  const double gx = hx + b.boxX, gy = hy + 30, h = 34;
  // -1 means that no box is under the mouse. It matches no box index, so nothing is highlighted by
  // accident.
  double hover = -1;
  gm::draw_set_alpha(0.8 * m.largeWindowTextAlpha);
  for (double i = 0; i < b.count; ++i) {
    // The remainder gives the column and the quotient the row. With five columns and a width of
    // 71, box 7 falls in column 2 and row 1, at gx + 158 and gy + 42.
    const double cx = gx + (b.width + 8) * std::fmod(i, b.columns),
                 cy = gy + (h + 8) * gm::floor(i / b.columns);
    if (mouseInsideSection(cx, cy, cx + b.width - 1, cy + h - 1) && windowOpen(m)) hover = i;
    const bool lit = eq(hover, i) || (b.themes && eq(themeCatalogue.selectedTheme, i));
    gm::draw_set_colour(lit ? m.largeWindowSelectedColor : m.largeWindowMainColor);
    gm::draw_rectangle(cx, cy, cx + b.width - 1, cy + h - 1, false);
    if (b.labelStart >= 0) {
      const double label = labelAt(m, b.labelStart + i);
      drawLabel(label, gm::round(cx + b.width / 2 - labelWidth(label) / 2),
                gm::round(cy + h / 2 - labelHeight(label) / 2), m.largeWindowTextAlpha);
    }
    // Only the theme block stores a click; the phase and difficulty blocks highlight the hovered
    // box and change nothing.
    if (b.themes && eq(hover, i) && leftPressed()) themeCatalogue.selectedTheme = i;
  }
  gm::draw_set_colour(gm::c_white);
}

}  // namespace

void chunkCreationHandleThemeOld(objMainMenu& m, double x0, double y0) {
  oldBlock(m, x0, y0, {35, 85, 1, 1, 20, 10, 5, 71, m.chunkCreationThemeSurfacesArrayStart, true});
  gm::draw_set_alpha(m.largeWindowTextAlpha);
}

void chunkCreationHandlePhaseOld(objMainMenu& m, double x0, double y0) {
  // Nine boxes in rows of five leave four in the second row. The label start of -1 keeps them
  // blank.
  oldBlock(m, x0, y0, {35, 215, 1, 2, 20, 9, 5, 71, -1, false});
  gm::draw_set_alpha(1);
}

void chunkCreationHandleDifficultyOld(objMainMenu& m, double x0, double y0) {
  // With one column the remainder is 0 for each box and the quotient is its index, so the three
  // boxes stack 42 pixels apart.
  oldBlock(m, x0, y0, {628, 310, 0.5, 4, 30, 3, 1, 90, m.chunkCreationDifficultySurfacesArrayStart, false});
  gm::draw_set_alpha(m.largeWindowTextAlpha);
}

}  // namespace morvick
