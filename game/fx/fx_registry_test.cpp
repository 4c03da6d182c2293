/*
 * Checks the effect prototypes in the global fxRegistry against the catalogue rows that describe
 * them: what getFx loads and shares, what copyFx hands out, how copies play, and which calls free
 * a prototype. Copies are driven by a clock the tests advance by hand, in milliseconds, so
 * playback does not depend on real time. The registry, its keep and requested flags and the draw
 * batches are global state, so the order of loads, clears and unloads inside a test matters. Where
 * log lines are compared, the capture is opened before the loads that write them.
 */
#include "game/render/fx_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/core/test_support.h"
#include "game/fx/fx_test_support.h"
#include "game/render/sprite_drawable.h"
#include "platform/testing/restore.h"

namespace {

using fx_testing::WithArt;
using spineDraw::GameDrawable;
using spineDraw::SpineDrawable;
using spineDraw::SpriteDrawable;

// Tests compare whole log lines with this text, so it has to match the registry's message
// character for character.
std::string loadError(int id) { return "LOADERROR: FXID " + std::to_string(id) + " not found"; }

class Registry : public WithArt {};

TEST_F(Registry, EveryCatalogueIdResolvesToItsDrawableOnceAndShared) {
  // Opened before the first getFx, because the errors of the whole loop are compared in id order
  // at the end.
  zarn::testing::LogCapture log;
  int rows = 0;
  for (int id = 0; id < kFxIdCount; ++id) {
    SCOPED_TRACE(id);
    const FxRow* row = fxCatalogueRow(id);
    GameDrawable* d = getFx(id);
    // Stands before the row check on purpose: an id without a row is marked as requested too.
    EXPECT_TRUE(fxRegistry.requested[static_cast<std::size_t>(id)]);
    if (!row) {
      EXPECT_EQ(d, nullptr);
      // Leaving here means getFx runs once for an id without a row, which is why one error line
      // for each such id is expected below.
      continue;
    }
    ++rows;
    ASSERT_NE(d, nullptr);
    // The same pointer again shows that a second request shares the prototype instead of building
    // another.
    EXPECT_EQ(getFx(id), d);
    EXPECT_EQ(fxRegistry.keep[static_cast<std::size_t>(id)], row->keep);
    EXPECT_FALSE(d->isHollow());
    if (row->skeleton) {
      ASSERT_NE(dynamic_cast<SpineDrawable*>(d), nullptr);
      if (row->defaultKind == FxRow::Default::Number) {
        EXPECT_EQ(d->currentAnimation(0), row->defaultNumber);
      }
    } else {
      auto* s = dynamic_cast<SpriteDrawable*>(d);
      ASSERT_NE(s, nullptr);
      EXPECT_NE(s->texture, nullptr);
      if (row->defaultKind == FxRow::Default::Name) {
        EXPECT_EQ(d->currentAnimationName(), row->defaultName);
        EXPECT_NE(s->currentFrame, nullptr);
      }
    }
    // Every registration of the row is on the prototype (the first of a key).
    for (const FxEntry& e : row->entries) {
      if (e.numbered) {
        // Presence is all that is checked, since a row may list a key twice and the table then
        // holds the first one's values.
        ASSERT_TRUE(d->animationTable.count(e.number)) << e.number;
      } else {
        ASSERT_TRUE(d->stateTable.count(e.name)) << e.name;
      }
    }
    // A copy is of the prototype's class and carries its tables.
    const std::unique_ptr<GameDrawable> copy = copyFx(id);
    ASSERT_NE(copy, nullptr);
    // typeid of the dereferenced pointers gives the dynamic class, so a copy sliced down to
    // GameDrawable would fail here even with equal tables.
    EXPECT_EQ(typeid(*copy), typeid(*d));
    EXPECT_EQ(copy->animationTable.size(), d->animationTable.size());
    EXPECT_EQ(copy->stateTable.size(), d->stateTable.size());
  }
  // 393 rows in all; adding or removing a catalogue row means changing this sum.
  EXPECT_EQ(rows, 369 + 24);  // the load table and our own rows for ids the game draws without one
  // Only the ids without a row report, once per request.
  std::vector<std::string> expected;
  for (int id = 0; id < kFxIdCount; ++id)
    if (!fxCatalogueRow(id)) expected.push_back(loadError(id));
  // The filter leaves out unrelated log lines but lets broken skeletons and sprites through. As
  // the expected list holds LOADERROR lines alone, one such asset error fails the comparison.
  std::vector<std::string> errors;
  for (const std::string& l : log.lines())
    if (l.starts_with("LOADERROR") || l.starts_with("OLDBADSPINE") || l.starts_with("ERROR: SPRITE") ||
        l.starts_with("WARNING: Spine"))
      errors.push_back(l);
  EXPECT_EQ(errors, expected);
}

TEST_F(Registry, RowsPickTheirAssetsAndTracksById) {
  // An empty second path skips that check, and zero tracks marks a sheet row, for which no
  // drawable is loaded. Id 284 takes its atlas and its json from different folders, so the two
  // paths have to be resolved separately.
  struct Case {
    int id;
    const char* first;  // the sheet's xml, or the skeleton's atlas
    const char* second;
    unsigned tracks;  // skeletons only
  };
  const Case cases[] = {
      {13, "data/spriteexports/obj/teleporterstage.xml", "data/spriteexports/obj/teleporterstage.png", 0},
      {16, "data/spriteexports/obj/teleporterproto.xml", "", 0},
      {190, "data/spriteexports/enemy/revuraza/orbspawnwall.xml", "", 0},
      {194, "data/spriteexports/enemy/revuraza/twindark.xml", "", 0},
      {220, "data/spriteexports/projectile/smokebig.xml", "", 0},
      {271, "data/spriteexports/enemy/bat.xml", "", 0},
      {351, "data/spriteexports/enemy/hv/hootomega.xml", "", 0},
      {441, "data/spriteexports/ace/acelegs2.xml", "", 0},
      {284, "data/SpineExports/Recolors/turretC/skeleton.atlas",
       "data/SpineExports/Recolors/turretB/skeleton.json", 1},
      {28, "data/SpineExports/Fan/skeleton.atlas", "", 2},
      {295, "data/SpineExports/Recolors/GorillaA/skeleton.atlas", "", 2},
      {446, "data/SpineExports/vj/Zidi/skeleton.atlas", "", 4},
      {10, "data/SpineExports/Slashfx/charged/skeleton.atlas", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const FxRow* row = fxCatalogueRow(c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->skeleton ? row->atlasPath() : row->xmlPath(), c.first);
    if (*c.second) {
      EXPECT_EQ(row->skeleton ? row->jsonPath() : row->pngPath(), c.second);
    }
    if (c.tracks) {
      auto* d = dynamic_cast<SpineDrawable*>(getFx(c.id));
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->trackCount, c.tracks);
    }
  }
  // Generated name lists and the shared tables come out at their sizes.
  const std::pair<int, std::size_t> sizes[] = {{109, 28}, {153, 36},  {340, 18}, {225, 25}, {230, 6},
                                               {424, 59}, {425, 19},  {437, 19}, {438, 82}, {445, 82},
                                               {123, 73}, {115, 140}, {379, 14}, {378, 8}};
  for (const auto& [id, n] : sizes) EXPECT_EQ(fxCatalogueRow(id)->entries.size(), n) << id;
  // Ids that share a body hold separate prototypes.
  for (const auto& [a, b] : {std::pair{74, 75}, {174, 351}, {65, 391}, {389, 390}, {438, 439}}) {
    GameDrawable* pa = getFx(a);
    GameDrawable* pb = getFx(b);
    ASSERT_TRUE(pa && pb);
    // Equal table sizes with different pointers: the pair has the same registrations but not the
    // same slot.
    EXPECT_NE(pa, pb);
    EXPECT_EQ(pa->stateTable.size(), pb->stateTable.size());
    EXPECT_EQ(pa->animationTable.size(), pb->animationTable.size());
  }
  // 74 and 75 are one of the pairs above, so freeing one would empty the other if they shared a
  // slot.
  fxRegistry.release(74);
  EXPECT_NE(fxRegistry.prototypes[75], nullptr);
}

// Plays a copy forward in steps of 10 ms until the state changes from
// `from` (or 2 s pass); answers the new state and whether update reported
// the end.
struct Step {
  std::string state;
  // The answer of the last update alone; it stays false when no update ran.
  bool finished = false;
};
// The clock is taken by reference so that successive calls go on in time. If the state already
// differs from `from`, nothing is updated; a state that loops or holds uses up all 200 steps and
// comes back unchanged.
Step runUntilChange(GameDrawable& d, double& clock, const std::string& from) {
  bool finished = false;
  for (int i = 0; i < 200 && d.currentAnimationName() == from; ++i) finished = d.update(clock += 10);
  return {d.currentAnimationName(), finished};
}

TEST_F(Registry, SheetCopiesFollowTheirRowsStates) {
  double clock = 1000;
  auto beam = copyFx(2);
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->currentAnimationName(), "beam");  // a copy takes the named default
  beam->update(clock);
  // Getting "beam" back means no step left the state, so the clock has gone from 1000 to 3000 by
  // now.
  EXPECT_EQ(runUntilChange(*beam, clock, "beam").state, "beam");  // loops
  ASSERT_TRUE(beam->playAnimation("intro", false));
  EXPECT_EQ(runUntilChange(*beam, clock, "intro").state, "end");
  const Step end = runUntilChange(*beam, clock, "end");
  EXPECT_EQ(end.state, "destroy");
  // The step that leaves "end" is the last one run, so this is the answer of the very update that
  // reached "destroy".
  EXPECT_TRUE(end.finished);

