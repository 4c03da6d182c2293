/*
 * Plays both ends of the chunk transfer in one process: the tests call the host or the client
 * functions and read the results from the shared globals, namely the sync state, the run's pieces,
 * the outgoing lines and the two outboxes. A file goes out as a head line followed by numbered
 * segments, and the client puts it together under the index of its run piece. Where a test
 * switches from host to client it resets the sync state in between, because both roles use the
 * same variables. Refused messages are recognised by a log line and a "neterror 0" in the outbox,
 * and the last tests cover the assignment of downloaded chunks and the change of level.
 */
#include "game/level/chunk_exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/level/chunk_catalogue.h"
#include "game/level/level_services.h"
#include "game/level/piece_text.h"
#include "game/level/test_support.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/net/net_world_fixture.h"
#include "platform/testing/restore.h"
#include "platform/win32/files.h"

namespace {

using zarn::testing::LevelFolder;

class ChunkExchange : public ::testing::Test {
 protected:
  // The outboxes are emptied too, since many tests compare their whole contents and a line left
  // over from an earlier test would fail them.
  void SetUp() override {
    levelPlan.runPieces.clear();
    levelDesigner.resetChunkSync();
    netSession.outgoingLines.clear();
    netSession.outgoingData.clear();
    netPump.requests.levelOutbox.clear();
    netPump.requests.levelBulkOutbox.clear();
    netSession.event = 0;
  }
  static RunPiece piece(std::string id, bool star = false, bool skip = false) {
    RunPiece p;
    p.chunkId = std::move(id);
    p.star = star;
    p.skip = skip;
    return p;
  }
  LevelFolder level;
  // The pieces, the sync, the lines and the event as the test found them.
  RestoreAtEnd<levelPlan.runPieces, chunkSync, netTransfer, sessionMember<&NetSession::outgoingLines>,
               sessionMember<&NetSession::outgoingData>, netPump.requests.levelOutbox,
               netPump.requests.levelBulkOutbox, sessionMember<&NetSession::event>>
      kept_;
};

// Pieces without a chunk id are left out of the report, and the comma goes between entries, so a
// skipped piece leaves no stray comma behind.
TEST_F(ChunkExchange, ReportBodies) {
  struct Case {
    std::vector<RunPiece> pieces;
    std::string token, body;
  } cases[] = {
      {{}, "tok", "{\n\"token\": \"tok\",\n\"chunks\": [\n\n]\n}"},
      {{piece(""), piece("")}, "", "{\n\"token\": \"\",\n\"chunks\": [\n\n]\n}"},
      {{piece("a1", true), piece(""), piece("b2", false, true)},
       "T",
       "{\n\"token\": \"T\",\n\"chunks\": [\n"
       "{\"id\": \"a1\", \"star\":true, \"skip\":false, \"damage\":0},\n"
       "{\"id\": \"b2\", \"star\":false, \"skip\":true, \"damage\":0}\n]\n}"},
      // Quotes and backslashes from the service cannot end the strings.
      {{piece("x\",\"star\":true")},
       "a\\\"b\n",
       "{\n\"token\": \"a\\\\\\\"b\\n\",\n\"chunks\": [\n"
       "{\"id\": \"x\\\",\\\"star\\\":true\", \"star\":false, \"skip\":false, \"damage\":0}\n]\n}"},
  };
  for (const Case& c : cases) {
    levelPlan.runPieces = c.pieces;
    EXPECT_EQ(buildPlaythroughReport(c.token), c.body);
  }
  EXPECT_EQ(jsonEscaped(std::string("\x01z", 2)), "\\u0001z");
}

TEST_F(ChunkExchange, StarAndSkipMarkTheFirstMatchingPiece) {
  levelPlan.runPieces = {piece("a"), piece("dup"), piece("dup")};
  Room room;
  room.onlineChunkId = "dup";
  EXPECT_TRUE(markChunkStarred(&room));
  // Both marks go to the first "dup": the star set before does not make the search move on to the
  // second one.
  EXPECT_TRUE(markChunkSkipped(&room));
  EXPECT_TRUE(levelPlan.runPieces[1].star && levelPlan.runPieces[1].skip);
  EXPECT_FALSE(levelPlan.runPieces[2].star || levelPlan.runPieces[2].skip);
  room.onlineChunkId = "du";  // whole-string comparison
  EXPECT_FALSE(markChunkStarred(&room));
  EXPECT_FALSE(markChunkSkipped(nullptr));
  EXPECT_FALSE(levelPlan.runPieces[0].star);
}

TEST_F(ChunkExchange, ClientRequestLists) {
  // Nothing needed: only the sync-done line.
  chunkSync.files = {{"a", false, 0}};
  ChunkSync::advance(true);
  EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"lsyncdone"});
  netSession.outgoingLines.clear();
  // 300 names of 9 characters: 99 to a message, so four and "lmlc 4".
  chunkSync.files.clear();
  for (int i = 0; i < 300; ++i) chunkSync.files.push_back({"abcdefghi", true, i});
  ChunkSync::advance(true);
  // A line holds at most 1000 characters. Each name takes 10 with its space, so 4 + 99 * 10 = 994
  // fits and a hundredth name would make 1004. 300 names give three full lines and one with 3
  // names.
  ASSERT_EQ(netSession.outgoingLines.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(netSession.outgoingLines[i].rfind("lml ", 0), 0u);
  EXPECT_EQ(netSession.outgoingLines[0].size(), 4u + 99 * 10);
  EXPECT_EQ(netSession.outgoingLines[3].size(), 4u + 3 * 10);
  EXPECT_EQ(netSession.outgoingLines[4], "lmlc 4");
  // The client counts the files it asked for, so that it can tell when the last one has arrived.
  EXPECT_EQ(chunkSync.filesExpected, 300);
}

