// Ogg Theora decoding for the cutscenes: a decoder reads a ".ogv" file on a
// worker thread of its own and queues its frames as planar YUV 4:2:0 under
// a mutex; the caller takes frames one by one and frees them. The sound
// streams are skipped.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace theoraplay {

struct VideoFrame {
  std::uint32_t playms = 0;  // presentation time from the start of the video
  std::uint32_t width = 0, height = 0;
  // The luma plane (width x height), then the two chroma planes
  // (width / 2 x height / 2 each).
  std::vector<std::uint8_t> pixels;
  const std::uint8_t* plane(int index) const;
};

class Decoder;

// Starts decoding the file on its own thread; null when it cannot be opened.
// At most `queueLimit` frames wait in the queue.
Decoder* startDecode(const std::string& path, unsigned queueLimit = 30);
// Frames are queued, or the worker still decodes.
bool isDecoding(Decoder* decoder);
// Frames waiting in the queue.
std::size_t queuedFrames(Decoder* decoder);
// The file was not a Theora video, or its data was damaged.
bool decodingError(Decoder* decoder);
// The next queued frame (the caller owns it), or null.
VideoFrame* getVideo(Decoder* decoder);
void freeVideo(VideoFrame* frame);
// Stops the worker and frees the decoder and its queued frames.
void stopDecode(Decoder* decoder);

}  // namespace theoraplay
