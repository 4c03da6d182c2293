#include "game/fx/fx_stand_ins.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "game/render/fx_catalogue.h"
#include "game/render/sprite_sheet.h"
#include "platform/spine/stand_in_rig.h"

namespace fs = std::filesystem;

namespace {
constexpr int kFrame = 16;  // pixels a frame
constexpr int kFramesPerState = 2;
// The slash effect of a swing: its sheet and its frames, which sweep the
// blade's arc and fade as long as the plain attack's swing is out (250 ms at
// the sheets' 20 frames a second), the size of the box it strikes (two tiles
// by 1.4), so that what shows is what can hit.
constexpr const char* kSlashSheet = "ace/slashhit";
constexpr int kSlashFrames = 5;
constexpr int kSlashWidth = 2 * kFrame, kSlashHeight = 22;
constexpr int kStatesPerRow = 8;
constexpr int kTallWalkerFx = 345;  // the tall walker's skeleton

void writeWhole(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  const fs::path temp = path.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) throw std::runtime_error("cannot write " + path.string());
}

void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// What a sheet's frames show: level objects and machines are cabinets with
// a screen, the chest a low box with a lid and a latch, enemies, helpers and
// the player characters creatures with eyes and feet, effects and shots a
// glowing spark, the pickups what they give (a nut, a heart, a shield...),
// a struck figure red under a white rim. The frame number moves the feet,
// the eyes and the cabinet's light, glints the latch or a pickup, or shrinks
// the spark; a slash sweeps its arc.
enum class Look { Machine, Creature, Struck, Effect, Selector, StageIcon, Chest, Pickup, Field, Slash };

constexpr int kChestFx = 401;
// A placed chest's body reaches 2 / 1.2 tiles to either side of its middle.
constexpr int kChestWidth = 2 * 2 * kFrame * 5 / 6;
// The pickups' own sheets, and the ring an item's icon lies in: a tile and a
// half across, so that it shows round the one-tile icon.
constexpr int kPickupsFirstFx = 381, kPickupsLastFx = 386, kItemRingFx = 397;
constexpr int kItemRingSize = 3 * kFrame / 2;

Look lookOf(const std::string& exportName, int id) {
  if (id == 13) return Look::Selector;
  if (id == 379) return Look::StageIcon;
  if (id == kChestFx) return Look::Chest;
  if (exportName == kSlashSheet) return Look::Slash;
  if ((id >= kPickupsFirstFx && id <= kPickupsLastFx) || id == kItemRingFx) return Look::Pickup;
  const std::string folder = exportName.substr(0, exportName.find('/'));
  if ((id >= 424 && id <= 445) || folder == "enemy" || folder == "spitter" || folder == "npc" ||
      folder == "fam")
    return Look::Creature;
  if (folder == "fx" || folder == "projectile" || folder == "shatters" || folder == "ace" ||
      folder == "zidi" || folder == "dash")
    return Look::Effect;
  return Look::Machine;
}

struct Rgba {
  double r, g, b, a;
};

Rgba shade(std::uint32_t rgb, double f) {
  const auto c = [f](std::uint32_t v) { return std::clamp(v * f, 0.0, 255.0); };
  return {c(rgb >> 16 & 255), c(rgb >> 8 & 255), c(rgb & 255), 255};
}

Rgba towardsWhite(std::uint32_t rgb, double t) {
  const Rgba c = shade(rgb, 1);
  return {c.r + (255 - c.r) * t, c.g + (255 - c.g) * t, c.b + (255 - c.b) * t, 255};
}

constexpr Rgba kInk = {16, 16, 16, 255}, kClear = {0, 0, 0, 0};

// A field that hurts, drawn over the ground and behind the foe that holds it:
// its octagon half see-through, so that the ground and a player in it show, under
// a plain rim, so that its reach is seen. The rim brightens with the frame.
Rgba fieldPixel(int x, int y, int w, int h, std::uint32_t rgb, int frame) {
  const double half = w / 2.0, dx = std::abs(x + 0.5 - half), dy = std::abs(y + 0.5 - h / 2.0);
  const double edge = std::max({dx, dy, (dx + dy) / 1.75});
  if (edge > half) return kClear;
  if (edge > half - 2) {
    Rgba rim = towardsWhite(rgb, frame % 2 == 0 ? 0.3 : 0.5);
    rim.a = 220;
    return rim;
  }
  Rgba fill = shade(rgb, 0.8);
  fill.a = 128;
  return fill;
}

// A cabinet filling the frame: a dark edge, a light screen in its upper
// half crossed by a line that runs down with the frame, a lamp that blinks
// and a darker base.
Rgba machinePixel(int x, int y, int w, int h, std::uint32_t rgb, int frame) {
  if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return kInk;
  const int screenBottom = std::max(3, h / 2);
  if (x >= 2 && x <= w - 3 && y >= 2 && y <= screenBottom) {
    if (x == 2 || x == w - 3 || y == 2 || y == screenBottom) return kInk;
    if (y == 3 + (frame * (screenBottom - 3)) / 2) return shade(rgb, 0.7);
    return towardsWhite(rgb, 0.65);
  }
  const int lampX = w - 5, lampY = screenBottom + 2;
  if (x >= lampX && x <= lampX + 1 && y >= lampY && y <= lampY + 1)
    return frame % 2 == 0 ? Rgba{255, 230, 90, 255} : shade(rgb, 0.5);
  if (y >= h - 3) return shade(rgb, 0.6);
  return shade(rgb, 1);
}

// A chest filling its frame: a wooden box under a lid, both ringed in ink,
// with metal bands at its ends and a gold latch on the lid's edge that
// glints in the second frame. Nothing of it is a light screen, so that it
// reads as no machine.
Rgba chestPixel(int x, int y, int w, int h, int frame) {
  const int lidBottom = std::max(2, h * 2 / 5);
  if (x == 0 || x == w - 1 || y == 0 || y == h - 1 || y == lidBottom) return kInk;
  const int latchLeft = w / 2 - 2, latchTop = lidBottom - 2;
  if (x >= latchLeft && x <= latchLeft + 3 && y >= latchTop && y <= latchTop + 4)
    return frame % 2 == 0 ? Rgba{235, 190, 40, 255} : Rgba{255, 245, 170, 255};
  const int band = std::max(1, w / 8);
  if (x <= band || x >= w - 1 - band) return Rgba{150, 150, 160, 255};
  return y < lidBottom ? Rgba{150, 92, 44, 255} : Rgba{120, 70, 32, 255};
}

