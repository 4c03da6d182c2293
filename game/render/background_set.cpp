/*
 * Turns a theme's text file into layered quads and meshes, then draws them with a scroll worked
 * out from the camera and the clocks. load resets the state, then parses the lines into sets,
 * records depths and builds geometry, in that order, since each step reads what the one before it
 * stored. draw picks one set by camera position and hands it to drawSet, which places its layers
 * through the World matrix alone. A layer's position in its set, together with backgroundId,
 * selects its shape in buildLayer and its motion in drawSet, so the two must be changed together.
 * Positions in sets double as set indices, so sets are appended and never reordered.
 */
#include "game/render/background_set.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/core/stage_records.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "platform/win32/files.h"

using d3d9::Vertex;

namespace {
// Background files are small; a larger one is refused unread.
constexpr std::uint64_t kMaxBackgroundFileBytes = std::uint64_t(1) << 20;

// The corners run top left, bottom left, bottom right, top right. Texture coordinates may leave
// 0..1 to repeat the image: u from -1 to 2 lays three copies side by side.
std::vector<Vertex> quadOf(float l, float t, float r, float b, float u0, float u1, float v0, float v1) {
  auto vertex = [](float x, float y, float u, float v) {
    Vertex out;
    out.x = x, out.y = y, out.z = 0;
    out.nx = 0, out.ny = 0, out.nz = -1;
    out.u = u, out.v = v;
    return out;
  };
  return {vertex(l, t, u0, v0), vertex(l, b, u0, v1), vertex(r, b, u1, v1), vertex(r, t, u1, v0)};
}

// Empty fields are dropped, not kept as blanks, so "a||b" gives two fields and what follows a
// blank moves one place forward. The results are views into the line and last only as long as its
// buffer.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at <= line.size()) {
    const std::size_t bar = line.find('|', at);
    const std::string_view f =
        line.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at);
    if (!f.empty()) out.push_back(f);
    if (bar == std::string_view::npos) break;
    at = bar + 1;
  }
  return out;
}

// Makes an owned, null-terminated copy, which strtod needs because a view into the line has no end
// mark of its own.
std::string text(std::string_view f) {
  std::string s(f);
  while (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}
// Text that is no number gives 0, as do infinities and NaN. The clamp to 1e9 keeps the value
// inside the range of a 32-bit int, so integer can cast it: "1e12" becomes 1000000000.
double decimal(std::string_view f) {
  const double v = std::strtod(text(f).c_str(), nullptr);
  return std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 0.0;
}
// Truncates towards zero, so "2.9" reads as 2.
int integer(std::string_view f) { return static_cast<int>(decimal(f)); }

bool oneOf(int v, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

// The renderer's context, null in a headless start without one.
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }
}  // namespace

BackgroundSet::~BackgroundSet() = default;

std::string BackgroundSet::fileOf(std::int32_t id) {
  switch (id) {
    case 1:
    case 14: return "data/bg/zozazarozerev.bg";
    case 2: return "data/bg/spacejungle.bg";
    case 3: return "data/bg/arctech.bg";
    case 4: return "data/bg/skytemple.bg";
    case 5: return "data/bg/vadudivi.bg";
    case 6: return "data/bg/revuraza.bg";
    case 7: return "data/bg/rovarorev.bg";
    case 10: return "data/bg/zezeziduz_phase_breakout.bg";
    case 11: return "data/bg/vazazidor.bg";
    case 12:
    case 15: return "data/bg/zezeziduz_title.bg";
    case 13: return "data/bg/hq.bg";
    default: return {};
  }
}

// Dropping the sets also frees their meshes and lets go of their textures. The regions, id and
// scale stay; load overwrites those itself.
void BackgroundSet::clear() {
  sets.clear();
  extras.clear();
}

