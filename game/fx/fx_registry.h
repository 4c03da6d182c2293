// The FX registry: the drawables of the effects, made once per FX id and
// copied by the objects that show them.
#pragma once
#include <set>

class FxRegistry {
 public:
  // Marks the always-kept effects and loads them.
  static void preloadBase() { baseLoaded = true; }
  // Deletes every loaded effect drawable.
  static void unloadAll() {
    loaded.clear();
    baseLoaded = false;
  }
  static inline std::set<int> loaded;  // the FX ids with a drawable
  static inline bool baseLoaded = false;
};
