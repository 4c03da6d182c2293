// Reading a chunk file into the builder: a header whose chunk size its phase
// does not allow is refused before anything of the open chunk changes.
#include "editor/chunkfile/chunk_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/runtime.h"

namespace morvick {
namespace {

class ChunkReader : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    gm::setConsoleSink([](const std::string&) {});  // no sprites or sounds are bundled here
  }
  void TearDown() override {
    levelName.clear();
    BuilderFixture::TearDown();
    gm::setConsoleSink({});
  }
  void write(const std::string& header) {
    put(data_ / "levelpieces" / "In.zrlv",
        "{\"Data\":[{\"name\":\"In\"," + header + "},{\"id\":\"NONE\",\"x\":32,\"y\":32}]}\n");
  }
  static std::string shown() {
    std::string s;
    gm::with<objMessageBox>([&](objMessageBox& box) { s = box.message; });
    return s;
  }
  static double objects() { return gm::instance_number<objBuilderPlacedObject>(); }
};

TEST_F(ChunkReader, AChunkSizeOutsideItsPhaseLimitsIsRefusedAndTheOpenChunkStays) {
  enterBuilder();
  struct Case {
    const char* header;
    bool loads;
  };
  const Case cases[] = {
      {R"("theme":"VADUDIVI","phase":"MOUTH","chunk-width":4,"chunk-height":2)", true},
      {R"("theme":"VADUDIVI","phase":"MOUTH","chunk-width":10.0,"chunk-height":1)", true},
      {R"("theme":"VADUDIVI","phase":"MOUTH","chunk-width":11,"chunk-height":2)", false},
      {R"("theme":"VADUDIVI","phase":"MOUTH","chunk-width":4,"chunk-height":0)", false},
      {R"("theme":"VADUDIVI","phase":"MOUTH","chunk-width":-3,"chunk-height":2)", false},
      {R"("theme":"VADUDIVI","phase":"MOUTH","chunk-width":2.5,"chunk-height":2)", false},
      {R"("theme":"VADUDIVI","phase":"MOUTH","chunk-width":1e9,"chunk-height":1e9)", false},
      {R"("theme":"VADUDIVI","phase":"MOUTH","chunk-width":"4","chunk-height":2)", false},
      // The tower's width is fixed at three sections.
      {R"("theme":"VAZAZIDOR","phase":"CLOCK_TOWER_LEFT","chunk-width":3,"chunk-height":6)", true},
      {R"("theme":"VAZAZIDOR","phase":"CLOCK_TOWER_LEFT","chunk-width":4,"chunk-height":6)", false},
      // Without a size the chunk keeps the builder's.
      {R"("theme":"VADUDIVI","phase":"MOUTH")", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    clearLevel();
    levelName = "Open";
    chunkWidth = 5;
    chunkHeight = 3;
    initBuilderGrid();
    builderPlaceAsset(64, 64, -1, -1);
    destroyMessage();
    const double columns = gm::ds_grid_width(builderGrid);
    write(c.header);
    EXPECT_EQ(loadLevel("levelpieces/In.zrlv", true, false), c.loads);
    if (c.loads) {
      EXPECT_EQ(levelName, "In");
      EXPECT_EQ(shown(), "");
      EXPECT_EQ(objects(), 1);  // the file's one entry
    } else {
      EXPECT_EQ(shown(), "??couldNotLoadChunk");
      EXPECT_EQ(levelName, "Open");
      EXPECT_EQ(chunkWidth, 5);
      EXPECT_EQ(chunkHeight, 3);
      EXPECT_EQ(gm::ds_grid_width(builderGrid), columns);
      EXPECT_EQ(objects(), 1);  // the open chunk's object
    }
  }
}

TEST_F(ChunkReader, AFileThatCannotBeReadLeavesTheBuilderEmpty) {
  enterBuilder();
  builderPlaceAsset(64, 64, -1, -1);
  for (const char* text : {"", "not json", "{\"Data\":[]}"}) {
    SCOPED_TRACE(text);
    put(data_ / "levelpieces" / "Bad.zrlv", text);
    EXPECT_FALSE(loadLevel("levelpieces/Bad.zrlv", true, false));
    EXPECT_EQ(shown(), "??couldNotLoadChunk");
    EXPECT_EQ(objects(), 0);
  }
  EXPECT_FALSE(loadLevel("levelpieces/Missing.zrlv", false, false));
}

}  // namespace
}  // namespace morvick
