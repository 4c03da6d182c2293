// The FX registry: the drawables of the effects, made once per FX id and
// copied by the objects that show them.
#pragma once
#include <map>
#include <memory>
#include <set>

#include "game/render/drawable.h"

class FxRegistry {
 public:
  // Marks the always-kept effects and loads them.
  static void preloadBase() { baseLoaded = true; }
  // Creates and keeps the drawable of an FX id (nothing when it is loaded).
  static void load(int id) {
    loaded.insert(id);
    auto& slot = prototypes[id];
    if (!slot) slot = std::make_unique<spineDraw::GameDrawable>();
  }
  // Deletes every loaded effect drawable.
  static void unloadAll() {
    loaded.clear();
    prototypes.clear();
    baseLoaded = false;
  }
  static inline std::set<int> loaded;  // the FX ids with a drawable
  static inline std::map<int, std::unique_ptr<spineDraw::GameDrawable>> prototypes;
  static inline bool baseLoaded = false;
};

// The prototype drawable of an FX id, loaded on demand.
inline spineDraw::GameDrawable* getFx(int id) {
  FxRegistry::load(id);
  return FxRegistry::prototypes[id].get();
}
// A copy of an FX id's prototype for an object to own; null without one.
inline std::unique_ptr<spineDraw::GameDrawable> copyFx(int id) {
  const spineDraw::GameDrawable* prototype = getFx(id);
  return prototype ? std::make_unique<spineDraw::GameDrawable>(*prototype) : nullptr;
}
