/*
 * Turns a chunk id, theme and room kind into a file path and loads the chunk's properties from it.
 * The path's suffix picks the route: XML maps are parsed once and kept in a cache shared by all
 * layouts, while JSON chunks, read from disk or handed in as gzip data, are parsed anew into the
 * layout's own document. Both routes bound sizes and entry cells before returning, since later
 * grid arithmetic relies on them. Failures are logged rather than returned, so a caller sees them
 * only through the layout's fields. The cached documents point into separate text buffers, and
 * both are released together.
 */
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/core/chunk_format.h"
#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/level/piece_text.h"
#include "game/level/room_kinds.h"
#include "game/level/tile_art.h"
#include "game/render/start_splash.h"
#include "game/run/run_values.h"
#include "platform/win32/files.h"

namespace {
// One parsed map with the properties read from it, so a later request for the same path needs
// neither disk nor parser. The document does not own its text: its names and values point into a
// buffer held in mapFileBuffers.
struct MapFileEntry {
  std::unique_ptr<rapidxml::xml_document<>> document;
  ChunkProperties properties;
};
std::map<std::string, MapFileEntry, std::less<>> mapFileCache;
// The texts the cached documents point into.
std::vector<std::unique_ptr<std::vector<char>>> mapFileBuffers;

// Folder below "tmx/" for a theme, with its trailing slash. Themes without a case, such as 12 and
// 13, give an empty string, so their files are looked up directly in "tmx/".
const char* themeFolder(std::int32_t theme) {
  switch (theme) {
    case 1: return "bt/std/";
    case 2: return "spacejungle/";
    case 3: return "arctech/";
    case 4: return "skytemple/";
    case 5: return "vadudivi/std/";
    case 6: return "revuraza/std/";
    case 7: return "rovarorev/std/";
    case 8: return "dustria/std/";
    case 9: return "watergrav/std/";
    case 10: return "zezeziduz/std/";
    case 11: return "vazazidor/std/";
    case 14: return "tutorial/std/";
    case 15: return "nine/";
    default: return "";
  }
}

// File name for a chunk id that has a fixed file. An id without a case gives an empty string; the
// path then ends in a folder, and readTileData rejects it at the suffix check. The hub's file also
// depends on the current game mode, so the same id can give different paths.
const char* specialFile(std::int32_t chunkId) {
  switch (chunkId) {
    case 1: return "start.zrlv";
    case 2: return "filler.tmx";
    case 4: return "menu.tmx";
    case kHubPiece: return playMode.gameMode == kGameModeCampaign ? "hq_mmd_hk.zrlv" : "hq_hk.zrlv";
    case kBossSequenceFirstPiece: return "bosspreload.zrlv";
    case kBossSequenceSecondPiece: return "bossload.zrlv";
    case 390: return "rollychunk.tmx";
    case 391:
    case 392:
    case 393: return "bosschunk.zrlv";
    case 394: return "hv_bossstart.zrlv";
    case 395: return "hv_bossend.zrlv";
    case 396: return "penguinchunk.tmx";
    case 397: return "facechunk.tmx";
    case 398: return "lotusb.tmx";
    case 399: return "lotusb2.tmx";
    case 400: return "lotusb3.tmx";
    case 401: return "gorillachunk.tmx";
    case 403: return "batchunk.tmx";
    case 404: return "turretchunk.tmx";
    case 405: return "bro1chunk.tmx";
    case 406: return "bro2chunk.tmx";
    case kLevelEndPiece: return "endchunk.zrlv";
    case 408: return "shop.zrlv";
    case 413: return "bonus1.tmx";
    case 414: return "bonus2.tmx";
    case 452: return "proto.zrlv";
    default: return "";
  }
}

bool endsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.ends_with(suffix);
}

// A missing attribute reads as 0, the same as one whose text starts with no digits.
int attributeInt(const rapidxml::xml_node<>* node, const char* name) {
  const auto* a = node->first_attribute(name);
  return a ? leadingInt(a->value()) : 0;
}
// The generator adds and scales the entry and exit cells; a value far
// outside any chunk would overflow it.
void boundEntries(ChunkProperties& p) {
  // The range is wider than the chunk itself, so entries somewhat outside it survive unchanged.
  // The pointers let the fields be clamped in place.
  for (std::int32_t* e : {&p.xEnter, &p.xExit, &p.yEnter, &p.yExit})
    *e = std::clamp(*e, -kMaxChunkSections, 2 * kMaxChunkSections);
}
}  // namespace

