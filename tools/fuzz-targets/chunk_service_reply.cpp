// The game's reader of the chunk service's reply over any bytes. The input
// is a small program, so that a few bytes can make a reply as deep and as
// long as a hostile service sends: a byte 0x01, a count byte n, a length
// byte k and k bytes stand for those k bytes written n * 1024 times; every
// other byte stands for itself. The reply is cut at the client's reply cap
// plus one byte, so that the cap itself is met too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/net/chunk_service.h"

namespace {

std::string expand(const std::uint8_t* data, std::size_t size) {
  std::string out;
  const std::size_t cap = kMaxServiceReplyBytes + 1;
  for (std::size_t i = 0; i < size && out.size() < cap; ++i) {
    if (data[i] != 0x01 || i + 2 >= size) {
      out.push_back(static_cast<char>(data[i]));
      continue;
    }
    const std::size_t times = std::size_t(data[i + 1]) * 1024;
    const std::size_t length = std::min<std::size_t>(data[i + 2], size - i - 3);
    const std::string piece(reinterpret_cast<const char*>(data + i + 3), length);
    for (std::size_t t = 0; t < times && !piece.empty() && out.size() < cap; ++t) out += piece;
    i += 2 + length;
  }
  if (out.size() > cap) out.resize(cap);
  return out;
}

// Answers the query with the fuzzer's reply and every download with a few
// bytes, at once.
class FuzzService : public ChunkTransport {
 public:
  bool post(const std::string&, const std::vector<std::string>&, const std::string&,
            std::string& reply) override {
    reply = std::move(nextReply);
    return true;
  }
  bool get(const std::string&, std::string& data) override {
    data = "chunk";
    return true;
  }
  std::string nextReply;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzService* service = [] {
    auto s = std::make_unique<FuzzService>();
    FuzzService* raw = s.get();
    chunkService.chunkTransport = std::move(s);
    applyChunkServiceSettings(ChunkServiceSettings{});
    return raw;
  }();
  service->nextReply = expand(data, size);
  chunkService.serviceBusy = chunkService.serviceState = 0;
  sendChunkQuery(2, "{}");
  // The query may end in the call or over the following frames.
  for (int frame = 0; frame < 16 && (chunkService.serviceState == 1 || chunkService.serviceState == 2);
       ++frame)
    pollService();
  if (chunkService.serviceState != 4 && chunkService.serviceState != 5) std::abort();
  if (chunkService.serviceChunks.size() > kMaxServiceChunks) std::abort();
  if (takeServiceToken().size() > kMaxServiceTokenBytes) std::abort();
  chunkService.serviceChunks.clear();
  return 0;
}