// The host's file as segment messages, cut as the dispatcher cuts them.
struct Segment {
  int index;
  unsigned number;
  std::string bytes;
};
std::vector<Segment> cutSegments(const std::vector<std::string>& data) {
  std::vector<Segment> out;
  // In a segment message the file index takes four digits from offset 7, the segment number four
  // digits from offset 12, and the raw bytes start at 17. Changing the header's layout means
  // changing these offsets.
  for (const std::string& m : data)
    out.push_back(
        {std::stoi(m.substr(7, 4)), static_cast<unsigned>(std::stoi(m.substr(12, 4))), m.substr(17)});
  return out;
}

TEST_F(ChunkExchange, FilesTravelInSegmentsAndReassemble) {
  // Incompressible bytes make a file whose compressed size is known closely.
  std::string text;
  // The fixed start value makes the text the same in every run. With 90 different characters in no
  // order, gzip can save only about a fifth, so 2600 characters still need more than two segments.
  unsigned v = 12345;
  for (int i = 0; i < 2600; ++i) {
    v = v * 1103515245u + 12345u;
    text += static_cast<char>('!' + (v >> 16) % 90);
  }
  std::filesystem::create_directories("tmx");
  ASSERT_TRUE(win32::writeTextFile("tmx/chunk.zrlv", text));
  chunkSync.files = {{"tmx/other.zrlv", false, 0}, {"tmx/chunk.zrlv", false, 1}};
  ChunkSync::markNeeded("tmx/chunk.zrlv");
  EXPECT_FALSE(chunkSync.files[0].needed);
  // As the host, advance sends the files marked as needed; the single head line shows that the
  // other entry was passed over.
  ChunkSync::advance(false);
  ASSERT_EQ(netSession.outgoingLines.size(), 1u);
  const std::string head = netSession.outgoingLines[0];
  int size = 0;
  char name[64] = {};
  int index = -1;
  // The width 63 leaves room for the terminating zero in the 64-character buffer.
  ASSERT_EQ(std::sscanf(head.c_str(), "lhead %d %d %63s", &index, &size, name), 3);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(std::string(name), "tmx/chunk.zrlv");
  std::vector<Segment> segments = cutSegments(netPump.requests.levelBulkOutbox);
  // The division rounds up: 2000 bytes need 2 segments and 2001 need 3. The last one carries what
  // remains after the full ones.
  ASSERT_EQ(static_cast<int>(segments.size()), (size - 1) / 1000 + 1);
  EXPECT_EQ(static_cast<int>(segments.back().bytes.size()),
            size - 1000 * (static_cast<int>(segments.size()) - 1));

  // The client: the last segment comes before the head and waits.
  netSession.outgoingLines.clear();
  // From here on the same globals play the client, so the host's file list must be gone.
  levelDesigner.resetChunkSync();
  // The file has index 1, and a head is refused when the run has no piece at its index.
  levelPlan.runPieces.resize(2);
  // With one file expected, completing it also finishes the sync, which is why "lsyncdone" follows
  // "lcomplete 1" below.
  chunkSync.filesExpected = 1;
  ChunkSync::storePiece(segments.back().bytes, segments.back().index, segments.back().number);
  EXPECT_EQ(chunkSync.pendingSegments.size(), 1u);
  // The head gives the size the early segment was waiting for; the segment moves from the waiting
  // list into the file's buffer.
  ChunkSync::beginReceive(name, index, size);
  EXPECT_TRUE(chunkSync.pendingSegments.empty());
  ChunkSync::beginReceive(name, index, size + 5);  // a repeated head is ignored
  ASSERT_EQ(chunkSync.receives.size(), 1u);
  // Had the repeated head replaced the first, the size would be 5 larger and the segment already
  // stored would be lost.
  EXPECT_EQ(chunkSync.receives[0].size, size);
  // Leaves out the last segment, which was stored before the head. The file completes only if that
  // early one was really counted.
  for (std::size_t i = 0; i + 1 < segments.size(); ++i)
    ChunkSync::storePiece(segments[i].bytes, segments[i].index, segments[i].number);
  EXPECT_TRUE(chunkSync.receives[0].complete);
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"lcomplete 1", "lsyncdone"}));
  // The piece holds exactly the bytes that were sent.
  std::string sent;
  for (const Segment& s : segments) sent += s.bytes;
  EXPECT_EQ(levelPlan.runPieces[1].chunkData.size(), sent.size());
  EXPECT_TRUE(levelPlan.runPieces[1].chunkData == sent);
  std::vector<char> unpacked;
  // The piece keeps the compressed bytes as they travelled; unpacking is a separate step.
  ASSERT_TRUE(gunzipChunk(levelPlan.runPieces[1].chunkData, unpacked));
  EXPECT_EQ(std::string(unpacked.begin(), unpacked.end()), text);
}

