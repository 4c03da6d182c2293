// The drawable base: everything in the world shows itself through one. It
// advances its animation on the game clock and draws textured quads, either
// into the frame's shared batches (flushed once a frame in four layers) or
// at once through its own pool of vertex buffers.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/render/mesh.h"

class Texture;
struct spSlot;

namespace spineDraw {

struct Vec2 {
  float x = 0, y = 0;
};
using PointList = std::vector<Vec2>;

struct AnimationEntry {
  const char* name = "";
  int next = 0;  // played when this one ends; 0 for none
  bool loop = false;
};
struct StateEntry {
  std::string next;  // empty for none, "hold" to stay on the last frame
  bool loop = false;
};

// One copy of a draw at another place and look (kind 0 plain, 1 tint,
// 2 colour shift).
struct EchoPass {
  int kind = 0;
  bool additive = false;
  float x = 0, y = 0;
  float fadeAlpha = 1;
  float value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
};

// The base drawable has no art: it draws and plays nothing, and the sheet and
// skeleton drawables override what they do.
class GameDrawable {
 public:
  GameDrawable();
  GameDrawable(const GameDrawable& other);
  GameDrawable& operator=(const GameDrawable&) = delete;
  virtual ~GameDrawable();
  // A copy of the same class sharing the loaded data (the registry copies
  // its prototypes through it).
  virtual std::unique_ptr<GameDrawable> clone() const { return std::make_unique<GameDrawable>(*this); }

  virtual void releaseData() {}
  virtual void playDefaultIfIdle() {}
  virtual void setTimeScale(float /*factor*/, unsigned /*track*/) {}
  virtual float getTimeScale(unsigned /*track*/) { return 0; }
  virtual void setTrackTime(float /*time*/, unsigned /*track*/) {}
  virtual bool update(double /*nowMs*/) { return false; }
  virtual Vec2 draw(float /*x*/, float /*y*/, bool /*placed*/, bool /*flipX*/, bool /*flipY*/,
                    float /*alpha*/, bool /*additiveFirst*/, bool /*batch*/, bool /*rotate*/, float /*angle*/,
                    int /*slotFilter*/) {
    return {};
  }
  virtual Vec2 drawVariant(float, float, bool, bool, bool, bool, unsigned, int) { return {}; }
  virtual Vec2 drawScreen(float /*x*/, float /*y*/, float /*sx*/, float /*sy*/, bool /*additive*/) {
    return {};
  }
  virtual Vec2 drawParts(float, float, float, float, float, float, float, float) { return {}; }
  virtual bool playAnimation(std::string /*name*/, bool /*keepTime*/) { return false; }
  virtual bool playAnimationIndex(int /*number*/, bool /*keepTime*/, unsigned /*track*/) { return false; }
  virtual bool queueAnimation(std::string /*name*/, double /*atMs*/) { return false; }
  virtual bool playAnimationIndexIfNew(int /*number*/, bool /*keepTime*/) { return false; }
  virtual int currentAnimation(unsigned /*track*/) { return 0; }
  virtual std::string currentAnimationName() { return {}; }
  virtual void setRootRotation(float /*degrees*/) {}
  virtual void setAllBoneRotations(float /*degrees*/) {}
  virtual void setBoneRotation(const char* /*name*/, float /*degrees*/) {}
  virtual void pinBone(const char* /*name*/, float /*x*/, float /*y*/) {}
  // Moves the named bone (and the slots on it) to (x, y) in its parent's
  // frame, in skeleton units, before the next slot outline is taken.
  virtual void setSlotOffset(const char* /*name*/, float /*x*/, float /*y*/) {}
  virtual void clearBoneFlip(const char* /*name*/) {}
  virtual float getProgress(unsigned /*track*/) { return 0; }
  virtual float getDuration() { return 0; }
  virtual void holdLastFrame() {}
  virtual bool getSlotPolygon(PointList& /*out*/, const char* /*name*/, bool /*flipX*/, bool /*flipY*/,
                              float /*angle*/) {
    return false;
  }
  virtual bool getSlotQuad(PointList& /*out*/, const char* /*name*/, bool /*flipX*/, float /*factor*/) {
    return false;
  }
  virtual Vec2 getBonePosition(const char* /*name*/, bool /*flipX*/, bool /*flipY*/) { return {}; }
  virtual Vec2 getBoneLocalPosition(const char* /*name*/, bool /*flipX*/, bool /*flipY*/) { return {}; }
  virtual float getBoneRotation(const char* /*name*/, bool, bool) { return 0; }
  virtual Vec2 getSlotPoint(const char* /*name*/, bool /*flipX*/, bool, float /*angle*/) { return {}; }
  virtual void setBoneScale(const char* /*name*/, float /*sx*/, float /*sy*/) {}
  virtual Vec2 getBoneScale(const char* /*name*/) { return {}; }
  virtual void setSkins(int /*count*/, const char* const* /*names*/) {}
  virtual void setSkin(const char* /*name*/) {}
  virtual void applyCustomSkin() {}
  virtual bool isWeaponSlot(const spSlot* /*slot*/) { return false; }
  virtual void startShatter(float /*spread*/, float /*drift*/) {}
  virtual void launchBone(const char* /*name*/, double /*startMs*/, float /*vx*/, float /*vy*/) {}
  virtual void applySheetLoops() {}
  virtual bool isHollow() { return hollow; }
  virtual void setOffsetFirst() { offsetFirst = true; }

