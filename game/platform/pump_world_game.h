// The game's side of the network pump (see game/net/net_pump_world.h).
#pragma once
#include "game/net/net_pump_world.h"

class GamePumpWorld : public NetPumpWorld {
 public:
  void openPage(int page, bool clearSaved) override;
  int currentPage() override;
  int markedPlayers() override;
  void clearMarks() override;
  void setLocalUserId(std::uint64_t userId) override;
  bool markPlayersOf(std::uint64_t userId) override;
  bool takeWaitingPlayer(std::uint64_t userId) override;
  void addRemotePlayer(std::uint64_t userId) override;
  std::string characterLine() override;
  std::string loadoutLine() override;
  void applyPeerNames(const std::vector<PeerName>& names) override;
  void resetMotion() override;
  int playerCount() override;
  void enteredAsHost() override;
  void enteredAsClient() override;
  void dropRemotePlayers(bool inLevel) override;
  void showSearchResult(bool failed, const std::deque<LobbyEntry>& candidates) override;
  void levelStarted() override;
  void levelStartFinished() override;
  std::vector<std::string> hostStateLines() override;
  std::string clientStateLine() override;
  int localPlayerNumber() override;
  void machinesToLocalPlay() override;
  std::vector<RoomMachine> activeRoomMachines() override;
  bool reviveMachineStands() override;
  void startNewGame() override;
  void keepFirstPlayerOnly() override;
  LevelChallenge levelChallenge() override;
  void showLoadingPage() override;
  void rebuildSkeleton() override;
  int bonusRemainingMs() override;
  int runScore() override;

  // A test switch: join the first lobby a search finds, searching again
  // while none is there.
  bool autoJoin = false;
  // The test switches' first lobby: host one (or, with autoJoin, find one),
  // asking again while no lobby or query stands, until the first lobby is
  // in (the store may not have taken the game yet).
  bool hostWhenFree = false;
  bool lobbyWanted = false;
  // When the switches last asked the store, on the real clock.
  double lastLobbyAsk = -1;
  // A test switch: the host starts a new run from the hub once a partner
  // is present.
  bool startRunWhenJoined = false;
  // A test switch: a client makes itself ready at a run machine once the
  // host's player is there, as a partner does in the hub.
  bool readyWhenJoined = false;
  double readySentAt = -1;
  // With the network trace on: the level a "COOPRUN" summary was written for.
  int summarizedLevel = -1;
  double lastPeerLine = 0;
};

// The test switches' step, once a world frame: the host's run start and the
// trace's summary of the running level and of the partner's player.
void coopTestStep();
// The test switches' asking for their first lobby, once a frame on either
// path: a lobby refused at start opens a menu page, where no world frame runs.
void coopTestLobbyStep();

inline GamePumpWorld gamePumpWorld;
// Destroys the player kept for a rejoin (at shutdown).
void releasePumpWorldPlayers();
