/*
 * Runs the builder from room start to clean-up, mostly by handing work to other modules. Step and
 * draw call the handlers in builderFrame in a fixed order, while alarms carry the delayed jobs:
 * saving, queued autotiling, resaving chunk files and batch thumbnails. Functions in builderLinks
 * are optional and tested before use, but step and draw call builderFrame's entries untested, so
 * that table must be filled before the first frame. The lists and the queue made in create are
 * held by handle until cleanUp frees them.
 */
#include "editor/builder/obj_builder_global.h"

#include <cmath>
#include <exception>
#include <string>

#include "editor/builder/asset_bar.h"
#include "editor/builder/autotiler.h"
#include "editor/builder/brush_menu.h"
#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_backups.h"
#include "editor/builder/builder_canvas.h"
#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_shortcuts.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/delete_assets.h"
#include "editor/builder/handles.h"
#include "editor/builder/move_assets.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placement_cursor.h"
#include "editor/builder/selection.h"
#include "editor/builder/shift_drawing.h"
#include "editor/builder/start_end_points.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_names.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/game_link_flags.h"
#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

// GameMaker keeps one ini file open at a time, so opening, writing and closing stay together.
void writeFirstTimeEditorDone() {
  gm::ini_open("settings/Checks.ini");
  gm::ini_write_real("Checks", "FirstTimeEditor", 0);
  gm::ini_close();
}

// Either answer records that the first visit is over, and yes does so before the tutorial starts.
// Until an answer is given the settings file is left as it was.
void offerTutorial(objBuilderGlobal& b) {
  const gm::Value yes = gm::method(b.id(), [](gm::Value&, std::span<gm::Value>) {
    writeFirstTimeEditorDone();
    if (builderLinks.startTutorial) builderLinks.startTutorial();
    return gm::Value();
  });
  const gm::Value no = gm::method(b.id(), [](gm::Value&, std::span<gm::Value>) {
    writeFirstTimeEditorDone();
    return gm::Value();
  });
  drawMessage(2, getTranslation("startTutorial"), yes, no);
}

// Both alarm 0 and gameEnd save through here, so the name check covers the delayed save and the
// one made on closing.
void saveChunk(objBuilderGlobal&) {
  // The name is the file's: a name that would lead out of the folder is refused.
  if (!isFileSafeChunkName(chunkHeader.levelName)) {
    drawMessage(1, getTranslation("chunkNameNotAllowed"));
    return;
  }
  if (builderLinks.saveLevel) builderLinks.saveLevel(localChunkPath(chunkHeader.levelName), true, true, true);
}

void drainAutotileQueue(objBuilderGlobal& b) {
  // The queue is looked up again on each turn, so cells queued by the handlers below are drained
  // in the same tick, and a queue destroyed meanwhile ends the loop.
  while (gm::queueFromHandle(b.positionsToAutotileQueue) && !gm::ds_queue_empty(b.positionsToAutotileQueue)) {
    const gm::Value cell = gm::ds_queue_dequeue(b.positionsToAutotileQueue);
    // An entry is [x, y, category, categorySelection]. It has already left the queue, so skipping
    // a short one cannot stall the loop.
    if (!cell.isArray() || cell.arrayLength() < 4) continue;
    const auto at = [&](std::size_t i) { return cell.at(i).isNumber() ? cell.at(i).asReal() : 0; };
    builderFrame.autotileTile(at(0), at(1), at(2), at(3), true);
    builderFrame.retileSurroundingTiles(at(0), at(1), at(2), at(3));
  }
}

