#include "editor/tutorial/obj_tutorial.h"

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_start.h"
#include "editor/catalogue/themes.h"
#include "editor/menus/obj_main_menu.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/runtime.h"

namespace morvick {

void startTutorial() {
  tutorial = true;
  selectedTheme = 1;
  selectedPhase = 0;
  gm::room_goto(2);
  if (gm::stackFromHandle(menuPhaseStack)) gm::ds_stack_clear(menuPhaseStack);
}

void linkTutorialToBuilder() {
  BuilderLinks& l = builderLinks;
  l.createTutorial = [](double depth) { gm::instance_create_depth<objTutorial>(0, 0, depth); };
  l.startTutorial = startTutorial;
  l.tutorialExists = [] { return gm::instance_exists<objTutorial>(); };
  l.tutorialClickedPlayChunk = [] {
    gm::with<objTutorial>([](objTutorial& t) { t.clickedPlayChunk = true; });
  };
  l.tutorialClickedSaveChunk = [] {
    gm::with<objTutorial>([](objTutorial& t) { t.clickedSaveChunk = true; });
  };
  l.tutorialCountAsset = [] { gm::with<objTutorial>([](objTutorial& t) { t.assetCount += 1; }); };
  l.tutorialUncountAsset = [] { gm::with<objTutorial>([](objTutorial& t) { t.assetCount -= 1; }); };
  l.tutorialCountTiles = [](double change) {
    gm::with<objTutorial>([&](objTutorial& t) { t.tileCount += change; });
  };
  l.tutorialRegisterLastAsset = [](double id) {
    gm::with<objTutorial>([id](objTutorial& t) { t.lastAssetID = id; });
  };
  l.tutorialPlaySuccessful = [](bool successful) {
    gm::with<objTutorial>([successful](objTutorial& t) { t.playSuccessful = successful; });
  };
}

}  // namespace morvick
