#include "editor/menus/obj_main_menu.h"

#include <string>
#include <vector>

#include "editor/catalogue/sound.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/menus/settings.h"
#include "editor/text/language.h"
#include "editor/text/outlined_text.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

constexpr double kWizardPage = 1;
constexpr double kWizardListRowSprite = 845;
constexpr double kWizardPreviewSprite = 848;

gm::Value translations(std::initializer_list<const char*> keys) {
  std::vector<gm::Value> texts;
  for (const char* k : keys) texts.emplace_back(getTranslation(k));
  return gm::Value::array(std::move(texts));
}

// Element i of an array, undefined past its end: the page table has gaps.
gm::Value elementOr(const gm::Value& array, double index) {
  if (!array.isArray() || !(index >= 0) || index >= static_cast<double>(array.arrayLength())) return {};
  return array.at(index);
}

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

void changeMenuPhase(double phase) {
  menuPhase = phase;
  menuPhaseTimer = 0;
}

void initMenuPhases() {
  using gm::Value;
  menuType = Value::array({0, 3, 2, 3, 5, 1, 6, 1, 1, 1, 1, 4, 2});
  std::vector<Value> headers(13, Value(""));
  headers[1] = getTranslation("subMenuCreateChunk");
  headers[2] = headers[3] = getTranslation("subMenuLoadChunk");
  headers[4] = getTranslation("subMenuSettings");
  headers[6] = getTranslation("subMenuCreateAccount");
  headers[11] = getTranslation("subMenuMyAccount");
  headers[12] = getTranslation("subMenuBrowseChunks");
  headerName = Value::array(std::move(headers));
  const Value account = gm::method(Value(), [](Value&, std::span<Value>) -> Value {
    return getTranslation(playingWithoutAccount ? "subMenuCreateAccount" : "mainMenuMyAccount");
  });
  Value mainButtons = translations(
      {"mainMenuCreateChunk", "mainMenuLoadChunk", "mainMenuOnline", "mainMenuSettings", "mainMenuTutorial"});
  mainButtons.push(account);
  buttonNames = Value::array({mainButtons});
}

void objMainMenu::create() {
  // Every visit to the menus starts the next new chunk from theme 0, phase 0
  // and the defaults; the author stays as the builder left it.
  initThemes();
  initLevelName();
  initChunkSize();
  initDifficulty();
  initUsesUpwardWind();
  double first = 0;
  if (!gm::ds_stack_empty(menuPhaseStack)) first = gm::ds_stack_pop(menuPhaseStack).asReal();
  changeMenuPhase(first);
  initMenuPhases();
  outlinedTextSurfaces = gm::Value::array();
  outlinedTextSelectedSurfaces = gm::Value::array();
  shouldCreateOutlinedTextSurfaces = true;
  chunkCreationCreateSurfacesArrayStart = chunkCreationThemeSurfacesArrayStart = 0;
  chunkCreationSizeSurfacesArrayStart = chunkCreationDifficultySurfacesArrayStart = 0;
  chunkCreationThemeNameSurfacesArrayStart = chunkCreationThemeDescriptionSurfacesArrayStart = 0;
  chunkCreationPhaseSurfacesArrayStart = gm::Value::array();
  prevMenuPhase = menuPhase;
  outlinedTextOutlineWidth = 2;
  outlinedTextOutlineQuality = 8;
  outlinedTextCol = gm::make_colour_rgb(175, 225, 248);
  outlinedTextOutlineCol = 0;
  outlinedTextColSelected = 16777215;
  outlinedTextOutlineColSelected = gm::make_colour_rgb(58, 127, 200);
  menuPhaseTimer = 0;
  playMusic(kMenuMusic);
}

void objMainMenu::step() { menuPhaseTimer += 1; }

void objMainMenu::draw() {
  menuCreateOutlinedTextSurfaces();
  prevMenuPhase = menuPhase;
  drawPage();
}

void objMainMenu::drawPage() {
  // Of the page handlers only the wizard's label refresh is here yet: it
  // renders its labels again once the page has settled.
  if (gm::Value(menuPhase) == gm::Value(kWizardPage) &&
      (gm::Value(menuPhaseTimer) == gm::Value(100) || gm::Value(menuPhaseTimer) == gm::Value(200)))
    menuCreateOutlinedTextSurfaces(true);
}

void objMainMenu::cleanUp() {
  for (const gm::Value* surfaces : {&outlinedTextSurfaces, &outlinedTextSelectedSurfaces}) {
    if (!surfaces->isArray()) continue;
    for (const gm::Value& s : surfaces->elements()) gm::surface_free(s.asReal());
  }
}

