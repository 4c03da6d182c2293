/*
 * Runs one frame of the online chunk page in immediate mode: it measures the art and font, then
 * draws each control and takes its input in the same pass. The page's lasting state is in
 * objMainMenu, above all the focus in selection and the single dropdownIsOpen flag that the six
 * dropdowns share. Drawing order doubles as input order, so a control drawn early in the frame can
 * change what a later one sees. Choices and searches are only noted in flags on the way, and
 * browserRequestNewList gets them together once the arrow keys and the card have had their turn.
 */
#include "editor/menus/browse_chunks.h"

#include <string>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_names.h"
#include "editor/common/settings_values.h"
#include "editor/menus/dropdown.h"
#include "editor/menus/load_chunk.h"
#include "editor/menus/menu_callbacks.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/menu_widgets.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/service/service_menu.h"
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {

using gm::Value;
namespace art = browse_art;

namespace {

constexpr double kColumnInset = 50, kPanelInset = 320, kBarHeight = 65, kCardAreaGap = 20;
constexpr double kLabelGap = 20, kRowGap = 16, kButtonGap = 6, kSeparatorX = 110;
constexpr double kDropdownWidth = 220, kTextInset = 8, kSortBoxFromRight = 230, kSortLabelGap = 10;
// GameMaker angles run counter-clockwise from the right, so 270 points down the screen and 90 up.
// The lower filters open upward, away from the end of the column.
constexpr double kDown = 270, kUp = 90;
constexpr double kColumnWidth = 220, kButtonWidth = 219;
constexpr double kCardsPerRow = 3, kVisibleRows = 2, kScrollBarGap = 15;

namespace focus = browser_focus;

using menu_callbacks::same;

// Where everything of the page lies in this frame.
struct Layout {
  double windowLeft, windowTop, contentTop, columnX, labelHeight, dropdownHeight, buttonHeight;
  double showLabelY, showDropdownY, searchLabelY, searchFieldY, firstButtonY, secondButtonY, searchBlockEnd;
  // Status, theme, phase and difficulty, top to bottom.
  double filterLabelY[4], filterDropdownY[4];
  double panelLeft, panelTop, panelWidth, panelHeight, panelBottom, panelCentreX, panelCentreY;
  double cardAreaTop, cardAreaCentreY;
};

// Every position follows from the window's top left corner and the sizes of the sprites and the
// bold font. With the window's corner at (190, 60), a header of 80, a font size of 6, a box 40
// high, a field 32 high and buttons 30 high, the show label is at y 150, the search label at 150 +
// 6 + 20 + 40 + 16 = 232, the field at 252 and the buttons at 290 and 326.
Layout layOut(double centreX, double centreY, double headerHeight, bool idSearch) {
  Layout l{};
  l.windowLeft = centreX - gm::sprite_get_xoffset(art::kWindow);
  l.windowTop = centreY - gm::sprite_get_yoffset(art::kWindow);
  l.contentTop = l.windowTop + headerHeight;
  l.columnX = l.windowLeft + kColumnInset;
  // The label height is read from the current font, so the bold font has to be set before the
  // measurement. The font stays set for the caller.
  gm::draw_set_font(textState.fontBold);
  l.labelHeight = gm::font_get_size(gm::draw_get_font());
  l.dropdownHeight = gm::sprite_get_height(art::kDropdownBox);
  l.buttonHeight = gm::sprite_get_height(art::kSearchButton);

  l.showLabelY = l.contentTop + 10;
  l.showDropdownY = l.showLabelY + kLabelGap;
  l.searchLabelY = l.showLabelY + l.labelHeight + kLabelGap + l.dropdownHeight + kRowGap;
  l.searchFieldY = l.searchLabelY + kLabelGap;
  l.firstButtonY = l.searchFieldY + gm::sprite_get_height(art::kField) + kButtonGap;
  l.secondButtonY = l.firstButtonY + l.buttonHeight + kButtonGap;
  // An ID search has two buttons, so the block ends one button and one gap lower and all four
  // filters below move with it. With buttons 30 high that is 36 pixels: the end goes from 320 to
  // 356.
  l.searchBlockEnd = (idSearch ? l.secondButtonY : l.firstButtonY) + l.buttonHeight;
  double labelY = l.searchBlockEnd + l.labelHeight + kRowGap;
  for (int i = 0; i < 4; ++i) {
    l.filterLabelY[i] = labelY;
    l.filterDropdownY[i] = labelY + kLabelGap;
    labelY = l.filterDropdownY[i] + l.dropdownHeight + kRowGap;
  }

  l.panelLeft = l.windowLeft + kPanelInset;
  // The panel's top is level with the show dropdown's box, not with its label.
  l.panelTop = l.showDropdownY;
  l.panelWidth = gm::sprite_get_width(art::kPanel);
  l.panelHeight = gm::sprite_get_height(art::kPanel);
  // This is the last row inside the panel, hence the 1 taken off: a top of 170 and a height of 420
  // give 589, not 590.
  l.panelBottom = l.panelTop + l.panelHeight - 1;
  l.panelCentreX = gm::round(l.panelLeft + l.panelWidth / 2);
  l.panelCentreY = gm::round(l.panelTop + l.panelHeight / 2);
  l.cardAreaTop = l.panelTop + kBarHeight + kCardAreaGap;
  l.cardAreaCentreY = gm::round(l.cardAreaTop + (l.panelBottom - l.cardAreaTop) / 2);
  return l;
}

// The texts of a name table at these indices, in that order.
std::vector<std::string> namesAt(double table, std::initializer_list<double> indices) {
  std::vector<std::string> names;
  for (double i : indices)
    names.push_back(gm::mapFromHandle(table) ? gm::string(gm::ds_map_find_value(table, i)) : std::string());
  return names;
}

// "All", then the chosen theme's phases by name, without a custom phase's
// empty ID at the end of its list.
std::vector<std::string> phaseNames(double themeFilter) {
  std::vector<std::string> names{getTranslation("menuSelectionAll")};
  if (same(themeFilter, 0) || !themeCatalogue.phaseIDs.isArray() || themeFilter < 1 ||
      themeFilter > static_cast<double>(themeCatalogue.phaseIDs.arrayLength()))
    return names;
  const double t = themeFilter - 1;
  const Value& ids = themeCatalogue.phaseIDs.at(t);
  if (!ids.isArray()) return names;
  std::size_t n = ids.arrayLength();
  // The list length is cut by one here and the catalogue itself stays as it is. An empty ID
  // anywhere but at the end still gets a row.
  if (n > 0 && ids.at(n - 1) == Value("")) --n;
  const Value table =
      themeCatalogue.phases.isArray() && t < static_cast<double>(themeCatalogue.phases.arrayLength())
          ? themeCatalogue.phases.at(t)
          : Value();
  // The loop adds a row for each ID even when the theme has no name table, so that the choices
  // still line up with the IDs.
  for (std::size_t i = 0; i < n; ++i)
    names.push_back(table.isNumber() && gm::mapFromHandle(table.asReal())
                        ? gm::string(gm::ds_map_find_value(table.asReal(), ids.at(i)))
                        : std::string());
  return names;
}

// One of the page's six dropdowns for this frame; its choice, the focus and
// the open list go back into the page.
DropdownResult pageDropdown(objMainMenu& m, double value, double x, double y,
                            const std::vector<std::string>& options, double& chosen, bool enabled,
                            bool inactiveLook, double direction) {
  // Focus is read before the control is drawn. A dropdown that gets its first click this frame is
  // therefore still passed as unfocused and closed, and takes both focus and open state from the
  // result below.
  const bool focused = same(m.selection, value);
  const DropdownResult r =
      drawDropdown(m, x, y, kDropdownWidth, kTextInset, focused, m.dropdownIsOpen && focused, options, chosen,
                   enabled, inactiveLook, direction);
  chosen = r.selectedOption;
  if (r.selected) m.selection = value;
  // The open flag is shared, so just the dropdown that has the focus may write it. If all six
  // wrote it, a closed one drawn later would shut the list that is open. The focus is updated
  // first so that a newly clicked dropdown can store its own open state.
  if (same(m.selection, value)) m.dropdownIsOpen = r.open;
  return r;
}

// Sets font, colour and alignment itself, because the dropdowns and buttons drawn between two
// labels may have left others behind.
void drawLabel(double x, double y, const char* key) {
  gm::draw_set_font(textState.fontBold);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  drawTextCustom(x, y, getTranslation(key));
}

}  // namespace

void menuHandleBrowseChunks(objMainMenu& m, double centreX, double centreY, double headerHeight) {
  // Colour and alpha are kept for the end of the function, where they are given back to the
  // caller. The alignment is not kept: it ends as left and top.
  const double previousColour = gm::draw_get_colour(), previousAlpha = gm::draw_get_alpha();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);

  // Worked out from the texts as the last frame left them, so the rows below
  // the search bar follow a change of the text one frame later.
  const bool userMode = same(m.chunkFilterType, 2 - (editorSettings.playingWithoutAccount ? 1 : 0));
  const bool idSearch = !userMode && isChunkID(Value(m.chunkBrowsingTempSearchTerm));
  const Layout l = layOut(centreX, centreY, headerHeight, idSearch);

  gm::draw_sprite(art::kPanel, 0, l.panelCentreX, l.panelCentreY);
  gm::draw_sprite(art::kBarLine, 0, l.panelCentreX, l.panelTop + kBarHeight);
  // The result cards: the load page's grid in its online mode, which also
  // asks for further pages and opens the card of a chosen result.
  const ChunkListResult grid = menuHandleLoadChunk(
      m, l.panelCentreX, l.cardAreaCentreY, m.levelList, kCardsPerRow, kVisibleRows, true,
      same(m.selection, focus::grid), !m.dropdownIsOpen && !m.chunkCardOpen && canUseMenu, Value(), Value(),
      l.panelLeft + l.panelWidth + kScrollBarGap, l.panelTop, l.panelBottom);
  gm::draw_set_font(textState.fontBold);
  // A grid click moves the focus before the other controls are drawn, so they already see the grid
  // as focused in this frame.
  if (grid.selected) m.selection = focus::grid;

  // No control reacts while a card is open or the menu is held; only one
  // dropdown list can be open, so an open one disables the others.
  const bool interactive = !m.chunkCardOpen && canUseMenu;
  const auto enabled = [&](double value) {
    return interactive && !(m.dropdownIsOpen && !same(m.selection, value));
  };
  // All six answers are taken before the first dropdown is drawn. Asked one by one, a click that
  // closes one list would free the flag halfway through the frame and could reach a dropdown drawn
  // later. The phase is also off under all themes, as there is no theme whose phases it could
  // list.
  const bool sortEnabled = enabled(focus::sort), showEnabled = enabled(focus::show),
             statusEnabled = enabled(focus::status), themeEnabled = enabled(focus::theme),
             phaseEnabled = enabled(focus::phase) && !same(m.chunkFilterTheme, 0),
             difficultyEnabled = enabled(focus::difficulty);

  // The line goes in the middle of the space between the box and the next label. That space is a
  // label height plus the row gap, so with 6 + 16 the line lies 11 pixels below the box.
  gm::draw_sprite(art::kSeparator, 0, l.columnX + kSeparatorX,
                  gm::round(l.showDropdownY + l.dropdownHeight + (l.labelHeight + kRowGap) / 2));
  gm::draw_sprite(art::kSeparator, 0, l.columnX + kSeparatorX,
                  gm::round(l.searchBlockEnd + (l.labelHeight + kRowGap) / 2));

  bool choiceChanged = false, themeChanged = false;

  // The sort dropdown in the panel's bar, drawn after the grid so that its
  // list lies over the cards.
  const double barCentreY = gm::round(l.panelTop + kBarHeight / 2);
  const double sortX = l.panelLeft + l.panelWidth - kSortBoxFromRight,
               sortY = gm::floor(barCentreY - l.dropdownHeight / 2);
  gm::draw_set_font(textState.fontBold);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_halign(gm::fa_right);
  gm::draw_set_valign(gm::fa_middle);
  drawTextCustom(sortX - kSortLabelGap, barCentreY, getTranslation("chunkBrowsingSort"));
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  choiceChanged |=
      pageDropdown(m, focus::sort, sortX, sortY, namesAt(m.chunkSortingNames, {0, 1, 2, 3, 4, 5}),
                   m.chunkSortingMethod, sortEnabled, false, kDown)
          .changedOption;

  // The search bar: one field for a search text, a chunk ID or, while the
  // show dropdown asks for an author's chunks, the author's name.
  drawLabel(l.columnX, l.searchLabelY, "chunkBrowsingSearch");
  // A reference to the text the field edits, so that switching the show choice swaps the field's
  // content and leaves the other text untouched.
  std::string& edited = userMode ? m.chunkBrowsingTempSearchUsername : m.chunkBrowsingTempSearchTerm;
  const InputFieldState field =
      drawInputField(l.columnX, l.searchFieldY, kColumnWidth, kColumnWidth - 2 * kTextInset, kTextInset,
                     same(m.selection, focus::field), edited,
                     getTranslation(userMode ? "username" : "chunkBrowsingSearchHint"), m.prevKeyboardString,
                     m.backspaceTimer, false, m.drawMenuVerticalLine, m.menuVerticalLineTimer,
                     interactive && !m.dropdownIsOpen);
  // The field works on values passed in and hands back the new ones. The keyboard text and timers
  // have to be stored for the next frame, or typing, key repeat and the blinking cursor would lose
  // their place.
  edited = field.str;
  m.prevKeyboardString = field.prevKeyboardString;
  m.backspaceTimer = field.backspaceTimer;
  m.drawMenuVerticalLine = field.drawVerticalLine;
  m.menuVerticalLineTimer = field.verticalLineTimer;
  if (field.selected) m.selection = focus::field;

  bool submitted = false;
  // Both texts go with every search: each kind replaces only its own.
  const auto submit = [&](bool byID) {
    playSFX(art::kClickSound);
    submitted = chunkBrowsingSubmitSearch(m, m.chunkBrowsingTempSearchTerm, m.chunkBrowsingTempSearchUsername,
                                          byID, userMode);
  };
  // Enter in the field does what the first button does: it looks an ID up when the text was an ID
  // at the start of the frame, and searches for the text or author otherwise.
  if (same(m.selection, focus::field) && gm::keyboard_check_pressed(gm::vk_enter) && interactive)
    submit(idSearch);

  struct SearchButton {
    double value;
    const char* label;
    bool byID;
    double y;
  };
  const char* searchLabel = userMode ? "chunkBrowsingUsernameButton" : "chunkBrowsingSearchButton";
  std::vector<SearchButton> buttons;
  // The ID button takes the first row and pushes the plain search to the second, since a text
  // shaped like an ID may also be part of a name.
  if (idSearch) {
    buttons.push_back({focus::idButton, "chunkBrowsingIDButton", true, l.firstButtonY});
    buttons.push_back({focus::searchButton, searchLabel, false, l.secondButtonY});
  } else {
    buttons.push_back({focus::searchButton, searchLabel, false, l.firstButtonY});
  }
  gm::draw_set_halign(gm::fa_center);
  gm::draw_set_valign(gm::fa_middle);
  const double endWidth = gm::sprite_get_width(art::kSearchButton);
  // Minus one stands for no button. It is also the outcome while a card, a held menu or an open
  // list blocks the mouse.
  double hoveredButton = -1;
  for (const SearchButton& b : buttons) {
    const bool hovered =
        interactive && !m.dropdownIsOpen &&
        mouseInsideSection(l.columnX, b.y, l.columnX + kButtonWidth - 1, b.y + l.buttonHeight - 1);
    if (hovered) hoveredButton = b.value;
    const bool focusedButton = same(m.selection, b.value);
    // The focused button keeps its highlight while a card is open but loses it while the menu is
    // held. The look is therefore no sign that the button reacts, and Enter checks interactive for
    // itself further down.
    const bool highlighted = canUseMenu && (hovered || focusedButton);
    // Frames 0 to 2 are the normal look and 3 to 5 the highlighted one, in the order left end,
    // middle, right end.
    const double base = highlighted ? 3 : 0;
    gm::draw_sprite_ext(art::kSearchButton, base, l.columnX, b.y, 1, 1, 0, gm::c_white, 1);
    gm::draw_sprite_ext(art::kSearchButton, base + 2, l.columnX + kButtonWidth - endWidth, b.y, 1, 1, 0,
                        gm::c_white, 1);
    gm::draw_sprite_ext(art::kSearchButton, base + 1, l.columnX + endWidth, b.y, kButtonWidth - 2 * endWidth,
                        1, 0, gm::c_white, 1);
    if (b.byID && m.chunkBrowsingFindingID) {
      gm::draw_sprite_ext(art::kSpinner, 0, gm::round(l.columnX + kButtonWidth / 2),
                          gm::round(b.y + l.buttonHeight / 2), 1, 1, m.menuLoadAngle, m.menuLoadColor, 1);
    } else {
      const std::string label = getTranslation(b.label);
      // The room for the label is the button less one end piece, for example 219 - 10 = 209
      // pixels. A wider text gets the small font, so the bold one is set again after drawing.
      setFontAutoSize(textState.fontBold, textState.fontBoldSmall, label, kButtonWidth - endWidth);
      gm::draw_set_colour(gm::c_white);
      drawTextCustom(gm::round(l.columnX + endWidth + (kButtonWidth - endWidth) / 2),
                     gm::round(b.y + l.buttonHeight / 2), label);
      gm::draw_set_font(textState.fontBold);
    }
    if (highlighted && ((hovered && gm::mouse_check_button_pressed(gm::mb_left)) ||
                        (focusedButton && gm::keyboard_check_pressed(gm::vk_enter) && interactive)))
      submit(b.byID);
  }
  // The sound plays on entering a button, not while resting on it, which is why the button of the
  // last frame is kept in the menu object.
  if (hoveredButton >= 0 && !same(hoveredButton, m.browseHoveredSearchButton)) playSFX(art::kMoveSound);
  m.browseHoveredSearchButton = hoveredButton;
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  gm::draw_set_colour(gm::c_white);

  // The five filters: every one but the focused one first, then that one,
  // so that its open list lies over the rest of the column.
  const double focused = m.selection;
  const auto filter = [&](double value) {
    if (same(value, focus::show)) {
      drawLabel(l.columnX, l.showLabelY, "chunkBrowsingShow");
      // Without an account there are no chunks of one's own to show.
      const std::vector<std::string> options = editorSettings.playingWithoutAccount
                                                   ? namesAt(m.chunkFilterTypeNames, {0, 2})
                                                   : namesAt(m.chunkFilterTypeNames, {0, 1, 2});
      choiceChanged |= pageDropdown(m, value, l.columnX, l.showDropdownY, options, m.chunkFilterType,
                                    showEnabled, false, kDown)
                           .changedOption;
    } else if (same(value, focus::status)) {
      drawLabel(l.columnX, l.filterLabelY[0], "chunkBrowsingStatus");
      choiceChanged |= pageDropdown(m, value, l.columnX, l.filterDropdownY[0],
                                    namesAt(m.chunkFilterStatusNames, {0, 1, 2}), m.chunkFilterStatus,
                                    statusEnabled, false, kDown)
                           .changedOption;
    } else if (same(value, focus::theme)) {
      drawLabel(l.columnX, l.filterLabelY[1], "chunkBrowsingTheme");
      const bool changed = pageDropdown(m, value, l.columnX, l.filterDropdownY[1],
                                        namesAt(m.chunkFilterThemeNames, {0, 1, 2, 3, 4, 5, 6}),
                                        m.chunkFilterTheme, themeEnabled, false, kUp)
                               .changedOption;
      // Kept apart from the general flag because a phase choice counts within one theme's list and
      // has to go back to "All" when the theme changes.
      themeChanged |= changed;
      choiceChanged |= changed;
    } else if (same(value, focus::phase)) {
      drawLabel(l.columnX, l.filterLabelY[2], "chunkBrowsingPhase");
      choiceChanged |= pageDropdown(m, value, l.columnX, l.filterDropdownY[2], phaseNames(m.chunkFilterTheme),
                                    m.chunkFilterPhase, phaseEnabled, same(m.chunkFilterTheme, 0), kUp)
                           .changedOption;
    } else {
      drawLabel(l.columnX, l.filterLabelY[3], "chunkBrowsingDifficulty");
      choiceChanged |= pageDropdown(m, value, l.columnX, l.filterDropdownY[3],
                                    namesAt(m.chunkFilterDifficultyNames, {0, 1, 2, 3}),
                                    m.chunkFilterDifficulty, difficultyEnabled, false, kUp)
                           .changedOption;
    }
  };
  constexpr double kFilters[] = {focus::show, focus::status, focus::theme, focus::phase, focus::difficulty};
  for (double value : kFilters)
    if (!same(value, focused)) filter(value);
  for (double value : kFilters)
    if (same(value, focused)) filter(value);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  gm::draw_set_colour(gm::c_white);

  // The grid's own keys already moved the focus when it gave it back.
  browserHandleArrowKeys(m, grid.deselectedByKeyboard, idSearch);

  // The card comes after the arrow keys and all controls so that it lies over them, and a card
  // opened by the grid is already drawn in this same frame.
  if (m.chunkCardOpen) menuPages.chunkCard(m, 1, centreX, centreY, headerHeight);

  browserRequestNewList(m, submitted, choiceChanged, themeChanged);

  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  gm::draw_set_colour(previousColour);
  gm::draw_set_alpha(previousAlpha);
}

}  // namespace morvick