// The pickups, each plainly what it gives, drawn in the middle of its frame
// with an inked rim: a heart of health, a hex nut, a steel shield of armour,
// a battery of energy, a gem of a banked currency (memoria purple, potentia
// green, the third an orange orb), a cassette, a token coin, and the gold
// ring an item's icon lies in. Small ones are smaller than big ones; the
// second frame glints.
Rgba pickupPixel(int x, int y, int w, int h, int id, const std::string& name, int frame) {
  // Coordinates from -1 to 1 across the frame, up positive.
  const double u = (x + 0.5) / w * 2 - 1, v = 1 - (y + 0.5) / h * 2;
  const double rimU = 2.4 / w;  // about a pixel and a fifth
  const bool glint = frame % 2 == 1;
  const auto lit = [glint](Rgba c, bool spot) { return glint && spot ? Rgba{255, 255, 235, 255} : c; };
  // Inside-tests of the shapes at a scale s (1 fills the frame).
  const auto heart = [&](double s, double grow) {
    const double X = u * 1.2 / (s + grow), Y = v * 1.2 / (s + grow) + 0.15;
    const double a = X * X + Y * Y - 1;
    return a * a * a - X * X * Y * Y * Y <= 0;
  };
  const auto hexagon = [&](double s) {
    return std::max(std::abs(u) * 0.866 + std::abs(v) * 0.5, std::abs(v)) <= s;
  };
  const auto shield = [&](double s) {
    if (v > 0.8 * s || v < -0.95 * s) return false;
    const double half = v >= 0.1 * s
                            ? 0.8 * s
                            : 0.8 * s * std::sqrt(std::max(0.0, 1 - std::pow((0.1 * s - v) / (1.05 * s), 2)));
    return std::abs(u) <= half;
  };
  const auto filled = [&](auto inside, Rgba fill) {
    // Ink where the shape's edge lies, fill inside, clear outside.
    if (!inside(0.0)) return kClear;
    if (!inside(-rimU)) return kInk;
    return fill;
  };
  const auto isFill = [](const Rgba& c) {
    return c.a > 0 && !(c.r == kInk.r && c.g == kInk.g && c.b == kInk.b);
  };
  if (id == kItemRingFx) {
    const double r = std::sqrt(u * u + v * v);
    if (r > 1 || r < 0.72) return kClear;
    if (r > 1 - rimU || r < 0.72 + rimU) return kInk;
    return name == "glint" ? Rgba{255, 215, 70, 255} : Rgba{205, 160, 50, 255};
  }
  if (id == 382 || id == 383) {  // energy: a battery with its cap and a charge
    const double s = id == 382 ? 0.8 : 0.97;
    const auto battery = [&](double grow) {
      const bool body = std::abs(u) <= 0.62 * s + grow && v <= 0.7 * s + grow && v >= -0.95 * s - grow;
      const bool cap = std::abs(u) <= 0.25 * s + grow && v <= 0.95 * s + grow && v >= 0.7 * s;
      return body || cap;
    };
    const Rgba c = filled([&](double g) { return battery(g); }, Rgba{60, 200, 235, 255});
    if (isFill(c) && std::abs(v + 0.1 * s) < 0.15 * s) return lit(Rgba{250, 240, 90, 255}, true);
    return c;
  }
  if (id >= 384 && id <= 386) {  // the banked currencies
    if (id == 386) {
      const double r = std::sqrt(u * u + v * v);
      if (r > 0.85) return kClear;
      if (r > 0.85 - rimU) return kInk;
      return lit(std::hypot(u + 0.3, v - 0.3) < 0.2 ? Rgba{255, 220, 170, 255} : Rgba{240, 140, 40, 255},
                 std::hypot(u + 0.3, v - 0.3) < 0.3);
    }
    const std::uint32_t gem = id == 384 ? 0xaa5ae1u : 0x46cd6eu;
    const Rgba c =
        filled([&](double g) { return std::abs(u) * 1.3 + std::abs(v) <= 0.95 + g; }, shade(gem, 1));
    // Its upper left facet catches the light.
    return isFill(c) && u < 0 && v > 0 ? lit(towardsWhite(gem, 0.4), u > -0.3) : c;
  }
  if (name.starts_with("health")) {
    const double s = name == "healthbig" ? 1.0 : 0.8;
    const Rgba c = filled([&](double g) { return heart(s, g); }, Rgba{220, 35, 55, 255});
    const bool spot = std::hypot(u + 0.3 * s, v - 0.35 * s) < 0.14 * s + 0.05;
    return isFill(c) && spot ? lit(Rgba{255, 150, 160, 255}, true) : c;
  }
  if (name.starts_with("nut")) {
    const double s = name == "nutbig" ? 0.97 : 0.8, hole = 0.38 * s, r = std::sqrt(u * u + v * v);
    if (r < hole) return kClear;
    if (r < hole + rimU) return kInk;
    const Rgba c = filled([&](double g) { return hexagon(s + g); }, Rgba{210, 165, 45, 255});
    return isFill(c) && u < -0.2 * s && v > 0.2 * s ? lit(Rgba{245, 210, 110, 255}, true) : c;
  }
  if (name == "armor") {
    const Rgba c = filled([&](double g) { return shield(0.95 + g); }, Rgba{105, 145, 205, 255});
    if (isFill(c) && std::abs(u) < 0.12) return lit(Rgba{215, 225, 245, 255}, v > 0.3);
    return c;
  }
  if (name == "vcr") {  // a cassette with its two reels
    if (std::abs(u) > 0.9 || std::abs(v) > 0.6) return kClear;
    if (std::abs(u) > 0.9 - rimU || std::abs(v) > 0.6 - rimU) return kInk;
    for (const double cx : {-0.4, 0.4})
      if (std::hypot(u - cx, v - 0.05) < 0.22) return lit(Rgba{240, 240, 240, 255}, cx < 0);
    return Rgba{60, 60, 70, 255};
  }
  // A token: a round coin with a ring struck in it.
  const double r = std::sqrt(u * u + v * v);
  if (r > 0.9) return kClear;
  if (r > 0.9 - rimU || std::abs(r - 0.55) < 0.07) return kInk;
  return lit(Rgba{235, 195, 60, 255}, r < 0.25);
}

// A round body standing on the frame's foot, with a dark rim, two eyes
// whose pupils look the way of the frame and two feet that step.
Rgba creaturePixel(int x, int y, int w, int h, std::uint32_t rgb, int frame) {
  const double cx = (w - 1) / 2.0, cy = h * 0.55, rx = w * 0.48, ry = h * 0.45;
  const double dx = (x - cx) / rx, dy = (y - cy) / ry, d = dx * dx + dy * dy;
  const int footW = std::max(2, w / 5), step = frame % 2;
  const int leftFoot = w / 5 + step, rightFoot = w - w / 5 - footW - step;
  const bool foot = y >= h - std::max(2, h / 8) &&
                    ((x >= leftFoot && x < leftFoot + footW) || (x >= rightFoot && x < rightFoot + footW));
  if (foot) return kInk;
  if (d > 1) return kClear;
  const double rim = 1 - 1.5 / std::min(rx, ry);
  if (d > rim * rim) return kInk;
  const int eyeW = std::max(2, w / 6), eyeH = std::max(3, h / 5), eyeTop = static_cast<int>(h * 0.3);
  for (const int eyeLeft : {static_cast<int>(w * 0.28), static_cast<int>(w * 0.72) - eyeW + 1}) {
    if (x < eyeLeft || x >= eyeLeft + eyeW || y < eyeTop || y >= eyeTop + eyeH) continue;
    const int pupil = step == 0 ? eyeLeft : eyeLeft + eyeW - 1;
    return x == pupil && y >= eyeTop + 1 ? kInk : Rgba{245, 245, 245, 255};
  }
  return shade(rgb, 1);
}

