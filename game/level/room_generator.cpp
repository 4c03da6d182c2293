// The room generator: building one room places its piece in the room grid
// and then builds the next room of the level's chain, and the skeleton
// rules that bend the chain for climbing, falling and tower phases.
#include <algorithm>
#include <cctype>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/level/chunk_choice.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/net/chunk_service.h"
#include "game/render/start_splash.h"
#include "game/saves/campaign.h"

namespace {
// The stamp shared by every room's timing points, so that slow stages show
// in the log.
bool stampSet = false;
// Holds a time only once stampSet is true.
std::int32_t stamp = 0;

// Logs the time since the previous point, whichever room set it. Rooms are built inside one
// another, so a parent's point 4 measures from the last point of the room it has just built, not
// the time that room took.
void timingPoint(int n) {
  const std::int32_t now = FrameClock::nowMs();
  if (n == 0 && !stampSet) {
    logLine("skipping LRCT, first call");
  } else {
    // Unsigned, so that a millisecond counter that wrapped still gives the gap.
    logf("TSLRC%d: %dms", n,
         static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(stamp)));
  }
  stampSet = true;
  stamp = now;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Tells whether the chunk brings its own measures. A null layout, or a width or height of zero,
// counts as no, and the caller's or piece's size then stands.
bool ownGeometry(const TileLayout* l) {
  return l && l->properties.hasChunkProperties && l->properties.mapWidth > 0 && l->properties.mapHeight > 0;
}

// These kinds are built as single rooms by buildSidePath; they do not carry the chain on.
bool isSidePathKind(std::int32_t k) { return k == 11 || k == 12 || k == 4 || k == 15 || k == 16; }

// A room that reached the grid while it was built belongs to the grid; one
// whose generation stopped before that goes at once: no one else holds it.
void keepIfRegistered(std::unique_ptr<Room> room) {
  // release() gives up ownership without freeing; otherwise the grid would be left pointing at a
  // destroyed room.
  if (room && room->registered) static_cast<void>(room.release());
}
// The campaign's dry run keeps each chunk it places in the level record it
// is building, numbered by the record's counter.
void recordCampaignPiece(const Room& room) {
  const int s = campaign.currentSlot;
  // Without a valid slot, or without a level in it, the piece is silently left out.
  if (s < 0 || s >= static_cast<int>(campaign.slots.size())) return;
  auto& levels = campaign.slots[static_cast<std::size_t>(s)].levels;
  if (levels.empty()) return;
  CampaignLevel& level = levels.back();
  RoomPiece piece;
  // The piece takes the counter's value before it is raised, so numbers follow the order in which
  // rooms are recorded.
  piece.index = level.pieceCount++;
  piece.roomKind = room.chunkId;
  piece.name = room.chunk.fileName;
  piece.chunkValue = room.chunk.serial;
  piece.roomValues = {room.difficulty, room.sideMark, room.column, room.row};
  level.pieces.push_back(std::move(piece));
}
}  // namespace

