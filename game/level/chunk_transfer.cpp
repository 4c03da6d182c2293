#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "game/core/log.h"
#include "game/level/chunk_exchange.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"
#include "platform/win32/crt.h"
#include "platform/win32/files.h"

namespace {
// Through the outbox, so that the pump shows the network error page here
// too while it sends the line.
void fail(const std::string& line) {
  logLine(line);
  netPump.requests.levelOutbox.push_back("neterror 0");
}

int segmentCount(int size) { return (size - 1) / kChunkSegmentBytes + 1; }

ChunkReceive* findReceive(int index) {
  for (ChunkReceive& r : chunkSync.receives)
    if (r.index == index) return &r;
  return nullptr;
}

void checkChunkComplete(int index) {
  ChunkReceive* r = findReceive(index);
  if (!r || r->complete) return;
  if (std::find(r->segments.begin(), r->segments.end(), false) != r->segments.end()) return;
  r->complete = true;
  netSession.queueMessage(crt::format("lcomplete %d", index));
  ++chunkSync.filesReceived;
  // The buffer's extra zero byte is no part of the file.
  if (index >= 0 && static_cast<std::size_t>(index) < levelPlan.runPieces.size())
    levelPlan.runPieces[static_cast<std::size_t>(index)].chunkData.assign(r->buffer.begin(),
                                                                          r->buffer.begin() + r->size);
  else
    fail(crt::format("FILESYNCERROR: bad index ID %d", index));
  if (chunkSync.filesReceived >= chunkSync.filesExpected) netSession.queueMessage("lsyncdone");
}
}  // namespace

