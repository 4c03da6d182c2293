// The settings panel: opening it from the builder bar, then naming the chunk.
#include <memory>
#include <string>

#include "editor/catalogue/themes.h"
#include "editor/common/chunk_names.h"
#include "editor/tutorial/tutorial_shared.h"
#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"

namespace morvick::tutorial_steps {
namespace {

using tutorial_shared::atLeast;

constexpr double kNameFieldX = 395;

gm::Value pointing(gm::Value s, double x, double y) {
  setArrow(s, x, y, 180);
  setArrowAlways(s);
  return s;
}

// The chunk's name is given and no chunk file has it yet.
bool tutorialChunkNameFree() {
  // The tutorial later saves under this name: one an existing chunk has would
  // replace that chunk without a word.
  return gm::string_length(chunkHeader.levelName) > 0 &&
         !gm::file_exists(localChunkPath(chunkHeader.levelName));
}

// The task's test and its arrow both ask every frame, so the disk is asked
// once a frame per name.
class ChunkNameCheck {
 public:
  bool free() {
    const long frame = gm::engine::framesRun();
    if (frame != frame_ || chunkHeader.levelName != name_) {
      frame_ = frame;
      name_ = chunkHeader.levelName;
      free_ = tutorialChunkNameFree();
    }
    return free_;
  }

 private:
  long frame_ = -1;
  std::string name_;
  bool free_ = false;
};

}  // namespace

void addSettingsAndChunkNameSteps(Steps& out, const Layout& l) {
  const double loadY = l.barButtonArrowY(1, 5);
  const double settingsY = l.barButtonArrowY(2, 8);
  const double nameY = l.baseY() + 67 + 24;

  out.push_back(secondSpeaker("tutorialSettingsSharp1"));
  out.push_back(secondSpeaker("tutorialSettingsSharp2"));
  out.push_back(pointing(secondSpeaker("tutorialSettingsSharp3"), l.barWidth + 5, loadY));
  out.push_back(pointing(secondSpeaker("tutorialSettingsSharp4"), l.barWidth + 5, settingsY));

  gm::Value open = task("tutorialNarratorOpenSettings");
  setAction(open, "onStart", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.hideBuilderBar = false;
    b.tutorialCanOpenSettingsMenu = true;
    // The panel stays locked but for the controls later steps open one by one.
    b.tutorialCannotUseSettingsMenu = true;
  });
  setAction(open, "onEnd", [] { tutorialBuilder().tutorialCanOpenSettingsMenu = false; });
  // Done once the menu has slid fully open.
  setTest(open, "checkCompletion",
          [] { return atLeast(tutorialBuilder().barXOffset, gm::sprite_get_xoffset(1)); });
  open.setMember("endUponCompletion", true);
  setArrow(open, l.barWidth + 5, settingsY, 180);
  setTest(open, "arrowCondition", [] { return !tutorialBuilder().assetMenuOpen; });
  out.push_back(open);

  out.push_back(pointing(secondSpeaker("tutorialChunkNameSharp1"), kNameFieldX, nameY));

  gm::Value name = task("tutorialNarratorChunkName");
  setAction(name, "onStart", [] {
    objBuilderGlobal& b = tutorialBuilder();
    b.hideBuilderBar = false;
    b.tutorialCanNameChunk = true;
  });
  setAction(name, "onEnd", [] { tutorialBuilder().tutorialCanNameChunk = false; });
  setTest(name, "checkCompletion", [check = std::make_shared<ChunkNameCheck>()] { return check->free(); });
  setArrow(name, kNameFieldX, nameY, 180);
  setArrowWhileOpen(name);
  out.push_back(name);
}

}  // namespace morvick::tutorial_steps
