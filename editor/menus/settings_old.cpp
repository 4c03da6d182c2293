// The older settings page: a video page (the resolution) above an editor page
// (advanced mode), one selection over both, each row stepping to its next
// value when it acts. No menu phase shows it; a host calls it with the large
// window's position.
#include <cmath>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/common/settings_values.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/settings.h"
#include "editor/text/font_choice.h"
#include "editor/text/outlined_text.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/surface.h"

namespace morvick {
namespace {

using V = gm::Value;

constexpr double kSectionHeaderSprite = 844;
// Positions in outlinedTextSurfaces, where 0 is the page title. They must match the order in which
// menuSettingsCreateLabels fills the array.
constexpr std::size_t kVideoHeader = 1, kEditorHeader = 2;

// The label at index, drawn unscaled in white; a missing one draws nothing.
struct Label {
  // -1 stands for no label. Width and height are then 0, so the layout sums still work without a
  // surface.
  double surface = -1;
  double width() const { return gm::surface_exists(surface) ? gm::surface_get_width(surface) : 0; }
  double height() const { return gm::surface_exists(surface) ? gm::surface_get_height(surface) : 0; }
  void draw(double x, double y, double alpha) const {
    if (gm::surface_exists(surface)) gm::draw_surface_ext(surface, x, y, 1, 1, 0, gm::c_white, alpha);
  }
};

// An index past the end or an element that is no number becomes the -1 label, so callers can draw
// the result without checking it first.
Label labelAt(const V& surfaces, double index) {
  const V s = menu_art::elementOr(surfaces, index);
  return Label{s.isNumber() ? s.asReal() : -1};
}

}  // namespace

// Builds the array that the rest of the page addresses by position: title, two headers, then pairs
// for the names and values. With two resolutions that makes 1 + 2 + 2 * 6 = 15 surfaces. The order
// of the pairs and the start indices set at the end belong together, so a row added to one must be
// added to the other.
void objMainMenu::menuSettingsCreateLabels() {
  // The page title stays first; whatever followed it gives way to the page's labels.
  const double width = outlinedTextOutlineWidth, quality = outlinedTextOutlineQuality;
  V title = menu_art::elementOr(outlinedTextSurfaces, 0);
  // A title that still exists is kept. Otherwise it is drawn anew in the big font, from the header
  // name of the current phase.
  if (!title.isNumber() || !gm::surface_exists(title.asReal())) {
    if (title.isNumber()) gm::surface_free(title.asReal());
    title =
        createOutlinedTextSurfaces(V::array({gm::string(menu_art::elementOr(headerName, menuPhase))}), width,
                                   quality, textState.fontBig, outlinedTextCol, outlinedTextOutlineCol)
            .at(std::size_t{0});
  }
  // Surfaces aren't freed with the array that holds their ids, so the old labels have to go before
  // the array is replaced below. Starting at 1 spares the title, which is carried over.
  for (std::size_t i = 1; i < outlinedTextSurfaces.arrayLength(); ++i)
    gm::surface_free(outlinedTextSurfaces.at(i).asReal());

  // The two headers, then each name and value as a pair: normal, highlighted.
  V headers = V::array({getTranslation("settingsVideo"), getTranslation("settingsEditor")});
  // Names and values stand in one flat list: resolution name, the sizes, advanced mode name, "on",
  // "off". menuSettingsHandleEditor relies on "on" coming before "off".
  V pairs = V::array();
  pairs.push(getTranslation("settingsResolution"));
  for (const V& r : editorSettings.resolutions.elements())
    pairs.push(gm::string(r.at(std::size_t{0})) + "x" + gm::string(r.at(std::size_t{1})));
  pairs.push(getTranslation("settingsAdvancedMode"));
  pairs.push(getTranslation("on"));
  pairs.push(getTranslation("off"));
  const V heads = createOutlinedTextSurfaces(headers, width, quality, textState.font, outlinedTextCol,
                                             outlinedTextOutlineCol);
  const V normal = createOutlinedTextSurfaces(pairs, width, quality, textState.font, outlinedTextCol,
                                              outlinedTextOutlineCol);
  // The same strings as the normal set with another fill colour, so entry i of both sets is the
  // same text.
  const V selected = createOutlinedTextSurfaces(pairs, width, quality, textState.font, selectedTextCol,
                                                outlinedTextOutlineCol);
  outlinedTextSurfaces = V::array({title});
  for (const V& h : heads.elements()) outlinedTextSurfaces.push(h);
  // Entry i lands at 3 + 2 * i in its normal form and one further on when highlighted. That is why
  // pageRow adds 1 to an index to get the label of a selected row.
  for (std::size_t i = 0; i < pairs.arrayLength(); ++i) {
    outlinedTextSurfaces.push(normal.at(i));
    outlinedTextSurfaces.push(selected.at(i));
  }
  // With two resolutions the starts are 3, 5, 5 + 2 * 2 = 9 and 9 + 2 = 11. The resolution count
  // is taken from the table, so the labels have to be built again if the table changes length.
  settingsVideoSurfacesArrayStart = 3;
  settingsResolutionSurfacesArrayStart = 5;
  settingsEditorSurfacesArrayStart =
      settingsResolutionSurfacesArrayStart + 2 * editorSettings.resolutions.arrayLength();
  settingsValueSurfacesArrayStart = settingsEditorSurfacesArrayStart + 2;
}

// Runs one step of the page: makes sure the labels exist, moves the selection by key, then lets
// both pages draw and act. The selection moves before the pages are drawn, so a key press shows in
// the same step.
void objMainMenu::menuHandleSettings(double x, double y) {
  // Labels that are missing or lost are made again before the page reads them.
  const double labelCount = settingsValueSurfacesArrayStart + 4;
  // A start index of 0 means the labels were never built. An array that is too short, for instance
  // because another page put its own labels there, also leads to a rebuild.
  bool ready = settingsValueSurfacesArrayStart > 0 &&
               static_cast<double>(outlinedTextSurfaces.arrayLength()) >= labelCount;
  for (double i = 1; ready && i < labelCount; ++i)
    ready = gm::surface_exists(labelAt(outlinedTextSurfaces, i).surface);
  if (!ready) menuSettingsCreateLabels();

  const double colour = gm::draw_get_colour(), alpha = gm::draw_get_alpha();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(largeWindowTextAlpha);
  const double window = menu_art::kLargeWindowSprite;
  // x and y name the sprite's origin, so its offset is scaled and taken off to find the edge.
  // Rounding keeps the labels on whole pixels.
  const double left = gm::round(x - (gm::sprite_get_xoffset(window) + largeWindowHorPadding) * menuScale);
  const double top = gm::round(y - gm::sprite_get_yoffset(window) * menuScale);
  // The columns hang off the left edge. With left at 362, the page starts at 392, names end at 842
  // and values start at 912.
  const double pageLeft = left + 30, labelEnd = left + 480, valueStart = labelEnd + 70;
  // The two pages share one run of row numbers, video first, and the selection wraps at both ends
  // of it.
  const double last = settingsVideoCount + settingsEditorCount - 1;
  // Down is tested first and wins when both keys are pressed in one step.
  if (gm::keyboard_check_pressed(gm::vk_down)) {
    settingsSelectedSetting += 1;
    if (settingsSelectedSetting > last) settingsSelectedSetting = 0;
  } else if (gm::keyboard_check_pressed(gm::vk_up)) {
    settingsSelectedSetting -= 1;
    if (settingsSelectedSetting < 0) settingsSelectedSetting = last;
  }
  menuSettingsHandleVideo(top + 100, pageLeft, labelEnd, valueStart);
  menuSettingsHandleEditor(top + 150, pageLeft, labelEnd, valueStart);
  // Colour and alpha go back as they were found, so that what the host draws next isn't tinted or
  // faded by this page.
  gm::draw_set_colour(colour);
  gm::draw_set_alpha(alpha);
}

namespace {

// One page's header band and header label.
void drawPageHeader(const objMainMenu& m, std::size_t label, double pageTop, double pageLeft) {
  gm::draw_sprite_ext(kSectionHeaderSprite, 0, pageLeft, pageTop, m.menuScale / 2, m.menuScale, 0,
                      gm::c_white, m.largeWindowTextAlpha);
  // string_height measures in the current font, so the font has to be set before the label is
  // centred on the band.
  gm::draw_set_font(textState.font);
  const double h = gm::sprite_get_height(kSectionHeaderSprite);
  const double y = pageTop + gm::round(h * m.menuScale / 2 - gm::string_height("A") / 2) - 1;
  labelAt(m.outlinedTextSurfaces, static_cast<double>(label)).draw(pageLeft + 30, y, m.largeWindowTextAlpha);
}

// The one row of a page: selection by hover, band, name and value labels;
// true when it acts this step.
bool pageRow(objMainMenu& m, double index, double namePair, double valuePair, double rowTop, double pageLeft,
             double labelEnd, double valueStart) {
  // Index is the row's number in the run shared by both pages, not its place within its own page.
  bool selected = V(m.settingsSelectedSetting) == V(index);
  const Label name = labelAt(m.outlinedTextSurfaces, namePair + (selected ? 1 : 0));
  const double pitch = m.settingsDistanceBetweenSettings;
  const double labelY = gm::round(rowTop + pitch / 2 - name.height() / 2);
  const bool hover = m.menuSettingsMouseOnSetting(pageLeft, valueStart, rowTop, pitch);
  // The pointer takes the selection before the value label is picked and before the click is
  // tested, so a single click on an unselected row both selects it and acts.
  if (hover) {
    m.settingsSelectedSetting = index;
    selected = true;
  }
  gm::draw_set_colour(m.largeWindowOverlayColor);
  gm::draw_set_alpha(0.25 * m.largeWindowTextAlpha);
  // The rectangle includes its far edge, hence the 1 taken off: a pitch of 20 fills 20 pixel rows
  // and doesn't run into the row below.
  gm::draw_rectangle(labelEnd - 260, rowTop, labelEnd + 310, rowTop + pitch - 1, false);
  gm::draw_set_alpha(1);
  gm::draw_set_colour(gm::c_white);
  // Names are set flush right against labelEnd, values flush left from valueStart.
  name.draw(labelEnd - name.width(), labelY, m.largeWindowTextAlpha);
  labelAt(m.outlinedTextSurfaces, valuePair + (selected ? 1 : 0))
      .draw(valueStart, labelY, m.largeWindowTextAlpha);
  // Enter acts on the selected row wherever the pointer is. A click needs the mouse to be in use
  // and over this row.
  return selected && (gm::keyboard_check_pressed(gm::vk_enter) ||
                      (m.usingMouse && hover && gm::mouse_check_button_pressed(gm::mb_left)));
}

}  // namespace

void objMainMenu::menuSettingsHandleVideo(double pageTop, double pageLeft, double labelEnd,
                                          double valueStart) {
  drawPageHeader(*this, kVideoHeader, pageTop, pageLeft);
  // Each size takes two labels: index 1 gives 5 + 2 * 1 = 7, and 8 when highlighted. This is
  // worked out before the row acts, so a change shows one step later.
  const double value = settingsResolutionSurfacesArrayStart + 2 * editorSettings.selectedResolution;
  if (pageRow(*this, 0, settingsVideoSurfacesArrayStart, value, pageTop, pageLeft, labelEnd, valueStart)) {
    const double count = static_cast<double>(editorSettings.resolutions.arrayLength());
    // Wraps past the end of the table: from 1 with two sizes, (1 + 1) mod 2 = 0.
    const double next = std::fmod(editorSettings.selectedResolution + 1, count);
    // setResolution runs with this menu as the current instance, and next is captured by value.
    gm::with(*this, [next](gm::Instance&) { setResolution(next); });
  }
  // pageRow leaves alpha at 1, so the page's own alpha is set again here.
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(largeWindowTextAlpha);
}

void objMainMenu::menuSettingsHandleEditor(double pageTop, double pageLeft, double labelEnd,
                                           double valueStart) {
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_set_colour(outlinedTextCol);
  drawPageHeader(*this, kEditorHeader, pageTop, pageLeft);
  gm::draw_set_valign(gm::fa_top);
  // Read once, before the row runs, so the label drawn and the value switched to come from the
  // same state.
  const bool on = V(editorSettings.advancedMode).truthy();
  // "on" begins at the start index and "off" one pair later: 11 and 13 with two resolutions.
  const double value = settingsValueSurfacesArrayStart + (on ? 0 : 2);
  if (pageRow(*this, settingsVideoCount, settingsEditorSurfacesArrayStart, value, pageTop, pageLeft, labelEnd,
              valueStart))
    setAdvancedMode(on ? 0 : 1);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(largeWindowTextAlpha);
}

}  // namespace morvick
