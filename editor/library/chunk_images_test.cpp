#include "editor/library/chunk_images.h"

#include <gtest/gtest.h>

#include "editor/builder/builder_start.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/sandbox_test_support.h"

namespace morvick {
namespace {

class ChunkImages : public gm::testsupport::SandboxTest {};

TEST_F(ChunkImages, NumberedByTheFirstFreeNameAndKeptInTheirFolder) {
  gm::Runner runner;
  chunkWidth = 1;
  chunkHeight = 1;
  const std::pair<const char*, const char*> names[] = {
      {"Cave", "Cave_1.png"}, {"Cave", "Cave_2.png"}, {"", "Unnamed_1.png"}, {"../up", ".._up_1.png"}};
  for (auto [name, file] : names) {
    levelName = name;
    saveChunkToImage();
    EXPECT_TRUE(std::filesystem::exists(data_ / "chunkimages" / file)) << file;
  }
  EXPECT_EQ(listing(data_ / "chunkimages"), ".._up_1.png\nCave_1.png\nCave_2.png\nUnnamed_1.png\n");
  EXPECT_FALSE(std::filesystem::exists(data_ / "up_1.png"));
  levelName.clear();
  chunkWidth = 5;
  chunkHeight = 3;
}

}  // namespace
}  // namespace morvick
