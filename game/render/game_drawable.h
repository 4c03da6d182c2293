// The drawable every world object shows itself through: an animation that
// advances on the game clock and draws itself as quads. This is the base
// with its harmless defaults; skeletons and sprite sheets replace them.
#pragma once
#include <map>
#include <memory>
#include <string>

namespace spineDraw {

struct AnimationEntry {
  const char* name = "";
  int next = 0;  // played when this one ends, 0 for none
  bool loop = false;
};

class GameDrawable {
 public:
  GameDrawable() {
    animationTable[0] = {"Null", 0, false};
    animationTable[86] = {"Destroy", 86, false};
  }
  GameDrawable(const GameDrawable&) = default;
  GameDrawable& operator=(const GameDrawable&) = default;
  virtual ~GameDrawable() = default;

  // A copy of the same class; objects copy the effect registry's prototypes.
  virtual std::unique_ptr<GameDrawable> clone() const { return std::make_unique<GameDrawable>(*this); }

  virtual void setTimeScale(float /*factor*/, unsigned /*track*/) {}
  virtual float getTimeScale(unsigned /*track*/) { return 0; }
  virtual bool update(double /*nowMs*/) { return false; }
  virtual void draw(float /*x*/, float /*y*/, bool /*placed*/, bool /*flipX*/, bool /*flipY*/,
                    float /*alpha*/, bool /*additiveFirst*/, bool /*batch*/, bool /*rotate*/, float /*angle*/,
                    int /*slotFilter*/) {}
  virtual bool playAnimation(const std::string& /*name*/, bool /*keepTime*/) { return false; }
  virtual bool playAnimationIndex(int /*number*/, bool /*keepTime*/, unsigned /*track*/) { return false; }
  virtual int currentAnimation(unsigned /*track*/) { return 0; }
  virtual std::string currentAnimationName() { return {}; }

  std::map<int, AnimationEntry> animationTable;
  float offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
  bool additive = false;
  bool stateMode = false;  // animates by state name (sprite sheets)
};

}  // namespace spineDraw
