// The gorilla boss pair: a gorilla and its clone take the two ends of one of
// 26 jump routes in the arena and, while both stand, the first spans an
// energy beam between them; they alternate jumps and throws. From difficulty
// 5 a beaten gorilla goes down and comes back after ten seconds unless its
// partner is beaten too.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/gorilla.h"
#include "game/objects/room_objects.h"

class GorillaBoss;
// What the level's gorilla pair shares: the gorilla waiting for its partner
// (the level clear and the waiting gorilla's end empty it), and the clock
// and the presented frame of the last beam draw: the beam is drawn once a
// frame however often the pair is drawn (and still while the clock stands,
// as in a pause).
struct GorillaPairState {
  GorillaBoss* pendingGorilla = nullptr;
  double beamDrawnAt = -1;
  int beamDrawnFrame = -1;
};

class GorillaBoss : public Gorilla {
 public:
  // The spawner's arguments: 0.1, the placement's value, the clone flag.
  GorillaBoss(int type, float x, float y, float w, float h, std::vector<double> args);
  ~GorillaBoss() override;

  void draw(double clock, int flag) override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void onSyncApplied(int first, int second) override;
  void onEvent(int id) override;
  bool startIntro() override;
  bool introFinished() override;

  struct Route {
    b2Vec2 first, second;
    std::uint8_t faceFirst, faceSecond, hangFirst, hangSecond;
  };
  static const std::array<Route, 26>& routes();
  static inline GorillaPairState pairState;
  static void clearLevel() { pairState = {}; }

  // The beam between the route's two ends, on the first gorilla's body.
  void buildBeam();
  void removeBeam();
  void removeBothBeams();
  // Down at zero hit points (1) or back on its feet (2).
  void goDown(double now);
  void revive(double now);
  bool standing() const { return active; }
  bool isDown() const { return down; }

  bool clone = false;
  GorillaBoss* partner = nullptr;
  float placement = 0;
  b2Vec2 roomOrigin{0, 0};
  int route = 0;
  // The pending actions; a partner is handed the same ones.
  enum : std::int32_t {
    kNoAction = 0,
    kThrow = 1,
    kThrowSecond = 2,  // the second variant of the throw
    kJump = 3,         // a route is drawn
    kLeap = 4,         // the pull to the route's end, a second after the jump
    kLanded = 5,
    kStunned = 6,
  };
  bool throwing = false, secondVariant = false;
  int throwCount = 0, throwLimit = 3;
  bool jumpNext = false, landed = false;
  bool beamBuilt = false, waitingForBeam = false, beamGone = false;
  bool cued = false;
  double cueTime = 0;
  bool down = false;
  double downTime = 0;
  bool enraged = false;
  bool ceiling = false;
  b2Vec2 beamMidpoint{0, 0};
  // The beam's two ends in the world, where the end drawable is drawn.
  b2Vec2 beamEnds[2] = {{0, 0}, {0, 0}};
  float beamAngle = 0, beamStretch = 0;
  std::unique_ptr<spineDraw::GameDrawable> beam, beamEnd;
  // The countdown over a downed gorilla, "%02.1f" of the seconds left, and
  // the label that shows it (made again whenever the text changes).
  std::string countdownText = "ALIVE";
  std::unique_ptr<ObjectPrompt> countdownLabel;
  std::int32_t beamEvent = 0, downEvent = 0, syncRoute = 0;

 private:
  void show(int index, float speed = 0.001f);
  int drawRoute();
};
