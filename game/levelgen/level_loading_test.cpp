// Levels generated from the stand-in level pieces of the installed layout.
#include "game/levelgen/level_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

#include "game/core/level_request.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/hud/hud_services.h"
#include "game/hud/level_challenge.h"
#include "game/level/chunk_choice.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/level/test_support.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/level_passes.h"
#include "game/levelgen/test_support.h"
#include "game/net/chunk_http.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/render/render_state.h"
#include "game/run/machine_run_values.h"
#include "game/run/run_rules.h"
#include "game/saves/campaign.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"
#include "platform/win32/crt.h"

using zarn::testing::LevelFolder;

namespace {
// The cell the generator was asked to build a room at: where the room stands
// less its piece's offsets.
std::pair<int, int> askedCell(const Room& r) { return {r.column - r.piece.offsetX, r.row - r.piece.offsetY}; }
namespace fs = std::filesystem;

struct GridEntry {
  int x, y, w, h, kind, piece;
  std::string chunk;  // the file the room's layout read
  bool operator==(const GridEntry&) const = default;
};

class LevelLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(ZARN_GAME_DIR) / "tmx", f.folder.path() / "tmx", fs::copy_options::recursive);
  }
  void TearDown() override {
    clearRooms();
    levelPlan.runPieces.clear();
  }
  // The level's world goes with its rooms: population filled the lists.
  static void clearRooms() { clearLevelWorld(0); }
  // The placed units of the level: room, kind, position and hit points.
  static std::vector<std::tuple<int, int, int, float, float, std::int64_t>> placedUnits() {
    std::vector<std::tuple<int, int, int, float, float, std::int64_t>> out;
    for (const RoomCell& c : roomGrid)
      for (const sUnit* u : c.room->units) out.emplace_back(c.column, c.row, u->kind, u->x(), u->y(), u->hp);
    return out;
  }
  // The level's machines: kind and position.
  static std::vector<std::tuple<int, float, float>> placedMachines() {
    std::vector<std::tuple<int, float, float>> out;
    for (const sObj* o : worldLists.machines)
      if (const auto* m = dynamic_cast<const Machine*>(o)) out.emplace_back(m->machineKind, m->x(), m->y());
    return out;
  }
  // A fresh session: no chunk used yet, the catalogue read again.
  static void freshSession() {
    clearRooms();
    levelPlan.runPieces.clear();
    usedChunks.clear();
    resetRunSequence();
    rebuildChunkCatalogue();
  }
  // Level 3 of a run in the theme, through the run flow's calls.
  static std::vector<GridEntry> generate(int theme, std::int64_t seed, bool host = false, int level = 3,
                                         const std::function<void()>& beforeLoad = {}) {
    clearRooms();
    levelPlan.runPieces.clear();
    runCourse.runSeed = seed;
    currentLevel.levelNumber = level;
    currentLevel.themeNumber = levelValues.levelKind = theme;
    runStages.stageRecords[0] = {stageOfTheme(theme, 0), theme, {}};
    levelDesigner.forcedPiece = 0;
    levelDesigner.reseed(true);
    fetchOnlineChunks();
    if (beforeLoad) beforeLoad();
    levelDesigner.loadLevel(host, {});
    std::vector<GridEntry> out;
    for (const RoomCell& c : roomGrid)
      out.push_back({c.column, c.row, c.width, c.height, c.room->kind, c.room->chunkId,
                     c.room->layout ? c.room->layout->fileName() : std::string()});
    return out;
  }
  bool logged(const std::string& prefix) {
    for (const std::string& l : f.log.lines())
      if (l.starts_with(prefix)) return true;
    return false;
  }
  LevelFolder f;
  zarn::testing::OfflineLevelRun run_;
  platform_testing::Restore<int, int, std::array<CampaignSlot, 4>, std::int64_t, int, int, int> restore_{
      playMode.gameMode,        campaign.currentSlot,     campaign.slots,       runCourse.runSeed,
      currentLevel.levelNumber, currentLevel.themeNumber, levelValues.levelKind};
  platform_testing::Restore<std::vector<int>, std::vector<std::pair<int, int>>, int> slots_{
      SlotMachine::slotRandoms, SlotMachine::schedule, SlotMachine::spinNumber};
};

// Every cell of the grid belongs to one entry at most.
void expectNoOverlap(const std::vector<GridEntry>& grid) {
  std::set<std::pair<int, int>> cells;
  for (const GridEntry& e : grid)
    for (int i = 0; i < e.w; ++i)
      for (int j = 0; j < e.h; ++j) EXPECT_TRUE(cells.insert({e.x + i, e.y + j}).second) << e.chunk;
}
}  // namespace

TEST_F(LevelLoading, EveryThemeGeneratesTheSameLevelTwiceFromOneSeed) {
  for (const int theme : {1, 5, 6, 7, 10, 11, 14}) {
    SCOPED_TRACE(theme);
    freshSession();
    // Numbers an earlier level left pre-rolled, as many as a level spends
    // or fewer: what one seed builds must not depend on them.
    SlotMachine::slotRandoms.assign(37 + theme, 7);
    const auto first = generate(theme, 4711);
    const auto firstUnits = placedUnits();
    const auto firstMachines = placedMachines();
    const auto firstPayouts = SlotMachine::schedule;
    const int firstNextDraw = crt::rand();
    freshSession();
    f.log.clear();
    const auto second = generate(theme, 4711);
    EXPECT_EQ(first, second);
    // The load populated the rooms, the same way both times, and took the
    // same draws: the first level of the process too.
    EXPECT_TRUE(logged("loadBuffers complete : "));
    EXPECT_EQ(placedUnits(), firstUnits);
    EXPECT_EQ(placedMachines(), firstMachines);
    EXPECT_EQ(SlotMachine::schedule, firstPayouts);
    EXPECT_EQ(crt::rand(), firstNextDraw);
    // The start piece, the phases, the boss sequence (none in the tutorial), the end and bonus pieces.
    ASSERT_GE(first.size(), theme == 14 ? 4u : 7u);
    EXPECT_EQ(first[0].kind, 10);
    EXPECT_EQ(first[0].chunk, "tmx/" + themeFolder(theme) + "std/start.zrlv");
    expectNoOverlap(first);
    EXPECT_EQ(zarn::testing::assertionFaults(f.log), 0);
    EXPECT_FALSE(f.log.contains("TRYCHECK 10"));
    EXPECT_FALSE(f.log.contains("ROOMGENERROR: depth >= skeleton size"));

    // Each room of the chain sits at its piece's offsets from the cell it was
    // asked for, and that cell follows from the room before it.
    std::size_t chained = 0;
    for (const RoomCell& c : roomGrid) {
      const Room& r = *c.room;
      if (r.skeletonIndex < 0) continue;
      EXPECT_EQ(r.width, r.piece.width);
      ASSERT_TRUE(r.layout);
      EXPECT_EQ(r.width, r.layout->properties.mapWidth) << r.chunkName;
      if (!r.parent) continue;
      ++chained;
      if (r.kind == 11) {
        EXPECT_EQ(askedCell(r), std::make_pair(-40, -10));
        continue;
      }
      EXPECT_EQ(askedCell(r), std::make_pair(askedCell(*r.parent).first + r.parent->piece.nextOffsetX,
                                             askedCell(*r.parent).second + r.parent->piece.nextOffsetY))
          << r.chunkName;
    }
    EXPECT_EQ(chained + 1, levelPlan.runPieces.size());
    EXPECT_EQ(levelPlan.runPieces.back().folder, bonusFolder());
  }
}