// The sending side cuts a compressed file of exactly these sizes (a
// downloaded chunk travels as it is held) into pieces of at most 1000 bytes.
TEST_F(ChunkExchange, TheHostCutsCompressedFilesAtTheBoundaries) {
  const struct {
    int size;
    std::vector<std::size_t> pieces;
  } cases[] = {{2000, {1000, 1000}}, {2001, {1000, 1000, 1}}, {999, {999}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    netSession.outgoingLines.clear();
    netPump.requests.levelBulkOutbox.clear();
    levelPlan.runPieces.assign(3, RunPiece{});
    // For a web piece the host sends the bytes held in chunkData and looks for no file on disk.
    // They are not compressed again, so the head's size is exactly the size chosen here.
    levelPlan.runPieces[2].web = true;
    for (int i = 0; i < c.size; ++i)
      levelPlan.runPieces[2].chunkData.push_back(static_cast<char>('a' + i % 26));
    ChunkSync::sendFile("webfile", 2);
    EXPECT_EQ(netSession.outgoingLines,
              std::vector<std::string>{"lhead 2 " + std::to_string(c.size) + " webfile"});
    const std::vector<Segment> segments = cutSegments(netPump.requests.levelBulkOutbox);
    ASSERT_EQ(segments.size(), c.pieces.size());
    std::string sent;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].index, 2);
      // Segment numbers start at 0 for each file and follow the order in the outbox.
      EXPECT_EQ(segments[i].number, i);
      EXPECT_EQ(segments[i].bytes.size(), c.pieces[i]);
      sent += segments[i].bytes;
    }
    EXPECT_TRUE(sent == levelPlan.runPieces[2].chunkData);
  }
  EXPECT_TRUE(netPump.requests.levelOutbox.empty());
}

// The largest chunk the game downloads waits whole in the outbox, every
// segment in its order, for the pump to send as the peer takes them; a peer
// that asks for it again and again cannot make the outbox grow past what
// it would take in for a run.
TEST_F(ChunkExchange, AChunkAtTheDownloadCapWaitsWholeInTheOutbox) {
  levelPlan.runPieces.assign(2, RunPiece{});
  levelPlan.runPieces[1].web = true;
  std::string& data = levelPlan.runPieces[1].chunkData;
  data.resize(kMaxServiceChunkBytes);
  // The value changes about every 143 bytes, so neighbouring segments differ and two swapped ones
  // would show in the comparison.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 / 1000);
  ChunkSync::sendFile("webfile", 1);
  EXPECT_EQ(netSession.outgoingLines,
            std::vector<std::string>{"lhead 1 " + std::to_string(kMaxServiceChunkBytes) + " webfile"});
  const std::vector<Segment> segments = cutSegments(netPump.requests.levelBulkOutbox);
  // 8388608 bytes make 8388 full segments and one of 608 bytes, 8389 in all, which still fits the
  // four-digit number.
  ASSERT_EQ(segments.size(), static_cast<std::size_t>(kMaxChunkSegments));
  std::string sent;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    ASSERT_EQ(segments[i].number, i);
    sent += segments[i].bytes;
  }
  EXPECT_TRUE(sent == data);
  for (const std::string& line : level.log.lines()) EXPECT_FALSE(line.starts_with("NETWARN")) << line;
  EXPECT_TRUE(netPump.requests.levelOutbox.empty());

  // 64 MiB are 67108 segments of 1000 bytes, and 67108 / 8389 gives 7 whole files. An eighth would
  // need 67112 segments, just over the limit.
  const int fit = kMaxChunkReceiveBytes / kChunkSegmentBytes / kMaxChunkSegments;
  for (int i = 1; i < fit; ++i) ChunkSync::sendFile("webfile", 1);
  EXPECT_TRUE(netPump.requests.levelOutbox.empty());
  // This is the eighth request. It is refused as a whole: the outbox keeps its 7 * 8389 segments,
  // and no part of the file is queued.
  ChunkSync::sendFile("webfile", 1);
  EXPECT_EQ(netPump.requests.levelBulkOutbox.size(), static_cast<std::size_t>(fit * kMaxChunkSegments));
  EXPECT_TRUE(level.log.contains("FILESYNCERROR: file webfile cannot be sent while " +
                                 std::to_string(fit * kMaxChunkSegments) + " segments wait"));
  EXPECT_EQ(netPump.requests.levelOutbox, std::vector<std::string>{"neterror 0"});
}