// Builds a whole room and, on the main path, the rest of the chain behind it before returning. The
// kind picks the way: client rooms, fillers, side paths and the main path share one case, while
// kinds 19, 3 and 14 and the stand-alone rooms have their own. A room that stops early is left
// unregistered, which is how keepIfRegistered knows to drop it.
Room::Room(std::int32_t creatorTagValue, std::int32_t themeValue, std::int32_t x, std::int32_t y,
           std::int32_t w, std::int32_t h, std::int32_t depthValue, Room* parentRoom,
           std::int32_t difficultyValue, std::int32_t countdownValue, std::int32_t reservedValue,
           std::int32_t kindValue, std::int32_t forcedPiece, std::int32_t, const std::string&, bool client,
           std::int32_t variantMarker, std::uint32_t variantWord)
    : creatorTag(creatorTagValue), parent(parentRoom), depth(depthValue) {
  pumpLoadingScreen();
  timingPoint(0);
  kind = kindValue;
  reserved = reservedValue;
  difficulty = difficultyValue;
  // The lowest two bits of the word are the side mark; the bits above them can change the kind. A
  // word of 5 gives side mark 1 and kind 6.
  sideMark = static_cast<std::int32_t>(variantWord & 3u);
  skeletonIndex = -1;
  chunkName = "notDynamicChunk";
  // The bits apply just to a room asked for as main path. They are tested in turn without leaving
  // off, so the last match wins: 4 and 64 together give kind 5.
  if (kind == kRoomMainPath) {
    if (variantWord & 4u) kind = 6;
    if (variantWord & 8u) kind = 7;
    if (variantWord & 16u) kind = 1;
    if (variantWord & 32u) kind = 2;
    if (variantWord & 1024u) kind = 3;
    if (variantWord & 64u) kind = 5;
  }

  switch (kind) {
    case 0:
    case 4:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 15:
    case 16:
    case 17:
    case 20: {
      if (depth == 0) {
        firstRoomFlag = startRoom = true;
        chunkId = 1;
      }
      // On a client, depth 0 alone does not make a start room; the kind has to say so too.
      // firstRoomFlag stays set either way.
      if (client && kind != kRoomFirst) startRoom = false;
      // An occupied cell is reported, but the code here goes on building. Clients and online chunk
      // modes just log it.
      if (isRoom(x, y)) {
        if (client || chunkServiceSetup.onlineChunkMode != kOnlineChunksOff)
          logf("ERROR: room assertion failed at x = %d, y = %d, w = %d, h = %d", x, y, w, h);
        else
          levelAssert(false, "!isRoom(x,y)");
      }
      // Set before the builders run, since they may replace these values with the chunk's own
      // place and size.
      column = x, row = y, width = w, height = h;
      countdown = countdownValue;
      phaseTag = 0;
      timingPoint(1);
      theme = themeValue;
      // Asked first, so that a client's filler also goes through buildClientRoom, which registers
      // it.
      if (client) {
        buildClientRoom(x, y, w, h, forcedPiece, client, variantMarker, variantWord);
      } else if (kind == kRoomFiller) {
        chunkId = 2;
        tileLayout = std::make_unique<TileLayout>(2, theme, 0, "notDynamic", "", sideMark, 1, 1, x, y,
                                                  difficulty, kind, true, false, variantMarker, variantWord);
        layout = tileLayout.get();
      } else if (isSidePathKind(kind)) {
        buildSidePath(x, y, w, h, variantMarker, variantWord);
      } else {
        buildMainPath(x, y, forcedPiece, variantMarker, variantWord);
      }
      break;
    }
    case 19: {
      column = x, row = y, width = w, height = h;
      theme = themeValue;
      chunkId = 4;
      registerRoom(x, y, 1, 1, this, client);
      tileLayout = std::make_unique<TileLayout>(4, 1, 0, "notDynamic", "", sideMark, w, h, x, y, 0, kind,
                                                true, false, variantMarker, variantWord);
      layout = tileLayout.get();
      // Each room adds one to its right. Started at depth 0 this gives five rooms, at x to x + 4,
      // and the test on depth is what ends the row.
      if (depth < 4) {
        keepIfRegistered(std::make_unique<Room>(creatorTag, themeValue, x + 1, y, 1, 1, depth + 1, this,
                                                difficulty, countdownValue - 1, 0, 19, 0, 0, "notDynamic",
                                                client, -1, 0));
      }
      break;
    }
    case 3:
    case 14: {
      theme = themeValue;
      chunkId = kind == kRoomShop ? 408 : 452;
      firstRoomFlag = true;
      column = x, row = y, width = w, height = h;
      registerRoom(x, y, w, h, this, client);
      tileLayout = std::make_unique<TileLayout>(chunkId, theme, 0, "nd", "", sideMark, w, h, x, y, 0, kind,
                                                false, false, variantMarker, variantWord);
      layout = tileLayout.get();
      // A dry run wants the plan and not the tiles, so this step is skipped there.
      if (!levelPlan.campaignDryRun) layout->generateTileData(chunkId, theme, sideMark, h, x, y, false);
      break;
    }
    default: {
      // Stand-alone rooms are parked in column -10, one cell each. The three rows -10, 20 and 10
      // keep the two named kinds and the rest from sharing a cell.
      const std::int32_t r = kind == kRoomStandAloneBit16 ? -10 : kind == kRoomStandAloneBit64 ? 20 : 10;
      firstRoomFlag = true;
      column = -10, row = r, width = 1, height = 1;
      registerRoom(-10, r, 1, 1, this, client);
      tileLayout = std::make_unique<TileLayout>(0, 1, 0, "notDynamic", "", sideMark, w, h, x, r, 0, kind,
                                                true, false, variantMarker, variantWord);
      layout = tileLayout.get();
      break;
    }
  }

  // Changed last, because the steps above choose by kRoomMainPath. The later rooms of the chain
  // are already built by now, so during their construction this room still had its old kind.
  if (kind == kRoomMainPath && !client && firstRoomFlag && depth == 0) kind = kRoomFirst;
  checkpoint = {-1, -1};
  for (auto& list : objects) list.reserve(64);
  timingPoint(5);
}

