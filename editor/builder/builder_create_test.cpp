// The builder object's create and clean-up events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/undo.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

// The log the stubbed links write to, in call order. It sits at namespace scope so that
// captureless lambdas can reach it.
std::vector<std::string> calls;

// Replaces the builder's outgoing links with stubs that log, while the message box and the
// settings file stay real.
class BuilderCreate : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    calls.clear();
    // The two flags are logged as adjacent digits, so "11" at the end means close and offer were
    // both true.
    builderLinks.loadLevel = [](const std::string& path, bool close, bool offer) {
      calls.push_back(std::string("loadLevel ") + path + (close ? " 1" : " 0") + (offer ? "1" : "0"));
      return true;
    };
    builderLinks.askLoadBackup = [](const std::string& name) { calls.push_back("askLoadBackup " + name); };
    builderLinks.startTutorial = [] { calls.emplace_back("startTutorial"); };
    builderLinks.createTutorial = [](double depth) {
      calls.push_back("createTutorial " + gm::string(depth));
    };
  }
  // These globals outlive a test. A firstTimeEditor left true, for example, would open the
  // tutorial offer in the next test that enters the builder.
  void TearDown() override {
    builderLinks = BuilderLinks{};
    builderSession.chunkToLoad = -4;
    chunkHeader.levelName.clear();
    builderSession.tutorial = false;
    editorSettings.firstTimeEditor = false;
    BuilderFixture::TearDown();
  }
  // A missing key reads as 1, the same as an offer not yet answered.
  static double storedFirstTimeEditor() {
    gm::ini_open("settings/Checks.ini");
    const double v = gm::ini_read_real("Checks", "FirstTimeEditor", 1);
    gm::ini_close();
    return v;
  }
  static const objMessageBox* box() { return gm::instance_find<objMessageBox>(0); }
};

TEST_F(BuilderCreate, AChunkToLoadIsLoadedOnceElseTheBackupIsOffered) {
  builderSession.chunkToLoad = "levelpieces/Cave.zrlv";
  // Differs from the chunk's path, so the log tells the two routes apart. The loadLevel stub
  // leaves the name alone, which is why the second entry offers "Other".
  chunkHeader.levelName = "Other";
  gm::Runner& runner = enterBuilder();
  EXPECT_EQ(calls, std::vector<std::string>{"loadLevel levelpieces/Cave.zrlv 11"});
  EXPECT_EQ(builderSession.chunkToLoad, gm::Value(-4));
  EXPECT_EQ(box(), nullptr);
  // Entering again loads nothing: the backup of the current name is offered instead.
  calls.clear();
  // The room change happens during the following step; going to the same room again reruns the
  // builder's create event.
  gm::room_goto(2);
  runner.step();
  EXPECT_EQ(calls, std::vector<std::string>{"askLoadBackup Other"});
}

TEST_F(BuilderCreate, TheFirstStartOffersTheTutorialOnce) {
  editorSettings.firstTimeEditor = true;
  gm::Runner& runner = enterBuilder();
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->messageType, 2);
  EXPECT_EQ(box()->message, "??startTutorial");
  // The flag in memory drops as soon as the offer is shown, but the stored one stays 1 until an
  // answer, so re-entering the room doesn't ask twice.
  EXPECT_FALSE(editorSettings.firstTimeEditor);
  EXPECT_EQ(storedFirstTimeEditor(), 1);  // unanswered: the next program start offers it again
  EXPECT_FALSE(builderSession.canUseEditor);
  // "No" stores the answer and starts nothing.
  gm::Value no = box()->noScript;
  // Calling the script directly skips the button handling, so the box stays up until
  // destroyMessage. The one logged call comes from entering the room, not from "no".
  no();
  EXPECT_EQ(storedFirstTimeEditor(), 0);
  EXPECT_EQ(calls, std::vector<std::string>{"askLoadBackup "});
  // The next entry offers nothing; "yes" of an offer starts the tutorial.
  destroyMessage();
  gm::room_goto(2);
  runner.step();
  EXPECT_EQ(box(), nullptr);
  editorSettings.firstTimeEditor = true;
  gm::room_goto(2);
  runner.step();
  ASSERT_NE(box(), nullptr);
  gm::Value yes = box()->script;
  yes();
  EXPECT_EQ(calls.back(), "startTutorial");
}

