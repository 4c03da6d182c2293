// Every stage a stage selector offers at a level's end leads to a level of
// that stage's theme, built from the installed level pieces: the run is
// played through its levels as the run flow loads them, and at each level
// every open selector is followed once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/stage_records.h"
#include "game/core/text_tables.h"
#include "game/level/level_services.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/test_support.h"
#include "game/objects/machine.h"
#include "game/objects/object_prompt.h"
#include "game/run/run_values.h"
#include "platform/testing/restore.h"

namespace {

// The open stage selectors of the loaded level, by the choice each leads to.
std::vector<int> offeredChoices() {
  std::set<int> choices;
  for (const RoomCell& c : roomGrid)
    for (const auto& list : c.room->objects)
      for (const sObj* o : list)
        if (const auto* m = dynamic_cast<const Machine*>(o); m && m->machineKind == kMachineStageSelector)
          choices.insert(m->stageCount());
  return {choices.begin(), choices.end()};
}

// The open stage selectors of the loaded level.
std::vector<Machine*> stageSelectors() {
  std::vector<Machine*> out;
  for (const RoomCell& c : roomGrid)
    for (const auto& list : c.room->objects)
      for (sObj* o : list)
        if (auto* m = dynamic_cast<Machine*>(o); m && m->machineKind == kMachineStageSelector)
          out.push_back(m);
  return out;
}

// The text a machine's label prompt draws, the last time one was drawn.
struct DrawnLabel : ObjectPrompt {
  explicit DrawnLabel(const std::u16string* t) : text(t) {}
  void draw(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float, float) override {
    drawnText = *text;
  }
  const std::u16string* text;
  static inline std::u16string drawnText;
};

// The rooms that are not of the theme or draw no tiles of their own.
std::string roomsWithoutWorld(int theme) {
  std::ostringstream out;
  for (const RoomCell& c : roomGrid) {
    const Room& r = *c.room;
    int vertices = 0;
    for (const int n : r.geometry.vertexCounts) vertices += n;
    if (r.theme != theme || vertices == 0)
      out << "piece " << r.chunkId << " at " << c.column << "," << c.row << " theme " << r.theme << " with "
          << vertices << " tile vertices; ";
  }
  return out.str();
}

class NextStages : public ::testing::Test {
 protected:
  // The next level of the run, loaded as the run flow loads it after a
  // level's end.
  void loadLevel(int number) {
    clearLevelWorld(0);
    levelPlan.runPieces.clear();
    usedChunks.clear();
    currentLevel.levelNumber = number;
    levelDesigner.forcedPiece = 0;
    levelDesigner.reseed(true);
    levelDesigner.chooseStartStage();
    fetchOnlineChunks();
    levelDesigner.loadLevel(false, {});
  }

  zarn::testing::FirstLevels levels;
  platform_testing::Restore<bool, int> kept_{directStartFlag, levelPlan.pickedChoice};
  platform_testing::Restore<std::map<int, std::int16_t>> uses_{stageUses};
};

TEST_F(NextStages, EverySelectorOfARunLeadsToALevelOfItsOwnStage) {
  for (const std::int64_t seed : {3, 58, 4711}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    // A fresh run after the hub, which read the level pieces: no stage
    // played yet, no choice offered.
    rebuildChunkCatalogue();
    directStartFlag = true;
    stageUses.clear();
    for (auto& r : runStages.stageRecords) r = {};
    options.stageOverride = false;
    runCourse.runSeed = seed;
    levelPlan.pickedChoice = 1;
    loadLevel(1);
    for (int number = 1; number < 8; ++number) {
      SCOPED_TRACE(::testing::Message()
                   << "after level " << number << " of stage " << runStages.stageRecords[0].stageId);
      const std::vector<int> choices = offeredChoices();
      ASSERT_FALSE(choices.empty()) << "no way on";
      StageRecord offered[4];
      std::copy(std::begin(runStages.stageRecords), std::end(runStages.stageRecords), offered);
      const auto usesThen = stageUses;
      std::set<int> stages;
      for (const int choice : choices) {
        SCOPED_TRACE(::testing::Message() << "selector " << choice);
        std::copy(std::begin(offered), std::end(offered), std::begin(runStages.stageRecords));
        stageUses = usesThen;
        levelPlan.pickedChoice = choice;
        loadLevel(number + 1);
        const std::int32_t stage = runStages.stageRecords[0].stageId;
        stages.insert(stage);
        EXPECT_EQ(stage, offered[choice].stageId);
        const int theme = stageLevelKind(stage);
        EXPECT_NE(theme, 0) << "stage " << stage;
        EXPECT_EQ(currentLevel.themeNumber, theme);
        EXPECT_EQ(roomsWithoutWorld(theme), "");
        EXPECT_FALSE(levels.level.log.contains("ERROR: generateTileData called before readTileData"));
        levels.level.log.clear();
      }
      // The selectors offer stages of their own.
      EXPECT_EQ(stages.size(), choices.size());
      // The run goes on through the first selector.
      std::copy(std::begin(offered), std::end(offered), std::begin(runStages.stageRecords));
      stageUses = usesThen;
      levelPlan.pickedChoice = choices.front();
      loadLevel(number + 1);
    }
  }
}

// A player at a selector reads the name of the stage it leads to, as the
// installed texts give it; a choice without a stage keeps "Next level".
TEST_F(NextStages, EachSelectorIsLabelledWithTheNameOfItsStage) {
  const platform_testing::Restore<TextTable> texts{textTable};
  std::ifstream file(std::filesystem::path(ZARN_GAME_DIR) / "data/txt.bin", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  ASSERT_FALSE(bytes.empty());
  registerTextKeys();
  parseTextTable(bytes, 0, textTable);
  commitTextTables();
  const platform_testing::Restore<decltype(makeObjectPrompt)> hook{makeObjectPrompt};
  makeObjectPrompt = [](float, bool, const std::u16string* text, float,
                        float) -> std::unique_ptr<ObjectPrompt> {
    return std::make_unique<DrawnLabel>(text);
  };
  const std::map<int, std::u16string> names = {{12, u"Zozazar Ozerev"}, {13, u"Vadudivi"},
                                               {14, u"Zezeziduz"},      {15, u"Vazazidor"},
                                               {16, u"Revuraza"},       {17, u"Rovarorev"}};
  directStartFlag = true;
  stageUses.clear();
  for (auto& r : runStages.stageRecords) r = {};
  options.stageOverride = false;
  runCourse.runSeed = 58;
  rebuildChunkCatalogue();
  levelPlan.pickedChoice = 1;
  for (int number = 1; number <= 8; ++number) {
    SCOPED_TRACE(::testing::Message() << "level " << number);
    loadLevel(number);
    const std::vector<Machine*> selectors = stageSelectors();
    ASSERT_FALSE(selectors.empty());
    std::set<std::u16string> shown;
    for (Machine* m : selectors) {
      const int stage = runStages.stageRecords[m->stageCount()].stageId;
      SCOPED_TRACE(::testing::Message() << "selector " << m->stageCount() << " to stage " << stage);
      DrawnLabel::drawnText.clear();
      m->playerAt = 0;  // a player stands at it
      m->drawOffer();
      const auto name = names.find(stage);
      EXPECT_EQ(DrawnLabel::drawnText, name != names.end() ? name->second : u"Next level");
      shown.insert(DrawnLabel::drawnText);
    }
    EXPECT_EQ(shown.size(), selectors.size());
  }
}

}  // namespace
