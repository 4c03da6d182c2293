// The chunk service's settings file over any bytes: whatever it holds, the
// address taken is one the transport fetches and the credential one that a
// header line can carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/net/chunk_http.h"
#include "game/net/chunk_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ChunkServiceSettings s =
      parseChunkServiceSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!isFetchableAddress(s.base) || s.base.size() > 2048) std::abort();
  if (s.credential.empty() || s.credential.size() > 256) std::abort();
  for (const char c : s.base + s.credential)
    if (c < 0x20 || c > 0x7e) std::abort();
  return 0;
}
