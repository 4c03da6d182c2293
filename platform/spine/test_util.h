// Owning handles for the runtime's objects, for the tests.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/spine/spine.h"

namespace spine::test {

struct Deleter {
  void operator()(spSkeletonData* p) const { spSkeletonData_dispose(p); }
  void operator()(spSkeleton* p) const { spSkeleton_dispose(p); }
  void operator()(spAnimationStateData* p) const { spAnimationStateData_dispose(p); }
  void operator()(spAnimationState* p) const { spAnimationState_dispose(p); }
  void operator()(spAtlas* p) const { spAtlas_dispose(p); }
  void operator()(spSkeletonJson* p) const { spSkeletonJson_dispose(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Deleter>;

// Reads skeleton data from JSON text without an atlas; fails the test on error.
inline Owned<spSkeletonData> readData(const std::string& json) {
  Owned<spSkeletonJson> reader(spSkeletonJson_create(nullptr));
  Owned<spSkeletonData> data(spSkeletonJson_readSkeletonData(reader.get(), json.c_str()));
  EXPECT_TRUE(data) << reader->error;
  return data;
}

}  // namespace spine::test
