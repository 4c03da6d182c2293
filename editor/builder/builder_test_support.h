// Test support: the builder room with its object, the prerequisites of its
// start (translations, themes, catalogue, sound data, camera), and a stand-in
// for the global control object's end-step camera move.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_stand_ins.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/start_end_points.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"
#include "platform/raster/image.h"

namespace morvick::testsupport {

// Solid tiles on the floors under the start and the end area of an ordinary
// chunk, so that a play is not refused for them.
inline void putStartEndFloors() {
  for (const gm::Value& r : {getStartPointNoBuildCoordinates(), getEndPointNoBuildCoordinates()}) {
    const double y = r.at(std::size_t{3}).asReal() + 2 * assetCatalogue.tileHeight;
    for (double x = r.at(std::size_t{0}).asReal(); x < r.at(std::size_t{2}).asReal();
         x += assetCatalogue.tileWidth)
      gm::ds_grid_set(builderView.tileGrid, x / assetCatalogue.tileWidth, y / assetCatalogue.tileHeight,
                      gm::Value::array({x, y, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0}));
  }
}

// A catalogue record of a test's own, under an index no table uses, with the
// keys of every record (a 1 x 1 mask at the origin, depth 0) and the extra
// ones given; the last value of a key counts.
class TestRecord {
 public:
  TestRecord(double category, double index, std::initializer_list<std::pair<const char*, gm::Value>> keys)
      : category_(category), index_(index), map(gm::ds_map_create()) {
    const std::pair<const char*, gm::Value> base[] = {
        {"id", "TEST_ASSET"}, {"name", "testAsset"},    {"description", "testAssetDesc"},
        {"sprite", 0},        {"imgIndex", 0},          {"maskWidth", 1},
        {"maskHeight", 1},    {"maskOriginXOffset", 0}, {"maskOriginYOffset", 0},
        {"depth", 0}};
    for (const auto& [key, value] : base) gm::ds_map_set(map, key, value);
    for (const auto& [key, value] : keys) gm::ds_map_set(map, key, value);
    gm::ds_map_set(assetCatalogue.assetProperties.at(category).asReal(), index, map);
  }
  ~TestRecord() {
    const double table = assetCatalogue.assetProperties.at(category_).asReal();
    if (gm::mapFromHandle(table)) gm::ds_map_delete(table, index_);
    gm::ds_map_destroy(map);
  }
  TestRecord(const TestRecord&) = delete;
  TestRecord& operator=(const TestRecord&) = delete;
  // Makes it the palette's asset.
  void select() const {
    assetCatalogue.selectedCategory = category_;
    assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(category_), index_);
  }

 private:
  double category_, index_;

 public:
  double map;
};

// Goes to the builder room in its first step.
class objToBuilder : public gm::Object<objToBuilder> {
 public:
  void step() override { gm::room_goto(2); }
};

// What the global control object does for the builder's view at end step.
class objCameraFollowsView : public gm::Object<objCameraFollowsView> {
 public:
  void endStep() override {
    gm::camera_set_view_pos(builderView.camera, builderView.viewX, builderView.viewY);
  }
};

// The builder's frame with only the handlers a test names kept: every other
// one does nothing, so that a frame shows just what is under test.
inline BuilderFrame quietBuilderFrame() {
  BuilderFrame f = builderFrameHandlers();
  for (void (**h)() :
       {&f.builderHandleShortcuts,          &f.builderMoveScreen,           &f.builderZoom,
        &f.builderHandleHoverAsset,         &f.builderHandleDeleteAssets,   &f.builderHandleMoveAssets,
        &f.builderHandleSelectAssetAtMouse, &f.handleCommunicationResponse, &f.builderHandleBackups,
        &f.handleMusicMedleyMode,           &f.builderDrawResizedSurface,   &f.builderDrawGrid,
        &f.builderDrawPlacedObjects,        &f.builderDrawStartEnd,         &f.builderHandleMultiSelect,
        &f.builderHandleShiftDrawing,       &f.builderHandleSelectedObject, &f.builderHandleAnchorPoint,
        &f.builderDrawSelectedAsset,        &f.builderDrawFavoritesBar,     &f.builderHandleDraggingAssets})
    *h = [] {};
  for (void (**h)(double, double) :
       {&f.builderDrawBar, &f.builderDrawAssetMenu, &f.builderDrawBrushMenu, &f.builderDrawLayerBar})
    *h = [](double, double) {};
  return f;
}