  auto gate = copyFx(4);
  gate->update(clock);
  runUntilChange(*gate, clock, "off");
  EXPECT_EQ(gate->currentAnimationName(), "off");  // held on its last frame
  ASSERT_TRUE(gate->playAnimation("inace", false));
  EXPECT_EQ(runUntilChange(*gate, clock, "inace").state, "off");

  // Playing a name the theme row did not register is refused.
  auto gears = copyFx(112);
  EXPECT_FALSE(gears->playAnimation("pole", false));
  // A refused name must also leave the state that was playing untouched.
  EXPECT_EQ(gears->currentAnimationName(), "glassblockbig");
  // Row 123 plays nothing; a piece shows when asked by name.
  auto church = copyFx(123);
  // Without a default the current name is empty, yet the registered names can still be played.
  EXPECT_EQ(church->currentAnimationName(), "");
  EXPECT_TRUE(church->playAnimation("shardbig2", false));
}

TEST_F(Registry, NumberedCopiesFollowTheirFollowUps) {
  struct Case {
    int id;
    int play;
    std::vector<int> then;  // the numbers that follow, in order
  };
  const Case cases[] = {
      {13, 3, {4}},      // "on" once, then "onidle" in a loop
      {13, 5, {1}},      // "off", then "offidle"
      {46, 2, {1}},      // "intro", then "loop"
      {46, 3, {86}},     // "outro", then finished
      {39, 32, {4}},     // "1x1 spur" goes on with "1x1 EndB"
      {39, 15, {17}},    // "4x1 EndA" goes on with "4x1 EndB"
      {164, 12, {111}},  // "shootexit", then the looping "laugh"
  };
  for (const Case& c : cases) {
    // Packs both numbers into one trace value: id 13 playing 5 shows as 13005.
    SCOPED_TRACE(c.id * 1000 + c.play);
    auto d = copyFx(c.id);
    ASSERT_NE(d, nullptr);
    double clock = 5000;
    d->update(clock);
    ASSERT_TRUE(d->playAnimationIndex(c.play, false, 0));
    int current = c.play;
    for (const int next : c.then) {
      // Waits up to 300 steps, 3 s of clock time, for the track to leave the current number. If it
      // never does, the check below reports the number it is stuck on.
      for (int i = 0; i < 300 && d->currentAnimation(0) == current; ++i) d->update(clock += 10);
      EXPECT_EQ(d->currentAnimation(0), next);
      current = next;
    }
  }
  // A skeleton copy starts with nothing playing, and ignores names.
  auto skeleton = copyFx(10);
  // Skeletons are played by number; the name is refused although the copy can play, as the next
  // line shows.
  EXPECT_FALSE(skeleton->playAnimation("animation", false));
  EXPECT_TRUE(skeleton->playAnimationIndex(2, false, 0));
}

