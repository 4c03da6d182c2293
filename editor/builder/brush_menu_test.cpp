// The brush menu and the layer bar, driven by scripted mouse frames: the
// sliders, the panel's hold on the canvas, the icons' availability and the
// layer switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/asset_panels_test_support.h"
#include "editor/builder/brush_menu.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

using gm::Value;
using testsupport::Mouse;

// The brush bar's right and bottom edges, and what follows from them with the stand-in art.
constexpr double kX = 1000, kY = 600;
constexpr double kX1 = kX - 86, kY1 = kY - 311;
constexpr double kIconX = kX - 42 - 16;
constexpr double kBrushTop = kY1 + 241, kUndoTop = kBrushTop - 75, kCopyTop = kUndoTop - 75,
                 kPasteTop = kCopyTop - 75;
constexpr double kPanelTop = kY - 419;
constexpr double kSliderX = kX1 + 121;

class BrushMenuTest : public testsupport::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    editorSettings.advancedMode = 1;
    builder_->brushEnabled = true;
    for (double* list : {&builderSession.undoStack, &builderSession.copiedAssetList})
      if (!gm::listFromHandle(*list)) *list = gm::ds_list_create();
    gm::ds_list_clear(builderSession.undoStack);
    gm::ds_list_clear(builderSession.copiedAssetList);
  }
  void TearDown() override {
    gm::ds_list_clear(builderSession.undoStack);
    gm::ds_list_clear(builderSession.copiedAssetList);
    editorSettings.advancedMode = 0;
    PanelFixture::TearDown();
  }
  void brush(double x, double y, Mouse button = Mouse::Up) {
    frame(x, y, button, [] { builderDrawBrushMenu(kX, kY); });
  }
  // Opens the panel with a click on the brush icon and lets it slide out.
  void openPanel() {
    brush(kIconX + 5, kBrushTop + 5, Mouse::Press);
    ASSERT_TRUE(builder_->brushMenuOpen);
    for (int i = 0; i < 40; ++i) brush(kX - 10, kY - 10, Mouse::Release);
    ASSERT_DOUBLE_EQ(builder_->brushMenuXOffset, 400);
    heard();
  }
  static double sizeKnobX(double size) { return gm::round(kSliderX + (size - 1) * 269 / 9); }
};