// Parses an integer prefix and ignores what follows: " -12abc" gives -12, "abc" gives 0. Values
// outside 32 bits saturate instead of wrapping.
std::int32_t leadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // The magnitude is held at 2147483648, one above INT32_MAX, so that "-2147483648" still comes
    // out exact. Holding it on each digit also keeps a very long number from overflowing the
    // 64-bit value; the final clamp brings a positive one down to 2147483647.
    if (v > std::int64_t(INT32_MAX) + 1) v = std::int64_t(INT32_MAX) + 1;
  }
  if (negative) v = -v;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Null when the path has not been loaded. The cache keeps ownership, so the pointer is good only
// until clearMapFileCache runs.
const rapidxml::xml_document<>* cachedMapFile(const std::string& path) {
  const auto it = mapFileCache.find(path);
  return it == mapFileCache.end() ? nullptr : it->second.document.get();
}

void TileArt::clearMapFileCache() {
  // Documents go before the buffers their nodes point into. Any pointer obtained from
  // cachedMapFile dangles after this.
  mapFileCache.clear();
  mapFileBuffers.clear();
}

// Shortens numbers such as "5.000000" to "5" in place, so the JSON parser stores them as integers
// rather than doubles. The write position never passes the read position, so no second buffer is
// needed. Text inside strings is left as it is.
void removeWholeFractions(std::vector<char>& text) {
  static constexpr std::string_view kZeros = ".000000";
  std::size_t out = 0;
  bool inString = false;
  const std::size_t n = text.size();
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < n;) {
    const char c = text[i];
    if (inString) {
      text[out++] = c;
      ++i;
      // An escaped character is copied together with its backslash, so that \" does not count as
      // the end of the string.
      if (c == '\\' && i < n) {
        text[out++] = text[i++];
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') inString = true;
    if (c == '.' && out > 0 && isDigit(text[out - 1]) && i + kZeros.size() <= n &&
        std::string_view(text.data() + i, kZeros.size()) == kZeros) {
      const std::size_t after = i + kZeros.size();
      const char next = after < n ? text[after] : '\0';
      // The zeros must end the number. "1.0000005" and "1.000000e3" stay whole, because cutting
      // them would give "15" and "1e3" with digits or exponent joined to the integer part.
      if (!isDigit(next) && next != 'e' && next != 'E') {
        i = after;
        continue;
      }
    }
    text[out++] = c;
    ++i;
  }
  text.resize(out);
}

// Unpacks gzip data into out, at most limit bytes. False means only that zlib could not be set up;
// a stream that breaks off or is damaged still returns true with the bytes decoded so far, and the
// JSON parse afterwards has to judge them.
bool gunzipChunk(std::string_view data, std::vector<char>& out, std::size_t limit) {
  out.clear();
  z_stream stream{};
  // 15 is the largest window, and the added 16 makes zlib expect a gzip header rather than a zlib
  // one.
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), 0xFFFFFFFFu));
  std::vector<char> buffer(262144);
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    const int status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = buffer.size() - stream.avail_out;
    // Cannot wrap below zero: each pass appends no more than the room left, and the loop stops
    // once the limit is reached.
    const std::size_t room = limit - out.size();
    out.insert(out.end(), buffer.begin(),
               buffer.begin() + static_cast<std::ptrdiff_t>(std::min(produced, room)));
    // A step that leaves room in the buffer is the end of the output (or an
    // error that stopped it); a chunk past the limit is cut there.
    if (status != Z_OK || stream.avail_out != 0 || out.size() >= limit) break;
  }
  inflateEnd(&stream);
  return true;
}

