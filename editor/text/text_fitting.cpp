#include "editor/text/text_fitting.h"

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

}  // namespace morvick
