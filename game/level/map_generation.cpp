// The map-file branch of tile data generation: tile sets, tile layers in
// their encodings, and object groups read as objects, enemies or both.
#include <zlib.h>

#include <cstring>
#include <string_view>

#include "game/core/base64.h"
#include "game/core/input_devices.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/core/stage_records.h"
#include "game/level/piece_text.h"
#include "game/level/tile_art.h"
#include "game/level/tile_generation.h"
#include "game/render/start_splash.h"
#include "game/run/challenge_kinds.h"
#include "game/run/run_values.h"
#include "platform/win32/files.h"

namespace {
using Node = rapidxml::xml_node<>;

// A missing attribute and an empty one both give an empty view. The view points into the parsed
// document's text, so it must not outlive the document.
std::string_view attribute(const Node* node, const char* name) {
  const auto* a = node->first_attribute(name);
  return a ? std::string_view(a->value(), a->value_size()) : std::string_view();
}
std::int32_t intAttribute(const Node* node, const char* name) { return leadingInt(attribute(node, name)); }
float floatAttribute(const Node* node, const char* name) {
  // The text is copied into a std::string below because strtod needs a terminating zero, which a
  // view does not promise.
  const std::string_view text = attribute(node, name);
  if (text.empty()) return 0;
  const double v = std::strtod(std::string(text).c_str(), nullptr);
  // The self-comparison fails only for NaN, which becomes 0. The clamp keeps infinities and values
  // such as 1e300 within a float's range, so the cast stays defined.
  return v == v ? static_cast<float>(std::clamp(v, -1e30, 1e30)) : 0.0f;
}
// A cell's id with its flip flags, written as an unsigned decimal.
std::uint32_t cellValue(std::string_view text) {
  // The sum is held in 64 bits and capped at each digit, so it cannot wrap: "4294967300" gives
  // 4294967295. Reading stops at the first other character, so "12a" gives 12, and "-1" or an
  // empty text gives 0, the empty cell.
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    v = std::min<std::uint64_t>(v * 10 + static_cast<std::uint64_t>(text[i] - '0'), 0xFFFFFFFFu);
  return static_cast<std::uint32_t>(v);
}
bool nameIs(const Node* node, const char* name) { return std::strcmp(node->name(), name) == 0; }

bool isOneOf(std::string_view s, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), s) != words.end();
}
// The shift is defined for n from 0 to 31 only.
bool bit(std::uint32_t bits, int n) { return (bits >> n) & 1u; }

// Whether a tile layer of this name is drawn in this room.
bool layerShown(const TileLayout& l, std::string_view n) {
  // A name that no test below knows is drawn. Names are compared whole and case-sensitively, and
  // no name stands in two tests, so the order of the tests does not matter.
  bool shown = true;
  const std::uint32_t v = l.variantBits;
  // The layers "ot1" to "ot5" follow variant bits 12 to 16, so "ot3" is drawn when bit 14 is set.
  for (int k = 0; k < 5; ++k)
    if (n == "ot" + std::to_string(k + 1)) shown = bit(v, 12 + k);
  if (isOneOf(n, {"easytiles", "FGeasytiles"})) shown = l.difficulty == 0;
  if (isOneOf(n, {"normtiles", "FGnormtiles", "FGnormaltiles"})) shown = l.difficulty == 1;
  if (isOneOf(n, {"hardtiles", "FGhardtiles"})) shown = l.difficulty == 2;
  // These are the counterparts of "ot1" to "ot3" on the same bits: of "ot1" and "nt1" exactly one
  // is drawn.
  for (int k = 0; k < 3; ++k)
    if (n == "nt" + std::to_string(k + 1)) shown = !bit(v, 12 + k);
  // Bits 20 to 23 also decide the "oe" collision groups in objectGroup, so a variant's tiles and
  // its collision appear together. A change of bit here has to be made there too.
  if (isOneOf(n, {"oe1tiles", "oe1tilesMag"})) shown = bit(v, 20);
  if (n == "oe2tiles") shown = bit(v, 21);
  if (n == "oe3tiles") shown = bit(v, 22);
  if (n == "oe4tiles") shown = bit(v, 23);
  if (isOneOf(n, {"bonus1tiles", "FGbonus1tiles", "b1t"})) shown = bit(v, 28);
  if (isOneOf(n, {"notbonus1tiles", "FGnotbonus1tiles", "nb1t"})) shown = !bit(v, 28);
  if (isOneOf(n, {"bonus2tiles", "FGbonus2tiles"})) shown = bit(v, 29);
  if (isOneOf(n, {"notbonus2tiles", "FGnotbonus2tiles"})) shown = !bit(v, 29);
  // The controller count is taken while the map is read, so the choice of prompt layer is fixed in
  // the layout built from it.
  if (n == "Keyboard") shown = controllerCount() == 0;
  if (n == "Xbox") shown = controllerCount() > 0;
  if (isOneOf(n, {"Switch", "PS4", "XB1", "challengesdark", "soulshopdark"})) shown = false;
  return shown;
}