// Works out the path, then hands over to the XML or JSON reader. The piece value serves only the
// log line, and chunkData is used only on the JSON route.
void TileLayout::readTileData(std::int32_t chunkId, std::int32_t themeNo, std::int32_t pieceValue,
                              const std::string& name, const std::string& chunkData, std::int32_t kind,
                              bool clientCopy) {
  logf("roomload: theme:%d cid:%d did:%d name:%s", themeNo, chunkId, pieceValue, name);
  std::int32_t t0 = FrameClock::nowMs();
  roomKind = kind;
  std::string path;
  if (chunkId == kTestChunkPiece) {
    // Piece names come from phase lists, scene scripts and the co-op peer:
    // only files of the level folder are read.
    if (name != "webfile" && !win32::staysInside(platformFilePath(name), platformFilePath("tmx"))) {
      logf("ERROR: map file outside the level folder: %s", name);
      return;
    }
    path = name;
  } else {
    path = "tmx/";
    path += chunkId >= 463 && chunkId <= 519 ? "glory/" : themeFolder(themeNo);
    // A client copy of a kind 10 room does not take the start file here; its chunk id decides,
    // except that id 1 means the start file for everyone.
    if ((!clientCopy && kind == 10) || chunkId == 1) {
      path += "start.zrlv";
    } else {
      if (themeNo == 10 && chunkId >= 387 && chunkId <= 389) path += "hv_";
      // Id 389 is settled here because its file depends on the theme: theme 10 gives
      // "tmx/zezeziduz/std/hv_bossstart.zrlv", theme 1 gives "tmx/bt/std/bosschunk.zrlv".
      path += chunkId == 389 && themeNo == 10 ? "bossstart.zrlv"
              : chunkId == 389                ? "bosschunk.zrlv"
                                              : specialFile(chunkId);
    }
  }
  logf("TL BXML2x: %dms", FrameClock::nowMs() - t0);
  t0 = FrameClock::nowMs();
  // Overrides the kind passed in, and applies to a folder or file name alike, so a test piece with
  // "cursed" in its name becomes such a room too.
  if (path.find("cursed") != std::string::npos) roomKind = kRoomCursed;

  if (endsWith(path, ".tmx")) {
    pumpLoadingScreen();
    if (const auto it = mapFileCache.find(path); it != mapFileCache.end()) {
      chunkName = path;
      properties = it->second.properties;
      return;
    }
    readMapFile(path, t0);
    return;
  }
  // "webfile" is the one path allowed without a suffix; it names no file, and its content must
  // come in chunkData.
  if (!(endsWith(path, ".zrlv") || path == "webfile")) {
    logf("ERROR: invalid mapfile suffix for file %s", path);
    return;
  }
  readChunkFile(path, chunkData);
}

// Parses an XML map, copies the known properties from it and caches the result. Every early return
// leaves the cache without an entry, so the next request for that path reads the file again.
void TileLayout::readMapFile(const std::string& path, std::int32_t t0) {
  std::vector<std::uint8_t> bytes;
  if (!win32::readFile(platformFilePath(path), bytes)) {
    logf("cannot open file %s", path);
    return;
  }
  auto buffer = std::make_unique<std::vector<char>>(bytes.begin(), bytes.end());
  // rapidxml finds the end of its input by a terminating zero. The depth check below leaves that
  // byte out.
  buffer->push_back('\0');
  // Checked before parsing because rapidxml descends into nested elements by recursion, and deep
  // input could exhaust the stack.
  if (xmlNestingDepth(std::string_view(buffer->data(), buffer->size() - 1)) > win32::kMaxNesting) {
    logf("TL map file nests too deep: %s", path);
    return;
  }
  auto document = std::make_unique<rapidxml::xml_document<>>();
  try {
    // Parsing writes terminators and decoded entities into the buffer and keeps pointers to it,
    // which is why the buffer must outlive the document.
    document->parse<0>(buffer->data());
  } catch (const rapidxml::parse_error& e) {
    logf("TL map file does not parse: %s (%s)", path, e.what());
    return;
  }
  pumpLoadingScreen();
  chunkName = path;
  logf("TL BXML: %dms", FrameClock::nowMs() - t0);
  if (const auto* map = document->first_node()) {
    for (const auto* child = map->first_node(); child; child = child->next_sibling()) {
      if (std::strcmp(child->name(), "properties") != 0) continue;
      for (const auto* property = child->first_node(); property; property = property->next_sibling()) {
        const auto* nameAttribute = property->first_attribute("name");
        const std::string_view key = nameAttribute ? nameAttribute->value() : "";
        // The detour through float rounds large values: 16777217 becomes 16777216.
        const auto value = truncateToInt(static_cast<float>(attributeInt(property, "value")));
        bool known = true;
        if (key == "bonusEligible")
          properties.bonusEligible = value > 0;
        else if (key == "mapWidth")
          properties.mapWidth = value;
        else if (key == "mapHeight")
          properties.mapHeight = value;
        else if (key == "yEnter")
          properties.yEnter = value;
        else if (key == "yExit")
          properties.yExit = value;
        else if (key == "cameraLock")
          properties.cameraLock = value;
        else if (key == "chunkLength")
          properties.chunkLength = value;
        else if (key == "param1")
          properties.param1 = value;
        else if (key == "param2")
          properties.param2 = value;
        else if (key == "param3")
          properties.param3 = value;
        else
          known = false;
        // A map that gives only its width does not count as having properties of its own. In the
        // JSON reader the width does count.
        if (known && key != "mapWidth") properties.hasChunkProperties = 1;
      }
    }
  }
  // The sizes the room grid takes from a map file are bounded like a chunk's.
  if (properties.mapWidth < 0 || properties.mapWidth > kMaxChunkSections || properties.mapHeight < 0 ||
      properties.mapHeight > kMaxChunkSections) {
    logf("TL map file size out of range: %s", path);
    chunkName.clear();
    properties = {};
    return;
  }
  boundEntries(properties);
  // Moving the owning pointer leaves the characters where they are, so the document's pointers
  // into them stay valid.
  mapFileBuffers.push_back(std::move(buffer));
  mapFileCache[path] = MapFileEntry{std::move(document), properties};
}

