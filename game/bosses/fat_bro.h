// FatBro: a big skeleton-animated walker that hops between five points
// around its spawn point and attacks with moves whose hit shapes follow its
// arms, legs, body and wheel; it wears damage skins as its health falls and
// makes one special move at each health mark.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

class GNode;

class FatBro : public PlacedUnit {
 public:
  // The base action delay, ms.
  static constexpr double kActionDelay = 1000;
  FatBro(int type, float x, float y, float w, float h, std::vector<double> args);
  ~FatBro() override;

  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  void onEvent(int) override {}                                          // no event changes it
  bool startIntro() override;
  bool introFinished() override;
  void stopSound() override;

  // The point of a grid cell around the spawn point.
  b2Vec2 cellPoint(int column, int row) const;
  // The skins worn: "damage0" to "damage3" with "default".
  const std::string& skin() const { return skinName; }
  // The hit shapes from the skeleton's arms, legs, body and wheel.
  void rebuildHitShapes();
  // The tether from the chest to the node: its stretch, turn and midpoint,
  // and its sensor strip while it is on.
  void updateTether();

  b2Vec2 home{0, 0};
  int column = 1, row = 1, targetColumn = 1, targetRow = 1;
  bool moving = false, attackMode = true, moveMode = false, choosePosition = false, verticalMove = false;
  static constexpr int attackLimit = 2;
  int attacks = 0;
  static constexpr float acceleration = 0.05f;
  float glideSpeed = 0;
  std::vector<int> specialPool{0, 1, 2};
  bool skinFlags[3] = {};
  // The pending actions: the tens are the moves, the units their steps.
  enum : std::int32_t {
    kNoAction = 0,
    kSlam = 11,
    kSlamEnd = 12,  // and the volley timer's start
    kVolleyTick = 13,
    kNodeMove = 21,
    kNodeMode = 22,
    kLoopStart = 31,
    kLoop = 32,
    kFanStart = 41,
    kFan = 42,  // kept pending for its three ticks
    kBurstStart = 51,
    kBurst = 52,  // kept pending for its four ticks
    kDashStart = 61,
    kDash = 62,       // kept pending for its four ticks
    kDashAgain = 63,  // as kDash, without arming the next dash
    kPoseStart = 71,
    kPose = 72,
  };
  bool slam = false, nodeMove = false;
  double slamStart = 0, nodeMoveStart = 0;
  bool move31 = false, move41 = false, move51 = false, move61 = false, move71 = false;
  static constexpr int moveTickLimit = 3;
  int moveTicks = 0;
  bool dashArmed = false, dashing = false, aimAgain = false;
  double dashTime = 0;
  b2Vec2 dashDirection{0, 0};
  static constexpr float dashSpeed = 10;
  bool volleyOn = false, volleyPause = false;
  double tickTime = 0;
  int volleyTicks = 0;
  static constexpr int volleyLimit = 3;
  std::int32_t savedPending = 0;
  struct AfterImage {
    float x = 0, y = 0;
    double time = 0;
  };
  std::deque<AfterImage> afterImages;
  bool afterImagesOn = false;
  bool nodeMode = false, remote = false;
  std::int32_t nodeCreated = 0, nodeState = 0, nodeX = 0, nodeY = 0;
  std::unique_ptr<spineDraw::GameDrawable> tether;
  std::unique_ptr<GNode> node;
  b2Vec2 chestOffset{0, 0}, tetherMidpoint{0, 0};
  std::string skinName = "damage0";

 private:
  void show(int index, bool loop = false);
  void wearSkin(const char* name);
  // A fresh node at the chest, in place of the old one, live.
  void makeNode(double now);
  // The node's own step and its switching on and off, broken and restored.
  void thinkNode(float tx, float ty, double now);
  void showTether(int index);
};