bool startsWithFG(std::string_view n) {
  return n.size() >= 2 && (n[0] == 'F' || n[0] == 'f') && (n[1] == 'G' || n[1] == 'g');
}

// Files a finished quad list by its layer name and takes ownership of it. The first matching
// branch wins and whatever is left goes to the base layers: "bgll" and "bgll12" are near
// background, "bgll20" is far background, but "bgll3" matches neither prefix and becomes a base
// layer.
void registerLayer(TileLayout& l, std::string_view n, std::unique_ptr<QuadList> quads) {
  if (isOneOf(n, {"Serverblocks Lit", "Servers Lit", "Mag", "mag", "easymag", "normmag", "hardmag",
                  "oe1tilesMag", "oe3tilesMag"}))
    l.pointLayers.push_back(std::move(quads));
  else if (n == "Plants" || n == "Veg" || startsWithFG(n))
    l.frontLayers.push_back(std::move(quads));
  else if (n == "tileh")
    l.tilehLayers.push_back(std::move(quads));
  else if (n == "tilehd")
    l.tilehdLayers.push_back(std::move(quads));
  else if (n == "tilel")
    l.tilelLayers.push_back(std::move(quads));
  else if (n == "tiler")
    l.tilerLayers.push_back(std::move(quads));
  else if (n == "bgll" || n.starts_with("bgll1"))
    l.nearBackgroundLayers.push_back({std::move(quads), 2});
  else if (n.starts_with("bgll2"))
    l.farBackgroundLayers.push_back({std::move(quads), 3});
  else if (n.starts_with("fpll"))
    l.foregroundParallaxLayers.push_back({std::move(quads), 1});
  else
    l.baseLayers.push_back({std::move(quads), 0});
}

// Reads one map's elements into one layout. It keeps references to the layout and the timing
// record, so both must outlive it. The layout's currentQuads is set only while a layer is being
// read.
class MapReader {
 public:
  MapReader(TileLayout& l, std::int32_t chunkId, std::int32_t roomHeight, bool client, GenerationTimes& times)
      : l_(l), chunkId_(chunkId), height_(roomHeight), client_(client), times_(times) {}

  void tileset(const Node* node);
  void layer(const Node* node);
  void objectGroup(const Node* node);

 private:
  void cell(std::uint32_t g, std::int64_t i, std::int32_t width, std::int32_t height, std::int32_t drawType,
            std::string_view layerName);
  TileLayout& l_;
  // The room height counts grid cells of 24 units. objectGroup needs it to turn the file's
  // downward y into the world's upward y.
  std::int32_t chunkId_, height_;
  // When set, object groups yield collision objects but no enemies.
  bool client_;
  GenerationTimes& times_;
};