TEST_F(LevelLoading, TheUsedChunksOfASessionCarryOverToItsNextLevel) {
  freshSession();
  const auto first = generate(5, 99);
  const auto again = generate(5, 99);
  // The same seed, but the chunks picked in the first level count as used.
  EXPECT_NE(first, again);
  EXPECT_EQ(zarn::testing::assertionFaults(f.log), 0);
}

TEST_F(LevelLoading, TheHostWritesTheStageModifierAndShopLines) {
  freshSession();
  runStages.stageRecords[1] = {14, 10, {1, 0, 0, 2, 0, 0, 0, 0, 255}};
  const auto grid = generate(5, 4711, true);
  // The stage lines, a line per room that is no filler, the modifier line,
  // the lines of the placed units and machines, and the shop line.
  std::vector<std::string> rooms;
  for (const RoomCell& c : roomGrid)
    if (c.room->chunkId != 2) rooms.push_back(c.room->setupLine());
  ASSERT_FALSE(rooms.empty());
  ASSERT_GE(levelPlan.setupLines.size(), 6u + rooms.size());
  EXPECT_EQ(levelPlan.setupLines[0], "li 0 5 13 0 0 0 0 0 0 0 0 0 ");
  EXPECT_EQ(levelPlan.setupLines[1], "li 1 10 14 1 0 0 2 0 0 0 0 255 ");
  EXPECT_EQ(levelPlan.setupLines[3], "li 3 0 0 0 0 0 0 0 0 0 0 0 ");
  EXPECT_EQ(
      std::vector<std::string>(levelPlan.setupLines.begin() + 4,
                               levelPlan.setupLines.begin() + 4 + static_cast<std::ptrdiff_t>(rooms.size())),
      rooms);
  std::string sk = "sk ";
  for (int i = 0; i < 17; ++i) sk += "0 ";
  EXPECT_EQ(levelPlan.setupLines[4 + rooms.size()], sk);
  EXPECT_EQ(levelPlan.setupLines.back(), "lsti 0 0");
  // A resynchronisation writes no shop line.
  std::vector<std::string> again{"old"};
  writeSetupLines(&again);
  EXPECT_EQ(again.size(), levelPlan.setupLines.size() - 1);
  EXPECT_EQ(again[0], levelPlan.setupLines[0]);
}

TEST_F(LevelLoading, TheShopLineTellsOfTheShopsOfThisLevelOnly) {
  freshSession();
  // The level before had both kinds of shop, none of this one's chunks has one.
  generate(5, 4711, true, 3, [] { levelMarks.fixedShopPlaced = levelMarks.chanceShopPlaced = true; });
  EXPECT_EQ(levelPlan.setupLines.back(), "lsti 0 0");
  EXPECT_FALSE(levelMarks.fixedShopPlaced);
  EXPECT_FALSE(levelMarks.chanceShopPlaced);
  // A client keeps what the host's line told it before its load.
  const platform_testing::Restore<int> role(netSession.role);
  netSession.role = 2;
  levelMarks.fixedShopPlaced = true;
  beginLevelLoad();
  EXPECT_TRUE(levelMarks.fixedShopPlaced);
}

TEST_F(LevelLoading, ARetriedLevelMakesAShopOneMissLessLikely) {
  // A retry puts back the run's snapshots.
  const platform_testing::Restore<bool, decltype(itemPool.counters), decltype(runRules.runCounterBlock),
                                  decltype(runState.retryCount)>
      kept(runState.retryFlag, itemPool.counters, runRules.runCounterBlock, runState.retryCount);
  struct Case {
    bool retry;
    int missesBefore, missesAfter;
  };
  for (const Case& c : {Case{true, 2, 1}, Case{true, 0, 0}, Case{false, 2, 2}}) {
    SCOPED_TRACE(::testing::Message() << "retry " << c.retry << " misses " << c.missesBefore);
    freshSession();
    runState.retryFlag = c.retry;
    // Level 3 of stage 5 has no chance shop of its own to count.
    generate(5, 4711, false, 3, [&] { levelMarks.chanceShopMisses = c.missesBefore; });
    EXPECT_EQ(levelMarks.chanceShopMisses, c.missesAfter);
  }
}

