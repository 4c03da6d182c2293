// The chunk service's transfer group over HTTP: one multi handle carries the
// request and every download, in parallel. The query blocks the main thread
// until they all end, so every transfer is bounded in time and size, and
// only http and https addresses are fetched. No proxy is set on a transfer.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include "game/net/chunk_service.h"

struct ChunkHttpLimits {
  long connectMs = 2000;                         // to reach the server
  long transferMs = 4000;                        // the whole transfer, connection included
  std::size_t maxBytes = kMaxServiceChunkBytes;  // of one reply or one download
  // Of all the transfers that run together, between two idle moments of the group.
  std::size_t maxGroupBytes = std::size_t(64) << 20;
};

std::unique_ptr<ChunkTransferGroup> makeHttpChunkTransport(ChunkHttpLimits limits = {});
// Initialises the HTTP library with all its features, once per process;
// whether it is ready.
bool initHttpLibrary();
// Whether the address is one the transport fetches: http or https.
bool isFetchableAddress(std::string_view address);
