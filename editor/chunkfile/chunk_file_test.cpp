// The chunk file's exact bytes: chunks built in the builder are saved to the
// hand-written files of testdata/chunks, and each of those files reads back
// into a chunk that saves to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/chunkfile/chunk_file_test_support.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "platform/gamemaker/json.h"

namespace morvick {
namespace {

using testsupport::ChunkFileTest;

// Checks the chunk format byte for byte in both directions. A Golden pairs a stored file with a
// function that builds the same chunk; ChunkFileGolden builds, saves and compares, then loads the
// stored bytes, saves and compares again. The CatalogueChunk tests place catalogue assets by ID,
// send them through roundTrip and look at single keys of the saved entries. All of them work on
// the builder's shared state, and the golden tests let the runner step between filling a chunk and
// saving it.
struct Golden {
  const char* file;
  std::function<void(ChunkFileTest&)> build;
};

void buildTiles(ChunkFileTest&) {
  ChunkFileTest::newChunk("Tiles");
  ChunkFileTest::place(3, 41, 160, 96);  // hides the background tile below it
  ChunkFileTest::tile(1, ChunkFileTest::kBack, 96, 96);
  ChunkFileTest::tile(1, ChunkFileTest::kBack, 160, 112);
  ChunkFileTest::tile(0, ChunkFileTest::kSolid, 32, 96);
}

// The first two objects cover a stretched width and both directions; the other four keep the mask
// size they are placed with. All six indices have a stretch correction in the entry tests.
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

// Spreads the optional fields over several objects. The anchors cover three directions: 64 pixels
// to the right for lin, 48 up for gear and 32 down for log. The references matter, since a copy
// would leave the placed object unchanged.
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
  // The path is a ds_list of {x, y} arrays whose first point is the object's own position.
  timer.path = gm::ds_list_create();
  gm::ds_list_add(timer.path, Value::array({160, 288}));
  gm::ds_list_add(timer.path, Value::array({192, 288}));
  auto& pulse = ChunkFileTest::place(3, 43, 256, 288);
  pulse.frequency = 2000, pulse.timeOffset = 500, pulse.distance = 3, pulse.fourDirections = 180;
  pulse.maskHeight = 2;
  auto& walker = ChunkFileTest::place(2, 40, 352, 288);
  walker.alwaysSpawn = 1, walker._type = 1, walker.verDirection = -1, walker._speed = 3;
  // A lone row object: loading pieces it again as the middle of its column's
  // variant ("M0"), so the built chunk holds that piece too.
  ChunkFileTest::place(3, 44, 64, 352).image_index = 2;
}

const Golden kGoldens[] = {
    {"empty.zrlv", [](ChunkFileTest&) { ChunkFileTest::newChunk("Empty", 2, 1); }},
    {"author_slash.zrlv",
     [](ChunkFileTest&) {
       ChunkFileTest::newChunk("Slash");
       chunkHeader.chunkAuthorName = "A/B";
       chunkHeader.chunkAuthorIcon = 3;
     }},
    {"custom_phase.zrlv",
     [](ChunkFileTest&) {
       ChunkFileTest::newChunk("Custom");
       gm::Value list = themeCatalogue.phaseIDs.at(std::size_t{0});
       list.push("");
       themeCatalogue.phaseIDs.setAt(0, list);
       // The appended phase is the last element, so its index is the length minus one: a list
       // grown from four to five selects 4.
       themeCatalogue.selectedPhase = static_cast<double>(list.arrayLength() - 1);
       chunkHeader.customPhaseName = "My Phase";
     }},
    {"upwind.zrlv",
     [](ChunkFileTest&) {
       ChunkFileTest::newChunk("Wind", 3, 2);
       themeCatalogue.selectedTheme = 3;
       themeCatalogue.selectedPhase = 2;  // FREEFALL
       builderSession.startChunkHor = builderSession.endChunkHor = 1;
       builderSession.endChunkVer = 1;
       chunkHeader.difficulty = 2;
     }},
    {"tiles.zrlv", buildTiles},
    {"stretch.zrlv", buildStretch},
    {"options.zrlv", buildOptions},
};

// ChunkFileTest already brings the gtest fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ChunkFileGolden : public ChunkFileTest, public ::testing::WithParamInterface<Golden> {};

TEST_P(ChunkFileGolden, TheBuiltChunkIsSavedAsTheFileAndTheFileReadsBackToTheSameBytes) {
  const Golden& g = GetParam();
  const std::string expected = readBytes(golden(g.file));
  // An empty expectation could be met by an empty output, so it ends the test here.
  ASSERT_FALSE(expected.empty());
  g.build(*this);
  runner_->step(2);  // the placed objects' first steps and deferred work
  ASSERT_TRUE(saveLevel("levelpieces/Built.zrlv", true, true, false));
  EXPECT_EQ(readBytes(file("levelpieces/Built.zrlv")), expected);

  put(file("levelpieces/In.zrlv"), expected);
  // Replaces the chunk just built with a different one. Otherwise a load that changed nothing
  // would still save the expected bytes.
  newChunk("Before", 2, 2);
  ASSERT_TRUE(loadLevel("levelpieces/In.zrlv", true, false));
  runner_->step(3);
  ASSERT_TRUE(saveLevel("levelpieces/Out.zrlv", true, true, false));
  EXPECT_EQ(readBytes(file("levelpieces/Out.zrlv")), expected);
}

// gtest wants parameter names that are unique and alphanumeric, so the extension and the
// underscores go: author_slash.zrlv becomes authorslash. Two files that differ only in these would
// clash.
INSTANTIATE_TEST_SUITE_P(Files, ChunkFileGolden, ::testing::ValuesIn(kGoldens),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '_');
                           return name;
                         });

}  // namespace
}  // namespace morvick

