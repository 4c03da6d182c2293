/*
 * Boots the editor in two stages that meet in room 0. registerEditorRooms fills the function hooks
 * and lists the objects for rooms 0 to 2, so it has to run before the first room starts. The
 * objInit placed in room 0 then waits on an alarm, and runStartupSequence fills the shared state
 * structs and moves on to the first screen.
 */
#include "editor/shell/startup.h"

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/phase_data.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/tables/level_object_tables.h"
#include "editor/catalogue/tables/tile_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/number_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/library/chunk_images.h"
#include "editor/library/chunk_library.h"
#include "editor/library/game_link.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/obj_load_menu.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/settings.h"
#include "editor/service/accounts.h"
#include "editor/service/chunk_records.h"
#include "editor/service/compression.h"
#include "editor/service/server.h"
#include "editor/shell/dll_functions.h"
#include "editor/shell/obj_global_control.h"
#include "editor/text/language.h"
#include "editor/text/translations.h"
#include "editor/tutorial/obj_tutorial.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/system.h"

namespace morvick {

void runStartupSequence() {
  using gm::Value;
  editorSettings.version = "0.8.0";
  debug = false;
  themeCatalogue.debugPhaseDataMap = loadDebugPhaseDataMap();
  mainMenuState.isPressAlpha = false;
  builderView.viewX = 0;
  builderView.viewY = 0;
  // -4 is GameMaker's noone, so no camera is held yet; chunkToLoad below starts the same way.
  builderView.camera = -4;
  builderView.builderViewZoom = 2;
  initEnums();
  // Both maps are created ahead of the language calls, so their handles already exist when
  // loadLanguage and initLanguage run.
  textState.languageTranslationIDs = gm::ds_map_create();
  textState.strings = gm::ds_map_create();
  textState.setFont = false;
  loadLanguage();
  initLanguage(textState.language);
  initUserProfile();
  initResolutions();
  initEditorSettings();
  std::vector<Value> phaseMaps;
  // Gives each of the indexes 0 to 9 its own map; one shared handle would make a write to one
  // phase show up in all ten.
  for (int i = 0; i < 10; ++i) phaseMaps.emplace_back(gm::ds_map_create());
  themeCatalogue.phases = Value::array(std::move(phaseMaps));
  initThemes();
  initLevelName();
  initChunkSize();
  initDifficulty();
  initChunkAuthor();
  initUsesUpwardWind();
  initEditorChecks();
  initAPIEnums();
  initServerVariables();
  buffer_zlib_init();  // before the first download is unpacked
  initDLLFunctions();
  cleanTempDirectories();
  cleanCommunicationDirectory();
  initSoundData();
  builderSession.chunkThumbnailSize = Value::array({kChunkThumbnailWidth, kChunkThumbnailHeight});
  editorSettings.disabledLayerAlpha = 0.5;
  builderSession.chunkToLoad = -4;
  // Has to exist before the first menu phase is pushed at the end of this sequence.
  mainMenuState.menuPhaseStack = gm::ds_stack_create();
  localChunkRecords.chunkVotes = loadChunkVotesMap();
  localChunkRecords.chunksPlayed = loadChunksPlayedMap();
  bindChunkRecordScripts();
  builderSession.tutorial = false;
  communicatingWithGameSoundTimer = 0;
  // A do-nothing default: calling it before another callback is assigned just returns an empty
  // Value.
  serverSession.incorrectPasswordCallback =
      gm::method(Value(), [](Value&, std::span<Value>) { return Value(); });
  assetCatalogue.unrecognizedAssetPropertiesMap = createUnrecognizedAssetPropertiesMap();
  assetCatalogue.tilePropertiesMap = Value::array();
  assetCatalogue.BGFGTilePropertiesMap = Value::array();
  assetCatalogue.enemyPropertiesMap = Value::array();
  assetCatalogue.levelObjectPropertiesMap = Value::array();
  // The three grids start at 0 by 0, so the handles are valid but there is no cell to write until
  // a grid is resized.
  builderView.builderGrid = gm::ds_grid_create(0, 0);
  builderView.tileGrid = gm::ds_grid_create(0, 0);
  builderView.bgTileGrid = gm::ds_grid_create(0, 0);
  // The first screen.
  if (const double first = firstMenuPhase(); first != 0) {
    // A nonzero phase, say 3, is pushed before room 1 is requested, so it is on the stack when
    // that room's objects are created. With 0 the stack stays empty.
    gm::ds_stack_push(mainMenuState.menuPhaseStack, first);
    gm::room_goto(1);
  } else {
    gm::room_goto_next();
  }
  // GameMaker changes rooms once the current event ends, so these lines still run first. The flag
  // is cleared before the init call, which keeps anything set there from being overwritten.
  gameLinkFlags.serverThumbnailGenerator = false;
  initServerThumbnailMode();
}

void objInit::create() { alarm_set(0, 3); }

// Nothing here sets the alarm again, so the sequence runs once for each objInit; other alarm
// indexes are ignored.
void objInit::alarm(int index) {
  if (index == 0) runStartupSequence();
}

void registerEditorRooms() {
  // Script values are bound before any object exists.
  bindSolidTileScripts();
  // Clearing first keeps a repeated call from listing the same objects twice.
  gm::room_clear_instances();
  gm::room_add_instance<objInit>(0);
  gm::room_add_instance<objGlobalControl>(1);
  gm::room_add_instance<objMainMenu>(1);
  gm::room_add_instance<objGlobalControl>(2);
  gm::room_add_instance<objBuilderGlobal>(2);
  // What the builder reaches above its own folder.
  createLoadMenu = [](double x, double y, double depth) {
    gm::instance_create_depth<objLoadMenu>(x, y, depth);
  };
  saveChunkToImageCall = saveChunkToImage;
  linkChunkFilesToBuilder();
  linkLibraryToBuilder();
  linkTutorialToBuilder();
  linkMenuMessagesToService();
  // The catalogue's operations under their own names, before the first room.
  bindLevelObjectScripts();
}

}  // namespace morvick
