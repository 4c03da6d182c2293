// The skeleton reader over any bytes: read against an atlas of the stand-in
// rig's regions, then posed, and every animation it holds played and stepped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/spine/spine.h"

// Builds the atlas and reader once and keeps them for later inputs, while the skeleton data,
// skeleton and animation state are made anew for each input that reads and disposed before
// returning. Input the reader refuses ends the run early, and must leave an error text behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Attachments find their regions in an atlas of the game's kind.
  static spAtlas* atlas = [] {
    // Eight regions 32 wide stand side by side and fill the page's 256 exactly, the last starting
    // at x 224.
    static const std::string text =
        R"({"pages":[{"file":"rig.png","width":256,"height":32,"regions":[{"name":"boots","x":0,"y":0,"width":32,"height":32},{"name":"torso","x":32,"y":0,"width":32,"height":32},{"name":"helmet","x":64,"y":0,"width":32,"height":32},{"name":"arms","x":96,"y":0,"width":32,"height":32},{"name":"axe","x":128,"y":0,"width":32,"height":32},{"name":"spear","x":160,"y":0,"width":32,"height":32},{"name":"torsoA","x":192,"y":0,"width":32,"height":32},{"name":"torsoB","x":224,"y":0,"width":32,"height":32}]}]})";
    spAtlas* a = spAtlas_create(text.data(), static_cast<int>(text.size()), "rig");
    if (!a) std::abort();
    return a;
  }();
  static spSkeletonJson* reader = spSkeletonJson_create(atlas);
  // The copy supplies the ending zero that the raw input lacks; a zero byte inside the input ends
  // the text there.
  const std::string text(reinterpret_cast<const char*>(data), size);
  spSkeletonData* skeletonData = spSkeletonJson_readSkeletonData(reader, text.c_str());
  if (!skeletonData) {
    if (reader->error.empty()) std::abort();
    return 0;
  }
  spSkeleton* skeleton = spSkeleton_create(skeletonData);
  spSkeleton_setToSetupPose(skeleton);
  spSkeleton_updateWorldTransform(skeleton);
  spAnimationStateData* stateData = spAnimationStateData_create(skeletonData);
  spAnimationState* state = spAnimationState_create(stateData);
  for (const auto& animation : skeletonData->animations) {
    spAnimationState_setAnimation(state, 0, animation.get(), true);
    // The steps add up, so each looped animation is posed at 0, 0.1, 0.8 and 5.8 seconds, and one
    // shorter than that wraps round.
    for (const float delta : {0.0f, 0.1f, 0.7f, 5.0f}) {
      spAnimationState_update(state, delta);
      spAnimationState_apply(state, skeleton);
      spSkeleton_updateWorldTransform(skeleton);
    }
  }
  // Users go before what they point to: the state before its mix data, and the skeleton data,
  // which owns the animations, last.
  spAnimationState_dispose(state);
  spAnimationStateData_dispose(stateData);
  spSkeleton_dispose(skeleton);
  spSkeletonData_dispose(skeletonData);
  return 0;
}
