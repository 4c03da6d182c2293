// The level skeleton: the host's pieces ("lskel"), their collection on the
// client, the level rebuild, and each skeleton line applied to the world.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// Above the pieces any level's skeleton holds.
constexpr int kSkeletonPieceLimit = 20000;

void resetCollection() { netSkeleton = {}; }

// Each "retry" is counted for the loading page, whose countdown starts anew.
void askForSkeletonAgain(double frameTime) {
  netSession.setSyncPhase(NetSession::kSyncSkeletonAgain);
  netSession.queueMessage("retry");
  ++stageLoadStatus.retries;
  stageLoadStatus.retryTime = frameTime;
}

// Reads the word and up to `count` integers with the skipping split.
struct SkeletonFields {
  std::string word;
  std::array<int, 18> f{};
  std::string name;
};

SkeletonFields readSkeleton(std::string_view text) {
  NetCommandLine line(text);
  SkeletonFields s;
  s.word = line.word();
  if (s.word.size() > 63) s.word.clear();
  const int n = s.word == "r" ? 12 : 18;
  for (int i = 0; i < n; ++i) s.f[static_cast<std::size_t>(i)] = line.readInt();
  if (s.word == "r") {
    s.name = line.word();
    if (s.name.empty()) s.name = "defaultClientString";
  }
  return s;
}

float hundredths(int v) { return static_cast<float>(v) / 100.0f; }

void applyEnemy(const SkeletonFields& s) {
  NetEnemySpawn e;
  e.x = hundredths(s.f[0]), e.y = hundredths(s.f[1]);
  e.type = s.f[4], e.unitId = s.f[5], e.variant = s.f[6], e.subKind = s.f[7];
  e.x2 = hundredths(s.f[8]), e.y2 = hundredths(s.f[9]);
  e.values[0] = s.f[11], e.values[1] = s.f[12], e.values[2] = s.f[13];
  if (!netInRange(e.type, kNetEnemyTypeLimit)) {
    logLine("NETWARN: skeleton enemy type " + std::to_string(e.type) + " out of range");
    return;
  }
  // Spawn points (146) always come; other units only once.
  if (e.type != 146 && netWorld->findUnitById(e.unitId)) return;
  e.client = netSession.isClient();
  e.freeze = true;
  e.setSize = e.type == 138;
  e.size = s.f[3];
  e.shareTarget = e.type == 18 && e.subKind > 1;
  netWorld->spawnEnemy(e);
}

void applyPickup(const SkeletonFields& s) {
  const int item = s.f[4], id = s.f[5];
  if (!netInRange(item, kNetItemLimit)) {
    logLine("NETWARN: skeleton item " + std::to_string(item) + " out of range");
    return;
  }
  if (netWorld->findPickup(id)) return;
  if (!netRoomForPeerPickup("skeleton pickup")) return;
  NetPickup* p = netWorld->makePeerPickup(item, hundredths(s.f[0]), hundredths(s.f[1]));
  if (!p) return;
  netWorld->addPickup(p);
  p->setPickupId(id);
  p->setVelocity(hundredths(s.f[2]), hundredths(s.f[3]));
  p->setPrice(s.f[6]);
  p->setReservedFor(s.f[7]);
  p->setGroup(s.f[8]);
  if (s.f[9] != 0) p->setSale(true);
  if (s.f[10] != 0) p->setPersonal(true);
}

void applyMachine(const SkeletonFields& s) {
  NetMachineSpawn m;
  m.minX = s.f[0], m.maxX = s.f[1], m.minY = s.f[2], m.maxY = s.f[3];
  m.kind = s.f[4], m.machineId = s.f[5];
  m.promptOpen = s.f[6] != 0;
  m.state = s.f[7];
  m.ax = hundredths(s.f[8]), m.ay = hundredths(s.f[9]), m.bx = hundredths(s.f[10]);
  m.by = hundredths(s.f[11]), m.cx = hundredths(s.f[12]), m.cy = hundredths(s.f[13]);
  if (!netInRange(m.kind, kNetMachineKindLimit)) {
    logLine("NETWARN: skeleton machine kind " + std::to_string(m.kind) + " out of range");
    return;
  }
  for (NetMachine* existing : netWorld->machines())
    if (existing->machineId() == m.machineId) return;
  m.roomColumn = static_cast<int>(std::floor((static_cast<double>(m.minX) + m.maxX) * 0.5 / 30));
  m.roomRow = static_cast<int>(std::floor((static_cast<double>(m.minY) + m.maxY) * 0.5 / 24));
  netWorld->spawnMachine(m);
}

}  // namespace

void applySkeletonLine(std::string_view text) {
  if (!netWorld) return;
  const SkeletonFields s = readSkeleton(text);
  if (s.word.empty()) return;
  if (s.word == "r") {
    std::array<int, 12> room{};
    std::copy_n(s.f.begin(), 12, room.begin());
    netWorld->skeletonRoom(room, s.name);
  } else if (s.word == "e") {
    applyEnemy(s);
  } else if (s.word == "ci") {
    applyPickup(s);
  } else if (s.word == "om") {
    applyMachine(s);
  } else if (s.word == "lsti") {
    netWorld->setShopTeleporterFlags(s.f[0] != 0, s.f[1] != 0);
  } else if (s.word == "li") {
    std::array<bool, 9> flags{};
    for (std::size_t i = 0; i < 9; ++i) flags[i] = s.f[3 + i] != 0;
    const int index = s.f[0] < 0 || s.f[0] > 3 ? 3 : s.f[0];
    netWorld->setStageRecord(index, s.f[1], s.f[2], flags);
  } else if (s.word == "sk") {
    std::array<int, 17> levels{};
    std::copy_n(s.f.begin(), 17, levels.begin());
    netWorld->setSkullLevels(levels);
  } else if (s.word == "lbscp") {
    netWorld->setKind145Value(s.f[0]);
  }
}