TEST_F(ChunkExchange, SegmentCountsAtTheBoundaries) {
  const struct {
    int size;
    std::size_t segments;
  } cases[] = {{1, 1}, {1000, 1}, {1001, 2}, {2000, 2}, {2001, 3}};
  levelPlan.runPieces.resize(1);
  for (const auto& c : cases) {
    // Every case uses index 0, and a second head for a known index is ignored, so the previous
    // receive has to go first.
    levelDesigner.resetChunkSync();
    ChunkSync::beginReceive("tmx/a.zrlv", 0, c.size);
    ASSERT_EQ(chunkSync.receives.size(), 1u);
    EXPECT_EQ(chunkSync.receives[0].segments.size(), c.segments) << c.size;
  }
}

TEST_F(ChunkExchange, BadPeerMessagesAreRefused) {
  // One piece means that 0 is the only index a head may name; index 1 is well formed but still
  // refused.
  levelPlan.runPieces.resize(1);
  const struct {
    const char* name;
    int index, size;
    const char* log;
  } heads[] = {
      {"tmx/a.zrlv", -1, 10, "FILESYNCERROR: bad index ID -1 for chunk tmx/a.zrlv"},
      {"tmx/a.zrlv", 10000, 10, "FILESYNCERROR: bad index ID 10000 for chunk tmx/a.zrlv"},
      {"tmx/a.zrlv", 1, 10, "FILESYNCERROR: bad index ID 1 for chunk tmx/a.zrlv"},  // the run has one piece
      {"tmx/a.zrlv", 0, 0, "FILESYNCERROR: bad chunk size 0 for chunk tmx/a.zrlv"},
      {"tmx/a.zrlv", 0, 2000000000,
       "FILESYNCERROR: chunk tmx/a.zrlv of 2000000000 bytes is past the download cap of 8388608 bytes"},
      {"/etc/passwd", 0, 10, "FILESYNCERROR: bad chunk name /etc/passwd"},
      {"tmx/../../x", 0, 10, "FILESYNCERROR: bad chunk name tmx/../../x"},
      {"..\\x", 0, 10, "FILESYNCERROR: bad chunk name ..\\x"},
      {"C:\\x", 0, 10, "FILESYNCERROR: bad chunk name C:\\x"},
  };
  // A refused head must leave no receive entry, as an entry would already have claimed its buffer.
  // Each refusal queues exactly one error line for the peer.
  for (const auto& h : heads) {
    level.log.clear();
    netPump.requests.levelOutbox.clear();
    ChunkSync::beginReceive(h.name, h.index, h.size);
    EXPECT_TRUE(chunkSync.receives.empty()) << h.name;
    EXPECT_TRUE(level.log.contains(h.log)) << h.log;
    EXPECT_EQ(netPump.requests.levelOutbox, std::vector<std::string>{"neterror 0"});
  }
  // Two dots inside a name are allowed; it is ".." as a path component that leads out of the
  // folder.
  EXPECT_TRUE(isSafeChunkName("tmx/bt/A1_rngforest/a..b_1.zrlv"));
  EXPECT_FALSE(isSafeChunkName(""));
  // A control character would also start a log line of its own where the chunk is named.
  for (const char* name : {"tmx/a\nb.zrlv", "tmx/a\rb.zrlv", "tmx/a\x1b[2Jb.zrlv", "tmx/a\x7f.zrlv"})
    EXPECT_FALSE(isSafeChunkName(name)) << name;

  // A segment number past the file's count leaves the buffer untouched.
  ChunkSync::beginReceive("tmx/a.zrlv", 0, 2500);
  level.log.clear();
  // A file of 2500 bytes has segments 0 to 2, so number 5 would be written far beyond its buffer.
  ChunkSync::storePiece(std::string(1000, 'x'), 0, 5);
  EXPECT_TRUE(level.log.contains("FILESYNCERROR: bad segment ID 5"));
  // Segments shorter or longer than their place in the file: refused, and
  // nothing is written.
  const struct {
    // The size of every segment is fixed by the head: with 2500 bytes, segment 2 must have exactly
    // 500 and segment 0 exactly 1000. A short segment is refused too, since it would leave a gap
    // in the file.
    std::size_t bytes;
    unsigned segment;
    const char* log;
  } misfits[] = {{499, 2, "FILESYNCERROR: short segment 2"},
                 {501, 2, "FILESYNCERROR: segment 2 too long"},
                 {1001, 0, "FILESYNCERROR: segment 0 too long"}};
  for (const auto& m : misfits) {
    level.log.clear();
    netPump.requests.levelOutbox.clear();
    ChunkSync::storePiece(std::string(m.bytes, 'x'), 0, m.segment);
    EXPECT_TRUE(level.log.contains(m.log)) << m.log;
    EXPECT_EQ(netPump.requests.levelOutbox, std::vector<std::string>{"neterror 0"}) << m.log;
  }
  // The buffer is one byte longer than the file's 2500. All 2501 bytes are still zero, so none of
  // the refused segments wrote any of its x's.
  EXPECT_EQ(std::count(chunkSync.receives[0].buffer.begin(), chunkSync.receives[0].buffer.end(), 0), 2501);
  EXPECT_FALSE(chunkSync.receives[0].complete);
  ChunkSync::storePiece(std::string(1000, 'x'), -3, 0);
  EXPECT_TRUE(level.log.contains("FILESYNCERROR: bad index ID -3"));

  // Early segments are kept only up to what one file can have.
  chunkSync.pendingSegments.resize(kMaxChunkSegments);
  level.log.clear();
  // No head has come for index 7, so this segment would have to wait; the waiting list is already
  // as long as the largest file's segment count.
  ChunkSync::storePiece("abc", 7, 0);
  EXPECT_EQ(chunkSync.pendingSegments.size(), static_cast<std::size_t>(kMaxChunkSegments));
  EXPECT_TRUE(level.log.contains("FILESYNCERROR: too many early segments, segment 0 of index 7 refused"));
  chunkSync.pendingSegments.clear();
  // Without a head the file's size is unknown, but the limit of 1000 bytes for a segment holds for
  // early ones as well.
  ChunkSync::storePiece(std::string(1001, 'x'), 7, 0);
  EXPECT_TRUE(level.log.contains("FILESYNCERROR: segment 0 too long"));
  // The waiting list has room again here, so it is the number that is refused: the largest file
  // ends at segment 8388.
  ChunkSync::storePiece("abc", 7, 10000);
  EXPECT_TRUE(level.log.contains("FILESYNCERROR: bad segment ID 10000"));
  EXPECT_TRUE(chunkSync.pendingSegments.empty());

  // A completed file for an index past the run's pieces (they became fewer
  // after its head).
  levelDesigner.resetChunkSync();
  levelPlan.runPieces.resize(5);
  ChunkSync::beginReceive("tmx/a.zrlv", 4, 3);
  levelPlan.runPieces.resize(1);
  level.log.clear();
  // The three bytes complete the file, and its index is checked again before the data goes to a
  // piece. The check made at the head no longer holds, because the list shrank from 5 pieces to 1
  // in between.
  ChunkSync::storePiece("abc", 4, 0);
  EXPECT_TRUE(level.log.contains("FILESYNCERROR: bad index ID 4"));
}