// Registers the pictures of a tile set, each reduced to its bare file name under img/. A refused
// picture is logged and passed over, and adds no sheet name.
void MapReader::tileset(const Node* node) {
  // A tile set's other children (tiles, properties, offsets) are no pictures.
  for (const Node* image = node->first_node("image"); image; image = image->next_sibling("image")) {
    const std::string_view source = attribute(image, "source");
    // Either separator ends a folder ("\\" becomes "/" when the file is opened).
    const auto slash = source.find_last_of("/\\");
    // Folders in the map's path are dropped: "../art/tiles.png" is looked up as "img/tiles.png".
    const std::string_view file = slash == std::string_view::npos ? source : source.substr(slash + 1);
    std::string name = "img/" + std::string(file);
    if (file.empty() || file == "." || file == ".." ||
        !win32::staysInside(platformFilePath(name), platformFilePath("img"))) {
      logf("TL tile set image %s is outside img/ in %s", std::string(source), l_.chunkName);
      continue;
    }
    // Some stages use another picture for the same sheet: in stage 3 "img/veg.png" becomes
    // "img/vegb.png". The letter goes in four characters before the end, which relies on the
    // listed names all ending in ".png".
    const int stage = currentStageId();
    if ((stage == 2 && name == "img/flamelab tiles2.png") ||
        (stage == 5 && (name == "img/arctechTiles.png" || name == "img/arctechtiles.png")) ||
        (stage == 3 && (name == "img/space jungle tiles 3.png" || name == "img/veg.png")) ||
        (stage == 11 && (name == "img/arkrework.png" || name == "img/bg.png")))
      name.insert(name.size() - 4, "b");
    const std::int32_t t0 = FrameClock::nowMs();
    // The sheet's size is passed in tiles of 16 pixels, rows before columns: a picture 512 wide
    // and 256 high gives 16 and 32.
    const bool read =
        useTileSheet(name, intAttribute(image, "height") / 16, intAttribute(image, "width") / 16);
    const double spent = FrameClock::nowMs() - t0;
    if (read)
      ++times_.sheetsRead, times_.readTime += spent;
    else
      ++times_.sheetsSkipped, times_.skipTime += spent;
    // The name is recorded whether or not the sheet was read just now, so the list follows the
    // order of the accepted pictures in the map.
    l_.sheetNames.push_back(name);
  }
}

// Turns one cell of a layer into a quad. The index i counts row by row from the top left, and g is
// the tile id with its flip flags in the top three bits.
void MapReader::cell(std::uint32_t g, std::int64_t i, std::int32_t width, std::int32_t height,
                     std::int32_t drawType, std::string_view layerName) {
  // Id 0 is an empty cell. The width test also guards the division and remainder below.
  if (g == 0 || width <= 0) return;
  // The flags are masked off for the range test only; addQuad still gets them with the id. The
  // refusals are counted in the shared timing record, and only the first one it counts is logged.
  if ((g & 0x1FFFFFFF) > kReasonableTileIdMax) {
    if (times_.refusedIds++ == 0)
      logf("TL tile id %d out of range in layer %s of %s", static_cast<std::int32_t>(g & 0x1FFFFFFF),
           std::string(layerName), l_.chunkName);
    return;
  }
  const float column = static_cast<float>(i % width);
  // The file's rows run downward and the world's upward. With width 30 and height 24, cell 31 lies
  // in column 1 and row 24 - 1 - 1 = 22, so its quad spans 22 to 23 in height.
  const float row = static_cast<float>(std::int64_t(height) - i / width - 1);
  l_.addQuad(row + 1, column, row, column + 1, g, false, drawType);
}

