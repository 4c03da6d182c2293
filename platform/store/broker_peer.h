// Another user at the broker, for tests that have only one store client in
// their process: it speaks the broker's datagrams directly; and the tests'
// way of waiting on that store client.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/broker.h"
#include "platform/store/broker_wire.h"
#include "platform/store/store.h"

namespace store {

// Delivers the broker's answers to this process's store client until `done`
// holds, within a bound generous for a loaded machine.
inline bool deliverUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  runCallbacks();
  while (!done()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    // Not longer at once: the client's keep-alives go out from runCallbacks.
    detail::waitForBroker(static_cast<int>(std::min<long long>(left, 100)));
    runCallbacks();
  }
  return true;
}

// Opens `broker` on the port its options name, one a socket of the test's
// held until lately: anything on the machine may bind a freed port before
// the broker does, so the broker tries again until the port is free, within
// a bound generous for a loaded machine.
inline bool openWhenFree(Broker& broker, std::string* error) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!broker.open(error)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class BrokerPeer {
 public:
  explicit BrokerPeer(std::uint16_t port) {
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(port);
    ::connect(socket_, reinterpret_cast<sockaddr*>(&at), sizeof at);
  }
  ~BrokerPeer() {
    if (socket_ >= 0) ::close(socket_);
  }
  BrokerPeer(const BrokerPeer&) = delete;
  BrokerPeer& operator=(const BrokerPeer&) = delete;

  void send(const std::string& datagram) { ::send(socket_, datagram.data(), datagram.size(), 0); }
  // Registers as `user`, answering the broker's challenge; the broker's
  // answer ("welcome" or "refused ...").
  std::string hello(std::uint64_t user, const std::string& name, std::uint32_t appId = 1) {
    const std::string hello = wire::join({"hello", std::to_string(user), name, std::to_string(appId)});
    send(hello);
    const auto answered = [](const std::string& d) {
      const std::string op = wire::field(d, 0);
      return op == "welcome" || op == "refused" || op == "challenge";
    };
    const std::string first = waitFor(answered);
    if (wire::field(first, 0) != "challenge") return first;
    send(hello + "\n" + wire::field(first, 1));
    return waitFor(answered);
  }
  // Reads until a datagram satisfies `match` (kept in `seen` with the
  // others), or "" after `timeoutMs`: a bound only a fault reaches, so that
  // a loaded machine does not matter.
  std::string waitFor(const std::function<bool(const std::string&)>& match, int timeoutMs = kWaitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
              .count();
      if (left <= 0) return {};
      pollfd p{socket_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) return {};
      char buffer[4096];
      const ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
      if (got < 0) continue;
      std::string d(buffer, static_cast<std::size_t>(got));
      seen.push_back(d);
      if (match(d)) return d;
    }
  }
  std::string waitForOp(const std::string& op, int timeoutMs = kWaitMs) {
    return waitFor([&](const std::string& d) { return wire::field(d, 0) == op; }, timeoutMs);
  }
  // What has arrived by now, without waiting (kept in `seen` too).
  std::vector<std::string> drain() {
    std::vector<std::string> got;
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n < 0) break;
      got.emplace_back(buffer, static_cast<std::size_t>(n));
      seen.push_back(got.back());
    }
    return got;
  }
  // The socket, for a wait on several peers at once.
  int fd() const { return socket_; }
  static constexpr int kWaitMs = 30000;
  std::vector<std::string> seen;

 private:
  int socket_ = -1;
};

}  // namespace store
