// The debug overlay's text for points of the chunk.
#include "editor/builder/debug_overlay.h"

#include <gtest/gtest.h>

#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;

class DebugOverlay : public testsupport::BuilderFixture {};

TEST_F(DebugOverlay, ColumnAndRowFromTheBottomAndTheAssetThere) {
  enterBuilder();
  chunkHeader.chunkWidth = 5, chunkHeader.chunkHeight = 3;  // the bottom edge at 1152
  testsupport::TestRecord solid(0, 900, {{"id", "SOLID_ROCK"}});
  testsupport::TestRecord background(1, 900, {{"id", "BACK_WALL"}});
  testsupport::TestRecord enemy(2, 900, {{"id", "CRAWLER"}});
  // Empty ground: the cell alone.
  EXPECT_EQ(hoveringAssetDataText(40, 1140), "2, 0");
  EXPECT_EQ(hoveringAssetDataText(40, 1130), "2, 1");
  EXPECT_EQ(hoveringAssetDataText(40, 1160), "2, -1");
  EXPECT_EQ(hoveringAssetDataText(-5, -5), "0, 71");  // division toward zero
  // A solid tile before an object on it; a background tile is not reported.
  gm::ds_grid_set(builderView.tileGrid, 2, 72,
                  Value::array({32, 1152, 0, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  auto& o = gm::instance_create_depth<objBuilderPlacedObject>(24, 1120, 0);
  o.category = 2, o.categorySelection = 900, o.maskWidth = 3, o.maskHeight = 3;
  EXPECT_EQ(hoveringAssetDataText(40, 1140), "2, 0\nSOLID_ROCK");
  gm::ds_grid_set(builderView.tileGrid, 2, 72, -4);
  gm::ds_grid_set(builderView.bgTileGrid, 2, 72,
                  Value::array({32, 1152, 1, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The object is reported with the cell of its own position.
  EXPECT_EQ(hoveringAssetDataText(40, 1140), "1, 2\nCRAWLER");
  // An object the catalogue does not know shows its own entry's id and type.
  const double entry = gm::ds_map_create();
  gm::ds_map_set(entry, "id", "MYSTERY");
  o.unrecognizedDataMap = entry;
  EXPECT_EQ(hoveringAssetDataText(40, 1140), "1, 2\nMYSTERY");
  gm::ds_map_set(entry, "type", 3);
  EXPECT_EQ(hoveringAssetDataText(40, 1140), "1, 2\nMYSTERY (type: 3)");
  o.unrecognizedDataMap = -4;
  gm::ds_map_destroy(entry);
  // Nothing at all while assets are moved.
  builder_->movingObject = true;
  EXPECT_FALSE(hoveringAssetDataText(40, 1140).has_value());
  builder_->movingObject = false;
}

}  // namespace
}  // namespace morvick
