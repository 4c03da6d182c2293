#include "editor/catalogue/themes.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "editor/common/chunk_names.h"
#include "editor/common/debug_print.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

constexpr int kThemeSlots = 10;

struct NamedPhase {
  const char* id;
  const char* key;
};

struct ThemeRow {
  const char* id;
  const char* upperKey;
  std::initializer_list<const char*> phases;  // the offered list, before the mode's additions
  std::initializer_list<NamedPhase> names;    // the name map, "BONUS" aside
  double bossBefore;                          // where the developer lists put "BOSS"
};

const std::array<ThemeRow, kThemeSlots>& themeRows() {
  static const std::array<ThemeRow, kThemeSlots> rows = {{
      {"BURNING_TEMPLE",
       "zozazarOzerevUpper",
       {"OPEN", "CHASE", "TEMPLE"},
       {{"OPEN", "zozazarOzerevPhaseOpen"},
        {"CHASE", "zozazarOzerevPhaseChase"},
        {"TEMPLE", "zozazarOzerevPhaseTemple"},
        {"MINIBOSS", "zozazarOzerevPhaseMiniboss"},
        {"BOSS", "zozazarOzerevPhaseBoss"}},
       3},
      {"VADUDIVI",
       "vadudiviUpper",
       {"MOUTH", "CRYSTAL_ZONE", "DEEPCAVE"},
       {{"MOUTH", "vadudiviPhaseMouth"},
        {"CRYSTAL_ZONE", "vadudiviPhaseCrystalZone"},
        {"DEEPCAVE", "vadudiviPhaseDeepcave"},
        {"MINIBOSS", "vadudiviPhaseMiniboss"},
        {"BOSS", "vadudiviPhaseBoss"}},
       3},
      {"VAZAZIDOR",
       "vazazidorUpper",
       {"STAIRS", "PUZZLE", "CLOCK_TOWER_LEFT", "CLOCK_TOWER_RIGHT"},
       {{"STAIRS", "vazazidorPhaseStairs"},
        {"PUZZLE", "vazazidorPhasePuzzle"},
        {"GATE", "vazazidorPhaseGate"},
        {"FOYER", "vazazidorPhaseFoyer"},
        {"CLOCK_TOWER_LEFT", "vazazidorPhaseClockTowerLeft"},
        {"CLOCK_TOWER_RIGHT", "vazazidorPhaseClockTowerRight"},
        {"MINIBOSS", "vazazidorPhaseMiniboss"},
        {"BOSS", "vazazidorPhaseBoss"}},
       6},
      {"ZEZEZIDUZ",
       "zezeziduzUpper",
       {"ROOFTOPS", "ASCENT", "FREEFALL", "OPEN"},
       {{"ROOFTOPS", "zezeziduzPhaseRooftops"},
        {"ASCENT", "zezeziduzPhaseAscent"},
        {"REST", "zezeziduzPhaseRest"},
        {"FREEFALL", "zezeziduzPhaseFreefall"},
        {"OPEN", "zezeziduzPhaseOpen"},
        {"MINIBOSS", "zezeziduzPhaseMiniboss"},
        {"BOSS", "zezeziduzPhaseBoss"}},
       5},
      {"REVURAZA",
       "revurazaUpper",
       {"LEFTRIGHTFLAT", "ZIGZAGUPDOWN", "ZIGZAGUP", "SPIRE"},
       {{"LEFTRIGHTFLAT", "revurazaPhaseLeftRightFlat"},
        {"ZIGZAGUPDOWN", "revurazaPhaseZigZagUpDown"},
        {"ZIGZAGUP", "revurazaPhaseZigZagUp"},
        {"SPIRE", "revurazaPhaseSpire"},
        {"MINIBOSS", "revurazaPhaseMiniboss"},
        {"BOSS", "revurazaPhaseBoss"}},
       4},
      {"ROVAROREV",
       "rovarorevUpper",
       {"ZIGZAG", "DPADS", "MAINFRAME"},
       {{"ZIGZAG", "rovarorevPhaseZigZag"},
        {"DPADS", "rovarorevPhaseDPads"},
        {"MAINFRAME", "rovarorevPhaseMainFrame"},
        {"MINIBOSS", "rovarorevPhaseMiniboss"},
        {"BOSS", "rovarorevPhaseBoss"}},
       3},
      {"WATERGRAV", "watergravUpper", {}, {}, -1},
      {"DUSTRIA", "dustriaUpper", {}, {}, -1},
      {"PYRAMID", "pyramidUpper", {}, {}, -1},
      {"FINAL_ZONE", "finalZoneUpper", {}, {}, -1},
  }};
  return rows;
}

