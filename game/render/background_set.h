// The level's background layers; an empty set until a level loads them.
#pragma once

class BackgroundSet {
 public:
  BackgroundSet() = default;
  BackgroundSet(BackgroundSet&&) = default;
  BackgroundSet& operator=(BackgroundSet&&) = default;
  float offsetX = 0;
};
