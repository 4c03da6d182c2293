#include "editor/text/markup_text.h"

#include <cmath>

#include "platform/gamemaker/assets.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/value.h"

namespace morvick {

namespace {

constexpr std::string_view kOpen = "[$=";

// A tag's text, or a colour value it stands for (a colour name, or the
// caller's colour for text before the first tag).
struct Tag {
  std::string_view text;
  bool isValue = false;
  double value = 0;
};

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool digitsOnly(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The platform's number reading; a piece that is no number counts as 0, so
// that a damaged tag still draws.
double number(std::string_view s) {
  try {
    return gm::real(gm::Value(s));
  } catch (const gm::RuntimeError&) {
    return 0;
  }
}

bool colourName(std::string_view name, double& value) {
  if (name == "white") {
    value = 16777215;
  } else if (name == "yellow") {
    value = gm::make_color_rgb(255, 191, 43);
  } else if (name == "blue") {
    value = gm::make_color_rgb(78, 187, 239);
  } else if (name == "red") {
    value = gm::make_color_rgb(227, 60, 60);
  } else {
    return false;
  }
  return true;
}

// The values inside "name(...)": the name (the longer one first) and its "("
// off the front, and the first ")" removed.
std::string arguments(std::string_view tag, std::string_view longName, std::string_view shortName) {
  std::string_view rest = tag;
  if (startsWith(rest, longName)) {
    rest.remove_prefix(longName.size());
  } else {
    rest.remove_prefix(shortName.size());
  }
  if (startsWith(rest, "(")) rest.remove_prefix(1);
  std::string out(rest);
  if (const auto close = out.find(')'); close != std::string::npos) out.erase(close, 1);
  return out;
}

double piece(std::string_view args, int index) { return number(string_extract(args, ",", index)); }

// Changes the running colour by a tag's text; an underline tag draws its line
// under the segment at (x, y).
void applyTag(const Tag& tag, double& running, std::string_view segment, double x, double y) {
  if (tag.isValue) {
    running = tag.value;
    return;
  }
  const std::string_view t = tag.text;
  if (startsWith(t, "rgb") || startsWith(t, "make_color_rgb")) {
    const std::string args = arguments(t, "make_color_rgb", "rgb");
    running = gm::make_color_rgb(piece(args, 0), piece(args, 1), piece(args, 2));
  } else if (startsWith(t, "hsv") || startsWith(t, "make_color_hsv")) {
    const std::string args = arguments(t, "make_color_hsv", "hsv");
    running = gm::make_color_hsv(piece(args, 0), piece(args, 1), piece(args, 2));
  } else if (startsWith(t, "merge_color")) {
    const std::string args = arguments(t, "merge_color", "merge_color");
    const auto colourOf = [&](int index) {
      const std::string p = string_extract(args, ",", index);
      return digitsOnly(p) ? number(p) : gm::asset_get_index(p);
    };
    running = gm::merge_color(colourOf(0), colourOf(1), piece(args, 2));
  } else if (startsWith(t, "u")) {
    const std::string args = arguments(t, "u", "u");
    const double offset = piece(args, 0), width = piece(args, 1);
    const double lineY = y + gm::string_height(segment) + offset;
    gm::draw_line_width(x, lineY, x + gm::string_width(segment), lineY, width);
  } else if (digitsOnly(t)) {
    running = number(t);
  } else if (!t.empty()) {
    running = gm::asset_get_index(t);
  }
}

}  // namespace

std::string string_extract(std::string_view text, std::string_view separator, double index) {
  if (!(index >= 0)) return {};
  auto wanted = static_cast<std::size_t>(std::min(index, 1e9));
  if (separator.empty()) return wanted == 0 ? std::string(text) : std::string();
  std::size_t begin = 0;
  for (; wanted > 0; --wanted) {
    const std::size_t at = text.find(separator, begin);
    if (at == std::string_view::npos) return {};
    begin = at + separator.size();
  }
  const std::size_t end = text.find(separator, begin);
  return std::string(
      text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

std::string drawTextColors(double x, double y, std::string_view text) {
  const double caller = gm::draw_get_colour();
  double running = 16777215;
  double dx = 0, dy = 0;
  bool lineFeed = false;
  bool drawnAny = false;
  Tag previous{{}, true, caller};
  std::string result;
  result.reserve(text.size());
  // The tags, line feeds and separators are ASCII, so searching the UTF-8
  // bytes finds them exactly where a search by characters would.
  std::string_view rest = text;
  while (!rest.empty()) {
    Tag tag;
    bool taken = false, unterminated = false;
    if (startsWith(rest, kOpen)) {
      const std::size_t close = rest.find(']', kOpen.size());
      if (close != std::string_view::npos) {
        tag.text = rest.substr(kOpen.size(), close - kOpen.size());
        tag.isValue = colourName(tag.text, tag.value);
        rest.remove_prefix(close + 1);
        lineFeed = false;
        taken = true;
      } else {
        // No "]" follows: this and the rest of the text are plain text, in
        // the colour in force.
        unterminated = true;
      }
    }
    if (!taken) {
      if (lineFeed) {
        lineFeed = false;
        tag = previous;
      } else if (unterminated && drawnAny) {
        tag = Tag{};  // empty: leaves the running colour as it is
      } else {
        tag = Tag{{}, true, caller};
      }
    }

    std::string_view part = rest;
    if (!unterminated) part = rest.substr(0, rest.find(kOpen));
    std::string_view segment = part;
    if (const std::size_t feed = part.find('\n'); feed != std::string_view::npos) {
      segment = part.substr(0, feed);
      rest.remove_prefix(feed + 1);
      lineFeed = true;
    } else {
      rest.remove_prefix(part.size());
    }

    applyTag(tag, running, segment, x + dx, y + dy);
    gm::draw_set_colour(std::trunc(running));
    gm::draw_text_transformed(x + dx, y + dy, segment, 1, 1, 0);
    dx += gm::string_width(segment);
    result += segment;
    drawnAny = true;
    previous = tag;
    if (lineFeed) {
      dx = 0;
      dy += gm::string_height("A");
    }
  }
  gm::draw_set_colour(caller);
  return result;
}

}  // namespace morvick
