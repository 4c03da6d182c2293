/*
 * Fills, shares and empties the prototype slots of the registry. A request enters through getFx,
 * copyFx or a preload and reaches load, which marks the id and, if its slot is empty, runs the
 * catalogue row: a loader fills the slot, then the row's entries and start animation are applied.
 * Without a render context the loaders leave the slot empty, so a later request tries again. The
 * keep and requested flags outlive the prototypes; only unloadUnkept heeds them.
 */
#include "game/render/fx_registry.h"

#include <cstdio>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/render/spine_drawable.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "platform/spine/spine.h"

namespace {
bool inRange(int id) { return id >= 0 && id < kFxIdCount; }
bool hasRenderContext() { return platform && platform->getRenderContext(); }

// The FX id of each character number, -1 for none.
int characterFx(int character) {
  // Indexed by character number: 2 gives 446. Number 6, which preloadCharacters lets through, has
  // no entry and gives -1.
  static constexpr int kIds[] = {424, 438, 446, 447, 453, 452};
  return character >= 0 && character < 6 ? kIds[character] : -1;
}

void runRow(const FxRow& row) {
  const auto id = static_cast<std::size_t>(row.id);
  auto& slot = fxRegistry.prototypes[id];
  if (row.skeleton)
    loadSkeletonDrawable(row.atlasPath(), row.jsonPath(), slot, row.trackCode);
  else
    loadSpriteExport(row.asset, slot, row.autoStates);
  if (spineDraw::GameDrawable* d = slot.get()) {
    // Entries are registered before the start animation below is played, since that one is chosen
    // by number or name.
    for (const FxEntry& e : row.entries) {
      if (e.numbered)
        d->addAnimation(e.number, e.name.c_str(), e.next, e.loop);
      else
        d->addState(e.name, e.nextName, e.loop);
    }
    if (row.defaultKind == FxRow::Default::Name)
      d->playAnimation(row.defaultName, false);
    else if (row.defaultKind == FxRow::Default::Number)
      d->playAnimationIndex(row.defaultNumber, false, 0);
    if (row.localOffset) d->setOffsetFirst();
  }
  // Set even when the loader left the slot empty; a later successful load is then kept as well.
  if (row.keep) fxRegistry.keep[id] = true;
}
}  // namespace

void FxRegistry::load(int id) {
  if (!inRange(id)) return;
  const auto i = static_cast<std::size_t>(id);
  // Marked before the early return: a prototype left over from an earlier level must count as
  // wanted again, or unloadUnkept would free it.
  requested[i] = true;
  if (prototypes[i]) return;
  if (const FxRow* row = fxCatalogueRow(id)) runRow(*row);
  // The slot is tested again because an id without a row, or a loader without a render context,
  // leaves it empty.
  if (prototypes[i]) prototypes[i]->applySheetLoops();
}

void FxRegistry::release(int id) {
  if (!inRange(id)) return;
  const auto i = static_cast<std::size_t>(id);
  if (prototypes[i]) {
    prototypes[i]->releaseData();
    prototypes[i].reset();
  }
}

void FxRegistry::preloadBase() {
  buildWeaponShapes();
  for (const int id : {46, 47, 48, 49, 424, 438, 63,  391, 392, 393, 394, 387, 388, 389, 390, 398, 2,
                       3,  5,  52, 50, 74,  75,  256, 396, 67,  251, 30,  65,  83,  459, 228, 7,   94})
    load(id);
}

void FxRegistry::preloadCharacters(const std::vector<int>* characters) {
  if (!characters) return;
  // Seven places for numbers 0 to 6, though only 0 to 5 have an FX. The list {1, 6} loads 438 and
  // releases 424, 446, 447, 453 and 452.
  bool present[7] = {};
  for (const int c : *characters) {
    if (c < 0 || c > 6) continue;
    present[c] = true;
    if (const int id = characterFx(c); id >= 0) load(id);
  }
  // Calls release directly, so neither the keep nor the requested flag spares an absent character.
  for (int c = 0; c < 6; ++c)
    if (!present[c]) release(characterFx(c));
}

void FxRegistry::unloadUnkept() {
  for (int id = 0; id < kFxIdCount; ++id) {
    const auto i = static_cast<std::size_t>(id);
    if (keep[i] || requested[i] || !prototypes[i]) continue;
    release(id);
  }
}

void FxRegistry::unloadAll() {
  for (int id = 0; id < kFxIdCount; ++id) release(id);
}

spineDraw::GameDrawable* getFx(int id) {
  fxRegistry.load(id);
  // The range is checked again because load ignores a bad id silently, and indexing with it would
  // leave the array.
  spineDraw::GameDrawable* d =
      inRange(id) ? fxRegistry.prototypes[static_cast<std::size_t>(id)].get() : nullptr;
  if (!d) {
    char line[200] = {};
    std::snprintf(line, sizeof line, "LOADERROR: FXID %d not found", id);
    logLine(line);
  }
  return d;
}

// Going through getFx means a copy also loads on demand, marks the id requested and logs a miss.
std::unique_ptr<spineDraw::GameDrawable> copyFx(int id) {
  const spineDraw::GameDrawable* prototype = getFx(id);
  return prototype ? prototype->clone() : nullptr;
}

void loadSpriteExport(const std::string& name, std::unique_ptr<spineDraw::GameDrawable>& slot,
                      bool autoStates) {
  loadSpriteSheetDrawable("data/spriteexports/" + name + ".xml", "data/spriteexports/" + name + ".png", slot,
                          autoStates);
}

void loadSpriteSheetDrawable(const std::string& xmlPath, const std::string& pngPath,
                             std::unique_ptr<spineDraw::GameDrawable>& slot, bool autoStates) {
  if (!hasRenderContext()) {
    slot.reset();
    return;
  }
  slot = std::make_unique<spineDraw::SpriteDrawable>(platformFilePath(xmlPath), platformFilePath(pngPath),
                                                     autoStates);
}

void loadSkeletonDrawable(const std::string& atlasPath, const std::string& jsonPath,
                          std::unique_ptr<spineDraw::GameDrawable>& slot, int trackCode) {
  if (!hasRenderContext()) {
    slot.reset();
    return;
  }
  // The json reader is built on the atlas, so the atlas comes first and has to outlive it.
  spAtlas* atlas = spAtlas_createFromFile(platformFilePath(atlasPath).c_str());
  spSkeletonJson* skeletonReader = spSkeletonJson_create(atlas);
  spSkeletonData* skeletonData =
      spSkeletonJson_readSkeletonDataFile(skeletonReader, platformFilePath(jsonPath).c_str());
  // The runtime keeps why a file was refused; the log says which file and why.
  if (!atlas) logf("SPINE: %s refused: %s", atlasPath, spAtlas_lastError());
  if (!skeletonData) logf("SPINE: %s refused: %s", jsonPath, skeletonReader->error);
  spAnimationStateData* crossfadeData = skeletonData ? spAnimationStateData_create(skeletonData) : nullptr;
  slot = std::make_unique<spineDraw::SpineDrawable>(skeletonData, crossfadeData, atlas, skeletonReader,
                                                    trackCode);
  // Only a hollow drawable leaves the reader and atlas to be freed here; otherwise it goes on
  // using them. The hollow drawable stays in the slot, so load does not read the files again.
  if (slot->isHollow()) {
    logf("OLDBADSPINE: %s", atlasPath);
    // A hollow drawable keeps none of them.
    if (skeletonReader) spSkeletonJson_dispose(skeletonReader);
    if (atlas) spAtlas_dispose(atlas);
  }
}
