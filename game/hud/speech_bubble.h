// The speech bubbles of world objects: their shared textures.
#pragma once

class SpeechBubble {
 public:
  static void loadTextures() {}
};
