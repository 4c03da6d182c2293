// The loading screen's start as the run and its players give it.
#pragma once
#include "game/render/start_splash.h"

// The runners and the character of the players, and the run's retries for a
// run that counts them: what every level build begins its loading screen with.
LoadingStart loadingStartFromPlayers();