void objMainMenu::appendLabels(const gm::Value& surfaces) {
  for (const gm::Value& s : surfaces.elements()) outlinedTextSurfaces.push(s);
}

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
      for (const gm::Value& b : buttons.elements()) pageTexts.push(b.isMethod() ? b() : b);
    }
  } else if (type == gm::Value(3) || type == gm::Value(5)) {
    pageTexts.push(elementOr(headerName, menuPhase));
  }

  freeSurfaces(outlinedTextSurfaces);
  freeSurfaces(outlinedTextSelectedSurfaces);
  const double width = outlinedTextOutlineWidth, quality = outlinedTextOutlineQuality;
  outlinedTextSurfaces =
      createOutlinedTextSurfaces(pageTexts, width, quality, fontBig, outlinedTextCol, outlinedTextOutlineCol);
  outlinedTextSelectedSurfaces = createOutlinedTextSurfaces(
      pageTexts, width, quality, fontBig, outlinedTextColSelected, outlinedTextOutlineColSelected);
  if (gm::Value(menuPhase) != gm::Value(kWizardPage)) return;

  const auto normal = [&](const gm::Value& texts, double labelFont, double halign = 0) {
    return createOutlinedTextSurfaces(texts, width, quality, labelFont, outlinedTextCol,
                                      outlinedTextOutlineCol, halign);
  };
  const auto length = [this] { return static_cast<double>(outlinedTextSurfaces.arrayLength()); };
  const double listWidth = gm::sprite_get_width(kWizardListRowSprite) - 10;

  appendLabels(normal(translations({"theme", "phase", "size"}), font));
  const bool longWords = gm::Value(language) == gm::Value(3) || gm::Value(language) == gm::Value(6);
  appendLabels(normal(translations({"difficulty"}), longWords ? fontSmall : font));

  const gm::Value create = translations({"create"});
  const gm::Value createNormal = normal(create, fontBig);
  const gm::Value createSelected = createOutlinedTextSurfaces(
      create, width, quality, fontBig, outlinedTextColSelected, outlinedTextOutlineColSelected);
  chunkCreationCreateSurfacesArrayStart = length();
  appendLabels(createNormal);
  appendLabels(createSelected);

  const gm::Value themeList = normal(
      translations({"zozazarOzerevMenu", "vadudiviMenu", "vazazidorMenu", "zezeziduzMenu", "revurazaMenu",
                    "rovarorevMenu", "watergravMenu", "dustriaMenu", "pyramidMenu", "finalZoneMenu"}),
      fontSmall);
  chunkCreationThemeSurfacesArrayStart = length();
  appendLabels(themeList);

  const double firstPhase = length();
  double k = 0;
  gm::Value names = gm::Value::array();
  gm::draw_set_font(fontSmall);
  for (int t = 0; t < themeCount; ++t) {
    chunkCreationPhaseSurfacesArrayStart.setAt(static_cast<std::size_t>(t), firstPhase + k);
    const gm::Value ids = elementOr(phaseIDs, t);
    const gm::Value nameMap = elementOr(phases, t);
    if (!ids.isArray()) continue;
    for (const gm::Value& id : ids.elements()) {
      const gm::Value name =
          nameMap.isNumber() ? gm::ds_map_find_value(nameMap.asReal(), id.asString()) : gm::Value();
      names.push(getTextShortened(gm::string_upper(gm::string(name)), true, listWidth));
      k += 1;
    }
  }
  appendLabels(normal(names, fontSmall, 1));

  const gm::Value sizes =
      normal(gm::Value::array({"x", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), font);
  chunkCreationSizeSurfacesArrayStart = length();
  appendLabels(sizes);

  const gm::Value difficulties = normal(translations({"chunkEasy", "chunkNormal", "chunkHard"}), fontSmall);
  chunkCreationDifficultySurfacesArrayStart = length();
  appendLabels(difficulties);

  const gm::Value titles = translations({"zozazarOzerevUpper", "vadudiviUpper", "vazazidorUpper",
                                         "zezeziduzUpper", "revurazaUpper", "rovarorevUpper",
                                         "watergravUpper", "dustriaUpper", "pyramidUpper", "finalZoneUpper"});
  gm::Value descriptions =
      translations({"zozazarOzerevDesc", "vadudiviDesc", "vazazidorDesc", "zezeziduzDesc", "revurazaDesc",
                    "rovarorevDesc", "watergravDesc", "dustriaDesc", "pyramidDesc", "finalZoneDesc"});
  gm::draw_set_font(font);
  const double previewWidth = gm::sprite_get_width(kWizardPreviewSprite) + 20;
  for (std::size_t i = 0; i < descriptions.arrayLength(); ++i)
    descriptions.setAt(i, getTextAuto(descriptions.at(i).asString(), previewWidth));
  const gm::Value titleLabels =
      createOutlinedTextSurfaces(titles, width, quality, font, 16777215, outlinedTextOutlineCol);
  const gm::Value descriptionLabels = normal(descriptions, font);
  chunkCreationThemeNameSurfacesArrayStart = length();
  appendLabels(titleLabels);
  chunkCreationThemeDescriptionSurfacesArrayStart = length();
  appendLabels(descriptionLabels);
}

}  // namespace morvick
