#include "platform/spine/stand_in_rig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace spine {
namespace {

namespace fs = std::filesystem;

// The rig's JSON, written by hand with the calls of a streaming writer. The
// library writer's first push adds to a null pointer, which the sanitizers
// of the fuzz build stop at.
class Writer {
 public:
  void StartObject() { open('{'); }
  void EndObject() { close('}'); }
  void StartArray() { open('['); }
  void EndArray() { close(']'); }
  void Key(const char* k) {
    value();
    quoted(k);
    text_ += ':';
    afterKey_ = true;
  }
  void String(const char* s) {
    value();
    quoted(s);
  }
  void Int(int v) {
    value();
    text_ += std::to_string(v);
  }
  void Double(double v) {
    value();
    char digits[32];
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    const std::string written(digits, r.ptr);
    text_ += written;
    // Written as a real, as a reader that tells the two apart expects.
    if (written.find_first_of(".eE") == std::string::npos) text_ += ".0";
  }
  void Null() {
    value();
    text_ += "null";
  }
  const std::string& text() const { return text_; }

 private:
  // A comma before each value of an object or array but the first; none
  // between a key and its value.
  void value() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (first_.empty()) return;
    if (first_.back())
      first_.back() = false;
    else
      text_ += ',';
  }
  void open(char c) {
    value();
    text_ += c;
    first_.push_back(true);
  }
  void close(char c) {
    first_.pop_back();
    text_ += c;
  }
  void quoted(const char* s) {
    text_ += '"';
    for (; *s; ++s) {
      const auto c = static_cast<unsigned char>(*s);
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += static_cast<char>(c);
      } else if (c < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        text_ += escaped;
      } else {
        text_ += static_cast<char>(c);
      }
    }
    text_ += '"';
  }
  std::string text_;
  std::vector<bool> first_;
  bool afterKey_ = false;
};

struct Part {
  const char* slot;
  std::uint8_t r, g, b;
  float x, y, width, height;  // attachment box in the bone's frame
  float rotation = 0;         // degrees about the box's middle
};

// Regions on the page, 32 x 32 pixels each, one colour per part.
constexpr Part kParts[] = {
    {"boots", 60, 40, 20, 0, 40, 180, 80},
    {"torso", 40, 90, 200, 0, 0, 200, 260},
    {"helmet", 200, 200, 40, 0, 60, 140, 140},
    {"arms", 220, 150, 120, 60, 0, 150, 60},
    {"axe", 160, 160, 170, 40, 0, 120, 50},
    {"spear", 120, 80, 40, 80, 0, 200, 20},
    {"torsoA", 200, 40, 40, 0, 0, 200, 260},
    {"torsoB", 40, 200, 40, 0, 0, 200, 260},
    // A struck figure's red, over the whole body.
    {"struck", 240, 40, 40, 0, 20, 230, 300},
};
constexpr int kCell = 32;

void key(Writer& w, const char* k, double v) {
  w.Key(k);
  w.Double(v);
}

void key(Writer& w, const char* k, const char* v) {
  w.Key(k);
  w.String(v);
}

void bone(Writer& w, const char* name, const char* parent, float x, float y, float rotation) {
  w.StartObject();
  key(w, "name", name);
  if (parent) key(w, "parent", parent);
  key(w, "x", x);
  key(w, "y", y);
  key(w, "rotation", rotation);
  w.EndObject();
}

void slot(Writer& w, const char* name, const char* boneName, const char* attachment) {
  w.StartObject();
  key(w, "name", name);
  key(w, "bone", boneName);
  if (attachment) key(w, "attachment", attachment);
  w.EndObject();
}

void region(Writer& w, const char* name, const Part& part) {
  w.Key(name);
  w.StartObject();
  key(w, "type", "region");
  key(w, "path", part.slot);
  key(w, "x", part.x);
  key(w, "y", part.y);
  key(w, "width", part.width);
  key(w, "height", part.height);
  if (part.rotation != 0) key(w, "rotation", part.rotation);
  w.EndObject();
}

// Where a box's or polygon's points go: as written, or laid over a share of
// the figure box (its extent stretched onto that share).
struct Fit {
  float sx = 1, sy = 1, dx = 0, dy = 0;
  float x(float v) const { return v * sx + dx; }
  float y(float v) const { return v * sy + dy; }
};

