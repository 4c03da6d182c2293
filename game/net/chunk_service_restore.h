// The chunk service's state as a test found it, put back when the guard
// ends: the exchange's state, token and chunks, the online setting, the
// settings applied, the exchange's limit and wait step, and the transfer
// group. The group a test found is held aside for the test (which sets its
// own) and put back in place of the test's when the guard ends.
#pragma once
#include <memory>

#include "game/net/chunk_service.h"
#include "game/net/net_session_restore.h"

namespace net_testing {

class ChunkServiceRestore {
 public:
  ChunkServiceRestore() : heldTransport_(std::move(chunkService.chunkTransport)) {}
  ~ChunkServiceRestore() { chunkService.chunkTransport = std::move(heldTransport_); }
  ChunkServiceRestore(const ChunkServiceRestore&) = delete;
  ChunkServiceRestore& operator=(const ChunkServiceRestore&) = delete;

 private:
  std::unique_ptr<ChunkTransferGroup> heldTransport_;
  RestoreAtEnd<chunkService.serviceBusy, chunkService.serviceState, chunkService.serviceToken,
               chunkService.serviceChunks, chunkServiceSetup.onlineChunkMode,
               chunkServiceSetup.chunkQueryEndpoint, chunkServiceSetup.chunkPlaythroughEndpoint,
               chunkServiceSetup.chunkServiceCredential, chunkServiceSetup.chunkExchangeLimitMs,
               serviceWaitStep>
      kept_;
};

}  // namespace net_testing
