/*
 * A pending request is cleared first and then moves the level into its rumble stage, so one
 * request builds one wall. The stage clock restarts from the game clock's value at that moment.
 * The first player's room sets the chase span, at 30 units per column.
 */
#include "game/levelgen/deadline_rules.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/enemies/splode_wall.h"
#include "game/hud/level_timer.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

void enterDeadlineState() {
  bonusTimerDisplay.start(183000, 4);
  currentLevel.levelStage = kLevelStageRumble;
  gameClocks.stageClock = gameClocks.gameClock;
  const sPlayer* first = players.empty() ? nullptr : players.front();
  const b2Vec2 at = first ? first->getPosition() : b2Vec2(0, 0);
  const Room* room = first ? first->room : nullptr;
  // With no player this looks up column 0, row 0; floor puts x = -1 in column -1, where a bare
  // cast would give 0.
  if (!room) room = getRoom(static_cast<int>(std::floor(at.x / 30)), static_cast<int>(std::floor(at.y / 24)));
  runState.chaseStartX = room ? static_cast<float>(room->column) * 30 : at.x;
  runState.chaseEndX = room ? static_cast<float>(room->column + room->width) * 30 : at.x;
  worldLists.chaseWall.reset();  // the old wall goes before the new one is made
  worldLists.chaseWall =
      std::make_unique<SplodeWall>(runState.chaseStartX, at.y, 5.5f, 5.5f, 0.1f, 0, &players);
}

void runDeadlineRules() {
  if (!levelRuleRequest.deadlineRequested || netSession.isClient()) return;
  levelRuleRequest.deadlineRequested = false;
  enterDeadlineState();
}
