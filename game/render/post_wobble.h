// The screen wobble of the post-processing.
#pragma once

class PostWobble {
 public:
  static void init() {}
};