// A player figure struck by a hit: the creature's round body flashed red
// under a white rim, its eyes shut tight as crosses and its feet together;
// the second frame flashes lighter. Nothing else the figure plays looks like
// it, so that a hit reads at a glance.
Rgba struckPixel(int x, int y, int w, int h, int frame) {
  const double cx = (w - 1) / 2.0, cy = h * 0.55, rx = w * 0.48, ry = h * 0.45;
  const double dx = (x - cx) / rx, dy = (y - cy) / ry, d = dx * dx + dy * dy;
  const int footW = std::max(2, w / 5);
  const bool foot = y >= h - std::max(2, h / 8) && x >= w / 2 - footW && x < w / 2 + footW;
  if (foot) return kInk;
  if (d > 1) return kClear;
  const double rim = 1 - 1.5 / std::min(rx, ry);
  if (d > rim * rim) return Rgba{255, 255, 255, 255};
  const int eyeW = std::max(3, w / 5), eyeTop = static_cast<int>(h * 0.28);
  for (const int eyeLeft : {static_cast<int>(w * 0.22), static_cast<int>(w * 0.78) - eyeW + 1}) {
    const int ex = x - eyeLeft, ey = y - eyeTop;
    if (ex < 0 || ex >= eyeW || ey < 0 || ey >= eyeW) continue;
    if (ex == ey || ex == eyeW - 1 - ey) return kInk;
  }
  return frame % 2 == 0 ? Rgba{230, 36, 36, 255} : Rgba{255, 110, 110, 255};
}

// A four-pointed spark, white at its heart, clear around it; the second
// frame's is smaller.
Rgba effectPixel(int x, int y, int w, int h, std::uint32_t rgb, int frame) {
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, size = frame % 2 == 0 ? 1.0 : 0.9;
  const double ax = std::abs(x - cx) / (w / 2.0 * size), ay = std::abs(y - cy) / (h / 2.0 * size);
  // Four points along the axes joined by a round core.
  const double reach =
      std::min(std::sqrt(ax * ax + ay * ay) / 0.7, std::sqrt(ax * ay) * 2.2 + std::max(ax, ay));
  if (reach > 1) return kClear;
  return towardsWhite(rgb, std::clamp(1 - reach, 0.0, 0.8));
}

// A blade's slash: a broad crescent across the frame's middle (drawn out in
// a frame wider than high) whose arc bulges `degrees` up from the forward
// side, white along its outer edge and pale blue inside, clear around it. The
// first frames sweep it up from its lower half to its upper end; the last ones
// fade it.
Rgba slashPixel(int x, int y, int w, int h, double degrees, int frame) {
  const double a = degrees * 3.14159265358979 / 180;
  const double u0 = (x + 0.5) / w * 2 - 1, v0 = 1 - (y + 0.5) / h * 2;
  // Turned so that the arc's middle lies along u.
  const double u = u0 * std::cos(a) + v0 * std::sin(a), v = v0 * std::cos(a) - u0 * std::sin(a);
  // Between two circles of radius 1.25 0.9 apart: 0.9 thick in the middle.
  const double outer = std::hypot(u + 0.5, v), inner = std::hypot(u + 1.4, v);
  // Inside the frame's circle, so that every angle shows the same arc.
  if (outer > 1.25 || inner < 1.25 || std::hypot(u, v) > 1) return kClear;
  constexpr int kSweep = kSlashFrames - 2;
  if (v > -0.2 + 1.2 * std::min(frame + 1, kSweep) / kSweep) return kClear;
  const double white = std::clamp(1.5 - (1.25 - outer) / 0.9 * 3, 0.0, 1.0);
  const double fade = frame < kSweep ? 1.0 : 1.0 - 0.2 * (frame - kSweep + 1);
  return {150 + 105 * white, 205 + 50 * white, 255, 255 * fade};
}

// A stage selector (and the run's machines of its sheet): a pad on the
// floor, a post and a screen housing on it. The screen stays dark, with faint
// lines, so that the stage's icon drawn on it reads; the pad's lamps are lit
// while the machine is on ("on", "onidle") and blink between the frames.
Rgba selectorPixel(int x, int y, int w, int h, std::uint32_t rgb, bool on, int frame) {
  const int padTop = h - 7, screenLeft = w / 6, screenRight = w - 1 - w / 6, screenBottom = h / 2 + 2;
  if (y >= padTop) {
    if (y == padTop || y == h - 1 || x == 0 || x == w - 1) return kInk;
    const bool lamp = y >= padTop + 2 && y <= padTop + 3 && (x - 3) % 8 < 2 && x > 2 && x < w - 3;
    if (lamp) {
      const bool lit = on && ((x - 3) / 8 + frame) % 2 == 0;
      return lit ? Rgba{120, 255, 140, 255} : shade(rgb, 0.35);
    }
    return shade(rgb, y < padTop + 2 ? 0.9 : 0.6);
  }
  if (x >= screenLeft && x <= screenRight && y <= screenBottom) {
    if (x <= screenLeft + 1 || x >= screenRight - 1 || y <= 1 || y >= screenBottom - 1)
      return x == screenLeft || x == screenRight || y == 0 || y == screenBottom ? kInk : shade(rgb, 0.8);
    return y % 3 == 0 ? Rgba{34, 46, 74, 255} : Rgba{22, 30, 52, 255};
  }
  const int postLeft = w / 2 - 3, postRight = w / 2 + 2;
  if (x >= postLeft && x <= postRight) return x == postLeft || x == postRight ? kInk : shade(rgb, 0.5);
  return kClear;
}

// A stage selector's icon, the picture on its screen: a question mark for a
// stage not known yet, else a diamond of the stage's own colour, on the dark
// glass; bright while the selector is on ("...on"), dim while off.
Rgba stageIconPixel(int x, int y, int w, int h, std::uint32_t rgb, const std::string& name) {
  const double f = name.ends_with("on") ? 1.0 : 0.45;
  const Rgba glass = y % 3 == 0 ? Rgba{34, 46, 74, 255} : Rgba{22, 30, 52, 255};
  if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return shade(rgb, 0.8 * f);
  if (name.find("unknown") != std::string::npos) {
    // A 5 x 7 question mark, one texel a font pixel, in the middle.
    static constexpr std::uint8_t kMark[7] = {14, 17, 1, 2, 4, 0, 4};
    const int left = (w - 5) / 2, top = (h - 7) / 2;
    const int c = x - left, r = y - top;
    const bool mark = c >= 0 && c < 5 && r >= 0 && r < 7 && ((kMark[r] >> (4 - c)) & 1);
    return mark ? Rgba{255 * f, 230 * f, 120 * f, 255} : glass;
  }
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  const double d = std::abs(x - cx) + std::abs(y - cy);
  if (d > 5) return glass;
  return d > 4 ? Rgba{240 * f, 240 * f, 240 * f, 255} : shade(rgb, 1.2 * f);
}

