// The play-fail, play and save tasks over the builder's real play and save:
// the refused first attempt, the play-test through the game's answer file
// and its two outcomes, and the save that writes the chunk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/chunk_resize.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/library/chunk_library.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps_test_support.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {
namespace fs = std::filesystem;

// The tasks' indexes in the list.
constexpr double kPlayFail = 73, kPlay = 83, kSave = 89;

class TutorialPlaySteps : public testsupport::TutorialStepsFixture {
 protected:
  void TearDown() override {
    chunkHeader.levelName.clear();
    TutorialStepsFixture::TearDown();
  }
  // The builder room with the script, a 2 x 2 chunk of the given name whose
  // floor cells under the start and end hold tiles: the builder would play it.
  objTutorial& enter(const std::string& name) {
    objTutorial& t = enterScript();
    linkChunkFilesToBuilder();
    linkLibraryToBuilder();
    builderSession.chunkThumbnailSize = gm::Value::array({53, 29});
    gm::with(*builder_, [&](gm::Instance&) {
      builder_->selectedChunkWidth = 2;
      builder_->selectedChunkHeight = 2;
      resizeChunk();
    });
    builderSession.startChunkHor = builderSession.startChunkVer = 0;
    builderSession.endChunkHor = 1;
    builderSession.endChunkVer = 0;
    for (double column : {0.0, 1.0, 58.0, 59.0})
      gm::with(*builder_, [&](gm::Instance&) {
        builderPlaceTile(column * assetCatalogue.tileWidth, 13 * assetCatalogue.tileHeight, 0, 20,
                         getAssetPropertiesMap(0, 20));
      });
    gm::with(*builder_, [&](gm::Instance&) { EXPECT_TRUE(checkStartEndPointPlacedTiles()); });
    chunkHeader.levelName = name;
    return t;
  }
  // Makes the task at that index current and runs its first frames.
  void start(objTutorial& t, double index) {
    forward(t, index - t.phase);
    frames(2);
  }
  static std::string shown() {
    std::string s;
    gm::with<objMessageBox>([&](objMessageBox& box) { s = box.message; });
    return s;
  }
  void click(void (*action)()) {
    gm::with(*builder_, [&](gm::Instance&) { action(); });
  }
  static void playClicked() { builderAttemptPlay(); }
  static void saveClicked() { builderAttemptSave(); }
  bool exists(const std::string& path) const { return fs::exists(data_ / path); }
  // Confirms the dialogs (a press shows the whole line, the next moves on)
  // until the step is current; the steps gone through, in order.
  std::vector<double> confirmUntil(objTutorial& t, double index) {
    std::vector<double> seen;
    for (int frame = 0; frame < 200 && t.phase != index; ++frame) {
      if (seen.empty() || seen.back() != t.phase) seen.push_back(t.phase);
      runner_->keyPress(gm::vk_enter);
      frames();
    }
    seen.push_back(t.phase);
    return seen;
  }
};