TEST_F(BuilderCreate, TheOfferIsAnsweredByItsButtons) {
  gm::Runner& runner = enterBuilder();
  struct Case {
    const char* answer;
    std::size_t button;
    bool startsTutorial;
  };
  for (const Case& c : {Case{"yes", 0, true}, Case{"no", 1, false}}) {
    SCOPED_TRACE(c.answer);
    // The previous case's answer stored 0, so the file is set back to 1; otherwise the check for 0
    // after the second click would prove nothing.
    gm::ini_open("settings/Checks.ini");
    gm::ini_write_real("Checks", "FirstTimeEditor", 1);
    gm::ini_close();
    editorSettings.firstTimeEditor = true;
    gm::room_goto(2);
    runner.step();
    ASSERT_NE(box(), nullptr);
    // Zoom 1: window pixels are room pixels less the view's corner.
    builderView.builderViewZoom = 1;
    initCamera(1280, 720, false);
    runner.step(40);  // laid out, then slid up to the middle of the view
    ASSERT_NE(box(), nullptr);
    // Half of the 720 pixel window height: the slide has ended and the button positions are final.
    ASSERT_EQ(box()->messageY, 360);
    const std::vector<double> lefts = box()->buttonLefts();
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_LT(lefts[0], lefts[1]);  // "yes" on the left
    EXPECT_FALSE(builderSession.canUseEditor);
    // Drops the backup offer logged on entry, so that only the effect of the answer remains.
    calls.clear();
    // Button positions are in room pixels and the mouse takes window pixels, hence the
    // subtraction; the 30 and 12 move the pointer from the button's corner to its inside.
    runner.mouseMove(lefts[c.button] + 30 - builderView.viewX, box()->buttonTop() + 12 - builderView.viewY);
    runner.step();
    EXPECT_NE(box(), nullptr);  // hovering answers nothing
    runner.mouseDown(gm::mb_left);
    runner.step();
    runner.mouseUp(gm::mb_left);
    runner.step();
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(builderSession.canUseEditor);
    EXPECT_EQ(storedFirstTimeEditor(), 0);
    EXPECT_EQ(calls,
              c.startsTutorial ? std::vector<std::string>{"startTutorial"} : std::vector<std::string>{});
  }
}

// The box holds the builder's input: the click that answers it places nothing
// under it, and the same click once the box is gone places the asset there.
TEST_F(BuilderCreate, TheClickThatAnswersTheOfferPlacesNothingUnderIt) {
  gm::Runner& runner = enterBuilder();
  gm::ini_open("settings/Checks.ini");
  gm::ini_write_real("Checks", "FirstTimeEditor", 1);
  gm::ini_close();
  editorSettings.firstTimeEditor = true;
  gm::room_goto(2);
  runner.step();
  ASSERT_NE(box(), nullptr);
  builderView.builderViewZoom = 1;
  initCamera(1280, 720, false);
  // An asset has to be selected, or a click would place nothing anyway and the count of 0 would
  // not show that the box held the input.
  testsupport::TestRecord record(2, 921, {});
  record.select();
  runner.step(40);
  ASSERT_EQ(box()->messageY, 360);
  const auto placed = [] { return gm::instance_number(objBuilderPlacedObject::index()); };
  // Hovers for a step before pressing, then runs three steps after the release, so that a late
  // placement would still be counted.
  const auto click = [&](double x, double y) {
    runner.mouseMove(x - builderView.viewX, y - builderView.viewY);
    runner.step();
    runner.mouseDown(gm::mb_left);
    runner.step();
    runner.mouseUp(gm::mb_left);
    runner.step(3);
  };
  // Taken before the click, because the box is gone afterwards. Index 1 is "no", which starts no
  // tutorial.
  const double x = box()->buttonLefts().at(1) + 30, y = box()->buttonTop() + 12;
  ASSERT_GT(x, getChunkLeft());  // the chunk lies under the box
  ASSERT_GT(y, getChunkTop());
  click(x, y);
  ASSERT_EQ(box(), nullptr);
  EXPECT_EQ(placed(), 0);
  // The control: the same spot accepts the asset once the box is gone, so the earlier 0 was the
  // box's doing.
  click(x, y);
  EXPECT_EQ(placed(), 1);
}