TEST_F(LevelLoading, TheChosenChallengeDecidesWhichChallengeGroupsTheRoomsMapsRead) {
  const platform_testing::Restore<LevelChallenge> kept(levelChallenge);
  // A map file with an object group and an enemy group of each challenge.
  auto group = [](const char* name, const char* word) {
    return std::string(" <objectgroup id=\"2\" name=\"") + name + "\">\n  <object id=\"1\" type=\"" + word +
           "\" x=\"32\" y=\"48\" width=\"16\" height=\"16\"/>\n </objectgroup>\n";
  };
  f.folder.write(
      "tmx/challenge.tmx",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
      "width=\"30\" height=\"24\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\">\n" +
          group("finc", "NORMAL") + group("finesse", "BAT") + group("death", "BAT") + "</map>\n");
  struct Case {
    int challenge;
    std::size_t objects, enemies;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{2, 0, 1}, Case{7, 0, 0}}) {
    SCOPED_TRACE(c.challenge);
    levelChallenge.choose(c.challenge, 0, 0);
    const TileLayout room(3, 5, 0, "tmx/challenge.tmx", "", 0, 1, 1, 1, 0, 1, 0, true, false, 0, 0);
    EXPECT_EQ(room.objects.size(), c.objects);
    EXPECT_EQ(room.enemySpawns.main.size(), c.enemies);
  }
}

TEST_F(LevelLoading, TheEditorsTestChunkIsTheLevelsForcedPiece) {
  freshSession();
  f.folder.write(
      "tmx/test/mine.zrlv",
      R"([{"chunk-width": 2, "chunk-height": 1, "xEnter": 0, "yEnter": 0, "xExit": 1, "yExit": 0},)"
      R"({"cat": "e", "id": "ROLLY", "x": 160, "y": 320}, {"cat": "e", "id": "BAT", "x": 480, "y": 160},)"
      R"({"cat": "e", "id": "TURRET", "x": 800, "y": 320}])");
  menuFlags.editorTestRun = true;
  levelRequest.testChunkPath = "tmx/test/mine.zrlv";
  currentLevel.levelNumber = 0;
  currentLevel.themeNumber = 7;
  levelDesigner.pendingPiece = 0;
  levelDesigner.chooseStartStage();
  EXPECT_EQ(levelDesigner.forcedPiece, 3);
  EXPECT_EQ(currentLevel.themeNumber, 7);
  EXPECT_EQ(currentLevel.levelNumber, 1);
  fetchOnlineChunks();
  EXPECT_TRUE(levelPlan.runPieces.empty());
  levelDesigner.loadLevel(false, levelRequest.testChunkPath);
  ASSERT_TRUE(levelRoomState.currentRoom);
  EXPECT_EQ(levelRoomState.currentRoom->chunkId, 3);
  EXPECT_EQ(levelRoomState.currentRoom->chunkName, "tmx/test/mine.zrlv");
  EXPECT_EQ(levelRoomState.currentRoom->layout->fileName(), "tmx/test/mine.zrlv");
  EXPECT_EQ(levelRoomState.currentRoom->width, 2);
  EXPECT_TRUE(menuFlags.editorTestRun);
  EXPECT_EQ(zarn::testing::assertionFaults(f.log), 0);
  // The chunk's enemies stand in its room, and its exit has the end machine.
  const auto units = placedUnits();
  ASSERT_FALSE(units.empty());
  for (const auto& u : units) EXPECT_GT(std::get<5>(u), 0);
  ASSERT_FALSE(levelRoomState.currentRoom->objects[0].empty());
  EXPECT_EQ(static_cast<Machine*>(levelRoomState.currentRoom->objects[0].back())->machineKind, 63);
}

TEST_F(LevelLoading, TheTitleRowAndTheHub) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    directStartFlag = false;
    runRules.hubValue = 0;
  });
  freshSession();
  currentLevel.levelNumber = -1;
  levelDesigner.loadLevel(false, {});
  ASSERT_EQ(roomGrid.size(), 5u);
  EXPECT_EQ(roomGrid[4].column, 3);
  EXPECT_EQ(roomGrid[0].room->layout->fileName(), "tmx/bt/std/menu.tmx");

  clearRooms();
  currentLevel.levelNumber = 0;
  directStartFlag = true;
  levelDesigner.chooseStartStage();
  EXPECT_EQ(currentLevel.themeNumber, 10);
  EXPECT_EQ(levelDesigner.forcedPiece, 41);
  fetchOnlineChunks();
  levelDesigner.loadLevel(false, {});
  ASSERT_EQ(roomGrid.size(), 1u);
  EXPECT_EQ(roomGrid[0].width, 4);
  EXPECT_EQ(roomGrid[0].room->chunkName, "notDynamic");
  EXPECT_EQ(roomGrid[0].room->layout->fileName(), "tmx/zezeziduz/std/hq_hk.zrlv");
  EXPECT_EQ(runRules.hubValue, 4);
}

TEST_F(LevelLoading, ASceneRoomIsBuiltAndPopulatedFromItsChunk) {
  freshSession();
  levelValues.levelKind = 1;
  f.log.clear();
  loadSceneRoom("tmx/bt/std/start.zrlv");
  ASSERT_EQ(roomGrid.size(), 1u);
  EXPECT_EQ(roomGrid[0].column, -50);
  EXPECT_EQ(roomGrid[0].row, -10);
  EXPECT_EQ(roomGrid[0].room->layout->fileName(), "tmx/bt/std/start.zrlv");
  EXPECT_TRUE(logged("loadBuffers complete : "));
  EXPECT_TRUE(levelRequest.testChunkName.empty());
  EXPECT_TRUE(removeSpareRoom());
}

TEST_F(LevelLoading, TheLevelsStartTimeIsTheHostsClockAndLevelOneStartsTheRun) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.role = 0; });
  freshSession();
  gameClocks.runStartTime = -1;
  generate(1, 77, false, 1);
  // Whole milliseconds, held in single precision.
  const double now = static_cast<float>(static_cast<std::int64_t>(FrameClock::nowMs()));
  EXPECT_EQ(gameClocks.levelStartTime, now);
  EXPECT_EQ(gameClocks.gameClock, gameClocks.levelStartTime);
  EXPECT_EQ(gameClocks.runStartTime, gameClocks.levelStartTime);

  // Later levels keep the run's start; the fast-time modifier speeds the
  // level's clock from its start.
  for (int i = 0; i < 100; ++i) win32::processClock().endFrame();
  setSkullsFromMask(1u << 4);
  generate(1, 77, false, 3);
  setSkullsFromMask(0);
  const float expected = static_cast<float>(static_cast<std::int64_t>(FrameClock::nowMs())) * 1.5f;
  EXPECT_EQ(gameClocks.levelStartTime, static_cast<double>(expected));
  EXPECT_NE(gameClocks.runStartTime, gameClocks.levelStartTime);
  EXPECT_EQ(gameClocks.runStartTime, now);

  // A client's clock keeps its time, and the level starts there.
  netSession.role = 2;
  gameClocks.gameClock = 5000;
  levelDesigner.loadLevel(false, {});
  EXPECT_EQ(gameClocks.gameClock, 5000);
  EXPECT_EQ(gameClocks.levelStartTime, 5000);
}