TEST_F(TutorialPlaySteps, EveryFirstPlayIsRefusedAndTheTaskEndsOnTheFirstFrameWithoutTheMessage) {
  for (const std::string name : {"Ready", ""}) {
    SCOPED_TRACE("name \"" + name + "\"");
    objTutorial& t = enter(name);
    // An attempt before the task does not count: the play button clicked on
    // the line before, with the builder letting it through and refusing it.
    start(t, kPlayFail - 1);
    builder_->hideBuilderBar = false;
    builder_->tutorialCanPlayChunk = builder_->tutorialForcePlayChunkFail = true;
    clickAt(48, 612);  // the bar's play button at 1280 x 720
    ASSERT_TRUE(t.clickedPlayChunk);
    ASSERT_NE(shown(), "");
    destroyMessage();
    frames();
    ASSERT_EQ(t.phase, kPlayFail - 1);
    forward(t);
    frames(2);
    EXPECT_FALSE(t.clickedPlayChunk);
    EXPECT_TRUE(builder_->tutorialCanPlayChunk);
    EXPECT_TRUE(builder_->tutorialForcePlayChunkFail);
    EXPECT_FALSE(builder_->hideBuilderBar);
    EXPECT_FALSE(done(t, kPlayFail));
    EXPECT_TRUE(arrow(t, kPlayFail));
    click(playClicked);
    EXPECT_EQ(shown(), name.empty() ? "??enterNameBeforePlaying" : "??tilesInGreenArea");
    EXPECT_TRUE(t.clickedPlayChunk);
    // Nothing is saved and the game is not asked, however long the box stays.
    frames(60);
    EXPECT_EQ(t.phase, kPlayFail);
    EXPECT_FALSE(done(t, kPlayFail));
    EXPECT_FALSE(arrow(t, kPlayFail));
    EXPECT_FALSE(exists("levelpieces/Ready.zrlv"));
    EXPECT_FALSE(exists("communication/ed_play.comm"));
    // A second attempt gets the same answer.
    click(playClicked);
    EXPECT_EQ(shown(), name.empty() ? "??enterNameBeforePlaying" : "??tilesInGreenArea");
    destroyMessage();
    frames();
    EXPECT_EQ(t.phase, kPlayFail + 1);
    EXPECT_FALSE(t.completedTask);  // no checkmark
    EXPECT_FALSE(builder_->tutorialCanPlayChunk);
    EXPECT_FALSE(builder_->tutorialForcePlayChunkFail);
    EXPECT_FALSE(builder_->hideBuilderBar);
    EXPECT_FALSE(exists("levelpieces/Ready.zrlv"));
  }
}

TEST_F(TutorialPlaySteps, AnotherMessageHoldsThePlayTasksBackAndHidesTheirArrows) {
  objTutorial& t = enter("Held");
  for (const double index : {kPlayFail, kPlay, kSave}) {
    SCOPED_TRACE(index);
    start(t, index);
    drawMessage(1, "Something else");
    EXPECT_FALSE(arrow(t, index));
    t.clickedPlayChunk = t.clickedSaveChunk = true;
    EXPECT_FALSE(done(t, index));
    destroyMessage();
    EXPECT_TRUE(done(t, index));
    EXPECT_FALSE(arrow(t, index));
    t.clickedPlayChunk = t.clickedSaveChunk = false;
    EXPECT_TRUE(arrow(t, index));
  }
}

