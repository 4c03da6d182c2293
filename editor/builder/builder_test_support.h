// Test support: the builder room with its object, the prerequisites of its
// start (translations, themes, catalogue, sound data, camera), and a stand-in
// for the global control object's end-step camera move.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/window.h"

namespace morvick::testsupport {

// Goes to the builder room in its first step.
class objToBuilder : public gm::Object<objToBuilder> {
 public:
  void step() override { gm::room_goto(2); }
};

// What the global control object does for the builder's view at end step.
class objCameraFollowsView : public gm::Object<objCameraFollowsView> {
 public:
  void endStep() override { gm::camera_set_view_pos(camera, viewX, viewY); }
};

class BuilderFixture : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    gm::audio::reset(false);
    strings = gm::ds_map_create();
    initAssetDescriptionLookups();
    unrecognizedAssetPropertiesMap = createUnrecognizedAssetPropertiesMap();
    tilePropertiesMap = BGFGTilePropertiesMap = enemyPropertiesMap = levelObjectPropertiesMap =
        gm::Value::array();
    std::vector<gm::Value> maps;
    for (int i = 0; i < 10; ++i) maps.emplace_back(gm::ds_map_create());
    phases = gm::Value::array(std::move(maps));
    advancedMode = 0;
    initThemes();
    initChunkSize();
    initSoundData();
    musicVolume = 0;  // the tracks are not bundled
    resolutions = gm::Value::array({gm::Value::array({1280, 720}), gm::Value::array({1920, 1080})});
    selectedResolution = 0;
    builderViewZoom = 2;
    camera = -4;
    gm::room_clear_instances();
    gm::room_add_instance<objToBuilder>(0);
    gm::room_add_instance<objBuilderGlobal>(2);
    gm::room_add_instance<objCameraFollowsView>(2);
  }
  void TearDown() override {
    runner_.reset();
    gm::room_clear_instances();
    gm::ds_map_destroy(strings);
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

  std::unique_ptr<gm::Runner> runner_;
  objBuilderGlobal* builder_ = nullptr;
};

}  // namespace morvick::testsupport