// Can be called again at any time to replace the current background. A null region list is
// allowed: the sets then get the wide fallback bounds from parseLine.
void BackgroundSet::load(std::int32_t id, const std::vector<BackgroundRegion>* levelRegions) {
  logf("BGLOAD: clearing old bg %d", id);
  clear();
  referenceHeight = 1080;
  // The width that gives 1080 lines the screen's own shape: 1024 by 768 gives 1440. The test for a
  // positive height keeps the division from running on a zero height.
  referenceWidth = screenState.screenHeight > 0
                       ? static_cast<std::int32_t>(static_cast<double>(screenState.screenWidth) /
                                                   screenState.screenHeight * 1080)
                       : 1920;
  // Ids 14 and 15 take on the ids whose files they share, so the layer rules keyed on backgroundId
  // apply to them too. The raw id is still used below for the file and the droplets.
  backgroundId = id == 14 ? 1 : id == 15 ? 12 : id;
  originX = 0;
  scale = 1.0f;
  highestSetDrawn = 0;
  // Must be filled before the lines are parsed, because a "p" line looks its bounds up here.
  regions = levelRegions ? *levelRegions : std::vector<BackgroundRegion>{};
  const std::string file = fileOf(id);
  std::vector<std::uint8_t> bytes;
  const bool found = !file.empty() && win32::readFile(platformFilePath(file), bytes, kMaxBackgroundFileBytes);
  logLine("BGLOAD: filecheck");
  if (!found) {
    // Nothing to draw: not even the title droplets.
    logLine("WARNING: no bg file found. using defaults");
    return;
  } else {
    logLine("BGLOAD: filefound");
    // The lines below are views into this string, so it has to outlive the parsing loop.
    const std::string content(bytes.begin(), bytes.end());
    logLine("BGLOAD: fileread");
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < content.size();) {
      // With no newline left, find returns npos and the minimum picks the end of the text, so a
      // last line without a newline is still read.
      const std::size_t end = std::min(content.find('\n', at), content.size());
      if (end > at) lines.emplace_back(content.data() + at, end - at);
      at = end + 1;
    }
    logLine("BGLOAD: lineparse");
    for (std::string_view line : lines) parseLine(line);
    finishDepths();
    logLine("BGLOAD: lineproc");
    buildMeshes();
    logLine("BGLOAD: createbuf");
    logLine("BGLOAD: deletebuf");
  }
  // Tests the raw id, so 15 shows the same layers without droplets. An unset maker adds nothing,
  // and a null droplet is left out of the list.
  if (id == 12 && playMode.campaignLevelIndex >= 1 && makeTitleDroplet)
    for (const double f : {0.125, 0.375, 0.625, 0.875, -0.375, -0.125})
      if (auto droplet = makeTitleDroplet(screenState.screenWidth, screenState.screenHeight, 11,
                                          screenState.screenWidth / 2.0f,
                                          static_cast<float>(f * screenState.screenHeight)))
        extras.push_back(std::move(droplet));
}

