// The camera that frames the players: it follows their average position,
// keeps the view inside the current room unless a neighbour is open, frames
// boss rooms, arenas and hub rooms, takes the player's look offset, chooses
// the zoom from the players' spread, shakes, and honours a scripted lock.
#pragma once
#include <box2d/b2_math.h>

#include <vector>

#include "game/core/owned_list.h"

class sPlayer;
class Room;

struct ViewBox {
  float top = 0, left = 0, bottom = 0, right = 0;
};

class Camera {
 public:
  // Once per rendered frame: step in ms, the players, the level's first room.
  void update(double step, ListView<sPlayer> players, const Room* first);
  float getX();
  float getY();
  void lockAt(float x, float y);
  void unlock();

  // The view size the renderer frames, in world units.
  float zoom = 27.159903f;
  float defaultZoom = 27.159903f;
  float previousZoom = 27.159903f;
  float eyeDistance = -27.159903f;
  // The spread of the local players and the edge flags (the view is held at
  // a room's left or right edge, far from the players).
  float boxWidth = 0, boxHeight = 0;
  bool leftEdge = false, rightEdge = false;
};
inline Camera camera;

// The camera's state between frames: its target and centre, the shake, the
// look offset, the scripted lock and the view boxes.
struct CameraState {
  // The camera's view mode: 9 on a resumed run's host while the level starts,
  // 11 otherwise; in mode 8 every unit is drawn, in view or not.
  int cameraViewMode = 0;
  b2Vec2 cameraTarget{0, 0};
  b2Vec2 cameraBase{0, 0};
  // The final view centre: the listener of the positional sounds.
  b2Vec2 cameraPosition{0, 0};
  bool snapFlag = false;
  float shakeAmount = 0;
  b2Vec2 shakeOffset{0, 0}, shakeGoal{0, 0};
  b2Vec2 lookOffset{0, 0}, lookVelocity{0, 0};
  bool lookHold = false;
  bool lockActive = false, lockPending = false;
  double lockTime = 0;
  b2Vec2 lockPosition{0, 0}, lockVelocity{0, 0};
  // Four view values the level load sets per theme (15 in theme 3, else 0).
  float themeViewValues[4] = {};
  ViewBox viewBoxes[2];
  int viewBoxCount = 1;
};
inline CameraState cameraState;
