// The installed stand-in data set holds what the drawing layers load: the
// effect's pass list and a skeleton rig whose page size is in dims.bin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/d3d9/device.h"
#include "platform/d3d9/effect.h"
#include "platform/spine/spine.h"

namespace {

const std::filesystem::path kGame = ZARN_GAME_DIR;

TEST(StandInData, EffectFileLoads) {
  auto device = d3d9::Device::create({16, 16, d3d9::WindowMode::windowed, nullptr});
  ASSERT_TRUE(device);
  std::string reason;
  EXPECT_TRUE(d3d9::Effect::load(*device, kGame / "shaders/hlsl/effect_dx9.fx", &reason)) << reason;
}

TEST(StandInData, SkeletonRigLoadsAndItsPageIsInTheSizeTable) {
  const std::string folder = (kGame / "data/SpineExports/boxman").string();
  spAtlas* atlas = spAtlas_createFromFile((folder + "/skeleton.atlas").c_str(), nullptr);
  ASSERT_NE(atlas, nullptr);
  spSkeletonJson* json = spSkeletonJson_create(atlas);
  spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(json, (folder + "/skeleton.json").c_str());
  ASSERT_NE(data, nullptr);
  EXPECT_NE(spSkeletonData_findBone(data, "bone21"), nullptr);
  spSkeletonData_dispose(data);
  spSkeletonJson_dispose(json);
  spAtlas_dispose(atlas);

  std::ifstream dims(kGame / "data/dims.bin");
  std::stringstream text;
  text << dims.rdbuf();
  EXPECT_NE(text.str().find("data/SpineExports/boxman/boxman.png\n"), std::string::npos);
}

}  // namespace