std::uint32_t colourOf(const std::string& name);

// One frame of a sheet, drawn in its look.
void paintFrame(std::vector<std::uint8_t>& px, int width, int left, int top, int w, int h, std::uint32_t rgb,
                Look look, int id, int frame, const std::string& name) {
  const bool on = name == "on" || name == "onidle";
  // Each stage's icon has a colour of its own.
  const std::string stage = name.substr(0, name.size() - (name.ends_with("off")  ? 3
                                                          : name.ends_with("on") ? 2
                                                                                 : 0));
  const std::uint32_t iconColour = look == Look::StageIcon ? colourOf(stage) : rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba c = look == Look::Machine     ? machinePixel(x, y, w, h, rgb, frame)
                     : look == Look::Creature  ? creaturePixel(x, y, w, h, rgb, frame)
                     : look == Look::Struck    ? struckPixel(x, y, w, h, frame)
                     : look == Look::Selector  ? selectorPixel(x, y, w, h, rgb, on, frame)
                     : look == Look::StageIcon ? stageIconPixel(x, y, w, h, iconColour, name)
                     : look == Look::Chest     ? (name == "particle" ? effectPixel(x, y, w, h, rgb, frame)
                                                                     : chestPixel(x, y, w, h, frame))
                     : look == Look::Pickup    ? pickupPixel(x, y, w, h, id, name, frame)
                     : look == Look::Field     ? fieldPixel(x, y, w, h, rgb, frame)
                     : look == Look::Slash     ? slashPixel(x, y, w, h, std::atoi(name.c_str() + 5), frame)
                                               : effectPixel(x, y, w, h, rgb, frame);
      std::uint8_t* p = &px[static_cast<std::size_t>(((top + y) * width + left + x) * 4)];
      p[0] = static_cast<std::uint8_t>(c.r);
      p[1] = static_cast<std::uint8_t>(c.g);
      p[2] = static_cast<std::uint8_t>(c.b);
      p[3] = static_cast<std::uint8_t>(c.a);
    }
}

std::uint32_t colourOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return 0x404040u | (h & 0xBFBFBFu);
}

// Names a sheet row can show: what it registers and plays.
void addNames(const FxRow& row, std::vector<std::string>& names, std::set<std::string>& seen) {
  auto add = [&](const std::string& n) {
    if (n.empty() || n == "hold" || n == "destroy" || n.find_first_of("_.") != std::string::npos) return;
    if (seen.insert(n).second) names.push_back(n);
  };
  for (const FxEntry& e : row.entries) add(e.name);
  if (row.defaultKind == FxRow::Default::Name) add(row.defaultName);
  if (row.autoStates) add("idle"), add("glow");
}

// The machines draw these sheets a few tiles above the foot of their box,
// the room their label takes; these frames hang that far below their draw
// point, so that the machine stands on the floor behind its label.
int standInOriginY(int id) {
  switch (id) {
    case 13:                      // stage selectors and the run's machines
    case 14:                      // shop teleporter, campaign shop
    case 15:                      // bonus teleporter
    case 16:                      // prototype teleporter
    case 378:                     // memory index
    case 379: return 3 * kFrame;  // a stage selector's icon
    case 25:                      // slot machine
    case 371:                     // health machine
    case 374:
      return 2 * kFrame;  // blood machine
    // The roller stands on its draw point (the foot of its body) and is drawn
    // centred there: its frame is lifted half its height.
    case 263:
    case 264: return -kFrame / 2;
    // The snake is drawn two tiles above the foot of its body: its frame
    // hangs that far, less half its height, so that it sits on the floor.
    case 278:
    case 279: return 2 * kFrame - kFrame / 2;
    default: break;
  }
  // The player characters' sheets (bodies, overlays, legs) are drawn centred
  // on the body, which stands a little over 0.9 of a tile above the floor: a
  // frame hanging 7 pixels lower (a tile is 16) ends 15 pixels below the
  // centre, within a screen pixel of the floor's top.
  return id >= 424 && id <= 445 ? 7 : 0;
}

struct FrameSize {
  int width = kFrame, height = kFrame, originY = 0, originX = 0;
};

// The shots' sheets: a frame the size of the shot's body at the scale the
// shot draws it (a tile is 16 pixels), so that what a player sees is what can
// hit him. Beams drawn off their body's middle along their fork get a frame
// long enough to reach back over it. A name stands for every state it begins;
// an empty one for the whole sheet; the first match counts.
struct ShotFrame {
  const char* sheet;
  const char* states;
  int width, height;
};
constexpr ShotFrame kShotFrames[] = {
    {"zidi/shotatlas", "ninacharged", 52, 52},
    {"zidi/shotatlas", "ninaforkbeamcharged", 68, 24},
    {"zidi/shotatlas", "ninaforkbeam", 18, 5},
    {"zidi/shotatlas", "ninastarbeamcharged", 56, 56},
    {"zidi/shotatlas", "ninawavebeamcharged", 64, 64},
    {"projectile/saberthrow", "", 80, 80},
    {"ace/ace", "spearthrowprojectile", 64, 20},
    {"ace/ace", "spearthrowplatform", 64, 20},
    {"ace/hammerthrow", "projectile", 64, 64},
    {"enemy/revuraza/voidorb", "voidon", 64, 64},
    {"enemy/revuraza/voidorb", "voidoffproj", 64, 64},
    {"projectile/negationpulse", "", 160, 160},
    {"projectile/zenfireball", "", 32, 40},
    {"projectile/fusiontestsb", "", 32, 32},
    {"projectile/turretprojectile", "", 64, 64},
    {"projectile/crystalwave2", "", 16, 64},
    {"projectile/gearshot2", "", 32, 32},
    {"projectile/raijin", "", 32, 72},
    {"projectile/beegfreeze", "", 320, 320},
    {"enemy/rovarorev/legacy", "absorbshieldfx", 128, 128},
    {"enemy/bt/zpshield", "meditationshield", 112, 112},
    // A tornado's whirls: each as thick as the column that strikes (two tiles).
    {"projectile/tornado", "", 32, 32},
};

const ShotFrame* shotFrame(const std::string& sheet, const std::string& state) {
  for (const ShotFrame& f : kShotFrames)
    if (sheet == f.sheet && state.starts_with(f.states)) return &f;
  return nullptr;
}