// The heads a peer sends claim their buffers at once: together they stay
// within the run's budget.
TEST_F(ChunkExchange, AllTheHeadsOfARunStayWithinItsBudget) {
  // 64 MiB hold 8 files at the cap of 8 MiB. The two extra pieces give the refused head and the
  // last small one valid indices, so that the budget alone decides.
  const int fit = kMaxChunkReceiveBytes / kMaxChunkTransferBytes;
  levelPlan.runPieces.resize(static_cast<std::size_t>(fit) + 2);
  // All but one at the cap, and one a segment short of it.
  for (int i = 0; i + 1 < fit; ++i) ChunkSync::beginReceive("tmx/a.zrlv", i, kMaxChunkTransferBytes);
  const int left = kMaxChunkReceiveBytes - (fit - 1) * kMaxChunkTransferBytes;
  // Seven files at the cap leave 8388608 bytes; this one takes 8387608 of them, so 1000 remain.
  ChunkSync::beginReceive("tmx/s.zrlv", fit - 1, left - kChunkSegmentBytes);
  EXPECT_EQ(chunkSync.receives.size(), static_cast<std::size_t>(fit));
  EXPECT_TRUE(netPump.requests.levelOutbox.empty());
  ChunkSync::beginReceive("tmx/b.zrlv", fit, kMaxChunkTransferBytes);
  EXPECT_EQ(chunkSync.receives.size(), static_cast<std::size_t>(fit));
  EXPECT_TRUE(level.log.contains("FILESYNCERROR: chunk tmx/b.zrlv of " +
                                 std::to_string(kMaxChunkTransferBytes) +
                                 " bytes is past the run's transfer budget"));
  EXPECT_EQ(netPump.requests.levelOutbox, std::vector<std::string>{"neterror 0"});
  // What is left of the budget still takes a smaller file.
  netPump.requests.levelOutbox.clear();
  // Takes exactly the 1000 bytes that remain: the budget may be used up to the last byte, and the
  // refused head before it claimed nothing.
  ChunkSync::beginReceive("tmx/c.zrlv", fit + 1, kChunkSegmentBytes);
  EXPECT_EQ(chunkSync.receives.size(), static_cast<std::size_t>(fit) + 1);
  EXPECT_TRUE(netPump.requests.levelOutbox.empty());
}

