// The draw colour and alpha a routine found, given back when it leaves by any
// path, so that a routine drawing in its own colours never leaks them to the
// next one.
#pragma once
#include "platform/gamemaker/draw.h"

namespace morvick {

class DrawColourGuard {
 public:
  DrawColourGuard() : colour_(gm::draw_get_colour()), alpha_(gm::draw_get_alpha()) {}
  // Keeps the caller's colour and alpha, then draws in these until the end.
  DrawColourGuard(double colour, double alpha) : DrawColourGuard() {
    gm::draw_set_colour(colour);
    gm::draw_set_alpha(alpha);
  }
  ~DrawColourGuard() {
    gm::draw_set_colour(colour_);
    gm::draw_set_alpha(alpha_);
  }
  DrawColourGuard(const DrawColourGuard&) = delete;
  DrawColourGuard& operator=(const DrawColourGuard&) = delete;

 private:
  double colour_, alpha_;
};

}  // namespace morvick
