/*
 * Gives the view centre, which is the locked point while a lock is active and otherwise the base
 * plus the shake, and sets or clears that lock.
 */
#include "game/core/camera.h"

float Camera::getX() {
  return cameraState.lockActive ? cameraState.lockPosition.x
                                : cameraState.cameraBase.x + cameraState.shakeOffset.x;
}
float Camera::getY() {
  return cameraState.lockActive ? cameraState.lockPosition.y
                                : cameraState.cameraBase.y + cameraState.shakeOffset.y;
}

void Camera::lockAt(float x, float y) {
  cameraState.lockPosition.Set(x, y);
  // A pending lock only gets its new point here.
  if (!cameraState.lockPending) cameraState.lockActive = true;
}

void Camera::unlock() {
  cameraState.lockPosition.SetZero();
  cameraState.lockActive = cameraState.lockPending = false;
  cameraState.lockTime = 0;
}