// Decodes a tile layer's cells into a fresh quad list, then files the list by the layer's name.
// Cells come as base64, plain or zlib-compressed, or as one XML element each; other forms are
// skipped with a log line.
void MapReader::layer(const Node* node) {
  // The name is cut to 31 characters before any comparison, so a longer name is judged by its cut
  // form.
  std::string name(attribute(node, "name").substr(0, 31));
  const std::int32_t width = intAttribute(node, "width"), height = intAttribute(node, "height");
  // A hidden layer leaves before the clock starts, so it counts in neither the layer total nor the
  // tile time.
  if (!layerShown(l_, name)) return;
  const std::int32_t t0 = FrameClock::nowMs();
  const std::int32_t drawType = isOneOf(name, {"Background", "BG", "Background2", "BG2", "P1", "P1 falls",
                                               "P1 Falls", "P2", "Background 2"})
                                    ? 402
                                    : 0;
  // The list has to be in place before the first cell is read, and the pointer is cleared again at
  // the end of the method.
  l_.currentQuads = l_.newQuadList();
  // A layer holds at most the cells its size says; more data is cut there.
  const std::int64_t cellLimit =
      width > 0 && height > 0 && width <= 4096 && height <= 4096 ? std::int64_t(width) * height : 0;
  bool skipped = false;
  // A layer whose cells cannot be read is left out with a line that says why,
  // rather than built empty without a word.
  const auto skip = [&](const char* why, std::string_view what) {
    logf("TL layer %s of %s %s%s: skipped", name, l_.chunkName, why, std::string(what));
    skipped = true;
  };
  // Only the first child is looked at. A layer without children is not skipped: its empty list is
  // registered.
  if (const Node* data = node->first_node()) {
    const std::string_view encoding = attribute(data, "encoding");
    const std::string_view compression = attribute(data, "compression");
    if (data->first_node("chunk")) {
      // An infinite map keeps its cells in chunks of their own.
      skip("holds the chunks of an infinite map", "");
    } else if (encoding == "base64") {
      // Line breaks and indentation around the base64 text are removed before decoding.
      std::string text;
      text.reserve(data->value_size());
      for (char c : std::string_view(data->value(), data->value_size()))
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t') text.push_back(c);
      std::string bytes = base64Decode(text);
      bool readable = true;
      if (compression == "zlib") {
        // The buffer has room for 65536 cells of four bytes, such as a layer of 256 x 256.
        std::string inflated(262144, '\0');
        z_stream stream{};
        // Starting from an error means that a failed inflateInit is reported through the
        // corrupt-stream branch below, instead of the zero-filled buffer being read as cells.
        int status = Z_STREAM_ERROR;
        if (inflateInit(&stream) == Z_OK) {
          stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
          stream.avail_in = static_cast<uInt>(bytes.size());
          stream.next_out = reinterpret_cast<Bytef*>(inflated.data());
          stream.avail_out = static_cast<uInt>(inflated.size());
          status = inflate(&stream, Z_FINISH);
          // Cuts the string to the bytes really produced. The test below depends on it: with
          // Z_BUF_ERROR, a full 262144 bytes means that the output ran out, and fewer that the
          // input ended early.
          inflated.resize(inflated.size() - stream.avail_out);
          inflateEnd(&stream);
        }
        // A stream that fills the buffer is cut there like any long layer;
        // one that stops short of its end is corrupt.
        if (status != Z_STREAM_END && !(status == Z_BUF_ERROR && inflated.size() == 262144)) {
          skip("has a corrupt zlib stream", "");
          readable = false;
        }
        bytes = std::move(inflated);
      } else if (!compression.empty()) {
        // Cells of another compression are no tile ids: the layer is left out.
        skip("is compressed with ", compression);
        readable = false;
      }
      if (readable) {
        // Only whole cells of four bytes count, so 10 bytes give 2 cells, and never more than the
        // layer's own size allows.
        const std::int64_t cells =
            std::min<std::int64_t>(static_cast<std::int64_t>(bytes.size() / 4), cellLimit);
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
        for (std::int64_t i = 0; i < cells; ++i) {
          // Ids are stored with the low byte first: 05 00 00 80 gives 0x80000005, tile 5 with its
          // highest flag set. The top byte is made unsigned before the shift so that this flag
          // does not land in the sign of an int.
          const std::uint32_t g = b[4 * i] | (b[4 * i + 1] << 8) | (b[4 * i + 2] << 16) |
                                  (static_cast<std::uint32_t>(b[4 * i + 3]) << 24);
          cell(g, i, width, height, drawType, name);
        }
      }
    } else if (encoding.empty()) {
      std::int64_t i = 0;
      for (const Node* c = data->first_node(); c && i < cellLimit; c = c->next_sibling(), ++i) {
        // The first attribute is taken as the id whatever its name. An element without attributes
        // is an empty cell but still advances i, which keeps the later cells in their places.
        const auto* a = c->first_attribute();
        cell(a ? cellValue(std::string_view(a->value(), a->value_size())) : 0, i, width, height, drawType,
             name);
      }
    } else {
      // Comma-separated cells ("csv") end here as well.
      skip("is encoded as ", encoding);
    }
  }
  // The list leaves the layout in either case. If the layer was skipped it is not registered, and
  // it is freed with whatever quads it holds when the method returns.
  auto owned = l_.releaseQuadList(l_.currentQuads);
  if (owned && !skipped) registerLayer(l_, name, std::move(owned));
  l_.currentQuads = nullptr;
  ++times_.tileLayers;
  times_.tileTime += FrameClock::nowMs() - t0;
}