// The boxes bodies follow.
void box(Writer& w, const char* name, float x0, float y0, float x1, float y1, const Fit& fit) {
  x0 = fit.x(x0), x1 = fit.x(x1), y0 = fit.y(y0), y1 = fit.y(y1);
  w.Key(name);
  w.StartObject();
  key(w, "type", "boundingbox");
  w.Key("vertices");
  w.StartArray();
  for (float v : {x0, y0, x1, y0, x1, y1, x0, y1}) w.Double(v);
  w.EndArray();
  w.EndObject();
}

void polygon(Writer& w, const char* name, const std::vector<float>& xy, const Fit& fit) {
  w.Key(name);
  w.StartObject();
  key(w, "type", "boundingbox");
  w.Key("vertices");
  w.StartArray();
  bool isY = false;
  for (float v : xy) {
    w.Double(isY ? fit.y(v) : fit.x(v));
    isY = !isY;
  }
  w.EndArray();
  w.EndObject();
}

const Part& part(const char* slotName) {
  for (const Part& p : kParts)
    if (std::string(p.slot) == slotName) return p;
  throw std::logic_error("no stand-in part");
}

// Where the figure's bones stand in the setup pose, from the root.
struct BonePoint {
  float x, y;
};
constexpr BonePoint kRootPoint{0, 0}, kBone21Point{0, 300}, kBone31Point{0, 500}, kBone32Point{100, 400},
    kWeaponPoint{220, 400};

// The bone each part of the figure hangs from.
BonePoint boneOfPart(const std::string& slotName) {
  if (slotName == "boots") return kRootPoint;
  if (slotName == "torso") return kBone21Point;
  if (slotName == "helmet") return kBone31Point;
  if (slotName == "arms") return kBone32Point;
  return kWeaponPoint;  // the axe and the spear
}

// A cannon's base reaches up to kBaseTop of its box; its barrel lies over
// it up to kBarrelTop, from kBarrelEnd of the box's width (where it turns)
// out to the box's left edge, where its muzzle is.
constexpr float kBaseTop = 0.5f, kBarrelTop = 0.95f, kBarrelEnd = 0.65f;

// A part laid over a share of the figure box (fractions of its width and
// height from its left and foot), in the frame of the bone it hangs from.
Part placed(const Part& p, const FigureBox& b, BonePoint bonePoint, float x0, float y0, float x1, float y1) {
  const float w = b.right - b.left, h = b.top - b.bottom;
  Part out = p;
  out.width = (x1 - x0) * w;
  out.height = (y1 - y0) * h;
  out.x = b.left + (x0 + x1) / 2 * w - bonePoint.x;
  out.y = b.bottom + (y0 + y1) / 2 * h - bonePoint.y;
  return out;
}

