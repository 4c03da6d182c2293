/*
 * Draws the chunk's settings page row by row and handles each row's mouse and keyboard input in
 * the same call, so a row has to be drawn in a frame to react in it. Input changes chunkHeader and
 * builderSession directly, while focus, caret and picking mode stay on the builder instance
 * between frames. The two name fields share one keyboard buffer, caret and backspace timer, and
 * each checks the other's focus before it resets them. A new size is left in the builder's
 * selectedChunkWidth and selectedChunkHeight, from where resizeChunk takes it, at once or after a
 * confirmation.
 */
#include "editor/builder/chunk_settings_panel.h"

#include <cmath>
#include <string>

#include "editor/builder/asset_bar.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/chunk_resize.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/start_end_points.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/common/array_helpers.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/text/font_choice.h"
#include "editor/text/language.h"
#include "editor/text/text_fitting.h"
#include "editor/text/text_input.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

// Sizes are in pixels, the name limit in characters and the blink in frames. Text wraps at 360 - 2
// * 10 = 340 pixels, and the caret changes state every 30 frames.
constexpr double kFieldWidth = 360, kFieldMargin = 10, kNameLimit = 80, kBlinkFrames = 30;

// Centres the title vertically in its row and then returns the alignment to left/top. The big
// font, white and full alpha stay set, so whatever draws next has to choose its own.
void rowTitle(double contentX, double rowTop, double rowHeight, const char* key) {
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_set_font(textState.fontBig);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  drawTextCustom(contentX + 10, rowTop + gm::round(rowHeight / 2), getTranslation(key));
  gm::draw_set_valign(gm::fa_top);
}

// A white label centred on (x, y) in the panel's font, or in the smaller one
// when it is wider than fitWidth (0: never); the alignment goes back to left/top.
void drawCentredLabel(double x, double y, const std::string& text, double fitWidth = 0) {
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  // The font has to be chosen before the text is drawn and may differ from label to label, so a
  // caller that goes on drawing text sets its font again.
  if (fitWidth > 0)
    setFontAutoSize(textState.font, textState.fontSmall, text, fitWidth);
  else
    gm::draw_set_font(textState.font);
  gm::draw_set_halign(gm::fa_center);
  gm::draw_set_valign(gm::fa_middle);
  drawTextCustom(x, y, text);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
}

// Restarting the timer along with showing the caret keeps it visible for a full blink period after
// a click or a key, instead of letting it vanish in the middle of typing.
void showCaret(objBuilderGlobal& b) {
  b.drawMenuVerticalLine = true;
  b.menuVerticalLineTimer = 0;
}

// Called once a frame by the field in focus, after its input is handled. The timer runs from 0 to
// 29, and the frame that would make it 30 flips the caret and starts again.
void blink(objBuilderGlobal& b) {
  b.menuVerticalLineTimer += 1;
  if (b.menuVerticalLineTimer >= kBlinkFrames) {
    b.menuVerticalLineTimer = 0;
    b.drawMenuVerticalLine = !b.drawMenuVerticalLine;
  }
}

// Neither field edits: the buffer is followed, so that nothing typed now
// arrives once a field takes the focus, and the caret is hidden.
void idle(objBuilderGlobal& b) {
  b.prevKeyboardString = gm::keyboard_string;
  b.drawMenuVerticalLine = false;
  b.menuVerticalLineTimer = 0;
}

// Lengths and positions go through the gm string functions, whose first character is number 1, so
// the cut is made by characters and not by bytes of the std::string.
std::string firstCharacters(const std::string& text, double count) {
  return gm::string_length(text) > count ? gm::string_copy(text, 1, count) : text;
}