// Settles on a piece and its place, registers the room, fills its tiles, sets start and exit, and
// then builds the next planned room. With a run list the piece is the one at this room's depth;
// without one it is chosen here, and no next room follows.
void Room::buildMainPath(std::int32_t x, std::int32_t y, std::int32_t forcedPiece, std::int32_t variantMarker,
                         std::uint32_t variantWord) {
  const bool listed = !levelPlan.runPieces.empty();
  RunPiece runPiece;
  if (listed) {
    if (depth < 0 || static_cast<std::size_t>(depth) >= levelPlan.runPieces.size()) {
      logLine("ROOMGENERROR: depth >= skeleton size");
      // Returning before registerRoom means the room's maker discards it.
      return;
    }
    // This is a copy: the place found below has to be written to the list itself.
    runPiece = levelPlan.runPieces[static_cast<std::size_t>(depth)];
    skeletonIndex = depth;
    if (runPiece.pieceId == kTestChunkPiece) phaseChunk = true;
    if (contains(runPiece.folder, "bonus")) kind = kRoomBonus;
  }

  // The loop ends with the first piece that overlaps nothing, or after 10000 tries. The log line
  // starts with the eleventh try, when the counter has reached 9989.
  int tries = 10000;
  for (;;) {
    // The free choice also depends on the parent's chunk id, with 0 standing in when there is no
    // parent.
    piece = listed ? runPiece.piece : chooseNextPiece(theme, parent ? parent->chunkId : 0, kind, forcedPiece);
    if (forcedPiece == kTestChunkPiece) {
      piece.chunk.fileName = levelRequest.testChunkName;
      piece.chunk.serial = 0;
      phaseTag = 1;
      phaseName.clear();
    } else {
      phaseTag = piece.phaseTag;
      phaseName = piece.phaseFolder;
    }
    chunkId = piece.pieceId;
    chunk = piece.chunk;
    chunkName = piece.chunk.fileName;
    // The old layout is freed first, so that two never exist side by side during a retry. Until
    // layout is set again below, it must not be used.
    tileLayout.reset();
    tileLayout = std::make_unique<TileLayout>(
        chunkId, theme, chunk.serial, chunk.fileName, runPiece.chunkData, sideMark, piece.width, piece.height,
        x, y + piece.offsetY, difficulty, kind, false, false, variantMarker, variantWord);
    layout = tileLayout.get();
    logLine("TL created");
    // The chunk's own measures shift the room so that its entry cell lands on x, y. With width 8,
    // entry 0, 2 and exit row 5, the room starts at x, y - 2, and the next one enters at x + 8, y
    // + 3.
    if (ownGeometry(layout)) {
      const ChunkProperties& p = layout->properties;
      piece.width = p.mapWidth;
      piece.height = p.mapHeight;
      piece.nextOffsetX = p.mapWidth;
      piece.offsetX = -p.xEnter;
      piece.nextOffsetY = p.yExit - p.yEnter;
      piece.offsetY = -p.yEnter;
      piece.bonusEligible = p.bonusEligible != 0;
    }
    logLine("CPs checked");
    if (runSequence.phaseAdvanced) clearPhaseAdvanced();
    logLine("PT passed");
    // Both ends count: ids 463 to 519 are cursed. The layout can also mark a room as cursed later,
    // once its tiles are generated.
    if (chunkId >= 463 && chunkId <= 519) kind = kRoomCursed;
    column = x + piece.offsetX, row = y + piece.offsetY, width = piece.width, height = piece.height;
    if (listed) {
      // The final place goes back into the run list, where buildPhaseZones reads it. A retry
      // simply overwrites it, and the test piece keeps the file name it had.
      RunPiece& own = levelPlan.runPieces[static_cast<std::size_t>(depth)];
      own.x = column, own.y = row, own.w = width, own.h = height;
      if (own.pieceId != kTestChunkPiece) own.piece.chunk.fileName = layout->fileName();
    }
    // A first value from the entry row y, not the room's lowest row; placeStartFromLayout works
    // out the lasting one. Cells are 30 by 24 units, so column 3 and y 2 give 92, 63.
    startPoint = {static_cast<float>(column * 30 + 2), static_cast<float>(y * 24 + 15)};
    bool overlap = false;
    // Checks the cells of the room's rectangle and stops at the first one taken. The boss
    // sequence's first piece is let through unchecked.
    if (chunkId != kBossSequenceFirstPiece)
      for (std::int32_t i = 0; i < width && !overlap; ++i)
        for (std::int32_t j = 0; j < height && !overlap; ++j)
          overlap = getRoom(column + i, row + j) != nullptr;
    if (overlap) {
      levelAssert(false, "false");
      // A rejected try must not count as a room, so both counters go back by one.
      --runSequence.phaseRoomsDone;
      --runSequence.roomsCounted;
    }
    --tries;
    if (tries < 9990) logLine("TRYCHECK 10");
    if (!overlap) break;
    if (tries <= 0) {
      levelAssert(false, "tries > 0");
      break;
    }
  }

  logLine("preregister passed");
  // Registered before the next room is built, so that its overlap check sees this one.
  registerRoom(column, row, width, height, this, false);
  logLine("register passed");
  const std::int32_t bonus = bonusRoomKind(piece, false);
  logLine("bonus checked");
  // The side mark has to be settled before generateTileData, which takes it as an argument.
  if (bonus == kRoomBonus) sideMark = 1;
  if (bonus == kRoomSidePath) sideMark = 2;
  timingPoint(2);
  onlineChunkId = runPiece.chunkId;
  if (!levelPlan.campaignDryRun && layout) {
    layout->generateTileData(chunkId, theme, sideMark, height, column, row, false);
    if (layout->roomKind == kRoomCursed) kind = kRoomCursed;
  }
  timingPoint(3);
  // Recorded after place and side mark are final and before the next room is built, so the pieces
  // are stored in chain order.
  if (levelPlan.campaignDryRun) recordCampaignPiece(*this);

  placeStartFromLayout();
  const ChunkProperties& p = layout->properties;
  // Must come before adjustNextOffsets: the exit is worked out from the piece's plain offsets, and
  // the adjustment below changes them.
  placeExitPoint(piece, p.xEnter, p.xExit);

  // The last planned piece ends the chain. A negative depth has to be ruled out first: -1 would
  // turn into the largest size, and adding 1 would wrap it to 0 and pass the comparison.
  if (depth >= 0 && static_cast<std::size_t>(depth) + 1 < levelPlan.runPieces.size()) {
    const RunPiece& next = levelPlan.runPieces[static_cast<std::size_t>(depth) + 1];
    adjustNextOffsets(piece, next);
    // A bonus room is set apart from the chain, with its entry at cell -40, -10. Other offsets
    // count from the entry cell x, y, not from the room's corner.
    if (contains(next.folder, "/bonus"))
      buildNext(-40, -10, forcedPiece);
    else
      buildNext(x + piece.nextOffsetX, y + piece.nextOffsetY, forcedPiece);
    timingPoint(4);
  }
}

