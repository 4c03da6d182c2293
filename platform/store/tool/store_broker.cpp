// The store's lobby broker as a program of its own, for tests that start
// several game processes: it serves on 127.0.0.1 until it is told to stop
// or the process that started it is gone.
//
//   zarn_store_broker [--port N] [--seed N] [--loss P] [--duplicate P] [--reorder P]
//
// It prints "BROKER PORT <port>" once it listens, and what it took in and
// sent out ("BROKER COUNTS ...") when it ends.
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/store/broker.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
  store::BrokerOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--port") {
      options.port = static_cast<std::uint16_t>(std::strtoul(value, nullptr, 10));
    } else if (name == "--seed") {
      options.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
    } else if (name == "--loss") {
      options.loss = std::strtod(value, nullptr);
    } else if (name == "--duplicate") {
      options.duplicate = std::strtod(value, nullptr);
    } else if (name == "--reorder") {
      options.reorder = std::strtod(value, nullptr);
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  store::Broker broker(options);
  std::string error;
  if (!broker.open(&error)) {
    std::fprintf(stderr, "the broker cannot listen: %s\n", error.c_str());
    return 1;
  }
  std::printf("BROKER PORT %u\n", static_cast<unsigned>(broker.port()));
  std::fflush(stdout);
  const pid_t parent = getppid();
  while (!stopRequested && getppid() == parent) broker.serve(100);
  const store::Broker::Counts c = broker.counts();
  std::printf("BROKER COUNTS in %llu out %llu bytes in %llu out %llu users %zu\n",
              static_cast<unsigned long long>(c.in), static_cast<unsigned long long>(c.out),
              static_cast<unsigned long long>(c.bytesIn), static_cast<unsigned long long>(c.bytesOut),
              broker.users());
  std::fflush(stdout);
  return 0;
}