TEST_F(TutorialPlaySteps, ThePlayTaskEndsOnceTheGamesAnswerIsDismissedAndBranchesOnIt) {
  struct Case {
    const char* what;
    const char* name;
    const char* answer;  // nullptr: the game never answers
    const char* message;
    std::vector<double> then;  // the steps after the task
  };
  const Case cases[] = {
      {"loaded", "Played", "loadsuccess", "??playSuccessful", {86}},
      {"file not found", "Played", "filenotfound", "??playFileNotFound", {84, 85, 86}},
      {"no answer", "Played", nullptr, "??cantCommunicate", {84, 85, 86}},
      {"refused for want of a name", "", nullptr, "??enterNameBeforePlaying", {84, 85, 86}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data_ / "levelpieces");
    fs::remove_all(data_ / "chunkthumbnails");
    objTutorial& t = enter(c.name);
    t.clickedPlayChunk = true;
    start(t, kPlay);
    EXPECT_FALSE(t.clickedPlayChunk);
    EXPECT_TRUE(builder_->tutorialCanPlayChunk);
    EXPECT_TRUE(arrow(t, kPlay));
    click(playClicked);
    EXPECT_TRUE(t.clickedPlayChunk);
    EXPECT_FALSE(arrow(t, kPlay));
    if (*c.name != '\0') {
      EXPECT_EQ(shown(), "??savingChunk");
      // The save comes 35 steps after the click; the task waits on.
      frames(34);
      EXPECT_FALSE(exists("levelpieces/Played.zrlv"));
      for (int frame = 0; frame < 3 && shown() != "??communicatingWithGame"; ++frame) frames();
      EXPECT_EQ(shown(), "??communicatingWithGame");
      EXPECT_TRUE(exists("levelpieces/Played.zrlv"));
      EXPECT_TRUE(exists("chunkthumbnails/Played.png"));
      EXPECT_EQ(slurp(data_ / "communication" / "ed_play.comm"), "levelpieces/Played.zrlv\r\nVADUDIVI");
      EXPECT_EQ(t.phase, kPlay);
      if (c.answer) put(data_ / "communication" / "game_playresponse.comm", c.answer);
      long waited = 0;
      for (; waited < 700 && shown() == "??communicatingWithGame"; ++waited) {
        frames();
        EXPECT_EQ(t.phase, kPlay);
      }
      // Without an answer the wait gives up after 600 steps.
      if (!c.answer) {
        EXPECT_NEAR(waited, 600, 2);
      }
    }
    EXPECT_EQ(shown(), c.message);
    EXPECT_EQ(t.playSuccessful, std::string(c.message) == "??playSuccessful");
    frames(5);
    EXPECT_EQ(t.phase, kPlay);
    destroyMessage();
    frames();
    EXPECT_FALSE(builder_->tutorialCanPlayChunk);
    EXPECT_FALSE(builder_->hideBuilderBar);
    EXPECT_FALSE(t.completedTask);
    std::vector<double> expected = c.then;
    EXPECT_EQ(confirmUntil(t, 86), expected);
    EXPECT_EQ(t.phases.at(kPlay).member("forwardPhases"), gm::Value(expected.size() == 1 ? 3 : 1));
  }
}

TEST_F(TutorialPlaySteps, TheSaveTaskEndsOnceTheSaveHasWrittenTheChunkAndClosedItsMessage) {
  objTutorial& t = enter("Saved");
  const double pointer = 88;
  forward(t, pointer - t.phase);
  frames(2);
  // The line before points at the save button the whole time, still shut.
  EXPECT_TRUE(arrow(t, pointer));
  EXPECT_FALSE(builder_->tutorialCanSaveChunk);
  t.clickedSaveChunk = true;
  forward(t);
  frames(2);
  EXPECT_EQ(t.phase, kSave);
  EXPECT_FALSE(t.clickedSaveChunk);
  EXPECT_TRUE(builder_->tutorialCanSaveChunk);
  EXPECT_TRUE(arrow(t, kSave));
  click(saveClicked);
  EXPECT_EQ(shown(), "??savingChunk");
  long waited = 0;
  for (; waited < 100 && t.phase == kSave; ++waited) {
    EXPECT_FALSE(arrow(t, kSave));
    frames();
  }
  EXPECT_GE(waited, 35);
  EXPECT_LE(waited, 37);
  EXPECT_EQ(t.phase, kSave + 1);
  EXPECT_TRUE(exists("levelpieces/Saved.zrlv"));
  EXPECT_TRUE(exists("chunkthumbnails/Saved.png"));
  EXPECT_FALSE(builder_->tutorialCanSaveChunk);
  EXPECT_FALSE(builder_->hideBuilderBar);
  EXPECT_FALSE(t.completedTask);
}

TEST_F(TutorialPlaySteps, ASaveRefusedForWantOfANameCountsOnceItsMessageIsDismissed) {
  objTutorial& t = enter("");
  start(t, kSave);
  click(saveClicked);
  EXPECT_EQ(shown(), "??enterNameBeforeSaving");
  frames(60);
  EXPECT_EQ(t.phase, kSave);
  destroyMessage();
  frames();
  EXPECT_EQ(t.phase, kSave + 1);
  EXPECT_FALSE(exists("levelpieces"));
}

}  // namespace
}  // namespace morvick