// Expects that a piece at depth + 1 exists. The size 1 by 1 is a placeholder that the piece's own
// size replaces. The call returns once the rest of the chain is built, so a long chain nests that
// many constructors.
void Room::buildNext(std::int32_t x, std::int32_t y, std::int32_t forcedPiece) {
  const RunPiece& next = levelPlan.runPieces[static_cast<std::size_t>(depth) + 1];
  keepIfRegistered(std::make_unique<Room>(creatorTag, theme, x, y, 1, 1, depth + 1, this, next.difficulty,
                                          countdown - 1, 0, 0, forcedPiece, 0, "notDynamic", false, -1, 0));
}

// Builds one room with no successor. Only a bonus room gets a chunk picked here; the others go on
// with an empty chunk entry.
void Room::buildSidePath(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                         std::int32_t variantMarker, std::uint32_t variantWord) {
  ChunkEntry picked;
  if (kind == kRoomBonus) {
    chunkId = kTestChunkPiece;
    picked = pickBonusChunk(theme);
    sideMark = 1;
  }
  if (!levelPlan.runPieces.empty()) {
    if (depth < 0 || static_cast<std::size_t>(depth) >= levelPlan.runPieces.size()) {
      logLine("ROOMGENERROR: depth >= skeleton size");
      return;
    }
    skeletonIndex = depth;
  }
  chunk = picked;
  chunkName = picked.fileName;
  tileLayout =
      std::make_unique<TileLayout>(chunkId, theme, picked.serial, picked.fileName, "", sideMark, 1, 1, x, y,
                                   difficulty, kind, false, false, variantMarker, variantWord);
  layout = tileLayout.get();
  // The chunk's size is taken before the tiles are generated, because the height is passed along.
  if (ownGeometry(layout)) width = layout->properties.mapWidth, height = layout->properties.mapHeight;
  if (!levelPlan.campaignDryRun) layout->generateTileData(chunkId, theme, sideMark, height, x, y, false);
  if (!ownGeometry(layout)) width = w, height = h;
  // Registered last, when width and height are settled; on the main path this happens before the
  // tiles.
  registerRoom(x, y, width, height, this, false);
}

