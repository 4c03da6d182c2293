/*
 * Turns sprite sheet XML into the global spriteSheets tables. A sheet is parsed once per path and
 * kept, then its SubTexture elements are walked in order: the name gives state, rate and frame
 * number, the rectangle becomes a SpriteFrame, and per-state totals gather beside it. Texture
 * coordinates come last, because they depend on the extent of the whole sheet. An object already
 * in the tables is not read again; the drawable only takes over its known states. The weapon
 * outlines are a separate, fixed table.
 */
#include "game/render/sprite_sheet.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/core/log.h"
#include "game/render/sprite_drawable.h"
#include "game/render/texture.h"
#include "platform/win32/bounded_parse.h"

// The parser works in place and its names and values point into text, so text must not be changed
// or resized once document is parsed.
struct SheetDocument {
  std::vector<char> text;
  rapidxml::xml_document<> document;
};

namespace {
// Pixels, frame numbers and rates past any real one are held at
// win32::kMaxWholeNumber, where a cast or a sum of them stays in range.
using win32::kMaxWholeNumber;

// Reads leading digits and ignores what follows: "12px" gives 12, and text without a number gives
// 0.
int number(const std::string& s) {
  return static_cast<int>(std::clamp(std::strtol(s.c_str(), nullptr, 10), -kMaxWholeNumber, kMaxWholeNumber));
}

const char* attribute(const rapidxml::xml_node<>* node, const char* name) {
  const rapidxml::xml_attribute<>* a = node->first_attribute(name);
  return a ? a->value() : nullptr;
}

// Returns null on failure, which the caller does not store, so a later read of the same path tries
// again.
std::shared_ptr<SheetDocument> parse(const std::string& path) {
  auto doc = std::make_shared<SheetDocument>();
  std::vector<std::uint8_t> bytes;
  if (!readTextureFile(path, bytes)) return nullptr;
  // The parser recurses per element: a deep sheet would overflow the stack.
  if (win32::xmlNestingDepth(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) >
      win32::kMaxNesting) {
    logLine(std::string("ERROR: sprite sheet not read: ") + path + ": nests deeper than " +
            std::to_string(win32::kMaxNesting) + " levels");
    return nullptr;
  }
  doc->text.assign(bytes.begin(), bytes.end());
  // The parser stops at a zero byte. It is added before data() is taken, since push_back may move
  // the buffer.
  doc->text.push_back('\0');
  try {
    doc->document.parse<0>(doc->text.data());
  } catch (const rapidxml::parse_error& e) {
    logLine(std::string("ERROR: sprite sheet not read: ") + path + ": " + e.what());
    return nullptr;
  }
  return doc;
}
}  // namespace

