// The store's broker datagrams, both ways: what users send the broker and
// what the broker sends a store client, on a clock the input moves. Input:
// records of a kind byte, a 2-byte sender port, a 2-byte length and (but
// for a clock step) the datagram. The kind's low two bits: 0 to the broker,
// 1 to the client, 2 a hello to the broker with the challenge it would have
// sent its address, 3 a clock step of 16 ms times the length. The port has
// room for more senders than a full broker holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/store/broker.h"
#include "platform/store/broker_wire.h"
#include "platform/store/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int64_t now = 1000;
  store::BrokerOptions options;
  options.loss = options.duplicate = options.reorder = 0.1;
  options.clock = [&now] { return now; };
  store::Broker broker(options);
  store::ClientSettings client;
  client.userId = 1001;
  store::setClient(client);
  store::init();
  // Taken at once: a client reads lobbies, rosters and packets only from a
  // broker that took it, and the input may still have it forgotten or refused.
  store::detail::handleBrokerDatagram("welcome");
  std::size_t at = 0;
  while (at + 5 <= size) {
    const int kind = data[at] & 3;
    // Every sender port from 1000 up, none wrapped past 65535 to below 1000.
    const std::uint16_t port =
        static_cast<std::uint16_t>(1000 + (data[at + 1] | (data[at + 2] << 8)) % (65536 - 1000));
    const std::size_t length = data[at + 3] | (data[at + 4] << 8);
    at += 5;
    if (kind == 3) {
      now += static_cast<std::int64_t>(length) * 16;
      continue;
    }
    const std::size_t n = std::min(length, size - at);
    std::string datagram(reinterpret_cast<const char*>(data + at), n);
    at += n;
    if (kind == 1) {
      store::detail::handleBrokerDatagram(datagram);
      continue;
    }
    if (kind == 2) {
      std::uint64_t id = 0;
      store::wire::number(store::wire::field(datagram, 1), id);
      datagram += "\n" + broker.challengeFor(port, id);
    }
    broker.handleDatagram(port, datagram);
  }
  store::runCallbacks();
  std::uint32_t length = 0;
  char buffer[1200];
  while (store::readP2PPacket(buffer, sizeof buffer, &length, nullptr, 0)) {
    if (length > sizeof buffer) __builtin_trap();
  }
  store::setClient(std::nullopt);
  return 0;
}