// Builds a room at the place and size it is given: there is no search for a free spot and no next
// room. It shares the run list with the main path, and a depth outside the list leaves the room
// unregistered.
void Room::buildClientRoom(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                           std::int32_t forcedPiece, bool client, std::int32_t variantMarker,
                           std::uint32_t variantWord) {
  // isClimbPhase reads the level's theme and not the room's, so it has to be set before the start
  // point is placed.
  currentLevel.themeNumber = theme;
  if (kind == kRoomFiller) {
    chunkId = 2;
    tileLayout = std::make_unique<TileLayout>(2, theme, 0, "notDynamic", "", sideMark, 1, 1, x, y, difficulty,
                                              kind, true, true, variantMarker, variantWord);
    layout = tileLayout.get();
    column = x, row = y, width = 1, height = 1;
    registerRoom(x, y, 1, 1, this, true);
    return;
  }
  const bool listed = !levelPlan.runPieces.empty();
  RunPiece runPiece;
  if (listed) {
    if (depth < 0 || static_cast<std::size_t>(depth) >= levelPlan.runPieces.size()) {
      logLine("ROOMGENERROR: client depth >= skeleton size");
      return;
    }
    runPiece = levelPlan.runPieces[static_cast<std::size_t>(depth)];
    skeletonIndex = depth;
  }
  if (listed) {
    piece = runPiece.piece;
  } else {
    // Without a run list the piece is filled in from the forced piece id and the theme.
    piece = {};
    pieceParameters(piece, forcedPiece, theme);
  }
  if (forcedPiece == kTestChunkPiece) {
    chunkId = kTestChunkPiece;
    chunk = runPiece.piece.chunk;
    phaseTag = runPiece.phaseTag;
  } else {
    chunkId = listed ? runPiece.pieceId : forcedPiece;
    chunk = piece.chunk;
    phaseTag = 0;
  }
  phaseName = runPiece.folder;
  chunkName = piece.chunk.fileName;
  tileLayout = std::make_unique<TileLayout>(chunkId, theme, chunk.serial, chunk.fileName, runPiece.chunkData,
                                            sideMark, w, h, x, y + piece.offsetY, difficulty, kind, false,
                                            client, variantMarker, variantWord);
  layout = tileLayout.get();
  // The layout was made under the plan's id; from here on the room and its tile data go by the id
  // that was passed in.
  chunkId = forcedPiece;
  column = x, row = y, width = w, height = h;
  registerRoom(x, y, w, h, this, true);
  if (listed) {
    // As on the main path, the place is kept in the run list, from which the phase zones are
    // built.
    RunPiece& own = levelPlan.runPieces[static_cast<std::size_t>(depth)];
    own.x = x, own.y = y, own.w = w, own.h = h;
    if (own.pieceId != kTestChunkPiece) own.piece.chunk.fileName = layout->fileName();
  }
  layout->generateTileData(chunkId, theme, sideMark, h, x, y, true);
  placeStartFromLayout();
}