// A part of the figure, filling its share of the box when there is one: the
// boots and the torso reach across it and the helmet to its top, so that the
// figure is the box; the arms and the weapons lie within it.
Part figurePart(const char* slotName, const FigureBox* b) {
  const Part& p = part(slotName);
  if (!b) return p;
  const std::string s = slotName;
  // The parts that show nothing of a cannon or a flower: a speck at the
  // middle of what it is.
  const auto speck = [&](float x, float y) {
    const float w = b->right - b->left, h = b->top - b->bottom;
    const BonePoint at = boneOfPart(s);
    Part out = p;
    out.width = out.height = 1;
    out.x = b->left + x * w - at.x;
    out.y = b->bottom + y * h - at.y;
    return out;
  };
  if (b->build == Build::Cannon) {
    if (s == "boots") return placed(p, *b, kRootPoint, 0, 0, 1, kBaseTop);
    if (s == "arms") return placed(p, *b, kBone32Point, 0, kBaseTop, kBarrelEnd, kBarrelTop);
    return speck(0.5f, kBaseTop / 2);
  }
  if (b->build == Build::Flower) {
    // Four bars across the octagon, each between two of its opposite edges
    // and as wide as they are long, turned a quarter of a right angle and
    // then by half a right angle more each: their corners are the octagon's
    // and together they fill it, edge middles and all.
    constexpr float kHalfLength = 0.46193977f;  // half the bar, of the box's width (cos 22.5 / 2)
    constexpr float kHalfWidth = 0.19134172f;   // half its width (sin 22.5 / 2)
    const auto bar = [&](BonePoint bone, float turn) {
      Part out =
          placed(p, *b, bone, 0.5f - kHalfLength, 0.5f - kHalfWidth, 0.5f + kHalfLength, 0.5f + kHalfWidth);
      out.rotation = turn;
      return out;
    };
    if (s == "torso") return bar(kBone21Point, 22.5f);
    if (s == "helmet") return bar(kBone31Point, 67.5f);
    if (s == "arms") return bar(kBone32Point, 112.5f);
    if (s == "axe") return bar(kWeaponPoint, 157.5f);
    return speck(0.5f, 0.5f);
  }
  if (b->crawler) {
    // Its head at the top and its leg tips at the outer foot, nothing
    // between: shots pass there. The rest is a speck at its bone.
    if (s == "helmet") return placed(p, *b, kBone31Point, 0.4f, 0.75f, 0.6f, 1);
    if (s == "boots") return placed(p, *b, kRootPoint, 0, 0, 0.18f, 0.2f);
    if (s == "torso") return placed(p, *b, kBone21Point, 0.82f, 0, 1, 0.2f);
    Part speck = p;
    speck.x = speck.y = 0;
    speck.width = speck.height = 1;
    return speck;
  }
  if (b->boxesFill) {
    // Nothing drawn where nothing hits: the torso is the body's column and
    // the arms reach across the arms' band.
    if (s == "boots") return placed(p, *b, kRootPoint, b->footInset, 0, 1 - b->footInset, b->footTop);
    if (s == "torso") return placed(p, *b, kBone21Point, 0.2f, 0.15f, 0.8f, 0.75f);
    if (s == "arms") return placed(p, *b, kBone32Point, 0, 0.45f, 1, 0.6f);
  }
  if (s == "boots") return placed(p, *b, kRootPoint, 0, 0, 1, 0.2f);
  if (s == "torso") return placed(p, *b, kBone21Point, 0, 0.15f, 1, 0.75f);
  if (s == "helmet") return placed(p, *b, kBone31Point, 0.2f, 0.7f, 0.8f, 1);
  if (s == "arms") return placed(p, *b, kBone32Point, 0.15f, 0.45f, 0.85f, 0.55f);
  if (s == "axe") return placed(p, *b, kWeaponPoint, 0.6f, 0.5f, 0.85f, 0.6f);
  if (s == "spear") return placed(p, *b, kWeaponPoint, 0.15f, 0.5f, 0.4f, 0.58f);
  return p;
}

// The boxes a body made of its skeleton's boxes follows, and the share of
// the figure box each takes when it fills it (fractions of its width and
// height from its left and foot): the body the column from the boots to the
// helmet, the arms across the torso to either side, the legs, the wheel and
// the leg tips at the foot, the head at the top. None reaches the empty
// corners beside the helmet. A crawler's head and leg tips are small, at the
// top and the outer foot: it is struck and weighed by them alone.
struct FilledBox {
  const char* slot;
  BonePoint bone;
  float x0, y0, x1, y1;
};
constexpr BonePoint kLegLPoint{-60, 60}, kLegRPoint{60, 60}, kHeadPoint{0, 420};
constexpr FilledBox kFilledBoxes[] = {
    {"body", kBone21Point, 0.2f, 0, 0.8f, 1},
    {"Body", kBone21Point, 0.2f, 0, 0.8f, 1},
    {"armL", kBone32Point, 0, 0.45f, 0.45f, 0.6f},
    {"armR", kBone32Point, 0.55f, 0.45f, 1, 0.6f},
    {"Arm2", kBone32Point, 0, 0.45f, 1, 0.6f},
    {"feet", kRootPoint, 0, 0, 1, 0.2f},
    {"legL", kLegLPoint, 0.05f, 0, 0.45f, 0.25f},
    {"legR", kLegRPoint, 0.55f, 0, 0.95f, 0.25f},
    {"wheel", kRootPoint, 0.3f, 0, 0.7f, 0.15f},
    {"Head", kHeadPoint, 0.4f, 0.75f, 0.6f, 1},
    {"Tip", kLegLPoint, 0, 0, 0.08f, 0.2f},
    {"Tip2", kLegLPoint, 0.1f, 0, 0.18f, 0.2f},
    {"Tip3", kLegRPoint, 0.82f, 0, 0.9f, 0.2f},
    {"Tip4", kLegRPoint, 0.92f, 0, 1, 0.2f},
    // A leaper's belly on its body, its fore and back arms and legs, inside
    // the bars it feels walls with.
    {"abs", kBone21Point, 0.2f, 0.15f, 0.8f, 0.75f},
    {"armF", kBone32Point, 0.075f, 0.45f, 0.45f, 0.6f},
    {"armB", kBone32Point, 0.55f, 0.45f, 0.925f, 0.6f},
    {"legF", kLegLPoint, 0.075f, 0, 0.45f, 0.25f},
    {"legB", kLegRPoint, 0.55f, 0, 0.925f, 0.25f},
    // A fighter's shield stands just before its front from its foot to its
    // top, so that raised it is in the way of all of it. The fighter faces
    // the rig's left (it is mirrored to face right), so that is its front.
    {"ShieldBox", kBone32Point, -0.2f, 0, 0, 1},
    // A walker's hide across the body's middle, at its arms.
    {"Deer_0001_Layer-1---3", kBone21Point, 0, 0.45f, 1, 0.6f},
    // A cannon's base and barrel (its bone where the barrel turns).
    {"Base", kRootPoint, 0, 0, 1, kBaseTop},
    {"Barrel", kRootPoint, 0, kBaseTop, kBarrelEnd, kBarrelTop},
};