// The foes the stand-in rooms place, drawn off their body's middle: a frame
// the size of the body (a tile is 16 pixels), its middle `originY` pixels
// below and `originX` pixels right of the point the game draws the foe at,
// so that it lies over the body (the roller and the snake stand on their
// foot, the others hang from the point their kind draws from).
struct BodyFrame {
  int fx, width, height, originY, originX = 0;
};
constexpr BodyFrame kBodyFrames[] = {
    // The roller: the octagon a player meets, from its foot to two tiles up
    // (level 0), or to 1.54 from level 1 (the octagon's k of 2.6 over 2), and
    // over it the tile more that a player's shots strike.
    {263, 32, 48, -24},
    {264, 24, 40, -20},
    // The snake's body is three quarters of a tile to either side of its
    // foot and four and a half tiles high; it is drawn 0.625 of a tile
    // behind its foot, towards the side it turns from.
    {278, 24, 72, -4, 10},
    {279, 24, 72, -4, 10},
    // A bat's body (2.5 tiles placed) is a fifth of that to either side and
    // from a third below its middle to 1 / 2.67 above; a bee's (2 tiles)
    // a third to either side and 1 / 2.67 above and below.
    {271, 16, 28, -1},
    {274, 16, 28, -1},
    {275, 16, 28, -1},
    {276, 16, 28, -1},
    {268, 22, 24, 0},
    {269, 22, 24, 0},
    {172, 22, 24, 0},  // the stinger, a bee's body
    {173, 22, 24, 0},
    {164, 24, 24, 16},  // the trap mole
    // The earth elemental: the tall block a player's shots strike, 1.2 tiles
    // to either side of its foot and 4.5 high (the block a player meets, 0.75
    // to either side and 3 high, within it), under its draw point (half a
    // tile behind its foot, 2 tiles above it).
    {167, 38, 72, -4, 8},
    {168, 38, 72, -4, 8},
    {169, 48, 32, -16},  // the tornado machine
    // The gear elemental: its arms, which a player's shots meet, two tiles
    // to either side over the upper half of the block a player meets; 3
    // tiles high, from 2 tiles below its draw point to 1 above it.
    {176, 64, 48, 8},
    {177, 64, 48, 8},
    // The pill gear: the roller's octagons (2 tiles and the tile over them
    // that shots strike; 1.54 and a tile from level 1).
    {178, 32, 48, -24},
    {179, 24, 40, -20},
    // The patroller's octagon that shots strike, 2 tiles on its middle (the
    // one a player meets, 1.5, within it).
    {195, 32, 32, 0},
    {196, 32, 32, 0},
    {191, 32, 53, -26},
    {192, 32, 53, -26},  // the acolyte
    // The bouncer: the octagon a player's shots strike, 1.5 / 1.5 to either
    // side of its middle a tile above its foot (the one a player meets,
    // 1.5 / 2.2, within it).
    {197, 32, 32, -16},
    {198, 32, 32, -16},
    // The shield statue: its block, two tiles from its foot, drawn from
    // a tile above its foot.
    {131, 32, 32, 0},
    // The twin lights: three quarters of a tile to either side of their middle (a tile
    // above their foot, where they are drawn from), three tiles high (their
    // dash and stun effects keep the small frame).
    {193, 24, 48, 0},
    {194, 24, 48, 0},
    // The clock boss: its face, three tiles on its middle.
    {352, 48, 48, 0},
    {175, 48, 48, 0},  // the rail rider, drawn on its body's middle
    {189, 48, 32, 0},
    {190, 48, 32, 0},  // the void orb spawners
    {184, 32, 32, 0},
    {185, 32, 32, 0},  // the big void orb, over the box it touches with
    // The giant laser snake: each segment the box a player's shots strike,
    // 1.1 of its 4 tiles on the segment's middle (the one a player meets,
    // 0.8 of them, within it).
    {204, 70, 70, 0},
    // The zen boss: its 6 tiles up from its foot, drawn from a tile and a
    // half below it; the echo beast and the church boss their 3 tiles up
    // from their foot, drawn from a tile below it.
    {346, 96, 96, -72},
    // The falling spike: its 0.8 tiles across, from its tip 1.5 below its
    // middle (what shots strike) to 0.8 above it.
    {160, 13, 37, 6},
    // The crystal shooter: the box a player meets, two tiles on its middle.
    {163, 32, 32, 0},
    // The shield faces: their core and, on one side, the shield as tall as
    // they are; 3 tiles by 4 on their middle shifted half a tile towards the
    // shield (their picture mirrors with them).
    {165, 48, 64, 0, -8},
    {166, 48, 64, 0, -8},
    {350, 48, 48, -40},
    {355, 48, 48, -40},
};

// The cyber boss's sheet: its own states show its 3 tiles up from its foot,
// drawn from a tile below it; the shapes it calls, and the marks of where
// they come, their 2 tiles on their middle; its float and shield effects
// keep the tile frame.
constexpr int kCyberBossFx = 356;
FrameSize cyberFrame(const std::string& name) {
  if (name.starts_with("cross") || name.starts_with("triangle") || name.starts_with("sphere") ||
      name == "tell")
    return {2 * kFrame, 2 * kFrame, 0};
  if (name == "floatfx" || name == "absorbshieldfx") return {kFrame, kFrame, standInOriginY(kCyberBossFx)};
  return {3 * kFrame, 3 * kFrame, -5 * kFrame / 2};
}

// The church boss's windows, drawn on their middle, each the block it is:
// the red a bar a tile by eight, the green a square of four; the blue's bar
// lies aslant, and its frame is the square that bar spans (6.4 tiles). The
// rest of the room's sheet keeps its frames.
constexpr int kChurchRoomFx = 123;
const FrameSize* churchGlassFrame(int id, const std::string& name) {
  static constexpr FrameSize red{kFrame, 8 * kFrame, 0}, blue{102, 102, 0}, green{4 * kFrame, 4 * kFrame, 0};
  if (id != kChurchRoomFx || !name.starts_with("stainedglass")) return nullptr;
  const std::string colour = name.substr(std::string("stainedglass").size());
  if (colour.starts_with("red")) return &red;
  if (colour.starts_with("blue")) return &blue;
  if (colour.starts_with("green")) return &green;
  return nullptr;
}

// The rail rider's sheet also holds its rail: the wheels and the track's
// tiles and ends, a tile each, keep the tile frame.
bool isRailState(int fx, const std::string& name) { return fx == 175 && name.starts_with("track"); }

// The twin lights' sheets hold the effects their dash and stun shed.
bool isTwinEffect(int fx, const std::string& name) {
  return (fx == 193 || fx == 194) && name.ends_with("fx");
}

// The patroller's radar ring is drawn at twice its sheet's scale round it: a
// ring as wide as the patroller, a sign and nothing that strikes.
constexpr int kRadarRing = 12;
bool isRadarState(int fx, const std::string& name) { return fx == 195 && name.starts_with("radar"); }

// The states of a foe's sheet that its shots play (the acolyte's flame and
// the church boss's scythes among them), which keep the shots' own frame.
bool isShotState(const std::string& name) {
  return name.starts_with("projectile") || name.starts_with("flame") || name == "destroy" ||
         name.starts_with("scythethrowprojectile") || name.starts_with("deathscythef");
}