// Handles three kinds of line. "p" opens a new set, "L" adds a layer to the set it names, and a
// line that starts with a layer number adds to set 0. Lines starting with "/" are comments. load
// calls this in file order, so a "p" line must come before the "L" lines that name its set.
void BackgroundSet::parseLine(std::string_view line) {
  // A line of a CRLF file that holds only its "\r" is an empty line.
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::vector<std::string_view> fields = fieldsOf(line);
  if (fields.empty() || fields[0].starts_with("/")) return;
  const std::string first = text(fields[0]);
  std::size_t next = 1;
  BackgroundPhase* target = nullptr;
  int n = 0;
  if (first == "p") {
    if (fields.size() < 4) return;
    BackgroundPhase set;
    set.phaseName = text(fields[2]);
    for (char& c : set.phaseName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string mode = text(fields[3]);
    set.mode = mode == "v" ? 1 : mode == "s" ? 2 : 0;
    const BackgroundRegion* match = nullptr;
    // The first set takes the first region whatever its name. Later sets are matched by their
    // lowercased name against the region's name as it stands, so a region name with capitals is
    // not found.
    if (sets.empty() && !regions.empty()) match = &regions[0];
    for (std::size_t k = 0; !match && k < regions.size(); ++k)
      if (regions[k].name == set.phaseName) match = &regions[k];
    if (match) {
      set.minX = match->minX, set.maxX = match->maxX, set.minY = match->minY, set.maxY = match->maxY;
    } else {
      logf("BGWARN: BG data file doesn't have phase name match in phaselist, %s", set.phaseName);
      set.minX = 0, set.maxX = 999999, set.minY = 0, set.maxY = 999999;
    }
    // Equals the position the set is about to get in the list; drawSet uses the index to look the
    // set up again.
    set.index = static_cast<std::int32_t>(sets.size());
    sets.push_back(std::move(set));
    return;
  }
  if (first == "L") {
    if (fields.size() < 2) return;
    const int index = integer(fields[1]);
    // A line for a set the file never made is malformed: it is left out.
    if (index < 0 || index >= static_cast<int>(sets.size())) {
      logf("BGWARN: BG layer line names set %d, which the file does not have", index);
      return;
    }
    target = &sets[static_cast<std::size_t>(index)];
    target->layers.emplace_back();
    n = fields.size() > 2 ? integer(fields[2]) : 0;
    // Layer numbers above 100 mark a front layer, which is drawn in the separate front pass.
    if (n > 100) target->layers.back().front = 1;
    next = 3;
  } else {
    // A file that starts with plain layer lines gets one unnamed set whose bounds reach 99999 each
    // way.
    if (sets.empty()) {
      BackgroundPhase all;
      all.minX = -99999, all.maxX = 99999, all.minY = -99999, all.maxY = 99999;
      sets.push_back(std::move(all));
    }
    // Taken after the push above, because growing the vector can move its elements and leave an
    // earlier pointer dangling.
    target = &sets[0];
    target->layers.emplace_back();
    n = integer(fields[0]);
  }
  BackgroundLayer& layer = target->layers.back();
  // After this step next stands on the texture path: field 4 of an "L" line, field 2 of a plain
  // one. Width, height, depth, wrap mode and the extra value follow in that order, and a short
  // line leaves the rest at their defaults.
  ++next;  // a field the game does not read
  if (next < fields.size()) layer.texturePath = text(fields[next]).substr(0, 127);
  if (next + 1 < fields.size()) layer.width = static_cast<float>(decimal(fields[next + 1]));
  if (next + 2 < fields.size()) layer.height = static_cast<float>(decimal(fields[next + 2]));
  // The file's depth times 30 is the camera travel, in world units, for one full horizontal
  // repeat. A depth of 0 stays 0 and means no scroll with the camera.
  if (next + 3 < fields.size()) layer.depth = static_cast<float>(decimal(fields[next + 3]) * 30);
  if (next + 4 < fields.size()) {
    const int wrap = integer(fields[next + 4]);
    layer.wrapMode = wrap >= 0 && wrap <= 3 ? wrap : 0;
  }
  if (next + 5 < fields.size()) layer.extra = static_cast<float>(decimal(fields[next + 5]));
  if (first != "L" && n > 100) layer.front = 1;
  // A line that ends before its path still leaves its empty layer in the set. That keeps the
  // positions of later layers, on which their shapes and motions depend; drawSet passes over
  // layers without a texture.
  if (next >= fields.size()) return;
  loadTexture(layer.texture, layer.texturePath);
  if (!layer.texture) {
    logf("FSBGERROR: FSBG display load failed. layer tex %s. file %s.", "IS NULL", layer.texturePath);
    layer.texture.reset();
  }
}

// Keeps the depth from the file in depthCopy before drawSet starts to overwrite depth. The zero
// test lets the first layer seed the maximum: depths 30, 90 and 60 give 90.
void BackgroundSet::finishDepths() {
  for (BackgroundPhase& set : sets) {
    set.deepestDepth = 0;
    for (BackgroundLayer& layer : set.layers) {
      layer.depthCopy = layer.depth;
      if (set.deepestDepth == 0 || layer.depth > set.deepestDepth) set.deepestDepth = layer.depth;
    }
  }
}

// The largest width and height are taken over all sets, so the sets share one scale. A tallest
// layer of 360 gives 1080 / 360 = 3.
void BackgroundSet::buildMeshes() {
  float wmax = 0, hmax = 0;
  for (const BackgroundPhase& set : sets)
    for (const BackgroundLayer& layer : set.layers)
      wmax = std::max(wmax, layer.width), hmax = std::max(hmax, layer.height);
  scale = hmax > 0 ? static_cast<float>(referenceHeight) / hmax : 1.0f;
  if (backgroundId == 10) scale = static_cast<float>(referenceHeight) / 360.0f;
  for (std::size_t s = 0; s < sets.size(); ++s)
    for (std::size_t i = 0; i < sets[s].layers.size(); ++i) {
      // The quads are built even without a render context; only the meshes made from them need
      // one.
      buildLayer(s, i, wmax, hmax);
      BackgroundLayer& layer = sets[s].layers[i];
      if (!context()) continue;
      if (!layer.quad.empty()) layer.mesh = makeMesh(layer.quad.data(), static_cast<int>(layer.quad.size()));
      for (const auto& frame : layer.frameQuads)
        layer.frames.push_back(makeMesh(frame.data(), static_cast<int>(frame.size())));
    }
}

// Lays out one layer in reference pixels with y growing downwards. wmax and hmax are the largest
// sizes over the whole background, not this layer's own.
void BackgroundSet::buildLayer(std::size_t setIndex, std::size_t layerIndex, float wmax, float hmax) {
  BackgroundLayer& layer = sets[setIndex].layers[layerIndex];
  const int set = static_cast<int>(setIndex), i = static_cast<int>(layerIndex), n = i + 1;
  const float W = static_cast<float>(referenceWidth), H = static_cast<float>(referenceHeight), S = scale;
  const float h = layer.height, w = layer.width;
  // Makes the area three screens wide, so a scroll of up to one screen either way shows no edge.
  // With W 1920, wmax 640 and scale 3, a is 1920 and o is 0, so the quad runs from -1920 to 3840.
  const float a = W / 1920 * wmax * S, o = (S * wmax - 1920) * 0.5f * W / 1920;
  const float left = -o - a, right = o + W + a;
  float top = hmax - h, bottom = H;
  // f multiplies the repeats: 1 gives one copy per screen in the example above, 2 gives two. The
  // edges are captured by reference, so a case may change top or bottom before it calls this.
  const auto defaultQuad = [&](float f = 1) {
    layer.quad = quadOf(left, top, right, bottom, -1 * f, 2 * f, 0, 1);
  };
  // Three copies stacked at the texture's own proportions, centred on the screen. For 640 by 360
  // on a 1920 screen a copy is 1080 high and e is 1080, so the quad spans -1080 to 2160. A width
  // of 0 gives no overhang instead of a division by zero.
  const auto tiled = [&] {
    const float e = w > 0 ? (W / w * h * 3 - H) / 2 : 0;
    layer.quad = quadOf(0, -e, W, H + e, 0, 1, -1, 2);
  };
  // Builds flip-book frames from a sheet with three cells to a row: cell 4 is column 1, row 1. A
  // single cell can't be repeated by texture wrapping, so k copies are laid side by side in each
  // frame. The cells list must hold at least as many entries as frames.
  const auto strips = [&](int frames, int fps, int k, std::initializer_list<int> cells, float cw, float ch) {
    layer.animated = 1;
    layer.framesPerSecond = fps;
    layer.animationTime = 0;
    const int* cell = cells.begin();
    for (int f = 0; f < frames; ++f, ++cell) {
      const float cu = static_cast<float>(*cell % 3) * cw, cv = static_cast<float>(*cell / 3) * ch;
      std::vector<Vertex> frame;
      for (int q = 0; q < k; ++q) {
        const float l0 = left + (right - left) * static_cast<float>(q) / static_cast<float>(k);
        const float r0 = left + (right - left) * static_cast<float>(q + 1) / static_cast<float>(k);
        const auto piece = quadOf(l0, top, r0, bottom, cu, cu + 0.3125f, cv, cv + 0.3515625f);
        frame.insert(frame.end(), piece.begin(), piece.end());
      }
      layer.frameQuads.push_back(std::move(frame));
    }
  };
  switch (backgroundId) {
    case 1:
      if (i >= 6)
        layer.quad = quadOf(left, -H, right, 2 * H, -1, 2, -1, 2);
      else
        defaultQuad();
      return;
    case 5:
      if (set == 0) {
        if (oneOf(i, {0, 3, 4}))
          defaultQuad();
        else if (i == 2)
          strips(5, 20, 6, {1, 4, 2, 3, 0}, 324.0f / 1024, 364.0f / 1024);
        else
          defaultQuad(2);
      } else if (set == 1) {
        oneOf(i, {6, 7, 8}) ? defaultQuad() : defaultQuad(2);
      } else {
        defaultQuad(2);
      }
      return;
    case 6:
      // Changed before defaultQuad is called, which reads the new value through its reference.
      if (set <= 2) top = 0;
      if (set >= 5 || (set <= 2 && i >= 8)) return;  // no quad: the layer builds no mesh
      if (set == 3 || set == 4) return tiled();
      if (set == 0 || set == 2) {
        if (i == 0)
          defaultQuad();
        else if (i <= 2)
          defaultQuad(2.857143f);
        else if (i <= 4)
          defaultQuad(2.6666667f);
        else if (i == 5)
          bottom = H * 1.3333334f, defaultQuad(2);
        else
          defaultQuad(2);
      } else {
        if (oneOf(i, {0, 6, 7}))
          defaultQuad();
        else if (i <= 3)
          defaultQuad(2.2222223f);
        else
          defaultQuad(1.6666666f);
      }
      return;
    case 7: {
      const auto rolling = [&](int k, float cw) { strips(6, 5, k, {1, 2, 4, 5, 3, 0}, cw, 364.0f / 1024); };
      if (set == 0) {
        if (i <= 3)
          defaultQuad(2);
        else if (i == 4)
          rolling(3, 644.0f / 2048);
        else
          defaultQuad();
      } else if (set == 1) {
        if (i == 0)
          defaultQuad();
        else if (i <= 2)
          rolling(6, 324.0f / 1024);
        else
          rolling(3, 644.0f / 2048);
      } else if (set == 2) {
        if (i == 1) {
          const float e = w > 0 ? (W / w * h * 3 - H) / 2 : 0;
          layer.quad = quadOf(left, -e, right, H + e, 0, 1, -1, 2);
        } else if (i == 2) {
          // Ten frames, each a tenth of the texture's width, shown in a centred square as wide as
          // the screen is high. At 1920 by 1080 it covers x from 420 to 1500.
          layer.animated = 1;
          layer.framesPerSecond = 5;
          for (int f = 0; f < 10; ++f)
            layer.frameQuads.push_back(quadOf((W - H) / 2, top, (W + H) / 2, bottom,
                                              static_cast<float>(f) / 10, static_cast<float>(f + 1) / 10, 0,
                                              1));
        } else if (i == 3 || i == 4) {
          defaultQuad(2);
        } else {
          defaultQuad();
        }
      } else {
        defaultQuad();
      }
      return;
    }
    case 12: {
      if (oneOf(i, {0, 3, 6})) {
        // A square as wide as the screen, centred vertically: at 1920 by 1080 it runs from -420 to
        // 1500.
        layer.quad = quadOf(0, -(W - H) / 2, W, (W + H) / 2, 0, 1, 0, 1);
      } else if (i == 9 || i == 12) {
        tiled();
      } else {
        // Thin bands in pairs, with the upper one using the top half of the texture and the lower
        // one the bottom half. Layer 1 (n is 2) has k 3 and s 8: it starts at 918 - 243 = 675 and
        // is 6.75 high. Layer 2 starts 54 lower.
        const int k = i <= 2 ? 3 : i <= 5 ? 2 : i <= 8 ? 1 : 0;
        const float s = i <= 2 ? 8 : i <= 5 ? 16 : i <= 8 ? 32 : 64;
        const float t = 0.85f * H - static_cast<float>(k) * 0.075f * H + (n % 3 != 2 ? 0.05f * H : 0);
        const bool mirrored = i == 4 || i == 5;
        const bool upper = n % 3 == 2;
        layer.quad = quadOf(left, t, right, t + H * s / 1280, mirrored ? 2 : -1, mirrored ? -1 : 2,
                            upper ? 0 : 0.5f, upper ? 0.5f : 1);
      }
      return;
    }
    case 10: {
      // n counts from 1 while i counts from 0. Set 4 has extra layers between its bands, so it
      // lists them by number where the other sets use the remainder by three.
      const bool band = set == 4 ? oneOf(n, {2, 3, 5, 6, 9, 10, 13, 14}) : n % 3 != 1;
      if (band) {
        float top0 = 0.6f * H, s = 64, extra = 0.06f * H;
        if (n == 2 || n == 3)
          top0 = 0.3f * H, s = 8, extra = 0.025f * H;
        else if (n == 5 || n == 6)
          top0 = 0.4f * H, s = 16, extra = 0.03f * H;
        else if (n >= 8 && n <= 10)
          top0 = 0.5f * H, s = 32, extra = 0.05f * H;
        const bool mirrored = n >= 8 && n <= 10;
        const bool upper = set == 4 ? oneOf(n, {2, 5, 9, 13}) : n % 3 == 2;
        // Layer n 5 starts at 0.4 * 1080 = 432 and is 1080 * 16 / 720 = 24 high; its partner n 6
        // starts 32.4 lower. Layers 2 and 3 show their whole texture, the later bands half of it.
        const float t = upper ? top0 : top0 + extra;
        const float v0 = n > 3 ? (upper ? 0.0f : 0.5f) : 0.0f, v1 = n > 3 ? (upper ? 0.5f : 1.0f) : 1.0f;
        layer.quad = quadOf(left, t, right, t + H * s / 720, mirrored ? 2 : -1, mirrored ? -1 : 2, v0, v1);
      } else if ((set == 1 || set == 3) && (n == 10 || n == 13)) {
        tiled();
      } else if (set == 1 || set == 3) {
        layer.quad = quadOf(left, -420, right, H + 420, -1, 2, 0, 1);
      } else if (set == 2 || set >= 5) {
        layer.quad = quadOf(left, -60, right, H + 60, -1, 2, 0, 1);
      } else {
        const float wa = S * wmax, wo = (wa - W) * 0.5f * W / 1920;
        // The height beyond the screen that a 16:9 stretch of H gives: 1920 - 1080 = 840. f is the
        // share of it that lies above the screen, so 0.3 puts the top at -252 and the bottom at
        // 1668.
        const float D = H * 1.7777778f - H;
        float f = 0;
        if (n == 1)
          f = 0.3f;
        else if (n == 4)
          f = 0.4f;
        else if (oneOf(n, {7, 8, 13, 15, 16}))
          f = 0.5f;
        else if (oneOf(n, {10, 11, 12}))
          f = 0.45f;
        float t = -f * D, b = (1 - f) * D + H, v0 = 0, v1 = 1;
        if (set == 4 && (n == 8 || n == 12 || n > 15)) t = 0, b = H;
        // Must follow the line above, whose test these layers also pass. Three copies stacked let
        // the vertical loop in drawSet run without showing an edge.
        if (set == 4 && n > 16) t = -H, b = 2 * H, v0 = -1, v1 = 2;
        layer.quad = quadOf(-wo - wa, t, wo + W + wa, b, -1, 2, v0, v1);
      }
      return;
    }
    default: defaultQuad(); return;
  }
}

// The resets come first, so on an early return the layers are drawn with neutral colours.
void applyBackgroundColourShift() {
  resetColorShift();
  resetColorTint();
  // The stage's light state is the level stage, changed at the stage clock.
  if (currentStageId() != 14 || currentLevel.levelStage < kLevelStageBossIntro ||
      currentLevel.levelStage > kLevelStageBossDefeated || drawState.colorMode == DrawState::kColorShift)
    return;
  // The change takes 2000 on the clock to come in and 4000 to go out after the boss is defeated;
  // the clamp then holds the end value.
  double b = (gameClocks.gameClock - gameClocks.stageClock) /
             (currentLevel.levelStage == kLevelStageBossDefeated ? 4000.0 : 2000.0);
  b = std::clamp(b, 0.0, 1.0);
  if (currentLevel.levelStage == kLevelStageBossDefeated) b = 1 - b;
  const float f = static_cast<float>(b);
  // Blends from the identity matrix at f 0 to the full shift at f 1. Halfway, the three diagonal
  // values are 0.75, 0.9 and 0.85.
  const float m[16] = {0.5f * f + 1 - f,
                       0,
                       0.3f * f,
                       0,
                       0,
                       0.8f * f + 1 - f,
                       0.3f * f,
                       0,
                       -0.1f * f,
                       -0.1f * f,
                       0.7f * f + 1 - f,
                       0,
                       0,
                       0,
                       0,
                       1};
  setShaderMatrix("ColorShift", m);
}

// Called once for the back layers and once with front set for the front ones. Null view or
// projection pointers are allowed and leave the identity matrices in place afterwards.
void BackgroundSet::draw(const float* view, const float* projection, float cameraX, float cameraY,
                         bool front) {
  static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // drawSet's World matrix already maps reference pixels to clip space, so view and projection
  // must be neutral while the layers are drawn.
  setShaderMatrix("View", kIdentity);
  setShaderMatrix("Projection", kIdentity);
  if (front) {
    if (RenderContext* rc = context()) {
      rc->endScene();
      rc->beginScene();
    }
  }
  applyBackgroundColourShift();
  std::vector<std::int32_t> drawList;
  std::vector<std::size_t> candidates;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    const BackgroundPhase& s = sets[k];
    // The right edge counts as inside but the upper y edge does not. On a shared vertical border
    // both sets qualify and the earlier one wins below.
    if (s.minX <= cameraX && cameraX <= s.maxX && s.minY <= cameraY && cameraY < s.maxY)
      candidates.push_back(k);
  }
  if (candidates.empty()) {
    double best = 0;
    std::int32_t nearest = -1;
    for (std::size_t k = 0; k < sets.size(); ++k) {
      const BackgroundPhase& s = sets[k];
      // The distance from the camera to the set's box, 0 when within its span: for 0 to 100 and a
      // camera at 130 it is 80 - 50 = 30. On equal distances the earlier set stays chosen.
      const double dx = std::max(0.0, std::abs(cameraX - (s.minX + s.maxX) / 2.0) - (s.maxX - s.minX) / 2.0);
      const double dy = std::max(0.0, std::abs(cameraY - (s.minY + s.maxY) / 2.0) - (s.maxY - s.minY) / 2.0);
      const double d = dx * dx + dy * dy;
      if (nearest < 0 || d < best) best = d, nearest = static_cast<std::int32_t>(k);
    }
    if (nearest >= 0) drawList.push_back(nearest);
  } else {
    // This one set takes precedence wherever it overlaps others; without it the first candidate is
    // drawn. Indices are unique, so the list ends up with a single entry.
    const std::int32_t special = backgroundId == 6 ? 4 : 3;
    for (std::size_t k : candidates)
      if (sets[k].index == special) drawList.push_back(static_cast<std::int32_t>(k));
    if (drawList.empty()) drawList.push_back(static_cast<std::int32_t>(candidates[0]));
  }
  if (currentLevel.levelNumber == 0 || menuFlags.editorTestRun) {
    drawSet(0, cameraX, cameraY, front, 0);
  } else {
    // x is passed relative to the region's left edge, so its scroll starts from zero there. y goes
    // in unchanged because drawSet subtracts minY itself where it needs to.
    for (std::int32_t k : drawList)
      drawSet(sets[static_cast<std::size_t>(k)].index, cameraX - sets[static_cast<std::size_t>(k)].minX,
              cameraY, front, 0);
  }
  if (!front && renderFlags.extras)
    for (const auto& extra : extras) extra->draw(gameClocks.gameClock, cameraX, cameraY);
  resetColorShift();
  resetColorTint();
  if (view) setShaderMatrix("View", view);
  if (projection) setShaderMatrix("Projection", projection);
}

