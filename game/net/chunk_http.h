// The chunk service's transfer group over HTTP: one multi handle carries the
// request and every download, in parallel. The query blocks the main thread
// until they all end, so every transfer is bounded in time and size, and
// only http and https addresses are fetched. No proxy is set on a transfer.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include "game/net/chunk_service.h"

// The bounds of every transfer, in one table. Each whole transfer
// (connection included) has its own time limit: a query's or report's
// reply is a short text, so its limit is short, while a download may be a
// chunk of up to 8 MiB, which a slow line needs far longer for.
struct ChunkHttpLimits {
  long connectMs = 2000;                         // to reach the server
  long requestMs = 4000;                         // a query or a report, its reply included
  long downloadMs = 60000;                       // one download of a manifest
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
