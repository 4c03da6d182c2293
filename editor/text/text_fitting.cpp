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
  std::size_t kept = 0;
  if (!horizontal) {
    // A height only grows as the beginning takes in more lines.
    kept = largestFitting(0, count, [&](std::size_t n) { return !(measure(withDots(0, n)) > limit); });
  } else {
    // A width is that of the widest line, so the cut falls in the first line
    // too wide by itself: every line before it fits, every longer beginning
    // holds that line whole, and within it the width grows with each
    // character. Only that line's beginnings need measuring. The text is too
    // wide, so one of its lines is: a line feed ends every character's
    // reading, and each line measures alone as it does within the text.
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i <= count; ++i) {
      if (i < count && text[at[i]] != '\n') continue;
      if (measure(text.substr(at[lineStart], at[i] - at[lineStart])) > limit) {
        kept = largestFitting(lineStart, i,
                              [&](std::size_t n) { return !(measure(withDots(lineStart, n)) > limit); });
        break;
      }
      lineStart = i + 1;
    }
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
  const std::size_t keptCount =
      largestFitting(0, count, [&](std::size_t n) { return !(gm::string_width(end(n)) > maxWidth); });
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
  // Each deletion joins what stood before the tag to what follows it, and the
  // search starts again from the front, so a tag can begin in the kept text
  // and end after the deleted one. What is kept never holds a whole "[$=",
  // so only its last two characters can begin the next tag.
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = std::string::npos;  // where the next "[$=" begins, in out or in the text
    std::size_t after = 0;                 // the text's index just past that "[$="
    if (out.size() >= 2 && out.compare(out.size() - 2, 2, "[$") == 0 && text[i] == '=') {
      open = out.size() - 2, after = i + 1;
    } else if (!out.empty() && out.back() == '[' && text.substr(i, 2) == "$=") {
      open = out.size() - 1, after = i + 2;
    } else if (const std::size_t at = text.find("[$=", i); at != std::string_view::npos) {
      out.append(text.substr(i, at - i));
      open = out.size(), after = at + 3;
    }
    if (open == std::string::npos) {
      out.append(text.substr(i));
      break;
    }
    out.resize(open);
    const std::size_t close = text.find(']', after);
    if (close == std::string_view::npos) break;
    i = close + 1;
  }
  return out;
}

namespace {

// The text getTextAuto builds, with what its measure needs at hand: the
// bytes removeColorTags keeps (all of them without colour tags), read as
// characters the way the measure reads them, the width sums of the last line
// of those, and the spaces of the text. Every change getTextAuto makes to its
// text is made here in time that does not grow with the text, so that
// fitting takes time linear in the text.
class FittedText {
 public:
  FittedText(std::string_view text, bool colourTags) : colourTags_(colourTags) {
    r_.reserve(text.size() + text.size() / 8);
    u_.reserve(text.size() + text.size() / 8);
  }

  const std::string& text() const { return r_; }
  std::string take() { return std::move(r_); }

  // The width of the last line of what is measured.
  double lastLineWidth() const {
    return shown_.size() > lineStart_ ? gm::LineMeasure::width(shown_.back().sum) : 0.0;
  }

  void append(std::string_view c) {
    r_.append(c);
    feed(r_.size() - c.size(), c.size());
  }

  // The text's last space made a line break, when that leaves the last
  // measured line within `width`; false, and nothing changed, otherwise.
  bool breakAtLastSpace(double width) {
    if (spaces_.empty()) return false;
    const Space s = spaces_.back();
    // A space inside a tag, or of an earlier line, leaves the last line as it is.
    if (s.shown == kNone || s.shown < lineStart_) return false;
    float sum = 0;
    sums_.clear();
    for (std::size_t k = s.shown + 1; k < shown_.size(); ++k) {
      sum = measure_.add(sum, std::string_view(u_).substr(shown_[k].at, shown_[k].size));
      sums_.push_back(sum);
    }
    if (wider(gm::LineMeasure::width(sum), width)) return false;
    r_[s.at] = '\n';
    u_[shown_[s.shown].at] = '\n';
    spaces_.pop_back();
    lineStart_ = s.shown + 1;
    for (std::size_t k = 0; k < sums_.size(); ++k) shown_[lineStart_ + k].sum = sums_[k];
    return true;
  }

