// A room with a fight shrine between two combat gates loaded from a chunk
// file as an editor test and stepped headless through the world update: a
// player's use shuts the gates, the shrine cracks through its three waves and
// breaks, the gates open and the peer is told once.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/world_update.h"
#include "game/net/net_session.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
class ShrineRoom : public zarn::testing::ChunkRoom {
 protected:
  void SetUp() override {
    std::string chunk = zarn::testing::oneCellChunk();
    chunk += R"({"cat": "o", "id": "COMBATGATE", "x": 48, "y": 272, "width": 2, "height": 6}, )";
    chunk += R"({"cat": "o", "id": "COMBATGATE", "x": 416, "y": 272, "width": 2, "height": 6}, )";
    chunk += R"({"cat": "o", "id": "FIGHTSHRINE", "x": 224, "y": 304, "width": 3, "height": 4}])";
    ASSERT_NO_FATAL_FAILURE(loadRoom("shrine.zrlv", chunk));
    for (sObj* o : room->objects[0]) {
      if (auto* s = dynamic_cast<FightShrine*>(o)) shrine = s;
      if (auto* g = dynamic_cast<CombatGate*>(o)) gates.push_back(g);
    }
    ASSERT_TRUE(shrine);
    ASSERT_EQ(shrine->room, room);
    ASSERT_EQ(gates.size(), 2u);
  }
  // The player here is this machine's: its use is the one told to the peer.
  sPlayer* addPlayer(float x, float y) {
    sPlayer* p = ChunkRoom::addPlayer(x, y);
    p->local = true;
    return p;
  }
  int gatesClosed() const {
    return static_cast<int>(
        std::count_if(gates.begin(), gates.end(), [](CombatGate* g) { return g->closed; }));
  }
  static int linesStarting(const std::string& word) {
    return static_cast<int>(std::count_if(netSession.outgoingLines.begin(), netSession.outgoingLines.end(),
                                          [&](const std::string& l) { return l.rfind(word, 0) == 0; }));
  }
  FightShrine* shrine = nullptr;
  std::vector<CombatGate*> gates;
};

TEST_F(ShrineRoom, AUseShutsTheGatesThreeWavesCrackTheShrineAndItsBreakOpensThem) {
  sPlayer* p = addPlayer(10, 3);
  frames(5);
  EXPECT_EQ(gatesClosed(), 0);
  EXPECT_FALSE(shrine->active);
  // The player walks up to the shrine and presses interact.
  p->setPosition(shrine->promptPoint());
  frames(1);
  p->interactPressed = true;
  frames(1);
  ASSERT_TRUE(shrine->active);
  EXPECT_EQ(gatesClosed(), 2);
  EXPECT_EQ(linesStarting("ama "), 1);
  // Nothing to fight: each wave follows the room's clearing by 500 ms.
  std::vector<int> waves;
  for (int i = 0; i < 240 && !shrine->used; ++i) {
    frames(1);
    if (waves.empty() || waves.back() != shrine->wavesLeft) waves.push_back(shrine->wavesLeft);
  }
  EXPECT_EQ(waves, (std::vector<int>{2, 1, 0}));
  EXPECT_TRUE(shrine->used);
  EXPECT_EQ(gatesClosed(), 0);
  EXPECT_EQ(linesStarting("fights "), 1);
  // The shrine's id and 1, as the peer reads them.
  const std::string fights = "fights " + std::to_string(shrine->machineId) + " 1";
  EXPECT_EQ(std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), fights), 1);
  frames(60);
  EXPECT_EQ(linesStarting("fights "), 1);
  EXPECT_EQ(gatesClosed(), 0);
}

// The end of each wave gives every player in the level a pickup of item 1
// at the shrine's prompt point, and the peer is told of each: with a second
// player of this machine, and with the peer's player as the partner.
class ShrineRoomPartner : public ShrineRoom, public ::testing::WithParamInterface<bool> {};

TEST_P(ShrineRoomPartner, EachEndedWaveGivesEveryPlayerAPickupAtTheShrine) {
  const bool partnerLocal = GetParam();
  sPlayer* p = addPlayer(10, 3);
  addPlayer(12, 3)->local = partnerLocal;
  frames(5);
  p->setPosition(shrine->promptPoint());
  frames(1);
  p->interactPressed = true;
  frames(1);
  ASSERT_TRUE(shrine->active);
  const auto ofItemOne = [] {
    return static_cast<int>(std::count_if(worldLists.pickups.begin(), worldLists.pickups.end(),
                                          [](const Pickup* k) { return k && k->itemId == 1; }));
  };
  const int before = ofItemOne();
  int waveEnds = 0;
  for (int i = 0, left = shrine->wavesLeft; i < 240 && !shrine->used; ++i) {
    frames(1);
    if (shrine->wavesLeft != left && !shrine->used) ++waveEnds;
    left = shrine->wavesLeft;
  }
  ASSERT_TRUE(shrine->used);
  ASSERT_GT(waveEnds, 0);
  EXPECT_EQ(ofItemOne() - before, 2 * waveEnds) << "one pickup a player at each wave's end";
  for (const Pickup* k : worldLists.pickups)
    if (k && k->itemId == 1) {
      EXPECT_NEAR(k->x(), shrine->promptPoint().x, 1.0f);
    }
  EXPECT_GE(linesStarting("ci "), 2 * waveEnds);
}

INSTANTIATE_TEST_SUITE_P(ShrineRoom, ShrineRoomPartner, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "LocalPartner" : "RemotePartner");
                         });

}  // namespace