namespace {
// Returns an opacity from 0 to 1. Shape 0 has its times written for a period of 983.606557. Any
// other shape is a triangle, 1 at both ends and 0 in the middle: with period 2000, t 500 gives
// 0.5.
float pulse(double period, double phase, double t0, int shape) {
  const double t = std::fmod(t0 + phase, period);
  switch (shape) {
    case 0:  // a fade out, a pause, a quick fade in
      if (t < 491.803279) return static_cast<float>((491.803279 - t) / 491.803279);
      if (t < 934.426230) return 0;
      return static_cast<float>((t - 934.426230) / 49.180328);
    default: return static_cast<float>(std::abs(t - period / 2) / (period / 2));
  }
}

// Steps v by the period until it lies within one period of the base, as
// repeated steps would leave it; a period too small to step by (a malformed
// layer a fraction of a pixel high) is stepped in one go.
float wrapWithin(float v, float base, float period) {
  // Written as a negated test so that a NaN period is turned away along with zero and negative
  // ones.
  if (!(period > 0) || !std::isfinite(v)) return v;
  if (std::abs(static_cast<double>(v) - base) / period <= 64) {
    // A step that rounds back to v ends the stepping.
    for (float w = v - period; v > base + period && w != v; w = v - period) v = w;
    for (float w = v + period; v < base - period && w != v; w = v + period) v = w;
    return v;
  }
  // The steps end in (base, base + period] from above, [base - period, base) from below.
  double r = std::fmod(static_cast<double>(v) - base, period);
  // A remainder of 0 has to land on the far edge, as stepping would. With base -1 and period 2, v
  // 201 leaves 0, becomes 2 and gives 1, which is where steps of 2 down from 201 stop.
  if (v > base && r <= 0) r += period;
  if (v < base && r >= 0) r -= period;
  return static_cast<float>(base + r);
}
}  // namespace