// A start point given by the chunk counts from the room's lower left corner: 45, 30 in a room at
// column 2, row 1 becomes 105, 54. A point of 0, 0 means none is given, and placeStartPoint then
// works one out from the phase.
void Room::placeStartFromLayout() {
  const ChunkProperties& p = layout->properties;
  if (ownGeometry(layout) && (p.startX != 0 || p.startY != 0)) {
    startPoint = {p.startX + static_cast<float>(column * 30), p.startY + static_cast<float>(row * 24)};
    if (playMode.gameMode != kGameModeCampaign && menuFlags.editorTestRun)
      levelRoomState.testRoomStart = startPoint;
  } else {
    placeStartPoint(piece, p.xEnter, p.xExit, p.yEnter);
  }
}

// Matching is case-sensitive. A CUSTOM phase counts as a fall only when both openings lie away
// from the side columns and the next room is lower.
bool isFallPhase(const std::string& phaseType, bool inner, bool exitBelow) {
  return contains(phaseType, "FREEFALL") || (contains(phaseType, "CUSTOM") && inner && exitBelow);
}

bool isClimbPhase(const std::string& phaseType, bool inner, bool exitAbove) {
  bool result =
      currentLevel.themeNumber == 11 && (contains(phaseType, "CLOCK_TOWER_") || contains(phaseType, "FOYER"));
  // Theme 6 goes by its phase names alone and ignores CUSTOM. In other themes, 11 included, a
  // CUSTOM phase with inner openings and a higher next room is a climb.
  if (currentLevel.themeNumber == 6) {
    if (contains(phaseType, "SPIRE") || phaseType == "ZIGZAGUP") result = true;
  } else if (contains(phaseType, "CUSTOM") && inner && exitAbove) {
    result = true;
  }
  return result;
}

// Changes the piece's next offsets in place for themes 11, 10 and 6; others keep them. In each
// theme the first matching name wins, so the order of the tests matters. Without a layout the
// measures count as 0.
void Room::adjustNextOffsets(PieceChoice& p, const RunPiece& nextPiece) const {
  const std::string& current = p.phaseFolder;
  const std::string& next = nextPiece.folder;
  const ChunkProperties none;
  const ChunkProperties& l = layout ? layout->properties : none;
  const std::int32_t w = l.mapWidth, h = l.mapHeight, xEnter = l.xEnter, xExit = l.xExit;
  if (theme == 11) {
    if (contains(next, "_towerl") || contains(next, "_towerr") || contains(next, "_padl")) {
      // Stacks the next room on this one: with width 3, an offset of 3, 0 becomes 0, 1, the same
      // column one row up.
      p.nextOffsetX -= w;
      p.nextOffsetY += 1;
      // After a paddle piece the way goes on above the exit, so the distance from entry to exit is
      // added.
      if (contains(current, "_padl")) p.nextOffsetX += xExit - xEnter;
    } else if (contains(next, "_towerexit")) {
      p.nextOffsetX += 2 - w;
      p.nextOffsetY += 1;
    } else if (contains(current, "_towerexit")) {
      p.nextOffsetX -= 2;
    } else if (next.size() >= 5 && next.compare(next.size() - 5, 5, "rexit") == 0) {
      p.nextOffsetX -= 1;
      p.nextOffsetY += 1;
    }
  } else if (theme == 10) {
    if (contains(current, "peak")) {
      p.nextOffsetY -= 1;
      // Replaces the offset, where the line above adjusts it.
      p.nextOffsetX = 2;
    } else if (contains(next, "freefall")) {
      // The entry column lies at x, so the exit column lies at x + xExit - xEnter. With entry 1
      // and exit 4, the next room enters 3 columns further on, in line with the exit.
      p.nextOffsetX = xExit - xEnter;
      p.nextOffsetY -= 1;
    } else if (contains(next, "open_transition")) {
      p.nextOffsetX = xExit - xEnter;
      p.nextOffsetY = -h;
    } else if (contains(current, "open_transition")) {
      p.nextOffsetX = w - 1;
      p.nextOffsetY = -1;
    }
  } else if (theme == 6) {
    if (contains(next, "A7_zigzagup") || contains(next, "spire") || contains(next, "challenge")) {
      // The same step to the exit column as for a fall, but one row up.
      p.nextOffsetX = xExit - xEnter;
      p.nextOffsetY += 1;
    } else if (contains(current, "spiretop")) {
      p.nextOffsetX -= 1;
    }
  }
}