// One tick saves the chunk loaded by the tick before, then loads the next file. On entry the
// builder must therefore already hold the chunk that resaveFileName names. With files A and B, the
// first tick saves A and loads B; the second saves B, finds no further name and brings back the
// parked chunk.
void resaveStep(objBuilderGlobal& b) {
  if (!b.resaveFileName.empty()) {
    gm::show_debug_message("Resaving: " + b.resaveBaseFolder + b.resaveFileName);
    if (builderLinks.saveLevel)
      builderLinks.saveLevel(b.resaveBaseFolder + b.resaveFileName, false, true, false);
    // Continues the file search that is already open; an empty name means it has run out.
    // GameMaker has a single search at a time, so each way out that ends the pass closes it.
    b.resaveFileName = gm::file_find_next();
  }
  // Without the load nothing more is read: the next tick would save the
  // builder's chunk over each file, and the parked chunk could not come back.
  if (!builderLinks.loadLevel) {
    b.resaveFileName.clear();
    gm::file_find_close();
    drawMessage(1, getTranslation("resaveAllChunksCouldNotReload"));
    return;
  }
  // A chunk that cannot be read is passed over: saving the builder under its
  // name would overwrite it with another chunk.
  while (!b.resaveFileName.empty()) {
    if (builderLinks.loadLevel(b.resaveBaseFolder + b.resaveFileName, false, false)) {
      // resaveFileName stays set to the file just loaded, which is what the next tick, five steps
      // on, saves under.
      b.alarm_set(2, 5);
      return;
    }
    gm::show_debug_message("Could not resave: " + b.resaveBaseFolder + b.resaveFileName);
    b.resaveFileName = gm::file_find_next();
  }
  gm::file_find_close();
  if (gm::file_exists(b.resaveTempFileName)) {
    // The parked chunk is only deleted once it is back in the builder.
    if (builderLinks.loadLevel(b.resaveTempFileName, false, false)) {
      gm::file_delete(b.resaveTempFileName);
      drawMessage(1, getTranslation("resaveAllChunksSuccessful"));
    } else {
      drawMessage(1, getTranslation("resaveAllChunksCouldNotReload"));
    }
  } else {
    // With no parked file to return to, the builder would otherwise keep the last chunk the pass
    // read.
    clearLevel();
    drawMessage(1, getTranslation("resaveAllChunksCouldNotReload"));
  }
}

// A thumbnail named "a" goes to serverthumbnails/a.png; if saving throws, the exception's text
// goes to a.error beside it. The timer is set in both cases.
void batchThumbnail(objBuilderGlobal& b) {
  const std::string path = "serverthumbnails/" + b.serverThumbnailFileName;
  try {
    if (builderLinks.saveChunkThumbnail) builderLinks.saveChunkThumbnail(path + ".png");
  } catch (const std::exception& e) {
    writeTextFile(path + ".error", e.what());
  }
  b.serverThumbnailTimer = 9999;
}

void callLink(void (*link)()) {
  if (link) link();
}

}  // namespace

objBuilderGlobal* builder(BuilderReach reach) {
  if (reach == BuilderReach::ownCode) return gm::self<objBuilderGlobal>();
  return gm::instance_find<objBuilderGlobal>(0);
}

// The entries for builderLinks are wrapped in lambdas that read the link at each call, so a link
// set or changed after this table is made still takes effect. Entries not assigned here stay
// empty.
BuilderFrame builderFrameHandlers() {
  BuilderFrame f{};
  f.serverGenerateThumbnails = [] { callLink(builderLinks.serverGenerateThumbnails); };
  f.builderHandleShortcuts = builderHandleShortcuts;
  f.builderMoveScreen = builderMoveScreen;
  f.builderZoom = builderZoom;
  f.builderHandleHoverAsset = builderHandleHoverAsset;
  f.builderHandleDeleteAssets = builderHandleDeleteAssets;
  f.builderHandleMoveAssets = builderHandleMoveAssets;
  f.builderHandleSelectAssetAtMouse = builderHandleSelectAssetAtMouse;
  f.handleCommunicationResponse = [] { callLink(builderLinks.handleCommunicationResponse); };
  f.builderHandleBackups = builderHandleBackups;
  f.handleMusicMedleyMode = [] {
    // Asks for ownCode, so the medley check does nothing while another instance's code runs.
    if (objBuilderGlobal* b = builder(BuilderReach::ownCode)) handleMusicMedleyMode(b->transitionedMedley);
  };
  f.builderDrawResizedSurface = builderDrawResizedSurface;
  f.builderDrawGrid = builderDrawGrid;
  f.builderDrawPlacedObjects = [] { builderDrawPlacedObjects(); };
  f.builderDrawStartEnd = [] { builderDrawStartEnd(); };
  f.builderHandleMultiSelect = builderHandleMultiSelect;
  f.builderHandleShiftDrawing = builderHandleShiftDrawing;
  f.builderHandleSelectedObject = builderHandleSelectedObject;
  f.builderHandleAnchorPoint = builderHandleAnchorPoint;
  f.builderDrawSelectedAsset = builderDrawSelectedAsset;
  f.builderDrawFavoritesBar = builderDrawFavoritesBar;
  f.builderDrawBar = builderDrawBar;
  f.builderDrawAssetMenu = builderDrawAssetMenu;
  f.builderDrawBrushMenu = builderDrawBrushMenu;
  f.builderDrawLayerBar = builderDrawLayerBar;
  f.builderHandleDraggingAssets = builderHandleDraggingAssets;
  f.autotileTile = [](double x, double y, double category, double categorySelection, bool update) {
    autotileTile(x, y, category, categorySelection, update);  // the piece it gives is not needed here
  };
  f.retileSurroundingTiles = retileSurroundingTiles;
  return f;
}

