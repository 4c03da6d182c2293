#include "game/world/contact_listener.h"

#include <gtest/gtest.h>

#include "game/world/world_object.h"

namespace {

class Thing : public sObj {
 public:
  Thing(b2World* w, int k, float y, int flags = 0) : sObj(w, b2_staticBody, 0, y, 2, 1) {
    kind = k;
    motionFlags = flags;
  }
  void draw(double, int) override {}
  void setup() override {}
};

constexpr int kOneWay = 0x40000000;

TEST(OneWayPlatforms, PassersGoThroughWhileBelowTheTop) {
  b2World world(b2Vec2(0, -9.8f));
  // The box reaches 0.5 up, its skin 0.01 more; the rule takes another 0.01 off.
  Thing platform(&world, 10, 0, kOneWay);
  Thing sunk(&world, 173, 0, kOneWay);
  struct Case {
    const char* name;
    Thing* platform;
    int passerKind;
    float passerY;
    bool passes;
  };
  const Case cases[] = {
      {"player below the top", &platform, 3, 0.49f, true},
      {"player above the top", &platform, 3, 0.51f, false},
      {"enemy kind 138 below", &platform, 138, 0.2f, true},
      {"kind 7 is no passer", &platform, 7, 0.2f, false},
      {"kind 173 sits half a unit lower", &sunk, 3, 0.2f, false},
      {"below a kind 173 platform", &sunk, 3, -0.1f, true},
  };
  for (const Case& c : cases) {
    Thing passer(&world, c.passerKind, c.passerY);
    EXPECT_EQ(oneWayPass(c.platform, &passer), c.passes) << c.name;
    EXPECT_EQ(oneWayPass(&passer, c.platform), c.passes) << c.name << " (other order)";
  }
  Thing other(&world, 10, 0.2f, kOneWay);
  EXPECT_FALSE(oneWayPass(&platform, &other));  // two platforms collide normally
}

}  // namespace