TEST_F(ChunkExchange, HostReportsFilesItCannotSend) {
  ChunkSync::sendFile("tmx/missing.zrlv", 0);
  EXPECT_TRUE(level.log.contains("FILESYNCERROR: file tmx/missing.zrlv does not exist on host"));
  EXPECT_EQ(netPump.requests.levelOutbox, std::vector<std::string>{"neterror 0"});
  EXPECT_TRUE(netSession.outgoingData.empty() && netPump.requests.levelBulkOutbox.empty());

  // Incompressible bytes past what four-digit segment numbers can carry.
  std::string big(static_cast<std::size_t>(kMaxChunkTransferBytes) + 4096, ' ');
  // The top bits of the generator give evenly spread byte values, which gzip cannot shrink. The
  // compressed file therefore stays above the cap of 8388608 bytes.
  unsigned v = 99;
  for (char& c : big) {
    v = v * 1103515245u + 12345u;
    c = static_cast<char>(v >> 23);
  }
  std::filesystem::create_directories("tmx");
  ASSERT_TRUE(win32::writeTextFile("tmx/big.zrlv", big));
  netPump.requests.levelOutbox.clear();
  ChunkSync::sendFile("tmx/big.zrlv", 0);
  EXPECT_TRUE(level.log.contains("FILESYNCERROR: file tmx/big.zrlv too large to send"));
  // Each failure is reported once, under its own cause: a file that is too large must not also
  // appear as an empty buffer.
  EXPECT_FALSE(level.log.contains("FILESYNCERROR: outbuf size is zero"));
  EXPECT_EQ(netPump.requests.levelOutbox, std::vector<std::string>{"neterror 0"});
  EXPECT_TRUE(netSession.outgoingData.empty() && netPump.requests.levelBulkOutbox.empty());
}

// The error line waits in the outbox; the pump sends it and shows the
// network error on this machine too.
TEST_F(ChunkExchange, ATransferErrorRaisesTheNetworkErrorEventWhenThePumpSendsIt) {
  ChunkSync::beginReceive("/etc/passwd", 0, 10);
  ASSERT_EQ(netPump.requests.levelOutbox, std::vector<std::string>{"neterror 0"});
  // Refusing the head only queues the line; the event stays as it was until the pump runs.
  EXPECT_EQ(netSession.event, 0);
  // updateNetwork changes more of the pump and the session than the fixture restores, so this test
  // keeps the whole pump state and the dispatch delay itself.
  const NetPumpState pump = netPump;
  const bool delayStarted = netSession.dispatchDelayStarted;
  const double delayStart = netSession.dispatchDelayStart;
  const platform_testing::AtScopeEnd cleanUp([&] {
    netPump = pump;
    netSession.dispatchDelayStarted = delayStarted;
    netSession.dispatchDelayStart = delayStart;
  });
  updateNetwork();
  EXPECT_TRUE(netPump.requests.levelOutbox.empty());
  EXPECT_EQ(netSession.event, 11);
}

