// Changing the chunk's size on the settings panel; a chunk narrower or lower
// than two sections is grown back to two after a word why.
#include <algorithm>
#include <string>

#include "editor/builder/chunk_resize.h"
#include "editor/catalogue/themes.h"
#include "editor/text/translations.h"
#include "editor/tutorial/tutorial_steps.h"
#include "platform/gamemaker/strings.h"

namespace morvick::tutorial_steps {
namespace {

constexpr double kSizeGridX = 202;

gm::Value chunkSize() { return gm::Value::array({chunkHeader.chunkWidth, chunkHeader.chunkHeight}); }

}  // namespace

void addChunkSizeSteps(Steps& out, const Layout& l) {
  const double gridY = l.baseY() + 178 + 16;

  // The name typed in the previous task, as it is when the line begins.
  gm::Value intro = gm::Value::newStruct();
  intro.setMember("text", gm::Value::method(intro, [](gm::Value&, std::span<gm::Value>) {
                    return gm::Value(gm::string_replace(getTranslation("tutorialChunkSizeSharp1"), "<NAME>",
                                                        chunkHeader.levelName));
                  }));
  intro.setMember("sprite", kSecondSpeaker);
  intro.setMember("onRight", true);
  setArrow(intro, kSizeGridX, gridY, 180);
  setArrowAlways(intro);
  out.push_back(intro);

  gm::Value resize = task("tutorialNarratorChunkSize");
  setAction(resize, "onStart", [](objTutorial& t) {
    objBuilderGlobal& b = tutorialBuilder();
    b.hideBuilderBar = false;
    b.tutorialCanResizeChunk = true;
    t.startChunkSize = chunkSize();
  });
  // Past the error line unless a side ended below two sections.
  resize.setMember("onEnd", gm::Value::method(resize, [](gm::Value& self, std::span<gm::Value>) {
                     tutorialBuilder().tutorialCanResizeChunk = false;
                     if (chunkHeader.chunkWidth < 2 || chunkHeader.chunkHeight < 2)
                       self.setMember("forwardPhases", 1);
                     return gm::Value();
                   }));
  setTest(resize, "checkCompletion",
          [](objTutorial& t) { return !gm::array_equals(t.startChunkSize, chunkSize()); });
  setArrow(resize, kSizeGridX, gridY, 180);
  setArrowWhileOpen(resize);
  resize.setMember("forwardPhases", 2);
  out.push_back(resize);

  gm::Value tooSmall = secondSpeaker("tutorialChunkSizeErrorSharp1");
  tooSmall.setMember("onEnd", gm::Value::method(tooSmall, [](gm::Value&, std::span<gm::Value>) {
                       withBuilder([](objBuilderGlobal& b) {
                         b.selectedChunkWidth = std::max(chunkHeader.chunkWidth, 2.0);
                         b.selectedChunkHeight = std::max(chunkHeader.chunkHeight, 2.0);
                         resizeChunk();
                       });
                       return gm::Value();
                     }));
  out.push_back(tooSmall);
}

}  // namespace morvick::tutorial_steps
