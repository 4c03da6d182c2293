/*
 * Holds the single definitions of the two globals the header declares.
 */
#include "game/platform/world_lists.h"

WorldLists worldLists;
b2World* physicsWorld = nullptr;
