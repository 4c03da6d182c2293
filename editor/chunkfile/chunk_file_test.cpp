// The chunk file's exact bytes: chunks built in the builder are saved to the
// hand-written files of testdata/chunks, and each of those files reads back
// into a chunk that saves to the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/chunkfile/chunk_file_test_support.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"

namespace morvick {
namespace {

using testsupport::ChunkFileTest;

struct Golden {
  const char* file;
  std::function<void(ChunkFileTest&)> build;
};

void buildTiles(ChunkFileTest&) {
  ChunkFileTest::newChunk("Tiles");
  ChunkFileTest::place(3, 41, 160, 96);  // hides the background tile below it
  ChunkFileTest::tile(1, 40, 96, 96);
  ChunkFileTest::tile(1, 40, 160, 112);
  ChunkFileTest::tile(0, 40, 32, 96);
}

void buildStretch(ChunkFileTest&) {
  ChunkFileTest::newChunk("Stretch");
  ChunkFileTest::place(3, 8, 64, 128).maskWidth = 2;
  auto& lava = ChunkFileTest::place(3, 11, 64, 224);
  lava.maskWidth = 3;
  lava.maskHeight = 2;
  ChunkFileTest::place(3, 14, 160, 128);
  ChunkFileTest::place(3, 16, 160, 224);
  ChunkFileTest::place(3, 25, 256, 128);
  ChunkFileTest::place(3, 27, 256, 224);
}

void buildOptions(ChunkFileTest&) {
  using gm::Value;
  ChunkFileTest::newChunk("Options");
  auto& lin = ChunkFileTest::place(3, 9, 96, 160);
  lin.anchorX = 160, lin.anchorY = 160, lin._speed = 6;
  auto& gear = ChunkFileTest::place(3, 18, 256, 192);
  gear.anchorX = 256, gear.anchorY = 144, gear._speed = 6;
  gear.fourPlatforms = Value::array({1, 0, 1, 1});
  gear.clockwise = 1;
  auto& log = ChunkFileTest::place(3, 22, 352, 160);
  log.anchorX = 352, log.anchorY = 192, log._speed = 2, log.frequency = 1500;
  ChunkFileTest::place(3, 1, 64, 288)._type = 0;
  auto& timer = ChunkFileTest::place(3, 42, 160, 288);
  timer.rotationSpeed = 3, timer.duration = 1000, timer.waitTime = 250, timer.number = 4, timer.clockwise = 0;
  timer.eightDirections = 225, timer.mayBecomeBonusTeleporter = 1, timer.peak = 2, timer.alt = 1;
  timer.path = gm::ds_list_create();
  gm::ds_list_add(timer.path, Value::array({160, 288}));
  gm::ds_list_add(timer.path, Value::array({192, 288}));
  auto& pulse = ChunkFileTest::place(3, 43, 256, 288);
  pulse.frequency = 2000, pulse.timeOffset = 500, pulse.distance = 3, pulse.fourDirections = 180;
  pulse.maskHeight = 2;
  auto& walker = ChunkFileTest::place(2, 40, 352, 288);
  walker.alwaysSpawn = 1, walker._type = 1, walker.verDirection = -1, walker._speed = 3;
  ChunkFileTest::place(3, 44, 64, 352);
}

const Golden kGoldens[] = {
    {"empty.zrlv", [](ChunkFileTest&) { ChunkFileTest::newChunk("Empty", 2, 1); }},
    {"author_slash.zrlv",
     [](ChunkFileTest&) {
       ChunkFileTest::newChunk("Slash");
       chunkAuthorName = "A/B";
       chunkAuthorIcon = 3;
     }},
    {"custom_phase.zrlv",
     [](ChunkFileTest&) {
       ChunkFileTest::newChunk("Custom");
       gm::Value list = phaseIDs.at(std::size_t{0});
       list.push("");
       phaseIDs.setAt(0, list);
       selectedPhase = static_cast<double>(list.arrayLength() - 1);
       customPhaseName = "My Phase";
     }},
    {"upwind.zrlv",
     [](ChunkFileTest&) {
       ChunkFileTest::newChunk("Wind", 3, 2);
       selectedTheme = 3;
       selectedPhase = 2;  // FREEFALL
       startChunkHor = endChunkHor = 1;
       endChunkVer = 1;
       difficulty = 2;
     }},
    {"tiles.zrlv", buildTiles},
    {"stretch.zrlv", buildStretch},
    {"options.zrlv", buildOptions},
};

class ChunkFileGolden : public ChunkFileTest, public ::testing::WithParamInterface<Golden> {};

TEST_P(ChunkFileGolden, TheBuiltChunkIsSavedAsTheFileAndTheFileReadsBackToTheSameBytes) {
  const Golden& g = GetParam();
  const std::string expected = readBytes(golden(g.file));
  ASSERT_FALSE(expected.empty());
  g.build(*this);
  runner_->step(2);  // the placed objects' first steps and deferred work
  ASSERT_TRUE(saveLevel("levelpieces/Built.zrlv", true, true, false));
  EXPECT_EQ(readBytes(file("levelpieces/Built.zrlv")), expected);

  put(file("levelpieces/In.zrlv"), expected);
  newChunk("Before", 2, 2);
  ASSERT_TRUE(loadLevel("levelpieces/In.zrlv", true, false));
  runner_->step(3);
  ASSERT_TRUE(saveLevel("levelpieces/Out.zrlv", true, true, false));
  EXPECT_EQ(readBytes(file("levelpieces/Out.zrlv")), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ChunkFileGolden, ::testing::ValuesIn(kGoldens),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '_');
                           return name;
                         });

}  // namespace
}  // namespace morvick
