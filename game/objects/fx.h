// The one-shot effect object lives with the effects; the frame's passes still
// include it from here.
#pragma once
#include "game/fx/fx.h"