TEST_F(ChunkExchange, TheClientListsTheHostsFilesAndLooksUpOnlySafeNames) {
  std::filesystem::create_directories("tmx");
  ASSERT_TRUE(win32::writeTextFile("tmx/here.zrlv", "x"));
  const struct {
    const char* name;
    bool needed, refused;
  } cases[] = {
      {"tmx/here.zrlv", false, false},   {"tmx/missing.zrlv", true, false},
      {"notDynamic", false, false},      {"nd", false, false},
      {"../tmx/here.zrlv", false, true}, {"/etc/passwd", false, true},
  };
  // Counts along with the list. Refused names and placeholders take an index as well; otherwise
  // every later file would be numbered differently from the host's list.
  int index = 0;
  for (const auto& c : cases) {
    netSession.outgoingLines.clear();
    netPump.requests.levelOutbox.clear();
    level.log.clear();
    ChunkSync::addEntry(c.name);
    ASSERT_EQ(chunkSync.files.size(), static_cast<std::size_t>(index + 1));
    EXPECT_EQ(chunkSync.files.back().fileName, c.name);
    EXPECT_EQ(chunkSync.files.back().index, index++);
    // A refused name is not marked as needed, so the client does not ask the host for it.
    EXPECT_EQ(chunkSync.files.back().needed, c.needed) << c.name;
    EXPECT_EQ(level.log.contains(std::string("FILESYNCERROR: bad chunk name ") + c.name), c.refused)
        << c.name;
    EXPECT_TRUE(netSession.outgoingLines.empty()) << c.name;
    // Adding an entry sends nothing by itself: the request lines come later from advance, and just
    // the refused names queue an error.
    EXPECT_EQ(netPump.requests.levelOutbox.size(), c.refused ? 1u : 0u) << c.name;
  }
}

}  // namespace

// The run's pieces take the downloaded chunks of their phase and difficulty
// first, and local chunks where none fits; the peer hears of each piece.
TEST_F(ChunkExchange, DownloadedChunksGoToTheFirstMatchingPiecesAndEveryPieceIsAnnounced) {
  const ChunkCatalogue saved = chunkCatalogue;
  const platform_testing::AtScopeEnd cleanUp([&] { chunkCatalogue = saved; });
  // With its space the name takes 41 characters, a length the line packing at the end of the test
  // is worked out from.
  const std::string local(40, 'a');
  chunkCatalogue.chunks["bt/A1"] = {ChunkEntry{local, 7, 1, "a"}};
  // The arguments are difficulty, piece id and phase folder. The first piece wants difficulty 0,
  // which no download has; the fourth wants 1 like the two before it, but both fitting downloads
  // are gone by then; the last has no folder.
  levelPlan.runPieces = {RunPiece(0, 5, "bt/A1"), RunPiece(1, 5, "bt/A1"), RunPiece(1, 6, "bt/A1"),
                         RunPiece(1, 5, "bt/A1"), RunPiece(1, 3, "")};
  const auto chunk = [](const char* id, int status, int difficulty, bool used = false) {
    auto c = std::make_shared<ServiceChunk>();
    c->id = id, c->status = status, c->difficulty = difficulty, c->used = used;
    c->folder = "bt/A1";
    c->data = std::string("data of ") + id;
    return c;
  };
  // Three of the five can serve no piece here: "hard" has a difficulty none of them wants,
  // "failed" has another status, and "taken" is marked as used before the start.
  const std::vector<std::shared_ptr<ServiceChunk>> downloaded = {chunk("hard", 2, 2), chunk("failed", 3, 1),
                                                                 chunk("taken", 2, 1, true),
                                                                 chunk("w1", 2, 1), chunk("w2", 2, 1)};
  const platform_testing::Restore role{netSession.role};
  // The role decides whether the pieces are announced; the lines compared below are sent in this
  // one.
  netSession.role = 1;
  assignWebChunks(&downloaded);
  const bool web[] = {false, true, true, false, false};
  for (std::size_t i = 0; i < levelPlan.runPieces.size(); ++i)
    EXPECT_EQ(levelPlan.runPieces[i].web, web[i]) << i;
  EXPECT_EQ(levelPlan.runPieces[1].chunkId, "w1");
  EXPECT_EQ(levelPlan.runPieces[2].chunkId, "w2");
  EXPECT_EQ(levelPlan.runPieces[2].chunkData, "data of w2");
  // The chosen piece gets id 3 while the run piece keeps its own 6, which is the id the
  // announcement below carries.
  EXPECT_EQ(levelPlan.runPieces[2].piece.pieceId, 3);
  EXPECT_EQ(levelPlan.runPieces[2].piece.chunk.fileName, "webfile");
  EXPECT_FALSE(downloaded[0]->used);
  EXPECT_FALSE(downloaded[1]->used);
  EXPECT_TRUE(downloaded[4]->used);
  // Local chunks keep the run piece's piece id.
  EXPECT_EQ(levelPlan.runPieces[0].piece.chunk.fileName, local);
  EXPECT_EQ(levelPlan.runPieces[0].piece.pieceId, 5);
  EXPECT_EQ(levelPlan.runPieces[4].piece.pieceId, 3);

  // After file and folder, each line gives the number of pieces, the index, the difficulty, the
  // piece id and the web flag. The "lml" line then repeats the file names in piece order,
  // duplicates included, because an entry's position is its index.
  const std::vector<std::string> expected = {"rskel " + local + " bt/A1 5 0 0 5 0",
                                             "rskel webfile bt/A1 5 1 1 5 1",
                                             "rskel webfile bt/A1 5 2 1 6 1",
                                             "rskel " + local + " bt/A1 5 3 1 5 0",
                                             "rskel notDynamic emptyPhaseName 5 4 1 3 0",
                                             "lml " + local + " webfile webfile " + local + " notDynamic ",
                                             "lmlc 1"};
  EXPECT_EQ(netSession.outgoingLines, expected);
  ASSERT_EQ(chunkSync.files.size(), 5u);
  EXPECT_EQ(chunkSync.files[3].index, 3);
  EXPECT_EQ(chunkSync.files[1].fileName, "webfile");

  // 30 names of 40 characters: 24 fit in a line of at most 1000.
  levelPlan.runPieces.assign(30, RunPiece(1, 5, "bt/A1"));
  netSession.outgoingLines.clear();
  assignWebChunks(nullptr);
  const std::vector<std::string>& sent = netSession.outgoingLines;
  // 30 piece lines are followed by two name lines and the closing count. 4 + 24 * 41 = 988
  // characters fit in a line, a 25th name would make 1029, and the other 6 go into the second.
  ASSERT_EQ(sent.size(), 30u + 3);
  EXPECT_EQ(sent[30].size(), 4u + 24 * 41);
  EXPECT_EQ(sent[31].size(), 4u + 6 * 41);
  EXPECT_EQ(sent[32], "lmlc 2");
  // Index 29 shows that the list was started afresh; with the five entries of the first assignment
  // still in it, the last would be 34.
  EXPECT_EQ(chunkSync.files.back().index, 29);
}