namespace morvick {
namespace {

using testsupport::CatalogueChunk;
using testsupport::SavedEntries;

// The sheet position has to come from the chosen variant: type 2 of the speaker is saved with tX
// 288 and tY 0. The filler keeps the x it was placed at, 320.
TEST_F(CatalogueChunk, VadudiviPiecesSaveAndReloadWithTheirVariantsPieces) {
  useTheme(1);
  auto& speaker = place(1, index("EC_SPEAKER"), 64, 96);
  speaker._type = 2;
  place(1, index("EC_BOSSBG_RFILLER1"), 320, 192);
  const SavedEntries saved(roundTrip());
  const double s = saved.of("EC_SPEAKER");
  EXPECT_EQ(gm::ds_map_find_value(s, "type"), gm::Value(2));
  EXPECT_EQ(gm::ds_map_find_value(s, "tX"), gm::Value(288));
  EXPECT_EQ(gm::ds_map_find_value(s, "tY"), gm::Value(0));
  EXPECT_EQ(gm::ds_map_find_value(s, "tc"), gm::Value(0));
  const double f = saved.of("EC_BOSSBG_RFILLER1");
  EXPECT_EQ(gm::ds_map_find_value(f, "tc"), gm::Value(0));
  EXPECT_EQ(gm::ds_map_find_value(f, "tX"), gm::Value(0));
  EXPECT_EQ(gm::ds_map_find_value(f, "tY"), gm::Value(304));
  EXPECT_EQ(gm::ds_map_find_value(f, "x"), gm::Value(320));
}

TEST_F(CatalogueChunk, TheRevurazaFillersCarryTheSolidLetterAndReadBackAsTheirRecords) {
  useTheme(4);
  const char* fillers[] = {"PN_BOSSBG_FILLERTOP",     "PN_BOSSBG_FILLERLEFT",    "PN_BOSSBG_FILLERRIGHT",
                           "PN_BOSSBG_FILLERBOTTOM1", "PN_BOSSBG_FILLERBOTTOM2", "PN_BOSSBG_FILLERFLOOR1",
                           "PN_BOSSBG_FILLERFLOOR2"};
  double x = 32, y = 96;
  // Both coordinates advance before each call, so the first filler lands at (96, 128) and the
  // seventh at (480, 320), with no two in one place.
  for (const char* id : fillers) place(1, index(id), x += 64, y += 32);
  const SavedEntries saved(roundTrip());
  const double tX[] = {352, 368, 400, 416};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(fillers[i]);
    const double e = saved.of(fillers[i]);
    // The first three fillers are saved as background with class -1, the last four as solid tiles
    // with class 0. Only the latter have their sheet position checked, hence the shift by 3 into
    // tX.
    EXPECT_EQ(gm::ds_map_find_value(e, "cat"), gm::Value(i < 3 ? "b" : "t"));
    EXPECT_EQ(gm::ds_map_find_value(e, "tc"), gm::Value(i < 3 ? -1 : 0));
    if (i >= 3) {
      EXPECT_EQ(gm::ds_map_find_value(e, "tY"), gm::Value(96));
      EXPECT_EQ(gm::ds_map_find_value(e, "tX"), gm::Value(tX[i - 3]));
    }
  }
  std::vector<double> read;
  gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) {
    EXPECT_EQ(o.category, 1);
    read.push_back(o.categorySelection);
  });
  // Sorted because the order in which the objects are visited is not part of the check.
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, (std::vector<double>{262, 263, 264, 265, 266, 267, 268}));

  // The top filler under the solid letter is no solid tile: it is kept as it was read.
  const std::string entry = R"({ "cat": "t", "x": 64.0, "id": "PN_BOSSBG_FILLERTOP", "y": 64.0 })";
  std::string text = readBytes(file("levelpieces/A.zrlv"));
  // Puts the entry behind the last one in the list. This relies on exactly four bytes closing the
  // file after that entry, like the " ] }" at the end of the texts in the entry tests, and on the
  // list not being empty, because of the leading comma.
  text.insert(text.size() - 4, ", " + entry);
  put(file("levelpieces/C.zrlv"), text);
  ASSERT_TRUE(loadLevel("levelpieces/C.zrlv", true, false));
  runner_->step(2);
  ASSERT_TRUE(saveLevel("levelpieces/D.zrlv", true, true, false));
  // The search is for the exact text, so entry has to be written with the key order and decimals
  // the writer uses.
  EXPECT_NE(readBytes(file("levelpieces/D.zrlv")).find(entry), std::string::npos);
  // Seven fillers and the added entry.
  EXPECT_EQ(placedObjects(), 8);
}

}  // namespace
}  // namespace morvick