// The shoulder a fighter swings its weapon from: inside its body on the
// side it faces (the rig's left), at the height of its arms, when the
// figure fills its boxes.
BonePoint shoulderPoint(const FigureBox* b) {
  if (!b || !b->boxesFill) return {60, 400};
  const float w = b->right - b->left, h = b->top - b->bottom;
  return {b->left + 0.35f * w, b->bottom + 0.525f * h};
}

// Where a cannon's barrel turns, and how far out its muzzle is: at the
// barrel's inner end and at its outer end when it is built as a cannon.
BonePoint barrelPoint(const FigureBox* b) {
  if (!b || b->build != Build::Cannon) return {0, 100};
  const float w = b->right - b->left, h = b->top - b->bottom;
  return {b->left + kBarrelEnd * w, b->bottom + (kBaseTop + kBarrelTop) / 2 * h};
}
float muzzleReach(const FigureBox* b) {
  return b && b->build == Build::Cannon ? kBarrelEnd * (b->right - b->left) : 180;
}

// Where a crawler's head bone stands: at its head's middle when the figure
// fills its boxes, so that what is measured from it starts at the head.
BonePoint headPoint(const FigureBox* b) {
  if (!b || !b->boxesFill) return kHeadPoint;
  const float w = b->right - b->left, h = b->top - b->bottom;
  return {b->left + 0.5f * w, b->bottom + 0.875f * h};
}

// How the points of a slot's box, whose extent in its bone's frame is
// (x0, y0) to (x1, y1), are laid: over its share of the figure box when the
// figure fills its boxes, else as written.
Fit fitOf(const char* slotName, const FigureBox* b, float x0, float y0, float x1, float y1) {
  if (!b || !b->boxesFill) return {};
  for (const FilledBox& f : kFilledBoxes) {
    if (std::string(f.slot) != slotName) continue;
    const float w = b->right - b->left, h = b->top - b->bottom;
    const std::string s = f.slot;
    const BonePoint bone = s == "Head" ? headPoint(b) : s == "Barrel" ? barrelPoint(b) : f.bone;
    const float left = b->left + f.x0 * w - bone.x + b->boxesDx,
                right = b->left + f.x1 * w - bone.x + b->boxesDx;
    const float foot = b->bottom + std::max(f.y0, b->partsFoot) * h - bone.y,
                top = b->bottom + f.y1 * h - bone.y;
    Fit fit;
    fit.sx = (right - left) / (x1 - x0);
    fit.sy = (top - foot) / (y1 - y0);
    fit.dx = left - x0 * fit.sx;
    fit.dy = foot - y0 * fit.sy;
    return fit;
  }
  return {};
}

void keys(Writer& w, const char* timeline, const char* value,
          std::initializer_list<std::pair<float, float>> k) {
  w.Key(timeline);
  w.StartArray();
  for (auto [t, v] : k) {
    w.StartObject();
    key(w, "time", t);
    key(w, value, v);
    w.EndObject();
  }
  w.EndArray();
}

void eventKey(Writer& w, float time, const char* name) {
  w.StartObject();
  key(w, "time", time);
  key(w, "name", name);
  w.EndObject();
}

// Keys a slot's attachment once, at the animation's start (none: empty).
void attachmentAtStart(Writer& w, const char* slotName, const char* attachment) {
  w.Key(slotName);
  w.StartObject();
  w.Key("attachment");
  w.StartArray();
  w.StartObject();
  key(w, "time", 0.0);
  w.Key("name");
  if (attachment)
    w.String(attachment);
  else
    w.Null();
  w.EndObject();
  w.EndArray();
  w.EndObject();
}

// The box figure's parts, each drawn by the slot of its name.
constexpr const char* kFigureSlots[] = {"boots", "torso", "helmet", "arms", "axe", "spear"};