TEST_F(LevelLoading, TheLoadPreparesTheBossIntroTheFillersAndTheRunsPreRoll) {
  freshSession();
  const platform_testing::Restore<MachineRunValues> machines{machineRunValues};
  // The intro's texts as no preparation leaves them: a load that prepares
  // the intro gives them its boss's.
  const platform_testing::Restore<int, int> intro{bossIntroOverlay.nameTextId,
                                                  bossIntroOverlay.subtitleTextId};
  const auto unprepared = [] { bossIntroOverlay.nameTextId = bossIntroOverlay.subtitleTextId = -1; };
  unprepared();
  machineRunValues.slotLuck = true;
  generate(5, 4711);
  EXPECT_EQ(bossIntroOverlay.nameTextId, 301);
  EXPECT_EQ(bossIntroOverlay.subtitleTextId, 311);
  EXPECT_TRUE(machineRunValues.slotLuck) << "no run start past the run's first level";
  EXPECT_EQ(levelLoadMarks.levelTimerValue, 1000);
  ASSERT_FALSE(roomArt.levelFillerCells.empty());
  for (const FillerCell& c : roomArt.levelFillerCells) {
    EXPECT_FALSE(isRoom(c.column, c.row));
    EXPECT_EQ(c.kind, 1);
  }
  EXPECT_TRUE(initHttpLibrary());

  // A level of a fresh run pre-rolls the run's items; a theme without
  // backdrops has no filler cells.
  // The machines see the run started and its party; an earlier run's slot
  // luck is gone.
  machineRunValues = {};
  machineRunValues.slotLuck = true;
  runRules.runParty = {};
  runRules.runParty.character2or3 = true;
  unprepared();
  generate(6, 4711, false, 1);
  EXPECT_NE(bossIntroOverlay.nameTextId, -1);
  EXPECT_TRUE(roomArt.levelFillerCells.empty());
  EXPECT_TRUE(machineRunValues.runStarted);
  EXPECT_FALSE(machineRunValues.slotLuck);
  EXPECT_TRUE(machineRunValues.playsCharacter2or3);
  EXPECT_FALSE(machineRunValues.playsOtherCharacter);
  machineRunValues = {};
  runRules.runParty = {};
  // The hub shows no boss.
  runStages.stageRecords[0].stageId = 12;
  unprepared();
  generate(1, 4711, false, 0);
  EXPECT_EQ(bossIntroOverlay.nameTextId, -1);
}

TEST_F(LevelLoading, ACampaignLevelTakesItsPrototypeRoomFromItsRecordAndHasNoShop) {
  const platform_testing::AtScopeEnd cleanUp([&] { runLoadState.campaignLevelStarted = {}; });
  freshSession();
  playMode.gameMode = 5;
  campaign.currentSlot = 2;
  campaign.slots[2].levels.resize(6);
  campaign.slots[2].levels[2].generationFlag2 = true;
  campaign.slots[2].levels[2].generationValue = 9;
  generate(10, 4711);
  bool prototype = false, shop = false;
  for (const RoomCell& c : roomGrid) {
    prototype = prototype || c.room->chunkId == 452;
    shop = shop || c.room->chunkId == 408;
  }
  EXPECT_TRUE(prototype);
  EXPECT_FALSE(shop);
  EXPECT_TRUE(runLoadState.campaignLevelStarted[2]);
}

TEST_F(LevelLoading, APrototypeRoomIsReachedByATeleporterInTheLevelsRooms) {
  const platform_testing::AtScopeEnd cleanUp([&] { runLoadState.campaignLevelStarted = {}; });
  playMode.gameMode = 5;
  campaign.currentSlot = 2;
  campaign.slots[2].levels.resize(6);
  campaign.slots[2].levels[2].generationFlag2 = true;
  auto protoTeleporters = [] {
    int n = 0;
    for (const sObj* o : worldLists.machines)
      if (const auto* m = dynamic_cast<const Machine*>(o); m && m->machineKind == kMachineProtoTeleporter)
        ++n;
    return n;
  };
  for (const std::int64_t seed : {4711, 58, 3}) {
    SCOPED_TRACE(seed);
    freshSession();
    generate(10, seed);
    EXPECT_EQ(protoTeleporters(), 1);
  }
  // A level without the prototype room has none, whatever the one before had.
  campaign.slots[2].levels[2].generationFlag2 = false;
  freshSession();
  generate(10, 4711, false, 3, [] { levelMarks.protoWanted = true; });
  EXPECT_EQ(protoTeleporters(), 0);
}