// With the tutorial already requested there is nothing to ask: the answer is stored at once and no
// box opens. The tutorial gets a depth 10 below the builder's, which GameMaker draws in front of
// it.
TEST_F(BuilderCreate, TheTutorialsOwnStartStoresTheAnswerAndMakesTheTutorial) {
  editorSettings.firstTimeEditor = true;
  builderSession.tutorial = true;
  enterBuilder();
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(storedFirstTimeEditor(), 0);
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_EQ(calls.back(), "createTutorial " + gm::string(builder_->depth - 10));
}

TEST_F(BuilderCreate, TheDefaultsAndTheStructuresOfTheRoom) {
  gm::Runner& runner = enterBuilder();
  // Set after the runner has started and followed by a second entry, so that the create event has
  // a typed string to copy.
  gm::keyboard_string = "typed";  // the runner's start clears it
  gm::room_goto(2);
  runner.step();
  const objBuilderGlobal& b = *builder();
  EXPECT_EQ(b.assetIconHeight, 48);
  EXPECT_EQ(b.barSpaceBetweenIcons, 68);
  EXPECT_EQ(b.prevCategorySelection, assetCatalogue.selectedCategory);
  EXPECT_EQ(b.prevKeyboardString, "typed");
  EXPECT_EQ(b.selectedObjectID, -4);
  EXPECT_EQ(b.prevSelectedObjectID, -4);
  EXPECT_EQ(b.multiSelectBorderLeft, 1000000);
  EXPECT_EQ(b.multiSelectBorderBottom, -1000000);
  EXPECT_EQ(b.selectedAssetTop, -2000);
  EXPECT_EQ(b.altDefault, gm::Value(-4));
  EXPECT_EQ(b.distanceDefault, gm::Value(-4));
  EXPECT_FALSE(b.transitionedMedley);
  // The clock has moved on since the create event, hence the 100 ms of slack.
  EXPECT_NEAR(b.backupStartTime, gm::current_time(), 100);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(b.prevBrushBorders.at(i), gm::Value(-1000));
  // The handles are copied out because b refers to the builder instance, which doesn't outlive the
  // room. Two of them belong to builderSession, yet they have to be freed with the rest.
  const std::vector<double> lists = {b.multiSelectAssetList,   b.multiSelectAssetOrigCoords,
                                     b.undoPlacedAssetsList,   b.undoDeletedAssetsList,
                                     builderSession.undoStack, builderSession.copiedAssetList};
  for (double l : lists) EXPECT_TRUE(gm::listFromHandle(l) && gm::ds_list_empty(l));
  const double queue = b.positionsToAutotileQueue;
  EXPECT_TRUE(gm::queueFromHandle(queue));
  // Leaving the room frees them: no undo history or copy buffer survives.
  gm::room_goto(1);
  runner.step();
  for (double l : lists) EXPECT_EQ(gm::listFromHandle(l), nullptr);
  EXPECT_EQ(gm::queueFromHandle(queue), nullptr);
  // Global input state, emptied so that the typed text doesn't reach later tests.
  gm::keyboard_string.clear();
}

}  // namespace
}  // namespace morvick
