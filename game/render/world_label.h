// The factor every world label's opacity is multiplied by: 1, except while a
// caller fades one label in or out around its draw.
#pragma once

inline float worldLabelAlpha = 1.0f;
