#include "platform/store/broker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/broker_peer.h"
#include "platform/store/broker_wire.h"
#include "platform/store/store.h"

namespace {

using store::BrokerPeer;
using store::wire::field;

// A broker on its own thread whose clock the test steps.
class BrokerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(broker.open(&error)) << error;
    broker.start();
  }
  void TearDown() override {
    store::setClient(std::nullopt);
    broker.stop();
  }
  store::BrokerOptions options() {
    store::BrokerOptions o;
    o.expiryMs = kExpiry;
    o.clock = [this] { return clock.load(); };
    return o;
  }
  // A user that counts: its hello, then something said after it.
  static std::string join(BrokerPeer& peer, std::uint64_t id, const std::string& name) {
    const std::string answer = peer.hello(id, name);
    peer.send("alive");
    return answer;
  }

  static constexpr std::int64_t kExpiry = 30000;
  std::atomic<std::int64_t> clock{1000};
  store::Broker broker{options()};
};

TEST_F(BrokerTest, AKilledUsersIdJoinsAgainOnceItsSilenceExpires) {
  auto killed = std::make_unique<BrokerPeer>(broker.port());
  ASSERT_EQ(join(*killed, 5, "Ann"), "welcome");
  BrokerPeer talking(broker.port());
  ASSERT_EQ(join(talking, 6, "Bo"), "welcome");
  killed.reset();  // gone without "bye"

  BrokerPeer restarted(broker.port());
  EXPECT_EQ(restarted.hello(5, "Ann"), "refused\nuser taken");
  clock += kExpiry - 1;
  talking.send("alive");
  EXPECT_EQ(restarted.hello(5, "Ann"), "refused\nuser taken");
  clock += 1;
  EXPECT_EQ(restarted.hello(5, "Ann"), "welcome");
  // The one that kept talking kept its place.
  BrokerPeer impostor(broker.port());
  EXPECT_EQ(impostor.hello(6, "Bo"), "refused\nuser taken");
  // A hello of the same id from the same address takes its own place again.
  EXPECT_EQ(restarted.hello(5, "Ann B"), "welcome");
  EXPECT_EQ(broker.users(), 2u);

  // A user forgotten while it was silent learns it when it speaks again.
  clock += kExpiry;
  talking.send("alive");
  EXPECT_EQ(talking.waitForOp("expired"), "expired");
  EXPECT_EQ(join(talking, 6, "Bo"), "welcome");
}

TEST_F(BrokerTest, AKilledGamesIdJoinsAgainFromItsStoreClient) {
  store::ClientSettings client;
  client.userId = 1001;
  client.personaName = "Zo";
  client.brokerPort = broker.port();
  {
    BrokerPeer killed(broker.port());
    ASSERT_EQ(join(killed, 1001, "Zo"), "welcome");
  }
  store::setClient(client);
  ASSERT_TRUE(store::init());
  EXPECT_FALSE(store::brokerConnected());
  EXPECT_EQ(store::brokerError(), "the broker refused the user: user taken");
  clock += kExpiry;
  store::setClient(client);
  ASSERT_TRUE(store::init());
  EXPECT_TRUE(store::brokerConnected()) << store::brokerError();
}

TEST_F(BrokerTest, EveryReaderGetsTheWholeRosterOfAFullBroker) {
  // Names as long as the broker keeps them, each its own.
  const auto nameOf = [](std::uint64_t id) {
    const std::string tail = std::to_string(10000 + id);
    return std::string(255 - tail.size(), 'n') + tail;
  };
  std::vector<std::unique_ptr<BrokerPeer>> peers;
  for (std::uint64_t id = 1; id < store::kMaxBrokerUsers; ++id) {
    peers.push_back(std::make_unique<BrokerPeer>(broker.port()));
    ASSERT_EQ(join(*peers.back(), id, nameOf(id)), "welcome") << id;
  }
  // The last place goes to a store client, which then reads the roster.
  store::ClientSettings client;
  client.userId = 1001;
  client.personaName = "Zo";
  client.brokerPort = broker.port();
  store::setClient(client);
  ASSERT_TRUE(store::init());
  ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (store::friendCount() < static_cast<int>(peers.size()) && std::chrono::steady_clock::now() < until) {
    store::detail::waitForBroker(100);
    store::runCallbacks();
  }
  ASSERT_EQ(store::friendCount(), static_cast<int>(peers.size()));
  for (std::uint64_t id = 1; id < store::kMaxBrokerUsers; ++id)
    EXPECT_EQ(store::friendPersonaName(id), nameOf(id)) << id;

  // Every part a peer read was whole.
  BrokerPeer& first = *peers.front();
  first.waitFor([](const std::string&) { return false; }, 200);
  int parts = 0;
  for (const std::string& d : first.seen) {
    if (field(d, 0) != "roster") continue;
    ++parts;
    EXPECT_LE(d.size(), store::kMaxBrokerDatagram);
  }
  EXPECT_GT(parts, 1);

  // Full, a user that only said hello gives way to a new one; when all
  // count, nobody more comes in.
  store::setClient(std::nullopt);  // says "bye": one place free
  BrokerPeer quiet(broker.port()), next(broker.port()), more(broker.port());
  EXPECT_EQ(quiet.hello(5000, "quiet"), "welcome");
  EXPECT_EQ(next.hello(5001, "next"), "welcome");
  EXPECT_EQ(broker.users(), store::kMaxBrokerUsers);
  quiet.send("alive");
  EXPECT_EQ(quiet.waitForOp("expired"), "expired");
  next.send("alive");
  EXPECT_EQ(more.hello(5002, "more"), "refused\nbroker full");
}

TEST_F(BrokerTest, ALobbyStateNeverGrowsPastWhatAReaderTakesWhole) {
  BrokerPeer owner(broker.port()), reader(broker.port());
  ASSERT_EQ(join(owner, 5, "Ann"), "welcome");
  ASSERT_EQ(join(reader, 6, "Bo"), "welcome");
  owner.send("create\n1\n2\n2");
  std::uint64_t lobby = 0;
  ASSERT_TRUE(store::wire::number(field(owner.waitForOp("created"), 3), lobby));
  for (int i = 0; i < 20; ++i)
    owner.send("data\n" + std::to_string(lobby) + "\nkey" + std::to_string(i) + "\n" + std::string(255, 'v'));
  owner.send("data\n" + std::to_string(lobby) + "\nlast\nx");
  reader.send("list\n2");
  const std::string state = reader.waitForOp("state");
  EXPECT_LE(state.size(), store::kMaxBrokerDatagram);
  EXPECT_NE(state.find("\nkey0\t"), std::string::npos);
  EXPECT_NE(state.find("\nlast\tx"), std::string::npos);
  EXPECT_EQ(state.find("\nkey19\t"), std::string::npos);
}

}  // namespace