// Decides from the group's name, the variant bits, the difficulty and the challenge whether its
// entries become objects, enemies, both or nothing, then reads them once for all uses. A group
// with an unknown name is not read.
void MapReader::objectGroup(const Node* node) {
  const std::string_view n = attribute(node, "name");
  const std::uint32_t v = l_.variantBits;
  const int d = l_.difficulty;
  const bool guest = client_;
  bool asObjects = false, asEnemies = false;
  // 0 means ordinary enemies, 1 the challenge wave, and 2 to 4 the three hazard kinds.
  int groupType = 0;
  std::int32_t linkId = 0;
  if (isOneOf(n, {"weaponstestingdarkcollision", "collectiondarkcollision", "collision", "tree",
                  "leftcollision", "topcollision", "bottomcollision", "rightcollision", "Lit Blocks",
                  "Servers", "Server", "Mag", "mag"}))
    asObjects = true;
  // Bits 12 to 16 are those of the "ot" tile layers, so "oc2" is solid exactly when "ot2" is
  // drawn.
  for (int k = 0; k < 5; ++k)
    if (n == "oc" + std::to_string(k + 1)) asObjects = bit(v, 12 + k);
  for (int k = 0; k < 3; ++k)
    if (n == "nc" + std::to_string(k + 1)) asObjects = !bit(v, 12 + k);
  for (int k = 0; k < 4; ++k)
    if (n == "oe" + std::to_string(k + 1) + "collision") asObjects = bit(v, 20 + k);
  if (n == "oe1collisionMag") asObjects = bit(v, 20);
  if (n == "oe3collisionMag") asObjects = bit(v, 22);
  if (n == "easycollision") asObjects = d == 0;
  if (n == "normcollision" || n == "normalcollision") asObjects = d == 1;
  if (n == "hardcollision") asObjects = d == 2;
  if (n == "finc") asObjects = levelValues.levelChallengeKind == kChallengeSwift;
  if (n == "bonus1collision" || n == "b1c") asObjects = bit(v, 28);
  if (n == "notbonus1collision" || n == "nb1c") asObjects = !bit(v, 28);
  if (n == "bonus2collision") asObjects = bit(v, 29);
  if (n == "notbonus2collision") asObjects = !bit(v, 29);
  static constexpr std::string_view kHazards[] = {"hazardl", "hazardr", "hazardh"};
  for (int k = 0; k < 3; ++k) {
    if (n != kHazards[k]) continue;
    asObjects = true;
    // The link id joins the hazard kind and a running number: the first "hazardr" group gets 201,
    // the next 202. The counter lives outside the reader and so goes on from map to map. It also
    // rises on a client, whose objects carry link ids even though it reads no enemies.
    linkId = 100 * (k + 1) + ++levelMarks.hazardLinkCounters[k];
    if (!guest) {
      asEnemies = true;
      groupType = k + 2;
    }
  }
  if (!guest) {
    // In chunk 389 these groups need their variant bit; in every other chunk they are read
    // whatever the bits say.
    for (int k = 0; k < 4; ++k)
      if (n == "oe" + std::to_string(k + 1)) asEnemies = bit(v, 20 + k) || chunkId_ != 389;
    if (n == "e1") asEnemies = true;
    if (n == "finesse") asEnemies = levelValues.levelChallengeKind == kChallengeSwift;
    if (n == "death") asEnemies = levelValues.levelChallengeKind == kChallengeNoDamage;
    if (n == "easye") asEnemies = d == 0;
    if (n == "norme" || n == "normale") asEnemies = d == 1;
    if (n == "harde") asEnemies = d == 2;
    if (n == "b1e") asEnemies = bit(v, 28);
    if (n == "nb1e") asEnemies = !bit(v, 28);
    for (int k = 0; k < 3; ++k)
      if (n == "oh" + std::to_string(k + 1)) asEnemies = bit(v, 12 + k);
    if (n == "challengewave") {
      asEnemies = true;
      groupType = 1;
    }
  }
  const std::int32_t t0 = FrameClock::nowMs();
  // The spawn group is opened before any entry is read, so it exists even when the map group turns
  // out to be empty.
  if (groupType != 0) l_.enemySpawns.addGroup(groupType);
  if (asObjects || asEnemies) {
    const float mapTop = static_cast<float>(std::int64_t(height_) * 24);
    for (const Node* o = node->first_node(); o; o = o->next_sibling()) {
      // Entries lacking a type or a position are passed over.
      if (!o->first_attribute("type") || !o->first_attribute("x") || !o->first_attribute("y")) continue;
      std::string name(attribute(o, "type").substr(0, 31));
      // Positions are turned from pixels into units of 16 pixels and keep their fraction, while
      // sizes are cut to whole units: x = 40 gives 2.5, but width = 40 gives 2.
      const float x = floatAttribute(o, "x") * 0.0625f, y = floatAttribute(o, "y") * 0.0625f;
      const std::int32_t width = intAttribute(o, "width") / 16, height = intAttribute(o, "height") / 16;
      std::int32_t pairID = 0, direction = 0, number = 0;
      float distance = 0, period = 0, offset = 0;
      bool movesRight = false;
      const Node* first = o->first_node();
      // Properties are read only when they are the entry's first child; otherwise the defaults
      // above stay.
      if (first && nameIs(first, "properties")) {
        for (const Node* p = first->first_node(); p; p = p->next_sibling()) {
          // Unknown keys are ignored, and a repeated key keeps its last value. With slowed
          // mechanisms a period of 2 becomes 3. The direction flag is set by "true" or by any
          // number above 0.
          const std::string_view key = attribute(p, "name");
          if (key == "pairid" || key == "groupid")
            pairID = intAttribute(p, "value");
          else if (key == "distance")
            distance = floatAttribute(p, "value");
          else if (key == "period")
            period = floatAttribute(p, "value") * (runValues.slowedMechanisms ? 1.5f : 1.0f);
          else if (key == "movesRight" || key == "horizontal")
            movesRight = attribute(p, "value") == "true" || floatAttribute(p, "value") > 0;
          else if (key == "offset")
            offset = floatAttribute(p, "value");
          else if (key == "direction")
            direction = intAttribute(p, "value");
          else if (key == "number")
            number = intAttribute(p, "value");
        }
      }
      const float left = x, right = x + static_cast<float>(width);
      // The file measures y downward from the map's top edge to the entry's upper edge. In a room
      // one cell high, y = 32 and height = 48 pixels give top 24 - 2 = 22 and bottom 22 - 3 = 19.
      const float top = mapTop - y, bottom = top - static_cast<float>(height);
      if (asObjects) {
        l_.addNamedObject(name, left, right, bottom, top, period, 1000, offset, distance, movesRight, false,
                          direction, pairID, linkId);
        // These names also need an outline, besides the named object added above; 0 stands for
        // every other name.
        const std::int32_t polygonKind = name == "POLYGON"           ? 1
                                         : name == "SLIPPERYPOLYGON" ? 60
                                         : name == "RESET"           ? 41
                                                                     : 0;
        if (polygonKind) {
          std::vector<TilePoint> outline;
          // A polygon without a points list has no vertices; the rest of the map is read on.
          if (first) {
            // A copy is needed since strtod reads up to a terminating zero.
            const std::string points(attribute(first, "points"));
            std::vector<float> values;
            std::size_t at = 0;
            while (at < points.size()) {
              while (at < points.size() && (points[at] == ' ' || points[at] == ',')) ++at;
              if (at >= points.size()) break;
              char* end = nullptr;
              const double value = std::strtod(points.c_str() + at, &end);
              const std::size_t used = static_cast<std::size_t>(end - (points.c_str() + at));
              // NaN becomes 0 and huge values are clamped, as in floatAttribute.
              values.push_back(value == value ? static_cast<float>(std::clamp(value, -1e30, 1e30)) : 0.0f);
              // When strtod reads nothing, one character is stepped over and the 0 it returned
              // stays in the list. Without that step, a stray letter would hold the loop forever.
              at += used ? used : 1;
            }
            // Values are taken in pairs and an odd last one is dropped. Points are relative to the
            // entry's position: in a room one cell high with origin 0, the pair 32,16 of an entry
            // at 2,2 lands at x = 2 + 2 = 4 and y = 24 - 2 - 1 = 21. The layout's origin is added
            // here, while addNamedObject and addNamedEnemy get coordinates without it.
            for (std::size_t k = 0; k + 1 < values.size(); k += 2)
              outline.push_back({x + values[k] / 16 + static_cast<float>(l_.originX),
                                 mapTop - y - values[k + 1] / 16 + static_cast<float>(l_.originY)});
          }
          l_.addPolygon(std::move(outline), polygonKind);
        }
      }
      // The origin is passed as a grid cell, so an origin of 60,48 gives column 2 and row 2. A
      // "SHIELDFACE" has its direction flag set whatever its properties say.
      if (asEnemies)
        l_.addNamedEnemy(name, l_.originX / 30, l_.originY / 24, left, right, bottom, top, groupType, period,
                         offset, distance, name == "SHIELDFACE" ? true : movesRight, direction, pairID,
                         number, 0, 0);
    }
  }
  // The shuffle has to wait until the loop has added the wave's enemies.
  if (n == "challengewave") l_.enemySpawns.shuffleLastChallengeGroup();
  ++times_.objectLayers;
  times_.objectTime += FrameClock::nowMs() - t0;
}
}  // namespace

// Reads the map's elements in file order, which is also the order in which sheets and layers reach
// their lists. Without a parsed map or a root element the layout is left untouched, and elements
// of other kinds are ignored.
void TileLayout::generateMapFile(std::int32_t chunkId, std::int32_t roomHeight, bool clientFlag,
                                 GenerationTimes& times) {
  const rapidxml::xml_document<>* document = cachedMapFile(chunkName);
  const Node* map = document ? document->first_node() : nullptr;
  if (!map) return;
  MapReader reader(*this, chunkId, roomHeight, clientFlag, times);
  for (const Node* child = map->first_node(); child; child = child->next_sibling()) {
    // Called once for each element, so the loading screen keeps running during a long map.
    pumpLoadingScreen();
    if (nameIs(child, "tileset"))
      reader.tileset(child);
    else if (nameIs(child, "layer"))
      reader.layer(child);
    else if (nameIs(child, "objectgroup"))
      reader.objectGroup(child);
  }
}
