// The store's broker datagrams, both ways: what users send the broker and
// what the broker sends a store client. Input: records of a side byte (even:
// to the broker, odd: to the client), a 2-byte length and the datagram.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/store/broker.h"
#include "platform/store/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  store::BrokerOptions options;
  options.loss = options.duplicate = options.reorder = 0.1;
  store::Broker broker(options);
  store::ClientSettings client;
  client.userId = 1001;
  store::setClient(client);
  store::init();
  std::size_t at = 0;
  while (at + 3 <= size) {
    const bool toClient = data[at] & 1;
    const std::uint16_t port = static_cast<std::uint16_t>(1000 + (data[at] >> 1));
    const std::size_t n = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
    const std::string datagram(reinterpret_cast<const char*>(data + at + 3), n);
    if (toClient) {
      store::detail::handleBrokerDatagram(datagram);
    } else {
      broker.handleDatagram(port, datagram);
    }
    at += 3 + n;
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
