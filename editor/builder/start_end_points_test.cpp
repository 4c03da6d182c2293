// The start and end areas: no-build rectangles per chunk kind, the raise,
// fixed and allowed points, the row correction, the clearing and the checks
// before a play.
#include "editor/builder/start_end_points.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "editor/builder/chunk_kind.h"
#include "editor/builder/delete_asset.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/json.h"

namespace morvick {
namespace {

using gm::Value;

// Flattens a gm array into plain doubles so that gtest can compare whole rectangles at once and
// print both sides on a mismatch.
std::vector<double> numbers(const Value& v) {
  std::vector<double> out;
  for (const Value& e : v.elements()) out.push_back(e.asReal());
  return out;
}

// Looks the index up by word so that tests do not depend on the order of the phase list. An
// unknown word marks the test as failed but still returns 0, so the caller runs on.
double phaseIndex(double theme, const std::string& word) {
  const Value& list = themeCatalogue.phaseIDs.at(static_cast<std::size_t>(theme));
  for (std::size_t i = 0; i < list.arrayLength(); ++i)
    if (list.at(i).isString() && list.at(i).asString() == word) return static_cast<double>(i);
  ADD_FAILURE() << "no phase " << word << " in theme " << theme;
  return 0;
}

using testsupport::chunkKind;

// Owns the debug phase data map: at most one is live at a time, its handle is in
// themeCatalogue.debugPhaseDataMap, and -1 means there is none.
class StartEndAreas : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    initThemes();
  }
  // The map is global state, so it is destroyed and its handle reset before the themes are set up
  // again; otherwise one test's phase data would reach the next.
  void TearDown() override {
    if (themeCatalogue.debugPhaseDataMap >= 0) gm::ds_map_destroy(themeCatalogue.debugPhaseDataMap);
    themeCatalogue.debugPhaseDataMap = -1;
    initThemes();
    BuilderFixture::TearDown();
  }
  // Replaces the phase data as a whole, destroying the previous map first so that repeated calls
  // within a table do not leak. Keys are the theme word, then the phase word.
  void phaseData(const std::string& json) {
    if (themeCatalogue.debugPhaseDataMap >= 0) gm::ds_map_destroy(themeCatalogue.debugPhaseDataMap);
    themeCatalogue.debugPhaseDataMap = gm::json_decode(json);
  }
  // Enters the builder with a chunk of that kind and size, then puts the
  // start and end where given.
  void enter(double theme, const std::string& phase, double w, double h, double sc, double sr, double ec,
             double er) {
    // The old runner goes first so that the builder is entered afresh. The kind is set before
    // entering, for the start code to see, and once more afterwards; the points come last because
    // entering applies fixed points and the row correction, which would replace them.
    runner_.reset();
    chunkKind(theme, phase);
    chunkHeader.chunkWidth = w, chunkHeader.chunkHeight = h;
    enterBuilder();
    chunkKind(theme, phase);
    builderSession.startChunkHor = sc, builderSession.startChunkVer = sr, builderSession.endChunkHor = ec,
    builderSession.endChunkVer = er;
  }
  // Writes the grid cell directly, without placing rules or undo. Column and row are cell indices,
  // so cell row 61 has y 976; -4 marks an empty cell.
  static void solid(double c, double r, bool on = true) {
    gm::ds_grid_set(builderView.tileGrid, c, r,
                    on ? Value::array({c * 16, r * 16, 0, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) : Value(-4));
  }
};

// Needs no entered builder: the rectangles follow from the chunk kind, its size and the two points
// alone. Sections are 30 by 24 tiles of 16 pixels, which makes one 480 by 384.
TEST_F(StartEndAreas, RectanglesPerChunkKind) {
  struct Case {
    double theme;
    const char* phase;
    double w, h, sc, sr, ec, er;
    std::vector<double> start, end;
  };
  // For the first row, the end column 4 gives x1 = 5 * 480 - 32 = 2368 and row 0 gives y1 = 96 -
  // 16 = 80. The two left tower rows differ only in their points and expect the same rectangles,
  // which shows that towers ignore them. The freefall's end is (3 + 1) * 384 - 48 = 1488.
  const Case cases[] = {
      {0, "OPEN", 5, 3, 0, 2, 4, 0, {0, 848, 31, 944}, {2368, 80, 2399, 176}},
      {2, "PUZZLE", 5, 3, 0, 2, 4, 1, {0, 720, 31, 944}, {2368, 336, 2399, 560}},  // raised by 8
      {2, "PUZZLE", 5, 3, 0, 0, 4, 0, {0, -48, 31, 176}, {2368, -48, 2399, 176}},  // never clamped
      {5, "DPADS", 5, 3, 0, 0, 4, 0, {0, 16, 31, 176}, {2368, 16, 2399, 176}},
      {5, "ZIGZAG", 2, 2, 0, 1, 1, 1, {0, 368, 31, 560}, {928, 368, 959, 560}},
      {5, "MAINFRAME", 2, 2, 0, 1, 1, 1, {0, 448, 31, 560}, {928, 448, 959, 560}},
      {5, "OPEN", 2, 2, 0, 1, 1, 1, {0, 464, 31, 560}, {928, 464, 959, 560}},
      {3, "FREEFALL", 2, 4, 1, 0, 1, 3, {672, 0, 767, 47}, {672, 1488, 767, 1535}},
      {4, "ZIGZAGUP", 1, 4, 0, 3, 0, 0, {192, 1488, 287, 1535}, {192, 0, 287, 47}},  // never raised
      {2, "CLOCK_TOWER_LEFT", 1, 3, 0, 0, 0, 0, {144, 1104, 239, 1151}, {240, 0, 335, 47}},
      {2, "CLOCK_TOWER_LEFT", 1, 3, 0, 2, 0, 1, {144, 1104, 239, 1151}, {240, 0, 335, 47}},
      {2, "CLOCK_TOWER_RIGHT", 1, 3, 0, 0, 0, 0, {144, 0, 239, 47}, {240, 1104, 335, 1151}},
      {2, "FOYER", 2, 1, 0, 0, 1, 0, {0, 80, 31, 176}, {720, 0, 815, 47}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + " " + std::to_string(c.sr));
    chunkKind(c.theme, c.phase);
    chunkHeader.chunkWidth = c.w, chunkHeader.chunkHeight = c.h;
    builderSession.startChunkHor = c.sc, builderSession.startChunkVer = c.sr,
    builderSession.endChunkHor = c.ec, builderSession.endChunkVer = c.er;
    EXPECT_EQ(numbers(getStartPointNoBuildCoordinates()), c.start);
    EXPECT_EQ(numbers(getEndPointNoBuildCoordinates()), c.end);
  }
  // Each call makes a new array.
  Value a = getStartPointNoBuildCoordinates();
  // Writing into one result must not change what the next call returns.
  a.setAt(std::size_t{0}, 999);
  EXPECT_EQ(getStartPointNoBuildCoordinates().at(std::size_t{0}), Value(0));
}

TEST_F(StartEndAreas, TheRaiseTable) {
  struct Case {
    Value theme, phase;
    double rows;
  };
  // Besides the known pairs, the rows cover a right phase under the wrong theme, a theme given as
  // text, a phase in lower case, a number within the comparison tolerance and two undefined
  // values.
  const Case cases[] = {
      {2, "PUZZLE", 8},      {2, "STAIRS", 0},   {4, "ZIGZAGUPDOWN", 3}, {4, "LEFTRIGHTFLAT", 3},
      {4, "ZIGZAGUP", 0},    {5, "ZIGZAG", 6},   {5, "DPADS", 4},        {5, "MAINFRAME", 1},
      {3, "ZIGZAG", 0},      {"2", "PUZZLE", 0}, {2, "puzzle", 0},       {2.000001, "PUZZLE", 8},
      {Value(), Value(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(getRedZoneYExpand(c.theme, c.phase), c.rows) << gm::string(c.phase);
  EXPECT_EQ(getRedZoneYExpand(), 0);
}

TEST_F(StartEndAreas, FixedPointsFromTheChunkKindAndThePhaseData) {
  struct Kind {
    double theme;
    const char* phase;
    const char* data;
    double fixed;
  };
  // The foyer is a special kind without fixed points. The last three rows show that phase data
  // wins in both directions, and that a theme key in the wrong case is not found, so the chunk
  // kind decides again.
  const Kind kinds[] = {
      {0, "BONUS", "{}", 1},
      {2, "CLOCK_TOWER_RIGHT", "{}", 1},
      {2, "FOYER", "{}", 0},
      {3, "FREEFALL", "{}", 1},
      {0, "OPEN", "{}", 0},
      {3, "FREEFALL", R"({"ZEZEZIDUZ": {"FREEFALL": {"fixedStartEnd": false}}})", 0},
      {0, "OPEN", R"({"BURNING_TEMPLE": {"OPEN": {"fixedStartEnd": true}}})", 1},
      {0, "OPEN", R"({"burning_temple": {"OPEN": {"fixedStartEnd": true}}})", 0},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(std::string(k.phase) + " " + k.data);
    chunkKind(k.theme, k.phase);
    phaseData(k.data);
    EXPECT_EQ(getChunkHasFixedStartEndPoints().truthy(), k.fixed > 0.5);
  }

  struct Points {
    double theme;
    const char* phase;
    const char* data;
    double w, h;
    std::vector<double> before, after;
  };
  // In each before and after list the order is start column, start row, end column, end row.
  // Negative values count back from the size: endX -1 at width 5 gives 4, and in the row with the
  // empty phase word startY -2 at height 4 gives 2 and endX -5 gives 0. Positions without the flag
  // change nothing, and neither does a bonus chunk without phase data.
  const Points points[] = {
      {0,
       "OPEN",
       R"({"BURNING_TEMPLE": {"OPEN": {"fixedStartEnd": true, "startX": 7}}})",
       5,
       3,
       {0, 0, 4, 2},
       {7, 0, 4, 2}},  // not clamped
      {0,
       "OPEN",
       R"({"BURNING_TEMPLE": {"OPEN": {"fixedStartEnd": true, "endX": -1}}})",
       5,
       3,
       {1, 1, 2, 2},
       {1, 1, 4, 2}},
      {0,
       "OPEN",
       R"({"BURNING_TEMPLE": {"OPEN": {"startX": 2, "endY": -1}}})",
       5,
       3,
       {1, 1, 1, 1},
       {1, 1, 1, 1}},
      {0,
       "OPEN",
       R"({"BURNING_TEMPLE": {"open": {"fixedStartEnd": true, "startX": 2}}})",
       5,
       3,
       {1, 1, 1, 1},
       {1, 1, 1, 1}},
      {0,
       "",
       R"({"BURNING_TEMPLE": {"": {"fixedStartEnd": 1, "startY": -2, "endX": -5}}})",
       5,
       4,
       {1, 1, 1, 1},
       {1, 2, 0, 1}},
      {0, "BONUS", "{}", 5, 3, {1, 1, 2, 2}, {1, 1, 2, 2}},
      {3, "FREEFALL", "{}", 4, 5, {0, 0, 0, 0}, {1, 0, 1, 4}},
      // The phase data overrides the freefall's points key by key.
      {3,
       "FREEFALL",
       R"({"ZEZEZIDUZ": {"FREEFALL": {"fixedStartEnd": true, "endX": 3}}})",
       4,
       5,
       {0, 0, 0, 0},
       {1, 0, 3, 4}},
      // False leaves the freefall's own rule in force.
      {3,
       "FREEFALL",
       R"({"ZEZEZIDUZ": {"FREEFALL": {"fixedStartEnd": false, "endX": 3}}})",
       4,
       5,
       {0, 0, 0, 0},
       {1, 0, 1, 4}},
  };
  for (const Points& p : points) {
    SCOPED_TRACE(std::string(p.phase) + " " + p.data);
    chunkKind(p.theme, p.phase);
    phaseData(p.data);
    chunkHeader.chunkWidth = p.w, chunkHeader.chunkHeight = p.h;
    builderSession.startChunkHor = p.before[0], builderSession.startChunkVer = p.before[1],
    builderSession.endChunkHor = p.before[2], builderSession.endChunkVer = p.before[3];
    // The points were just set to known values, so a field the function leaves alone shows up
    // unchanged in the comparison.
    chunkSetFixedStartEndPoints();
    EXPECT_EQ((std::vector<double>{builderSession.startChunkHor, builderSession.startChunkVer,
                                   builderSession.endChunkHor, builderSession.endChunkVer}),
              p.after);
  }
  // A resize applies them again: the freefall's end follows the height.
  chunkHeader.chunkHeight = 6;
  // Builds on the last row of the table, whose freefall kind and phase data are still in force; a
  // different row added at the end would break this step. Height 6 gives row 6 - 1 = 5.
  chunkSetFixedStartEndPoints();
  EXPECT_EQ(builderSession.endChunkVer, 5);

  // The climb's allowed points, then the phase data's.
  chunkKind(4, "SPIRE");
  phaseData(R"({"REVURAZA": {"SPIRE": {"fixedStartEnd": true, "startY": -2}}})");
  chunkHeader.chunkWidth = 2, chunkHeader.chunkHeight = 4;
  // The climb puts the start at row 4 - 1 = 3, and the phase data's -2 then moves it to 4 - 2 = 2.
  // The reverse order would leave it at 3.
  chunkApplyAllowedStartEndPoints();
  EXPECT_EQ((std::vector<double>{builderSession.startChunkHor, builderSession.startChunkVer,
                                 builderSession.endChunkHor, builderSession.endChunkVer}),
            (std::vector<double>{0, 3, 0, 0}));
  chunkSetFixedStartEndPoints();
  EXPECT_EQ(builderSession.startChunkVer, 2);
}

// An entry given as a number is no entry, even when that number is the
// handle of a live map.
TEST_F(StartEndAreas, ANumberInPlaceOfAnEntryIsNeverReadAsAMap) {
  // The map refers to itself under both phase words, as a plain number. Code that followed a
  // number as a handle at either level would therefore find a true flag, startX 3 and minWidth 1,
  // and the expectations below would fail.
  const double decoy = gm::ds_map_create();
  gm::ds_map_set(decoy, "fixedStartEnd", 1);
  gm::ds_map_set(decoy, "startX", 3);
  gm::ds_map_set(decoy, "minWidth", 1);
  gm::ds_map_set(decoy, "OPEN", decoy);
  gm::ds_map_set(decoy, "FREEFALL", decoy);
  // The cast to int keeps decimals out of the JSON text.
  const std::string handle = std::to_string(static_cast<int>(decoy));
  chunkHeader.chunkWidth = 5, chunkHeader.chunkHeight = 3;
  // The number stands first in place of the phase's entry, then in place of the whole theme's.
  for (const std::string& data :
       {R"({"BURNING_TEMPLE": {"OPEN": )" + handle + "}}", R"({"BURNING_TEMPLE": )" + handle + "}"}) {
    SCOPED_TRACE(data);
    chunkKind(0, "OPEN");
    phaseData(data);
    builderSession.startChunkHor = 0;
    EXPECT_FALSE(getChunkHasFixedStartEndPoints().truthy());
    chunkSetFixedStartEndPoints();
    EXPECT_EQ(builderSession.startChunkHor, 0);
  }
  // Objects edited in place of the flag or a position are neither.
  chunkKind(0, "OPEN");
  // The flag is an object here, so it counts as absent and the otherwise valid startX 3 must not
  // be applied.
  phaseData(R"({"BURNING_TEMPLE": {"OPEN": {"fixedStartEnd": {"a": 1}, "startX": 3}}})");
  builderSession.startChunkHor = 0;
  EXPECT_FALSE(getChunkHasFixedStartEndPoints().truthy());
  chunkSetFixedStartEndPoints();
  EXPECT_EQ(builderSession.startChunkHor, 0);
  // Now the flag is good and only startX is an object: that key alone is skipped, while endX 2
  // still takes effect.
  phaseData(R"({"BURNING_TEMPLE": {"OPEN": {"fixedStartEnd": true, "startX": {"a": 1}, "endX": 2}}})");
  chunkSetFixedStartEndPoints();
  EXPECT_EQ(builderSession.startChunkHor, 0);
  EXPECT_EQ(builderSession.endChunkHor, 2);
  // The size limits read the same entries.
  phaseData(R"({"ZEZEZIDUZ": {"FREEFALL": )" + handle + "}}");
  const double freefall = phaseIndex(3, "FREEFALL");
  // The minimum width stays at the phase's own 3 instead of the decoy's 1. The proper entry that
  // follows changes it to 2 and leaves the other three limits alone.
  EXPECT_EQ(numbers(getPhaseSizeLimits(3, freefall)), (std::vector<double>{3, 4, 1, 10}));
  phaseData(R"({"ZEZEZIDUZ": {"FREEFALL": {"minWidth": 2}}})");
  EXPECT_EQ(numbers(getPhaseSizeLimits(3, freefall)), (std::vector<double>{2, 4, 1, 10}));
  // The JSON held only the number, so replacing the phase data never freed this map; it has to be
  // destroyed here.
  gm::ds_map_destroy(decoy);
}

TEST_F(StartEndAreas, TheRowCorrectionMovesDownButNeverPastTheLastRow) {
  struct Case {
    double theme;
    const char* phase;
    double h, start, end, startAfter, endAfter;
  };
  // Start and end are corrected separately: in the first row the start goes from 0 to 1 while the
  // end stays at 2. The chunk of height 1 has no lower row, so its forbidden row 0 is kept.
  const Case cases[] = {
      {2, "PUZZLE", 3, 0, 2, 1, 2}, {5, "ZIGZAG", 3, 0, 0, 1, 1}, {0, "OPEN", 3, 0, 0, 0, 0},
      {2, "PUZZLE", 3, 1, 2, 1, 2}, {2, "PUZZLE", 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + " height " + std::to_string(c.h));
    chunkKind(c.theme, c.phase);
    chunkHeader.chunkHeight = c.h;
    builderSession.startChunkVer = c.start, builderSession.endChunkVer = c.end;
    // Columns are given distinct values to show that the correction touches rows only.
    builderSession.startChunkHor = 3, builderSession.endChunkHor = 4;
    chunkCorrectStartEndPoints();
    EXPECT_EQ(builderSession.startChunkVer, c.startAfter);
    EXPECT_EQ(builderSession.endChunkVer, c.endAfter);
    chunkCorrectStartEndPoints();  // a second call changes nothing
    EXPECT_EQ(builderSession.startChunkVer, c.startAfter);
    EXPECT_EQ(builderSession.endChunkVer, c.endAfter);
    EXPECT_EQ(builderSession.startChunkHor, 3);
    EXPECT_EQ(builderSession.endChunkHor, 4);
  }
  // At builder start the fixed points come before the correction.
  phaseData(R"({"VAZAZIDOR": {"PUZZLE": {"fixedStartEnd": true, "startY": 0, "endY": 0}}})");
  runner_.reset();
  chunkKind(2, "PUZZLE");
  chunkHeader.chunkWidth = 3, chunkHeader.chunkHeight = 3;
  // Entering sets both rows to the fixed 0 and then moves them to 1. With the two steps swapped
  // they would end at 0.
  enterBuilder();
  EXPECT_EQ(builderSession.startChunkVer, 1);
  EXPECT_EQ(builderSession.endChunkVer, 1);
}

// The rider's veto: it must stand on a placed object right below it.
Value standsOnSomething() {
  return Value::method(Value(), [](Value&, std::span<Value> box) {
    return Value(findBuilderPlacedObjectRectangle(box[0].asReal(), box[3].asReal(), box[1].asReal(),
                                                  box[3].asReal() + 1) != -4);
  });
}

// Objects and tiles are set on both sides of each border of the zones, so that a bound off by one
// pixel or one cell deletes too much or too little.
TEST_F(StartEndAreas, ClearingEmptiesBothZonesOnce) {
  enter(0, "OPEN", 2, 2, 0, 1, 1, 1);
  // These records are the catalogue entries for the indices placed below, and must outlive the
  // placing and the clearing. The second is two tiles wide, the third may only stand on another
  // object.
  testsupport::TestRecord thing(3, 900, {});
  testsupport::TestRecord wide(3, 902, {{"maskWidth", 2}});
  testsupport::TestRecord rider(3, 901,
                                {{"placeCondition", 56}, {"placeConditionFunction", standsOnSomething()}});
  ASSERT_EQ(numbers(getStartPointNoBuildCoordinates()), (std::vector<double>{0, 464, 31, 560}));
  ASSERT_EQ(numbers(getEndPointNoBuildCoordinates()), (std::vector<double>{928, 464, 959, 560}));
  double id = -4;
  // Placing runs in the builder instance's scope, and the new id leaves the inner function through
  // the captured variable.
  const auto place = [&](double x, double y, double index) {
    gm::with(*builder_, [&](gm::Instance&) { id = builderPlaceAsset(x, y, 3, index); });
    return id;
  };
  // The rider occupies y 448 to 463, above the zone's top at 464, so it can only go because the
  // object carrying it goes.
  const double inside = place(16, 464, 900), onTop = place(16, 448, 901);  // the rider stands outside, on it
  const double bottomRow = place(0, 560, 900);                             // its top pixel row is in
  // At x 912 an object one tile wide ends just before the end zone's left edge, 928, and stays;
  // one two tiles wide reaches 943 and is deleted.
  const double touching = place(912, 496, 900), overlapping = place(912, 480, 902);
  const double below = place(0, 576, 900);
  // Rows 29 and 37 frame the cells to be emptied: (464 + 16) / 16 = 30 is the first and 576 / 16 =
  // 36 the last.
  for (double r = 29; r <= 37; ++r)
    for (double c : {0, 1, 58, 59}) solid(c, r);
  gm::ds_grid_set(builderView.bgTileGrid, 0, 33,
                  Value::array({0, 528, 1, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The undo count is taken after the placing, so only entries added by the clearing could change
  // it.
  const double undos = gm::ds_list_size(builderSession.undoStack);

  gm::with(*builder_, [&](gm::Instance&) { builderClearRedZones(); });
  for (double gone : {inside, onTop, bottomRow, overlapping}) EXPECT_FALSE(gm::instance_exists(Value(gone)));
  for (double kept : {touching, below}) EXPECT_TRUE(gm::instance_exists(Value(kept)));
  for (double c : {0, 1, 58, 59}) {
    EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, c, 29).isArray()) << c;
    for (double r = 30; r <= 36; ++r)
      EXPECT_FALSE(gm::ds_grid_get(builderView.tileGrid, c, r).isArray()) << c << "," << r;
    EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, c, 37).isArray()) << c;
  }
  EXPECT_TRUE(gm::ds_grid_get(builderView.bgTileGrid, 0, 33).isArray());
  EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), undos);

  // A second call deletes nothing.
  const double objects = gm::instance_number<objBuilderPlacedObject>();
  // The zones are empty by now, so an unchanged object count and the surviving border tiles show
  // that repeating the clearing does not eat further outwards.
  gm::with(*builder_, [&](gm::Instance&) { builderClearRedZones(); });
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), objects);
  EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, 0, 29).isArray());
  EXPECT_TRUE(gm::ds_grid_get(builderView.tileGrid, 0, 37).isArray());
}