// The last two wrapped lines of the value with the caret, the hint when it
// is empty and unfocused, and the underline. cjkBottom: a CJK font puts the
// text's bottom 9 pixels above the box's bottom edge.
void drawField(const objBuilderGlobal& b, double x1, double y1, double y2, const std::string& value,
               bool focused, const char* hintKey, bool autoFont) {
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  bool cjk = false;
  if (autoFont) {
    cjk = setFontAuto(textState.font, value).truthy();
  } else {
    gm::draw_set_font(textState.font);
  }
  // From here on only this wrapped copy is shortened and given a caret; the value itself stays
  // whole and still decides the colour of the underline.
  std::string text = getTextAuto(value, kFieldWidth - 2 * kFieldMargin);
  const double one = gm::string_height("M"), two = gm::string_height("M\nM");
  // Drops lines from the top until at most two lines' height is left, so the end of a long name,
  // where typing happens, stays in view. The break stops the loop when a single line is already
  // taller than two lines of "M", since there is nothing left to cut.
  while (gm::string_height(text) > two) {
    const std::size_t cut = text.find('\n');
    if (cut == std::string::npos) break;
    text.erase(0, cut + 1);
  }
  const bool hint = !focused && text.empty();
  // A single line is moved down by one line height so that it rests just above the underline,
  // where the second of two lines would be. It is measured before the caret is added, so blinking
  // can't shift the text.
  const double offset = gm::string_height(text) > one ? 0 : two - one;
  const double x = x1 + kFieldMargin;
  double y = y1 + 3 + offset;
  if (cjk) {
    y = y2 - 9;
    gm::draw_set_valign(gm::fa_bottom);
  }
  if (b.drawMenuVerticalLine && focused) {
    // A line break at the very end would put the caret alone on a further line, below the two that
    // fit, so it is removed first.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    text += '|';
  }
  gm::draw_set_colour(focused ? b.selectedTextCol : hint ? b.grayColLight : gm::c_white);
  gm::draw_set_alpha(1);
  drawTextCustom(x, y, hint ? getTranslation(hintKey) : text);
  gm::draw_set_valign(gm::fa_top);
  // An empty value turns the underline to the error colour even while the field is focused or
  // shows its hint.
  gm::draw_set_colour(value.empty() ? b.errorCol : focused ? gm::c_white : b.grayCol);
  gm::draw_rectangle(x1 + kFieldMargin, y2 - 5, x1 + kFieldWidth - 1 - kFieldMargin, y2 - 5, false);
}

}  // namespace

void builderDrawSettingsMenu(double left, double top) {
  // The rows below change the drawing colour and alpha freely; the guard has to live until the
  // last of them is done.
  const DrawColourGuard drawColour;
  const double contentX = left + 30, rowHeight = 32;
  // This field runs before the phase name. On a click that moves the focus from here to there, it
  // lets go first and brings prevKeyboardString up to date, so the other field starts without old
  // typing.
  builderDrawLevelName(top, rowHeight, contentX);
  builderDrawChunkSize(left, top, rowHeight, contentX);
  builderDrawIntendedDifficulty(left, top, rowHeight, contentX);
  if (getChunkUsesUpwardWind(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase))
    builderDrawUsesUpwardWind(left, top, rowHeight, contentX);
  if (getChunkHasCustomPhase()) builderDrawPhaseName(top, rowHeight, contentX);
}

void builderDrawLevelName(double panelY, double rowHeight, double contentX) {
  objBuilderGlobal* b = builder();
  if (!b) return;
  rowTitle(contentX, panelY + 30, rowHeight, "chunkName");
  const double x1 = contentX, y1 = panelY + 67, x2 = x1 + kFieldWidth - 1, y2 = y1 + 48;
  // The tutorial can lock the whole page and still open this one field. Once the gate closes, the
  // focus is dropped as well, so typing can't go on in a locked field.
  if (builderSession.canUseAssetMenu && (!b->tutorialCannotUseSettingsMenu || b->tutorialCanNameChunk)) {
    if (gm::mouse_check_button_pressed(gm::mb_left)) {
      // A press anywhere outside the box takes the focus away, as the result of the hit test is
      // stored either way.
      b->clickedLevelName = mouseInsideSection(x1, y1, x2, y2);
      if (b->clickedLevelName) {
        showCaret(*b);
        playSFX(kClickSound);
      }
    }
  } else {
    b->clickedLevelName = false;
  }
  if (b->clickedLevelName) {
    const TextInputResult r = getTextInput(chunkHeader.levelName, b->prevKeyboardString, b->backspaceTimer,
                                           chunkHeader.levelNameDisallowedCharacters);
    chunkHeader.levelName = r.str;
    b->backspaceTimer = r.backspaceTimer;
    // The buffer and its remembered copy are emptied together. Clearing just one would make the
    // next comparison of the two see a difference that nobody typed.
    gm::keyboard_string.clear();
    b->prevKeyboardString.clear();
    if (r.changed) showCaret(*b);
    chunkHeader.levelName = firstCharacters(chunkHeader.levelName, kNameLimit);
    blink(*b);
  } else if (!b->clickedPhaseName) {
    // Skipped while the phase name is being edited, because this call runs first and would mark
    // that field's new characters as already seen and hide its caret.
    idle(*b);
  }
  drawField(*b, x1, y1, y2, chunkHeader.levelName, b->clickedLevelName, "chunkNameLower", true);
}