// The developer lists get the boss phases at fixed places, walking the old
// list once: "MINIBOSS" before its entry 2, "BOSS" before the theme's entry.
gm::Value insertPhases(const gm::Value& list, double bossBefore) {
  gm::Value out = gm::Value::array();
  for (std::size_t i = 0; i < list.arrayLength(); ++i) {
    if (i == 2) out.push("MINIBOSS");
    if (static_cast<double>(i) == bossBefore) out.push("BOSS");
    out.push(list.at(i));
  }
  return out;
}

// A theme index the table holds, as a slot number.
std::optional<std::size_t> themeSlot(double theme) {
  if (!(theme >= 0) || theme >= kThemeSlots || !themeCatalogue.phaseIDs.isArray()) return std::nullopt;
  const auto slot = static_cast<std::size_t>(theme);
  if (slot >= themeCatalogue.phaseIDs.arrayLength()) return std::nullopt;
  return slot;
}

std::string wordText(const gm::Value& id) { return id.isString() ? id.asString() : std::string(); }

}  // namespace

void initThemes() {
  const auto& rows = themeRows();
  themeCatalogue.themeCount = 6;
  themeCatalogue.selectedTheme = 0;
  if (!themeCatalogue.themeID.isArray()) themeCatalogue.themeID = gm::Value::array();
  if (!themeCatalogue.themeNameUpper.isArray()) themeCatalogue.themeNameUpper = gm::Value::array();
  for (std::size_t t = 0; t < rows.size(); ++t) themeCatalogue.themeID.setAt(t, rows[t].id);
  for (std::size_t t = 0; t < rows.size(); ++t)
    themeCatalogue.themeNameUpper.setAt(t, getTranslation(rows[t].upperKey));
  themeCatalogue.selectedPhase = 0;
  // Every slot is destroyed whatever it holds; a slot without a map is simply passed over.
  if (!themeCatalogue.phases.isArray()) themeCatalogue.phases = gm::Value::array();
  for (std::size_t t = 0; t < rows.size(); ++t) {
    if (t < themeCatalogue.phases.arrayLength()) dsMapDestroySafe(themeCatalogue.phases.at(t));
  }
  if (!themeCatalogue.phaseIDs.isArray()) themeCatalogue.phaseIDs = gm::Value::array();
  for (std::size_t t = 0; t < rows.size(); ++t) {
    std::vector<gm::Value> list;
    for (const char* id : rows[t].phases) list.emplace_back(id);
    themeCatalogue.phaseIDs.setAt(t, gm::Value::array(std::move(list)));
    std::vector<gm::Value> pairs;
    for (const NamedPhase& n : rows[t].names)
      pairs.push_back(gm::Value::array({n.id, getTranslation(n.key)}));
    themeCatalogue.phases.setAt(t, dsMapCreateKeys(pairs));
  }
  const bool advanced = gm::Value(editorSettings.advancedMode).truthy();
  for (int t = 0; t < themeCatalogue.themeCount; ++t) {
    const auto slot = static_cast<std::size_t>(t);
    gm::Value list = themeCatalogue.phaseIDs.at(slot);
    if (advanced) {
      list.push("BONUS");
      // The developer build also offers the custom phase and the boss phases.
      if (debug) {
        list.push("");
        list = insertPhases(list, rows[slot].bossBefore);
      }
    }
    themeCatalogue.phaseIDs.setAt(slot, std::move(list));
    gm::ds_map_add(themeCatalogue.phases.at(slot).asReal(), "BONUS", getTranslation("phaseBonus"));
  }
}

void initLevelName() {
  chunkHeader.levelName.clear();
  chunkHeader.customPhaseName.clear();
  chunkHeader.levelNameDisallowedCharacters = getLevelNameDisallowedCharacters();
}

void initChunkSize() {
  chunkHeader.chunkWidth = 5;
  chunkHeader.chunkHeight = 3;
}

void initDifficulty() { chunkHeader.difficulty = 1; }

void initChunkAuthor() {
  chunkHeader.chunkAuthorName.clear();
  chunkHeader.chunkAuthorIcon = 0;
}

void initUsesUpwardWind() { chunkHeader.chunkUsesUpwardWind = true; }

std::optional<int> getThemeFromString(const gm::Value& id) {
  if (!themeCatalogue.themeID.isArray()) return std::nullopt;
  for (int i = 0;
       i < themeCatalogue.themeCount && static_cast<std::size_t>(i) < themeCatalogue.themeID.arrayLength();
       ++i) {
    const gm::Value& word = themeCatalogue.themeID.at(static_cast<std::size_t>(i));
    if (word.isString() && id.isString() && word.asString() == id.asString()) return i;
  }
  return std::nullopt;
}

