#include "editor/text/text_fitting.h"

#include <algorithm>

#include "editor/text/font_choice.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/strings.h"

namespace morvick {

std::string getTextShortened(std::string_view text, bool horizontal, double limit) {
  const auto measure = [horizontal](std::string_view s) {
    return horizontal ? gm::string_width(s) : gm::string_height(s);
  };
  if (!(measure(text) > limit)) return std::string(text);
  double length = gm::string_length(text);
  std::string candidate = std::string(text) + "...";
  // With nothing left to drop, the dots alone are the answer even when they
  // do not fit: the loop must end.
  while (measure(candidate) > limit && length > 0) {
    --length;
    candidate = gm::string_copy(text, 1, length) + "...";
  }
  return candidate;
}

gm::Value stringTrimStart(std::string_view text, double maxWidth, const gm::Value& font,
                          const gm::Value& mask, const gm::Value& record) {
  const double previousFont = gm::draw_get_font();
  if (!font.isUndefined()) gm::draw_set_font(font.asReal());
  const bool masked = !mask.isUndefined() && mask.truthy();
  const bool asRecord = !record.isUndefined() && record.truthy();

  std::string kept;
  std::string trial;
  bool exceeded = false;
  for (double pos = gm::string_length(text); pos >= 1; --pos) {
    const std::string c = masked ? std::string("*") : gm::string_char_at(text, pos);
    trial.assign(c).append(kept);
    if (gm::string_width(trial) > maxWidth) {
      exceeded = true;
      break;
    }
    kept.swap(trial);
  }
  gm::draw_set_font(previousFont);

  if (!asRecord) return gm::Value(std::move(kept));
  gm::Value result = gm::Value::newStruct();
  result.setMember("str", gm::Value(std::move(kept)));
  result.setMember("exceededBounds", gm::Value(exceeded));
  return result;
}

namespace {

bool wider(double measured, double width) { return gm::Value(measured) > gm::Value(width); }

}  // namespace

std::string removeColorTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (;;) {
    const std::size_t open = text.find("[$=");
    if (open == std::string_view::npos) break;
    out.append(text.substr(0, open));
    const std::size_t close = text.find(']', open + 3);
    if (close == std::string_view::npos) return out;
    text.remove_prefix(close + 1);
  }
  out.append(text);
  return out;
}

std::string getTextAuto(std::string_view text, double width, bool colourTags) {
  // Lines before the last fitted when they were made, so the widest line is
  // the last one; measuring it alone keeps long texts cheap.
  std::string untagged;
  const auto tooWide = [&](const std::string& r) {
    std::string_view measured = r;
    if (colourTags) {
      untagged = removeColorTags(r);
      measured = untagged;
    }
    const std::size_t lf = measured.rfind('\n');
    return wider(gm::string_width(lf == std::string_view::npos ? measured : measured.substr(lf + 1)), width);
  };
  std::string r;
  r.reserve(text.size() + text.size() / 8);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = gm::utf8::charLength(text, i);
    // Breaking at a space swaps one byte for another, so the character just
    // added keeps this start until a break goes in before it.
    const std::size_t cut = r.size();
    r.append(text.substr(i, n));
    i += n;
    if (!tooWide(r)) continue;
    const std::size_t space = r.rfind(' ');
    if (space != std::string::npos) {
      std::string broken = r;
      broken[space] = '\n';
      if (!tooWide(broken)) {
        r.swap(broken);
        continue;
      }
    }
    // A character alone on its line and still too wide stays there: no break
    // can help it, and the next character starts a new line.
    if (cut == 0 || r[cut - 1] == '\n') continue;
    r.insert(cut, 1, '\n');
  }
  return r;
}

void drawTextAuto(double x, double y, std::string_view text, double width) {
  drawTextCustom(x, y, getTextAuto(text, width));
}

void drawTextAutoNoSpace(double x, double y, std::string_view text, double width) {
  std::string r;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = gm::utf8::charLength(text, i);
    const std::size_t kept = r.size();
    r.append(text.substr(i, n));
    std::string measured = r;
    std::replace(measured.begin(), measured.end(), '#', '\n');
    if (wider(gm::string_width(measured), width)) r.insert(kept, 1, '\n');
    i += n;
  }
  drawTextCustom(x, y, r);
}

}  // namespace morvick
