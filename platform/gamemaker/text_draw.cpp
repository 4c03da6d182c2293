// Text layout and drawing through the fonts' glyph caches.
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/strings.h"

namespace gm {

namespace {

// One character from UTF-8 at text[i], moving i on. Characters are taken as
// the string functions count them: a byte that starts no valid sequence is a
// character of its own and shows as U+FFFD, so that a longer stretch of a
// text never measures narrower than a shorter one.
char32_t nextChar(std::string_view text, std::size_t& i) {
  char32_t c = 0;
  const std::size_t n = utf8::decode(text, i, c);
  const bool bad = n == 1 && static_cast<unsigned char>(text[i]) >= 0x80;
  i += n;
  return bad ? 0xFFFD : c;
}

// Control characters other than the line feed take no room and draw nothing.
bool drawn(char32_t c) { return c >= 32 && c != 127; }

struct Line {
  std::size_t begin, end;
  float width;
};

// Splits at line feeds, and with wrap >= 0 also at spaces so that each line
// stays within wrap pixels where it can (a longer word keeps its own line).
void layout(fonts::Face& face, std::string_view text, double wrap, std::vector<Line>& lines) {
  lines.clear();
  std::size_t begin = 0, i = 0;
  float width = 0;
  std::size_t space = std::string_view::npos;  // the last space of the line
  float widthAtSpace = 0, spaceAdvance = 0;
  while (i < text.size()) {
    const std::size_t at = i;
    const char32_t c = nextChar(text, i);
    if (c == '\n') {
      lines.push_back({begin, at, width});
      begin = i, width = 0, space = std::string_view::npos;
      continue;
    }
    if (!drawn(c)) continue;
    const float advance = fonts::glyph(face, c).advance;
    if (c == ' ') {
      space = at, widthAtSpace = width, spaceAdvance = advance;
    } else if (wrap >= 0 && width + advance > wrap && space != std::string_view::npos) {
      lines.push_back({begin, space, widthAtSpace});
      begin = space + 1;
      width -= widthAtSpace + spaceAdvance;
      space = std::string_view::npos;
    }
    width += advance;
  }
  lines.push_back({begin, text.size(), width});
}

std::function<void(const graphics::DrawnText&)>& textObserver() {
  static std::function<void(const graphics::DrawnText&)> observer;
  return observer;
}

std::vector<Line>& scratch() {
  static std::vector<Line> lines;
  return lines;
}

void drawText(double x, double y, std::string_view text, double sep, double wrap, double xscale,
              double yscale, double angle) {
  graphics::State& s = graphics::state();
  if (textObserver())
    textObserver()({std::string(text), x, y, s.halign, s.valign, s.colour, s.alpha, s.font});
  fonts::Face& face = fonts::face(s.font);
  std::vector<Line>& lines = scratch();
  layout(face, text, wrap, lines);
  const float lineStep = sep < 0 ? static_cast<float>(fonts::lineHeight(face)) : static_cast<float>(sep);
  const float total = lineStep * static_cast<float>(lines.size());
  const float top = s.valign == fa_middle ? -std::floor(total / 2) : s.valign == fa_bottom ? -total : 0;
  const raster::Color tint = graphics::color(s.colour, s.alpha);
  raster::Affine place = raster::Affine::translate(static_cast<float>(x), static_cast<float>(y));
  if (angle != 0)
    place = place * raster::Affine::rotate(static_cast<float>(-angle * 3.14159265358979323846 / 180));
  if (xscale != 1 || yscale != 1)
    place = place * raster::Affine::scale(static_cast<float>(xscale), static_cast<float>(yscale));
  const float ascent = static_cast<float>(fonts::ascent(face));
  float lineTop = top;
  for (const Line& line : lines) {
    const float left = s.halign == fa_center  ? -std::floor(line.width / 2)
                       : s.halign == fa_right ? -line.width
                                              : 0;
    float pen = left;
    const float baseline = lineTop + ascent;
    for (std::size_t i = line.begin; i < line.end;) {
      const char32_t c = nextChar(text, i);
      if (!drawn(c)) continue;
      const fonts::Glyph& g = fonts::glyph(face, c);
      if (g.image) {
        const raster::RectF src{0, 0, static_cast<float>(g.image->width()),
                                static_cast<float>(g.image->height())};
        const raster::Affine at =
            place * raster::Affine::translate(std::round(pen) + static_cast<float>(g.left),
                                              baseline + static_cast<float>(g.top));
        graphics::drawImage(*g.image, src, at, tint);
      }
      pen += g.advance;
    }
    lineTop += lineStep;
  }
}

}  // namespace

void graphics::setTextObserver(std::function<void(const DrawnText&)> observer) {
  textObserver() = std::move(observer);
}

void draw_text(double x, double y, std::string_view text) { drawText(x, y, text, -1, -1, 1, 1, 0); }

void draw_text_ext(double x, double y, std::string_view text, double sep, double width) {
  drawText(x, y, text, sep, width, 1, 1, 0);
}

void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale,
                           double angle) {
  drawText(x, y, text, -1, -1, xscale, yscale, angle);
}

double string_width(std::string_view text) {
  fonts::Face& face = fonts::face(graphics::state().font);
  std::vector<Line>& lines = scratch();
  layout(face, text, -1, lines);
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  return std::round(widest);
}

LineMeasure::LineMeasure() : face_(&fonts::face(graphics::state().font)) {}

float LineMeasure::add(float sum, std::string_view character) const {
  std::size_t i = 0;
  const char32_t c = character.empty() ? 0 : nextChar(character, i);
  // The same sum, in the same order, as the layout of a line takes.
  return drawn(c) && c != '\n' ? sum + fonts::glyph(*face_, c).advance : sum;
}

double LineMeasure::width(float sum) { return std::round(sum); }

double string_height(std::string_view text) {
  fonts::Face& face = fonts::face(graphics::state().font);
  double lines = 1;
  for (char c : text) lines += c == '\n';
  return lines * fonts::lineHeight(face);
}

}  // namespace gm