// A client through two levels: the level load in between (the client's level
// art step, or the host's chunk assignment) ends the first level's transfer.
class TwoLevelRunPieces : public NetWorldTest {};

TEST_F(TwoLevelRunPieces, TheSecondLevelsFirstPieceEmptiesTheListAndItsCountStartsAgain) {
  using Reset = void (*)();
  // Both ways a level load can end the transfer must leave the same clean start, so the whole
  // scenario runs once with each.
  const Reset resets[] = {[] { levelDesigner.resetChunkSync(); }, [] { assignWebChunks(nullptr); }};
  for (const Reset reset : resets) {
    netTransfer = {};
    world.runPieces.clear();
    netSession.outgoingLines.clear();
    // Two pieces were announced and both arrive, so the first level's list is complete and its
    // count stands at 2 when the reset comes.
    run({"rskel tmx/b.zrlv p 2 0 1 5 0", "rskel webfile p 2 1 1 6 1"});
    EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"rskelcomplete"});
    levelPlan.runPieces.clear();
    // The role is switched off for the reset, so that the chunk assignment does not announce
    // pieces like a host; the client role returns before the second level's lines arrive.
    netSession.role = 0;
    reset();
    netSession.role = 2;
    EXPECT_FALSE(netTransfer.skeletonStarted);
    // -1 stands for a number of pieces not yet known, which differs from a level announced with
    // none.
    EXPECT_EQ(netTransfer.skeletonExpected, -1);
    EXPECT_EQ(netTransfer.skeletonReceived, 0);
    netSession.outgoingLines.clear();
    // The second level has three pieces; the first one in is its index 2.
    run({"rskel tmx/c.zrlv q 3 2 2 7 0"});
    // The list is sized for index 2 at once, and the two places before it stay blank until their
    // own lines arrive.
    EXPECT_EQ(world.runPieces, (std::vector<std::string>{"", "", "tmx/c.zrlv q 2 7 0"}));
    EXPECT_TRUE(netSession.outgoingLines.empty());
    run({"rskel tmx/c.zrlv q 3 0 2 8 0"});
    EXPECT_TRUE(netSession.outgoingLines.empty());
    // The third piece is the one that completes the level. With the first level's count of 2 still
    // in place, the reply would have come too early.
    run({"rskel tmx/c.zrlv q 3 1 2 9 0"});
    EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"rskelcomplete"});
  }
}
