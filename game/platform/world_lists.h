// The world lists: the global object lists of the world with the player HUD,
// and beside them the physics world. The lists own their objects.
#pragma once
#include <vector>

#include "game/hud/player_hud.h"

class b2World;
class sPlayer;

struct WorldLists {
  // The players in the order of their index, and the co-op players waiting
  // to join.
  std::vector<sPlayer*> players, secondPlayers;
  sPlayer* firstPlayer = nullptr;
  PlayerHud hud;
};
extern WorldLists worldLists;

// The physics world; none until the world is made.
extern b2World* physicsWorld;