// The last frame as 0xRRGGBB at a window pixel.
inline std::uint32_t framePixel(const gm::Pixels& p, int x, int y) {
  return p.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                static_cast<std::size_t>(x)] &
         0xFFFFFFu;
}

// Keeps a frame as frames/<name>.png in the test's working folder (the
// build's), to look at when a spot check fails.
inline void saveFramePng(const gm::Pixels& p, const std::string& name) {
  raster::Image image(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t v = p.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                     static_cast<std::size_t>(x)];
      image.at(x, y) = raster::rgba(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                                    static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 24));
    }
  const std::filesystem::path folder = std::filesystem::current_path() / "frames";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(raster::save_png(image, folder / (name + ".png"))) << name;
}

class BuilderFixture : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    prepareBuilderStandIns();
    gm::room_clear_instances();
    gm::room_add_instance<objToBuilder>(0);
    gm::room_add_instance<objBuilderGlobal>(2);
    gm::room_add_instance<objCameraFollowsView>(2);
  }
  void TearDown() override {
    runner_.reset();
    gm::room_clear_instances();
    gm::ds_map_destroy(textState.strings);
    SandboxTest::TearDown();
  }
  // Starts the runner and enters the builder room with the window at the
  // first resolution.
  gm::Runner& enterBuilder() {
    runner_ = std::make_unique<gm::Runner>();
    runner_->start();
    gm::window_set_size(1280, 720);
    initCamera(1280, 720, false);
    runner_->step(2);
    EXPECT_EQ(gm::room(), 2);
    builder_ = gm::instance_find<objBuilderGlobal>(0);
    EXPECT_NE(builder_, nullptr);
    return *runner_;
  }

  // Any drawing, as the builder object, at zoom 1 with the view at the origin,
  // into a new surface of the given size cleared to the given colour.
  template <class Draw>
  raster::Image renderAsBuilder(int width, int height, std::uint32_t background, Draw&& draw) {
    builderView.builderViewZoom = 1;
    builderView.viewX = builderView.viewY = 0;
    builderView.viewWidth = width, builderView.viewHeight = height;
    const double surface = gm::surface_create(width, height);
    gm::surface_set_target(surface);
    gm::draw_clear(background);
    gm::with(*builder_, [&](gm::Instance&) { draw(); });
    gm::surface_reset_target();
    raster::Image image = gm::graphics::surface(surface)->image;
    gm::surface_free(surface);
    return image;
  }

  std::unique_ptr<gm::Runner> runner_;
  objBuilderGlobal* builder_ = nullptr;
};

// The chunk's theme and phase by word; a phase the lists lack is written
// into the theme's list in place of its first.
inline void chunkKind(double theme, const std::string& word) {
  themeCatalogue.selectedTheme = theme;
  const gm::Value& list = themeCatalogue.phaseIDs.at(static_cast<std::size_t>(theme));
  for (std::size_t i = 0; i < list.arrayLength(); ++i)
    if (list.at(i).isString() && list.at(i).asString() == word) {
      themeCatalogue.selectedPhase = static_cast<double>(i);
      return;
    }
  gm::Value words = list;
  words.setAt(std::size_t{0}, word);
  themeCatalogue.phaseIDs.setAt(static_cast<std::size_t>(theme), words);
  themeCatalogue.selectedPhase = 0;
}

}  // namespace morvick::testsupport