TEST_F(BrushMenuTest, PanelTakesTheCanvasAndClosesOnAPressOutside) {
  builderSession.canUseEditor = true;
  brush(kIconX + 5, kBrushTop + 5, Mouse::Press);
  EXPECT_EQ(heard(), std::vector<double>{3});
  EXPECT_DOUBLE_EQ(builder_->brushMenuXOffset, 400 * 0.2 + 2);
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_TRUE(builder_->brushMenuPrevCanUseEditor);
  for (int i = 0; i < 40; ++i) brush(kX - 10, kY - 10, Mouse::Release);
  EXPECT_DOUBLE_EQ(builder_->brushMenuXOffset, 400);
  // Presses on the bar, or right of it at or below the panel's top, keep it open.
  for (auto [x, y] : {std::pair{kX1, kY1}, {kX, kY}, {kX + 200, kPanelTop}, {kX + 5, kY + 30}}) {
    brush(x, y, Mouse::Press);
    EXPECT_TRUE(builder_->brushMenuOpen) << x << "," << y;
  }
  EXPECT_TRUE(heard().empty());
  // Left of the bar, above the bar, above the panel: closed, the canvas given back.
  for (auto [x, y] : {std::pair{kX1 - 1, kY}, {kX - 5, kY1 - 1}, {kX + 200, kPanelTop - 1}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    builder_->brushMenuOpen = true;
    builderSession.canUseEditor = false;
    builder_->brushMenuPrevCanUseEditor = true;
    brush(x, y, Mouse::Press);
    EXPECT_FALSE(builder_->brushMenuOpen);
    EXPECT_TRUE(builderSession.canUseEditor);
    EXPECT_FALSE(builder_->brushMenuPrevCanUseEditor);
    EXPECT_EQ(heard(), std::vector<double>{11});
  }
  // Opened while the canvas was already locked, closing leaves it locked.
  builderSession.canUseEditor = false;
  builder_->brushMenuOpen = true;
  brush(kX - 10, kY - 10, Mouse::Release);
  brush(kX1 - 1, kY, Mouse::Press);
  EXPECT_FALSE(builderSession.canUseEditor);
  // Without the brush for the chosen asset, the icon refuses.
  builder_->brushEnabled = false;
  builderSession.canUseEditor = true;
  heard();
  brush(kIconX + 5, kBrushTop + 5, Mouse::Press);
  EXPECT_FALSE(builder_->brushMenuOpen);
  EXPECT_EQ(heard(), std::vector<double>{7});
  ASSERT_EQ(drawsOf(kBrushIconSprite).size(), 2u);  // with its overlay
}

TEST_F(BrushMenuTest, SlidersRunTheirRangesWithOneSoundPerChangingFrame) {
  openPanel();
  // The value texts right of the tracks, as drawn in the last frame.
  std::vector<std::string> values;
  gm::graphics::setTextObserver([&](const gm::graphics::DrawnText& t) {
    if (t.x == kSliderX + 269 + 24) values.push_back(t.text);
  });
  const auto shown = [&] {
    std::vector<std::string> v;
    v.swap(values);
    return v;
  };
  const double sizeRow = kPanelTop + 171, densityRow = kPanelTop + 281;
  // Size: press the knob, drag across and beyond.
  brush(sizeKnobX(1), sizeRow + 72 - 4, Mouse::Press);
  EXPECT_TRUE(builder_->draggingBrushSizeSlider);
  EXPECT_TRUE(heard().empty());
  shown();
  brush(kSliderX + 269 * 4 / 9, sizeRow + 72 - 4, Mouse::Held);
  EXPECT_EQ(builder_->brushSize, 5);
  EXPECT_EQ(shown(), (std::vector<std::string>{"5", "100%"}));
  EXPECT_EQ(heard(), std::vector<double>{36});  // four steps, one sound
  brush(kSliderX + 269 * 4 / 9 + 2, sizeRow + 72 - 4, Mouse::Held);
  EXPECT_TRUE(heard().empty());  // no change, no sound
  brush(kSliderX + 2000, sizeRow, Mouse::Held);
  EXPECT_EQ(builder_->brushSize, 10);
  shown();
  brush(kSliderX - 2000, sizeRow, Mouse::Release);
  EXPECT_EQ(builder_->brushSize, 1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"1", "100%"}));
  EXPECT_FALSE(builder_->draggingBrushSizeSlider);
  heard();
  // Density: 10% to 100%, in tenths.
  const double densityKnob = gm::round(kSliderX + (1 - 0.1) * 269 / 0.9);
  brush(densityKnob, densityRow + 72 - 4, Mouse::Press);
  EXPECT_TRUE(builder_->draggingBrushDensitySlider);
  shown();
  brush(kSliderX - 500, densityRow, Mouse::Held);
  EXPECT_DOUBLE_EQ(builder_->brushDensity, 0.1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"1", "10%"}));
  brush(kSliderX + 269 / 2.0, densityRow, Mouse::Held);
  EXPECT_NEAR(builder_->brushDensity, 0.6, 1e-9);
  EXPECT_EQ(shown(), (std::vector<std::string>{"1", "60%"}));
  brush(kSliderX + 5000, densityRow, Mouse::Release);
  EXPECT_DOUBLE_EQ(builder_->brushDensity, 1.0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"1", "100%"}));
  gm::graphics::setTextObserver({});
  EXPECT_EQ(heard().size(), 3u);
  // A press on the track beside the knob does nothing.
  brush(kSliderX + 100, sizeRow + 72 - 4, Mouse::Press);
  EXPECT_FALSE(builder_->draggingBrushSizeSlider);
  EXPECT_EQ(builder_->brushSize, 1);
  // Basic mode: the size row takes the density row's place and density is gone.
  editorSettings.advancedMode = 0;
  builder_->brushDensity = 0.3;
  brush(sizeKnobX(1), densityRow + 72 - 4, Mouse::Press);
  EXPECT_TRUE(builder_->draggingBrushSizeSlider);
  brush(kSliderX + 269, densityRow, Mouse::Release);
  EXPECT_EQ(builder_->brushSize, 10);
  EXPECT_DOUBLE_EQ(builder_->brushDensity, 0.3);
}

