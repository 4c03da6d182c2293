/*
 * Defines the program-wide gameOptions object, default-constructed during static initialisation.
 */
#include "game/saves/options.h"

Options gameOptions;
