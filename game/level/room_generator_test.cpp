/*
 * Checks how rooms get their cell, size, kind and content. The Rooms fixture supplies a level
 * folder with a log, plain global modes and a reset run sequence. A test typically writes chunk
 * files, fills levelPlan.runPieces and constructs a Room; the constructor registers the room in
 * roomGrid and, on the host, goes on to build the rest of the chain. Results are read back from
 * roomGrid, the piece list and the log. The SkeletonRules tests instead call single rules on bare
 * rooms or on a hand-made piece list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "game/core/level_request.h"
#include "game/core/menu_state.h"
#include "game/level/chunk_catalogue.h"
#include "game/level/chunk_choice.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/net/chunk_service.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"

using zarn::testing::LevelFolder;

namespace {
// A chunk file of the size in sections with its entry and exit (rows from
// the top, as the editor writes them).
std::string chunk(int w, int h, int xEnter, int yEnterTop, int xExit, int yExitTop,
                  const char* phase = "OPEN") {
  // The text is a JSON array with one object. The phase goes in unescaped, so it must not contain
  // quotes or backslashes. Rooms count rows from the bottom: with height 2, yEnterTop 0 becomes
  // row 2 - 1 - 0 = 1.
  return "[{\"chunk-width\": " + std::to_string(w) + ", \"chunk-height\": " + std::to_string(h) +
         ", \"xEnter\": " + std::to_string(xEnter) + ", \"yEnter\": " + std::to_string(yEnterTop) +
         ", \"xExit\": " + std::to_string(xExit) + ", \"yExit\": " + std::to_string(yExitTop) +
         ", \"phase\": \"" + phase + "\"}]";
}

class Marker : public sObj {
 public:
  void draw(double, int) override {}
  void setup() override {}
};

// Makes a run piece that already names its chunk file, so the room built from it takes its size,
// entry and exit from that file. The folder matters too: bt/bonus sends the piece away from the
// chain.
RunPiece piece(const std::string& file, const std::string& folder = "bt/A1") {
  RunPiece p(1, 3, folder);
  p.piece.pieceId = 3;
  p.piece.chunk.fileName = file;
  p.piece.phaseFolder = folder;
  return p;
}

// Fixture for tests that construct rooms. Its members are built before SetUp and destroyed after
// TearDown, so the Restore members see the globals before SetUp changes them and put them back
// once the grid is empty.
class Rooms : public ::testing::Test {
 protected:
  void SetUp() override {
    chunkServiceSetup.onlineChunkMode = 0;
    menuFlags.editorTestRun = false;
    levelPlan.campaignDryRun = false;
    resetRunSequence();
  }
  // Tests count roomGrid entries and read them by index, so no room may stay behind for the next
  // test.
  void TearDown() override { roomGrid.clear(); }
  // Asks for a 1 x 1 room at depth 0; its chunk may give it another size. The constructor
  // registers the room, so a caller may drop the pointer and use roomGrid. The false after
  // "notDynamic" makes it a host's room.
  Room* build(int x, int y, int kind = 0, int forced = 0, std::uint32_t variantWord = 0) {
    return new Room(2, 1, x, y, 1, 1, 0, nullptr, 1, 3, 0, kind, forced, 0, "notDynamic", false, -1,
                    variantWord);
  }
  LevelFolder f;
  // What the set-up and the rooms change, put back as the test found it.
  platform_testing::Restore<int, bool, bool, std::vector<RunPiece>> kept_{
      chunkServiceSetup.onlineChunkMode, menuFlags.editorTestRun, levelPlan.campaignDryRun,
      levelPlan.runPieces};
  platform_testing::Restore<decltype(runSequence)> sequence_{runSequence};
  zarn::testing::ScreenRestore screen_;
};
}  // namespace

TEST_F(Rooms, GridLookupsAndRegistrationFaults) {
  auto* a = new Room();
  a->kind = 3;
  // Three columns by two rows from (4, -1) cover columns 4 to 6 and rows -1 to 0, so (7, 0) and
  // (4, 1) lie just outside.
  registerRoom(4, -1, 3, 2, a, false);
  EXPECT_EQ(getRoom(4, -1), a);
  EXPECT_EQ(getRoom(6, 0), a);
  EXPECT_EQ(getRoom(7, 0), nullptr);
  EXPECT_EQ(getRoom(4, 1), nullptr);
  // A shop room is no main room.
  EXPECT_EQ(mainRoomAt(4, -1), nullptr);
  EXPECT_EQ(roomAt(125, -1), a);
  EXPECT_EQ(roomAt(-0.5f, 10), nullptr);

  // Strict: the fault is reported and building goes on; the entry is added.
  auto* b = new Room();
  registerRoom(5, 0, 1, 1, b, false);
  EXPECT_EQ(assertionFaults(f.log), 1);
  EXPECT_TRUE(f.log.contains("ASSERTION FAILED: !getRoom(x+i,y+j)"));
  // Of two entries over the same cell, the lookup returns the one registered first.
  EXPECT_EQ(getRoom(5, 0), a);
  // Tolerant with online chunks on: one line per occupied cell.
  chunkServiceSetup.onlineChunkMode = 2;
  registerRoom(4, -1, 2, 1, new Room(), false);
  EXPECT_TRUE(f.log.contains("ERROR: room already exists at 4, -1"));
  EXPECT_TRUE(f.log.contains("ERROR: room already exists at 5, -1"));
  EXPECT_EQ(assertionFaults(f.log), 1);
  // One entry for each registerRoom call, whatever the size and even after an overlap.
  EXPECT_EQ(roomGrid.size(), 3u);
}

TEST_F(Rooms, RoomRecordOperations) {
  Room r;
  EXPECT_EQ(r.exitPoint(), (TilePoint{-10000, -10000}));
  r.addObject(nullptr, 0);
  r.addObject(nullptr, 8);
  for (const auto& list : r.objects) EXPECT_TRUE(list.empty());
  screenState.screenWidth = 1600, screenState.screenHeight = 900;
  r.setCameraZone({{0, 0}, {30, 12}}, 9);
  EXPECT_EQ(r.cameraZone.margin, 6);
  EXPECT_FLOAT_EQ(r.cameraZone.centreX, 15);
  // 42 / (1600 / 900) is 23.625, which is below 24, so the second term wins and the extent is
  // about 28.97.
  EXPECT_FLOAT_EQ(r.cameraZone.extent, std::max((30 + 12) / (1600.0f / 900) * 1.2071068f, 24 * 1.2071068f));
  // Markers at x 0, 5 and 40: two clusters.
  Marker a, b, c, other;
  for (sObj* o : {&a, &b, &c}) o->kind = 203;
  a.storedX = 0, b.storedX = 5, c.storedX = 40, other.storedX = 1;
  for (sObj* o : {&a, &b, &c, &other}) o->storedY = 3;
  // The object at x 1 lacks kind 203, so it must not shift the first centre, which stays (0 + 5) /
  // 2 = 2.5.
  for (sObj* o : {&a, &other, &b, &c}) r.addObject(o, 1);
  std::vector<TilePoint> centres;
  r.clusterMarkerPoints(centres);
  EXPECT_EQ(centres, (std::vector<TilePoint>{{2.5f, 3}, {40, 3}}));
  // The markers are locals declared after r and die before it, so their pointers have to leave the
  // list first.
  r.objects[0].clear();
  r.setCameraZone({}, -2);
  EXPECT_EQ(r.cameraZone.margin, 0);
  EXPECT_EQ(r.cameraZone.minX, 9999999);
}

TEST_F(Rooms, TheTitleRowAndStandAloneKinds) {
  build(-1, 0, 19);
  ASSERT_EQ(roomGrid.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(roomGrid[static_cast<std::size_t>(i)].column, i - 1);
    EXPECT_EQ(roomGrid[static_cast<std::size_t>(i)].room->depth, i);
  }
  // The first room of the process starts the stamp; later ones log the gap.
  const auto lines = f.log.lines();
  // Which line appears depends on whether an earlier test already built a room in this process, so
  // either is accepted.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l == "skipping LRCT, first call" || l.starts_with("TSLRC0: ");
  }));
  // The later bit wins: 8 | 64 gives kind 5, at cell (-10, 20).
  Room* five = build(0, 0, 0, 0, 8 | 64);
  EXPECT_EQ(five->kind, 5);
  EXPECT_EQ(getRoom(-10, 20), five);
}

TEST_F(Rooms, AChainTakesItsSizesAndOffsetsFromTheChunks) {
  // Enters at column 2 and row 1 from the bottom, leaves on row 0.
  f.folder.write("tmx/a.zrlv", chunk(3, 2, 2, 0, 2, 1));
  f.folder.write("tmx/b.zrlv", chunk(1, 1, 0, 0, 0, 0));
  f.folder.write("tmx/c.zrlv", chunk(1, 1, 0, 0, 0, 0));
  levelPlan.runPieces = {piece("tmx/a.zrlv"), piece("tmx/b.zrlv"), piece("tmx/c.zrlv", "bt/bonus")};
  Room* first = new Room(2, 1, 5, 3, 1, 1, 0, nullptr, 1, 3, 0, 0, 0, 0, "notDynamic", false, -1, 0);
  ASSERT_EQ(roomGrid.size(), 3u);
  EXPECT_EQ(first->kind, 10);
  // The requested cell (5, 3) is where the entry goes, so the room's corner is (5 - 2, 3 - 1) =
  // (3, 2).
  EXPECT_EQ(first->column, 3);
  EXPECT_EQ(first->row, 2);
  EXPECT_EQ(first->width, 3);
  // The next room at (5 + width, 3 + yExit - yEnter) = (8, 2).
  Room* second = roomGrid[1].room;
  EXPECT_EQ(second->column - second->piece.offsetX, 8);
  EXPECT_EQ(second->row - second->piece.offsetY, 2);
  EXPECT_EQ(second->depth, 1);
  EXPECT_EQ(second->parent, first);
  EXPECT_EQ(second->countdown, 2);
  // A bonus piece lands at (-40, -10) as kind 11.
  EXPECT_EQ(roomGrid[2].room->column, -40);
  EXPECT_EQ(roomGrid[2].room->kind, 11);
  EXPECT_EQ(levelPlan.runPieces[0].x, 3);
  EXPECT_EQ(levelPlan.runPieces[0].w, 3);
  EXPECT_EQ(assertionFaults(f.log), 0);
  // The start point sits on the entry row, the exit on the right edge at the exit row.
  EXPECT_EQ(first->startPoint, (TilePoint{3 * 30 + 1, (2 + 1) * 24 + 14}));
  // In world units the start is (91, 86) and the exit (176, 60); the 6 is the column after the
  // room's last one, 3 + 3.
  EXPECT_EQ(first->exitPoint(), (TilePoint{6 * 30 - 4, (2 + -1 + 1) * 24 + 12}));
}

TEST_F(Rooms, GenerationFaultsAreReportedAndBuildingGoesOn) {
  f.folder.write("tmx/b.zrlv", chunk(1, 1, 0, 0, 0, 0));
  // The occupied first cell: "!isRoom(x,y)"; every try overlaps: "false" and "tries > 0".
  registerRoom(0, 0, 1, 1, new Room(), false);
  levelPlan.runPieces = {piece("tmx/b.zrlv")};
  // Both counters start at 5 to show the net effect: each failed try takes one off, which ends at
  // -9995.
  runSequence.phaseRoomsDone = runSequence.roomsCounted = 5;
  Room* r = build(0, 0);
  EXPECT_TRUE(f.log.contains("ASSERTION FAILED: !isRoom(x,y)"));
  // Each of the 10000 tries overlaps and gives its counts back; the tries
  // from the eleventh on are logged.
  std::map<std::string, int> counts;
  // Counts lines by the text before their first colon, or by the whole line when it has none, so
  // changing values do not split a count.
  for (const std::string& l : f.log.lines())
    ++counts[l.substr(0, l.find(':') == std::string::npos ? l.size() : l.find(':'))];
  EXPECT_EQ(counts["TRYCHECK 10"], 9990);
  // The occupied cell, every overlap, the spent tries and the registration.
  EXPECT_EQ(assertionFaults(f.log), 1 + 10000 + 1 + 1);
  EXPECT_TRUE(f.log.contains("ASSERTION FAILED: false"));
  EXPECT_TRUE(f.log.contains("ASSERTION FAILED: tries > 0"));
  EXPECT_EQ(runSequence.phaseRoomsDone, 5 - 10000);
  EXPECT_EQ(runSequence.roomsCounted, 5 - 10000);
  // The timing points of the room, after the first room of the process.
  for (const char* point : {"TSLRC1", "TSLRC2", "TSLRC3", "TSLRC5"}) EXPECT_EQ(counts[point], 1) << point;
  EXPECT_TRUE(r->registered);
  // The depth past the skeleton: logged, nothing registered.
  const auto size = roomGrid.size();
  // Depth 3 is past a list of one piece. The room does not enter the grid, so the test has to
  // delete it itself.
  Room* lost = new Room(2, 1, 9, 9, 1, 1, 3, nullptr, 1, 3, 0, 0, 0, 0, "notDynamic", false, -1, 0);
  EXPECT_TRUE(f.log.contains("ROOMGENERROR: depth >= skeleton size"));
  EXPECT_FALSE(lost->registered);
  EXPECT_EQ(roomGrid.size(), size);
  delete lost;
}

TEST_F(Rooms, PieceThreeEightySevenIsPlacedOverOthersAndTheTestChunkByPath) {
  // The fixture does not restore testChunkName, so a name left here would carry over into later
  // tests.
  const platform_testing::AtScopeEnd cleanUp([&] { levelRequest.testChunkName.clear(); });
  registerRoom(0, 0, 1, 1, new Room(), false);
  levelPlan.runPieces = {RunPiece(1, 387, "")};
  levelPlan.runPieces[0].piece.pieceId = 387;
  // Piece 387 is exempt from the overlap check: its cell is taken, yet the fault "false" must not
  // appear.
  build(0, 0);
  EXPECT_FALSE(f.log.contains("ASSERTION FAILED: false"));

  levelPlan.runPieces.clear();
  f.folder.write("tmx/test/mine.zrlv", chunk(2, 1, 0, 0, 1, 0));
  levelRequest.testChunkName = "tmx/test/mine.zrlv";
  Room* test = build(-50, -10, 0, 3);
  EXPECT_EQ(test->chunkId, 3);
  EXPECT_EQ(test->chunkName, "tmx/test/mine.zrlv");
  EXPECT_EQ(test->width, 2);
  EXPECT_EQ(test->phaseTag, 1);
}

// Each row starts adjustNextOffsets from the offset (3, 0) and varies the theme and the two folder
// names. The theme decides which names count: A9_spire gives (2, 1) in theme 6 but leaves (3, 0)
// alone in theme 1. Leaving a towerexit piece is corrected as well as entering one.
TEST(SkeletonRules, NextOffsets) {
  struct Case {
    int theme;
    const char* current;
    const char* next;
    int dx, dy;  // the corrected offsets from (width 3, 0)
  };
  // Width 3, height 2, xEnter 0, xExit 2.
  const Case cases[] = {
      {11, "vazazidor/a", "vazazidor/A8_towerr", 0, 1},
      {11, "vazazidor/a", "vazazidor/A9_towerexit", 2, 1},
      {11, "vazazidor/x_towerexit", "vazazidor/b", 1, 0},
      {11, "vazazidor/a", "vazazidor/brexit", 2, 1},
      {10, "zezeziduz/peak", "zezeziduz/freefall", 2, -1},
      {10, "zezeziduz/a", "zezeziduz/freefall", 2, -1},
      {10, "zezeziduz/a", "zezeziduz/open_transition", 2, -2},
      {10, "zezeziduz/open_transition", "zezeziduz/a", 2, -1},
      {6, "revuraza/a", "revuraza/A9_spire", 2, 1},
      {6, "revuraza/spiretop", "revuraza/a", 2, 0},
      {1, "bt/a", "bt/A9_spire", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.current) + " -> " + c.next);
    Room r;
    TileLayout l;
    l.properties.mapWidth = 3, l.properties.mapHeight = 2, l.properties.xExit = 2;
    r.layout = &l;
    r.theme = c.theme;
    PieceChoice p;
    p.phaseFolder = c.current;
    p.nextOffsetX = 3;
    RunPiece next(1, 3, c.next);
    r.adjustNextOffsets(p, next);
    EXPECT_EQ(p.nextOffsetX, c.dx);
    EXPECT_EQ(p.nextOffsetY, c.dy);
    // l is declared after r and destroyed first, so r must not keep pointing at it.
    r.layout = nullptr;
  }
}

TEST(SkeletonRules, ClimbAndFallPhases) {
  currentLevel.themeNumber = 11;
  EXPECT_TRUE(isClimbPhase("CLOCK_TOWER_LEFT", false, false));
  currentLevel.themeNumber = 6;
  EXPECT_TRUE(isClimbPhase("ZIGZAGUP", false, false));
  // The theme outranks the flags: with both set, CUSTOM is no climb in theme 6 but is one in theme
  // 1, where clearing the first flag undoes it.
  EXPECT_FALSE(isClimbPhase("CUSTOM", true, true));
  currentLevel.themeNumber = 1;
  EXPECT_TRUE(isClimbPhase("CUSTOM", true, true));
  EXPECT_FALSE(isClimbPhase("CUSTOM", false, true));
  EXPECT_TRUE(isFallPhase("FREEFALL", false, false));
  EXPECT_TRUE(isFallPhase("CUSTOM", true, true));
  EXPECT_FALSE(isFallPhase("CUSTOM", true, false));
}

TEST(SkeletonRules, StartPointsOfTheClockTowerTheme) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    levelRoomState.testRoomStart = levelRoomState.towerStart = {0, 0};
    levelRoomState.towerFlag = false;
  });
  // Room at cell (2, 1), 2 x 1, entered at column 1; the test-room start
  // x before the room is 99.
  struct Case {
    const char* folder;
    float c;  // the tower's start x
  };
  // The padl folder gives the middle of the room's first column, 75, and towerexit the middle of
  // the next, 105. The plain folder keeps the x of testRoomStart.
  const Case cases[] = {
      {"vazazidor/A3_padl", 2 * 30 + 15},
      {"vazazidor/A9_towerexit", 3 * 30 + 15},
      {"vazazidor/A1_plain", 99},
  };
  for (const Case& k : cases) {
    Room r;
    r.theme = 11;
    r.column = 2, r.row = 1, r.width = 2;
    PieceChoice p;
    p.phaseFolder = k.folder;
    // Set anew on each pass: the plain folder takes its x from here, and the cleared flag shows
    // that this very call raised it.
    levelRoomState.testRoomStart = {99, 7};
    levelRoomState.towerFlag = false;
    r.placeStartPoint(p, 1, 0, 0);
    EXPECT_TRUE(levelRoomState.towerFlag) << k.folder;
    EXPECT_EQ(levelRoomState.towerStart.x, k.c) << k.folder;
    EXPECT_EQ(levelRoomState.towerStart.y, 1 * 24 - 3) << k.folder;
    EXPECT_EQ(r.startPoint.x, k.c) << k.folder;
    EXPECT_EQ(r.startPoint.y, 1 * 24 + 2) << k.folder;
  }
}

TEST(SkeletonRules, PhaseZonesSplitAtTransitions) {
  const platform_testing::AtScopeEnd cleanUp([&] { levelPlan.runPieces.clear(); });
  zarn::testing::LogCapture log;
  levelPlan.runPieces.clear();
  const auto add = [](const char* folder, int x, int y, int w, int h) {
    RunPiece p(1, 3, folder);
    p.x = x, p.y = y, p.w = w, p.h = h;
    levelPlan.runPieces.push_back(p);
  };
  add("bt/A1", 0, 0, 4, 1);
  add("bt/a3_transition", 4, 0, 2, 2);
  add("bt/A4", 6, 0, 1, 1);
  add("bt/a3_transition", 7, 0, 3, 2);
  add("bt/bonus", -40, -10, 1, 1);
  buildPhaseZones();
  ASSERT_EQ(levelRoomState.phaseZones.size(), 2u);
  EXPECT_EQ(levelRoomState.phaseZones[0].name, "start_phase");
  // The zone ends in the middle of the transition piece: (4 + 2 / 2) * 30 = 150.
  EXPECT_EQ(levelRoomState.phaseZones[0].maxX, 150);
  EXPECT_EQ(levelRoomState.phaseZones[1].name, "bt/a3_transition");
  // The bonus piece comes after the transition in the list, so it pulls this zone's corner out to
  // -40 * 30 and -10 * 24.
  EXPECT_EQ(levelRoomState.phaseZones[1].minX, -1200);
  EXPECT_EQ(levelRoomState.phaseZones[1].minY, -240);
  // The duplicate keeps only its left half: (7 + 1.5) x 30.
  EXPECT_EQ(levelRoomState.phaseZones[1].maxX, 255);
  EXPECT_TRUE(log.contains("ROOMWARN: duplicate phase transition: bt/a3_transition"));
}

TEST_F(Rooms, AClientBuildsItsRoomsAtTheHostsCellsAndSizes) {
  f.folder.write("tmx/a.zrlv", chunk(3, 2, 2, 0, 2, 1));
  levelPlan.runPieces = {piece("tmx/a.zrlv")};
  levelPlan.runPieces[0].pieceId = 7;
  // The host's cell is already taken here: logged, not asserted.
  registerRoom(4, 1, 1, 1, new Room(), false);
  currentLevel.themeNumber = 1;
  // The true argument makes this a client's room. A host would move the cell back by the chunk's
  // entry, column 2 and row 1; the client keeps (4, 1) as given.
  Room* r = new Room(2, 5, 4, 1, 2, 2, 0, nullptr, 1, 3, 0, 0, 0, 0, "notDynamic", true, -1, 0);
  EXPECT_TRUE(f.log.contains("ERROR: room assertion failed at x = 4, y = 1, w = 2, h = 2"));
  EXPECT_TRUE(f.log.contains("ERROR: room already exists at 4, 1"));
  EXPECT_EQ(assertionFaults(f.log), 0);
  EXPECT_TRUE(r->registered);
  EXPECT_EQ(currentLevel.themeNumber, 5);
  // The size is the host's, not the chunk's; a client's first room stays kind 0.
  EXPECT_EQ(std::tie(r->column, r->row, r->width, r->height), std::make_tuple(4, 1, 2, 2));
  EXPECT_EQ(r->kind, 0);
  EXPECT_FALSE(r->startRoom);
  EXPECT_EQ(r->chunkId, 0);  // the forced piece argument
  EXPECT_EQ(r->chunkName, "tmx/a.zrlv");
  EXPECT_EQ(std::tie(levelPlan.runPieces[0].x, levelPlan.runPieces[0].w), std::make_tuple(4, 2));
  EXPECT_EQ(roomGrid.size(), 2u);  // a client builds no chain

  // A filler is one cell; a depth past the skeleton builds nothing.
  Room* filler = new Room(2, 5, 9, 0, 3, 3, 0, nullptr, 1, 3, 0, 20, 0, 0, "notDynamic", true, -1, 0);
  EXPECT_EQ(filler->chunkId, 2);
  EXPECT_EQ(getRoom(9, 0), filler);
  EXPECT_EQ(getRoom(10, 0), nullptr);
  Room* lost = new Room(2, 5, 12, 0, 1, 1, 1, nullptr, 1, 3, 0, 0, 0, 0, "notDynamic", true, -1, 0);
  EXPECT_TRUE(f.log.contains("ROOMGENERROR: client depth >= skeleton size"));
  EXPECT_FALSE(lost->registered);
  delete lost;
}

TEST_F(Rooms, ABonusSideRoomTakesAChunkOfItsThemesBonusFolder) {
  // The catalogue is a global that the fixture does not cover. The copy is declared before
  // cleanUp, so it is still alive when cleanUp puts it back.
  const ChunkCatalogue saved = chunkCatalogue;
  const platform_testing::AtScopeEnd cleanUp([&] { chunkCatalogue = saved; });
  f.folder.write("tmx/bt/bonus/b_normal.zrlv", chunk(2, 1, 0, 0, 1, 0));
  chunkCatalogue.chunks["bt/bonus"] = {ChunkEntry{"tmx/bt/bonus/b_normal.zrlv", 12, 1, "b"}};
  Room* r = new Room(2, 1, -40, -10, 1, 1, 0, nullptr, 1, 3, 0, 11, 0, 0, "notDynamic", false, -1, 0);
  EXPECT_EQ(r->chunkId, 3);
  EXPECT_EQ(r->sideMark, 1);
  EXPECT_EQ(r->chunkName, "tmx/bt/bonus/b_normal.zrlv");
  EXPECT_EQ(r->chunk.serial, 12);
  // The chunk's own size.
  EXPECT_EQ(getRoom(-39, -10), r);
  EXPECT_EQ(r->width, 2);
  EXPECT_EQ(assertionFaults(f.log), 0);
}

TEST_F(Rooms, AChainAsLongAsTheLongestPieceListIsBuilt) {
  f.folder.write("tmx/b.zrlv", chunk(1, 1, 0, 0, 0, 0));
  // Each piece is one cell, entered and left on the same row, so piece i stands at column i and
  // the last one at (999, 0).
  levelPlan.runPieces.assign(1000, piece("tmx/b.zrlv"));
  build(0, 0);
  ASSERT_EQ(roomGrid.size(), 1000u);
  EXPECT_EQ(getRoom(999, 0), roomGrid.back().room);
  EXPECT_EQ(assertionFaults(f.log), 0);
}

TEST_F(Rooms, WorldPointsAndSpawnPlacements) {
  auto* a = new Room();
  registerRoom(0, 0, 1, 1, a, false);
  auto* b = new Room();
  // b stays in the grid until TearDown, when the local layout is already gone, so its pointer is
  // cleared as the body ends.
  const platform_testing::AtScopeEnd cleanUp([&] { b->layout = nullptr; });
  registerRoom(1, 1, 1, 1, b, false);
  auto* c = new Room();
  registerRoom(-1, 0, 1, 1, c, false);
  struct Case {
    float x, y;
    Room* room;
  };
  // Cells include their lower bounds but not their upper ones: (30, 24) is in cell (1, 1), while
  // (30, 23.99) is in the empty cell (1, 0). Negative values round down, not towards zero, so x
  // -0.5 is column -1, room c.
  for (const Case& k : {Case{29.99f, 23.99f, a}, Case{0, 0, a}, Case{30, 24, b}, Case{-0.5f, 10, c},
                        Case{30, 23.99f, nullptr}, Case{59.99f, 47.99f, b}, Case{0, -0.01f, nullptr}})
    EXPECT_EQ(roomAt(k.x, k.y), k.room) << k.x << ", " << k.y;

  // Placements move by the room's cell, the enemy id and its values unchanged.
  TileLayout layout;
  layout.enemySpawns.main = {{4, 1.5f, 2, 1, 0.5f, 0.25f, 7, 8, 9}, {5, 0, 0}};
  auto group = [](int id) {
    auto g = std::make_unique<EnemySpawnList::Group>();
    g->push_back({id, 1, 1});
    return g;
  };
  layout.enemySpawns.groups[0].push_back(group(90));  // challenge wave: not a hazard group
  layout.enemySpawns.groups[1].push_back(group(21));
  layout.enemySpawns.groups[1].push_back(group(22));
  layout.enemySpawns.groups[3].push_back(group(41));
  b->layout = &layout;
  b->column = 1, b->row = 1;
  std::vector<EnemySpawn> out;
  b->collectSpawns(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].enemyId, 4);
  EXPECT_EQ(out[0].x, 31.5f);
  EXPECT_EQ(out[0].y, 26);
  EXPECT_EQ(std::tie(out[0].flag, out[0].paramA, out[0].paramB, out[0].intA, out[0].intB, out[0].intC),
            std::make_tuple(std::uint8_t{1}, 0.5f, 0.25f, 7, 8, 9));
  struct Group {
    int type;
    std::size_t index;
    std::vector<int> ids;
  };
  // Type t reads groups[t - 1]. For type 2, index 1 gives the second group, 22, while index 5 is
  // past the end and falls back to the first, 21; it does not wrap round. Type 1 yields nothing
  // although groups[0] holds a wave.
  for (const Group& g : {Group{2, 1, {22}}, Group{2, 5, {21}}, Group{4, 0, {41}}, Group{3, 0, {}},
                         Group{1, 0, {}}, Group{5, 0, {}}, Group{0, 0, {}}}) {
    out.clear();
    b->collectSpawnGroup(g.type, g.index, out);
    std::vector<int> ids;
    for (const EnemySpawn& s : out) ids.push_back(s.enemyId);
    EXPECT_EQ(ids, g.ids) << "type " << g.type << " index " << g.index;
    if (!out.empty()) {
      EXPECT_EQ(out[0].x, 31);
    }
  }
}