// Availability of undo, copy and paste: the hover flags and the grey of an unavailable icon.
TEST_F(BrushMenuTest, UndoCopyPasteAvailability) {
  struct Row {
    const char* name;
    bool undoEntries, moving, selected, multi, copied, multiSelecting;
    bool undo, copy, paste;
  } rows[] = {
      {"nothing", false, false, false, false, false, false, false, false, false},
      {"undo entries", true, false, false, false, false, false, true, false, false},
      {"moving", true, true, true, false, true, false, false, true, false},
      {"a selected object", false, false, true, false, false, false, false, true, false},
      {"a multi-selection", false, false, false, true, false, false, false, true, false},
      {"copied assets", false, false, false, false, true, false, false, false, true},
      {"drawing a rectangle", false, false, false, false, true, true, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gm::ds_list_clear(builderSession.undoStack);
    gm::ds_list_clear(builderSession.copiedAssetList);
    if (r.undoEntries) gm::ds_list_add(builderSession.undoStack, -1);
    if (r.copied) gm::ds_list_add(builderSession.copiedAssetList, -1);
    builder_->movingObject = r.moving;
    builder_->selectedObject = r.selected ? 1 : 0;
    builder_->selectedMultiAssets = r.multi;
    builder_->multiSelecting = r.multiSelecting;
    const std::pair<double, bool> icons[] = {{kUndoTop, r.undo}, {kCopyTop, r.copy}, {kPasteTop, r.paste}};
    const double sprites[] = {kUndoIconSprite, kCopyIconSprite, kPasteIconSprite};
    for (int k = 0; k < 3; ++k) {
      brush(kIconX + 5, icons[k].first + 5);
      ASSERT_EQ(drawsOf(sprites[k]).size(), 1u);
      const auto p = drawsOf(sprites[k])[0];
      EXPECT_EQ(p.colour, icons[k].second ? builder_->assetIconSelectedCol : builder_->grayCol) << k;
      const bool flags[] = {builder_->mouseOnUndoIcon, builder_->mouseOnCopyIcon, icons[2].second};
      EXPECT_EQ(flags[k], icons[k].second) << k;
      // A press on an unavailable icon is refused.
      if (!icons[k].second) {
        heard();
        brush(kIconX + 5, icons[k].first + 5, Mouse::Press);
        EXPECT_EQ(heard(), std::vector<double>{7}) << k;
      }
    }
  }
  // While the asset menu is open, or was in this frame's step, clicks reach no icon.
  gm::ds_list_clear(builderSession.undoStack);
  for (auto [open, prev] : {std::pair{true, false}, {false, true}}) {
    builder_->assetMenuOpen = open;
    builder_->prevAssetMenuOpen = prev;
    heard();
    brush(kIconX + 5, kUndoTop + 5, Mouse::Press);
    brush(kIconX + 5, kBrushTop + 5, Mouse::Press);
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(builder_->brushMenuOpen);
  }
}

TEST_F(BrushMenuTest, HiddenMenuDoesNothing) {
  builder_->hideBrushMenu = true;
  gm::draw_set_colour(321);
  brush(kIconX + 5, kBrushTop + 5, Mouse::Press);
  EXPECT_FALSE(builder_->brushMenuOpen);
  EXPECT_TRUE(drawn_.empty());
  EXPECT_EQ(gm::draw_get_colour(), 321);
}

// --- The layer bar ------------------------------------------------------------

constexpr double kLayerX = 1280, kLayerY = 200;
constexpr double kLayerOffsets[5][2] = {{28, 15}, {10, 58}, {49, 58}, {10, 101}, {49, 101}};

class LayerBarTest : public BrushMenuTest {
 protected:
  void bar(double x, double y, Mouse button = Mouse::Up) {
    frame(x, y, button, [] { builderDrawLayerBar(kLayerX, kLayerY); });
  }
  static double iconX(int i) { return kLayerX - 90 + kLayerOffsets[i][0]; }
  static double iconY(int i) { return kLayerY + kLayerOffsets[i][1]; }
  static std::vector<bool> layers() {
    std::vector<bool> v;
    for (const Value& e : assetCatalogue.layerEnabled.elements()) v.push_back(e.truthy());
    return v;
  }
};

TEST_F(LayerBarTest, IconsToggleTheirLayers) {
  assetCatalogue.layerEnabled = Value::array({1, 1, 1, 1, 1});
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    bar(iconX(i) + 3, iconY(i) + 3, Mouse::Press);
    EXPECT_FALSE(layers()[static_cast<std::size_t>(i)]);
    EXPECT_EQ(heard(), std::vector<double>{5});
    ASSERT_EQ(drawsOf(kLayerIconsSprite).size(), 5u);
    EXPECT_EQ(drawsOf(kLayerIconsSprite)[static_cast<std::size_t>(i)].colour, builder_->assetIconSelectedCol);
  }
  EXPECT_EQ(layers(), std::vector<bool>(5, false));  // all five may be off
  bar(iconX(0) + 3, iconY(0) + 3, Mouse::Press);
  EXPECT_TRUE(layers()[0]);
  heard();
  // Off layers show grey, on ones the resting colour.
  bar(kLayerX - 5, kLayerY + 139);
  EXPECT_EQ(drawsOf(kLayerIconsSprite)[0].colour, builder_->assetIconCol);
  EXPECT_EQ(drawsOf(kLayerIconsSprite)[1].colour, builder_->grayCol);
  // On the bar but on no icon: nothing toggles, yet the bar counts as a panel.
  builder_->mouseOnBrushMenu = false;
  builder_->canDrawSelectedAsset = true;
  bar(kLayerX - 1, kLayerY + 1, Mouse::Press);
  EXPECT_TRUE(heard().empty());
  EXPECT_TRUE(builder_->mouseOnBrushMenu);
  EXPECT_FALSE(builder_->canDrawSelectedAsset);
}

