// The drawable of each bullet kind, built once by the bullet's set-up.
#pragma once

class sBullet;

// Makes the kind's drawable from its effect prototype with its animations,
// scale, offset and draw options; kinds without one get none.
void buildKindDrawable(sBullet& bullet);
