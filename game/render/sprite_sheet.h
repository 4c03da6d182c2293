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
  // Pixels the frame's middle lies right of its draw point ("originX", 0
  // when absent; mirrored with the frame): art drawn off its object's middle.
  int originX = 0;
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

// The loaded sheets and what was read out of them.
struct SpriteSheets {
  std::map<std::string, std::shared_ptr<SheetDocument>> sheetDocuments;
  std::map<std::string, std::map<std::string, std::vector<SpriteFrame>>> spriteMap;
  std::map<std::string, std::map<std::string, StateInfo>> stateInfoMap;
  std::map<std::string, std::map<std::string, std::vector<SheetPoint>>> weaponShapes;
};
inline SpriteSheets spriteSheets;

// The size a sheet's frame coordinates are mapped to, from the frames' extent
// (the widest frame's right edge, the lowest one's foot): powers of two past it.
// Inline: the data generator draws its stand-in sheets at these sizes
// without linking the reader.
inline int mappedWidth(int extent) {
  if (extent < 32) return 32;
  int w = 64;
  while (w <= extent) w *= 2;
  return w;
}
inline int mappedHeight(int extent) {
  if (extent < 32) return 32;
  if (extent == 32) return 64;
  int h = 64;
  while (h < extent) h *= 2;
  return h;
}
// Reads a sheet into the tables; with autoPopulate its states enter the
// drawable's state table.
void readSpriteSheet(spineDraw::SpriteDrawable& drawable, const std::string& path, bool autoPopulate);
void buildWeaponShapes();
// The tokens of a frame name split at "_" and ".".
std::vector<std::string> frameNameTokens(const std::string& name);
