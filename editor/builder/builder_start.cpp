/*
 * Puts the globals that a builder session shares (builderSession, builderView, assetCatalogue,
 * chunkHeader) back to their starting values in one pass. The chunk's size and theme, the zoom,
 * the profile and the background mode are inputs, so they must be set before the call. Lists and
 * maps are handles that need explicit freeing, so each one is either destroyed here before it is
 * replaced or already gone when the room's builder ended.
 */
#include "editor/builder/builder_start.h"

#include "editor/builder/background_handler.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/basic_mode_options.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

// The order matters: the catalogue reads the tile depths, the grids the
// geometry and the chunk size, the view the margin.
void initGlobalBuilderVariables() {
  initBackgrounds();
  gm::instance_create_depth<objBackgroundHandler>(0, 0, 10000000);
  assetCatalogue.tileWidth = 16;
  assetCatalogue.tileHeight = 16;
  assetCatalogue.tileDepth = 1000;
  assetCatalogue.bgTileDepth = 1100;
  builderSession.sectionWidth = 30;
  builderSession.sectionHeight = 24;
  // The margin is four tiles at zoom 2 and scales inversely with the zoom: 16 * 4 * (2 / 2) = 64,
  // and 128 at zoom 1.
  builderView.allowedPixelsOutsideChunk = assetCatalogue.tileWidth * 4 * (2 / builderView.builderViewZoom);
  builderSession.startChunkHor = 0;
  builderSession.startChunkVer = 0;
  // Sections count from 0, so a 4 x 2 chunk ends at (3, 1). These defaults must be in place before
  // the three start and end calls below, which adjust them.
  builderSession.endChunkHor = chunkHeader.chunkWidth - 1;
  builderSession.endChunkVer = chunkHeader.chunkHeight - 1;
  builderSession.canUseEditor = true;
  builderSession.canUseAssetMenu = true;
  assetCatalogue.selectedForegroundTiles = false;
  // Passing the stored mode applies it to the layer again and keeps it; the call without an
  // argument would change the mode.
  setBackgroundDrawMode(editorSettings.backgroundDrawMode);
  initAllowedOptionsBasicMode();
  chunkApplyAllowedStartEndPoints();
  chunkSetFixedStartEndPoints();
  chunkCorrectStartEndPoints();
  // The lowest position builderStayWithinViewBorders allows, so the chunk opens with its top left
  // margin showing.
  builderView.viewX = -builderView.allowedPixelsOutsideChunk;
  builderView.viewY = -builderView.allowedPixelsOutsideChunk;
  // Nothing else frees the previous start's list and map: they go here.
  dsListDestroySafe(builderSession.depthList);
  builderSession.depthList = gm::ds_list_create();
  initCategories();
  initBuilderGrid();
  chunkHeader.chunkAuthorName = localProfile.profileName;
  chunkHeader.chunkAuthorIcon = localProfile.profileIcon;
  // The builder object's clean-up destroyed the previous two.
  builderSession.undoStack = gm::ds_list_create();
  builderSession.undoStackSize = 20;
  builderSession.copiedAssetList = gm::ds_list_create();
  assetCatalogue.layerEnabled = gm::Value::array({1, 1, 1, 1, 1});
  dsMapDestroySafe(builderSession.assetsInDifferentCategory);
  using gm::Value;
  builderSession.assetsInDifferentCategory = dsMapCreateKeys({
      Value::array({"PN_BOSSBG_FILLERBOTTOM1", Value::array({1, "t"})}),
      Value::array({"PN_BOSSBG_FILLERBOTTOM2", Value::array({1, "t"})}),
      Value::array({"PN_BOSSBG_FILLERFLOOR1", Value::array({1, "t"})}),
      Value::array({"PN_BOSSBG_FILLERFLOOR2", Value::array({1, "t"})}),
  });
}

}  // namespace morvick