void showSkeletonPieceCounts() {
  stageLoadStatus.processed = netSkeleton.receivedCount;
  stageLoadStatus.total = netSkeleton.count;
}

void handleSkeletonPiece(std::string_view text, double frameTime) {
  NetCommandLine line(text);
  line.word();  // "lskel"
  line.beginExact();
  const int level = line.exactInt();
  const int serial = line.exactInt();
  const int index = line.exactInt();
  const int count = line.exactInt();
  if (count < 0 || count > kSkeletonPieceLimit) {
    logLine("NETWARN: dropped lskel: piece count out of range");
    return;
  }
  // Kept outside the collection, which a rebuild empties: "rh" compares a new
  // level's serial with it to tell whether that skeleton is already here.
  netLevelSync.lastSkeletonSerial = serial;
  NetSkeletonCollection& c = netSkeleton;
  // A piece of another skeleton (another level or size) starts the
  // collection afresh: the old one's marks would count toward the new one.
  // The serial is not compared: a transfer sent again after a "retry"
  // overwrites the pieces already here index by index, so what came through
  // the first time still counts.
  if (c.inProgress && (c.level != level || c.count != count)) resetCollection();
  c.inProgress = true;
  c.level = level, c.count = count;
  c.pieces.resize(static_cast<std::size_t>(count));
  c.received.resize(static_cast<std::size_t>(count));
  if (index >= 0 && index < count) {
    const auto i = static_cast<std::size_t>(index);
    c.pieces[i] = std::string(netExactRest(text, 4));
    if (!c.received[i]) {
      c.received[i] = true;
      ++c.receivedCount;
      c.lastPieceTime = frameTime;
      stageLoadStatus.retryTime = frameTime;  // the loading page's countdown restarts
    }
  }
  if (c.receivedCount >= c.count) c.complete = true;
  showSkeletonPieceCounts();
}

void updateSkeleton(double frameTime) {
  NetSkeletonCollection& c = netSkeleton;
  if (c.inProgress && !c.complete && frameTime > c.lastPieceTime + stageLoadStatus.retryDelay) {
    c.lastPieceTime = frameTime;
    askForSkeletonAgain(frameTime);
  }
  const int phase = netSession.syncPhase;
  if (!c.complete ||
      !(phase == NetSession::kSyncRunning || phase == NetSession::kSyncReady ||
        phase == NetSession::kSyncSkeletonAgain || phase == NetSession::kSyncRebuilding) ||
      !netWorld)
    return;
  const int previousLevel = currentLevel.levelNumber;
  currentLevel.levelNumber = c.level;
  if (phase != NetSession::kSyncRebuilding) {
    const bool clearRunPieces = playMode.gameMode == kGameModeCampaign &&
                                phase != NetSession::kSyncSkeletonAgain && !netWorld->resumedRun() &&
                                previousLevel != 0;
    netWorld->beginSkeletonRebuild(clearRunPieces);
    netSession.setSyncPhase(NetSession::kSyncRebuilding);
  }
  // Pieces apply in index order, whatever order they came in.
  const std::vector<std::string> pieces = c.pieces;
  const std::size_t count = static_cast<std::size_t>(c.count);
  for (std::size_t i = 0; i < count && i < pieces.size(); ++i) applySkeletonLine(pieces[i]);
  if (!netWorld->hasCurrentRoom()) {
    // No level can load without a room to start from: ask for it again.
    logLine("NETWARN: the level skeleton left no current room, asking again");
    resetCollection();
    // The loading page counts the pieces of the skeleton asked for anew.
    showSkeletonPieceCounts();
    askForSkeletonAgain(frameTime);
    return;
  }
  netWorld->loadLevelFromSkeleton();
  // The level's transfer ends with its load: the next level's first "rskel"
  // empties the run pieces this one was built from, and its counts start at 0.
  netTransfer = {};
  netSession.setSyncPhase(NetSession::kSyncAwaitingStart);
  NetPlayer* local = netWorld->localPlayer();
  netSession.queueMessage("wl " + std::to_string(local ? local->number() : 0) + " 1");
  netWorld->updateRunPlayerCount();
  netWorld->endSkeletonRebuild();
  resetCollection();
  // The level's load counts as a wait line: the next goes out 2 s later.
  netPump.lastWaitLineTime = frameTime;
}

void queueSkeletonPieces(const std::vector<std::string>& lines, int level, int serial) {
  // A skeleton still waiting to go out is replaced, not sent twice.
  std::vector<std::string>& queue = netSession.outgoingLinesB;
  queue.erase(std::remove_if(queue.begin(), queue.end(),
                             [](const std::string& l) { return l.compare(0, 6, "lskel ") == 0; }),
              queue.end());
  const int count = static_cast<int>(lines.size());
  for (int i = 0; i < count; ++i)
    netSession.queueSkeletonLine("lskel " + std::to_string(level) + " " + std::to_string(serial) + " " +
                                 std::to_string(i) + " " + std::to_string(count) + " " +
                                 lines[static_cast<std::size_t>(i)]);
}
