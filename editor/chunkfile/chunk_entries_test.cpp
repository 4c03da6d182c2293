// The keys of one object entry as the writer makes them and the reader
// takes them back: piece codes, sheet pieces chosen by type, alternative and
// frame, the perspective entries of a tile-like object, and the
// orientation that travels in the entry's ID.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/builder/builder_grid.h"
#include "editor/chunkfile/chunk_file_test_support.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/json.h"

namespace morvick {
namespace {

using gm::Value;
using testsupport::ChunkFileTest;

// Drives the writer and the reader one entry at a time and compares exact JSON text or the
// resulting builder state. For object entries the path is entryOf: it registers a test record,
// puts an object of it at (64, 128), lets the case set fields and returns what
// addSpecialParametersToMap wrote. The reading tests hand a map to parseLevelDataMap and then look
// at the object or at builderView.tileGrid. The chunk is shared state, so cases that fill it start
// with newChunk.
class ChunkEntries : public ChunkFileTest {
 protected:
  // The entry text of an object of a record with these keys, and the entries
  // it appended before it.
  std::string entryOf(std::initializer_list<std::pair<const char*, Value>> keys,
                      const std::function<void(objBuilderPlacedObject&)>& set,
                      std::string* before = nullptr) {
    record(3, 47, "TEST_KEYS", keys);
    newChunk("Keys");
    // Placing a tile-like asset makes a tile: its object is made directly.
    auto& o = recordHas(getAssetPropertiesMap(3, 47), "autotilable")
                  ? gm::instance_create_depth<objBuilderPlacedObject>(64, 128, 0)
                  : place(3, 47, 64, 128);
    o.category = 3;
    o.categorySelection = 47;
    set(o);
    const double list = gm::ds_list_create();
    const double entry = dsMapCreateKeys({Value::array({"id", "TEST_KEYS"})});
    addSpecialParametersToMap(o.id(), entry, list, "TEST_KEYS");
    // Dropped because it is the same for every case; the expected texts then hold only the keys
    // under test.
    gm::ds_map_delete(entry, "id");
    std::string text = gm::json_encode(entry);
    gm::ds_map_destroy(entry);
    if (before) {
      // json_encode takes a map, so the list goes in under "Data". ds_map_add_list hands it over:
      // destroying the document destroys the list too, which is why only the other branch frees it
      // directly.
      const double document = gm::ds_map_create();
      gm::ds_map_add_list(document, "Data", list);
      *before = gm::json_encode(document);
      gm::ds_map_destroy(document);
    } else {
      gm::ds_list_destroy(list);
    }
    return text;
  }
};

// A piece code is a letter for the frame divided by the frames per piece, then the remainder. With
// {1, 2} frame 3 is piece 1, remainder 1, so M1, and frame 5 is R1. Frame 7 is piece 3, past L, M
// and R, so only the digit is left. The transition key adds letters to the row: frame 1 becomes X,
// 3 is Y and R moves to 4.
TEST_F(ChunkEntries, PieceCodesSheetPiecesAndTileClasses) {
  struct Case {
    // An initializer_list does not own its elements. They live as long as cases because the array
    // is braced in place; a Case copied out of the test would dangle.
    std::initializer_list<std::pair<const char*, Value>> keys;
    double frame, type, alt;
    const char* text;
  };
  const Value perPiece2 = Value::array({1, 2}), perPiece1 = Value::array({1, 1});
  // A single tileX is written whatever the frame, but a list needs a key that says how to index
  // it, or -4 is written: {0, 16} with frame 1 gives -4 alone and 16 with autotilableVer.
  // Collision "lu" indexes by frame, "s" does not, and alt 2 picks 32 from {0, 16, 32}. With two
  // levels, type 1 picks {32, 48} and frame 1 then picks 48.
  const Case cases[] = {
      {{{"autotilableHor", perPiece2}}, 0, 0, 0, R"({ "cat": "o", "tPiece": "L0" })"},
      {{{"autotilableHor", perPiece2}}, 3, 0, 0, R"({ "cat": "o", "tPiece": "M1" })"},
      {{{"autotilableHor", perPiece2}}, 5, 0, 0, R"({ "cat": "o", "tPiece": "R1" })"},
      {{{"autotilableHor", perPiece2}}, 7, 0, 0, R"({ "cat": "o", "tPiece": "1" })"},
      {{{"autotilableVer", perPiece1}}, 2, 0, 0, R"({ "cat": "o", "tPiece": "B0" })"},
      {{{"autotilableHor", perPiece1}, {"autotilableHorTransitionInto", 1}},
       1,
       0,
       0,
       R"({ "cat": "o", "tPiece": "X0" })"},
      {{{"autotilableHor", perPiece1}, {"autotilableHorTransitionInto", 1}},
       3,
       0,
       0,
       R"({ "cat": "o", "tPiece": "Y0" })"},
      {{{"autotilableHor", perPiece1}, {"autotilableHorTransitionInto", 1}},
       4,
       0,
       0,
       R"({ "cat": "o", "tPiece": "R0" })"},
      {{{"autotilableHorVer", perPiece2}}, 29, 0, 0, R"({ "cat": "o", "tPiece": "CL1" })"},
      {{{"autotilableHorVer", perPiece2}}, 0, 0, 0, R"({ "cat": "o", "tPiece": "MX0" })"},
      // Frames per piece of 0 in a record count as 1.
      {{{"autotilableHor", Value::array({1, 0})}}, 2, 0, 0, R"({ "cat": "o", "tPiece": "R0" })"},
      {{{"tileLookup", Value::array({5, 6})}}, 0, 0, 0, R"({ "tc": 5.0, "cat": "o" })"},
      {{{"tileLookup", -4}}, 0, 0, 0, R"({ "cat": "o" })"},
      {{{"tileX", 48}}, 3, 0, 0, R"({ "tX": 48.0, "cat": "o" })"},
      {{{"tileX", Value::array({0, 16})}}, 1, 0, 0, R"({ "tX": -4.0, "cat": "o" })"},
      {{{"tileX", Value::array({0, 16, 32})}, {"collisionType", "lu"}},
       2,
       0,
       0,
       R"({ "tX": 32.0, "cat": "o", "coll": "lu" })"},
      {{{"tileX", Value::array({0, 16, 32})}, {"collisionType", "s"}},
       2,
       0,
       0,
       R"({ "tX": -4.0, "cat": "o", "coll": "s" })"},
      {{{"tileX", Value::array({0, 16, 32})}, {"fourDirections", 0}, {"fourDirectionsUseSprites", 1}},
       1,
       0,
       0,
       R"({ "tX": 16.0, "cat": "o" })"},
      {{{"tileX", Value::array({0, 16, 32})}, {"alt", 0}},
       0,
       0,
       2,
       R"({ "tX": 32.0, "cat": "o", "alt": 2.0 })"},
      // Two levels: by type, then by frame.
      {{{"tileX", Value::array({Value::array({0, 16}), Value::array({32, 48})})},
        {"type", Value::array({descriptor(700, 1), descriptor(700, 1)})},
        {"autotilableHor", perPiece1}},
       1,
       1,
       0,
       R"({ "tX": 48.0, "cat": "o", "tPiece": "M0", "type": 1.0 })"},
      {{{"tileX", Value::array({0, 16})}, {"autotilableVer", perPiece1}},
       1,
       0,
       0,
       R"({ "tX": 16.0, "cat": "o", "tPiece": "M0" })"},
      {{{"hidden", 0}}, 0, 0, 0, R"({ "cat": "o" })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Comparing text fixes the order of the keys and the one-decimal form of numbers as well as
    // the values.
    EXPECT_EQ(entryOf(c.keys,
                      [&](objBuilderPlacedObject& o) {
                        o.image_index = c.frame;
                        o._type = c.type;
                        o.alt = c.alt;
                      }),
              c.text);
  }
}

// Strips climb from the object by 16 pixels each while tY falls by 32. From (64, 128) with piece
// (32, 64) the first lies at y 112 with tY 32, the second at y 96 with tY 0. Only the first
// carries the collision letter.
TEST_F(ChunkEntries, ATileLikeObjectWithAStripPieceWritesItsTwoStripEntriesFirst) {
  std::string before;
  // Captures by value since the returned function runs after piece has returned, when its
  // parameters are gone.
  const auto piece = [](double tileX, double tileY) {
    return [=](objBuilderPlacedObject& o) { o.tileX = tileX, o.tileY = tileY; };
  };
  EXPECT_EQ(entryOf({{"autotilable", 1}, {"tileLookup", 2}, {"collisionType", "s"}}, piece(32, 64), &before),
            R"({ "tc": 2.0, "tX": 32.0, "cat": "o", "tY": 64.0, "coll": "s" })");
  EXPECT_EQ(
      before,
      R"({ "Data": [ { "tc": 2.0, "tX": 32.0, "cat": "o", "x": 64.0, "tY": 32.0, "id": "TEST_KEYS", "coll": "s", )"
      R"("y": 112.0 }, { "tc": 2.0, "tX": 32.0, "cat": "o", "x": 64.0, "tY": 0.0, "id": "TEST_KEYS", "y": 96.0 } ] })");
  // Pieces without strips leave the list empty. (192, 64) shares tY 64 with a piece that has them,
  // so the row alone does not decide.
  for (const auto& [x, y] : {std::pair{32.0, 96.0}, std::pair{192.0, 64.0}}) {
    entryOf({{"autotilable", 1}}, piece(x, y), &before);
    EXPECT_EQ(before, R"({ "Data": [ ] })");
  }
  // A record without a tile class writes null.
  entryOf({{"autotilable", 1}}, piece(0, 288), &before);
  EXPECT_NE(before.find(R"("tc": null)"), std::string::npos) << before;
}

// The record's anchorPointType picks the keys, and distance is measured from the object at (64,
// 128). Kind 1 goes along x, so anchor x 128 gives 64 and movesRight 1. Kind 2 goes along y, so
// 160 gives 32 and movesDown 1, while an anchor level with the object gives 0 for both.
TEST_F(ChunkEntries, AnchorsOfEveryKind) {
  struct Case {
    double type, anchorX, anchorY;
    const char* text;
  };
  // Angles run counterclockwise on a y axis that points down, so an anchor at y 200 lies at 270.
  // One on the object itself yields 90 with distance 0, and an x of 64.000005 must still count as
  // straight below.
  const Case cases[] = {
      {1, 128, 128, R"({ "movesRight": 1.0, "cat": "o", "distance": 64.0 })"},
      {1, 0, 128, R"({ "movesRight": 0.0, "cat": "o", "distance": 64.0 })"},
      {2, 64, 160, R"({ "movesDown": 1.0, "cat": "o", "distance": 32.0 })"},
      {2, 64, 128, R"({ "movesDown": 0.0, "cat": "o", "distance": 0.0 })"},
      {3, 64, 128, R"({ "cat": "o", "moveAngle": 90.0, "distance": 0.0 })"},
      {3, 64.000005, 200, R"({ "cat": "o", "moveAngle": 270.0, "distance": 72.0 })"},
      {3, 32, 128, R"({ "cat": "o", "moveAngle": 180.0, "distance": 32.0 })"},
      {4, 32, 128, R"({ "cat": "o" })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(entryOf({{"anchorPointType", c.type}},
                      [&](objBuilderPlacedObject& o) { o.anchorX = c.anchorX, o.anchorY = c.anchorY; }),
              c.text);
  }
}

// A direction word ahead of the record's ID and FORCE behind it become fields. A word of the other
// axis has no effect: LEFT leaves verDirection at 1. Without a word, horDirection is 0 if the
// record allows random and 1 if not. Without FORCE, alwaysSpawn is 0 although the record says 1.
TEST_F(ChunkEntries, OrientationComesBackFromTheID) {
  struct Case {
    std::initializer_list<std::pair<const char*, Value>> keys;
    const char* id;
    std::function<void(objBuilderPlacedObject&)> check;
  };
  // The sprite cases fit the word's angle plus the record's 270, wrapped at 360 and divided by 90:
  // RIGHT gives 270, so frame 3; DOWN gives 540, wrapped to 180, so frame 2. Without a word the
  // angle is left to be calculated, which the calculate flags show.
  const Case cases[] = {
      {{{"horDirection", 1}}, "LEFTTEST_KEYS", [](auto& o) { EXPECT_EQ(o.horDirection, Value(-1)); }},
      {{{"horDirection", 1}}, "RIGHTTEST_KEYS", [](auto& o) { EXPECT_EQ(o.horDirection, Value(1)); }},
      {{{"horDirection", 1}, {"horDirectionAllowRandom", 1}},
       "TEST_KEYS",
       [](auto& o) { EXPECT_EQ(o.horDirection, Value(0)); }},
      {{{"horDirection", 1}}, "TEST_KEYS", [](auto& o) { EXPECT_EQ(o.horDirection, Value(1)); }},
      {{{"verDirection", 1}}, "LEFTTEST_KEYS", [](auto& o) { EXPECT_EQ(o.verDirection, Value(1)); }},
      {{{"verDirection", 1}}, "UPTEST_KEYS", [](auto& o) { EXPECT_EQ(o.verDirection, Value(-1)); }},
      {{{"fourDirections", 0}}, "DOWNTEST_KEYS", [](auto& o) { EXPECT_EQ(o.fourDirections, Value(270)); }},
      {{{"fourDirections", 0}}, "TEST_KEYS", [](auto& o) { EXPECT_EQ(o.fourDirections, Value(0)); }},
      {{{"alwaysSpawn", 1}, {"horDirection", 1}},
       "LEFTTEST_KEYSFORCE",
       [](auto& o) {
         EXPECT_EQ(o.alwaysSpawn, Value(1));
         EXPECT_EQ(o.horDirection, Value(-1));
       }},
      {{{"alwaysSpawn", 1}}, "TEST_KEYS", [](auto& o) { EXPECT_EQ(o.alwaysSpawn, Value(0)); }},
      {{{"angleToSolid", 270}, {"angleToSolidUseSprites", 1}},
       "RIGHTTEST_KEYS",
       [](auto& o) { EXPECT_EQ(o.image_index, 3); }},
      {{{"angleToSolid", 270}, {"angleToSolidUseSprites", 1}},
       "DOWNTEST_KEYS",
       [](auto& o) { EXPECT_EQ(o.image_index, 2); }},
      {{{"angleToSolid", 0}},
       "UPTEST_KEYS",
       [](auto& o) {
         EXPECT_EQ(o.image_angle, 90);
         EXPECT_FALSE(o.calculateAngleToSolid);
       }},
      {{{"angleToSolid", 0}},
       "TEST_KEYS",
       [](auto& o) {
         EXPECT_EQ(o.image_angle, 0);
         EXPECT_TRUE(o.calculateAngleToSolid);
       }},
      {{{"directionToWall", Value::array({0, 0, 0, 0})}},
       "TEST_KEYS",
       [](auto& o) { EXPECT_TRUE(o.calculateDirToWall); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    record(3, 47, "TEST_KEYS", c.keys);
    // The first object found below has to be this case's own, so the chunk is started anew before
    // parsing.
    newChunk("Keys");
    const double entry = dsMapCreateKeys({Value::array({"id", c.id}), Value::array({"cat", "o"}),
                                          Value::array({"x", 64}), Value::array({"y", 64})});
    parseLevelDataMap(entry);
    gm::ds_map_destroy(entry);
    auto* o = gm::instance_find<objBuilderPlacedObject>(0);
    ASSERT_NE(o, nullptr);
    c.check(*o);
  }
}

TEST_F(ChunkEntries, OnlyTheStretchableLevelObjectsHaveAStretchCorrection) {
  for (double category : {0, 1, 2, 3}) {
    for (double index : {8, 9, 11, 14, 16, 25, 27, 10}) {
      const Value offset = getStretchableCorrectedOffset(category, index);
      // Index 10 is the counter-example within category 3; the other seven yield an array there
      // and in no other category tried.
      EXPECT_EQ(offset.isArray(), category == 3 && index != 10) << category << " " << index;
    }
  }
}

TEST_F(ChunkEntries, TileEntriesPlaceNoStripPieces) {
  struct Case {
    const char* entry;
    std::vector<std::pair<double, double>> placed;
  };
  // Each tXY key is a piece's "tX,tY" and its value the positions to fill; the strip pieces
  // "32,16" and "0,224" are passed over. A tXY that is present but empty still wins over inst. In
  // inst the piece follows the position, so [64, 32, 0, 0] is a strip and is dropped. An entry
  // with no piece at all is placed.
  const Case cases[] = {
      {R"({ "id": "TEST_SOLID", "cat": "t", "tXY": { "32,16": [ [ 16, 16 ] ], "0,224": [ [ 32, 32 ] ], )"
       R"("16,64": [ [ 48, 48 ] ], "192,0": [ [ 64, 64, 9 ] ], "0,288": [ [ 80, 80 ] ] } })",
       {{48, 48}, {64, 64}, {80, 80}}},
      {R"({ "id": "TEST_SOLID", "cat": "t", "tXY": { }, "inst": [ [ 16, 16, 16, 64 ] ] })", {}},
      {R"({ "id": "TEST_SOLID", "cat": "t", "inst": [ [ 48, 32, 16, 64 ], [ 64, 32, 0, 0 ] ] })", {{48, 32}}},
      {R"({ "id": "TEST_SOLID", "cat": "t", "x": 96, "y": 32, "tX": 0, "tY": 240, "hidden": 1 })", {}},
      {R"({ "id": "TEST_SOLID", "cat": "t", "x": 96, "y": 32, "tX": 16, "tY": 64, "hidden": 1 })",
       {{96, 32}}},
      {R"({ "id": "TEST_SOLID", "cat": "t", "x": 96, "y": 32 })", {{96, 32}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    newChunk("Tiles");
    const double entry = gm::json_decode(c.entry);
    parseLevelDataMap(entry);
    gm::ds_map_destroy(entry);
    std::vector<std::pair<double, double>> placed;
    // Columns are the outer loop, so tiles are gathered left to right and then downwards. The
    // expected lists must be in that order, as the vectors are compared element by element.
    for (double column = 0; column < gm::ds_grid_width(builderView.tileGrid); ++column)
      for (double row = 0; row < gm::ds_grid_height(builderView.tileGrid); ++row)
        if (gm::ds_grid_get(builderView.tileGrid, column, row).isArray())
          placed.emplace_back(column * 16, row * 16);
    EXPECT_EQ(placed, c.placed);
  }
}

// One asset's tiles with two pieces met in turn down the columns: each
// piece's positions, and those of the strips above it, come in walk order.
TEST_F(ChunkEntries, ATileGroupListsEachPiecesPositionsInWalkOrder) {
  newChunk("Pieces");
  using Positions = std::vector<std::pair<double, double>>;
  const std::pair<const char*, std::pair<double, double>> pieces[] = {{"16,64", {16, 64}},
                                                                      {"0,288", {0, 288}}};
  Positions expected[2], strips[2];
  // Rows start at 1 so that the strip one row up still has a y of at least 0.
  for (int column = 0; column < 6; ++column)
    for (int row = 1; row < 4; ++row) {
      // Makes a checkerboard: column 0, row 1 holds "0,288" and row 2 holds "16,64". The strip
      // above the latter falls on the former's cell and is still expected in the list.
      const int which = (column + row) % 2;
      const auto [tx, ty] = pieces[which].second;
      gm::ds_grid_set(builderView.tileGrid, column, row,
                      Value::array({column * 16.0, row * 16.0, 0, kSolid, tx, ty, 7, 0, 0, 0, 0, 0, 0, 0}));
      expected[which].emplace_back(column * 16.0, row * 16.0);
      strips[which].emplace_back(column * 16.0, row * 16.0 - 16);
    }
  const double list = gm::ds_list_create();
  saveTiles(list, false);
  ASSERT_EQ(gm::ds_list_size(list), 1);
  const double pieceMap = gm::ds_map_find_value(gm::ds_list_find_value(list, 0).asReal(), "tXY").asReal();
  const auto positionsOf = [&](const std::string& key) {
    Positions out;
    // A missing key yields no array and so an empty result, which then fails the comparison
    // instead of reading out of bounds.
    const Value v = gm::ds_map_find_value(pieceMap, key);
    for (std::size_t i = 0; v.isArray() && i < v.arrayLength(); ++i)
      out.emplace_back(v.at(i).at(std::size_t{0}).asReal(), v.at(i).at(std::size_t{1}).asReal());
    return out;
  };
  EXPECT_EQ(positionsOf("16,64"), expected[0]);
  EXPECT_EQ(positionsOf("0,288"), expected[1]);
  EXPECT_EQ(positionsOf("16,32"), strips[0]);  // the first strip row above each piece
  EXPECT_EQ(positionsOf("0,256"), strips[1]);
  // The map takes over the list, so destroying the map is enough to free it.
  const double document = gm::ds_map_create();
  gm::ds_map_add_list(document, "Data", list);
  gm::ds_map_destroy(document);
}

}  // namespace
}  // namespace morvick
