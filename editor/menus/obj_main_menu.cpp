/*
 * Runs the menu screens as one object whose menuPhase says which page is open. create() builds the
 * tables and enters the first page, step() follows the input device and the timers, and draw()
 * passes control to the handler for the page's type. Labels are rendered ahead into surfaces, and
 * draw() has them rebuilt when the page changes or the surfaces are lost. They lie in one flat
 * array, outlinedTextSurfaces, in which the stored start indices mark the sections, so the order
 * of building is also the layout that readers of the array rely on. cleanUp() releases the
 * surfaces, maps and lists.
 */
#include "editor/menus/obj_main_menu.h"

#include <string>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/number_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/library/game_link.h"
#include "editor/menus/account_pages.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/menus/settings.h"
#include "editor/menus/surface_cache.h"
#include "editor/text/font_choice.h"
#include "editor/text/language.h"
#include "editor/text/outlined_text.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/system.h"

namespace morvick {

using menu_art::elementOr;
using menu_art::kLargeWindowSprite;
using menu_art::translations;

namespace {

// The one page for which menuCreateOutlinedTextSurfaces() goes on to build the theme, phase, size
// and difficulty labels.
constexpr double kWizardPage = 1;
constexpr double kWizardListRowSprite = 845;
constexpr double kWizardPreviewSprite = 848;

// Accepts a value that is not yet an array, as before the first build. Surfaces can vanish on
// their own, so each is checked before it is made the draw target, cleared and freed. The caller
// must replace the array afterwards, since it still holds the old handles.
void freeSurfaces(const gm::Value& surfaces) {
  if (!surfaces.isArray()) return;
  for (const gm::Value& s : surfaces.elements()) {
    const double surface = s.asReal();
    if (!gm::surface_exists(surface)) continue;
    gm::surface_set_target(surface);
    gm::draw_clear_alpha(16777215, 0);
    gm::surface_reset_target();
    gm::surface_free(surface);
  }
}

}  // namespace

// Places the scaled window's top edge on the view's bottom edge. With the view at 0, a height of
// 540, an origin offset of 100 and a scale of 1.5, the result is 690. Rounding up keeps the window
// from peeking into the view by a fraction of a pixel.
double largeWindowStartY(double menuScale) {
  return gm::ceil(builderView.viewY + builderView.builderViewHeight +
                  gm::sprite_get_yoffset(kLargeWindowSprite) * menuScale);
}

void objMainMenu::create() {
  // Every visit to the menus starts the next new chunk from theme 0, phase 0
  // and the defaults; the author stays as the builder left it.
  initThemes();
  initLevelName();
  initChunkSize();
  initDifficulty();
  initUsesUpwardWind();
  initMenuPhases();
  initMenuEnums();
  initMenuLookupTables();
  canUseMenu = true;
  usingMouse = false;
  // Starting from the present position means the first step sees no movement, so usingMouse stays
  // false until the mouse is really used.
  prevMouseX = gm::mouse_x();
  prevMouseY = gm::mouse_y();
  canSelectMenuButton = true;
  // The callback keeps the id rather than a pointer because it may be called after the menu is
  // gone. The lookup then finds nothing and the call does nothing.
  const double self = id();
  funcGoToOnlineMenu = gm::method(self, [self](gm::Value&, std::span<gm::Value>) {
    if (auto* m = gm::instance<objMainMenu>(self))
      gm::with(*m, [m](gm::Instance&) { m->changeMenuPhase(phase::browseChunks); });
    return gm::Value();
  });
  // The tables that the entry actions of the chunk lists and the settings
  // page fill are made before the first page is entered.
  textSurfaces = gm::ds_map_create();
  textSelectedSurfaces = gm::ds_map_create();
  optionHeaders = gm::ds_list_create();
  optionHeaderContent = gm::ds_list_create();
  optionScripts = gm::ds_map_create();
  levelList = gm::ds_list_create();
  largeWindowY = largeWindowStartY(menuScale);
  // The selections are copies taken after the init calls above, so they start from the fresh
  // defaults.
  themeSelection = themeCatalogue.selectedTheme;
  phaseSelection = themeCatalogue.selectedPhase;
  sizeSelectedWidth = chunkHeader.chunkWidth;
  sizeSelectedHeight = chunkHeader.chunkHeight;
  difficultySelection = chunkHeader.difficulty;

  // A page waiting on the stack is opened first. If there is no stack, or the pop gives undefined
  // because it is empty, the main menu opens.
  const gm::Value first = gm::stackFromHandle(mainMenuState.menuPhaseStack)
                              ? gm::ds_stack_pop(mainMenuState.menuPhaseStack)
                              : gm::Value();
  menuPhase = first.isUndefined() ? phase::mainMenu : first.asReal();
  changeMenuPhase(menuPhase);
  // Set after changeMenuPhase(), so that whatever entering the page did to these fields, it starts
  // at time 0 with the first item selected.
  menuPhaseTimer = 0;
  prevMenuPhase = menuPhase;
  selection = 0;
  playMusic(kMenuMusic);
}

// Leaves the menus for room 2, clearing the tutorial flag before the change of room.
void objMainMenu::alarm(int index) {
  if (index != 0) return;
  builderSession.tutorial = false;
  gm::room_goto(2);
}

void objMainMenu::cleanUp() {
  for (const gm::Value* surfaces : {&outlinedTextSurfaces, &outlinedTextSelectedSurfaces}) {
    if (!surfaces->isArray()) continue;
    for (const gm::Value& s : surfaces->elements()) gm::surface_free(s.asReal());
  }
  // The maps hold only surface handles, so the surfaces must be freed before the maps are
  // destroyed below, or nothing could reach them any more.
  freeSurfacesInMap(textSurfaces);
  freeSurfacesInMap(textSelectedSurfaces);
  releaseChunkIDRecord(*this);
  for (double map : {textSurfaces, textSelectedSurfaces, optionScripts}) dsMapDestroySafe(map);
  dsListDestroySafe(optionHeaders);
  dsListDestroySafe(optionHeaderContent);
  // Has to run while levelList still exists, as the next line destroys it.
  clearChunkList();
  dsListDestroySafe(levelList);
  freeMenuLookupTables();
}

// Switches between keyboard and mouse control according to what was used last. In mouse mode only
// a key press is looked at, so a key wins over a movement in the same step; the mouse takes over
// again with its next movement, button or wheel turn.
void objMainMenu::step() {
  if (usingMouse) {
    if (gm::keyboard_check_pressed(gm::vk_anykey)) usingMouse = false;
  } else if (gm::mouse_check_button_pressed(gm::mb_left) || gm::mouse_check_button_pressed(gm::mb_right) ||
             gm::mouse_wheel_up() || gm::mouse_wheel_down() ||
             gm::Value(gm::mouse_x()) != gm::Value(prevMouseX) ||
             gm::Value(gm::mouse_y()) != gm::Value(prevMouseY)) {
    usingMouse = true;
  }
  // Updated after the comparison, which would otherwise never see a movement, and in both modes,
  // so that switching to the keyboard does not react to an old one.
  prevMouseX = gm::mouse_x();
  prevMouseY = gm::mouse_y();
  menuPhaseTimer += 1;
  // At 5 degrees a step, a full turn takes 72 steps.
  menuLoadAngle = wrapAngle(menuLoadAngle - 5);
  handleGameAnswerWait(*this);
  endStrandedChunkIDLookup(*this);
}

void objMainMenu::draw() {
  const DrawColourGuard drawColour(gm::c_white, 1);
  menuDrawBackground();
  drawVersionLabel(builderView.viewX + builderView.builderViewWidth,
                   builderView.viewY + builderView.builderViewHeight);
  // Must run before prevMenuPhase is updated, since it detects a new page by comparing the two,
  // and before the handlers that use the labels.
  menuCreateOutlinedTextSurfaces();
  // Updated before the handlers run, so a page change made by one of them still shows as a
  // difference on the next frame and triggers a rebuild.
  prevMenuPhase = menuPhase;
  releaseStrandedWaitNote();
  // Read once, so a handler that changes the page does not cause a second one to run in the same
  // frame. A type that matches no branch gets no page handler.
  const gm::Value type = elementOr(menuType, menuPhase);
  if (type == gm::Value(menu_type::normal)) {
    menuHandleNormal();
  } else if (type == gm::Value(menu_type::blank)) {
    menuHandleBlank();
  } else if (type == gm::Value(menu_type::largeWindow)) {
    menuHandleLargeWindow();
  } else if (type == gm::Value(menu_type::largeWindowOld)) {
    menuHandleLargeWindowOld();
  } else if (type == gm::Value(menu_type::mediumWindow)) {
    menuHandleMediumWindow();
  } else if (type == gm::Value(menu_type::options)) {
    menuPages.options(*this);
  } else if (type == gm::Value(menu_type::createAccount)) {
    menuPages.createAccount(*this);
  }
}

// Runs after draw(), so a block on selecting buttons set during the drawing lasts no longer than
// that frame.
void objMainMenu::drawEnd() { canSelectMenuButton = true; }

// Moves handles, not copies: from here on outlinedTextSurfaces owns the surfaces, and the next
// rebuild or cleanUp() frees them. A section's start index must be read before this call, which
// makes the array longer.
void objMainMenu::appendLabels(const gm::Value& surfaces) {
  for (const gm::Value& s : surfaces.elements()) outlinedTextSurfaces.push(s);
}

// Does nothing unless forced, flagged, on a new page, or when the first surface has vanished; that
// one is taken as a sign for the rest. The length test keeps a page without labels from being
// rebuilt on every frame.
void objMainMenu::menuCreateOutlinedTextSurfaces(bool force) {
  const bool due = force || shouldCreateOutlinedTextSurfaces ||
                   gm::Value(menuPhase) != gm::Value(prevMenuPhase) ||
                   (outlinedTextSurfaces.arrayLength() > 0 &&
                    !gm::surface_exists(outlinedTextSurfaces.at(std::size_t{0}).asReal()));
  if (!due) return;
  shouldCreateOutlinedTextSurfaces = false;

  gm::Value pageTexts = gm::Value::array();
  const gm::Value type = elementOr(menuType, menuPhase);
  if (type == gm::Value(0)) {
    const gm::Value buttons = elementOr(buttonNames, menuPhase);
    if (buttons.isArray()) {
      // A button's text may be a method. It is called now, so the label shows the state at build
      // time and needs another rebuild to change.
      for (const gm::Value& b : buttons.elements()) pageTexts.push(b.isMethod() ? b() : b);
    }
  } else if (type == gm::Value(3) || type == gm::Value(5)) {
    pageTexts.push(elementOr(headerName, menuPhase));
  }

  // The handles are lost once the arrays are replaced, so the old surfaces go first, including the
  // sections appended for the wizard page.
  freeSurfaces(outlinedTextSurfaces);
  freeSurfaces(outlinedTextSelectedSurfaces);
  const double width = outlinedTextOutlineWidth, quality = outlinedTextOutlineQuality;
  // Both arrays are built from the same texts, so an index means the same label in its normal and
  // its selected look. This holds only for the page texts: the sections appended below go into the
  // normal array alone.
  outlinedTextSurfaces = createOutlinedTextSurfaces(pageTexts, width, quality, textState.fontBig,
                                                    outlinedTextCol, outlinedTextOutlineCol);
  outlinedTextSelectedSurfaces = createOutlinedTextSurfaces(
      pageTexts, width, quality, textState.fontBig, outlinedTextColSelected, outlinedTextOutlineColSelected);
  if (gm::Value(menuPhase) != gm::Value(kWizardPage)) return;

  const auto normal = [&](const gm::Value& texts, double labelFont, double halign = 0) {
    return createOutlinedTextSurfaces(texts, width, quality, labelFont, outlinedTextCol,
                                      outlinedTextOutlineCol, halign);
  };
  // A function rather than a stored number, because the array grows between sections and each
  // start must be the length at that moment.
  const auto length = [this] { return static_cast<double>(outlinedTextSurfaces.arrayLength()); };
  const double listWidth = gm::sprite_get_width(kWizardListRowSprite) - 10;

  appendLabels(normal(translations({"theme", "phase", "size"}), textState.font));
  // Two languages get the smaller font for this one label. It is still appended fourth, after
  // theme, phase and size.
  const bool longWords =
      gm::Value(textState.language) == gm::Value(3) || gm::Value(textState.language) == gm::Value(6);
  appendLabels(normal(translations({"difficulty"}), longWords ? textState.fontSmall : textState.font));

  const gm::Value create = translations({"create"});
  const gm::Value createNormal = normal(create, textState.fontBig);
  const gm::Value createSelected = createOutlinedTextSurfaces(
      create, width, quality, textState.fontBig, outlinedTextColSelected, outlinedTextOutlineColSelected);
  // The normal and the selected label lie next to each other: if five labels come before, the
  // start is 5, with normal at 5 and selected at 6.
  chunkCreationCreateSurfacesArrayStart = length();
  appendLabels(createNormal);
  appendLabels(createSelected);

  // These ten names follow the same theme order as the titles and descriptions further down, so
  // one theme number works as the offset into all three sections. The order must be changed in all
  // of them together.
  const gm::Value themeList = normal(
      translations({"zozazarOzerevMenu", "vadudiviMenu", "vazazidorMenu", "zezeziduzMenu", "revurazaMenu",
                    "rovarorevMenu", "watergravMenu", "dustriaMenu", "pyramidMenu", "finalZoneMenu"}),
      textState.fontSmall);
  chunkCreationThemeSurfacesArrayStart = length();
  appendLabels(themeList);

  // The phase names of all themes form one flat section, and each theme stores where its own
  // begin. If the first themes have 3, 2 and 4 phases, their starts are firstPhase plus 0, 3 and
  // 5. The base is fixed before the loop because the labels are appended only after it.
  const double firstPhase = length();
  double k = 0;
  gm::Value names = gm::Value::array();
  // GameMaker measures text in the current draw font, so the font has to be set before the names
  // are shortened to the row width.
  gm::draw_set_font(textState.fontSmall);
  for (int t = 0; t < themeCatalogue.themeCount; ++t) {
    chunkCreationPhaseSurfacesArrayStart.setAt(static_cast<std::size_t>(t), firstPhase + k);
    const gm::Value ids = elementOr(themeCatalogue.phaseIDs, t);
    const gm::Value nameMap = elementOr(themeCatalogue.phases, t);
    // A theme without phase ids adds no names, so its start equals that of the next theme.
    if (!ids.isArray()) continue;
    for (const gm::Value& id : ids.elements()) {
      const gm::Value name =
          nameMap.isNumber() ? gm::ds_map_find_value(nameMap.asReal(), id.asString()) : gm::Value();
      // A name is pushed even if the theme has no name map, which keeps k and the label positions
      // in step with the ids.
      names.push(getTextShortened(gm::string_upper(gm::string(name)), true, listWidth));
      k += 1;
    }
  }
  appendLabels(normal(names, textState.fontSmall, 1));

  // With "x" at offset 0, each number's offset is the number itself: the label for 7 lies at start
  // + 7.
  const gm::Value sizes =
      normal(gm::Value::array({"x", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), textState.font);
  chunkCreationSizeSurfacesArrayStart = length();
  appendLabels(sizes);

  const gm::Value difficulties =
      normal(translations({"chunkEasy", "chunkNormal", "chunkHard"}), textState.fontSmall);
  chunkCreationDifficultySurfacesArrayStart = length();
  appendLabels(difficulties);

  const gm::Value titles = translations({"zozazarOzerevUpper", "vadudiviUpper", "vazazidorUpper",
                                         "zezeziduzUpper", "revurazaUpper", "rovarorevUpper",
                                         "watergravUpper", "dustriaUpper", "pyramidUpper", "finalZoneUpper"});
  gm::Value descriptions =
      translations({"zozazarOzerevDesc", "vadudiviDesc", "vazazidorDesc", "zezeziduzDesc", "revurazaDesc",
                    "rovarorevDesc", "watergravDesc", "dustriaDesc", "pyramidDesc", "finalZoneDesc"});
  // Set to the font the descriptions are later drawn in, so that fitting them to the preview's
  // width matches the final text.
  gm::draw_set_font(textState.font);
  const double previewWidth = gm::sprite_get_width(kWizardPreviewSprite) + 20;
  for (std::size_t i = 0; i < descriptions.arrayLength(); ++i)
    descriptions.setAt(i, getTextAuto(descriptions.at(i).asString(), previewWidth));
  // The titles are drawn in plain white instead of the normal label colour, so the helper above
  // cannot be used for them.
  const gm::Value titleLabels =
      createOutlinedTextSurfaces(titles, width, quality, textState.font, 16777215, outlinedTextOutlineCol);
  const gm::Value descriptionLabels = normal(descriptions, textState.font);
  // The title of theme t lies at this start plus t, and its description at the next start plus t.
  // Each start is read just before its own section is appended.
  chunkCreationThemeNameSurfacesArrayStart = length();
  appendLabels(titleLabels);
  chunkCreationThemeDescriptionSurfacesArrayStart = length();
  appendLabels(descriptionLabels);
}

}  // namespace morvick