TEST_F(Registry, FirstRegistrationOfAKeyWins) {
  GameDrawable* d = getFx(2);
  ASSERT_NE(d, nullptr);
  // Each of these keys must already be in the tables of id 2, and each call offers different
  // values. A table that overwrote would show "idle" or "beam" below.
  d->addAnimation(0, "idle", 3, true);
  d->addAnimation(86, "idle", 3, true);
  d->addState("destroy", "beam", true);
  d->addState("intro", "beam", true);
  EXPECT_STREQ(d->animationTable.at(0).name, "Null");
  // Number 86 names itself as its follow-up.
  EXPECT_EQ(d->animationTable.at(86).next, 86);
  EXPECT_EQ(d->stateTable.at("destroy").next, "");
  EXPECT_EQ(d->stateTable.at("intro").next, "end");
  // Row 191 registers "projectile" twice: the looping one stays.
  EXPECT_TRUE(getFx(191)->stateTable.at("projectile").loop);
}

TEST_F(Registry, LevelsFreeWhatTheyNoLongerRequestUnlessKept) {
  getFx(6);    // no keep flag
  getFx(2);    // kept
  getFx(448);  // a clone, not kept
  // Starts a new level's requests. Of the three loaded ids, 6 is now neither requested nor kept
  // and gets freed, 2 stays by its keep flag, and 448 stays because it is requested again before
  // the unload.
  fxRegistry.clearRequested();
  getFx(448);  // the next level asks for it again
  fxRegistry.unloadUnkept();
  EXPECT_EQ(fxRegistry.prototypes[6], nullptr);
  EXPECT_NE(fxRegistry.prototypes[2], nullptr);
  EXPECT_NE(fxRegistry.prototypes[448], nullptr);
  // Unlike unloadUnkept, this frees kept prototypes as well.
  fxRegistry.unloadAll();
  EXPECT_EQ(fxRegistry.prototypes[2], nullptr);
  EXPECT_TRUE(fxRegistry.keep[2]);  // keep flags outlive the unload
  fxRegistry.clearRequested();
  fxRegistry.load(2);
  fxRegistry.unloadUnkept();
  EXPECT_NE(fxRegistry.prototypes[2], nullptr);
}