TEST_F(LevelLoading, TheCampaignsDryRunPlansSixLevelsAndRecordsTheirPieces) {
  const platform_testing::AtScopeEnd cleanUp([&] { runLoadState.campaignReady = false; });
  const platform_testing::Restore<decltype(itemPool.levelItems), CampaignMap> kept{itemPool.levelItems,
                                                                                   campaignMap};
  freshSession();
  buildChunkCatalogue(1);
  itemPool.levelItems.clear();
  for (int id = 150; id < 200; ++id) itemPool.levelItems.push_back(id);
  currentLevel.levelNumber = 0;
  f.log.clear();
  levelDesigner.loadCampaign(1);
  EXPECT_TRUE(f.log.contains("LOADLEVEL CAMPAIGN: 0"));
  const CampaignSlot& slot = campaign.slots[1];
  ASSERT_EQ(slot.levels.size(), 6u);
  EXPECT_EQ(slot.levelCount, 6);
  EXPECT_EQ(slot.seed, static_cast<std::uint64_t>(runCourse.runSeed));
  std::multiset<int> themes;
  for (std::size_t i = 0; i < 6; ++i) {
    const CampaignLevel& l = slot.levels[i];
    SCOPED_TRACE(i);
    themes.insert(l.theme);
    EXPECT_EQ(l.levelNumber, static_cast<int>(i) + 1);
    EXPECT_EQ(l.badge, i < 2 ? 0 : i < 5 ? 1 : 2);  // the tier
    ASSERT_FALSE(l.pieces.empty());
    EXPECT_EQ(l.pieceCount, static_cast<int>(l.pieces.size()));
    for (std::size_t n = 0; n < l.pieces.size(); ++n) EXPECT_EQ(l.pieces[n].index, static_cast<int>(n));
    EXPECT_EQ(l.pieces[0].roomValues[0], l.badge);  // the first room's difficulty
  }
  EXPECT_EQ(themes, (std::multiset<int>{1, 5, 6, 7, 10, 11}));
  // The campaign's map: its offers in the slot and on the map the page shows.
  EXPECT_EQ(campaignMap.campaignMapColumns, 3);
  EXPECT_EQ(slot.mapRecordCount, 24);
  ASSERT_EQ(campaignMap.cells.size(), slot.mapRecords.size());
  for (std::size_t n = 0; n < slot.mapRecords.size(); ++n)
    EXPECT_EQ(campaignMap.cells[n].kind, slot.mapRecords[n].kind);
  // The last level's rooms are still up: each record names one of them.
  for (const RoomPiece& p : slot.levels[5].pieces) {
    const Room* room = getRoom(p.roomValues[2], p.roomValues[3]);
    ASSERT_TRUE(room) << p.name;
    EXPECT_EQ(room->chunkId, p.roomKind);
    EXPECT_EQ(room->chunk.fileName, p.name);
    EXPECT_EQ(room->column, p.roomValues[2]);
    EXPECT_EQ(room->sideMark, p.roomValues[1]);
  }
  // A dry run reads the chunks but makes no tiles.
  EXPECT_FALSE(f.log.contains("TL Complete. TOTALS:"));
  EXPECT_EQ(zarn::testing::assertionFaults(f.log), 0);
  EXPECT_FALSE(f.log.contains("ROOMGENERROR"));
  EXPECT_FALSE(levelPlan.campaignDryRun);
  EXPECT_TRUE(runLoadState.campaignReady);
  EXPECT_EQ(playMode.gameMode, 5);
  EXPECT_EQ(currentLevel.levelNumber, -1);
  EXPECT_EQ(campaign.currentSlot, 1);

  // Another slot number has no records to fill.
  levelDesigner.loadCampaign(7);
  EXPECT_EQ(campaign.currentSlot, -1);
  EXPECT_TRUE(f.log.contains("CAMPAIGN ERROR: -1"));
  EXPECT_EQ(campaign.slots[1].levels.size(), 6u);
}

TEST_F(LevelLoading, ACampaignLevelComesFromThePickedRecord) {
  const platform_testing::Restore<bool, int> kept{directStartFlag, levelPlan.pickedChoice};
  playMode.gameMode = 5;
  campaign.currentSlot = 0;
  auto& levels = campaign.slots[0].levels;
  levels.resize(3);
  levels[0].theme = 11, levels[1].theme = 6, levels[2].theme = 9;
  levels[0].levelNumber = 1, levels[1].levelNumber = 2, levels[2].levelNumber = 3;
  const auto choose = [](int pick) {
    levelPlan.pickedChoice = pick;
    levelDesigner.chooseStartStage();
    return std::make_tuple(currentLevel.levelNumber, currentLevel.themeNumber,
                           runStages.stageRecords[0].stageId, runStages.stageRecords[0].theme);
  };
  currentLevel.levelNumber = 0;
  EXPECT_EQ(choose(2), std::make_tuple(2, 6, 16, 6));
  EXPECT_EQ(choose(1), std::make_tuple(1, 11, 15, 11));
  EXPECT_EQ(choose(3), std::make_tuple(3, 9, 0, 9));  // a theme without a stage
  // A pick past the records changes nothing; with the direct start it is the hub.
  EXPECT_EQ(choose(4), std::make_tuple(3, 9, 0, 9));
  directStartFlag = true;
  choose(4);
  EXPECT_EQ(currentLevel.levelNumber, 0);
  EXPECT_EQ(currentLevel.themeNumber, 10);
  EXPECT_EQ(levelDesigner.forcedPiece, 41);
}

TEST(StageChoice, LeastUsedStagesAndLevelKinds) {
  RestoreAtEnd<runStages.stageRecords, stageUses, currentLevel.levelNumber, playMode.gameMode,
               currentLevel.themeNumber, levelDesigner.forcedPiece>
      kept;
  const platform_testing::Restore<bool, bool> flags{menuFlags.editorTestRun, directStartFlag};
  EXPECT_EQ(stageLevelKind(13), 5);
  EXPECT_EQ(stageLevelKind(18), 0);
  EXPECT_EQ(stageOfTheme(9, 3), 18);
  EXPECT_EQ(stageOfTheme(14, 3), 3);
  // Counts 2, 1, 1, 3, 1, 2 for stages 12 to 17: the stage is 13, 14 or 16,
  // and the next-stage choices are distinct stages other than it, the two
  // others of those first and then one of the next least played, 12 or 17.
  const std::int16_t counts[] = {2, 1, 1, 3, 1, 2};
  for (int i = 0; i < 6; ++i) stageUses[12 + i] = counts[i];
  currentLevel.levelNumber = 1;
  playMode.gameMode = 0;
  menuFlags.editorTestRun = false;
  directStartFlag = false;
  for (int n = 0; n < 20; ++n) {
    for (auto& r : runStages.stageRecords) r = {};
    levelDesigner.chooseStartStage();
    const int stage = runStages.stageRecords[0].stageId;
    EXPECT_TRUE(stage == 13 || stage == 14 || stage == 16) << stage;
    EXPECT_EQ(currentLevel.themeNumber, stageLevelKind(stage));
    std::set<int> offered;
    for (int i = 1; i < 4; ++i)
      if (runStages.stageRecords[i].stageId) offered.insert(runStages.stageRecords[i].stageId);
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_FALSE(offered.contains(stage));
    for (int i = 1; i < 3; ++i) {
      const int s = runStages.stageRecords[i].stageId;
      EXPECT_TRUE(s == 13 || s == 14 || s == 16) << s;
    }
    EXPECT_TRUE(runStages.stageRecords[3].stageId == 12 || runStages.stageRecords[3].stageId == 17);
  }
  // Level 8 without a loop offers nothing.
  for (auto& r : runStages.stageRecords) r = {};
  currentLevel.levelNumber = 8;
  levelDesigner.chooseStartStage();
  EXPECT_EQ(runStages.stageRecords[1].stageId, 0);
}

