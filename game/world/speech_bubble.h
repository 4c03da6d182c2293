// The speech bubbles of world objects: the text a bubble types out, its
// shown and closing state, and their shared textures.
#pragma once
#include <cstddef>
#include <string>

class SpeechBubble {
 public:
  SpeechBubble() = default;
  SpeechBubble(float offsetX, float offsetY) : offsetX(offsetX), offsetY(offsetY) {}
  static void loadTextures() {}
  // Shows the text from its first character on.
  void setText(const std::u16string& t) {
    text = t;
    typed = 0;
    shown = true;
    closing = false;
  }
  float offsetX = 0, offsetY = 0;
  std::u16string text;
  std::size_t typed = 0;  // characters shown so far
  bool shown = false;
  bool closing = false;
  double closeTime = 0;
};