void objBuilderGlobal::create() {
  // First: the category set-up gives selectedCategory, copied below.
  initGlobalBuilderVariables();
  assetIconHeight = assetIconWidth;
  // 48-pixel icons plus a gap of 20 put them 68 apart.
  barSpaceBetweenIcons = assetIconHeight + 20;
  prevCategorySelection = assetCatalogue.selectedCategory;
  prevKeyboardString = gm::keyboard_string;
  prevBrushBorders = gm::Value::array({-1000, -1000, -1000, -1000});
  // Centres the bar on the menu panel: a panel 700 high leaves 100 beyond the bar's 600, so the
  // offset is 50.
  brushBarYOffset = (gm::sprite_get_height(kAssetMenuPanelSprite) - barHeight) / 2;
  prevSelectedObjectID = selectedObjectID;
  multiSelectAssetList = gm::ds_list_create();
  multiSelectAssetOrigCoords = gm::ds_list_create();
  positionsToAutotileQueue = gm::ds_queue_create();
  builderResetRememberedObjectOptions();
  undoPlacedAssetsList = gm::ds_list_create();
  undoDeletedAssetsList = gm::ds_list_create();
  backupStartTime = gm::current_time();

  // -4 means no chunk was asked for. A request takes the place of the backup question and is
  // cleared once handled, so a later builder start does not load it again.
  if (builderSession.chunkToLoad != gm::Value(-4)) {
    if (builderLinks.loadLevel && builderSession.chunkToLoad.isString())
      builderLinks.loadLevel(builderSession.chunkToLoad.asString(), true, true);
    builderSession.chunkToLoad = -4;
  } else if (builderLinks.askLoadBackup) {
    builderLinks.askLoadBackup(chunkHeader.levelName);
  }
  // The flag in memory is cleared at once, so the offer comes once per run even if it goes
  // unanswered. A tutorial already under way counts as the answer and is written straight away.
  if (editorSettings.firstTimeEditor) {
    editorSettings.firstTimeEditor = false;
    if (builderSession.tutorial) {
      writeFirstTimeEditorDone();
    } else {
      offerTutorial(*this);
    }
  }
  if (builderSession.tutorial) {
    builderSession.canUseEditor = false;
    // In GameMaker a lower depth is drawn later, so the tutorial appears in front of the builder.
    if (builderLinks.createTutorial) builderLinks.createTutorial(depth - 10);
  }
  transitionedMedley = false;
  resetMedleyPlayedThemesList();
  playEditorMusic(themeCatalogue.selectedTheme, true);
}

void objBuilderGlobal::cleanUp() {
  // Handles are reused: the next builder start must not destroy these again.
  const auto destroyList = [](double& list) {
    dsListDestroySafe(list);
    list = -1;
  };
  for (double* list :
       {&multiSelectAssetList, &multiSelectAssetOrigCoords, &undoPlacedAssetsList, &undoDeletedAssetsList})
    destroyList(*list);
  // The handle is tested first because destroying a queue that does not exist is an error.
  if (gm::queueFromHandle(positionsToAutotileQueue)) gm::ds_queue_destroy(positionsToAutotileQueue);
  positionsToAutotileQueue = -1;
  destroyUndoStack();
  destroyCopiedAssetList();
}

