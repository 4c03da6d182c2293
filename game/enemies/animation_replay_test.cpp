// The draw of the enemies that follow their art's own sequence: when the
// drawable has moved on to another animation by itself, the unit records it
// and plays it again from its start; on the same animation nothing restarts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "game/enemies/bee.h"
#include "game/enemies/bolt_thrower.h"
#include "game/enemies/cloudguy.h"
#include "game/enemies/creeper.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/gorilla.h"
#include "game/enemies/lakitu.h"
#include "game/enemies/mace_guy.h"
#include "game/enemies/panther.h"
#include "game/enemies/penguin.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/rolly.h"
#include "game/enemies/shopkeep.h"
#include "game/enemies/spirit.h"
#include "game/enemies/tall_drone.h"
#include "game/enemies/trap_mole.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;

class AnimationReplay : public EnemyWorld {
 protected:
  // A unit made for one case and the index its draw keeps of the art's animation.
  struct Made {
    sUnit* unit;
    std::int32_t* shown;
  };
  template <class U>
  Made withState(U* u) {
    keep(u);
    return {u, &u->animState};
  }
  template <class U>
  Made withIndex(U* u) {
    keep(u);
    return {u, &u->animationIndex};
  }
};

TEST_F(AnimationReplay, ADrawRestartsTheAnimationTheArtMovedOnTo) {
  const struct {
    const char* name;
    std::function<Made()> make;
  } units[] = {
      {"bolt thrower", [&] { return withState(new BoltThrower(10, 10, 3, 3, 0.1f, 0)); }},
      {"creeper", [&] { return withState(new Creeper(10, 10, 2, 2, 0.1f, 0)); }},
      {"gorilla", [&] { return withState(new Gorilla(physicsWorld, 10, 10, 4, 4, 0.1f, 0, 0)); }},
      {"mace guy", [&] { return withState(new MaceGuy(10, 10, 5, 5, 0.1f, 0)); }},
      {"panther", [&] { return withState(new Panther(10, 10, 3, 2.4f, 0.1f, 0)); }},
      {"penguin", [&] { return withState(new Penguin(10, 10, 3, 3, 0.1f, 0)); }},
      {"rolly", [&] { return withState(new Rolly(10, 10, 2, 2, 0.1f, 0, 0)); }},
      {"trap mole", [&] { return withState(new TrapMole(10, 10, 0.75f, 0.75f, 0.1f, 0)); }},
      {"bee", [&] { return withIndex(new Bee(10, 10, 2, 2, 0.1f, 0)); }},
      {"cloudguy", [&] { return withIndex(new Cloudguy(10, 10, 3.6f, 3.6f, 0.1f, 0)); }},
      {"lakitu",
       [&] {
         auto* l = new Lakitu(10, 10, 3, 3, 0.1f, 0, false);
         l->drawRailNext = false;  // this frame draws the unit, not its rail
         return withIndex(l);
       }},
      {"shopkeeper", [&] { return withIndex(new Shopkeep(10, 10, 2, 2, 0.1f, 0)); }},
      {"tall drone", [&] { return withIndex(new TallDrone(10, 10, 1, 1, 0.1f, 0)); }},
      {"spirit", [&] { return withIndex(new Spirit(0, 0, 5, 5, 0.1f, 0)); }},
  };
  const struct {
    std::int32_t shown, artPlays;
    bool restarted;
  } cases[] = {{3, 7, true}, {7, 7, false}, {0, 2, true}};
  for (const auto& u : units)
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << u.name << ", shown " << c.shown << ", art on " << c.artPlays);
      const Made m = u.make();
      m.unit->setup();
      RecordingDrawable* art = enemy_testing::recordArt(*m.unit);
      art->tracks[0] = c.artPlays;
      *m.shown = c.shown;
      m.unit->draw(gameClocks.gameClock, 1);
      EXPECT_EQ(*m.shown, c.artPlays);
      EXPECT_EQ(art->tracks[0], c.artPlays);
      EXPECT_EQ(art->played, c.restarted ? std::vector<int>{c.artPlays} : std::vector<int>{});
      EXPECT_GE(art->draws, 1);
    }
}

}  // namespace
