// Small number helpers: easing, random chance, polar offsets, angle wrapping, mouse tests.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// `value` moved `fraction` of the way to `target` plus at least |minStep|,
// never past the target.
double ease(double value, double target, double fraction, double minStep);
// 1 when a uniform draw from [0, 1) falls below the probability (by the
// runtime's tolerant comparison), else 0.
double chance(double probability);
// The runtime's polar offsets, lengthdir_x and lengthdir_y: single precision,
// with a fraction below 0.0001 cut off so that right angles land on whole pixels.
double polarX(double length, double direction);
double polarY(double length, double direction);
// The same direction in [0, 360) (down to -0.00001, by the tolerance).
double wrapAngle(double angle);
// 1 when the mouse (room coordinates) lies inside the struct's left, top,
// right and bottom, edges included, else 0.
double mouseInsideSectionStruct(const gm::Value& rect);
// Kept empty: nothing needs them to do anything.
void handleFrameSkip();
void macros();
void initEnums();

}  // namespace morvick
