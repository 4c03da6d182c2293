// The "saving" text in the top-right corner that fades in while a save is
// written and out when it is done.
#pragma once
#include <cstdint>

#include "game/render/text_font.h"

class NoticeDisplay {
 public:
  void layout(int width, int height);
  // The frame's save marker: 1 a save started, 2 it finished.
  void request(std::int32_t signal);
  // Advances the fade by the frame step and draws the text.
  void draw();

  TextBox rect{};
  float alpha = 0;
  bool show = false;
  // At launch nothing is fading in: the notice waits, hidden, for a save.
  bool fullyShown = true;
  int screenWidth = 0, screenHeight = 0;
};
inline NoticeDisplay noticeDisplay;