TEST_F(LevelLoading, TheFirstRoomsDifficultyFollowsTheStepAndTheLevelDraw) {
  const platform_testing::AtScopeEnd cleanUp([&] { playMode.gameMode = 0; });
  struct Case {
    int level, loops, theme, draw, difficulty;
  };
  const Case cases[] = {
      {5, 0, 1, 7, 1},   // step 5: 5 x 17 / 50
      {12, 0, 1, 9, 2},  // step 11 in theme 1: 11 x 19 / 50 = 4, at most 2
      {6, 0, 1, 9, 1},   // theme 1 lowers step 6 to 5: 5 x 19 / 50
      {6, 0, 5, 9, 2},   // other themes keep it: 6 x 19 / 50
      {3, 2, 5, 9, 2},   // each loop adds two steps: 7 x 19 / 50
      {3, 0, 5, 19, 1},  // the draw counts modulo 10
      {1, 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " theme " << c.theme << " draw " << c.draw);
    freshSession();
    runValues.runLoopCount = c.loops;
    generate(c.theme, 4711, false, c.level, [&] { levelRandomTables.levelRandomTable.assign(2000, c.draw); });
    ASSERT_TRUE(levelRoomState.firstRoom);
    EXPECT_EQ(levelRoomState.firstRoom->difficulty, c.difficulty);
  }
  runValues.runLoopCount = 0;
  // Run modes 6 to 9 and 11 play from step 2.
  currentLevel.levelNumber = 1;
  for (const auto& [mode, step] : {std::pair{0, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 1}, {11, 2}}) {
    playMode.gameMode = mode;
    EXPECT_EQ(difficultyStep(), step) << mode;
  }
}

// The toxin modifier at its second level and up shortens the time (1.2 - 0.2
// a level); at its first it leaves it.
TEST_F(LevelLoading, TheBonusTimeCountsTheCellsOfTheRoomsThatAreNoFillers) {
  const platform_testing::AtScopeEnd cleanUp([&] { playMode.gameMode = 0; });
  const platform_testing::Restore<decltype(runMarks.skulls)> skulls{runMarks.skulls};
  struct Case {
    int level, mode;
    bool stageFlag;
    int toxinLevel;
    double base, levelFactor;
  };
  const Case cases[] = {{1, 0, false, 0, 10000, 1.0},       {10, 0, false, 0, 10000, 1.2},
                        {4, 0, false, 0, 10000, 1.09},      {3, 10, false, 0, 5000, 1.06},
                        {3, 0, true, 0, 5000, 1.06},        {1, 0, false, 1, 10000, 1.0},
                        {1, 0, false, 2, 10000, 0.8},       {10, 0, false, 2, 10000, 1.2 * 0.8},
                        {3, 0, false, 3, 10000, 1.06 * 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " mode " << c.mode << " toxin "
                                    << c.toxinLevel);
    freshSession();
    playMode.gameMode = c.mode;
    clearSkulls();
    runMarks.skulls[7].maxLevel = 3;
    runMarks.skulls[7].level = c.toxinLevel;
    generate(5, 4711, false, c.level, [&] { runStages.stageRecords[0].flags[0] = c.stageFlag; });
    double cells = 0;
    for (const RoomCell& cell : roomGrid)
      if (cell.room->chunkId != 2) cells += cell.width + cell.height - 1;
    ASSERT_GT(cells, 0);
    EXPECT_NEAR(levelLoad.bonusTime, cells * c.base * 0.4 * c.levelFactor, 1e-6 * levelLoad.bonusTime);
  }
}

// A client counts the rooms it built from the host's lines: two 3 x 2 rooms
// and a filler give 4 + 4 cells.
TEST_F(LevelLoading, AClientsBonusTimeLeavesTheFillersOut) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.role = 0; });
  netSession.role = 2;
  for (const auto& [level, time] : {std::pair{1, 32000.0}, {10, 38400.0}}) {
    SCOPED_TRACE(level);
    freshSession();
    for (const auto& [x, piece] : {std::pair{0, 10}, {3, 11}, {6, 2}}) {
      auto* room = new Room();
      room->chunkId = piece;
      room->column = x;
      const int w = piece == 2 ? 1 : 3, h = piece == 2 ? 1 : 2;
      registerRoom(x, 0, w, h, room, true);
    }
    currentLevel.levelNumber = level;
    currentLevel.themeNumber = levelValues.levelKind = 5;
    levelDesigner.loadLevel(false, {});
    EXPECT_DOUBLE_EQ(levelLoad.bonusTime, time);
    EXPECT_EQ(levelRoomState.currentRoom, roomGrid.front().room);
  }
}

TEST_F(LevelLoading, EveryLevelButTheTitlePlaysTheStartSound) {
  const auto starts = [] {
    return std::count_if(SoundSystem::queued().begin(), SoundSystem::queued().end(),
                         [](const SoundRequest& r) { return r.index == 167 && !r.positional; });
  };
  freshSession();
  const auto before = starts();
  currentLevel.levelNumber = -1;
  levelDesigner.loadLevel(false, {});
  EXPECT_EQ(starts(), before);
  generate(6, 4711);
  EXPECT_EQ(starts(), before + 1);
}

// A boss kill's drift of the front layer ends with its level.
TEST_F(LevelLoading, EachLoadSetsTheFrontLayersDrift) {
  const platform_testing::AtScopeEnd cleanUp(
      [&] { frameRender.frontLayerDrift[0] = frameRender.frontLayerDrift[1] = 0; });
  freshSession();
  frameRender.frontLayerDrift[0] = 2, frameRender.frontLayerDrift[1] = 22;
  currentLevel.levelNumber = -1;
  levelDesigner.loadLevel(false, {});
  EXPECT_EQ(frameRender.frontLayerDrift[0], 0.0f);
  EXPECT_EQ(frameRender.frontLayerDrift[1], 0.0f);
  frameRender.frontLayerDrift[0] = 2, frameRender.frontLayerDrift[1] = 22;
  generate(6, 4711);
  EXPECT_EQ(frameRender.frontLayerDrift[0], 15.0f);
  EXPECT_EQ(frameRender.frontLayerDrift[1], 15.0f);
}