// The big void orb draws the orbs' "void" state at twice its size as the field
// it holds, which reaches four tiles from its middle: the frame is four tiles
// across, so that the picture shows where the field hurts.
constexpr int kVoidFieldSize = 4 * kFrame;
bool isVoidField(const std::string& sheet, const std::string& name) {
  return sheet == "enemy/revuraza/voidorb" && name == "void";
}
// A closed field hurts no more: its retract shrinks it into the orb, where its
// last frame, which stays until the field opens again, lies hidden behind it.
bool isVoidRetract(const std::string& sheet, const std::string& name) {
  return sheet == "enemy/revuraza/voidorb" && name == "voidoff";
}

const BodyFrame* bodyFrame(int fx) {
  for (const BodyFrame& b : kBodyFrames)
    if (b.fx == fx) return &b;
  return nullptr;
}

// The faith, strike and orb blocks and the wind launchers draw a frame
// at the middle of each tile they fill, and an upright block its top cap at
// its top edge: each frame hangs half a tile (the top cap a whole tile)
// below its point, so that the frames lie on the tiles of the body.
bool isBlockTile(int id, const std::string& name) {
  if (id == 340) return name.ends_with("left") || name.ends_with("middle") || name.ends_with("right");
  return id == 132 || id == 153 || id == 154;
}
int blockTileOriginY(const std::string& name) {
  return name.starts_with("verticaltop") ? kFrame : kFrame / 2;
}

// A laser platform lying along its row draws its beam and emitters on the
// foot of the row below its body: those frames stand a tile above their
// point; an upright one's are drawn from the foot of each tile they fill.
int laserTileOriginY(const std::string& name) { return name.starts_with("vertical") ? 0 : -kFrame; }

// The level objects drawn as one frame over their body: the boss, miniboss
// and combat gates (2 by 6 tiles, drawn from their middle), the cloud aura
// (5 by 5, from its middle) and the mirror (the 4 by 4 its slash and its
// turning zone take, from its middle).
constexpr BodyFrame kObjectFrames[] = {
    {6, 2 * kFrame, 6 * kFrame, 3 * kFrame},
    {142, 5 * kFrame, 5 * kFrame, 5 * kFrame / 2},
    {156, 4 * kFrame, 4 * kFrame, 2 * kFrame},
};

// The switches struck to raise their blocks are drawn from their middle: the
// orb block's 2 tiles high, the strike platform's and the wind launcher's 3.
// The arrow platform is drawn centred, over its 2 by 2; the arrow on it
// keeps the tile frame. The platforms a gear turns and a pendulum swings are
// drawn centred on their 3 by 1. A lava pool's surface row reaches a tile
// over the pool, up to the raised top a player stands on as it burns him.
std::optional<FrameSize> objectFrame(int id, const std::string& name) {
  for (const BodyFrame& f : kObjectFrames)
    if (f.fx == id) return FrameSize{f.width, f.height, f.originY};
  if (id == 135)
    return name.starts_with("orbblock") ? FrameSize{kFrame, 2 * kFrame, kFrame}
                                        : FrameSize{kFrame, 3 * kFrame, 3 * kFrame / 2};
  if (id == 157 && !name.starts_with("arrow")) return FrameSize{2 * kFrame, 2 * kFrame, 0};
  if (id == 145 && name == "platform") return FrameSize{3 * kFrame, kFrame, 0};
  if (id == 259 && name == "top") return FrameSize{kFrame, 2 * kFrame, -kFrame / 2};
  return std::nullopt;
}

// The size of one state's frames. The vote stand is drawn 4 tiles above the
// floor at its foot's middle, with its like and dislike icons 4.5 to 6.5
// tiles up and 2.5 tiles either side: its stand-in is a desk that reaches
// from the floor to the icons and is as wide as they are. Its thumbs-up,
// drawn 3 tiles up, is a small frame on the desk's face.
FrameSize standInFrame(const std::string& sheet, int id, const std::string& name) {
  if (const ShotFrame* shot = shotFrame(sheet, name)) return {shot->width, shot->height, 0};
  if (isVoidField(sheet, name)) return {kVoidFieldSize, kVoidFieldSize, 0};
  if (isVoidRetract(sheet, name)) return {kVoidFieldSize / 2, kVoidFieldSize / 2, 0};
  if (id == 380 && name != "thumbsup") return {5 * kFrame, 9 * kFrame / 2, 4 * kFrame};
  // The stage selectors and the run's machines are used from anywhere in a
  // box three tiles wide and two high: their picture is that box.
  if (id == 13) return {3 * kFrame, 2 * kFrame, standInOriginY(id)};
  // Enemies drawn centred on their body get a frame of its size.
  if (id == 174) return {4 * kFrame, 4 * kFrame, 0};               // the owl, 4 tiles
  if (id == 180 || id == 181) return {2 * kFrame, 2 * kFrame, 0};  // the gear turret, 2
  // The turrets' sheets hold their shots' states too, which keep their own frame.
  if ((id == 282 || id == 283 || id == 187 || id == 188) && !name.starts_with("projectile"))
    return {2 * kFrame, 2 * kFrame, 0};
  if (id == 170 || id == 171) return {3 * kFrame, 3 * kFrame, 0};  // the bolt thrower
  // The chest is drawn a tile above the foot of its body, which is two tiles
  // high: its frame is that body, so that what a player bumps into is what
  // shows. Its sparkles are small sparks: shed in front of the world, a
  // spark the size of the player's figure would hide it as it passes.
  if (id == kChestFx)
    return name == "particle" ? FrameSize{kFrame / 2, kFrame / 2, 0} : FrameSize{kChestWidth, 2 * kFrame, 0};
  if (id == kItemRingFx) return {kItemRingSize, kItemRingSize, 0};
  if (isBlockTile(id, name)) return {kFrame, kFrame, blockTileOriginY(name)};
  if (id == 159) return {kFrame, kFrame, laserTileOriginY(name)};
  if (const auto frame = objectFrame(id, name)) return *frame;
  if (id == kCyberBossFx) return cyberFrame(name);
  if (const FrameSize* glass = churchGlassFrame(id, name)) return *glass;
  if (isRadarState(id, name)) return {kRadarRing, kRadarRing, 0};
  if (sheet == kSlashSheet) return {kSlashWidth, kSlashHeight, 0};
  if (const BodyFrame* body = bodyFrame(id);
      body && !isShotState(name) && !isRailState(id, name) && !isTwinEffect(id, name))
    return {body->width, body->height, body->originY, body->originX};
  return {kFrame, kFrame, standInOriginY(id)};
}

// The size of one frame of a state: the field's retract is half the open
// field's width, then a quarter of that.
FrameSize frameSize(const std::string& sheet, int id, const std::string& name, int frame) {
  FrameSize size = standInFrame(sheet, id, name);
  if (isVoidRetract(sheet, name)) size.width = size.height = size.width >> (2 * frame);
  return size;
}

