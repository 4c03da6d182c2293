// What the network pump does to the game around it: menu pages, the players
// list and the players' state lines. The players and the menus live above
// this folder, so the game puts its own implementation here at start-up;
// without one the pump runs the session and the packets alone.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/net/match_lobby.h"

struct PeerName;

class NetPumpWorld {
 public:
  virtual ~NetPumpWorld() = default;
  // Menus: opens a page (clearing its saved element list when asked) and
  // names the page shown.
  virtual void openPage(int page, bool clearSaved) = 0;
  virtual int currentPage() = 0;
  // Roster sync: the count of players marked as lobby members, then the
  // marks and the two roster time stamps cleared (players held, bodies
  // inactive, while the game clock is below 0).
  virtual int markedPlayers() = 0;
  virtual void clearMarks() = 0;
  virtual void setLocalUserId(std::uint64_t userId) = 0;
  // Marks every player of the user; false when none has that id.
  virtual bool markPlayersOf(std::uint64_t userId) = 0;
  // Takes the waiting player of a user back, marked; false when none waits.
  virtual bool takeWaitingPlayer(std::uint64_t userId) = 0;
  // A new remote player for the user, teleporting in.
  virtual void addRemotePlayer(std::uint64_t userId) = 0;
  // The local player's "cc" and "ccw" lines.
  virtual std::string characterLine() = 0;
  virtual std::string loadoutLine() = 0;
  // Names and ready bytes into the players; the HUD rebuilt.
  virtual void applyPeerNames(const std::vector<PeerName>& names) = 0;
  virtual void resetMotion() = 0;
  virtual int playerCount() = 0;
  // The lobby-entered steps of each side once the partner's player exists.
  virtual void enteredAsHost() = 0;
  virtual void enteredAsClient() = 0;
  // A session reset: remote players wait for a rejoin in a level and are
  // destroyed outside one.
  virtual void dropRemotePlayers(bool inLevel) = 0;
  // The result of a lobby search: page 0 with the no-connection text, or
  // the lobby page with the candidates.
  virtual void showSearchResult(bool failed, const std::deque<LobbyEntry>& candidates) = 0;
  // Host block in sync phase 8, once every client has loaded: the banner,
  // the ready bytes cleared and the play page; then, once the level runs
  // (phase 9, flag record cleared), the loading screen's end and a
  // campaign's level line.
  virtual void levelStarted() = 0;
  virtual void levelStartFinished() {}
  // State lines: the host's "psp" and unit lines, the client's "pc" line,
  // and the local player's number for "wlv".
  virtual std::vector<std::string> hostStateLines() = 0;
  virtual std::string clientStateLine() = 0;
  virtual int localPlayerNumber() = 0;

  // A session reset in a level: the machines of the rooms' object lists go
  // back to local play and the labels of kinds 54 and 55 are rebuilt.
  virtual void machinesToLocalPlay() {}
  // The machines of the active rooms' object lists, in room order, with
  // their spawn commands; the slow block resends those of some kinds.
  struct RoomMachine {
    int kind = 0;
    std::string spawnCommand;
  };
  virtual std::vector<RoomMachine> activeRoomMachines() { return {}; }
  // Whether a usable revive machine stands with both presence flags set.
  virtual bool reviveMachineStands() { return false; }
  // A client left alone by a reset whose level never came: the new game
  // start, as from the menus.
  virtual void startNewGame() {}
  // A store invite is being acted on: like every road into a lobby, this
  // machine goes in with its first player alone.
  virtual void keepFirstPlayerOnly() {}
  // A partner taken back on the host: the level's bonus challenge for
  // "chrs", and the loading page (152) opened without clearing or forcing.
  struct LevelChallenge {
    int kind = 0, variant = 0, parameter = 0;
  };
  virtual LevelChallenge levelChallenge() { return {}; }
  virtual void showLoadingPage() {}
  // The host's skeleton list written afresh from the level as it stands now,
  // for a partner back in it: the units killed and pickups taken since the
  // level's load stay gone on its machine.
  virtual void rebuildSkeleton() {}
  // The bonus timer's remaining time in whole ms (0 when it does not run)
  // and the run's score, for "bts".
  virtual int bonusRemainingMs() { return 0; }
  virtual int runScore() { return 0; }
};

inline NetPumpWorld* netPumpWorld = nullptr;
