#include "platform/gamemaker/sprite.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gamemaker/assets.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/raster/image.h"

namespace gm {

namespace {

struct Sprite {
  bool exists = false;
  bool decoded = false;  // frames hold the pictures (or the file failed once)
  bool added = false;    // made by sprite_add, so sprite_delete may free it
  int frames = 1, width = 0, height = 0, xorigin = 0, yorigin = 0;
  std::string file;  // the strip of the bundled frames, read on first draw
  std::vector<raster::Image> images;
};

struct Table {
  bool read = false;
  std::vector<Sprite> sprites;
};

Table& table() {
  static Table t;
  return t;
}

void readTable() {
  Table& t = table();
  t.read = true;
  std::string why;
  const std::optional<std::string> text = readWholeFile("Sprites/sprites.txt", kMaxReadBytes, &why);
  if (!text) {
    // A missing table is a folder without bundled sprites; something else in its place is said.
    if (!why.empty())
      consoleLog("Sprites/sprites.txt not read (" + why + "): the editor runs without its bundled sprites");
    return;
  }
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    long index = -1;
    Sprite s;
    if (!(fields >> index >> s.frames >> s.width >> s.height >> s.xorigin >> s.yorigin) || index < 0 ||
        index > 100000 || s.frames < 1 || s.width < 1 || s.height < 1) {
      consoleLog("Sprites/sprites.txt: skipped the line \"" + line + "\"");
      continue;
    }
    // An optional name after the facts lets the editor look the sprite up by it.
    if (std::string name; fields >> name) assets::add_name(std::move(name), static_cast<double>(index));
    s.exists = true;
    s.file = "Sprites/" + std::to_string(index) + ".png";
    if (t.sprites.size() <= static_cast<std::size_t>(index))
      t.sprites.resize(static_cast<std::size_t>(index) + 1);
    t.sprites[static_cast<std::size_t>(index)] = std::move(s);
  }
}

Sprite* find(double sprite) {
  Table& t = table();
  if (!t.read) readTable();
  if (!(sprite >= 0) || sprite >= static_cast<double>(t.sprites.size())) return nullptr;
  Sprite& s = t.sprites[static_cast<std::size_t>(sprite)];
  return s.exists ? &s : nullptr;
}

// A picture file through the sandbox's checked opening.
std::optional<raster::Image> readImage(const std::filesystem::path& file, std::string& why,
                                       const raster::ImageLimit& limit = {}) {
  const std::optional<std::string> bytes =
      readFileBytes(file, std::min<std::uint64_t>(kMaxReadBytes, limit.file_bytes), &why);
  if (!bytes) {
    why = "cannot open " + file.string() + (why.empty() ? "" : " (" + why + ")");
    return std::nullopt;
  }
  return raster::decode_image({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, &why,
                              limit);
}

// Cuts the strip into frames once; a missing or wrong strip leaves the sprite
// without pictures (its metrics stay).
void decode(Sprite& s) {
  s.decoded = true;
  const std::optional<std::filesystem::path> path = findReadableFile(s.file);
  std::string why = "missing";
  std::optional<raster::Image> strip = path ? readImage(*path, why) : std::nullopt;
  if (!strip || strip->width() < s.width * s.frames || strip->height() < s.height) {
    consoleLog("Could not read the sprite picture " + s.file + (strip ? ": too small" : ": " + why));
    return;
  }
  s.images.reserve(static_cast<std::size_t>(s.frames));
  for (int f = 0; f < s.frames; ++f) {
    raster::Image image(s.width, s.height);
    raster::copy_pixels(image, 0, 0, *strip, {f * s.width, 0, s.width, s.height});
    s.images.push_back(std::move(image));
  }
}

}  // namespace

bool sprite_exists(double sprite) { return find(sprite) != nullptr; }
double sprite_get_number(double sprite) {
  const Sprite* s = find(sprite);
  return s ? s->frames : 0;
}
double sprite_get_width(double sprite) {
  const Sprite* s = find(sprite);
  return s ? s->width : 0;
}
double sprite_get_height(double sprite) {
  const Sprite* s = find(sprite);
  return s ? s->height : 0;
}
double sprite_get_xoffset(double sprite) {
  const Sprite* s = find(sprite);
  return s ? s->xorigin : 0;
}
double sprite_get_yoffset(double sprite) {
  const Sprite* s = find(sprite);
  return s ? s->yorigin : 0;
}

double sprite_add(std::string_view path, double /*frames*/, bool /*removeBack*/, bool /*smooth*/,
                  double xorigin, double yorigin, const raster::ImageLimit& limit) {
  // Every caller loads one picture (0 and 1 frames alike), so the image is never cut.
  const std::optional<std::filesystem::path> file = findReadableFile(path);
  if (!file) return -1;
  std::string why;
  std::optional<raster::Image> image = readImage(*file, why, limit);
  if (!image || image->empty()) {
    consoleLog("sprite_add: " + std::string(path) + ": " + why);
    return -1;
  }
  if (!table().read) readTable();
  Sprite s;
  s.exists = s.decoded = s.added = true;
  s.width = image->width();
  s.height = image->height();
  s.xorigin = std::fabs(xorigin) < 1e6 ? static_cast<int>(xorigin) : 0;
  s.yorigin = std::fabs(yorigin) < 1e6 ? static_cast<int>(yorigin) : 0;
  s.images.push_back(std::move(*image));
  auto& list = table().sprites;
  list.push_back(std::move(s));
  return static_cast<double>(list.size() - 1);
}

void sprite_delete(double sprite) {
  // The bundled sprites stay: only what sprite_add made is freed.
  if (Sprite* s = find(sprite); s && s->added) {
    graphics::flushDraws();  // queued draws may still read its picture
    *s = Sprite{};
  }
}

namespace sprites {

Frame frame(double sprite, double frame) {
  Sprite* s = find(sprite);
  if (!s) return {nullptr, 0, 0};
  if (!s->decoded) decode(*s);
  if (s->images.empty()) return {nullptr, s->xorigin, s->yorigin};
  const long n = static_cast<long>(s->images.size());
  long f = std::isfinite(frame) ? static_cast<long>(std::floor(std::fmod(frame, static_cast<double>(n)))) : 0;
  if (f < 0) f += n;
  return {&s->images[static_cast<std::size_t>(f)], s->xorigin, s->yorigin};
}

void reset() {
  graphics::flushDraws();
  table() = Table{};
}

void readNames() {
  if (!table().read) readTable();
}

}  // namespace sprites

}  // namespace gm