void builderDrawPhaseName(double panelY, double rowHeight, double contentX) {
  objBuilderGlobal* b = builder();
  if (!b) return;
  rowTitle(contentX, panelY + 466, rowHeight, "chunkCustomPhaseName");
  const double x1 = contentX, y1 = panelY + 503, x2 = x1 + kFieldWidth - 1, y2 = y1 + 48;
  // Unlike the chunk's name, this field has no tutorial exception: a locked settings page always
  // takes its focus away.
  if (!builderSession.canUseAssetMenu || b->tutorialCannotUseSettingsMenu) {
    b->clickedPhaseName = false;
  } else if (gm::mouse_check_button_pressed(gm::mb_left)) {
    b->clickedPhaseName = mouseInsideSection(x1, y1, x2, y2);
    if (b->clickedPhaseName) showCaret(*b);
  }
  if (b->clickedPhaseName) {
    const bool backspace = gm::keyboard_check(gm::vk_backspace);
    if (backspace) {
      const double t = b->backspaceTimer;
      // The timer counts the frames the key is held. A character goes at 0, then nothing until 26,
      // 28, 30 and so on, which is a pause followed by a deletion every second frame. Letting go
      // sets it back to 0, so the next press deletes at once.
      const bool due = t == 0 || (t >= 25 && std::abs(std::fmod(t, 2)) < 0.00001);
      if (due && !chunkHeader.customPhaseName.empty())
        chunkHeader.customPhaseName = gm::string_copy(chunkHeader.customPhaseName, 1,
                                                      gm::string_length(chunkHeader.customPhaseName) - 1);
      b->backspaceTimer += 1;
      // Emptying both buffers also throws away anything typed while backspace is held, and the
      // next frame again compares from nothing.
      b->prevKeyboardString.clear();
      gm::keyboard_string.clear();
      showCaret(*b);
    } else {
      b->backspaceTimer = 0;
    }
    if (gm::keyboard_check(gm::vk_anykey) && !backspace) {
      std::string added;
      if (gm::keyboard_check(gm::vk_control) && gm::keyboard_check_pressed('V')) {
        if (gm::clipboard_has_text()) added = gm::clipboard_get_text();
      } else {
        // New typing is whatever the buffer has grown by. With "ab" remembered and "abcd" now, two
        // characters are copied from position 3, giving "cd". A buffer that has not grown adds
        // nothing.
        const double now = gm::string_length(gm::keyboard_string);
        const double before = gm::string_length(b->prevKeyboardString);
        if (now > before) added = gm::string_copy(gm::keyboard_string, before + 1, now - before);
      }
      appendTypedCharacters(chunkHeader.customPhaseName, added, chunkHeader.levelNameDisallowedCharacters,
                            kNameLimit);
      if (!added.empty()) showCaret(*b);  // a refused character too
      chunkHeader.customPhaseName = firstCharacters(chunkHeader.customPhaseName, kNameLimit);
      // On a paste this also drops what the key press itself typed.
      b->prevKeyboardString = gm::keyboard_string;
    }
    blink(*b);
  } else if (!b->clickedLevelName) {
    // The counterpart of the check in the name field: if that one has the focus, it has already
    // dealt with the buffer and the caret this frame.
    idle(*b);
  }
  drawField(*b, x1, y1, y2, chunkHeader.customPhaseName, b->clickedPhaseName, "chunkCustomPhaseNameLower",
            false);
}

