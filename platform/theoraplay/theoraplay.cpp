/*
 * Decodes the Theora video of an Ogg file on a worker thread and hands the frames over through a
 * bounded queue. startDecode opens the file and starts the worker, getVideo takes frames out, and
 * stopDecode ends the worker and frees the decoder. The mutex guards the queue and the state
 * flags, and the room condition holds the worker back while the queue is full. A frame belongs to
 * the decoder while queued and to the caller once taken, who gives it back with freeVideo.
 */
#include "platform/theoraplay/theoraplay.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/win32/files.h"

namespace theoraplay {

const std::uint8_t* VideoFrame::plane(int index) const {
  // The planes lie one after another in pixels: a 4 x 2 frame has 8 luma bytes and 2 for each
  // chroma plane, so they start at 0, 8 and 10. An index above 1 gives the last plane.
  const std::size_t luma = std::size_t(width) * height, chroma = luma / 4;
  const std::size_t at = index == 0 ? 0 : index == 1 ? luma : luma + chroma;
  return at < pixels.size() ? pixels.data() + at : nullptr;
}

class Decoder {
 public:
  // A limit of 0 becomes 1, since with 0 push would wait for room that never comes.
  Decoder(int file, unsigned queueLimit) : fd(file), limit(queueLimit == 0 ? 1 : queueLimit) {}
  // Must run after the worker has been joined: it frees the frames nobody took and closes the file
  // the worker reads.
  ~Decoder() {
    for (VideoFrame* f : queue) delete f;
    if (fd >= 0) ::close(fd);
  }
  void run();

  std::mutex mutex;
  std::condition_variable room;
  std::deque<VideoFrame*> queue;
  bool running = true, stopping = false, failed = false;
  int fd;
  unsigned limit;
  std::thread worker;

 private:
  // Queues a frame; false when asked to stop meanwhile.
  bool push(VideoFrame* frame);
  void finish(bool error);
};

// Takes ownership of the frame in both outcomes. Stopping is tested first after the wait, so a
// frame is dropped then even if there is room.
bool Decoder::push(VideoFrame* frame) {
  std::unique_lock lock(mutex);
  room.wait(lock, [&] { return stopping || queue.size() < limit; });
  if (stopping) {
    delete frame;
    return false;
  }
  queue.push_back(frame);
  return true;
}

// Both flags change under one lock, so a caller that sees running false also sees the final
// failed.
void Decoder::finish(bool error) {
  std::lock_guard lock(mutex);
  failed = failed || error;
  running = false;
}

namespace {

// The largest frame side the decoder takes. The header may claim a frame of
// a million pixels a side, whose buffers would exhaust memory: such a file is
// refused as damaged.
constexpr std::uint32_t kMaxFrameSide = 8192;

// Copies the picture region of a decoded buffer into a frame, made even.
VideoFrame* frameOf(const th_info& info, const th_ycbcr_buffer& buffer, std::uint32_t playms) {
  auto* f = new VideoFrame;
  f->playms = playms;
  // Even sides let the chroma planes be exactly half: a 101 x 51 picture becomes 100 x 50, with
  // 5000 luma bytes and 7500 in all.
  f->width = info.pic_width & ~1u;
  f->height = info.pic_height & ~1u;
  const std::size_t luma = std::size_t(f->width) * f->height;
  f->pixels.resize(luma + luma / 2);
  std::uint8_t* out = f->pixels.data();
  for (int p = 0; p < 3; ++p) {
    const std::uint32_t w = p == 0 ? f->width : f->width / 2, h = p == 0 ? f->height : f->height / 2;
    const std::uint32_t x0 = p == 0 ? info.pic_x : info.pic_x / 2, y0 = p == 0 ? info.pic_y : info.pic_y / 2;
    for (std::uint32_t y = 0; y < h; ++y) {
      // Rows are stepped by stride, which may differ from the width; the signed product also
      // allows a negative stride.
      const unsigned char* row = buffer[p].data + std::ptrdiff_t(y0 + y) * buffer[p].stride + x0;
      std::copy(row, row + w, out);
      out += w;
    }
  }
  return f;
}

}  // namespace

void Decoder::run() {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_stream_state stream{};
  bool haveStream = false;
  th_info info;
  th_comment comment;
  th_info_init(&info);
  th_comment_init(&comment);
  th_setup_info* setup = nullptr;
  th_dec_ctx* context = nullptr;
  std::uint64_t frames = 0;
  bool error = false, ended = false;

  // Drains the packets gathered so far. False means damaged or refused data; true means more pages
  // are needed, or, with ended set, that a stop was asked for.
  const auto decodePackets = [&]() -> bool {
    ogg_packet packet;
    for (;;) {
      const int got = ogg_stream_packetout(&stream, &packet);
      if (got == 0) return true;
      if (got < 0) return false;  // a hole in the data
      if (!context) {
        // A positive result is a header packet. Zero means the headers are complete and this
        // packet is already the first frame, so it goes on to be decoded below.
        const int header = th_decode_headerin(&info, &comment, &setup, &packet);
        if (header > 0) continue;
        if (header < 0 || info.pixel_fmt != TH_PF_420) return false;
        // Checked before th_decode_alloc, which allocates buffers by these sizes.
        if (info.frame_width > kMaxFrameSide || info.frame_height > kMaxFrameSide) return false;
        context = th_decode_alloc(&info, setup);
        if (!context) return false;
      }
      ogg_int64_t granule = 0;
      const int r = th_decode_packetin(context, &packet, &granule);
      // TH_DUPFRAME repeats the previous picture; it is still queued and counted, which keeps
      // later times right.
      if (r != 0 && r != TH_DUPFRAME) return false;
      th_ycbcr_buffer buffer;
      if (th_decode_ycbcr_out(context, buffer) != 0) return false;
      const double fps = info.fps_denominator ? double(info.fps_numerator) / info.fps_denominator : 30.0;
      // Worked out from the frame count rather than by adding up steps, so rounding does not build
      // up: at 30 fps the frames fall at 0, 33, 66 and 100 ms.
      const auto playms = static_cast<std::uint32_t>(double(frames) * 1000.0 / (fps > 0 ? fps : 30.0));
      ++frames;
      if (!push(frameOf(info, buffer, playms))) {
        ended = true;
        return true;
      }
    }
  };

  while (!error && !ended) {
    {
      // Push notices a stop only when there is a frame to queue, so it is also looked for before
      // each read.
      std::lock_guard lock(mutex);
      if (stopping) break;
    }
    char* bytes = ogg_sync_buffer(&sync, 4096);
    const ssize_t n = bytes ? ::read(fd, bytes, 4096) : -1;
    if (n < 0) {
      error = true;
      break;
    }
    if (n == 0) {
      // The end of the file: the video must have been found and begun.
      error = !haveStream || !context;
      break;
    }
    ogg_sync_wrote(&sync, static_cast<long>(n));
    ogg_page page;
    int got;
    while (!error && !ended && (got = ogg_sync_pageout(&sync, &page)) != 0) {
      if (got < 0) {
        // Lost sync: damaged data once the video has begun.
        if (haveStream) error = true;
        continue;
      }
      // A file may carry several streams, so the first packet of each opening page is tried in a
      // stream of its own until one proves to be a Theora header.
      if (!haveStream && ogg_page_bos(&page)) {
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&page));
        ogg_stream_pagein(&test, &page);
        ogg_packet first;
        if (ogg_stream_packetout(&test, &first) == 1 &&
            th_decode_headerin(&info, &comment, &setup, &first) > 0) {
          // The plain copy hands test's buffers to stream, so test must not be cleared on this
          // branch.
          stream = test;
          haveStream = true;
          error = !decodePackets();
        } else {
          ogg_stream_clear(&test);
        }
        continue;
      }
      if (haveStream && ogg_page_serialno(&page) == stream.serialno) {
        ogg_stream_pagein(&stream, &page);
        error = !decodePackets();
      }
    }
  }
  if (context) th_decode_free(context);
  if (setup) th_setup_free(setup);
  th_comment_clear(&comment);
  th_info_clear(&info);
  if (haveStream) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  // Comes last, after the codec state is freed; the file itself stays open until the Decoder is
  // deleted.
  finish(error);
}