  // The next buffer of this drawable's pool for the current frame.
  Mesh* nextVertexBuffer();
  void freeVertexBuffers();
  static void resetBufferPools();
  static void ensureBatchDrawable();
  // Registrations keep the first entry of a number or name.
  void addAnimation(int number, const char* name, int next, bool loop);
  void addState(const std::string& name, const std::string& next, bool loop);
  void addLoopingState(const std::string& name) { addState(name, name, true); }

  std::vector<Mesh*> vertexBuffers;
  double lastUpdateMs = 0;
  std::map<int, AnimationEntry> animationTable;
  std::map<std::string, StateEntry> stateTable;
  float offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
  bool additive = false, neverCull = false, stateMode = false, hollow = false;
  bool detachDone = false, flickerSkip = false, lastFlipY = false;
  int kind = 0;
  bool offsetFirst = false;
  // Batched quads wait for the second round of the flush, over the first.
  bool secondBatch = false;
  double queuedAtMs = 0;
  std::string queuedState;
  bool queuedPending = false;
  std::array<EchoPass, 32> echoPasses{};
  int echoCount = 0;
  int poolFrame = -1, poolIndex = 0;
};

// A copy of a prototype of any drawable class.
inline std::unique_ptr<GameDrawable> copyDrawable(const GameDrawable& prototype) { return prototype.clone(); }

// Every live drawable.
inline std::set<GameDrawable*> drawableRegistry;

struct BatchKey {
  std::shared_ptr<Texture> texture;
  int flags = 0;  // bit 0: additive
  std::uint8_t tintRed = 0, tintGreen = 0, tintBlue = 0, tintAlpha = 0, tintSaturation = 0, tintOn = 0;
  std::uint8_t colourShift = 0, layer = 0;
  // Texture address plus flags, then the eight bytes from layer down.
  bool operator<(const BatchKey& o) const;
};

inline std::map<BatchKey, std::vector<Vertex>> drawBatches;
// The quads on their way into the batches, and the drawable that draws them.
// Apart from the batches, a map, so that these stay set at compile time.
struct QuadBatching {
  GameDrawable* batchDrawable = nullptr;
  bool batchDrawableExists = false;
  std::array<Vertex, 4> quadScratch{};
  // The quads one unbatched draw call collects (256 quads each).
  std::array<Vertex, 1024> plainQuads{}, additiveQuads{};
  int plainQuadCount = 0, additiveQuadCount = 0;
  // The layer later quads go to (0 to 3) and the switch for draws that must
  // go out at once.
  std::uint8_t drawLayer = 0;
  bool batchingOff = false;
};
inline QuadBatching quadBatching;
// The rendered-frame number the pools count by.
int renderedFrameNumber();

// Adds quadScratch to its batch under the current draw state; a quad of the
// second batch goes to layer 1 at least.
void batchQuad(const std::shared_ptr<Texture>& texture, bool additiveQuad, bool secondBatch = false);
// Copies quadScratch into the plain or additive array (false when full).
bool collectQuad(bool additiveQuad);
// Draws the collected quads of one array with the drawable's pool and echo
// passes; `worldX` is the horizontal term of the World translation.
void drawCollected(GameDrawable& d, const std::shared_ptr<Texture>& texture, bool additiveArray, float drawX,
                   float drawY, float worldX, const char* pass);
// One echo pass's tint or colour shift and additive switch (a plain pass
// after a styled one resets the style); the answer is whether a style is set.
bool applyEchoStyle(const EchoPass& pass, bool styled);
// Puts the additive switch back and resets the style and the fade.
void endEchoPasses(bool additiveBefore, bool styled);
// Whether a quad of four vertices is in the camera's view.
bool quadVisible(const Vertex* quad);
// The camera's view for culling: size, centre.
struct CullView {
  float size = 27.159903f, x = 0, y = 0;
};
inline CullView cullView;

}  // namespace spineDraw

// Draws and empties the frame's batches, layer by layer.
void flushDrawBatches();
