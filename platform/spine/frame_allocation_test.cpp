// Skeletons are updated for every unit every frame: one frame's work must not
// touch the heap. This program counts allocations through its own operator new.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include <gtest/gtest.h>

#include "platform/spine/spine.h"
#include "platform/spine/stand_in_rig.h"
#include "platform/spine/test_util.h"

namespace {
// Counts requests from the whole program. Frees are not subtracted, so a buffer taken and released
// within one frame still shows up.
long allocations = 0;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  // malloc may return null for zero bytes, which would look like running out of memory, so an
  // empty request asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array request counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using spine::test::Owned;

// An empty listener, so that having one set is part of what gets measured.
void countEvents(spAnimationState*, int, spEventType, spEvent*) {}

TEST(FrameAllocation, UpdateApplyAndWorldTransformAllocateNothing) {
  const auto folder = std::filesystem::temp_directory_path() / ("spine_frame_" + std::to_string(::getpid()));
  const auto rig = spine::writeStandInRig(folder, "man");
  Owned<spSkeletonJson> reader(spSkeletonJson_create(nullptr));
  Owned<spSkeletonData> data(spSkeletonJson_readSkeletonDataFile(reader.get(), rig.jsonPath.c_str()));
  // The files are not needed once parsed, and removing them ahead of the assertion cleans up even
  // when reading failed.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(data) << reader->error;
  Owned<spAnimationStateData> stateData(spAnimationStateData_create(data.get()));
  stateData->defaultMix = 0.2f;
  Owned<spSkeleton> skeleton(spSkeleton_create(data.get()));
  Owned<spAnimationState> state(spAnimationState_create(stateData.get()));
  state->listener = countEvents;

  // Loading and creation above may allocate as they like; only what follows is held to zero.
  const long before = allocations;
  const char* sequence[] = {"walk", "attack", "death", "hit", "idle"};
  for (const char* name : sequence) {
    spAnimationState_setAnimationByName(state.get(), 0, name, true);
    for (int frame = 0; frame < 90; ++frame) {
      // Each of the five animations runs 60 frames forward and 30 backward, 450 frames in all, so
      // stepping back in time is measured too.
      spAnimationState_update(state.get(), frame < 60 ? 1.0f / 60 : -1.0f / 60);
      spAnimationState_apply(state.get(), skeleton.get());
      spSkeleton_updateWorldTransform(skeleton.get());
    }
  }
  EXPECT_EQ(allocations - before, 0);
}

}  // namespace
