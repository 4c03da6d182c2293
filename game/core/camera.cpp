#include "game/core/camera.h"

float Camera::getX() { return lockActive ? lockPosition.x : cameraBase.x + shakeOffset.x; }
float Camera::getY() { return lockActive ? lockPosition.y : cameraBase.y + shakeOffset.y; }

void Camera::lockAt(float x, float y) {
  lockPosition.Set(x, y);
  if (!lockPending) lockActive = true;
}

void Camera::unlock() {
  lockPosition.SetZero();
  lockActive = lockPending = false;
  lockTime = 0;
}