  // A line break put in before the last character (of `size` bytes).
  void breakBeforeLast(std::size_t size) {
    const std::size_t cut = r_.size() - size;
    undoLast();
    r_.insert(cut, 1, '\n');
    feed(cut, 1);
    feed(cut + 1, size);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Shown {
    std::size_t at, size;  // the character's bytes among the kept ones
    float sum;             // the width sum of its line up to it
  };
  struct Space {
    std::size_t at;
    std::size_t shown;  // its index among the shown characters, or kNone
  };
  // What the last character did, to take it back.
  enum class Did { Shown, OpenedTag, ClosedTag, Hidden };
  struct Last {
    Did did = Did::Hidden;
    std::size_t lineStart = 0;
    std::size_t kept = 0;  // the kept bytes before it
    bool space = false;
  };

  // Takes in the character of `size` bytes at `at` of the text, the way
  // removeColorTags reads it: "[$=" hides everything up to the next "]".
  void feed(std::size_t at, std::size_t size) {
    last_ = Last{};
    last_.lineStart = lineStart_;
    last_.kept = u_.size();
    const char c = size == 1 ? r_[at] : '\0';
    if (colourTags_ && inTag_) {
      if (c == ']') {
        inTag_ = false;
        last_.did = Did::ClosedTag;
      }
    } else if (colourTags_ && c == '=' && u_.size() >= 2 && u_.compare(u_.size() - 2, 2, "[$") == 0) {
      u_.resize(u_.size() - 2);
      readFrom(u_.size());
      inTag_ = true;
      last_.did = Did::OpenedTag;
    } else {
      u_.append(r_, at, size);
      readFrom(last_.kept);
      last_.did = Did::Shown;
    }
    if (c == ' ') {
      spaces_.push_back({at, last_.did == Did::Shown ? shown_.size() - 1 : kNone});
      last_.space = true;
    }
  }

  // The kept bytes changed from `from` on: the characters read again. Taking
  // a tag out joins the bytes on either side of it, so a character can grow
  // over the change; but a character is read from at most its first four
  // bytes and never over one below 0x80, so only those starting in the last
  // three bytes before the change, after the last such byte, read anew.
  void readFrom(std::size_t from) {
    while (!shown_.empty()) {
      const Shown& b = shown_.back();
      if (b.at < from && (b.at + 3 < from || static_cast<unsigned char>(u_[b.at]) < 0x80)) break;
      shown_.pop_back();
    }
    std::size_t i = shown_.empty() ? 0 : shown_.back().at + shown_.back().size;
    while (i < u_.size()) {
      const std::size_t n = gm::utf8::charLength(u_, i);
      show(i, n);
      i += n;
    }
  }

  void show(std::size_t at, std::size_t size) {
    if (size == 1 && u_[at] == '\n') {
      shown_.push_back({at, size, 0});
      lineStart_ = shown_.size();
      return;
    }
    const float before = shown_.size() > lineStart_ ? shown_.back().sum : 0;
    shown_.push_back({at, size, measure_.add(before, std::string_view(u_).substr(at, size))});
  }

  void undoLast() {
    if (last_.space) spaces_.pop_back();
    // Only line feeds move the line start, and readFrom reads no line feed
    // again but this character's own.
    lineStart_ = last_.lineStart;
    switch (last_.did) {
      case Did::Shown:
        u_.resize(last_.kept);
        readFrom(last_.kept);
        break;
      case Did::OpenedTag:
        u_.append("[$");
        readFrom(last_.kept - 2);
        inTag_ = false;
        break;
      case Did::ClosedTag: inTag_ = true; break;
      case Did::Hidden: break;
    }
  }

  const bool colourTags_;
  const gm::LineMeasure measure_;
  std::string r_;
  std::string u_;  // what removeColorTags keeps of r_
  std::vector<Shown> shown_;
  std::size_t lineStart_ = 0;  // the first shown character of the last line
  bool inTag_ = false;
  std::vector<Space> spaces_;
  Last last_;
  std::vector<float> sums_;  // scratch of breakAtLastSpace
};

}  // namespace

std::string getTextAuto(std::string_view text, double width, bool colourTags) {
  // Lines before the last fitted when they were made, so the widest line is
  // the last one: only its width is followed, a character at a time.
  FittedText r(text, colourTags);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = gm::utf8::charLength(text, i);
    const std::size_t cut = r.text().size();
    r.append(text.substr(i, n));
    i += n;
    if (!wider(r.lastLineWidth(), width)) continue;
    // Only the text's last space is tried; one inside a tag or in an earlier
    // line cannot shorten the last line.
    if (r.breakAtLastSpace(width)) continue;
    // A character alone on its line and still too wide stays there: no break
    // can help it, and the next character starts a new line.
    if (cut == 0 || r.text()[cut - 1] == '\n') continue;
    r.breakBeforeLast(n);
  }
  return r.take();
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
