// The cyber boss: it never walks, it teleports and glides between the
// arena's slots and commands its three shapes; at 35 % health it calls them
// home and absorbs them, each one giving it an attack or its shield.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/bosses/cyber_shape.h"
#include "game/enemies/placed_units.h"
#include "game/objects/bullet.h"  // absorbShieldCentre, which the boss keeps

struct CyberMarker {
  float x = 0, y = 0;
  int kind = 0;  // 0 cross, 1 triangle
  double fireTime = 0;
  std::unique_ptr<spineDraw::GameDrawable> drawable;
};

class BossCyber : public PlacedUnit {
 public:
  BossCyber(int type, float x, float y, float w, float h, std::vector<double> args);
  ~BossCyber() override;

  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void onEvent(int) override {}  // no event changes it
  void beginDeath() override;
  bool startIntro() override;
  bool introFinished() override;
  void stopSound() override;

  // The level's shape slots; the level clear empties the list.
  static void registerShapeSlot(float x, float y);
  static inline std::vector<ShapeSlot> shapeSlots;

  enum : int {
    kSpawn = 0,
    kMove = 1,
    kShapeAttack = 2,
    kShieldGather = 3,
    kShieldSpin = 4,
    kThrow = 5,
    kCrossMarkers = 7,
    kTriangleMarkers = 9
  };

  void refreshShapes();
  bool anyShapeMoving();
  bool shapeAlive(int shapeKind);
  bool anyShapeAlive();
  void chooseNextState();

  int bossState = kSpawn, nextState = kSpawn;
  bool readyToSwitch = true, commandIssued = false;
  double stateClock = 0;
  int lastChoice = 0;
  bool recalling = false, recallDone = false;
  bool crossPower = false, trianglePower = false, spherePower = false;
  double shieldGainTime = 0, shieldBreakTime = 0;
  bool moving = false, shapesSpawned = false;
  ShapeSlot currentSlot, targetSlot;
  b2Vec2 throwAim{0, 0};
  std::vector<BossCyberShape*> shapes;
  // The made number of each held shape, in the order of `shapes`: a unit
  // made where a freed shape stood is told from it by this.
  std::vector<std::uint64_t> shapesMade;
  std::vector<CyberMarker> markers;
  std::unique_ptr<spineDraw::GameDrawable> floatDrawable, shieldDrawable;

 private:
  void sendShape(int shapeKind, const ShapeSlot& slot);
  void teleportEffect(float px, float py);
  std::vector<ShapeSlot> freeSlots() const;
  void absorbShapes();
  void dropLostShapes();
  void holdShape(BossCyberShape* s);
  void stepMarkers(float tx, float ty, double now);
  void fireBullet(b2Vec2 at, b2Vec2 direction, float degrees, float speed, bool keepGoing, double now);
  void runState(float tx, float ty, double now);
  void faceTowards(float px);
};
