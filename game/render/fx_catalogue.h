// The FX catalogue: for every FX id the art its prototype loads, the
// animation numbers and named states it registers, the animation it starts
// and whether the registry keeps it between levels. Plain data with no game
// dependencies, so that the data generator can make the stand-in art that
// every row names.
#pragma once
#include <string>
#include <vector>

inline constexpr int kFxIdCount = 463;

// One registration of a row: an animation number (number -> name, follow-up
// number) or a named state (name -> follow-up name).
struct FxEntry {
  bool numbered = false;
  int number = 0;
  std::string name;
  int next = 0;
  std::string nextName;
  bool loop = false;
};

struct FxRow {
  int id = 0;
  bool skeleton = false;
  std::string asset;       // the sheet's export name, or the skeleton's atlas folder
  std::string jsonFolder;  // the skeleton's json folder (the atlas folder in all rows but one)
  int trackCode = 0;
  bool autoStates = false, keep = false, localOffset = false;
  std::vector<FxEntry> entries;
  // The animation the prototype starts: none, a number or a state name.
  enum class Default { None, Number, Name } defaultKind = Default::None;
  int defaultNumber = 0;
  std::string defaultName;

  std::string xmlPath() const { return "data/spriteexports/" + asset + ".xml"; }
  std::string pngPath() const { return "data/spriteexports/" + asset + ".png"; }
  std::string atlasPath() const { return "data/SpineExports/" + asset + "/skeleton.atlas"; }
  std::string jsonPath() const { return "data/SpineExports/" + jsonFolder + "/skeleton.json"; }
};

// The row of an id; null for an id without one (or outside 0..462). The rows
// live until the program ends, so the names in them can be kept as pointers.
const FxRow* fxCatalogueRow(int id);