void builderDrawUsesUpwardWind(double, double panelY, double rowHeight, double contentX) {
  objBuilderGlobal* b = builder();
  if (!b) return;
  rowTitle(contentX, panelY + 466, rowHeight, "chunkUsesUpwardWind");
  constexpr double kWidth = 96, kHeight = 32;
  // The buttons are 96 pixels wide with one pixel between them. With x0 at 100, "yes" covers 100
  // to 195 and "no" 197 to 292; the pointer on 196 hovers neither.
  const double x0 = contentX - 1, x1 = x0 + kWidth + 1, top = panelY + 503, bottom = top + kHeight - 1;
  int hovered = -1;
  if (builderSession.canUseAssetMenu && !b->tutorialCannotUseSettingsMenu &&
      mouseInsideSection(x0, top, x0 + 2 * kWidth + 1, bottom)) {
    const double mx = gm::mouse_x();
    if (x0 <= mx && mx <= x0 + kWidth - 1) {
      hovered = 0;
    } else if (x1 <= mx && mx <= x1 + kWidth - 1) {
      hovered = 1;
    }
  }
  const std::string labels[2] = {getTranslation("yes"), getTranslation("no")};
  for (int i = 0; i < 2; ++i) {
    const double left = i == 0 ? x0 : x1;
    // Lights the button under the pointer and the one that matches the stored choice: index 0 when
    // the wind is used, index 1 when it is not.
    setAssetIconFill(*b, hovered == i || (i == 0) == chunkHeader.chunkUsesUpwardWind);
    gm::draw_rectangle(left, top, left + kWidth - 1, bottom, false);
    drawCentredLabel(left + kWidth / 2, top + kHeight / 2, labels[i]);
  }
  if (hovered >= 0 && gm::mouse_check_button_pressed(gm::mb_left)) {
    chunkHeader.chunkUsesUpwardWind = hovered == 0;
    playSFX(kClickSound);
  }
}