TEST_F(Registry, CharacterPreloadLoadsThePlayedAndFreesTheRest) {
  for (const int id : {424, 438, 446, 447, 453, 452}) fxRegistry.load(id);
  const std::vector<int> one{1};
  // One call both loads and frees: {1} leaves only 438 of the six, and {4, 5, 9, -1} later brings
  // back 453 and 452 and drops 438.
  fxRegistry.preloadCharacters(&one);
  for (const int id : {424, 446, 447, 453, 452}) EXPECT_EQ(fxRegistry.prototypes[id], nullptr) << id;
  EXPECT_NE(fxRegistry.prototypes[438], nullptr);
  const std::vector<int> two{4, 5, 9, -1};
  fxRegistry.preloadCharacters(&two);
  EXPECT_NE(fxRegistry.prototypes[453], nullptr);
  EXPECT_NE(fxRegistry.prototypes[452], nullptr);
  EXPECT_EQ(fxRegistry.prototypes[438], nullptr);
  // A null list is not an empty one: here 453 stays loaded, whereas the character change case
  // further down passes an empty list to free the characters.
  fxRegistry.preloadCharacters(nullptr);
  EXPECT_NE(fxRegistry.prototypes[453], nullptr);
}

TEST_F(Registry, BasePreloadKeepsEverythingButTheCharacterChange) {
  fxRegistry.preloadBase();
  const int base[] = {46, 47, 48, 49, 424, 438, 63,  391, 392, 393, 394, 387, 388, 389, 390, 398, 2,
                      3,  5,  52, 50, 74,  75,  256, 396, 67,  251, 30,  65,  83,  459, 228, 7,   94};
  for (const int id : base) {
    EXPECT_NE(fxRegistry.prototypes[id], nullptr) << id;
    // 459 is loaded with the rest but has no keep flag, so unloadUnkept may free it once a level
    // no longer requests it.
    EXPECT_EQ(fxRegistry.keep[id], id != 459) << id;
  }
  EXPECT_FALSE(spriteSheets.weaponShapes.empty());
}

TEST_F(Registry, ABrokenSkeletonStaysHollowAndLogsOnceAtLoad) {
  zarn::testing::LogCapture log;
  std::unique_ptr<GameDrawable> slot;
  loadSkeletonDrawable("data/SpineExports/nothing/skeleton.atlas", "data/SpineExports/nothing/skeleton.json",
                       slot, 0);
  // A failed load still fills the slot, so a null check does not reveal it; isHollow does.
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->isHollow());
  auto* skeleton = dynamic_cast<SpineDrawable*>(slot.get());
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->assets, nullptr);  // it keeps nothing of the failed load
  EXPECT_FALSE(slot->playAnimationIndex(2, false, 0));
  const auto lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "OLDBADSPINE: data/SpineExports/nothing/skeleton.atlas"),
            lines.end());
}

