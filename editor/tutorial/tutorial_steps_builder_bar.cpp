// The builder bar: two lines at the brush bar, the chunk cleared and a block
// of tiles built for the next task, then the bar shown.
#include "editor/builder/builder_view.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/tutorial/tutorial_steps.h"

namespace morvick::tutorial_steps {
namespace {

constexpr double kBlockTile = 20;

gm::Value atBrushBar(std::string_view key, const Layout& l) {
  gm::Value s = firstSpeaker(key);
  setArrow(s, l.viewWidth - l.brushBarWidth - 5, l.brushIconY() - l.brushMenuIconVerDist, 0);
  setArrowAlways(s);
  return s;
}

}  // namespace

void addBuilderBarSteps(Steps& out, const Layout& l) {
  out.push_back(atBrushBar("tutorialBuilderBarZidi1", l));
  out.push_back(atBrushBar("tutorialBuilderBarZidi2", l));
  out.push_back(secondSpeaker("tutorialBuilderBarSharp1"));

  gm::Value clear = dialog("", kSecondSpeaker, true);
  clear.setMember("clearChunk", true);
  setAction(clear, "onClearChunk", [](objTutorial& t) {
    // The view at its top-left limit shows the block from its corner.
    builderView.viewX = -10000;
    builderView.viewY = -10000;
    withBuilder([](objBuilderGlobal&) { builderStayWithinViewBorders(); });
    const Block block = soundAlarmBlock(t);
    const double record = getAssetPropertiesMap(0, kBlockTile);
    for (double x = block.x1; x < block.x2; x += assetCatalogue.tileWidth)
      for (double y = block.y1; y < block.y2; y += assetCatalogue.tileHeight)
        builderPlaceTile(x, y, 0, kBlockTile, record);
  });
  out.push_back(clear);

  gm::Value showBar = secondSpeaker("tutorialBuilderBarSharp2");
  showBar.setMember("onStart", gm::Value::method(showBar, [](gm::Value&, std::span<gm::Value>) {
                      withBuilder([](objBuilderGlobal& b) { b.hideBuilderBar = false; });
                      return gm::Value();
                    }));
  out.push_back(showBar);

  gm::Value colours = secondSpeaker("tutorialBuilderBarSharp3");
  colours.setMember("useTextColors", true);
  out.push_back(colours);
}

}  // namespace morvick::tutorial_steps