namespace {
using chunkformat::kGameOnly;
using chunkformat::kHeader;

// Null when the key is absent. The value must be a JSON object, so callers check its type first.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
  const auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}
std::int32_t clampSum(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The first name that an object of the document gives twice, or nothing. The
// editor takes the later of two values and the lookup here the earlier, so
// such a chunk would not be the one its author built.
std::optional<std::string_view> repeatedName(const rapidjson::Value& document) {
  std::vector<const rapidjson::Value*> open{&document};
  std::unordered_set<std::string_view> seen;
  while (!open.empty()) {
    const rapidjson::Value& v = *open.back();
    open.pop_back();
    if (v.IsArray()) {
      for (const auto& e : v.GetArray())
        if (e.IsArray() || e.IsObject()) open.push_back(&e);
      continue;
    }
    if (!v.IsObject()) continue;
    // Names need to be unique only within one object; the same key in two different entries is
    // normal.
    seen.clear();
    for (const auto& m : v.GetObject()) {
      const std::string_view name(m.name.GetString(), m.name.GetStringLength());
      if (!seen.insert(name).second) return name;
      if (m.value.IsArray() || m.value.IsObject()) open.push_back(&m.value);
    }
  }
  return std::nullopt;
}

// Bytes a log line shows as they are, cut before a character the cut would
// split.
std::string printable(std::string_view text) {
  // At most 80 bytes. If a two-byte character sits at bytes 79 and 80, the cut moves from 80 back
  // to 79, dropping the whole character instead of half of it.
  std::size_t cut = std::min<std::size_t>(text.size(), 80);
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string out(text.substr(0, cut));
  // Control characters, line breaks among them, become question marks, so a key from a file cannot
  // split the log line.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return out;
}
}  // namespace

