#include "editor/text/text_fitting.h"

#include <algorithm>
#include <vector>

#include "editor/text/font_choice.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/strings.h"

namespace morvick {

namespace {

// Byte offset of every character of the text, and of its end: prefixes and
// ends by character count without walking the text again each time.
std::vector<std::size_t> charOffsets(std::string_view text) {
  std::vector<std::size_t> at;
  at.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); i += gm::utf8::charLength(text, i)) at.push_back(i);
  at.push_back(text.size());
  return at;
}

// A byte that starts no valid sequence counts as a character of its own, but
// the drawing reads it leniently, together with the bytes after it: an
// overlong zero measures nothing while its first byte alone draws a
// replacement glyph. In such a text a longer piece can measure narrower, so
// the searches below, which rely on widths growing, may not be used.
bool measuredByCharacters(std::string_view text, const std::vector<std::size_t>& at) {
  for (std::size_t k = 0; k + 1 < at.size(); ++k)
    if (at[k + 1] - at[k] == 1 && static_cast<unsigned char>(text[at[k]]) >= 0x80) return false;
  return true;
}

// The largest i in [lo, hi] for which fits(i) holds, where fits(lo) holds and
// fits, once false, stays false for every larger i. Steps out by doubling
// from lo, so the work grows with the answer's distance from lo, not with hi.
template <typename Fits>
std::size_t largestFitting(std::size_t lo, std::size_t hi, Fits fits) {
  for (std::size_t step = 1; lo < hi; step *= 2) {
    const std::size_t probe = lo + std::min(step, hi - lo);
    if (!fits(probe)) {
      hi = probe - 1;
      break;
    }
    lo = probe;
  }
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

}  // namespace

std::string getTextShortened(std::string_view text, bool horizontal, double limit) {
  const auto measure = [horizontal](std::string_view s) {
    return horizontal ? gm::string_width(s) : gm::string_height(s);
  };
  if (!(measure(text) > limit)) return std::string(text);
  static constexpr std::string_view dots = "...";
  // Dots never make a text measure less, so when they alone are too big no
  // cut fits; the cutting would end at the empty text with the dots.
  if (measure(dots) > limit) return std::string(dots);

  // The answer is the longest beginning that fits with the dots behind it,
  // the same one that cutting a character at a time from the end reaches;
  // the search only avoids measuring every longer beginning on the way.
  const std::vector<std::size_t> at = charOffsets(text);
  const std::size_t count = at.size() - 1;
  std::string candidate;
  const auto withDots = [&](std::size_t from, std::size_t to) -> const std::string& {
    candidate.assign(text.substr(at[from], at[to] - at[from])).append(dots);
    return candidate;
  };
  const auto oneAtATime = [&] {
    std::size_t n = count;
    while (n > 0 && measure(withDots(0, n)) > limit) --n;
    return n;
  };
  std::size_t kept = 0;
  if (!measuredByCharacters(text, at)) {
    kept = oneAtATime();
  } else if (!horizontal) {
    // A height only grows as the beginning takes in more lines.
    kept = largestFitting(0, count, [&](std::size_t n) { return !(measure(withDots(0, n)) > limit); });
  } else {
    // A width is that of the widest line, so the cut falls in the first line
    // too wide by itself: every line before it fits, every longer beginning
    // holds that line whole, and within it the width grows with each
    // character. Only that line's beginnings need measuring.
    std::size_t lineStart = 0;
    bool found = false;
    for (std::size_t i = 0; i <= count && !found; ++i) {
      if (i < count && text[at[i]] != '\n') continue;
      if (measure(text.substr(at[lineStart], at[i] - at[lineStart])) > limit) {
        kept = largestFitting(lineStart, i,
                              [&](std::size_t n) { return !(measure(withDots(lineStart, n)) > limit); });
        found = true;
      }
      lineStart = i + 1;
    }
    // Should the whole text measure wider than each of its lines alone, no
    // line marks the cut; the plain cut from the end still finds it.
    if (!found) kept = oneAtATime();
  }
  return std::string(text.substr(0, at[kept])).append(dots);
}

gm::Value stringTrimStart(std::string_view text, double maxWidth, const gm::Value& font,
                          const gm::Value& mask, const gm::Value& record) {
  const double previousFont = gm::draw_get_font();
  if (!font.isUndefined()) gm::draw_set_font(font.asReal());
  const bool masked = !mask.isUndefined() && mask.truthy();
  const bool asRecord = !record.isUndefined() && record.truthy();

  // Putting a character in front never makes the kept end narrower, so the
  // first character that does not fit marks the longest end that does.
  const std::vector<std::size_t> at = charOffsets(text);
  const std::size_t count = at.size() - 1;
  const auto end = [&](std::size_t n) {
    return masked ? std::string(n, '*') : std::string(text.substr(at[count - n]));
  };
  const auto fits = [&](std::size_t n) { return !(gm::string_width(end(n)) > maxWidth); };
  std::size_t keptCount = 0;
  if (masked || measuredByCharacters(text, at)) {
    keptCount = largestFitting(0, count, fits);
  } else {
    while (keptCount < count && fits(keptCount + 1)) ++keptCount;
  }
  std::string kept = end(keptCount);
  const bool exceeded = keptCount < count;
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
    if (!colourTags) {
      // Only a space of the last line can help: a break before an earlier
      // line break leaves the last line as wide as it is.
      const std::size_t lf = r.rfind('\n');
      const std::size_t lineStart = lf == std::string::npos ? 0 : lf + 1;
      const std::size_t space = std::string_view(r).substr(lineStart).rfind(' ');
      if (space != std::string_view::npos &&
          !wider(gm::string_width(std::string_view(r).substr(lineStart + space + 1)), width)) {
        r[lineStart + space] = '\n';
        continue;
      }
    } else if (const std::size_t space = r.rfind(' '); space != std::string::npos) {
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