TEST_F(LevelLoading, ALevelBelowTheTitleEndsTheProgramWithItsErrorLine) {
  freshSession();
  currentLevel.levelNumber = -2;
  static zarn::testing::LogCapture* capture;
  capture = &f.log;
  EXPECT_EXIT(
      {
        beforeFatalExit = [] {
          bool said = false;
          for (const std::string& l : capture->lines())
            said = said || l == "ERROR: level not loaded properly. exiting :(";
          std::fputs(said ? "said" : "silent", stderr);
        };
        levelDesigner.loadLevel(false, {});
      },
      ::testing::ExitedWithCode(kFatalErrorStatus), "^said$");
}

TEST_F(LevelLoading, LevelZeroWithoutADirectStartIsTheTutorial) {
  freshSession();
  currentLevel.levelNumber = 0;
  directStartFlag = false;
  levelDesigner.pendingPiece = 0;
  levelDesigner.chooseStartStage();
  EXPECT_EQ(levelDesigner.pendingPiece, 114);
  EXPECT_EQ(currentLevel.themeNumber, 14);
  fetchOnlineChunks();
  levelDesigner.loadLevel(false, {});
  ASSERT_TRUE(levelRoomState.firstRoom);
  EXPECT_EQ(levelRoomState.firstRoom->layout->fileName(), "tmx/" + themeFolder(14) + "std/start.zrlv");
  EXPECT_EQ(levelDesigner.pendingPiece, 0);
  EXPECT_EQ(zarn::testing::assertionFaults(f.log), 0);
}

// The tutorial shows a new player its hints where they meet what the hints
// are for, left to right: left and right beside the start, a jump before the
// low wall of each room of the first phase and before the ledges of the
// second, and the marker over the first stage selector at the end. Every
// button hint has a pop-up panel behind it; the marker has none.
TEST_F(LevelLoading, TheTutorialShowsItsHintsInTheOrderAPlayerMeetsThem) {
  const platform_testing::Restore<std::int64_t, int, int, int, bool> kept{
      runCourse.runSeed, currentLevel.levelNumber, currentLevel.themeNumber, levelValues.levelKind,
      directStartFlag};
  for (const std::int64_t seed : {1, 7, 58}) {
    SCOPED_TRACE(seed);
    freshSession();
    runCourse.runSeed = seed;
    currentLevel.levelNumber = 0;
    directStartFlag = false;
    levelDesigner.pendingPiece = 0;
    levelDesigner.chooseStartStage();
    levelDesigner.reseed(true);
    fetchOnlineChunks();
    levelDesigner.loadLevel(false, {});
    ASSERT_EQ(currentLevel.themeNumber, 14);
    std::vector<std::pair<float, int>> hints;
    std::vector<b2Vec2> panels, buttons;
    for (sObj* o : worldLists.machines) {
      const auto* p = dynamic_cast<const TutorialPrompt*>(o);
      if (!p) continue;
      if (p->popupMode) {
        panels.push_back(p->getPosition());
        continue;
      }
      hints.emplace_back(p->getPosition().x, p->action);
      if (!p->plusMode) buttons.push_back(p->getPosition());
    }
    std::sort(hints.begin(), hints.end());
    std::vector<int> order;
    for (const auto& h : hints) order.push_back(h.second);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 5, 5, 5, 10}));  // the actions of messages 1, 2, 5, 5, 5, 9
    // A panel is six units wide and three high, its middle at the buttons'.
    EXPECT_EQ(panels.size(), 4u);
    for (const b2Vec2& b : buttons)
      EXPECT_TRUE(std::any_of(
          panels.begin(), panels.end(),
          [&](const b2Vec2& c) { return std::abs(c.x - b.x) <= 2 && std::abs(c.y - b.y) <= 0.5f; }))
          << b.x << ", " << b.y;
  }
}

