// The network pump's view of the game: the players list, the menu pages and
// the players' state lines.
#include "game/platform/pump_world_game.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "game/core/game_globals.h"
#include "game/core/loop_state.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/core/text_tables.h"
#include "game/frame/game_helpers.h"
#include "game/frame/world_update.h"
#include "game/hud/boss_banner.h"
#include "game/hud/level_challenge.h"
#include "game/hud/level_timer.h"
#include "game/level/level_services.h"
#include "game/levelgen/level_loading.h"
#include "game/menus/menu_container.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/platform/menu_step.h"
#include "game/render/drawable.h"
#include "game/render/start_splash.h"
#include "game/run/run_rules.h"
#include "game/saves/campaign.h"
#include "game/world/machine_request.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {

OwnedList<sPlayer>& playerList() { return worldLists.players; }

sPlayer* localPlayer() {
  for (sPlayer* p : playerList())
    if (p && p->isLocal()) return p;
  return nullptr;
}

// The partner of the last session reset in a level, kept for a rejoin.
OwnedList<sPlayer> waitingPlayers;
// Let go, not freed, when the process ends: its destructor must not run
// after the physics world and the sound system are gone.
struct LetGoAtExit {
  ~LetGoAtExit() { waitingPlayers.letGo(); }
} letGoAtExit;

// A player's state line ("psp" from the host, "pc" from a client). Writing it
// takes the two one-shot events, so that each travels in exactly one line.
std::string stateLine(bool fromHost, sPlayer& p, bool partsFlag) {
  const b2Vec2 at = fromHost && p.body ? p.body->GetPosition() : b2Vec2(p.x(), p.y());
  // The host sends the action animation, a client its drawable's second track.
  const int second = fromHost ? p.attackAnimation : p.drawable ? p.drawable->currentAnimation(1) : 0;
  const int attackEvent = p.attackEvent ? 1 : 0;
  const int shieldEvent = p.dashShieldEvent;
  p.attackEvent = false;
  p.dashShieldEvent = 0;
  char line[1200] = {};
  std::snprintf(line, sizeof line, "%s %d %4.4f %4.4f %s %d %d %d %s %s %s %s %s %d %d %d %d",
                fromHost ? "psp" : "pc", p.index, static_cast<double>(at.x), static_cast<double>(at.y),
                p.isFlipped() ? "0" : "1", partsFlag ? 1 : 0, p.currentAnimationIndex(), second,
                p.partAnimationName(0).c_str(), p.partAnimationName(1).c_str(),
                p.partAnimationName(2).c_str(), p.partAnimationName(3).c_str(),
                p.partAnimationName(4).c_str(), attackEvent, shieldEvent, p.actionValue,
                p.specialMove[0] != 0 || p.specialMove[1] != 0 ? 1 : 0);
  return line;
}

void destroyPlayer(std::unique_ptr<sPlayer> p) {
  unlinkObject(p.get());
  p.reset();
}

Machine* asMachine(sObj* o) { return o ? dynamic_cast<Machine*>(o) : nullptr; }

// Each room of the grid once, in grid order; `activeOnly` keeps the rooms
// the players are in or near.
template <typename F>
void forEachRoom(bool activeOnly, F&& f) {
  std::vector<const Room*> seen;
  for (const RoomCell& c : roomGrid) {
    Room* r = c.room;
    if (!r || (activeOnly && !r->active) || std::find(seen.begin(), seen.end(), r) != seen.end()) continue;
    seen.push_back(r);
    f(*r);
  }
}

// The machines of every room's first object list take the session's role
// (0 local play, 1 client, 2 host).
void setRoomMachinesNetState(int state) {
  forEachRoom(false, [state](Room& r) {
    for (sObj* o : r.objects[0])
      if (Machine* m = asMachine(o)) m->setNetState(state);
  });
}

