#include "editor/menus/browse_chunks.h"

#include "editor/common/chunk_names.h"
#include "editor/common/settings_values.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/service/service_menu.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {

using gm::Value;
namespace art = browse_art;

namespace {

constexpr double kColumnInset = 50, kPanelInset = 320, kBarHeight = 65, kCardAreaGap = 20;
constexpr double kLabelGap = 20, kRowGap = 16, kButtonGap = 6, kSeparatorX = 110;

bool same(double a, double b) { return Value(a) == Value(b); }

// Where everything of the page lies in this frame.
struct Layout {
  double windowLeft, windowTop, contentTop, columnX, labelHeight, dropdownHeight, buttonHeight;
  double showLabelY, showDropdownY, searchLabelY, searchFieldY, firstButtonY, secondButtonY, searchBlockEnd;
  // Status, theme, phase and difficulty, top to bottom.
  double filterLabelY[4], filterDropdownY[4];
  double panelLeft, panelTop, panelWidth, panelHeight, panelBottom, panelCentreX, panelCentreY;
  double cardAreaTop, cardAreaCentreY;
};

Layout layOut(double centreX, double centreY, double headerHeight, bool idSearch) {
  Layout l{};
  l.windowLeft = centreX - gm::sprite_get_xoffset(art::kWindow);
  l.windowTop = centreY - gm::sprite_get_yoffset(art::kWindow);
  l.contentTop = l.windowTop + headerHeight;
  l.columnX = l.windowLeft + kColumnInset;
  gm::draw_set_font(fontBold);
  l.labelHeight = gm::font_get_size(gm::draw_get_font());
  l.dropdownHeight = gm::sprite_get_height(art::kDropdownBox);
  l.buttonHeight = gm::sprite_get_height(art::kSearchButton);

  l.showLabelY = l.contentTop + 10;
  l.showDropdownY = l.showLabelY + kLabelGap;
  l.searchLabelY = l.showLabelY + l.labelHeight + kLabelGap + l.dropdownHeight + kRowGap;
  l.searchFieldY = l.searchLabelY + kLabelGap;
  l.firstButtonY = l.searchFieldY + gm::sprite_get_height(art::kField) + kButtonGap;
  l.secondButtonY = l.firstButtonY + l.buttonHeight + kButtonGap;
  l.searchBlockEnd = (idSearch ? l.secondButtonY : l.firstButtonY) + l.buttonHeight;
  double labelY = l.searchBlockEnd + l.labelHeight + kRowGap;
  for (int i = 0; i < 4; ++i) {
    l.filterLabelY[i] = labelY;
    l.filterDropdownY[i] = labelY + kLabelGap;
    labelY = l.filterDropdownY[i] + l.dropdownHeight + kRowGap;
  }

  l.panelLeft = l.windowLeft + kPanelInset;
  l.panelTop = l.showDropdownY;
  l.panelWidth = gm::sprite_get_width(art::kPanel);
  l.panelHeight = gm::sprite_get_height(art::kPanel);
  l.panelBottom = l.panelTop + l.panelHeight - 1;
  l.panelCentreX = gm::round(l.panelLeft + l.panelWidth / 2);
  l.panelCentreY = gm::round(l.panelTop + l.panelHeight / 2);
  l.cardAreaTop = l.panelTop + kBarHeight + kCardAreaGap;
  l.cardAreaCentreY = gm::round(l.cardAreaTop + (l.panelBottom - l.cardAreaTop) / 2);
  return l;
}

}  // namespace

void menuHandleBrowseChunks(objMainMenu& m, double centreX, double centreY, double headerHeight) {
  const double previousColour = gm::draw_get_colour(), previousAlpha = gm::draw_get_alpha();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);

  // Worked out from the texts as the last frame left them, so the rows below
  // the search bar follow a change of the text one frame later.
  const bool userMode = same(m.chunkFilterType, 2 - (playingWithoutAccount ? 1 : 0));
  const bool idSearch = !userMode && isChunkID(Value(m.chunkBrowsingTempSearchTerm));
  const Layout l = layOut(centreX, centreY, headerHeight, idSearch);

  gm::draw_sprite(art::kPanel, 0, l.panelCentreX, l.panelCentreY);
  gm::draw_sprite(art::kBarLine, 0, l.panelCentreX, l.panelTop + kBarHeight);
  gm::draw_set_font(fontBold);

  gm::draw_sprite(art::kSeparator, 0, l.columnX + kSeparatorX,
                  gm::round(l.showDropdownY + l.dropdownHeight + (l.labelHeight + kRowGap) / 2));
  gm::draw_sprite(art::kSeparator, 0, l.columnX + kSeparatorX,
                  gm::round(l.searchBlockEnd + (l.labelHeight + kRowGap) / 2));

  const bool submitted = false, choiceChanged = false, themeChanged = false;

  if (m.chunkCardOpen) menuPages.chunkCard(m, 1, centreX, centreY, headerHeight);

  browserRequestNewList(m, submitted, choiceChanged, themeChanged);

  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  gm::draw_set_colour(previousColour);
  gm::draw_set_alpha(previousAlpha);
}

}  // namespace morvick