bool isSafeChunkName(std::string_view name) {
  // No catalogue name holds a control character; one from a peer would
  // also break the log lines that name the chunk.
  if (name.empty() || std::any_of(name.begin(), name.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return false;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::uint8_t> gzipBuffer(const std::uint8_t* bytes, std::size_t size) {
  std::vector<std::uint8_t> out;
  z_stream stream{};
  int res = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  levelAssert(res == Z_OK, "res == Z_OK");
  if (res != Z_OK) return out;
  stream.next_in = const_cast<Bytef*>(bytes);
  stream.avail_in = static_cast<uInt>(size);
  constexpr std::size_t kStep = 131072;
  int deflateRes = Z_OK;
  do {
    const std::size_t used = out.size();
    out.resize(used + kStep);
    stream.next_out = out.data() + used;
    stream.avail_out = static_cast<uInt>(kStep);
    deflateRes = deflate(&stream, Z_FINISH);
    out.resize(used + kStep - stream.avail_out);
    if (deflateRes == Z_STREAM_ERROR || deflateRes == Z_BUF_ERROR) break;
  } while (deflateRes != Z_STREAM_END);
  levelAssert(deflateRes == Z_STREAM_END, "deflate_res == Z_STREAM_END");
  deflateEnd(&stream);
  if (deflateRes != Z_STREAM_END) out.clear();
  return out;
}

void ChunkSync::addEntry(const std::string& name) {
  ChunkFileEntry entry;
  entry.fileName = name;
  entry.index = chunkSync.nextIndex++;
  if (name == "webfile") {
    // A downloaded chunk lives only in the host's run piece: never a file here.
    entry.needed = true;
  } else if (name != "notDynamic" && name != "nd") {
    // The host names the file: only a relative name inside the game's
    // folder is looked up; another stops the sync, its entry keeps the
    // indices of the rest in step.
    if (isSafeChunkName(name))
      entry.needed = !win32::fileExists(name);
    else
      fail(crt::format("FILESYNCERROR: bad chunk name %s", name.c_str()));
  }
  chunkSync.files.push_back(std::move(entry));
}

void ChunkSync::markNeeded(const std::string& name) {
  for (ChunkFileEntry& entry : chunkSync.files)
    if (entry.fileName == name) entry.needed = true;
}

namespace {
// Queues the head and the segments of one compressed file.
void sendPackedChunk(const std::string& name, int index, std::string_view packed) {
  if (packed.empty()) {
    fail("FILESYNCERROR: outbuf size is zero");
    return;
  }
  // The peer reads four-digit segment numbers: a larger file cannot travel.
  if (packed.size() > static_cast<std::size_t>(kMaxChunkTransferBytes)) {
    fail(crt::format("FILESYNCERROR: file %s too large to send", name.c_str()));
    return;
  }
  const int size = static_cast<int>(packed.size());
  const int count = segmentCount(size);
  // The segments wait in the outbox until the peer acknowledged those before
  // them; a peer that keeps asking for files cannot make that list grow
  // past what it would take in for a run.
  auto& outbox = netPump.requests.levelBulkOutbox;
  if (outbox.size() + static_cast<std::size_t>(count) >
      static_cast<std::size_t>(kMaxChunkReceiveBytes / kChunkSegmentBytes)) {
    fail(crt::format("FILESYNCERROR: file %s cannot be sent while %d segments wait", name.c_str(),
                     static_cast<int>(outbox.size())));
    return;
  }
  netSession.queueMessage(crt::format("lhead %d %d %s", index, size, name.c_str()));
  for (int i = 0; i < count; ++i) {
    const std::size_t from = static_cast<std::size_t>(i) * kChunkSegmentBytes;
    const std::size_t n = std::min<std::size_t>(kChunkSegmentBytes, packed.size() - from);
    std::string message = crt::format("lchunk %04d %04d ", index, i);
    message.append(packed.substr(from, n));
    outbox.push_back(std::move(message));
  }
}
}  // namespace

void ChunkSync::sendFile(const std::string& name, int index) {
  if (name == "webfile") {
    // A downloaded chunk is no file: its piece holds the service's bytes,
    // already compressed, and they travel unchanged.
    const bool held = index >= 0 && static_cast<std::size_t>(index) < levelPlan.runPieces.size() &&
                      levelPlan.runPieces[static_cast<std::size_t>(index)].web;
    if (!held) {
      fail(crt::format("FILESYNCERROR: no downloaded chunk for index ID %d", index));
      return;
    }
    sendPackedChunk(name, index, levelPlan.runPieces[static_cast<std::size_t>(index)].chunkData);
    return;
  }
  if (!win32::fileExists(name)) {
    fail(crt::format("FILESYNCERROR: file %s does not exist on host", name.c_str()));
    return;
  }
  std::vector<std::uint8_t> file;
  std::vector<std::uint8_t> packed;
  if (win32::readFile(name, file)) packed = gzipBuffer(file.data(), file.size());
  sendPackedChunk(name, index, std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
}

void ChunkSync::advance(bool isClient) {
  if (!isClient) {
    for (const ChunkFileEntry& entry : chunkSync.files)
      if (entry.needed) ChunkSync::sendFile(entry.fileName, entry.index);
    return;
  }
  chunkSync.filesExpected = chunkSync.filesReceived = 0;
  const bool anyNeeded = std::any_of(chunkSync.files.begin(), chunkSync.files.end(),
                                     [](const ChunkFileEntry& e) { return e.needed; });
  if (!anyNeeded) {
    netSession.queueMessage("lsyncdone");
    return;
  }
  std::string message = "lml ";
  std::size_t length = 4;
  int messages = 0;
  for (const ChunkFileEntry& entry : chunkSync.files) {
    if (!entry.needed) continue;
    ++chunkSync.filesExpected;
    if (entry.fileName.size() + length > 1000) {
      netSession.queueMessage(message);
      ++messages;
      message = "lml ";
      length = 4;
    }
    message += entry.fileName + " ";
    length += entry.fileName.size() + 1;
  }
  netSession.queueMessage(message);
  ++messages;
  netSession.queueMessage(crt::format("lmlc %d", messages));
}

void ChunkSync::beginReceive(const std::string& name, int index, int size) {
  // The head comes from the peer: an index that names no run piece, a size
  // the four-digit fields cannot carry, or a name that leaves the game's
  // folder, is refused before anything is allocated.
  if (!isSafeChunkName(name)) {
    fail(crt::format("FILESYNCERROR: bad chunk name %s", name.c_str()));
    return;
  }
  if (index < 0 || index > kMaxChunkIndex || static_cast<std::size_t>(index) >= levelPlan.runPieces.size()) {
    fail(crt::format("FILESYNCERROR: bad index ID %d for chunk %s", index, name.c_str()));
    return;
  }
  if (size <= 0) {
    fail(crt::format("FILESYNCERROR: bad chunk size %d for chunk %s", size, name.c_str()));
    return;
  }
  // No chunk the host can hold is larger than a download may be.
  if (size > kMaxChunkTransferBytes) {
    fail(crt::format("FILESYNCERROR: chunk %s of %d bytes is past the download cap of %d bytes", name.c_str(),
                     size, kMaxChunkTransferBytes));
    return;
  }
  if (findReceive(index)) return;
  // Each head claims its buffer at once: all of them together stay within
  // the run's budget, whatever sizes the peer announces.
  std::int64_t claimed = size;
  for (const ChunkReceive& other : chunkSync.receives) claimed += other.size;
  if (claimed > kMaxChunkReceiveBytes) {
    fail(crt::format("FILESYNCERROR: chunk %s of %d bytes is past the run's transfer budget", name.c_str(),
                     size));
    return;
  }
  ChunkReceive r;
  r.index = index;
  r.size = size;
  r.buffer.assign(static_cast<std::size_t>(size) + 1, 0);
  r.segments.assign(static_cast<std::size_t>(segmentCount(size)), false);
  chunkSync.receives.push_back(std::move(r));
  std::vector<PendingSegment> waiting;
  std::erase_if(chunkSync.pendingSegments, [&](PendingSegment& p) {
    if (p.index != index) return false;
    waiting.push_back(std::move(p));
    return true;
  });
  for (const PendingSegment& p : waiting)
    ChunkSync::storePiece(p.data, p.index, static_cast<unsigned>(p.segment));
}

void ChunkSync::storePiece(std::string_view data, int index, unsigned segment) {
  if (index < 0 || index > kMaxChunkIndex) {
    fail(crt::format("FILESYNCERROR: bad index ID %d", index));
    return;
  }
  ChunkReceive* r = findReceive(index);
  if (!r) {
    // Segments wait for their head, but no more of them than one file can
    // have, so that a peer cannot grow the list without end.
    if (segment >= static_cast<unsigned>(kMaxChunkSegments)) {
      fail(crt::format("FILESYNCERROR: bad segment ID %d", static_cast<int>(segment)));
      return;
    }
    if (chunkSync.pendingSegments.size() >= static_cast<std::size_t>(kMaxChunkSegments)) {
      fail(crt::format("FILESYNCERROR: too many early segments, segment %d of index %d refused",
                       static_cast<int>(segment), index));
      return;
    }
    if (data.size() > static_cast<std::size_t>(kChunkSegmentBytes)) {
      fail(crt::format("FILESYNCERROR: segment %d too long", static_cast<int>(segment)));
      return;
    }
    chunkSync.pendingSegments.push_back({index, static_cast<int>(segment), std::string(data)});
    return;
  }
  const unsigned count = static_cast<unsigned>(r->segments.size());
  if (segment >= count) {
    fail(crt::format("FILESYNCERROR: bad segment ID %d", static_cast<int>(segment)));
    return;
  }
  const std::size_t from = static_cast<std::size_t>(segment) * kChunkSegmentBytes;
  const std::size_t n = segment + 1 == count ? static_cast<std::size_t>(r->size) - from
                                             : static_cast<std::size_t>(kChunkSegmentBytes);
  // A segment shorter than its place in the file would leave zeros in it;
  // a longer one does not belong to this file.
  if (data.size() < n) {
    fail(crt::format("FILESYNCERROR: short segment %d", static_cast<int>(segment)));
    return;
  }
  if (data.size() > n) {
    fail(crt::format("FILESYNCERROR: segment %d too long", static_cast<int>(segment)));
    return;
  }
  std::copy_n(data.begin(), n, r->buffer.begin() + static_cast<std::ptrdiff_t>(from));
  r->segments[segment] = true;
  checkChunkComplete(index);
}