// The daily and weekly machines look their entries up again for the new
// player count: the loop's checks restart and their labels go back to open.
void restartChallengeChecks() {
  loopRequests.challengeCheckState = 4;
  loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
  for (Machine* m : levelMachines())
    if (m->machineKind == kMachineDaily || m->machineKind == kMachineDailyHard)
      m->refreshLabel(Machine::kLabelOpen);
}

void rebuildHud() {
  if (!worldLists.hud.built) return;
  worldLists.hud.clear();
  worldLists.hud.setup(screenState.screenWidth, screenState.screenHeight, playerList());
}

}  // namespace

void GamePumpWorld::openPage(int page, bool clearSaved) { menuContainer.openPage(page, !clearSaved, true); }

int GamePumpWorld::currentPage() { return menuContainer.currentPage; }

int GamePumpWorld::markedPlayers() {
  return static_cast<int>(std::count_if(playerList().begin(), playerList().end(),
                                        [](sPlayer* p) { return p && p->secondVisible; }));
}

void GamePumpWorld::clearMarks() {
  for (sPlayer* p : playerList()) {
    if (!p) continue;
    p->secondVisible = false;
    p->rosterTimes = {};
    // Before the level's clock starts the roster holds still.
    if (gameClocks.gameClock < 0) {
      p->rosterFrozen = true;
      if (b2Body* body = p->getBody()) body->SetEnabled(false);
    }
  }
}

void GamePumpWorld::setLocalUserId(std::uint64_t userId) {
  if (sPlayer* p = localPlayer()) p->userId = userId;
}

bool GamePumpWorld::markPlayersOf(std::uint64_t userId) {
  bool any = false;
  for (sPlayer* p : playerList()) {
    if (!p || p->userId != userId) continue;
    p->secondVisible = true;
    any = true;
  }
  return any;
}

bool GamePumpWorld::takeWaitingPlayer(std::uint64_t userId) {
  const auto it = std::find_if(waitingPlayers.begin(), waitingPlayers.end(),
                               [&](sPlayer* p) { return p->userId == userId; });
  if (it == waitingPlayers.end()) return false;
  (*it)->secondVisible = true;
  playerList().push_back(waitingPlayers.take(*it));
  return true;
}

void GamePumpWorld::addRemotePlayer(std::uint64_t userId) {
  const sPlayer* local = localPlayer();
  const float x = local ? local->x() : 8, y = local ? local->y() : 12;
  auto made = std::make_unique<sPlayer>(physicsWorld, x, y, 0.1f, 1, -1, characterChoice.characterSelection);
  sPlayer* p = made.get();
  p->setup();
  p->building = false;
  p->local = false;
  p->userId = userId;
  p->secondVisible = true;
  p->teleportIn(1);
  playerList().push_back(std::move(made));
  // A campaign's partner plays the character and the gear of its slot record.
  if (playMode.gameMode == kGameModeCampaign) campaign.applyToPlayers(playerList());
}

std::string GamePumpWorld::characterLine() {
  const sPlayer* p = localPlayer();
  char line[64];
  std::snprintf(line, sizeof line, "cc %lld %d", static_cast<long long>(p ? p->userId : 0),
                characterChoice.characterSelection);
  return line;
}

std::string GamePumpWorld::loadoutLine() {
  const sPlayer* p = localPlayer();
  return p ? ::loadoutLine(*p) : std::string{};
}

void GamePumpWorld::applyPeerNames(const std::vector<PeerName>& names) {
  for (const PeerName& n : names)
    for (sPlayer* p : playerList())
      if (p && p->userId == n.userId) {
        p->coopName = n.name;
        p->ready = n.ready ? 1 : 0;
      }
  // The HUD's name labels show the new names.
  rebuildHud();
}

void GamePumpWorld::resetMotion() {
  for (sPlayer* p : playerList())
    if (p) p->setVelocity(0, 0);
}

int GamePumpWorld::playerCount() { return static_cast<int>(playerList().size()); }

