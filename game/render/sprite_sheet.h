// Sprite sheets: one texture and an XML file listing every frame's
// rectangle, read into game-wide tables of frames per object and state.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace spineDraw {
class SpriteDrawable;
}

struct SpriteFrame {
  std::string objectName, stateName;
  int frameNumber = 0;
  int x = 0, y = 0, width = 0, height = 0;
  // Pixels of the frame that hang below its draw point ("originY", 0 when
  // absent): a sheet whose art stands lower than its object's draw point.
  int originY = 0;
  float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
};

struct StateInfo {
  int maxFrame = 0;
  int fps = 20;
  bool loop = false;
};

struct SheetPoint {
  float x = 0, y = 0;
};

// A parsed sheet with the text its nodes point into.
struct SheetDocument;

inline std::map<std::string, std::shared_ptr<SheetDocument>> sheetDocuments;
inline std::map<std::string, std::map<std::string, std::vector<SpriteFrame>>> spriteMap;
inline std::map<std::string, std::map<std::string, StateInfo>> stateInfoMap;
inline std::map<std::string, std::map<std::string, std::vector<SheetPoint>>> weaponShapes;

// The size a sheet's frame coordinates are mapped to, from the frames' extent
// (the widest frame's right edge, the lowest one's foot): powers of two past it.
int mappedWidth(int extent);
int mappedHeight(int extent);
// Reads a sheet into the tables; with autoPopulate its states enter the
// drawable's state table.
void readSpriteSheet(spineDraw::SpriteDrawable& drawable, const std::string& path, bool autoPopulate);
void buildWeaponShapes();
// The tokens of a frame name split at "_" and ".".
std::vector<std::string> frameNameTokens(const std::string& name);
