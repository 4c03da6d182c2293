#include "game/core/camera.h"

float Camera::zoom = 27.159903f;
float Camera::defaultZoom = 27.159903f;