void writeSheet(const fs::path& root, const std::string& exportName, const std::vector<std::string>& names,
                int id) {
  const std::string object = fxSheetObjectName(exportName);
  const int framesPerState = exportName == kSlashSheet ? kSlashFrames : kFramesPerState;
  // Every cell takes the largest frame of the sheet.
  int cellW = kFrame, cellH = kFrame;
  for (const std::string& n : names) {
    const FrameSize size = standInFrame(exportName, id, n);
    cellW = std::max(cellW, size.width), cellH = std::max(cellH, size.height);
  }
  // The frames' extent, and the picture the game maps them over.
  int usedW = 0, usedH = 0;
  for (std::size_t s = 0; s < names.size(); ++s)
    for (int f = 0; f < framesPerState; ++f) {
      const FrameSize size = frameSize(exportName, id, names[s], f);
      usedW =
          std::max(usedW, (static_cast<int>(s) % kStatesPerRow * framesPerState + f) * cellW + size.width);
      usedH = std::max(usedH, static_cast<int>(s) / kStatesPerRow * cellH + size.height);
    }
  // The game reads a sheet's frames as texels of a picture padded to powers
  // of two past the frames' extent (the widest frame's right edge, the lowest
  // one's foot), and finds their pixels at those fractions of the picture it
  // loads: the picture must be that size, or each frame shows a part of itself
  // or of its neighbours (only a machine's screen, half of a creature).
  const int width = mappedWidth(usedW), height = mappedHeight(usedH);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width * height * 4));
  std::string xml =
      "<TextureAtlas imagePath=\"" + fs::path(exportName).filename().string() + ".png\" fps=\"20\">\n";
  const std::uint32_t rgb = colourOf(exportName);
  const Look look = lookOf(exportName, id);
  // The sheet characters' figures (bodies, overlays, legs) show a hit plainly.
  const bool figure = id >= 424 && id <= 445;
  for (std::size_t s = 0; s < names.size(); ++s) {
    const Look frameLook = figure && names[s] == "hit" ? Look::Struck
                           : isVoidField(exportName, names[s]) || isVoidRetract(exportName, names[s])
                               ? Look::Field
                               : look;
    for (int f = 0; f < framesPerState; ++f) {
      const FrameSize size = frameSize(exportName, id, names[s], f);
      std::string origin = size.originY ? " originY=\"" + std::to_string(size.originY) + "\"" : "";
      if (size.originX) origin += " originX=\"" + std::to_string(size.originX) + "\"";
      const int left = (static_cast<int>(s) % kStatesPerRow * framesPerState + f) * cellW;
      const int top = static_cast<int>(s) / kStatesPerRow * cellH;
      paintFrame(px, width, left, top, size.width, size.height, rgb, frameLook, id, f, names[s]);
      xml += "  <SubTexture name=\"" + object + "_" + names[s] + "_20_000" + std::to_string(f) +
             ".png\" x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
             std::to_string(size.width) + "\" height=\"" + std::to_string(size.height) + "\"" + origin +
             "/>\n";
    }
  }
  xml += "</TextureAtlas>\n";
  std::string png;
  if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, px.data(), width * 4))
    throw std::runtime_error("cannot encode the sheet " + exportName);
  writeWhole(root / ("data/spriteexports/" + exportName + ".png"), png);
  writeWhole(root / ("data/spriteexports/" + exportName + ".xml"), xml);
}
// The foes drawn as skeletons, each figure the box its body takes (in the
// skeleton's units from its root, 368 to a tile at the drawable's scale 1),
// so that what a player sees of it is what he meets.
struct RigFigure {
  int fx;
  spine::FigureBox box;
};
// The lotus lash drawn in at rest (see its row).
constexpr spine::FigureBox kLashAtRest{-15, -100, 15, -10};
constexpr RigFigure kRigFigures[] = {
    // The panther (drawn at 1.5): two thirds of its 3 tiles across, from a
    // twentieth of its 2.4 below its foot to 0.8 of them above.
    {301, {-245, -29, 245, 471}},
    // The kinds whose body is their skeleton's boxes get them laid over the
    // figure too, at the size their kind is placed with: the lightning cloud
    // (3.6 tiles, drawn at 2.4) and its arms, on its middle, where its
    // strips notice walls; the mace fighter (drawn at 3) over the box it
    // starts with, a sixth of its 5 tiles to either side and 0.6 of them up
    // from its foot, its boots across its feet.
    {325, {-276, -276, 276, 276, true}},
    {326, {-276, -276, 276, 276, true}},
    {327, {-276, -276, 276, 276, true}},
    {330, {-102, 0, 102, 368, true, false, 0, 0.2f}},
    {331, {-102, 0, 102, 368, true, false, 0, 0.2f}},
    {332, {-102, 0, 102, 368, true, false, 0, 0.2f}},
    // The bomb hive (drawn at 3): 1.33 tiles to either side, 4 high.
    {323, {-164, 0, 164, 491}},
    // The gorilla bosses (drawn at 1.2): a tile to either side, 3.33 high.
    {298, {-307, 0, 307, 1022}},
    {299, {-307, 0, 307, 1022}},
    // The creeper boss (drawn at half its 4 tiles): a third of them to
    // either side, 4 high, its feet a tenth of a tile below its foot.
    {320, {-245, -18, 245, 737}},
    // The spider boss (drawn at 1) its head and leg tips over its 5 tiles,
    // up from its foot (it looks from half its height, and walks its walls
    // on its leg tips), and is drawn as them alone; the mech (drawn at 1.25) its body, arms, legs and
    // wheel over its 8, on its middle, its boots over its legs.
    {322, {-920, 0, 920, 1840, true, true}},
    {344, {-1178, -1178, 1178, 1178, true, false, 0.05f, 0.25f}},
    // The penguins (drawn at 1.05), their body from 1.31 tiles below their
    // middle to 1.21 above and 0.75 to either side; the penguin boss (drawn
    // at 1.25) from 2.19 below to 1.79 above and 1.11 to either side.
    {313, {-266, -459, 266, 424}},
    {314, {-266, -459, 266, 424}},
    {315, {-266, -459, 266, 424}},
    {316, {-330, -646, 330, 529}},
    // The creeper (drawn at 3): 0.91 tiles to either side, from its feet a
    // tenth of a tile below its foot to 2 tiles up.
    {317, {-113, -13, 113, 247}},
    {318, {-113, -13, 113, 247}},
    {319, {-113, -13, 113, 247}},
    // The prisoner's cage (drawn at 6): the block it breaks as, 4 tiles up
    // from its foot.
    {366, {-123, 0, 123, 246}},
    // The breakable wall (drawn at 5.7): its block, 2 tiles to either side
    // and 4 up and down from its middle.
    {367, {-129, -258, 129, 258}},
    // The lotus bulb (drawn at 1.3 times its 4 tiles): the octagon it is
    // placed with, a tile to either side of its middle.
    {292, {-71, -71, 71, 71}},
    // The lotus boss (drawn at 1.3 times its 4.5 tiles): the octagon a player
    // meets and his shots strike, half its size to either side, from a tile
    // past half of it below its middle to half of it above.
    {291, {-141, -204, 141, 141}},
    // A lotus lash (drawn at 6, and at 3 to 7.5 as it lashes out, the more
    // squarely it faces the player): the box it strikes with, off its arm's
    // bone at the tip of its reach. At rest it strikes with nothing, and is
    // drawn in to a stub from its root towards the boss's middle (at most
    // two thirds of a tile across and 2 tiles long; its bob takes it up to
    // its root): inside the boss, whose octagon reaches a quarter of a tile
    // past its ring of roots or more on every side.
    {294,
     {.left = 100,
      .bottom = 380,
      .right = 260,
      .top = 420,
      .restAnimation = "rest",
      .restBox = &kLashAtRest}},
    // The shopkeepers and the prisoner, drawn at their size, a square
    // body of that size on their middle; the small shopkeeper at 0.7 of it.
    {365, {-184, -184, 184, 184}},
    {369, {-263, -263, 263, 263}},
    // The thrower (drawn at 2, its root turned to the way it throws, from
    // half a tile behind its middle): its box, a third of a tile to either
    // side, a tile out from its wall.
    {92, {-61, 0, 61, 184}},
    // The tall drone (drawn at half its 1 tile) over its octagon, 0.68 tiles
    // to either side and 1.34 up, and the strip at its foot a tenth of a tile
    // below it; the flyer's root is turned upside down, the diver's is not.
    {361, {-498, -988, 498, 81}},
    {362, {-498, -81, 498, 988}},
    // The gorilla (drawn at a quarter of its 4 tiles): its parts over the
    // room its bars frame, a third of its size to either side, from its foot
    // to its head bar 0.9 of it up; its boots over its legs. Its parts, solid
    // as it falls, start at the middle of its foot bar (0.05 of its size up,
    // 0.06 of the figure), so that the foot bar meets the floor first.
    {295, {-491, 0, 491, 1325, true, false, 0.05f, 0.25f, 0.06f}},
    {296, {-491, 0, 491, 1325, true, false, 0.05f, 0.25f, 0.06f}},
    {297, {-491, 0, 491, 1325, true, false, 0.05f, 0.25f, 0.06f}},
    // The spirit (drawn at 2; its figure leans ahead of its root, which
    // the drawable's offset of 0.3 of its scale pulls back) over the room
    // its side walls give, a third of its 5 tiles to either side and half
    // of them up from its foot, and its hide and body boxes over that room,
    // laid back as far, at its middle; its boots over the strip at its foot.
    {302, {-414, 0, 193, 460, true, false, 0.067f, 0.04f, 0, 110}},
    {303, {-414, 0, 193, 460, true, false, 0.067f, 0.04f, 0, 110}},
    {304, {-414, 0, 193, 460, true, false, 0.067f, 0.04f, 0, 110}},
    // The cannon (drawn at 0.6 of its size, 1.6 tiles, or 1.92 from the
    // first level on): its base and barrel over its size up from its foot,
    // the barrel reaching out to the muzzle its shots leave from.
    {333, {-307, 0, 307, 613, true, false, 0.2f, 0.2f, 0, 0, spine::Build::Cannon}},
    {334, {-307, 0, 307, 613, true, false, 0.2f, 0.2f, 0, 0, spine::Build::Cannon}},
    {335, {-307, 0, 307, 613, true, false, 0.2f, 0.2f, 0, 0, spine::Build::Cannon}},
    // The two small lotus turrets (drawn at 0.55 of their 6 tiles, which
    // their setup then makes 4): a flower head over those 4 tiles on their
    // middle, turned with their aim about it and drawn mirrored upside down:
    // an octagon, which mirrored is itself, so the turn the mirror reverses
    // leaves it at most a sixth of a tile off the octagon it hits with.
    {288, {-223, -223, 223, 223, false, false, 0.2f, 0.2f, 0, 0, spine::Build::Flower}},
    {289, {-223, -223, 223, 223, false, false, 0.2f, 0.2f, 0, 0, spine::Build::Flower}},
    // The rolly boss, drawn at its size over 9 tiles: its 9 tiles across, from
    // its foot strip a tenth of a tile below its foot to the tile over its
    // octagon that shots strike.
    {266, {-1656, -37, 1656, 3683}},
};