// A figure part's attachment as drawn in to the rest box.
std::string drawnInName(const char* slotName) { return std::string(slotName) + "_in"; }

// A figure whose boxes are drawn off its body's middle walks and attacks as
// long but swings no arm: its boxes are a step from its parts in the root's
// frame, which a turned bone would turn away from them. A flower head is
// drawn mirrored upside down over its unmirrored octagon, so no animation
// bobs or tips it either: a bob would move the two apart.
void animation(Writer& w, const std::string& name, bool keyEvents, bool struckLook,
               const FigureBox* figureBox) {
  const bool stillBody = figureBox && figureBox->build == Build::Flower;
  const bool stillArms = figureBox && (figureBox->boxesDx != 0 || stillBody);
  w.Key(name.c_str());
  w.StartObject();
  w.Key("bones");
  w.StartObject();
  if (name == "walk") {
    w.Key("bone32");
    w.StartObject();
    if (stillArms)
      keys(w, "rotate", "angle", {{0, 0}, {0.8f, 0}});
    else
      keys(w, "rotate", "angle", {{0, 0}, {0.2f, 30}, {0.6f, -30}, {0.8f, 0}});
    w.EndObject();
  } else if (name == "attack") {
    w.Key("bone32");
    w.StartObject();
    keys(w, "rotate", "angle", {{0, 0}, {0.3f, stillArms ? 0.0f : -90.0f}});
    w.EndObject();
  } else if (name == "death") {
    w.Key("bone21");
    w.StartObject();
    keys(w, "rotate", "angle", {{0, 0}, {0.5f, stillBody ? 0.0f : 90.0f}});
    w.EndObject();
  } else if (name != "hit") {
    w.Key("bone21");
    w.StartObject();
    w.Key("translate");
    w.StartArray();
    for (auto [t, y] : {std::pair{0.0f, 0.0f}, {0.5f, stillBody ? 0.0f : 10.0f}, {1.0f, 0.0f}}) {
      w.StartObject();
      key(w, "time", t);
      key(w, "y", y);
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }
  w.EndObject();
  const char* rest = figureBox && figureBox->restBox ? figureBox->restAnimation : nullptr;
  if (name == "hit" || name == "death" || struckLook || rest) {
    w.Key("slots");
    w.StartObject();
    // The struck red shows for the hit and is taken off by every other
    // animation: an attachment keyed stays after its animation ends. So does
    // a part drawn in, which every animation but the rest keys out again.
    if (struckLook) attachmentAtStart(w, "struck", name == "hit" ? "struck" : nullptr);
    for (const char* s : kFigureSlots) {
      const bool fades = name == "hit" && std::string(s) == "torso";
      const bool lost = name == "death" && std::string(s) == "helmet";
      if (!rest && !fades && !lost) continue;
      w.Key(s);
      w.StartObject();
      if (rest || lost) {
        w.Key("attachment");
        w.StartArray();
        if (rest) {
          w.StartObject();
          key(w, "time", 0.0);
          key(w, "name", name == rest ? drawnInName(s).c_str() : s);
          w.EndObject();
        }
        if (lost) {
          w.StartObject();
          key(w, "time", 0.5);
          w.Key("name");
          w.Null();
          w.EndObject();
        }
        w.EndArray();
      }
      if (fades) keys(w, "alpha", "alpha", {{0, 1}, {0.1f, 0.5f}, {0.2f, 1}});
      w.EndObject();
    }
    w.EndObject();
  }
  if (keyEvents && (name == "walk" || name == "attack")) {
    w.Key("events");
    w.StartArray();
    if (name == "walk") eventKey(w, 0.4f, "stomp");
    if (name == "attack") eventKey(w, 0.2f, "crack");
    w.EndArray();
  }
  w.EndObject();
}

// The box figure's parts, each its slot's attachment, as a skin holds them.
void figureAttachments(Writer& w, const FigureBox* figureBox) {
  for (const char* s : kFigureSlots) {
    w.Key(s);
    w.StartObject();
    region(w, s, figurePart(s, figureBox));
    if (figureBox && figureBox->restBox) region(w, drawnInName(s).c_str(), figurePart(s, figureBox->restBox));
    w.EndObject();
  }
}

std::string skeletonJson(const std::vector<std::string>& animations, bool keyEvents, bool struckLook,
                         const FigureBox* figureBox) {
  Writer w;
  w.StartObject();
  w.Key("bones");
  w.StartArray();
  bone(w, "root", nullptr, kRootPoint.x, kRootPoint.y, 0);
  bone(w, "bone21", "root", kBone21Point.x, kBone21Point.y, 0);
  bone(w, "bone31", "bone21", kBone31Point.x - kBone21Point.x, kBone31Point.y - kBone21Point.y, 0);
  bone(w, "bone32", "bone21", kBone32Point.x - kBone21Point.x, kBone32Point.y - kBone21Point.y, 0);
  bone(w, "axe", "bone32", kWeaponPoint.x - kBone32Point.x, kWeaponPoint.y - kBone32Point.y, 0);
  bone(w, "spear", "bone32", kWeaponPoint.x - kBone32Point.x, kWeaponPoint.y - kBone32Point.y, 0);
  // A turning barrel with its muzzle, for the skeletons that aim one.
  const BonePoint barrel = barrelPoint(figureBox);
  bone(w, "Cannon_0007_Layer-1---7", "root", barrel.x, barrel.y, 0);
  bone(w, "Shot", "Cannon_0007_Layer-1---7", -muzzleReach(figureBox), 0, 0);
  // A shoulder swinging a weapon, with the boxes that a shielded fighter's
  // body, shield and weapon head follow.
  const BonePoint shoulder = shoulderPoint(figureBox);
  bone(w, "Shoulder", "bone21", shoulder.x - kBone21Point.x, shoulder.y - kBone21Point.y, 0);
  bone(w, "Mace Gun", "Shoulder", 0, 0, 0);
  // A walker on a wheel: legs, a chest point that anchors a tether, and the
  // muzzle bones of its moves.
  bone(w, "chest", "bone21", 0, 150, 0);
  bone(w, "bone22", "bone21", -100, 100, 0);
  bone(w, "bone", "root", 0, 200, 0);
  bone(w, "legL", "root", -60, 60, 0);
  bone(w, "legR", "root", 60, 60, 0);
  bone(w, "attack", "bone32", 150, 0, 0);
  const BonePoint head = headPoint(figureBox);
  bone(w, "Head", "bone21", head.x - kBone21Point.x, head.y - kBone21Point.y, 0);
  w.EndArray();

  w.Key("slots");
  w.StartArray();
  slot(w, "boots", "root", "boots");
  slot(w, "torso", "bone21", "torso");
  slot(w, "helmet", "bone31", "helmet");
  slot(w, "arms", "bone32", "arms");
  slot(w, "axe", "axe", "axe");
  slot(w, "spear", "spear", "spear");
  slot(w, "body", "bone21", "body");
  slot(w, "armL", "bone32", "armL");
  slot(w, "armR", "bone32", "armR");
  slot(w, "Base", "root", "Base");
  slot(w, "Barrel", "Cannon_0007_Layer-1---7", "Barrel");
  slot(w, "Body", "bone21", "Body");
  slot(w, "Arm2", "bone32", "Arm2");
  slot(w, "feet", "root", "feet");
  slot(w, "ShieldBox", "bone32", "ShieldBox");
  slot(w, "Spike Ball", "Mace Gun", "Spike Ball");
  slot(w, "Mace_0005_Layer-1---6", "Mace Gun", nullptr);
  // A walker's hide and a vine's thorn, boxes that hit boxes follow.
  slot(w, "Deer_0001_Layer-1---3", "bone21", "Deer_0001_Layer-1---3");
  slot(w, "thorn", "bone21", "thorn");
  slot(w, "legL", "legL", "legL");
  slot(w, "legR", "legR", "legR");
  // A leaper's parts, boxes its hurt box follows.
  slot(w, "abs", "bone21", "abs");
  slot(w, "armF", "bone32", "armF");
  slot(w, "armB", "bone32", "armB");
  slot(w, "legF", "legL", "legF");
  slot(w, "legB", "legR", "legB");
  slot(w, "wheel", "root", "wheel");
  // A crawler's head and four leg tips.
  slot(w, "Head", "Head", "Head");
  slot(w, "Tip", "legL", "Tip");
  slot(w, "Tip2", "legL", "Tip2");
  slot(w, "Tip3", "legR", "Tip3");
  slot(w, "Tip4", "legR", "Tip4");
  // A flower's lash boxes and petals.
  slot(w, "box", "bone32", "box");
  slot(w, "lashBox", "bone32", "lashBox");
  slot(w, "Lash Attack", "bone32", "Lash Attack");
  slot(w, "Lash Attack2", "bone32", "Lash Attack2");
  slot(w, "petalTopA", "bone21", "petalTopA");
  slot(w, "petalTopB", "bone21", "petalTopB");
  slot(w, "petalBotA", "root", "petalBotA");
  slot(w, "petalBotB", "root", "petalBotB");
  // Drawn last, over the whole figure; empty until a hit.
  if (struckLook) slot(w, "struck", "bone21", nullptr);
  w.EndArray();

  w.Key("skins");
  w.StartArray();
  w.StartObject();
  key(w, "name", "default");
  w.Key("attachments");
  w.StartObject();
  figureAttachments(w, figureBox);
  if (struckLook) {
    w.Key("struck");
    w.StartObject();
    region(w, "struck", part("struck"));
    w.EndObject();
  }
  // A box as written, or over its share of a figure that fills its boxes.
  const auto rect = [&](const char* name, float x0, float y0, float x1, float y1) {
    w.Key(name);
    w.StartObject();
    box(w, name, x0, y0, x1, y1, fitOf(name, figureBox, x0, y0, x1, y1));
    w.EndObject();
  };
  if (figureBox && figureBox->build == Build::Flower) {
    // A flower head's body: the octagon its four bars' corners make.
    const FigureBox& b = *figureBox;
    const float cx = (b.left + b.right) / 2 - kBone21Point.x, cy = (b.bottom + b.top) / 2 - kBone21Point.y;
    const float rx = (b.right - b.left) / 2, ry = (b.top - b.bottom) / 2;
    std::vector<float> corners;
    for (int k = 0; k < 8; ++k) {
      const double a = k * 3.14159265358979 / 4;
      corners.push_back(cx + rx * static_cast<float>(std::cos(a)));
      corners.push_back(cy + ry * static_cast<float>(std::sin(a)));
    }
    w.Key("body");
    w.StartObject();
    polygon(w, "body", corners, {});
    w.EndObject();
  } else {
    rect("body", -100, -130, 100, 130);
  }
  rect("armL", -15, -30, 135, 30);
  rect("armR", -15, -30, 135, 30);
  rect("Base", -120, 0, 120, 120);
  rect("Barrel", -180, -40, 0, 40);
  const struct {
    const char* name;
    float x0, y0, x1, y1;
  } fighterBoxes[] = {{"Body", -100, -130, 100, 130},    {"Arm2", -15, -30, 135, 30},
                      {"feet", -80, 0, 80, 40},          {"ShieldBox", 100, -150, 140, 150},
                      {"Spike Ball", 200, -40, 280, 40}, {"legL", -30, -60, 30, 0},
                      {"legR", -30, -60, 30, 0},         {"abs", -80, -80, 80, 80},
                      {"armF", -15, -30, 135, 30},       {"armB", -15, -30, 135, 30},
                      {"legF", -30, -60, 30, 0},         {"legB", -30, -60, 30, 0},
                      {"wheel", -60, -60, 60, 0},        {"Deer_0001_Layer-1---3", -150, -60, 150, 60},
                      {"thorn", -40, 0, 40, 160}};
  for (const auto& b : fighterBoxes) rect(b.name, b.x0, b.y0, b.x1, b.y1);
  w.Key("Head");
  w.StartObject();
  polygon(w, "Head", {-60, 0, -40, -50, 40, -50, 60, 0, 40, 50, 0, 70, -40, 50},
          fitOf("Head", figureBox, -60, -50, 60, 70));
  w.EndObject();
  const struct {
    const char* name;
    float x0, y0, x1, y1;
  } flowerBoxes[] = {{"box", 0, -20, 160, 20},         {"lashBox", 0, -20, 160, 20},
                     {"Lash Attack", 0, -30, 200, 30}, {"Lash Attack2", -200, -30, 0, 30},
                     {"petalTopA", -120, 0, 0, 80},    {"petalTopB", 0, 0, 120, 80},
                     {"petalBotA", -120, -60, 0, 0},   {"petalBotB", 0, -60, 120, 0}};
  for (const auto& b : flowerBoxes) rect(b.name, b.x0, b.y0, b.x1, b.y1);
  for (const char* tip : {"Tip", "Tip2", "Tip3", "Tip4"}) {
    w.Key(tip);
    w.StartObject();
    polygon(w, tip, {-20, 0, 20, 0, 0, -40}, fitOf(tip, figureBox, -20, -40, 20, 0));
    w.EndObject();
  }
  w.EndObject();
  w.EndObject();
  // The working skin starts empty; "A" and "B" dress the torso differently.
  w.StartObject();
  key(w, "name", "custom");
  w.EndObject();
  // Wear skins that change nothing of the box figure: a skin put on shows
  // only what it holds, so each holds the figure's parts as they are.
  for (const char* skin : {"damage0", "damage1", "damage2", "damage3"}) {
    w.StartObject();
    key(w, "name", skin);
    w.Key("attachments");
    w.StartObject();
    figureAttachments(w, figureBox);
    w.EndObject();
    w.EndObject();
  }
  for (const char* skin : {"A", "B"}) {
    w.StartObject();
    key(w, "name", skin);
    w.Key("attachments");
    w.StartObject();
    w.Key("torso");
    w.StartObject();
    // Dressed over the torso's place in the figure.
    Part torso = figurePart("torso", figureBox);
    torso.slot = part(skin[0] == 'A' ? "torsoA" : "torsoB").slot;
    region(w, "torso", torso);
    w.EndObject();
    w.EndObject();
    w.EndObject();
  }
  w.EndArray();

  w.Key("events");
  w.StartObject();
  w.Key("stomp");
  w.StartObject();
  key(w, "string", "stomp");
  key(w, "float", 50);
  w.EndObject();
  w.Key("crack");
  w.StartObject();
  key(w, "string", "crack");
  w.EndObject();
  w.EndObject();

  w.Key("animations");
  w.StartObject();
  for (const auto& name : animations) animation(w, name, keyEvents, struckLook, figureBox);
  w.EndObject();
  w.EndObject();
  return w.text();
}

std::string atlasJson(const std::string& pageFile, int width, int height) {
  Writer w;
  w.StartObject();
  w.Key("pages");
  w.StartArray();
  w.StartObject();
  key(w, "file", pageFile.c_str());
  w.Key("width");
  w.Int(width);
  w.Key("height");
  w.Int(height);
  w.Key("regions");
  w.StartArray();
  int i = 0;
  for (const Part& p : kParts) {
    w.StartObject();
    key(w, "name", p.slot);
    w.Key("x");
    w.Int(i * kCell);
    w.Key("y");
    w.Int(0);
    w.Key("width");
    w.Int(kCell);
    w.Key("height");
    w.Int(kCell);
    w.EndObject();
    ++i;
  }
  w.EndArray();
  w.EndObject();
  w.EndArray();
  w.EndObject();
  return w.text();
}

// Writes beside the target and renames, so a reader never sees half a file.
void writeWhole(const fs::path& path, const void* bytes, size_t size) {
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw std::runtime_error("cannot write " + path.string());
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw std::runtime_error("cannot write " + path.string());
  }
}

