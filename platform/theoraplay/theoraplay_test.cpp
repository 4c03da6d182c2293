/*
 * Each test writes a small video, or a damaged one, decodes it through the public calls and checks
 * the frames and the error flag that come out. The worker runs on its own thread, so drain polls
 * until decoding ends and only then reads the flag. Frames handed out belong to the test, which
 * frees them with freeVideo, while a scope guard stops the decoder.
 */
#include "platform/theoraplay/theoraplay.h"
#include "platform/testing/restore.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/theoraplay/test_video.h"
#include "platform/win32/test_folder.h"

namespace {

using namespace theoraplay;

// Every frame of a decoder, waiting for the worker; the error flag after.
std::vector<VideoFrame*> drain(Decoder* d, bool& failed) {
  std::vector<VideoFrame*> frames;
  // isDecoding stays true while frames are queued, so the loop also empties what is left after the
  // worker ends. The cap of 60000 turns a stuck worker into a failed check instead of a hang.
  for (int spins = 0; spins < 60000 && isDecoding(d); ++spins) {
    if (VideoFrame* f = getVideo(d))
      frames.push_back(f);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Read after the loop, since the worker may meet the damage late in the file.
  failed = decodingError(d);
  return frames;
}

TEST(TheoraPlay, DecodesEachFrameWithItsTimeAndColour) {
  win32::testing::TestFolder folder;
  // A different colour for each frame makes a lost, repeated or swapped frame show up as a colour
  // mismatch.
  const std::vector<Rgb> colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {20, 20, 20}};
  const auto path = folder.path() / "five.ogv";
  ASSERT_TRUE(writeTestVideo(path, 64, 48, colours));
  Decoder* d = startDecode(path.string(), 2);  // a short queue makes the worker wait
  const platform_testing::AtScopeEnd cleanUp([&] { stopDecode(d); });
  ASSERT_NE(d, nullptr);
  // Starts as the opposite of what is expected, so the check passes only if drain sets it.
  bool failed = true;
  auto frames = drain(d, failed);
  EXPECT_FALSE(failed);
  // Must stop the test on a mismatch, because the loop below indexes colours by frame number.
  ASSERT_EQ(frames.size(), colours.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const VideoFrame& f = *frames[i];
    // At 30 frames a second with whole-number division the times are 0, 33, 66, 100 and 133 ms.
    EXPECT_EQ(f.playms, static_cast<std::uint32_t>(i * 1000 / 30)) << i;
    EXPECT_EQ(f.width, 64u);
    EXPECT_EQ(f.height, 48u);
    // 64 x 48 = 3072 luma bytes and two chroma planes of 32 x 24 = 768 make 4608, with no padding
    // between rows.
    ASSERT_EQ(f.pixels.size(), 64u * 48 * 3 / 2);
    const Yuv want = toYuv(colours[i]);
    // The centre of each plane, within the codec's error.
    EXPECT_NEAR(f.plane(0)[24 * 64 + 32], want.y, 6) << i;
    // Row 12, column 16 of a chroma plane whose rows are 32 bytes long.
    EXPECT_NEAR(f.plane(1)[12 * 32 + 16], want.u, 6) << i;
    EXPECT_NEAR(f.plane(2)[12 * 32 + 16], want.v, 6) << i;
    freeVideo(frames[i]);
  }
  EXPECT_FALSE(isDecoding(d));
}

TEST(TheoraPlay, DamagedAndMissingFiles) {
  win32::testing::TestFolder folder;
  // A missing file is reported by a null decoder; a file that opens but is not a video gives a
  // decoder and is reported by the error flag.
  EXPECT_EQ(startDecode((folder.path() / "none.ogv").string()), nullptr);
  // Not a video at all.
  const auto junk = folder.write("junk.ogv", std::string(5000, 'x'));
  Decoder* d = startDecode(junk.string());
  const platform_testing::AtScopeEnd cleanUp([&] { stopDecode(d); });
  ASSERT_NE(d, nullptr);
  bool failed = false;
  EXPECT_TRUE(drain(d, failed).empty());
  EXPECT_TRUE(failed);
  stopDecode(d);
  // A video cut off inside its headers.
  const auto whole = folder.path() / "whole.ogv";
  ASSERT_TRUE(writeTestVideo(whole, 32, 32, {{1, 2, 3}, {4, 5, 6}}));
  std::ifstream in(whole, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Theora starts with three header packets, and the last, which carries the codec tables, is far
  // longer than 120 bytes, so decoding cannot begin.
  const auto cut = folder.write("cut.ogv", bytes.substr(0, 120));
  d = startDecode(cut.string());
  ASSERT_NE(d, nullptr);
  for (VideoFrame* f : drain(d, failed)) freeVideo(f);
  EXPECT_TRUE(failed);
}

// A header that claims a frame of 65535 x 65535 macroblocks is refused
// before any buffer of that size is asked for.
TEST(TheoraPlay, AnOversizedFrameIsRefusedAsDamaged) {
  win32::testing::TestFolder folder;
  const auto whole = folder.path() / "small.ogv";
  ASSERT_TRUE(writeTestVideo(whole, 32, 32, {{1, 2, 3}, {4, 5, 6}}));
  std::ifstream in(whole, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first page holds the identification header: 0x80 "theora", the
  // version, then the frame's width and height in macroblocks (16 bits each).
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), buffer);
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  ogg_page page;
  // A result of 1 means a whole page was found at the very start, with no bytes skipped. The page
  // points into the memory of sync, so the edits below change that memory.
  ASSERT_EQ(ogg_sync_pageout(&sync, &page), 1);
  ASSERT_GE(page.body_len, 14);
  ASSERT_EQ(page.body[0], 0x80);
  // Seven bytes of signature and three of version put the two sizes at offsets 10 to 13; 0xffff in
  // each is 65535.
  for (int i = 10; i < 14; ++i) page.body[i] = 0xff;
  // Without a new checksum libogg would drop the page as corrupt, and the size would never be
  // looked at.
  ogg_page_checksum_set(&page);
  const std::size_t headerBytes = static_cast<std::size_t>(page.header_len + page.body_len);
  std::string patched(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  patched.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
  // The remaining pages follow unchanged, so the frame size is the only thing wrong with the file.
  patched += bytes.substr(headerBytes);
  ogg_sync_clear(&sync);
  Decoder* d = startDecode(folder.write("huge.ogv", patched).string());
  const platform_testing::AtScopeEnd cleanUp([&] { stopDecode(d); });
  ASSERT_NE(d, nullptr);
  bool failed = false;
  EXPECT_TRUE(drain(d, failed).empty());
  EXPECT_TRUE(failed);
}

TEST(TheoraPlay, StoppingWhileTheWorkerWaits) {
  win32::testing::TestFolder folder;
  const auto path = folder.path() / "long.ogv";
  ASSERT_TRUE(writeTestVideo(path, 32, 32, std::vector<Rgb>(40, Rgb{9, 9, 9})));
  // With 40 frames and room for 3, taking a single frame leaves the worker blocked on a full queue
  // or on its way there when the stop comes.
  Decoder* d = startDecode(path.string(), 3);
  ASSERT_NE(d, nullptr);
  VideoFrame* first = nullptr;
  const platform_testing::AtScopeEnd cleanUp([&] {
    freeVideo(first);
    stopDecode(d);  // frees the queued frames; the sanitizer sees no leak
  });
  for (int i = 0; i < 60000 && !first; ++i) {
    first = getVideo(d);
    if (!first) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(first, nullptr);
}

}  // namespace