// Starts with one empty token so back() is valid from the first character. "ace_run_03.png" gives
// ace, run, 03, png; two separators in a row give an empty token between them.
std::vector<std::string> frameNameTokens(const std::string& name) {
  std::vector<std::string> out(1);
  for (const char c : name) {
    if (c == '_' || c == '.')
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

void readSpriteSheet(spineDraw::SpriteDrawable& d, const std::string& path, bool autoPopulate) {
  auto found = spriteSheets.sheetDocuments.find(path);
  if (found == spriteSheets.sheetDocuments.end()) {
    std::shared_ptr<SheetDocument> doc = parse(path);
    if (!doc) return;
    found = spriteSheets.sheetDocuments.emplace(path, std::move(doc)).first;
  }
  const rapidxml::xml_node<>* root = found->second->document.first_node();
  if (!root) return;
  if (const char* fps = attribute(root, "fps")) {
    const double rate = std::atof(fps);
    // "inf" and "nan" leave the drawable's rate as it was; the clamp keeps the later cast to int
    // in range.
    if (std::isfinite(rate))
      d.frameRate =
          std::clamp(rate, -static_cast<double>(kMaxWholeNumber), static_cast<double>(kMaxWholeNumber));
  }
  std::map<std::string, StateInfo> infos;
  int maxX = 0, maxY = 0;
  bool first = true;
  std::string object;
  for (const rapidxml::xml_node<>* n = root->first_node(); n; n = n->next_sibling()) {
    if (std::strcmp(n->name(), "SubTexture") != 0) continue;
    int fps = static_cast<int>(d.frameRate);
    bool loop = false;
    std::string state;
    int frameNumber = 0;
    if (const char* name = attribute(n, "name")) {
      std::vector<std::string> t = frameNameTokens(name);
      if (t.size() < 4) {
        logLine("ERROR: sprite name tokenizer error (<4)");
        return;
      }
      if (t.size() > 6) logLine("ERROR: sprite name tokenizer error (>6)");
      // The token count picks the layout, extension included: 4 is object_state_frame, 5 adds a
      // rate before the frame, 6 a rate and a loop word. "ace_run_12_loop_03.png" has 6, so fps is
      // 12, loop is true and the frame is 3. Longer names are read as 5.
      const std::size_t layout = t.size() > 6 ? 5 : t.size();
      // The first element names the object for the whole sheet; the first token of later names is
      // not used.
      if (first) object = t[0];
      state = t[1];
      if (layout == 4) {
        frameNumber = number(t[2]);
      } else if (layout == 5) {
        fps = number(t[2]);
        frameNumber = number(t[3]);
      } else {
        fps = number(t[2]);
        loop = t[3] == "loop";
        frameNumber = number(t[4]);
      }
    }
    SpriteFrame f;
    f.x = number(attribute(n, "x") ? attribute(n, "x") : "0");
    f.y = number(attribute(n, "y") ? attribute(n, "y") : "0");
    f.width = number(attribute(n, "width") ? attribute(n, "width") : "0");
    f.height = number(attribute(n, "height") ? attribute(n, "height") : "0");
    if (const char* origin = attribute(n, "originY")) f.originY = number(origin);
    if (const char* origin = attribute(n, "originX")) f.originX = number(origin);
    maxX = std::max(maxX, f.x + f.width);
    maxY = std::max(maxY, f.y + f.height);
    if (first) {
      first = false;
      d.objectName = object;
      // Decided before any frame is stored, so reading a known object again cannot append its
      // frames twice.
      if (spriteSheets.spriteMap.count(object) || spriteSheets.stateInfoMap.count(object)) {
        if (autoPopulate) {
          const auto known = spriteSheets.spriteMap.find(object);
          if (known != spriteSheets.spriteMap.end()) {
            for (const auto& [s, frames] : known->second) d.stateTable[s] = {s, true};
            d.stateMode = true;
          } else {
            logLine("DEBUGWARN: no spriteMap entry at autopop second call");
          }
        }
        return;
      }
      spriteSheets.spriteMap[object];
    }
    auto& states = spriteSheets.spriteMap[object];
    auto st = states.find(state);
    if (st == states.end()) {
      st = states.emplace(state, std::vector<SpriteFrame>{}).first;
      if (autoPopulate) {
        d.stateTable[state] = {state, true};
        d.stateMode = true;
      }
    }
    f.objectName = object;
    f.stateName = state;
    f.frameNumber = frameNumber;
    st->second.push_back(f);
    StateInfo& info = infos.try_emplace(state, StateInfo{0, 20, false}).first->second;
    // Frames may come in any order, so the highest number is kept, while fps and loop end up as
    // the state's last listed frame gave them.
    info.maxFrame = std::max(info.maxFrame, frameNumber);
    info.fps = fps;
    info.loop = loop;
  }
  // Without a SubTexture there is no object, and going on would add entries under an empty name.
  if (first) return;
  spriteSheets.stateInfoMap.try_emplace(object, infos);
  // The mapped size is at least 32, so the divisions below are never by zero. With maxX 100, W is
  // 128, and a frame at x 32 and 32 wide runs from 0.25 to 0.5.
  const float W = static_cast<float>(mappedWidth(maxX)), H = static_cast<float>(mappedHeight(maxY));
  for (auto& [s, frames] : spriteSheets.spriteMap[object])
    for (SpriteFrame& f : frames) {
      f.uLeft = static_cast<float>(f.x) / W, f.uRight = static_cast<float>(f.x + f.width) / W;
      f.vTop = static_cast<float>(f.y) / H, f.vBottom = static_cast<float>(f.y + f.height) / H;
    }
}

// Each list goes round its outline in order, so points must not be sorted. Calling this again just
// assigns the same lists.
void buildWeaponShapes() {
  auto& ace = spriteSheets.weaponShapes["ace2"];
  using P = std::vector<SheetPoint>;
  ace["swordweapon1"] = P{{27, 68}, {106, 48}, {111, 34}, {100, 19}, {57, 13}, {11, 56}};
  ace["swordweapon2"] = P{{23, 8}, {32, 3}, {72, 3}, {112, 25}, {107, 49}, {28, 65}};
  ace["swordweapon3"] = P{{67, 2}, {101, 2}, {117, 26}, {104, 57}, {73, 70}, {45, 72}, {9, 58}};
  ace["spearweapon1"] = P{{62, 34}, {79, 40}, {143, 40}, {159, 33}, {159, 30}, {143, 23}, {79, 23}, {62, 29}};
  ace["spearweapon2"] = P{{61, 34}, {73, 43}, {144, 43}, {159, 34}, {159, 29}, {144, 20}, {73, 20}, {61, 29}};
  const P kunai{{27, 68}, {66, 48}, {71, 34}, {60, 19}, {37, 13}, {11, 56}};
  for (const char* k : {"kunaislash1", "kunaislash2", "kunaislash3"}) ace[k] = kunai;
  const P hammer{{-40, 14}, {114, -1}, {106, 66}, {57, 109}, {7, 108}, {-34, 79}};
  ace["hammerweapon"] = hammer;
  ace["hammerweaponcharged"] = hammer;
}
