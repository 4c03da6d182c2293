/*
 * Encodes solid-colour frames as Theora and writes them to a file as Ogg pages. Packets from the
 * encoder go into one Ogg stream, whose pages are then copied out. The header packets must be
 * written before the first frame, and a last flush must follow the final one.
 */
#include "platform/theoraplay/test_video.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <fstream>

namespace theoraplay {

Yuv toYuv(Rgb c) {
  // Adding 0.5 makes the cast round to nearest, and the bounds keep the value in a byte: for pure
  // red, v comes to 128 + 127.5 + 0.5 = 256 and is held at 255.
  const auto clamp = [](double v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
  const double r = c.r, g = c.g, b = c.b;
  return {clamp(0.299 * r + 0.587 * g + 0.114 * b), clamp(128 - 0.168736 * r - 0.331264 * g + 0.5 * b),
          clamp(128 + 0.5 * r - 0.418688 * g - 0.081312 * b)};
}

bool writeTestVideo(const std::filesystem::path& path, int width, int height, const std::vector<Rgb>& frames,
                    int fps) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  th_info info;
  th_info_init(&info);
  // Theora codes frames in 16-pixel blocks, so the sides are rounded up: a width of 100 gives (100
  // + 15) & ~15 = 112, while pic_width stays 100 and marks the visible part.
  info.frame_width = static_cast<ogg_uint32_t>((width + 15) & ~15);
  info.frame_height = static_cast<ogg_uint32_t>((height + 15) & ~15);
  info.pic_width = static_cast<ogg_uint32_t>(width);
  info.pic_height = static_cast<ogg_uint32_t>(height);
  info.pic_x = info.pic_y = 0;
  info.fps_numerator = static_cast<ogg_uint32_t>(fps);
  info.fps_denominator = 1;
  info.aspect_numerator = info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  info.quality = 63;
  info.keyframe_granule_shift = 6;
  th_enc_ctx* encoder = th_encode_alloc(&info);
  th_info_clear(&info);
  if (!encoder) return false;
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x5a52);
  // Pageout gives a page once enough data has gathered; flush forces out whatever is left.
  const auto writePages = [&](bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      out.write(reinterpret_cast<const char*>(page.header), page.header_len);
      out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
  };
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
    ogg_stream_packetin(&stream, &packet);
    if (packet.b_o_s) writePages(true);  // the first header on a page of its own
  }
  writePages(true);
  th_comment_clear(&comment);

  const int fw = (width + 15) & ~15, fh = (height + 15) & ~15;
  // Chroma in 4:2:0 has half the luma's size both ways; the padded sides are multiples of 16, so
  // the halves are exact.
  std::vector<std::uint8_t> y(std::size_t(fw) * fh), u(std::size_t(fw / 2) * (fh / 2)), v(u.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Yuv c = toYuv(frames[i]);
    std::fill(y.begin(), y.end(), c.y);
    std::fill(u.begin(), u.end(), c.u);
    std::fill(v.begin(), v.end(), c.v);
    th_ycbcr_buffer buffer = {
        {fw, fh, fw, y.data()}, {fw / 2, fh / 2, fw / 2, u.data()}, {fw / 2, fh / 2, fw / 2, v.data()}};
    if (th_encode_ycbcr_in(encoder, buffer) != 0) break;
    // The flag on the last frame makes the encoder mark the end of the stream in its final packet.
    const bool last = i + 1 == frames.size();
    while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0) ogg_stream_packetin(&stream, &packet);
    writePages(false);
  }
  writePages(true);
  ogg_stream_clear(&stream);
  th_encode_free(encoder);
  return static_cast<bool>(out);
}

}  // namespace theoraplay