// The partner's player exists: the machines answer as the host's, the daily
// and weekly entries are looked up for two, and a campaign's partner learns
// its levels and its player.
void GamePumpWorld::enteredAsHost() {
  setRoomMachinesNetState(2);
  restartChallengeChecks();
  if (playMode.gameMode != kGameModeCampaign) return;
  for (std::string line : {campaign.buildLevelSyncMessage(), campaign.buildPlayerSyncMessage()})
    if (!line.empty()) netSession.queueMessage(std::move(line));
}

// The client keeps one local player (the first in the list; the host's
// world has the others), its machines follow the host's, and the campaign
// it plays is the host's, kept in the co-op slot. The next skeleton's serial
// is news whatever it is.
void GamePumpWorld::enteredAsClient() {
  setRoomMachinesNetState(1);
  auto& list = playerList();
  bool first = true;
  for (std::size_t i = 0; i < list.size();) {
    sPlayer* p = list[i];
    if (p && p->isLocal() && !first) {
      destroyPlayer(list.takeAt(i));
      continue;
    }
    if (p && p->isLocal()) first = false;
    ++i;
  }
  worldLists.firstPlayer = list.empty() ? nullptr : list.front();
  restartChallengeChecks();
  campaign.setCurrentSlot(3);
  netLevelSync.lastSkeletonSerial = 0;
}

void GamePumpWorld::dropRemotePlayers(bool inLevel) {
  auto& list = playerList();
  for (std::size_t i = 0; i < list.size();) {
    sPlayer* p = list[i];
    if (!p || p->isLocal()) {
      ++i;
      continue;
    }
    std::unique_ptr<sPlayer> dropped = list.takeAt(i);
    if (inLevel) {
      while (!waitingPlayers.empty()) destroyPlayer(waitingPlayers.takeAt(0));
      waitingPlayers.push_back(std::move(dropped));
    } else {
      destroyPlayer(std::move(dropped));
    }
  }
}

void GamePumpWorld::keepFirstPlayerOnly() { keepOnlyFirstPlayer(); }

void GamePumpWorld::showSearchResult(bool failed, const std::deque<LobbyEntry>& candidates) {
  if (autoJoin) {
    // The test switch joins the first lobby found, and looks again until one is there.
    if (!candidates.empty()) {
      netSession.joinLobby(candidates.front());
    } else {
      netSession.findLobby(true);
    }
    return;
  }
  if (failed) {
    menuContainer.openPage(0, false, true);
    // No connection: said at the local player, with the refusal sound.
    if (const sPlayer* p = localPlayer())
      pendingUnitTexts.emplace_back(p->x(), p->y(), 2000, textById(533), 1, 2);
    queueSound(161);
    return;
  }
  const std::vector<LobbyEntry> list(candidates.begin(), candidates.end());
  menuContainer.showLobbyList(&list);
}

// Every client has the level (or the host goes on alone): the stage's banner,
// the ready bytes cleared and the play page; once the level runs, the loading
// screen's end, and a campaign's clients learn its levels from the hub.
void GamePumpWorld::levelStarted() {
  bossBanner.show(currentStageId());
  for (sPlayer* p : playerList())
    if (p) p->ready = 0;
  menuContainer.openPage(0, true, false);
}

void GamePumpWorld::levelStartFinished() {
  loadingScreen.beginFinish();
  if (playMode.gameMode == kGameModeCampaign && currentLevel.levelNumber == 0) {
    std::string line = campaign.buildLevelSyncMessage();
    if (!line.empty()) netSession.queueMessage(std::move(line));
  }
}

std::vector<std::string> GamePumpWorld::hostStateLines() {
  std::vector<std::string> lines;
  // Every line of the pass sends the parts when the host's own player has them.
  const sPlayer* own = localPlayer();
  const bool parts = own && own->character == 1;
  for (sPlayer* p : playerList())
    if (p) lines.push_back(stateLine(true, *p, parts));
  // Then every unit of the active rooms, so that the client's enemies follow
  // the host's.
  forEachRoom(true, [&lines](Room& r) {
    for (sUnit* u : r.units)
      if (u) lines.push_back(u->writeSync());
  });
  return lines;
}