// Places and draws the layers of one set for one pass. It also changes state that lasts between
// frames: layer depths, animation times, failure counts and the music's progress.
void BackgroundSet::drawSet(std::int32_t index, float x, float y, bool front, float z) {
  // Progress only rises: going back to an earlier set reports nothing. load puts the mark back to
  // 0, so drawing set 0 never counts as progress.
  if (index > highestSetDrawn) {
    highestSetDrawn = index;
    musicProgress.levelProgress = static_cast<std::uint32_t>(index);
    musicProgress.levelProgressChanged = true;
  }
  if (index < 0 || index >= static_cast<std::int32_t>(sets.size())) return;
  BackgroundPhase& set = sets[static_cast<std::size_t>(index)];
  const int id = backgroundId;
  const double T = gameClocks.realClock;
  const float W = static_cast<float>(referenceWidth), H = static_cast<float>(referenceHeight);
  const float Y = std::min(y - set.minY, 300.0f);
  for (std::size_t li = 0; li < set.layers.size(); ++li) {
    BackgroundLayer& layer = set.layers[li];
    const int i = static_cast<int>(li);
    // After three failed draws a layer is skipped until the background is loaded again.
    if (layer.failures > 2 || !layer.texture) continue;
    if (!front && layer.front) continue;
    if (front && (!layer.front || renderFlags.hideFrontLayers)) continue;
    float alpha = 1;
    // Layers with i % 3 == 2 in set 1 run half a period behind the others, so one group is lit
    // while the other is dark.
    if (id == 5 && ((index == 0 && i == 4) || (index == 1 && !oneOf(i, {0, 3, 6}))))
      alpha = pulse(983.606557, index == 1 && i % 3 == 2 ? 491.803279 : 0, T, 0);
    if (id == 11 && oneOf(i, {1, 3, 5})) alpha = pulse(2000, 0, T, 1);
    if (id == 1 &&
        ((index == 0 && oneOf(i, {2, 3, 5, 6, 8, 9})) || (index >= 1 && index <= 3 && oneOf(i, {3, 5, 7}))))
      alpha = pulse(1621.6216, 0, T, 1);
    if (id == 6 &&
        (((index == 0 || index == 2) && oneOf(i, {2, 4, 7})) ||
         ((index == 1 || index == 3) && oneOf(i, {1, 3, 5, 7})) || (index == 4 && oneOf(i, {2, 4, 6}))))
      alpha = pulse(4000, 0, T, 1);
    // s and v are the offsets in clip space, where 2 is a whole screen; -1 and 1 put pixel (0, 0)
    // at the top left corner. bs and bv are the bases that the wrapping further down works around,
    // p and q its periods.
    float s = -1, bs = -1, v = 1, bv = 1, p = layer.horizontalPeriod, e = 0;
    bool verticalWrap = true;
    // The height of one repeat in clip space, with 360 texture lines filling the screen: a height
    // of 360 gives 2.
    const float q = 2 * layer.height / 360;
    // Moves the layer by one repeat for each r that c advances. Callers reduce c by 4 * r, so the
    // restart jumps by four whole repeats and the picture does not change.
    const auto scroll = [&](double c, double r) {
      v = static_cast<float>(1.5 - (c / r) * q);
      bv = 1.5f;
    };
    // The cap at 90000 brings these layers to rest: by then layer 3 has moved a ninth of a repeat
    // and layer 6 a third.
    if (id == 12 && (i == 3 || i == 6))
      scroll(std::fmod(std::min(T, 90000.0), 4 * (i == 3 ? 810000 : 270000)), i == 3 ? 810000 : 270000);
    if (id == 12 && (i == 9 || i == 12))
      scroll(std::fmod(T, 4 * (i == 9 ? 9000 : 6000)), i == 9 ? 9000 : 6000);
    if (id == 10 && (index == 1 || index == 3)) {
      if (i == 3 || i == 6) scroll(std::fmod(Y, 4.0 * (i == 3 ? 2100 : 900)), i == 3 ? 2100 : 900);
      if (i == 9 || i == 12) scroll(std::fmod(y, 4.0 * (i == 9 ? 90 : 60)), i == 9 ? 90 : 60);
      if (oneOf(i, {1, 2, 4, 5, 7, 8, 10, 11})) {
        const float c = i <= 2 ? 3500 : i <= 5 ? 1200 : i <= 8 ? 75 : 45;
        // At Y 15 the band sits where buildLayer put it. A smaller c moves it more: Y 60 with c 75
        // gives 1 - 0.6 * 1.8666667 = -0.12. Wrapping is turned off because a band is one strip
        // and must not reappear at the other edge.
        v = 1 - ((Y - 15) / c) * 1.8666667f;
        bv = 1;
        verticalWrap = false;
      }
    }
    if (id == 6 && (((index == 0 || index == 2) && i == 5) || (index == 1 && i == 1))) {
      v = static_cast<float>(1.8 - 0.66 * std::fmod(T, 2000) / 2000);
      bv = 1.8f;
    }
    if (id == 6 && ((index == 3 && i >= 2) || (index == 4 && i >= 1))) {
      const int order = i - (index == 3 ? 2 : 1);
      const double r = order < 2 ? 240 : order < 4 ? 180 : 120;
      scroll(std::fmod(y, 4 * r), r);
    }
    if (id == 7 && index == 2 && i == 1) {
      scroll(std::fmod(y, 8400.0), 2100);
      // Feeds the vertical movement into the horizontal scroll below, so this layer slides
      // sideways as the camera climbs.
      e = static_cast<float>(std::fmod(y, 8400.0) / 2100) * q;
    }
    // The change is stored in the layer, while depthCopy keeps the file's value for the comparison
    // with deepestDepth.
    if (layer.depth == 30) layer.depth = 45;
    const bool fixed = (id == 12 && i % 3 == 0) || (id == 10 && (index == 1 || index == 3)) ||
                       (id == 6 && (index == 3 || index == 4));
    if (layer.front) e = 0;
    const float d = layer.depth;
    if (d != 0 && !fixed) {
      // The camera moving by d shifts the layer one screen. For d 45 and x 15, with originX and e
      // at 0, t is -15 and s is -0.667. Depth 0 and the fixed layers keep s at -1.
      const float t = std::fmod(-(originX + x + 12 * e), std::abs(d));
      s = 2 * t / d;
    }
    // Adds one screen, 2 in clip space, for each 4 * r of the clock and restarts after four, so
    // the restart falls on a whole period.
    const auto drift = [&](double r) { return static_cast<float>(2 * std::fmod(T, 16 * r) / (4 * r)); };
    if ((id == 10 || id == 12) &&
        ((index != 4 && i % 3 != 0) || (index == 4 && oneOf(i, {1, 2, 4, 5, 8, 9, 12, 13})))) {
      double r = 6000;
      float depth = layer.depth;
      if (i == 1 || i == 2)
        r = 72000, depth = 900;
      else if (i == 4 || i == 5)
        r = 36000, depth = 420;
      else if (i >= 7 && i <= 9)
        r = 18000, depth = 210;
      else if (i >= 10 && i <= 13)
        r = 9000, depth = 150;
      // Odd layers drift right and even ones left, so the two bands of a pair slide past each
      // other.
      if (i % 2 == 1)
        bs = -3, s = s - 3 + drift(r);
      else
        bs = -1, s = s - 1 - drift(r);
      p = 2;
      layer.depth = depth;
    }
    if (id == 10 && index == 4 && oneOf(i, {7, 11, 15, 16, 17})) {
      const double r = i == 7 ? 36000 : i == 11 ? 18000 : i == 15 ? 9000 : 900;
      // Stored after this frame's camera scroll was worked out, so that scroll uses the new value
      // from the next frame on.
      layer.depth = i == 7 ? 240 : i == 11 ? 180 : i == 15 ? 90 : i == 16 ? 60 : 30;
      bs = 1, s = s + 1 - drift(r), p = 2;
      const double since = gameClocks.gameClock - gameClocks.stageClock;
      // Fades in to 0.8 over 2000 for the boss and out over 4000 after its defeat; at other stages
      // these layers are fully transparent.
      if (currentLevel.levelStage >= kLevelStageBossIntro && currentLevel.levelStage <= kLevelStageBossFight)
        alpha = 0.8f * static_cast<float>(std::clamp(since / 2000, 0.0, 1.0));
      else if (currentLevel.levelStage == kLevelStageBossDefeated)
        alpha = 0.8f * (1 - static_cast<float>(std::clamp(since / 4000, 0.0, 1.0)));
      else
        alpha = 0;
      // v runs from 2 down to 0, one screen, and then restarts. The quads of these two layers
      // repeat at that same height, so the loop has no visible jump.
      if (i == 16 || i == 17) v = static_cast<float>(2 - std::fmod(T, 900) / 450), bv = 2;
    }
    // A layer of no height has no vertical period to wrap by.
    if (layer.depth > 0) {
      if (verticalWrap && q > 0) v = wrapWithin(v, bv, q);
      s = wrapWithin(s, bs, p);
    }
    if (layer.depth != 0) s -= 2 * z;
    if (layer.depthCopy == set.deepestDepth) s -= 0.01f * z;
    // Turns a period of s into one texture width on screen: 640 wide at scale 3 gives 1920 / 1920
    // = 1.
    const float k = fixed ? 1 : scale * layer.width / 1920;
    // The offsets sit in the last row, for row vectors. The y scale is negative because reference
    // pixels count downwards and clip space upwards.
    const float world[16] = {2 / W, 0, 0, 0, 0, -2 / H, 0, 0, 0, 0, 1, 0, k * s, v, 0, 1};
    setShaderMatrix("World", world);
    renderFlags.glow = (id == 7 && index == 2 && i == 1) || (id == 10 && index == 4 && i > 15);
    setSamplerTexture(0, layer.texture);
    if (alpha != 1) setFadeAlpha(alpha);
    Mesh* mesh = layer.mesh.get();
    if (layer.animated) {
      // Time advances only when the layer is drawn, so an animation stands still while its set is
      // out of use.
      layer.animationTime += gameClocks.frameStep;
      const double length = 1000.0 / std::max(layer.framesPerSecond, 1);
      const std::size_t count = layer.frameQuads.size();
      mesh = nullptr;
      if (count > 0) {
        layer.animationTime = std::fmod(layer.animationTime, static_cast<double>(count) * length);
        // At 20 frames a second a frame lasts 50, so a time of 120 shows frame 2. The minimum
        // guards against a rounded quotient equal to the count.
        layer.currentFrame = std::min(static_cast<std::size_t>(layer.animationTime / length), count - 1);
        if (layer.currentFrame < layer.frames.size()) mesh = layer.frames[layer.currentFrame].get();
      }
    }
    // A layer without a mesh, such as one with no quad or one built without a render context,
    // counts as a failure too.
    if (!mesh || !mesh->draw("", -1, 0)) {
      logLine("ERROR: FSBG display draw 1 failed. marking a failure.");
      ++layer.failures;
    }
    // Undone for each layer, so that one layer's fade does not carry over to the next, which sets
    // an opacity only when it differs from 1.
    if (alpha != 1) resetFadeAlpha();
    renderFlags.glow = false;
  }
}