namespace {
// Both openings must lie off the first and last columns. In a room 5 wide that means columns 1 to
// 3; a room 2 wide has no such column.
bool innerPiece(std::int32_t xEnter, std::int32_t xExit, std::int32_t width) {
  return xEnter != 0 && xEnter != width - 1 && xExit != 0 && xExit != width - 1;
}
}  // namespace

// Works out the start's x in c by phase and then its height: towers and climbs start just above
// the room's bottom edge, falls just above its top, and other rooms at their left edge. It also
// leaves the result in levelRoomState, which later rooms read and overwrite.
void Room::placeStartPoint(const PieceChoice& p, std::int32_t xEnter, std::int32_t xExit,
                           std::int32_t yEnter) {
  const std::string type = layout ? layout->phaseType() : std::string();
  const std::string& folder = p.phaseFolder;
  const bool inner = innerPiece(xEnter, xExit, width);
  float c = 0;
  bool tower = false;
  if (type == "CLOCK_TOWER_LEFT") {
    c = static_cast<float>((column + xEnter) * 30 + 12);
    tower = true;
  } else if (type == "CLOCK_TOWER_RIGHT") {
    c = static_cast<float>((column + width) * 30 - 12);
    tower = true;
  } else if (theme == 11) {
    if (contains(folder, "padl")) {
      c = static_cast<float>(column * 30 + 15);
      tower = true;
    } else if (contains(folder, "towerexit") || contains(type, "TOWEREXIT")) {
      c = static_cast<float>((column + xEnter) * 30 + 15);
      tower = true;
    } else {
      c = levelRoomState.testRoomStart.x;
      tower = true;
    }
  } else if (isFallPhase(type, inner, p.nextOffsetY < 0)) {
    c = static_cast<float>((column + xEnter) * 30 + 15);
    // A fall is entered from above: row 2 and height 3 give y = 5 * 24 + 4 = 124.
    levelRoomState.testRoomStart = {c, static_cast<float>((row + height) * 24 + 4)};
  } else if (isClimbPhase(type, inner, p.nextOffsetY > 0) || (theme == 6 && contains(folder, "spiretop"))) {
    c = static_cast<float>((column + xEnter) * 30 + 15);
    tower = true;
  } else {
    // Clearing the shared point matters: a value left by an earlier room would pass the last test
    // below and replace this start.
    levelRoomState.testRoomStart = {0, 0};
    startPoint = {static_cast<float>(column * 30 + 1), static_cast<float>((row + yEnter) * 24 + 14)};
    c = 0;
  }
  if (tower) {
    levelRoomState.towerFlag = true;
    // The two heights lie on either side of the bottom edge: for row 2 the edge is at 48, the
    // tower start at 45 and the room's start at 50.
    levelRoomState.towerStart = {c, static_cast<float>(row * 24 - 3)};
    levelRoomState.testRoomStart = {c, static_cast<float>(row * 24 + 2)};
  }
  // A zero c together with a zero y stands for a plain room, whose start was set above.
  if (c != 0 || levelRoomState.testRoomStart.y != 0) startPoint = {c, levelRoomState.testRoomStart.y};
}

