// A loopback TCP server that takes every connection and never answers, for the tests of what a client
// does with a server that has stopped talking: it counts the connections the client holds open.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform_testing {

class SilentListener {
 public:
  SilentListener() {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
        ::listen(listener_, 4096) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &length) == 0)
      port_ = ntohs(at.sin_port);
  }
  ~SilentListener() {
    for (const int c : open_) ::close(c);
    if (listener_ >= 0) ::close(listener_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  std::uint16_t port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // The connections the client holds open now: takes the new ones, drops what they sent, and lets go of
  // those the client closed.
  std::size_t held() {
    for (int c; (c = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
      open_.push_back(c);
      ++accepted_;
    }
    for (auto it = open_.begin(); it != open_.end();) {
      char bytes[4096];
      ssize_t n;
      while ((n = ::recv(*it, bytes, sizeof bytes, 0)) > 0) {
      }
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        ::close(*it);
        it = open_.erase(it);
      } else {
        ++it;
      }
    }
    return open_.size();
  }
  // Every connection taken so far, open or not.
  std::size_t accepted() const { return accepted_; }

 private:
  int listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  std::uint16_t port_ = 0;
  std::vector<int> open_;
  std::size_t accepted_ = 0;
};

}  // namespace platform_testing