TEST_F(LevelLoading, ThePlayersGoToTheTestStartTheLevelStartOrStayWhereTheyAre) {
  const zarn::testing::StartingPlayer starting;
  sPlayer* const player = starting.player;
  const std::string head =
      R"([{"chunk-width": 2, "chunk-height": 1, "xEnter": 0, "yEnter": 0, "xExit": 1, "yExit": 0})";
  struct Case {
    const char* name;
    bool testRun;
    const char* object;  // the chunk's one object, if any
    int expected;  // 0 where it was, 1 at the room's start, 2 at the level start, 3 at the test room's start
  };
  const Case cases[] = {
      {"no start, no test run", false, nullptr, 0},
      {"no start in a test run", true, nullptr, 1},
      {"a player spawn", true, R"({"cat": "o", "id": "PLAYERSPAWN", "x": 320, "y": 320})", 2},
      {"a start teleporter", true,
       R"({"cat": "o", "id": "BONUSTELEPORTER", "x": 160, "y": 320, "type": 1, "width": 3})", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshSession();
    f.folder.write("tmx/test/start.zrlv", head + (c.object ? std::string(", ") + c.object : "") + "]");
    player->setPositionXY(7, 3);
    menuFlags.editorTestRun = c.testRun;
    currentLevel.levelNumber = 1;
    currentLevel.themeNumber = levelValues.levelKind = 5;
    levelDesigner.forcedPiece = 3;
    levelDesigner.loadLevel(false, "tmx/test/start.zrlv");
    ASSERT_TRUE(levelRoomState.currentRoom);
    ASSERT_EQ(levelRoomState.currentRoom->chunkName, "tmx/test/start.zrlv");
    const b2Vec2 at = player->getPosition();
    switch (c.expected) {
      case 0: EXPECT_EQ(at, b2Vec2(7, 3)); break;
      case 1:  // over the floor under the editor's start area, not inside it
        EXPECT_EQ(at, b2Vec2(1, 14));
        EXPECT_EQ(at,
                  b2Vec2(levelRoomState.currentRoom->startPoint.x, levelRoomState.currentRoom->startPoint.y));
        break;
      case 2:
        EXPECT_TRUE(levelLoad.explicitStart);
        EXPECT_NE(levelLoad.startX, 0);
        EXPECT_EQ(at, b2Vec2(levelLoad.startX + 1, levelLoad.startY));
        break;
      case 3:
        EXPECT_FALSE(levelLoad.explicitStart);
        EXPECT_NE(levelRoomState.testRoomStart.x, 0);
        EXPECT_EQ(at, b2Vec2(levelRoomState.testRoomStart.x + 1, levelRoomState.testRoomStart.y));
        EXPECT_EQ(levelLoad.startX, levelRoomState.testRoomStart.x);
        break;
    }
  }
}

// A test run whose rooms give no start point (no room was built, or the
// first room has none) still puts its players in the level, at (1, 12),
// rather than leaving them where the last level had them.
TEST_F(LevelLoading, ATestRunWithoutAStartPointStartsThePlayersAtOneTwelve) {
  const zarn::testing::StartingPlayer starting;
  sPlayer* const player = starting.player;
  freshSession();
  f.folder.write(
      "tmx/test/start.zrlv",
      R"([{"chunk-width": 2, "chunk-height": 1, "xEnter": 0, "yEnter": 0, "xExit": 1, "yExit": 0}])");
  menuFlags.editorTestRun = true;
  currentLevel.levelNumber = 1;
  currentLevel.themeNumber = levelValues.levelKind = 5;
  levelDesigner.forcedPiece = 3;
  levelDesigner.loadLevel(false, "tmx/test/start.zrlv");
  ASSERT_TRUE(levelRoomState.firstRoom);
  Room* const built = levelRoomState.firstRoom;
  const struct Case {
    const char* name;
    Room* first;
  } cases[] = {{"no first room", nullptr}, {"a first room without a start point", built}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform_testing::Restore<Room*, TilePoint, TilePoint, bool> keep{
        levelRoomState.firstRoom, built->startPoint, levelRoomState.testRoomStart, levelLoad.explicitStart};
    levelRoomState.firstRoom = c.first;
    built->startPoint = levelRoomState.testRoomStart = {0, 0};
    levelLoad.explicitStart = false;
    playerStart.playerStartSet = false;
    player->setPositionXY(7, 3);
    placePlayers();
    EXPECT_TRUE(playerStart.playerStartSet);
    EXPECT_EQ(playerStart.playerStartPoint, b2Vec2(1, 12));
    EXPECT_EQ(player->getPosition(), b2Vec2(1, 12));
  }
}

// The stand-in phases that bend the chain: transitions split the zones, the
// clock tower stands on the climb before it, the open transition drops below
// its room, and a challenge phase is kept or skipped at random.
TEST_F(LevelLoading, TransitionsTowersAndChallengesShapeWholeLevels) {
  // A room's phase name holds the theme's folder twice; the rules look for the phase in it.
  const auto roomOf = [](const std::string& folder) -> const Room* {
    for (const RoomCell& c : roomGrid)
      if (c.room->phaseName.ends_with("/" + folder)) return c.room;
    return nullptr;
  };
  const auto hasZone = [](const std::string& name) {
    return std::any_of(
        levelRoomState.phaseZones.begin(), levelRoomState.phaseZones.end(),
        [&](const PhaseZone& z) { return z.name == name && z.minX < z.maxX && z.minY < z.maxY; });
  };
  int challengesKept = 0, challengesSkipped = 0;
  for (const std::int64_t seed : {11, 12, 13, 14, 15, 16}) {
    SCOPED_TRACE(seed);
    for (const int theme : {1, 5, 6, 10, 11}) {
      SCOPED_TRACE(theme);
      freshSession();
      const auto grid = generate(theme, seed);
      expectNoOverlap(grid);
      EXPECT_EQ(zarn::testing::assertionFaults(f.log), 0);
      if (theme == 1 || theme == 5) {
        EXPECT_TRUE(hasZone(theme == 1 ? "bt/a5_transition" : "vadudivi/a4_peaceful"));
      }
      if (theme == 11) {
        const Room* tower = roomOf("vazazidor/A5_towerl");
        ASSERT_TRUE(tower && tower->parent);
        EXPECT_EQ(tower->column, tower->parent->column);
        EXPECT_GT(tower->row, tower->parent->row);
        // The left tower starts 12 in from its entry column and leaves at its top right.
        EXPECT_TRUE(levelRoomState.towerFlag);
        EXPECT_EQ(tower->startPoint, (TilePoint{static_cast<float>(tower->column * 30 + 12),
                                                static_cast<float>(tower->row * 24 + 2)}));
        EXPECT_EQ(tower->exitPoint(), (TilePoint{static_cast<float>((tower->column + tower->width) * 30 - 12),
                                                 static_cast<float>((tower->row + tower->height) * 24)}));
      }
      if (theme == 10) {
        const Room* drop = roomOf("zezeziduz/A12_open_transition");
        ASSERT_TRUE(drop && drop->parent);
        const Room& above = *drop->parent;
        EXPECT_EQ(drop->column, above.column + above.layout->properties.xExit);
        EXPECT_LT(drop->row, above.row);
        EXPECT_TRUE(hasZone("zezeziduz/a12_open_transition"));
        // The room after the drop starts on its last column, a row below.
        for (const RoomCell& c : roomGrid)
          if (c.room->parent == drop && c.room->kind != 11) {
            EXPECT_EQ(askedCell(*c.room),
                      std::make_pair(askedCell(*drop).first + drop->width - 1, askedCell(*drop).second - 1));
          }
      }
      if (theme == 6) {
        const Room* challenge = roomOf("revuraza/A6_challenge");
        (challenge ? challengesKept : challengesSkipped)++;
        if (challenge) {
          ASSERT_TRUE(challenge->parent);
          EXPECT_EQ(askedCell(*challenge).first,
                    askedCell(*challenge->parent).first + challenge->parent->layout->properties.xExit);
        }
      }
    }
  }
  EXPECT_GT(challengesKept, 0);
  EXPECT_GT(challengesSkipped, 0);
}
