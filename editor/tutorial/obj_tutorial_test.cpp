#include "editor/tutorial/obj_tutorial.h"

#include <gtest/gtest.h>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"

namespace morvick {
namespace {

class TutorialLink : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    linkTutorialToBuilder();
  }
  void TearDown() override {
    builderLinks = BuilderLinks{};
    tutorial = false;
    BuilderFixture::TearDown();
  }
};

TEST_F(TutorialLink, TheBuilderTellsTheTutorialWhatTheUserDid) {
  tutorial = true;
  enterBuilder();
  objTutorial* t = gm::instance_find<objTutorial>(0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->depth, builder_->depth - 10);
  EXPECT_FALSE(canUseEditor);
  // Refused or not, the attempts are told.
  builderAttemptPlay();
  builderAttemptSave();
  EXPECT_TRUE(t->clickedPlayChunk);
  EXPECT_TRUE(t->clickedSaveChunk);
  // A message box closing leaves the input to the tutorial.
  destroyMessage();
  EXPECT_FALSE(canUseEditor);
  EXPECT_TRUE(canUseAssetMenu);
  // Placed assets are counted and the last one kept, as the gates say.
  double last = -4;
  gm::with(*builder_, [&](gm::Instance&) {
    builderPlaceAsset(0, 0, -1, -1);
    builder_->tutorialCountAssets = true;
    builderPlaceAsset(16, 0, -1, -1);
    builder_->tutorialRegisterLastAsset = true;
    last = builderPlaceAsset(32, 0, -1, -1);
  });
  EXPECT_EQ(t->assetCount, 2);
  EXPECT_EQ(t->lastAssetID, last);
}

TEST_F(TutorialLink, StartingTheTutorialRestartsTheBuilderInItsThemeAndPhase) {
  gm::Runner& runner = enterBuilder();
  selectedTheme = 3;
  startTutorial();
  runner.step();
  EXPECT_TRUE(tutorial);
  EXPECT_EQ(gm::instance_number<objTutorial>(), 1);
  EXPECT_EQ(selectedTheme, 1);
  EXPECT_EQ(selectedPhase, 0);
}

}  // namespace
}  // namespace morvick
