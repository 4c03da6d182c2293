// The FX registry: at most one prototype drawable per FX id, loaded from its
// catalogue row on first request, kept while levels request it (or for good
// with the keep flag) and copied by every object that shows it.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/render/drawable.h"
#include "game/render/fx_catalogue.h"

class FxRegistry {
 public:
  // Marks the id requested and runs its row when the prototype is missing.
  void load(int id);
  // The weapon hit shapes and the effects every level uses.
  void preloadBase();
  // Loads the prototypes of the characters in the list (null: nothing) and
  // frees those of the characters not in it.
  void preloadCharacters(const std::vector<int>* characters);
  // Frees every prototype that is neither kept nor requested since the last
  // clear of the requested flags.
  void unloadUnkept();
  void unloadAll();
  void clearRequested() { requested.fill(false); }

  std::array<std::unique_ptr<spineDraw::GameDrawable>, kFxIdCount> prototypes;
  std::array<bool, kFxIdCount> keep{};
  std::array<bool, kFxIdCount> requested{};

  // Frees one prototype; a skeleton's loaded data goes with the last copy.
  void release(int id);
};
inline FxRegistry fxRegistry;

// The prototype of an id, loaded on demand; null (and a log line) without
// one. The registry owns it.
spineDraw::GameDrawable* getFx(int id);
// A copy of an id's prototype for an object to own; null without one.
std::unique_ptr<spineDraw::GameDrawable> copyFx(int id);

// The loaders of the rows: each fills the slot, or empties it when there is
// no render context yet.
void loadSpriteExport(const std::string& name, std::unique_ptr<spineDraw::GameDrawable>& slot,
                      bool autoStates);
void loadSpriteSheetDrawable(const std::string& xmlPath, const std::string& pngPath,
                             std::unique_ptr<spineDraw::GameDrawable>& slot, bool autoStates);
void loadSkeletonDrawable(const std::string& atlasPath, const std::string& jsonPath,
                          std::unique_ptr<spineDraw::GameDrawable>& slot, int trackCode);
