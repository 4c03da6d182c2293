// The skeleton drawable: a skeleton of the skeleton runtime with up to ten
// animation states (tracks) on its prototype's shared data, played by
// animation number and drawn as one quad per region attachment.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/render/drawable.h"
#include "platform/spine/spine.h"

namespace spineDraw {

// What skeleton events keyed in animations leave for the world update, which
// acts on them and empties the list once a frame.
struct SkeletonEvent {
  int kind = 0;  // 2 "stomp", 3 "crack", 0 any other
  float x = 0, y = 0;
  bool flipped = false;
  int value = 0;
};
struct SkeletonEventFeed {
  std::vector<SkeletonEvent> skeletonEvents;
  // Set by the enemy that uses the events just before it updates its drawable.
  float eventContextX = 0, eventContextY = 0;
  bool eventContextFlipped = false;
  int eventContextValue = 0;
};
inline SkeletonEventFeed skeletonEventFeed;

// Lower-cased texture path -> width, height of "data/dims.bin" (the effect
// registry's table, handed over at start-up).
inline const std::map<std::string, std::pair<float, float>>* textureDims = nullptr;
// Installs the atlas page hooks that give each page its texture.
void installAtlasTextureHooks();
// The texture an atlas page holds once it has loaded; null before, and for a
// page without one.
std::shared_ptr<Texture> pageTexture(const spAtlasPage* page);

// What one loaded skeleton file gives: the atlas (its pages hold the
// textures), the reader that read the skeleton, the skeleton data and the
// crossfades. A prototype
// and its copies all hold the one record and the last of them frees it, so a
// copy stays whole when the registry unloads its prototype first.
struct SkeletonAssets {
  SkeletonAssets(spAtlas* atlas, spSkeletonJson* skeletonReader, spSkeletonData* skeletonData,
                 spAnimationStateData* crossfadeData)
      : atlas(atlas),
        skeletonReader(skeletonReader),
        skeletonData(skeletonData),
        crossfadeData(crossfadeData) {}
  ~SkeletonAssets();
  SkeletonAssets(const SkeletonAssets&) = delete;
  SkeletonAssets& operator=(const SkeletonAssets&) = delete;

  spAtlas* const atlas;
  spSkeletonJson* const skeletonReader;
  spSkeletonData* const skeletonData;
  spAnimationStateData* const crossfadeData;
};

class SpineDrawable : public GameDrawable {
 public:
  // instanceKind 1, 2, 3, 4 give 2, 4, 6, 10 tracks, anything else 1. Takes
  // the four loaded objects into one shared record; null data makes a
  // hollow drawable, which takes none of them.
  SpineDrawable(spSkeletonData* skeletonData, spAnimationStateData* crossfadeData, spAtlas* atlas,
                spSkeletonJson* skeletonReader, int instanceKind);
  SpineDrawable(const SpineDrawable& prototype, int ignored = 0);
  ~SpineDrawable() override;
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<SpineDrawable>(*this); }

  // Frees nothing: copies may outlive the prototype, and the last holder of
  // the shared record frees the skeleton's data.
  void releaseData() override {}
  void playDefaultIfIdle() override;
  void setTimeScale(float factor, unsigned track) override;
  float getTimeScale(unsigned track) override;
  void setTrackTime(float time, unsigned track) override;
  bool update(double nowMs) override;
  Vec2 draw(float x, float y, bool placed, bool flipX, bool flipY, float alpha, bool additiveFirst,
            bool batch, bool rotate, float angle, int slotFilter) override;
  Vec2 drawScreen(float x, float y, float sx, float sy, bool additive) override;
  Vec2 drawVariant(float x, float y, bool placed, bool flipX, bool flipY, bool secondPass, unsigned copies,
                   int ignored) override;
  Vec2 drawParts(float x, float y, float sx, float sy, float armsTint, float torsoTint, float bootsTint,
                 float helmetTint) override;
  bool playAnimationIndex(int number, bool keepTime, unsigned track) override;
  bool playAnimationIndexIfNew(int number, bool keepTime) override;
  int currentAnimation(unsigned track) override;
  void setRootRotation(float degrees) override;
  void setAllBoneRotations(float degrees) override;
  void setBoneRotation(const char* name, float degrees) override;
  void pinBone(const char* name, float x, float y) override;
  void setSlotOffset(const char* name, float x, float y) override;
  void clearBoneFlip(const char* name) override;
  float getProgress(unsigned track) override;
  float getDuration() override;
  void holdLastFrame() override;
  bool getSlotPolygon(PointList& out, const char* name, bool flipX, bool flipY, float angle) override;
  bool getSlotQuad(PointList& out, const char* name, bool flipX, float factor) override;
  Vec2 getBonePosition(const char* name, bool flipX, bool flipY) override;
  Vec2 getBoneLocalPosition(const char* name, bool flipX, bool flipY) override;
  float getBoneRotation(const char* name, bool, bool) override;
  Vec2 getSlotPoint(const char* name, bool flipX, bool, float angle) override;
  void setBoneScale(const char* name, float sx, float sy) override;
  Vec2 getBoneScale(const char* name) override;
  void setSkins(int count, const char* const* names) override;
  void setSkin(const char* name) override;
  void applyCustomSkin() override;
  bool isWeaponSlot(const spSlot* slot) override;
  void startShatter(float spread, float drift) override;
  void launchBone(const char* name, double startMs, float vx, float vy) override;

  static void onSpineEvent(spAnimationState* state, int trackIndex, spEventType type, spEvent* event);

  spSkeleton* skeleton = nullptr;
  std::array<spAnimationState*, 10> states{};
  std::shared_ptr<const SkeletonAssets> assets;  // null when hollow
  std::array<float, 10> timeFactors{};
  std::array<int, 10> currentAnimations{};
  unsigned trackCount = 1;
  std::vector<std::pair<float, float>> fragmentVelocities;
  bool shattered = false, launched = false;
  std::string launchBoneName;
  float launchStartMs = 0;

 private:
  spTrackEntry* entry(unsigned track) const;
  spBone* bone(const char* name) const;
  void applySkin(spSkin* skin);
  // Skeleton coordinates in world units (y up), mirrored as asked.
  Vec2 toWorldUnits(float x, float y, bool flipX, bool flipY) const;
  // A region slot's corners for the screen draws, with their transparency.
  void screenCorners(const spSlot& slot, float x, float y, float sx, float sy, Vertex out[4]) const;
};

}  // namespace spineDraw