// The start rectangle ends at y 944, so its floor is tested at 944 + 32 = 976, cell row 61. The
// end rectangle stops at 176, which leads to 208, row 13.
TEST_F(StartEndAreas, TheFloorsTestedBeforeAPlay) {
  enter(0, "OPEN", 5, 3, 0, 2, 4, 0);
  // Start floor (0, 976) and (16, 976); end floor (2368, 208) and (2384, 208).
  EXPECT_FALSE(checkStartEndPointPlacedTiles());
  for (double c : {0, 1}) solid(c, 61);
  for (double c : {148, 149}) solid(c, 13);
  struct Side {
    Value side;
    bool allPlaced, startMissing, endMissing;
  };
  // Each row expects a result with all floor tiles laid, with one start tile missing and with one
  // end tile missing. An undefined side, 0 and 2 all mean both floors.
  const Side sides[] = {
      {Value(), true, false, false}, {0, true, false, false}, {2, true, false, false},
      {-1, true, false, true},       {1, true, true, false},
  };
  for (const Side& s : sides) {
    SCOPED_TRACE(gm::string(s.side));
    EXPECT_EQ(checkStartEndPointPlacedTiles(s.side), s.allPlaced);
    // One missing tile out of two is enough to fail, and each is put back before the next removal
    // so that the cases stay independent.
    solid(1, 61, false);
    EXPECT_EQ(checkStartEndPointPlacedTiles(s.side), s.startMissing);
    solid(1, 61);
    solid(148, 13, false);
    EXPECT_EQ(checkStartEndPointPlacedTiles(s.side), s.endMissing);
    solid(148, 13);
  }
  // Only the row under the rectangle counts: not a tile inside it, not a background tile.
  solid(0, 61, false);
  // Cell row 60 is the last one belonging to the zone itself, directly above the tested row.
  solid(0, 60);
  gm::ds_grid_set(builderView.bgTileGrid, 0, 61,
                  Value::array({0, 976, 1, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(checkStartEndPointPlacedTiles(-1));
  solid(0, 61);
  EXPECT_TRUE(checkStartEndPointPlacedTiles(-1));
  // A solid tile dragged with the multi-selection is missing.
  const double list = gm::ds_list_create(), kept = builder_->multiSelectAssetList;
  // The builder's own list handle was saved above and goes back before this temporary list is
  // destroyed, so the builder is never left with a dead handle.
  gm::ds_list_add(list, Value::array({0, 1, 0, 61}));
  builder_->multiSelectAssetList = list;
  builder_->selectedMultiAssets = builder_->movingObject = true;
  EXPECT_FALSE(checkStartEndPointPlacedTiles(-1));
  builder_->selectedMultiAssets = builder_->movingObject = false;
  builder_->multiSelectAssetList = kept;
  gm::ds_list_destroy(list);
  // The raise moves y1 only: the same cells are tested.
  chunkKind(2, "PUZZLE");
  // Theme 2 "PUZZLE" lifts y1 by 8 * 16 = 128 pixels, yet the floor already laid still passes.
  EXPECT_TRUE(checkStartEndPointPlacedTiles());
}

TEST_F(StartEndAreas, TowerAndFoyerWallsAndTheKindsWithoutChecks) {
  enter(2, "CLOCK_TOWER_LEFT", 1, 3, 0, 0, 0, 0);
  // Three sections of 24 rows make 72 cells in each wall; the right wall is in column (480 - 16) /
  // 16 = 29.
  for (double r = 1; r <= 72; ++r) {
    solid(0, r);
    solid(29, r);  // x = 464
  }
  EXPECT_TRUE(checkStartEndPointPlacedTiles());
  // The first, a middle and the last row are removed in turn from both walls. Each gap must fail
  // for every side, since asking for one point does not skip the walls.
  for (double r : {1, 40, 72})
    for (double c : {0, 29}) {
      solid(c, r, false);
      for (const Value& side : {Value(), Value(-1), Value(1)})
        EXPECT_FALSE(checkStartEndPointPlacedTiles(side));
      solid(c, r);
    }

  enter(2, "FOYER", 2, 1, 0, 0, 1, 0);
  for (double r = 1; r <= 24; ++r) solid(59, r);  // x = 944
  // Only the right wall exists so far. Side 1 passes on that alone, while the check of both fails
  // for lack of a start floor, which the next step lays.
  EXPECT_TRUE(checkStartEndPointPlacedTiles(1));  // no end floor
  EXPECT_FALSE(checkStartEndPointPlacedTiles());
  solid(0, 13), solid(1, 13);  // (0, 208) and (16, 208)
  EXPECT_TRUE(checkStartEndPointPlacedTiles());
  // The wall's lowest cell is removed while the start floor is complete, so only the wall can
  // cause the failure.
  solid(59, 24, false);
  EXPECT_FALSE(checkStartEndPointPlacedTiles(-1));

  for (const auto& [theme, phase] : std::vector<std::pair<double, std::string>>{{0, "BONUS"},
                                                                                {3, "FREEFALL"},
                                                                                {4, "ZIGZAGUP"},
                                                                                {4, "SPIRE"},
                                                                                {0, ""},
                                                                                {0, "BOSS"},
                                                                                {0, "MINIBOSS"}}) {
    SCOPED_TRACE(phase);
    // No tile is laid after entering, so true means that the kind was let through without a test.
    enter(theme, phase, 2, 2, 0, 0, 1, 1);
    EXPECT_TRUE(checkStartEndPointPlacedTiles());
  }
}

TEST_F(StartEndAreas, TheBonusTeleportersAndTheChest) {
  enter(0, "BONUS", 2, 1, 0, 0, 1, 0);
  // Creates the object directly instead of placing it, then enters it in the depth list, because
  // that list is what the check walks.
  const auto put = [](double category, double selection, double type) {
    auto& o = gm::instance_create_depth<objBuilderPlacedObject>(0, 0, 0);
    o.category = category;
    o.categorySelection = selection;
    o._type = type;
    depthListAddAsset(o.id(), 0);
  };
  EXPECT_FALSE(checkStartEndBonusTeleporter());
  put(2, 1, 1);  // an enemy of the same index is passed over
  // Two teleporters of type 0 do not make a pair, so type 1 is still missing although the chest is
  // there.
  put(3, 1, 0), put(3, 1, 0), put(3, 0, 1);
  EXPECT_FALSE(checkStartEndBonusTeleporter());
  // A chest of type 0 adds nothing; the teleporter of type 1 below completes the set, whatever the
  // order in the list.
  put(3, 0, 0);
  EXPECT_FALSE(checkStartEndBonusTeleporter());
  put(3, 1, 1);
  EXPECT_TRUE(checkStartEndBonusTeleporter());
}

}  // namespace
}  // namespace morvick