void writeText(const fs::path& path, const std::string& text) { writeWhole(path, text.data(), text.size()); }

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::vector<std::string> standInAnimations() { return {"idle", "walk", "attack", "hit", "death"}; }

StandInRig writeStandInRig(const fs::path& folder, const std::string& name,
                           const std::vector<std::string>& animations, bool keyEvents, bool struckLook,
                           const FigureBox* figureBox) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw std::runtime_error("cannot create folder " + folder.string());

  StandInRig rig;
  rig.jsonPath = folder / "skeleton.json";
  rig.atlasPath = folder / "skeleton.atlas";
  rig.pagePath = folder / (name + ".png");
  rig.pageWidth = kCell * static_cast<int>(std::size(kParts));
  rig.pageHeight = kCell;

  std::vector<std::uint8_t> pixels(static_cast<size_t>(rig.pageWidth * rig.pageHeight * 4));
  for (int y = 0; y < rig.pageHeight; ++y)
    for (int x = 0; x < rig.pageWidth; ++x) {
      const Part& p = kParts[x / kCell];
      const bool edge = x % kCell == 0 || y == 0 || x % kCell == kCell - 1 || y == kCell - 1;
      std::uint8_t* px = &pixels[static_cast<size_t>((y * rig.pageWidth + x) * 4)];
      px[0] = edge ? 0 : p.r;
      px[1] = edge ? 0 : p.g;
      px[2] = edge ? 0 : p.b;
      px[3] = 255;
    }
  std::string png;
  if (!stbi_write_png_to_func(appendBytes, &png, rig.pageWidth, rig.pageHeight, 4, pixels.data(),
                              rig.pageWidth * 4))
    throw std::runtime_error("cannot encode " + rig.pagePath.string());
  writeWhole(rig.pagePath, png.data(), png.size());
  writeText(rig.atlasPath, atlasJson(rig.pagePath.filename().string(), rig.pageWidth, rig.pageHeight));
  writeText(rig.jsonPath, skeletonJson(animations, keyEvents, struckLook, figureBox));
  return rig;
}

}  // namespace spine