TEST_F(LayerBarTest, GatesOfTheLayerBar) {
  assetCatalogue.layerEnabled = Value::array({1, 1, 1, 1, 1});
  // Without the canvas: no hover, no toggle, but the bar still counts as a panel.
  builderSession.canUseEditor = false;
  builder_->mouseOnBrushMenu = false;
  bar(iconX(3) + 3, iconY(3) + 3, Mouse::Press);
  EXPECT_TRUE(layers()[3]);
  EXPECT_EQ(drawsOf(kLayerIconsSprite)[3].colour, builder_->assetIconCol);
  EXPECT_TRUE(builder_->mouseOnBrushMenu);
  builderSession.canUseEditor = true;
  // Basic mode and the hidden bar: nothing at all.
  for (int gate = 0; gate < 2; ++gate) {
    SCOPED_TRACE(gate);
    editorSettings.advancedMode = gate == 0 ? 0 : 1;
    builder_->hideLayerBar = gate == 1;
    builder_->mouseOnBrushMenu = false;
    builder_->canDrawSelectedAsset = true;
    bar(iconX(3) + 3, iconY(3) + 3, Mouse::Press);
    EXPECT_TRUE(layers()[3]);
    EXPECT_TRUE(drawn_.empty());
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(builder_->mouseOnBrushMenu);
    EXPECT_TRUE(builder_->canDrawSelectedAsset);
  }
}

}  // namespace
}  // namespace morvick