std::string getPhaseFromString(const gm::Value& id, double theme) {
  if (const auto slot = themeSlot(theme)) {
    const gm::Value& list = themeCatalogue.phaseIDs.at(*slot);
    for (const gm::Value& word : list.elements())
      if (id.isString() && word.isString() && word.asString() == id.asString()) return id.asString();
    if (id.isString() && themeCatalogue.phases.isArray() && *slot < themeCatalogue.phases.arrayLength() &&
        gm::ds_map_exists(themeCatalogue.phases.at(*slot).asReal(), id.asString()))
      return id.asString();
  }
  chunkHeader.customPhaseName = wordText(id);
  return {};
}

double getPhaseIndexFromString(const gm::Value& id, double theme) {
  const auto slot = themeSlot(theme);
  if (slot) {
    const gm::Value& list = themeCatalogue.phaseIDs.at(*slot);
    const std::size_t length = list.arrayLength();
    for (std::size_t i = 0; i < length; ++i) {
      const gm::Value& word = list.at(i);
      if (id.isString() && word.isString() && word.asString() == id.asString()) return static_cast<double>(i);
    }
  }
  chunkHeader.customPhaseName = wordText(id);
  if (!slot) return 0;
  return static_cast<double>(themeCatalogue.phaseIDs.at(*slot).arrayLength()) - 1;
}

const gm::Value* phaseWordAt(double theme, double phase) {
  const auto slot = themeSlot(theme);
  if (!slot || !(phase >= 0)) return nullptr;
  const gm::Value& list = themeCatalogue.phaseIDs.at(*slot);
  if (phase >= static_cast<double>(list.arrayLength())) return nullptr;
  return &list.at(static_cast<std::size_t>(phase));
}

bool isBonusChunk() {
  const gm::Value* word = phaseWordAt(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
  return word && word->isString() && word->asString() == "BONUS";
}

double phaseDataEntry(double theme, const gm::Value& phaseWord) {
  if (!gm::mapFromHandle(themeCatalogue.debugPhaseDataMap) || !phaseWord.isString() ||
      !themeCatalogue.themeID.isArray() || !(theme >= 0) ||
      theme >= static_cast<double>(themeCatalogue.themeID.arrayLength()))
    return -1;
  const gm::Value& themeWord = themeCatalogue.themeID.at(static_cast<std::size_t>(theme));
  if (!themeWord.isString()) return -1;
  // Nested objects of decoded JSON are marked as maps; anything else under
  // the key, a number included, is not an entry.
  const auto child = [](double map, const std::string& key) {
    if (!gm::ds_map_exists(map, key) || !gm::ds_map_is_map(map, key)) return -1.0;
    const gm::Value v = gm::ds_map_find_value(map, key);
    return v.isNumber() && gm::mapFromHandle(v.asReal()) ? v.asReal() : -1.0;
  };
  const double themeMap = child(themeCatalogue.debugPhaseDataMap, themeWord.asString());
  return themeMap < 0 ? -1 : child(themeMap, phaseWord.asString());
}

gm::Value getPhaseSizeLimits(double theme, double phase) {
  gm::Value minWidth = 1, maxWidth = 10, minHeight = 1, maxHeight = 10;
  const gm::Value* word = phaseWordAt(theme, phase);
  const auto is = [&](const char* w) { return word && word->isString() && word->asString() == w; };
  if (theme == 2 && (is("CLOCK_TOWER_LEFT") || is("CLOCK_TOWER_RIGHT"))) {
    minWidth = 3;
    maxWidth = 3;
  } else if (theme == 3 && is("FREEFALL")) {
    minWidth = 3;
    maxWidth = 4;
  }
  if (const double m = word ? phaseDataEntry(theme, *word) : -1; m >= 0) {
    for (auto [key, limit] : {std::pair{"minWidth", &minWidth}, std::pair{"maxWidth", &maxWidth},
                              std::pair{"minHeight", &minHeight}, std::pair{"maxHeight", &maxHeight}}) {
      // A limit edited on disk into text, null or an object keeps the default.
      const gm::Value v = gm::ds_map_find_value(m, key);
      if (v.isNumber() && !gm::ds_map_is_map(m, key)) *limit = v;
    }
  }
  return gm::Value::array({minWidth, maxWidth, minHeight, maxHeight});
}

}  // namespace morvick