void objBuilderGlobal::gameEnd() {
  // A save asked for waits for its message to be seen; a program that ends
  // meanwhile (its window closed) writes it now rather than lose it. No game
  // is asked to play a chunk for an editor that is gone.
  if (alarm_get(0) <= 0) return;
  // The save is made right below, so the pending alarm is switched off to keep it from running a
  // second time.
  alarm_set(0, -1);
  playLevelAfterSaving = false;
  saveChunk(*this);
}

// Alarm 2 sets itself again while files remain; alarm 1 empties its queue in one tick. Other
// indices are ignored.
void objBuilderGlobal::alarm(int index) {
  switch (index) {
    case 0: saveChunk(*this); break;
    case 1: drainAutotileQueue(*this); break;
    case 2: resaveStep(*this); break;
    case 3: batchThumbnail(*this); break;
    default: break;
  }
}

void objBuilderGlobal::step() {
  const BuilderFrame& f = builderFrame;
  // Batch thumbnail mode replaces the whole step, so no shortcuts, editing or backups run in it.
  if (gameLinkFlags.serverThumbnailGenerator) {
    f.serverGenerateThumbnails();
    return;
  }
  f.builderHandleShortcuts();
  f.builderMoveScreen();
  f.builderZoom();
  f.builderHandleHoverAsset();
  f.builderHandleDeleteAssets();
  f.builderHandleMoveAssets();
  f.builderHandleSelectAssetAtMouse();
  f.handleCommunicationResponse();
  f.builderHandleBackups();
  f.handleMusicMedleyMode();
  // Copied after the handlers, so a menu opened during draw still differs from its previous state
  // throughout the next step's handlers.
  prevAssetMenuOpen = assetMenuOpen;
  mouseOnPathCircle = false;
  // The brush's area lives as long as a gesture with a brush wider than one cell.
  const bool brushGesture = brushEnabled && brushSize > 1 &&
                            (gm::mouse_check_button(gm::mb_left) || gm::mouse_check_button(gm::mb_right));
  // The first element alone marks an empty area. The reset waits for the gesture to end: with
  // brushSize 3 the area stays while a button is held and goes in the first step after release.
  if (prevBrushBorders.at(std::size_t{0}) != gm::Value(-1000) && !brushGesture)
    prevBrushBorders = gm::Value::array({-1000, -1000, -1000, -1000});
}

// Call order is also paint order: the grid lies under the objects, and the panels cover both.
// Several of these handlers also react to the mouse, so moving one changes which sees the input
// first as well as what covers what.
void objBuilderGlobal::draw() {
  const BuilderFrame& f = builderFrame;
  f.builderDrawResizedSurface();
  f.builderDrawGrid();
  f.builderDrawPlacedObjects();
  f.builderDrawStartEnd();
  f.builderHandleMultiSelect();
  f.builderHandleShiftDrawing();
  f.builderHandleSelectedObject();
  f.builderHandleAnchorPoint();
  f.builderDrawSelectedAsset();
  f.builderDrawFavoritesBar();
  // Anchors read the view as it is now: a handler above may have moved it.
  const BuilderPanelAnchors a = builderPanelAnchors(*this);
  f.builderDrawBar(a.barX, a.barY);
  f.builderDrawAssetMenu(a.barX, a.barY);
  f.builderDrawBrushMenu(a.brushX, a.brushY);
  f.builderDrawLayerBar(a.layerX, a.layerY);
  // Comes after the panels so that an asset dragged out of the menu is drawn over them.
  f.builderHandleDraggingAssets();
  builderDrawEndCleanMemory();
}

void objBuilderGlobal::drawEnd() {
  // A button still down from opening the menu keeps this false until its release, which tells that
  // press apart from a new one inside the menu.
  if (assetMenuOpen && !releasedMouseInAssetMenu && !gm::mouse_check_button(gm::mb_left))
    releasedMouseInAssetMenu = true;
  // Cleared once the draw handlers are done: bounds set while drawing can be read by later
  // handlers of the same frame, but the next step finds -2000.
  selectedAssetLeft = selectedAssetRight = selectedAssetTop = selectedAssetBottom = -2000;
}

}  // namespace morvick
