/*
 * Sets a layout's position and marks, hands it to the chunk or map-file branch, then logs the
 * counts and times gathered there. The source must already be read, into fileText for a chunk or
 * the map-file cache otherwise; if not, generation stops with an error line.
 */
#include "game/level/tile_generation.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/level/piece_text.h"
#include "game/level/tile_art.h"

void TileLayout::generateTileData(std::int32_t chunkId, std::int32_t themeNo, std::int32_t side,
                                  std::int32_t roomHeight, std::int32_t originXSections,
                                  std::int32_t originYSections, bool clientFlag) {
  const std::int32_t start = FrameClock::nowMs();
  sideMark = side;
  // A section is 30 by 24 tiles, so sections (2, 1) start at tile (60, 24).
  originX = originXSections * 30;
  originY = originYSections * 24;
  if (side != 0) variantBits |= 0x10000000u;
  if (side == 1) bonusMark = 1;
  GenerationTimes times;
  if (isChunkFile ? fileText.empty() : !cachedMapFile(chunkName)) {
    logLine("ERROR: generateTileData called before readTileData");
    return;
  }
  if (isChunkFile)
    generateChunkFile(themeNo, times);
  else
    generateMapFile(chunkId, roomHeight, clientFlag, times);
  if (bonusMark == 1) bonusMark = 2;
  // Unsigned subtraction keeps the difference right when the millisecond clock wraps: from
  // 2147483647 to -2147483648 gives 1.
  const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(FrameClock::nowMs()) -
                                                 static_cast<std::uint32_t>(start));
  if (times.refusedIds > 0)
    logf("TL refused %d tile ids past the sheet range in %s", times.refusedIds, chunkName);
  logf("TL PD: %dms", elapsed);
  logLine("TL Complete. TOTALS:");
  logf("images: %d read, %d skipped, %4f readtime, %4f skiptime", times.sheetsRead, times.sheetsSkipped,
       times.readTime, times.skipTime);
  logf("layers: %d tiles, %d objs, %4f tiletime, %4f objtime", times.tileLayers, times.objectLayers,
       times.tileTime, times.objectTime);
  logf("total time: %5f", static_cast<double>(elapsed));
}