// Mirrors placeStartPoint: a left tower is left at the right wall and a right tower at the left
// one, both at the top. Falls end just above the bottom edge and climbs 6 below the top, in the
// exit column. Elsewhere the exit is 4 inside the right edge, halfway up row + nextOffsetY -
// offsetY, which for a chunk with its own measures is row + yExit.
void Room::placeExitPoint(const PieceChoice& p, std::int32_t xEnter, std::int32_t xExit) {
  const std::string type = layout ? layout->phaseType() : std::string();
  const bool inner = innerPiece(xEnter, xExit, width);
  if (type == "CLOCK_TOWER_LEFT")
    exit = {static_cast<float>((column + width) * 30 - 12), static_cast<float>((row + height) * 24)};
  else if (type == "CLOCK_TOWER_RIGHT")
    exit = {static_cast<float>(column * 30 + 12), static_cast<float>((row + height) * 24)};
  else if (isFallPhase(type, inner, p.nextOffsetY < 0))
    exit = {static_cast<float>((column + xExit) * 30 + 15), static_cast<float>(row * 24 + 4)};
  else if (isClimbPhase(type, inner, p.nextOffsetY > 0))
    exit = {static_cast<float>((column + xExit) * 30 + 15), static_cast<float>((row + height) * 24 - 6)};
  else
    exit = {static_cast<float>((column + width) * 30 - 4),
            static_cast<float>((row + p.nextOffsetY - p.offsetY) * 24 + 12)};
  exitSet = exitValid = true;
}

// Joins the planned pieces into one box per phase, in units and not cells. It needs the places the
// rooms wrote into the run list, so it has to run after they are built.
void buildPhaseZones() {
  levelRoomState.phaseZones.clear();
  // The limits start inverted, so that the first piece sets all four of them.
  levelRoomState.phaseZones.push_back({999999, 999999, -999999, -999999, "start_phase"});
  const auto widen = [](PhaseZone& z, float x0, float y0, float x1, float y1) {
    z.minX = std::min(z.minX, x0), z.minY = std::min(z.minY, y0);
    z.maxX = std::max(z.maxX, x1), z.maxY = std::max(z.maxY, y1);
  };
  for (const RunPiece& piece : levelPlan.runPieces) {
    const std::string& f = piece.folder;
    const float x = static_cast<float>(piece.x), y = static_cast<float>(piece.y);
    const float w = static_cast<float>(piece.w), h = static_cast<float>(piece.h);
    if (!contains(f, "transition") && !contains(f, "A4_peaceful")) {
      // An ordinary piece belongs whole to the zone opened last.
      widen(levelRoomState.phaseZones.back(), x * 30, y * 24, (x + w) * 30, (y + h) * 24);
      continue;
    }
    // A transition is split between two zones. A vertical one gives its upper half to the old zone
    // and its lower half to the new one. Others split left and right: column 10 and width 4 give
    // 300 to 360 to the old zone and 360 to 420 to the new.
    const bool vertical = contains(f, "freefall_transition") || contains(f, "open_transition");
    const float hw = w * 0.5f, hh = h * 0.5f;
    if (vertical)
      widen(levelRoomState.phaseZones.back(), x * 30, (y + hh) * 24, (x + w) * 30, (y + h) * 24);
    else
      widen(levelRoomState.phaseZones.back(), x * 30, y * 24, (x + hw) * 30, (y + h) * 24);
    const bool duplicate = std::any_of(levelRoomState.phaseZones.begin(), levelRoomState.phaseZones.end(),
                                       [&](const PhaseZone& z) { return z.name == f; });
    if (duplicate) {
      logf("ROOMWARN: duplicate phase transition: %s", f);
      continue;
    }
    std::string name = f;
    // The cast to unsigned char is needed because tolower is undefined for negative characters.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    PhaseZone zone{999999, 999999, -999999, -999999, name};
    if (vertical)
      widen(zone, x * 30, y * 24, (x + w) * 30, (y + hh) * 24);
    else
      widen(zone, (x + hw) * 30, y * 24, (x + w) * 30, (y + h) * 24);
    // Added only after the old zone has received its half, since back() means the new zone from
    // here on.
    levelRoomState.phaseZones.push_back(std::move(zone));
  }
}