void TileLayout::readChunkFile(const std::string& path, const std::string& chunkData) {
  // Set before anything can fail, so it tells which route was taken, not that a chunk was loaded.
  isChunkFile = 1;
  pumpLoadingScreen();
  fileText.clear();
  if (path == "webfile" && chunkData.empty()) {
    logLine("skeletal room gen error: dynamic file data is empty");
    return;
  }
  // Data handed in wins over the file on disk; the path is then just the chunk's name.
  if (!chunkData.empty()) {
    if (!gunzipChunk(chunkData, fileText)) {
      logLine("skeletal room gen error: gunzip init failure");
      return;
    }
  } else {
    std::vector<std::uint8_t> bytes;
    if (win32::readFile(platformFilePath(path), bytes, kMaxChunkTextBytes))
      fileText.assign(bytes.begin(), bytes.end());
    else
      logLine("oh shit son");
  }
  // Empties text and document together, so that a refused chunk leaves no entries behind for later
  // readers.
  const auto refuse = [this](const char* why) {
    logLine(why);
    fileText.clear();
    chunkDocument.SetNull();
  };
  const auto refuseRepeated = [&](std::string_view name) {
    // The message is built first because the name may point into chunkDocument, which refuse
    // clears.
    const std::string line = "TL chunk file gives the key \"" + printable(name) + "\" twice: " + path;
    refuse(line.c_str());
  };
  if (!fileText.empty() && fileText[0] != '[') {
    // Only the first list of the text is read, but a key given twice around
    // it (a second "Data") leaves the chunk as unsettled as one given twice
    // inside: the editor would read the other list.
    rapidjson::Document whole;
    // A failed parse is not refused here, since the list cut out below gets its own parse and its
    // own verdict.
    if (win32::parseBoundedJson(whole, std::string_view(fileText.data(), fileText.size()),
                                win32::JsonExtent::FirstValue) == win32::BoundedParse::Parsed)
      if (const auto name = repeatedName(whole)) return refuseRepeated(*name);
    const auto open = std::find(fileText.begin(), fileText.end(), '[');
    // Turns {"Data":[...]} into [...]}; the parse below takes the first value and does not require
    // the text to end there. Without any bracket the text stays, and the list check refuses it if
    // it parses.
    if (open != fileText.end()) fileText.erase(fileText.begin(), open);
  }
  removeWholeFractions(fileText);
  const win32::BoundedParse parsed =
      fileText.empty()
          ? win32::BoundedParse::Malformed
          : win32::parseBoundedJson(chunkDocument, std::string_view(fileText.data(), fileText.size()),
                                    win32::JsonExtent::FirstValue);
  if (parsed == win32::BoundedParse::TooDeep) return refuse("TL chunk file nests too deep");
  if (!fileText.empty()) fileText.push_back('\0');
  if (parsed != win32::BoundedParse::Parsed) {
    logLine("oh shit son2");
    fileText.clear();
    chunkDocument.SetNull();
    return;
  }
  pumpLoadingScreen();
  // The order of these checks matters: element 0 may be touched only in a non-empty array, and its
  // members looked up only if it is an object.
  if (!chunkDocument.IsArray() || chunkDocument.Empty())
    return refuse("TL chunk file holds no list of entries");
  if (!chunkDocument[0].IsObject()) return refuse("TL chunk file has no header");
  if (const auto name = repeatedName(chunkDocument)) return refuseRepeated(*name);
  chunkName = path;
  const rapidjson::Value& header = chunkDocument[0];
  std::string localPhase;
  upwind = 0;
  // Copies a header number into a field and reports whether the key was there. An absent key
  // leaves the field as it was, so earlier values stand.
  const auto number = [&](const char* key, std::int32_t& field) {
    if (const auto* v = member(header, key)) {
      field = readJsonInt(*v);
      properties.hasChunkProperties = 1;
      return true;
    }
    return false;
  };
  const rapidjson::Value* phaseValue = member(header, kHeader.phase.name);
  if (phaseValue) {
    properties.hasChunkProperties = 1;
    // A phase that is not a string still counts as a given property, but leaves the phase text
    // empty.
    if (phaseValue->IsString()) localPhase.assign(phaseValue->GetString(), phaseValue->GetStringLength());
  }
  number(kHeader.chunkWidth.name, properties.mapWidth);
  number(kHeader.chunkHeight.name, properties.mapHeight);
  // Must come before the row arithmetic and the grid allocation below, both of which build on
  // these sizes.
  if (properties.mapWidth < 0 || properties.mapWidth > kMaxChunkSections || properties.mapHeight < 0 ||
      properties.mapHeight > kMaxChunkSections) {
    properties = {};
    return refuse("TL chunk size out of range");
  }
  std::int32_t v = 0;
  // The header counts rows from the opposite end: with height 4, row 0 becomes 3 and row 3 becomes
  // 0. The 64-bit sum keeps extreme header values from overflowing. XML maps give their rows
  // without this flip.
  if (number(kHeader.yEnter.name, v))
    properties.yEnter = clampSum(std::int64_t(properties.mapHeight) - v - 1);
  if (number(kHeader.yExit.name, v)) properties.yExit = clampSum(std::int64_t(properties.mapHeight) - v - 1);
  number(kHeader.xEnter.name, properties.xEnter);
  number(kHeader.xExit.name, properties.xExit);
  boundEntries(properties);
  if (number(kGameOnly.bonusEligible.name, v)) properties.bonusEligible = v > 0;
  number(kGameOnly.cameraLock.name, properties.cameraLock);
  number(kGameOnly.chunkLength.name, properties.chunkLength);
  number(kGameOnly.param1.name, properties.param1);
  number(kGameOnly.param2.name, properties.param2);
  number(kGameOnly.param3.name, properties.param3);
  const rapidjson::Value* upwindValue = member(header, kHeader.upwind.name);
  if (upwindValue && ((upwindValue->IsNumber() && readJsonInt(*upwindValue) > 0) || upwindValue->IsTrue()))
    upwind = 1;
  phase = localPhase;
  properties.isBonusChunk = phase == "BONUS";
  // Replaces whatever entry rows the header gave, so it has to follow their reading. A height of 0
  // makes the exit row -1, which is logged.
  if (localPhase.find("CLOCK_TOWER") != std::string::npos) {
    properties.yEnter = 0;
    properties.yExit = properties.mapHeight - 1;
    if (properties.mapHeight < 1) logLine("BADCLOCKTOWER");
  }
  // A free-fall chunk from the editor carries its author's wind choice in the key.
  if (localPhase.find("FREEFALL") != std::string::npos && currentLevel.themeNumber == 10 && !upwindValue)
    upwind = 1;
  // Indexed by column first, then row, all zero. A chunk of 2 by 1 sections gets 64 columns of 28
  // cells, and even an empty size leaves 4 by 4.
  autotileGrid.assign(static_cast<std::size_t>(properties.mapWidth) * 30 + 4,
                      std::vector<std::int32_t>(static_cast<std::size_t>(properties.mapHeight) * 24 + 4, 0));
}