const spine::FigureBox* rigFigure(int fx) {
  for (const RigFigure& f : kRigFigures)
    if (f.fx == fx) return &f.box;
  return nullptr;
}
}  // namespace

std::string fxSheetObjectName(const std::string& exportName) {
  std::string out;
  for (const char c : exportName)
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string writeFxStandIns(const fs::path& root) {
  // Rows sharing a sheet or a folder share its art: gather every name first.
  std::map<std::string, std::pair<int, std::vector<std::string>>> sheets, rigs;
  // A rig's figure box, from any row that draws it.
  std::map<std::string, const spine::FigureBox*> figureBoxes;
  std::map<std::string, std::set<std::string>> seen;
  for (int id = 0; id < kFxIdCount; ++id) {
    const FxRow* row = fxCatalogueRow(id);
    if (!row) continue;
    if (!row->skeleton) {
      auto& names = sheets.try_emplace(row->asset, id, std::vector<std::string>{}).first->second.second;
      addNames(*row, names, seen["s:" + row->asset]);
      continue;
    }
    for (const std::string& folder : {row->asset, row->jsonFolder}) {
      if (const spine::FigureBox* box = rigFigure(id)) figureBoxes[folder] = box;
      auto& names = rigs.try_emplace(folder, id, std::vector<std::string>{}).first->second.second;
      std::set<std::string>& known = seen["k:" + folder];
      for (const FxEntry& e : row->entries)
        if (known.insert(e.name).second) names.push_back(e.name);
      if (row->asset == row->jsonFolder) break;
    }
  }
  for (const auto& [name, sheet] : sheets) writeSheet(root, name, sheet.second, sheet.first);
  std::string dims;
  for (const auto& [folder, rig] : rigs) {
    const fs::path at = root / ("data/SpineExports/" + folder);
    std::vector<std::string> animations = rig.second;
    if (animations.empty()) animations = spine::standInAnimations();
    // The skeleton characters' figures show a hit plainly, as the sheet
    // characters' do.
    const bool figure = rig.first == 446 || rig.first == 447 || (rig.first >= 450 && rig.first <= 453);
    // Only the tall walker places its skeleton's stomps and cracks (it sets
    // the event place before each update); on any other skeleton they would
    // shake the camera and sound wherever the last walker stood.
    const spine::StandInRig written =
        spine::writeStandInRig(at, "page", animations, rig.first == kTallWalkerFx, figure,
                               figureBoxes.count(folder) ? figureBoxes.at(folder) : nullptr);
    dims += "data/SpineExports/" + folder + "/" + written.pagePath.filename().string() + "\n" +
            std::to_string(written.pageWidth) + " " + std::to_string(written.pageHeight) + "\n";
  }
  return dims;
}