std::string GamePumpWorld::clientStateLine() {
  sPlayer* p = localPlayer();
  return p ? stateLine(false, *p, p->character == 1) : std::string();
}

int GamePumpWorld::localPlayerNumber() {
  const sPlayer* p = localPlayer();
  return p ? p->index : 0;
}

// The partner left during the level: its machines' co-op labels give way to
// the solo ones.
void GamePumpWorld::machinesToLocalPlay() {
  setRoomMachinesNetState(0);
  for (sObj* o : worldLists.machines)
    if (Machine* m = asMachine(o);
        m && (m->machineKind == kMachineDaily || m->machineKind == kMachineDailyHard))
      m->refreshLabel(m->labelState);
}

std::vector<NetPumpWorld::RoomMachine> GamePumpWorld::activeRoomMachines() {
  std::vector<RoomMachine> out;
  forEachRoom(true, [&](Room& r) {
    for (sObj* o : r.objects[0])
      if (Machine* m = asMachine(o)) out.push_back({m->machineKind, m->spawnCommand()});
  });
  return out;
}

bool GamePumpWorld::reviveMachineStands() {
  const auto usableRevive = [](sObj* o) {
    const Machine* m = asMachine(o);
    return m && m->machineKind == kMachineRevive && m->visible && m->secondVisible && m->isUsable();
  };
  // The revives the game places (a player going down, the level load, a
  // peer's request) stand among the loose objects.
  return std::any_of(worldLists.machines.begin(), worldLists.machines.end(), usableRevive) ||
         std::any_of(worldLists.looseObjects.begin(), worldLists.looseObjects.end(), usableRevive);
}

void GamePumpWorld::startNewGame() { startNewGameFromMenu(); }

NetPumpWorld::LevelChallenge GamePumpWorld::levelChallenge() {
  return {::levelChallenge.kind, ::levelChallenge.subKind, ::levelChallenge.param};
}

void GamePumpWorld::showLoadingPage() { menuContainer.openPage(152, true, false); }

void GamePumpWorld::rebuildSkeleton() {
  writeSetupLines(&levelPlan.setupLines);
  // The shop flags go too: the partner may come back in a later level than
  // the one it left (or in a new process), and its shop pads would show the
  // shops of the last level it loaded.
  writeShopFlagsLine(levelPlan.setupLines);
}

int GamePumpWorld::bonusRemainingMs() {
  const double ms = bonusTimerDisplay.remaining;
  if (!(ms > 0)) return 0;
  return ms >= 2147483647.0 ? 2147483647 : static_cast<int>(ms);
}

int GamePumpWorld::runScore() { return ::runScore.value(); }

void releasePumpWorldPlayers() {
  while (!waitingPlayers.empty()) destroyPlayer(waitingPlayers.takeAt(0));
}

namespace {
// The rooms of the level as sorted cells, the same text on every machine
// that holds the same rooms.
std::string roomCells() {
  std::vector<std::string> cells;
  for (const RoomCell& c : roomGrid)
    if (c.room)
      cells.push_back(std::to_string(c.column) + "," + std::to_string(c.row) + "," + std::to_string(c.width) +
                      "," + std::to_string(c.height));
  std::sort(cells.begin(), cells.end());
  std::string out;
  for (const std::string& c : cells) out += (out.empty() ? "" : ";") + c;
  return out;
}
}  // namespace

void coopTestLobbyStep() {
  GamePumpWorld& w = gamePumpWorld;
  // A store that refused the game at start (a full broker) takes it later:
  // while neither a lobby nor a query stands, the switches ask again every
  // two seconds, until their first lobby is in.
  if (netSession.lobby) w.lobbyWanted = false;
  if (w.lobbyWanted && !netSession.isActive() &&
      (w.lastLobbyAsk < 0 || gameClocks.realClock - w.lastLobbyAsk >= 2000)) {
    w.lastLobbyAsk = gameClocks.realClock;
    if (w.hostWhenFree) {
      netSession.hostLobby(true, false);
    } else {
      netSession.findLobby(true);
    }
  }
}

