// The sprite-sheet drawable: one frame of one state of its sheet's object at
// a time, advanced on the game clock, drawn as one quad.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/render/drawable.h"

struct SpriteFrame;
class Texture;

namespace spineDraw {

// The pass sprite quads are drawn with, and the sampler slot of drawScreen
// (interface code sets "UI_LinearSample" and 1 around its own drawing).
struct SpritePassSettings {
  std::string spritePassName;
  int uiSamplerSlot = 0;
};
inline SpritePassSettings spritePassSettings;

// Interface code draws its sprites through the linear-sampled interface pass,
// which reads its picture from the second sampler; the game-wide settings
// are put back when the scope ends.
class UiSpritePass {
 public:
  UiSpritePass() : saved_(spritePassSettings) { spritePassSettings = {"UI_LinearSample", 1}; }
  ~UiSpritePass() { spritePassSettings = saved_; }
  UiSpritePass(const UiSpritePass&) = delete;
  UiSpritePass& operator=(const UiSpritePass&) = delete;

 private:
  SpritePassSettings saved_;
};

class SpriteDrawable : public GameDrawable {
 public:
  SpriteDrawable(const std::string& sheetPath, const std::string& texturePath, bool autoPopulate);
  SpriteDrawable(const SpriteDrawable& prototype);
  ~SpriteDrawable() override;
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<SpriteDrawable>(*this); }

  void setTimeScale(float factor, unsigned track) override;
  float getTimeScale(unsigned track) override;
  void setTrackTime(float time, unsigned track) override;
  bool update(double nowMs) override;
  Vec2 draw(float x, float y, bool centred, bool flipX, bool flipY, float alpha, bool additiveFirst,
            bool batch, bool rotate, float angle, int slotFilter) override;
  Vec2 drawScreen(float x, float y, float sx, float sy, bool additive) override;
  bool playAnimation(std::string name, bool keepTime) override;
  bool playAnimationIndex(int number, bool keepTime, unsigned track) override;
  bool queueAnimation(std::string name, double atMs) override;
  bool playAnimationIndexIfNew(int number, bool keepTime) override;
  int currentAnimation(unsigned track) override;
  std::string currentAnimationName() override { return currentState; }
  void setRootRotation(float degrees) override { rotationDegrees = degrees; }
  void setAllBoneRotations(float degrees) override { rotationDegrees = degrees; }
  void setBoneRotation(const char* name, float degrees) override;
  float getProgress(unsigned) override { return static_cast<float>(elapsedMs); }
  float getDuration() override { return static_cast<float>(durationMs); }
  bool getSlotPolygon(PointList& out, const char* name, bool flipX, bool flipY, float angle) override;
  void applySheetLoops() override;
  // Copies n draw passes (at most 32) that the faded draw repeats its quads
  // for, in order; n 0 only sets the count.
  void setDrawPasses(const EchoPass* records, int n);

  std::array<float, 10> timeFactors{};
  std::array<int, 10> currentAnimations{};
  std::string currentState;
  // A numbered entry with a follower, played on a sheet of named states,
  // follows its own chain.
  bool numberedPlaying = false;
  unsigned trackCount = 2;
  double elapsedMs = 0, durationMs = 0;
  float rotationDegrees = 0;
  const SpriteFrame* currentFrame = nullptr;
  const std::vector<SpriteFrame>* frames = nullptr;
  std::string objectName;
  std::string texturePath;
  double frameRate = 20;
  std::shared_ptr<Texture> texture;

 private:
  bool startState(const std::string& state);
  // The frame's quad in pixels: corners 0 to 3 with their texture rows.
  void frameQuad(float out[4][4], bool screenRows) const;
};

}  // namespace spineDraw
