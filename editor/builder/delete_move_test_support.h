// Test support for deleting and moving: the builder room at zoom 1 with the
// view at the chunk's corner (window, room and chunk pixels agree) and only
// the delete and move handlers in the frame.
#pragma once

#include <vector>

#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/undo.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/input.h"

namespace morvick::testsupport {

class DeleteMoveFixture : public BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    enterBuilder();
    builderFrame = quietBuilderFrame();
    const BuilderFrame real = builderFrameHandlers();
    builderFrame.builderHandleDeleteAssets = real.builderHandleDeleteAssets;
    builderFrame.builderHandleMoveAssets = real.builderHandleMoveAssets;
    builderView.builderViewZoom = 1;
    initCamera(1280, 720, false);
    builderView.viewX = builderView.viewY = 0;
    builder_->hideStartEndAreas = true;
    builder_->brushEnabled = false;
    runner_->step();
    gm::audio::clearRecord();
  }
  void TearDown() override {
    builderFrame = builderFrameHandlers();
    editorSettings.advancedMode = 0;
    assetCatalogue.layerEnabled = gm::Value::array({true, true, true, true, true});
    builderSession.canUseEditor = true;
    BuilderFixture::TearDown();
  }
  // Placed as the builder object, as its scripts are.
  double place(double x, double y, double category = 2, double index = 900) {
    double id = -4;
    gm::with(*builder_, [&](gm::Instance&) { id = builderPlaceAsset(x, y, category, index); });
    return id;
  }
  static objBuilderPlacedObject* object(double id) { return gm::instance<objBuilderPlacedObject>(id); }
  static void putTile(double grid, double c, double r, double category = 0, double index = 900) {
    gm::ds_grid_set(grid, c, r,
                    gm::Value::array({c * 16, r * 16, category, index, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  }
  static bool hasTile(double grid, double c, double r) { return gm::ds_grid_get(grid, c, r).isArray(); }
  static std::vector<double> sounds(double which) {
    std::vector<double> s;
    for (const auto& call : gm::audio::record())
      if (call.function == "audio_play_sound" && call.args[0].asReal() == which) s.push_back(which);
    return s;
  }
  static double entries() { return gm::ds_list_size(builderSession.undoStack); }
  static double newest() {
    return gm::ds_list_find_value(builderSession.undoStack, gm::ds_list_size(builderSession.undoStack) - 1)
        .asReal();
  }
  // The kinds of the actions of an undo entry, in order.
  static std::vector<double> kinds(double entry) {
    std::vector<double> k;
    for (double i = 0; i < gm::ds_list_size(entry); ++i) {
      const gm::Value a = gm::ds_list_find_value(entry, i);
      k.push_back(a.isArray() && a.arrayLength() > 0 ? a.at(std::size_t{0}).asReal() : -1);
    }
    return k;
  }
  // A Control rectangle selection from (fx, fy) to (tx, ty), done directly.
  void selectRect(double fx, double fy, double tx, double ty) {
    builderFrame.builderHandleMultiSelect = builderFrameHandlers().builderHandleMultiSelect;
    gm::Runner& r = *runner_;
    r.keyDown(gm::vk_control);
    r.mouseMove(fx, fy);
    r.mouseDown(gm::mb_left);
    r.step();
    r.mouseMove(tx, ty);
    r.step();
    r.mouseUp(gm::mb_left);
    r.step();
    r.keyUp(gm::vk_control);
    r.step();
    builderFrame.builderHandleMultiSelect = [] {};
    gm::audio::clearRecord();
  }
  void click(int button, double x, double y) {
    runner_->mouseMove(x, y);
    runner_->mouseDown(button);
    runner_->step();
    runner_->mouseUp(button);
    runner_->step();
  }
};

}  // namespace morvick::testsupport