void builderDrawChunkSize(double panelX, double panelY, double rowHeight, double contentX) {
  objBuilderGlobal* b = builder();
  if (!b) return;
  rowTitle(contentX, panelY + 141, rowHeight, "chunkSize");
  constexpr double kCell = 17, kMaxSections = 30, kButtonWidth = 109, kButtonHeight = 23;
  const double gridLeft = contentX - 1, gridTop = panelY + 178;
  // A reference, so assignments below change the builder's own state. At 0 the grid picks a size,
  // at 1 the place of the start and at 2 that of the end.
  double& mode = b->chunkStartEndSelection;

  const gm::Value limits = getPhaseSizeLimits(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
  const auto limit = [&](std::size_t i) {
    // The limits come in the order minimum width, maximum width, minimum height, maximum height. A
    // missing entry falls back to 1 at even and 10 at odd positions, so an array of just 2 and 6
    // allows widths 2 to 6 and heights 1 to 10.
    return limits.isArray() && i < limits.arrayLength() ? gm::real(limits.at(i)) : (i % 2 ? 10.0 : 1.0);
  };
  const double minWidth = limit(0), maxWidth = limit(1), minHeight = limit(2), maxHeight = limit(3);
  const bool fixed = getChunkHasFixedStartEndPoints().truthy();
  // With fixed points neither marker nor button appears; in the foyer chunk only the end is held
  // in place.
  const bool startMovable = !fixed, endMovable = !fixed && !isVazazidorFoyerChunk();
  const bool custom = getChunkHasCustomPhase(), climb = isRevurazaClimbChunk();
  const gm::Value* word = phaseWordAt(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
  const gm::Value disallowed =
      getDisallowedStartEndRows(themeCatalogue.selectedTheme, word ? *word : gm::Value());
  // Whether (i, j) is an allowed place of the start (picking 1) or the end (2).
  const auto allowedPlace = [&](int picking, double i, double j) {
    // In a plain 5 x 3 chunk the start may be at column 0 and the end at column 4, in rows 0 to 2.
    // A climb chunk takes the start from the bottom row and the end from the top row instead. A
    // custom phase that is no climb opens all four edges to both.
    const bool inRows = j < chunkHeader.chunkHeight, inColumns = i < chunkHeader.chunkWidth;
    const bool first = inRows && i == 0, last = inRows && i == chunkHeader.chunkWidth - 1;
    const bool topRow = inColumns && j == 0, bottomRow = inColumns && j == chunkHeader.chunkHeight - 1;
    if (picking == 1)
      return (first && !climb) || (last && custom) || (topRow && custom) || (bottomRow && (custom || climb));
    return (first && custom) || (last && !climb) || (topRow && (custom || climb)) || (bottomRow && custom);
  };

  // When the tutorial locks the page, the grid still opens for resizing, or for placing a point
  // once one of the two buttons has started the picking.
  const bool gate = !b->tutorialCannotUseSettingsMenu || b->tutorialCanResizeChunk ||
                    (b->tutorialCanSelectStartEnd && mode != 0);
  const bool overGrid = builderSession.canUseAssetMenu && gate &&
                        mouseInsideSection(gridLeft, gridTop, panelX + 197, panelY + 346);
  const double mx = gm::mouse_x(), my = gm::mouse_y();
  // Zero-based cell under the pointer, so the size it stands for is one more each way: 40 pixels
  // right of the grid's edge is cell 2, a width of 3. Off the grid the values mean nothing, so
  // their uses are tied to overGrid.
  const double cellX = std::floor((mx - gridLeft) / kCell), cellY = std::floor((my - gridTop) / kCell);
  // A 6 x 5 chunk has exactly 30 sections and passes, 7 x 5 has 35 and is refused, even where the
  // phase's own limits would allow both.
  const bool tooMany = (cellX + 1) * (cellY + 1) > kMaxSections;
  const bool valid =
      !(overGrid && tooMany) &&
      (!overGrid || mode != 0 ||
       (minWidth - 1 <= cellX && cellX <= maxWidth - 1 && minHeight - 1 <= cellY && cellY <= maxHeight - 1));
  double hoveredI = -1, hoveredJ = -1;
  bool startAllowed = false, endAllowed = false;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      const double x = gridLeft + kCell * i, y = gridTop + kCell * j;
      const bool overCell = builderSession.canUseAssetMenu && mouseInsideSection(x, y, x + 16, y + 16);
      if (overCell) hoveredI = i, hoveredJ = j;
      // While a size is being picked, the filled cells preview it, from the top left corner to the
      // pointer; otherwise they show the chunk as it is.
      bool filled = mode == 0 && overGrid
                        ? mx >= x && my >= y
                        : i + 1 <= chunkHeader.chunkWidth && j + 1 <= chunkHeader.chunkHeight;
      bool ok = true;
      if (mode == 0) {
        // The verdict is on the whole size, so a refused preview turns to the error colour in
        // full.
        ok = valid;
      } else if (mode == 1 || mode == 2) {
        filled = filled || overCell;
        ok = !overCell;
        if (allowedPlace(static_cast<int>(mode), i, j)) ok = true;
        // Has to come after the check of the edges, since a disallowed row overrules an allowed
        // place. It applies to the row's other cells too, so its filled part shows in the error
        // colour even away from the pointer.
        if (arrayContains(disallowed, gm::Value(j))) ok = false;
        if (overCell) (mode == 1 ? startAllowed : endAllowed) = ok;
      }
      gm::draw_set_colour(filled ? (ok ? b->assetIconSelectedCol : b->errorCol) : b->assetIconCol);
      gm::draw_set_alpha(filled ? b->assetIconSelectedAlpha : b->assetIconAlpha);
      gm::draw_rectangle(x, y, x + 15, y + 15, false);
      const auto marker = [&](const char* letter) { drawCentredLabel(x + 8, y + 8, letter); };
      // While the start is being picked, its letter follows the pointer and the stored place is
      // not marked.
      const bool startHere = mode != 1 ? gm::numbersEqual(builderSession.startChunkHor, i) &&
                                             gm::numbersEqual(builderSession.startChunkVer, j)
                                       : overCell;
      if (startMovable && startHere) marker("S");
      const bool endHere = mode != 2 ? gm::numbersEqual(builderSession.endChunkHor, i) &&
                                           gm::numbersEqual(builderSession.endChunkVer, j)
                                     : overCell;
      const bool shared = gm::numbersEqual(builderSession.startChunkHor, builderSession.endChunkHor) &&
                          gm::numbersEqual(builderSession.startChunkVer, builderSession.endChunkVer);
      // When both points share a cell only the S is drawn, unless the end is being picked and its
      // letter follows the pointer.
      if (endMovable && endHere && (!shared || mode == 2)) marker("E");
    }
  }

  const bool pressed = gm::mouse_check_button_pressed(gm::mb_left);
  if (overGrid && pressed) {
    if (valid) {
      // In this phase start and end stay in the same row, so placing either one below also moves
      // the other's row.
      const bool miniboss = gm::numbersEqual(themeCatalogue.selectedTheme, 2) &&
                            themeCatalogue.selectedPhase > 0 && word && word->isString() &&
                            word->asString() == "MINIBOSS";
      if (mode == 0) {
        // Stored on the builder and not handed over, because resizeChunk has no parameters and,
        // after a question, runs only later from the message's callback.
        b->selectedChunkWidth = cellX + 1;
        b->selectedChunkHeight = cellY + 1;
        // Shrinking in one direction is enough to ask first: going from 5 x 3 to 6 x 2 asks, as
        // the height falls. The same size or a larger one is applied at once.
        if (b->selectedChunkWidth < chunkHeader.chunkWidth ||
            b->selectedChunkHeight < chunkHeader.chunkHeight) {
          drawMessage(2, getTranslation("chunkMakeSmaller"),
                      gm::method(gm::Value(), [](gm::Value&, std::span<gm::Value>) {
                        resizeChunk();
                        return gm::Value();
                      }));
        } else {
          resizeChunk();
        }
      } else if (mode == 1 || mode == 2) {
        // The allowed flags were set by the cell loop for the hovered cell alone, so hoveredI and
        // hoveredJ are real cells whenever one is true. A place that isn't allowed leaves both
        // points as they were, but the click still ends the picking.
        if (mode == 1 && startAllowed) {
          builderSession.startChunkHor = hoveredI;
          builderSession.startChunkVer = hoveredJ;
          if (miniboss) builderSession.endChunkVer = hoveredJ;
        } else if (mode == 2 && endAllowed) {
          builderSession.endChunkHor = hoveredI;
          builderSession.endChunkVer = hoveredJ;
          if (miniboss) builderSession.startChunkVer = hoveredJ;
        }
        mode = 0;
        builderClearRedZones();
      }
      playSFX(kClickSound);
    } else {
      playSFX(kRefuseSound);
    }
  }

  // The markers changed the font, and the line height measured below depends on the font in force,
  // so it is set first.
  gm::draw_set_font(textState.font);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  const double textX = panelX + 207, lineHeight = gm::string_height("M") + 4;
  if (mode == 0 && !b->tutorialCanSelectStartEnd && overGrid) {
    gm::draw_set_colour(b->selectedTextCol);
    drawTextCustom(
        textX, gridTop + lineHeight,
        getTranslation("chunkSelectedSize") + ": " + gm::string(cellX + 1) + "x" + gm::string(cellY + 1));
    if (!valid) {
      // A size can break both limits at once; the limit on sections is then the one reported.
      const std::string message = getTranslation(tooMany ? "chunkSizeLimit" : "chunkExceedsPhaseSize");
      if (!message.empty()) {
        gm::draw_set_colour(b->errorCol);
        drawTextCustom(textX, gridTop + gm::round(lineHeight * 2.5), getTextAuto(message, 250));
      }
    }
  }

  if (fixed) return;
  const bool buttonGate =
      builderSession.canUseAssetMenu && (!b->tutorialCannotUseSettingsMenu || b->tutorialCanSelectStartEnd);
  const double buttonX = panelX + 203, startY = panelY + 299, endY = panelY + 324;
  const bool overStart = buttonGate && mouseInsideSection(buttonX, startY, buttonX + kButtonWidth - 1,
                                                          startY + kButtonHeight - 1);
  const bool overEnd =
      buttonGate && mouseInsideSection(buttonX, endY, buttonX + kButtonWidth - 1, endY + kButtonHeight - 1);
  // Draws one button at the given height; both share the column and size that the hit tests above
  // use, so the picture and the clickable area have to change together.
  const auto button = [&](double y, bool lit, const char* key) {
    setAssetIconFill(*b, lit);
    gm::draw_rectangle(buttonX, y, buttonX + kButtonWidth - 1, y + kButtonHeight - 1, false);
    drawCentredLabel(buttonX + gm::round(kButtonWidth / 2), y + gm::round(kButtonHeight / 2) - 1,
                     getTranslation(key));
  };
  if (startMovable) button(startY, overStart || mode == 1, "chunkStart");
  if (endMovable) button(endY, overEnd || mode == 2, "chunkEnd");
  if (!pressed) return;
  if (startMovable && overStart) {
    // Pressing the lit button again returns to picking a size, while pressing the other one
    // switches straight over to it.
    mode = mode == 1 ? 0 : 1;
    playSFX(kClickSound);
  } else if (endMovable && overEnd) {
    mode = mode == 2 ? 0 : 2;
    playSFX(kClickSound);
  }
}
void builderDrawIntendedDifficulty(double, double panelY, double rowHeight, double contentX) {
  objBuilderGlobal* b = builder();
  if (!b) return;
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  // The title is set up here and not through rowTitle because languages 3 and 6 take the smaller
  // font, and language 6 also loses the 10 pixel indent.
  gm::draw_set_font(textState.language == 3 || textState.language == 6 ? textState.font : textState.fontBig);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  drawTextCustom(textState.language == 6 ? contentX : contentX + 10, panelY + 372 + gm::round(rowHeight / 2),
                 getTranslation("chunkIntendedDifficulty"));
  gm::draw_set_valign(gm::fa_top);
  constexpr double kWidth = 96, kHeight = 32, kPitch = kWidth + 1;
  const double left = contentX - 1, top = panelY + 409, bottom = top + kHeight - 1;
  int hovered = -1;
  if (builderSession.canUseAssetMenu &&
      (!b->tutorialCannotUseSettingsMenu || b->tutorialCanSelectIntendedDifficulty) &&
      mouseInsideSection(left, top, left + 3 * kPitch - 2, bottom)) {
    const double mx = gm::mouse_x();
    for (int k = 0; k < 3 && hovered < 0; ++k)
      if (left + k * kPitch <= mx && mx <= left + k * kPitch + kWidth - 1) hovered = k;
  }
  const std::string labels[3] = {getTranslation("chunkEasy"), getTranslation("chunkNormal"),
                                 getTranslation("chunkHard")};
  for (int k = 0; k < 3; ++k) {
    const double x = left + k * kPitch;
    setAssetIconFill(*b, hovered == k || gm::numbersEqual(chunkHeader.difficulty, k));
    gm::draw_rectangle(x, top, x + kWidth - 1, bottom, false);
    // Passing the button's width lets a long translation fall back to the smaller font.
    drawCentredLabel(x + kWidth / 2, top + kHeight / 2, labels[k], kWidth);
  }
  if (hovered >= 0 && gm::mouse_check_button_pressed(gm::mb_left)) {
    // The index is stored as it is: 0 for easy, 1 for normal, 2 for hard, the order of the labels
    // above.
    chunkHeader.difficulty = hovered;
    playSFX(kClickSound);
  }
}

}  // namespace morvick