void coopTestStep() {
  GamePumpWorld& w = gamePumpWorld;
  const auto& list = playerList();
  // The hub's standard run machine, without a machine in the world; from the
  // title the run starts as from the hub.
  static Machine standIn(180, 51);
  const bool partnerThere = list.size() >= 2 && list[1] && list[1]->secondVisible;
  coopTestLobbyStep();
  if (w.readyWhenJoined && netSession.isClient() && currentLevel.levelNumber <= 0 &&
      !currentLevel.levelTransition && !machineRequest.machine && partnerThere) {
    if (w.readySentAt < 0) {
      w.readySentAt = gameClocks.realClock;
      machineRequest.set(&standIn, 0, 0);
      machineRequest.confirmed = machineRequest.partyReady = true;
      netTrace("COOPREADY client");
    } else if (netSession.syncPhase == NetSession::kSyncReady &&
               gameClocks.realClock - w.readySentAt >= 2000) {
      // The host may not have known our player when the first line came:
      // say it again, as the same state.
      w.readySentAt = gameClocks.realClock;
      const sPlayer* own = localPlayer();
      netSession.queueMessage("r " + std::to_string(own ? own->index : 0) + " 1 0");
    }
  }
  if (w.startRunWhenJoined && netSession.isHost() && currentLevel.levelNumber <= 0 &&
      !currentLevel.levelTransition && !machineRequest.machine && partnerThere &&
      netSession.allPeersReady()) {
    w.startRunWhenJoined = false;
    currentLevel.levelNumber = 0;
    machineRequest.set(&standIn, 0, 0);
    machineRequest.confirmed = machineRequest.partyReady = true;
    netTrace("COOPSTART host");
  }
  if (!netTraceSink) return;
  if (currentLevel.levelNumber >= 1 && netSession.syncPhase == NetSession::kSyncRunning &&
      w.summarizedLevel != currentLevel.levelNumber) {
    w.summarizedLevel = currentLevel.levelNumber;
    char line[96];
    std::snprintf(line, sizeof line, "COOPRUN %s level %d phase %d seed %lld rooms ",
                  netSession.isHost() ? "host" : "client", currentLevel.levelNumber, netSession.syncPhase,
                  static_cast<long long>(runCourse.runSeed));
    netTrace(line + roomCells());
    // Each online chunk of the run, as this side holds it: its size and a
    // hash of its bytes, to set against the service's and the partner's.
    for (std::size_t i = 0; i < levelPlan.runPieces.size(); ++i) {
      const RunPiece& piece = levelPlan.runPieces[i];
      if (!piece.web && piece.piece.chunk.fileName != "webfile") continue;
      std::uint64_t hash = 0xcbf29ce484222325ull;  // 64-bit FNV-1a
      for (const char c : piece.chunkData) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
      std::snprintf(line, sizeof line, "COOPWEB %s piece %zu bytes %zu fnv %016llx",
                    netSession.isHost() ? "host" : "client", i, piece.chunkData.size(),
                    static_cast<unsigned long long>(hash));
      netTrace(line);
    }
  }
  // The client's copy of each partner, once a second, to set against the
  // host's "psp" trail.
  if (netSession.isClient() && currentLevel.levelNumber >= 1 &&
      gameClocks.realClock >= w.lastPeerLine + 1000) {
    w.lastPeerLine = gameClocks.realClock;
    for (const sPlayer* p : list) {
      if (!p || p->isLocal()) continue;
      const b2Vec2 at = p->getPosition();
      char line[96];
      std::snprintf(line, sizeof line, "COOPPEER %d %4.4f %4.4f", p->index, static_cast<double>(at.x),
                    static_cast<double>(at.y));
      netTrace(line);
    }
  }
}