TEST_F(Registry, ADeepSkeletonFileIsRefusedWithItsReason) {
  const std::filesystem::path folder = world->game.folder.path() / "data/SpineExports/deep";
  // Removes the folder when the test ends, also when an ASSERT returns early, so that the deep
  // file does not stay behind.
  struct Remove {
    std::filesystem::path p;
    ~Remove() { std::filesystem::remove_all(p); }
  } remove{folder};
  // The brackets balance, so the text is well-formed JSON and its depth, 300000 against a limit of
  // 64, is what gets it refused. A reader that recursed for each level could run out of stack on
  // it.
  world->game.folder.write(
      "data/SpineExports/deep/skeleton.json",
      R"({"bones": [{"name": "root"}], "x": )" + std::string(300000, '[') + std::string(300000, ']') + "}");
  zarn::testing::LogCapture log;
  std::unique_ptr<GameDrawable> slot;
  loadSkeletonDrawable("data/SpineExports/deep/skeleton.atlas", "data/SpineExports/deep/skeleton.json", slot,
                       0);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->isHollow());
  const auto lines = log.lines();
  EXPECT_NE(
      std::find(lines.begin(), lines.end(),
                "SPINE: data/SpineExports/deep/skeleton.json refused: Invalid skeleton JSON: nests deeper "
                "than 64 levels"),
      lines.end());
}

// The first skeleton row that `fits` and registers a number a copy can play.
struct SkeletonPick {
  // -1 means that no row was found; callers assert on it before using the pick.
  int id = -1;
  int number = 0;
};
template <class Fits>
SkeletonPick firstSkeleton(Fits fits) {
  // Goes on to the next id when a fitting row has no usable number. Numbers 0 and 86 are passed
  // over, being the "Null" entry and the one a finished animation ends on.
  for (int id = 0; id < kFxIdCount; ++id) {
    const FxRow* row = fxCatalogueRow(id);
    if (!row || !row->skeleton || !fits(*row)) continue;
    for (const FxEntry& e : row->entries)
      if (e.numbered && e.number != 0 && e.number != 86) return {id, e.number};
  }
  return {};
}

// Plays, advances and draws a skeleton copy; answers the quads it drew.
std::size_t exercise(GameDrawable& copy, int number) {
  // The batches are global, so they are emptied before the draw and again on leaving; otherwise
  // one call's vertices would be counted in the next. The sum is taken before the guard runs.
  const platform_testing::AtScopeEnd clearBatches([] { spineDraw::drawBatches.clear(); });
  spineDraw::drawBatches.clear();
  // Without this, culling could drop the draw and the count would say nothing about the copy.
  copy.neverCull = true;
  EXPECT_TRUE(copy.playAnimationIndex(number, false, 0));
  copy.update(100);
  copy.update(116);
  copy.draw(0, 0, true, false, false, 1, false, true, false, 0, 0);
  std::size_t quads = 0;
  for (const auto& [key, vertices] : spineDraw::drawBatches) quads += vertices.size();
  return quads;
}

// The same six ids as in the character preload test; the two lists have to change together.
bool isCharacter(int id) {
  for (const int c : {424, 438, 446, 447, 453, 452})
    if (c == id) return true;
  return false;
}

