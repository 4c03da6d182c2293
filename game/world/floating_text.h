// A short wide text shown at a world position (a damage number, say) that
// rises and fades; a plain record copied into the lists that hold it.
#pragma once
#include <cstdint>
#include <string>

struct FloatingText {
  std::u16string text;
  double endTime = 0, startTime = 0, duration = 0;
  std::int16_t red = 0, green = 0, blue = 0;
  std::int32_t fade = 0;
  float x = 0, y = 0;
  std::int32_t fontKind = 2;
  bool placed = false;
  double boxX = 0, boxY = 0;
  std::int32_t boxWidth = 0, boxHeight = 0;
};