// Null when the file cannot be opened. Otherwise the Decoder owns the descriptor, and the caller
// must end with stopDecode.
Decoder* startDecode(const std::string& path, unsigned queueLimit) {
  const int fd = win32::openForReading(win32::resolvePath(path), win32::kMaxDataFileBytes);
  if (fd < 0) return nullptr;
  auto* d = new Decoder(fd, queueLimit);
  d->worker = std::thread([d] { d->run(); });
  return d;
}

// Stays true after the worker has finished for as long as frames wait in the queue, so a loop on
// it sees the last ones.
bool isDecoding(Decoder* d) {
  if (!d) return false;
  std::lock_guard lock(d->mutex);
  return d->running || !d->queue.empty();
}

std::size_t queuedFrames(Decoder* d) {
  if (!d) return 0;
  std::lock_guard lock(d->mutex);
  return d->queue.size();
}

bool decodingError(Decoder* d) {
  if (!d) return false;
  std::lock_guard lock(d->mutex);
  return d->failed;
}

// Never waits: null may mean that the next frame is not ready yet, and isDecoding tells that from
// the end. Taking a frame wakes a worker waiting for room.
VideoFrame* getVideo(Decoder* d) {
  if (!d) return nullptr;
  VideoFrame* f = nullptr;
  {
    std::lock_guard lock(d->mutex);
    if (d->queue.empty()) return nullptr;
    f = d->queue.front();
    d->queue.pop_front();
  }
  d->room.notify_all();
  return f;
}

void freeVideo(VideoFrame* frame) { delete frame; }

void stopDecode(Decoder* d) {
  if (!d) return;
  {
    // Set under the lock so that the worker cannot miss it between testing its condition and going
    // to sleep. The join must precede the delete, as the worker uses d until it returns.
    std::lock_guard lock(d->mutex);
    d->stopping = true;
  }
  d->room.notify_all();
  if (d->worker.joinable()) d->worker.join();
  delete d;
}

}  // namespace theoraplay