TEST_F(Registry, ACopyOutlivesItsPrototypeHoweverItIsUnloaded) {
  struct Case {
    const char* how;
    bool (*fits)(const FxRow&);
    // Plain function pointers suffice because the lambdas below capture nothing. Each one must
    // empty the picked slot, which is asserted before the copy is used.
    void (*unload)(int id);
  };
  const Case cases[] = {
      {"release", [](const FxRow&) { return true; }, [](int id) { fxRegistry.release(id); }},
      {"level change", [](const FxRow& r) { return !r.keep; },
       [](int) {
         // The pick is limited to rows without a keep flag, since a kept prototype would survive
         // this pair of calls.
         fxRegistry.clearRequested();
         fxRegistry.unloadUnkept();
       }},
      {"character change", [](const FxRow& r) { return isCharacter(r.id); },
       [](int) {
         const std::vector<int> none;
         fxRegistry.preloadCharacters(&none);
       }},
      {"full reload", [](const FxRow&) { return true; }, [](int) { fxRegistry.unloadAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const SkeletonPick pick = firstSkeleton(c.fits);
    ASSERT_GE(pick.id, 0);
    std::unique_ptr<GameDrawable> copy = copyFx(pick.id);
    ASSERT_NE(copy, nullptr);
    c.unload(pick.id);
    ASSERT_EQ(fxRegistry.prototypes[static_cast<std::size_t>(pick.id)], nullptr);
    // The prototype is gone by now, so anything the copy had merely borrowed from it would be
    // dangling during this play, update and draw.
    EXPECT_GT(exercise(*copy, pick.number), 0u);
    copy.reset();
    fx_testing::resetRegistry();
  }
}

TEST_F(Registry, AReloadedPrototypeAndACopyOfTheOldOneBothPlay) {
  const SkeletonPick pick = firstSkeleton([](const FxRow&) { return true; });
  ASSERT_GE(pick.id, 0);
  // Taken before the release, so this copy stems from the first prototype and `fresh` from the
  // reloaded one.
  std::unique_ptr<GameDrawable> old = copyFx(pick.id);
  ASSERT_NE(old, nullptr);
  fxRegistry.release(pick.id);
  GameDrawable* reloaded = getFx(pick.id);
  ASSERT_NE(reloaded, nullptr);
  std::unique_ptr<GameDrawable> fresh = copyFx(pick.id);
  ASSERT_NE(fresh, nullptr);
  const std::size_t freshQuads = exercise(*fresh, pick.number);
  EXPECT_GT(freshQuads, 0u);
  // Both copies play the same number at the same clock values, so they must draw equally much.
  EXPECT_EQ(exercise(*old, pick.number), freshQuads);
}

TEST_F(Registry, IdsOutsideTheTableChangeNoSlot) {
  // Fills two slots first, so that a stray write or release has something to disturb.
  getFx(2);
  getFx(10);
  std::vector<const GameDrawable*> before;
  // Raw addresses are recorded because the owning pointers cannot be copied.
  for (const auto& p : fxRegistry.prototypes) before.push_back(p.get());
  const auto keep = fxRegistry.keep;
  const auto requested = fxRegistry.requested;
  zarn::testing::LogCapture log;
  std::vector<std::string> expected;
  // The ids just past either end of the table, and the extremes of int, where index arithmetic
  // could overflow.
  for (const int id : {-1, kFxIdCount, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(id);
    fxRegistry.release(id);
    fxRegistry.load(id);
    EXPECT_EQ(fxCatalogueRow(id), nullptr);
    EXPECT_EQ(getFx(id), nullptr);
    EXPECT_EQ(copyFx(id), nullptr);
    // Two lines an id, one from getFx and one from copyFx, eight in all. The log is compared
    // unfiltered, so release, load and fxCatalogueRow must write nothing.
    expected.insert(expected.end(), 2, loadError(id));
  }
  std::vector<const GameDrawable*> after;
  for (const auto& p : fxRegistry.prototypes) after.push_back(p.get());
  EXPECT_EQ(after, before);
  EXPECT_EQ(fxRegistry.keep, keep);
  EXPECT_EQ(fxRegistry.requested, requested);
  EXPECT_EQ(log.lines(), expected);
}

// Runs without the WithArt fixture. Each getFx reports again, even for an id that has just failed,
// hence two lines for each of the three ids.
TEST(RegistryWithoutContext, EveryLoadLeavesItsSlotEmptyAndGetFxReports) {
  zarn::testing::CoreFolder folder;
  zarn::testing::LogCapture log;
  for (const int id : {2, 10, 21}) {
    EXPECT_EQ(getFx(id), nullptr);
    EXPECT_EQ(getFx(id), nullptr);
    EXPECT_TRUE(fxRegistry.requested[id]);
  }
  // The comparison that follows proves the silence: a line about id 3 would make it fail.
  fxRegistry.load(3);  // silent
  EXPECT_EQ(log.lines(), (std::vector<std::string>{loadError(2), loadError(2), loadError(10), loadError(10),
                                                   loadError(21), loadError(21)}));
  EXPECT_TRUE(fxRegistry.keep[2]);  // the row's keep flag is still set
  // Kept after the log comparison, since copyFx on a missing drawable writes an error line too.
  EXPECT_EQ(copyFx(2), nullptr);
  // With no fixture around this test, the requested and keep flags it set are cleared by hand.
  fx_testing::resetRegistry();
}

}  // namespace
