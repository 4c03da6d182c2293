// A hostile peer's boss state lines reaching the client's bosses: whatever
// the numbers say, the boss's position, turn and offsets stay finite and
// inside the world, and no number is read with undefined behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/bosses/lotus_plants.h"
#include "game/bosses/penguin_boss.h"
#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/tall_bro.h"
#include "game/enemies/turret.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_test_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_field_screen.h"
#include "game/net/net_session.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"

namespace {

class BossSyncLines : public enemy_testing::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    netSession.role = 2;  // the client: the host's state lines move its bosses
    bindNetWorld();
    room = new Room();
    roomGrid.own({0, 0, 1, 1, room});
  }
  void TearDown() override {
    unbindNetWorld();
    netSession.incomingLines.clear();
    netSession.outgoingLines.clear();
    roomGrid.clear();
    EnemyWorld::TearDown();
  }
  // Through the dispatcher, as every received line goes.
  static void receive(const std::string& line) {
    netSession.incomingLines.push_back(line);
    handleNetCommands();
  }
  // Straight to the state line's own handler, as the dispatcher hands it the
  // line after its word: what the unit's reader alone makes of the fields.
  static void handOver(const std::string& line) {
    NetCommandLine read(line);
    ASSERT_STREQ(read.word(), "pse");
    netCommandHandlers[static_cast<std::size_t>(netCommandIndex("pse"))](read);
  }
  // The host's line with the field at `index` (from 0, after the unit id)
  // replaced by `text`, or cut before it when `cut` is set.
  static std::string hostile(const std::string& line, std::size_t index, const std::string& text, bool cut) {
    std::vector<std::string> words;
    for (std::size_t at = 0;;) {
      const std::size_t end = line.find(' ', at);
      words.push_back(line.substr(at, end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    const std::size_t place = index + 2;  // past the word and the unit id
    if (cut) words.resize(place);
    if (!cut && place < words.size()) words[place] = text;
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
  }
  // A value a body, a drawing or the world can take.
  static bool sane(float v) { return std::isfinite(v) && std::fabs(v) <= kNetPositionLimit; }
  // The peer's copy of the host's unit, set up in the peer's room under the
  // host's number.
  template <class U>
  U* peerOf(const sUnit& host, U* peer) {
    peer->setup();
    peer->unitNumber = host.unitNumber;
    zarn::testing::ownAll(room->units, peer);
    return peer;
  }
  // The unit's trail, place and turn, each a value the world can take.
  static void expectSaneTrailPlaceAndTurn(const sUnit& unit) {
    for (const auto& sample : unit.trail) {
      EXPECT_TRUE(sane(sample.x));
      EXPECT_TRUE(sane(sample.y));
    }
    EXPECT_TRUE(sane(unit.x()));
    EXPECT_TRUE(sane(unit.y()));
    EXPECT_TRUE(sane(unit.angle));
  }
  Room* room = nullptr;
  zarn::testing::NetBindingRestore binding_;
  platform_testing::Restore<int> role_{netSession.role};
};

struct HostileField {
  std::size_t index;  // the field after the unit id
  const char* text;
  bool cut = false;  // the line ends before the field
};

// The numbers a peer can write where the host writes a position, a turn, an
// offset or a count.
// `reals` and `integers` are the places of the fields read as each; the
// line is also cut before each field up to `fields`.
std::vector<HostileField> hostileFields(const std::vector<std::size_t>& reals,
                                        const std::vector<std::size_t>& integers, std::size_t fields) {
  std::vector<HostileField> rows;
  for (const std::size_t i : reals)
    for (const char* text :
         {"nan", "-nan", "inf", "-inf", "infinity", "1e999", "-1e999", "1e300", "-1e300", ""})
      rows.push_back({i, text});
  for (const std::size_t i : integers)
    for (const char* text :
         {"99999999999999999999", "-99999999999999999999", "3000000000", "-3000000000", ""})
      rows.push_back({i, text});
  for (std::size_t i = 0; i < fields; ++i) rows.push_back({i, "", true});
  return rows;
}

TEST_F(BossSyncLines, AHostileTurretLineLeavesItsPlaceTurnAndHeadFinite) {
  auto* host = keep(new LotusTurret(18, 20, 10, 6, 6, {0.1, 2}));
  host->setup();
  host->headOffset.Set(3, 4);
  host->angle = 45;
  const std::string line = host->writeSync();
  auto* peer = peerOf(*host, new LotusTurret(18, 20, 10, 6, 6, {0.1, 2}));
  // The fields: x y facing animation turn flag second headX headY ...
  for (const HostileField& row : hostileFields({0, 1, 4, 7, 8}, {2, 3, 5, 12}, 13)) {
    const std::string bad = hostile(line, row.index, row.text, row.cut);
    for (const bool dispatched : {true, false}) {
      SCOPED_TRACE(bad + (dispatched ? " (dispatched)" : " (handed over)"));
      handOver(line);
      dispatched ? receive(bad) : handOver(bad);
      expectSaneTrailPlaceAndTurn(*peer);
      EXPECT_TRUE(sane(peer->headOffset.x));
      EXPECT_TRUE(sane(peer->headOffset.y));
    }
  }
}

TEST_F(BossSyncLines, AHostilePenguinLineLeavesItsTurnAndIceFinite) {
  auto* host = keep(new PenguinBoss(149, 15, 5, 5, 5, {}));
  host->setup();
  host->angle = 90;
  host->syncEvent = 1;  // the ice rises where the six numbers say
  const int values[6] = {14, 2, 8, 10, 22, 10};
  std::copy(std::begin(values), std::end(values), host->syncValues);
  const std::string line = host->writeSync();
  auto* peer = peerOf(*host, new PenguinBoss(149, 15, 5, 5, 5, {}));
  // The fields: x y facing animation turn event and the six numbers.
  for (const HostileField& row : hostileFields({0, 1, 4}, {2, 3, 5, 6, 7, 11}, 12)) {
    const std::string bad = hostile(line, row.index, row.text, row.cut);
    for (const bool dispatched : {true, false}) {
      SCOPED_TRACE(bad + (dispatched ? " (dispatched)" : " (handed over)"));
      dispatched ? receive(bad) : handOver(bad);
      for (const auto& sample : peer->trail) {
        EXPECT_TRUE(sane(sample.x));
        EXPECT_TRUE(sane(sample.y));
      }
      EXPECT_TRUE(std::isfinite(peer->angle));
      for (const auto& block : peer->iceBlocks) {
        EXPECT_TRUE(std::isfinite(block->spawnX));
        EXPECT_TRUE(std::isfinite(block->spawnY));
      }
    }
  }
}

// The units that read their line's words whole: a turret (the common unit
// line) and the tall brother (its legs' tracks).
TEST_F(BossSyncLines, AHostileUnitLineLeavesItsPlaceAndTurnFinite) {
  const struct {
    const char* name;
    std::function<sUnit*()> make;
    std::vector<std::size_t> reals, integers;
    std::size_t fields;
  } units[] = {
      {"turret", [] { return new Turret(10, 10, 4, 4, 0.1f, false, 0); }, {0, 1, 5}, {2, 4, 6}, 8},
      {"tall brother", [] { return new TallBro(10, 5, 30, 50, false); }, {0, 1, 13}, {3, 4, 14, 16, 18}, 22},
  };
  for (const auto& u : units) {
    SCOPED_TRACE(u.name);
    sUnit* host = keep(u.make());
    host->setup();
    host->angle = 45;
    const std::string line = host->writeSync();
    sUnit* peer = peerOf(*host, u.make());
    for (const HostileField& row : hostileFields(u.reals, u.integers, u.fields)) {
      const std::string bad = hostile(line, row.index, row.text, row.cut);
      SCOPED_TRACE(bad);
      handOver(line);
      handOver(bad);
      expectSaneTrailPlaceAndTurn(*peer);
    }
  }
}

// A count past the int's range is read at the int's limit, keeping the sign
// the host wrote, on both roads.
TEST_F(BossSyncLines, ACountPastTheIntsRangeStopsAtTheLimit) {
  auto* host = keep(new LotusTurret(18, 20, 10, 6, 6, {0.1, 2}));
  host->setup();
  const std::string line = host->writeSync();
  auto* peer = peerOf(*host, new LotusTurret(18, 20, 10, 6, 6, {0.1, 2}));
  receive(hostile(line, 3, "3000000000", false));
  EXPECT_EQ(peer->animationIndex, INT_MAX);
  receive(hostile(line, 3, "-3000000000", false));
  EXPECT_EQ(peer->animationIndex, INT_MIN);
  handOver(hostile(line, 3, "99999999999999999999", false));
  EXPECT_EQ(peer->animationIndex, INT_MAX);
}

}  // namespace
