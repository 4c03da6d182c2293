// The cutscene video reader over any file: the decoder thread runs it to its
// end (or is stopped part way, as a skipped cutscene stops it), every frame
// it gives holds its three planes, and nothing is left behind.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/theoraplay/theoraplay.h"
#include "tools/fuzz-targets/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzzing::scratchFolder() / "fuzz.ogv";
  fuzzing::writeInput(file, data, size);
  // A short queue makes the worker wait for the reader, as the player makes it.
  theoraplay::Decoder* decoder = theoraplay::startDecode(file.string(), 2);
  if (!decoder) std::abort();
  // An odd last byte stops the decoder after its first frame.
  const bool stopEarly = size > 0 && (data[size - 1] & 1);
  for (int spins = 0; spins < 200000 && theoraplay::isDecoding(decoder); ++spins) {
    theoraplay::VideoFrame* frame = theoraplay::getVideo(decoder);
    if (!frame) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      continue;
    }
    const std::size_t luma = std::size_t(frame->width) * frame->height;
    if (frame->pixels.size() != luma + luma / 2 || (luma && !frame->plane(2))) std::abort();
    theoraplay::freeVideo(frame);
    if (stopEarly) break;
  }
  (void)theoraplay::decodingError(decoder);
  theoraplay::stopDecode(decoder);
  return 0;
}
