// The chunk service's transport over HTTP. The query blocks the main thread
// until it and its downloads end, so every transfer is bounded in time and
// size, and only http and https addresses are fetched.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include "game/net/chunk_service.h"

struct ChunkHttpLimits {
  long connectMs = 2000;           // to reach the server
  long transferMs = 4000;          // the whole transfer, connection included
  std::size_t maxBytes = 8 << 20;  // of one reply or one download
};

std::unique_ptr<ChunkTransport> makeHttpChunkTransport(ChunkHttpLimits limits = {});
// Initialises the HTTP library with all its features, once per process;
// whether it is ready.
bool initHttpLibrary();
// Whether the address is one the transport fetches: http or https.
bool isFetchableAddress(std::string_view address);
